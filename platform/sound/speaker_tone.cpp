// The PC speaker's timer channel and gate, and its square wave rendered without harsh aliasing.
#include "platform/sound/speaker_tone.h"

#include <algorithm>
#include <cmath>

namespace platform::sound {

namespace {

constexpr float tone_level = 0.18f;   // the speaker's square wave, of full scale (RMS -15.2 dB once band-limited)
constexpr float bell_level = 0.15f;
constexpr double ramp_ms = 2.0;       // fade in and out, so a gate edge does not click
constexpr double bell_hz = 800.0;
constexpr double bell_ms = 150.0;

// The polyBLEP correction around a step of the naive square at phase t (dt: phase per sample).
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

void render_square(SquareVoice& voice, bool on, double hz, float level, float* out, size_t frames, int rate_hz) {
    double dt = hz / rate_hz;
    double ramp_step = 1000.0 / (ramp_ms * rate_hz);
    // Above half the output rate the tone is out of hearing: it still ramps, but adds nothing.
    bool audible = dt < 0.5;
    for (size_t i = 0; i < frames; ++i) {
        if (on) {
            voice.gain = std::min(1.0, voice.gain + ramp_step);
        } else {
            voice.gain = std::max(0.0, voice.gain - ramp_step);
            if (voice.gain == 0.0) {
                voice.phase = 0;  // the next start begins on a rising edge, from silence
                return;
            }
        }
        if (audible) {
            double s = voice.phase < 0.5 ? 1.0 : -1.0;
            s += blep(voice.phase, dt);
            s -= blep(std::fmod(voice.phase + 0.5, 1.0), dt);
            out[i] += float(s * voice.gain) * level;
            voice.phase += dt;
            if (voice.phase >= 1.0) voice.phase -= 1.0;
        }
    }
}

}  // namespace

SpeakerChange speaker_port_out(SpeakerTimer& timer, uint16_t port, uint8_t value) {
    bool was = speaker_sounding(timer);
    switch (port) {
    case 0x43: {
        if ((value >> 6) != 2) return SpeakerChange::none;  // another timer channel
        uint8_t access = (value >> 4) & 3;
        if (access == 0) return SpeakerChange::none;         // a count latch: nothing to load
        timer.access = access;
        timer.high_next = false;
        timer.read_high_next = false;
        return SpeakerChange::none;
    }
    case 0x42: {
        uint32_t loaded = 0;
        switch (timer.access) {
        case 1: loaded = value; break;
        case 2: loaded = uint32_t(value) << 8; break;
        default:
            if (!timer.high_next) {
                timer.low_byte = value;
                timer.high_next = true;
                return SpeakerChange::none;  // the count loads when its high byte arrives
            }
            timer.high_next = false;
            loaded = uint32_t(value) << 8 | timer.low_byte;
            break;
        }
        timer.divisor = loaded == 0 ? 65536 : loaded;
        return was ? SpeakerChange::retuned : SpeakerChange::none;
    }
    case 0x61: {
        timer.port_61 = value;
        bool now = speaker_sounding(timer);
        if (!was && now) return SpeakerChange::started;
        if (was && !now) return SpeakerChange::stopped;
        return SpeakerChange::none;
    }
    default: return SpeakerChange::none;
    }
}

uint8_t speaker_port_in(SpeakerTimer& timer, uint16_t port) {
    switch (port) {
    case 0x61: return timer.port_61;
    case 0x42: {
        uint16_t count = uint16_t(timer.divisor & 0xFFFF);
        switch (timer.access) {
        case 1: return uint8_t(count & 0xFF);
        case 2: return uint8_t(count >> 8);
        default:
            timer.read_high_next = !timer.read_high_next;
            return timer.read_high_next ? uint8_t(count & 0xFF) : uint8_t(count >> 8);
        }
    }
    default: return 0xFF;  // nothing answers on the bus
    }
}

bool speaker_sounding(const SpeakerTimer& timer) {
    return (timer.port_61 & 3) == 3;
}

double speaker_hz(const SpeakerTimer& timer) {
    return timer_clock_hz / timer.divisor;
}

void speaker_render(const SpeakerTimer& timer, SpeakerSynth& synth, float* out, size_t frames, int rate_hz) {
    bool on = speaker_sounding(timer);
    if (on || synth.tone.gain > 0) render_square(synth.tone, on, speaker_hz(timer), tone_level, out, frames, rate_hz);
    size_t done = 0;
    while (done < frames && (synth.bell_left > 0 || synth.bell.gain > 0)) {
        // The bell's gate closes at its end, the ramp then fades it out.
        size_t n = synth.bell_left > 0 ? std::min<size_t>(frames - done, synth.bell_left) : frames - done;
        render_square(synth.bell, synth.bell_left > 0, bell_hz, bell_level, out + done, n, rate_hz);
        synth.bell_left -= uint32_t(std::min<size_t>(n, synth.bell_left));
        done += n;
    }
}

void speaker_start_bell(SpeakerSynth& synth, int rate_hz) {
    synth.bell_left = uint32_t(bell_ms * rate_hz / 1000.0);
}

bool speaker_quiet(const SpeakerTimer& timer, const SpeakerSynth& synth) {
    return !speaker_sounding(timer) && synth.tone.gain == 0 && synth.bell_left == 0 && synth.bell.gain == 0;
}

}  // namespace platform::sound
