// The mixer: FM (through the card's AC coupling) and speaker summed in floating point and clipped
// once to 16 bits.
#include "platform/sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::sound {

namespace {
// The emulator gives a full-level voice about an eighth of full scale. The lift makes the runner's
// effects, at its velocity, about as loud as the speaker's tones (RMS over a frame: zaps -17.5 dB,
// explosion -12.9 dB, chime -13.7 dB of full scale; the speaker's tones -15.2 dB), so that
// switching the device keeps the loudness; the explosion, the loudest, still never clips.
constexpr float fm_gain = 5.4f / 32768.0f;

// The coupling's pole: a corner of 20 Hz, below the lowest note the runner plays (39 Hz), so an
// offset dies away within a few tens of milliseconds.
constexpr float coupling_pole = float(1.0 - 2.0 * M_PI * 20.0 / output_rate_hz);

// Adds the FM output to mix through the coupling; the rendered frames are in fm.
void add_coupled(Mixer& mixer, const float* fm, float* mix, size_t frames) {
    float in = mixer.coupling_in, out = mixer.coupling_out;
    for (size_t i = 0; i < frames; ++i) {
        out = fm[i] - in + coupling_pole * out;
        in = fm[i];
        mix[i] += out;
    }
    // What is left once the chip has fallen silent is far below one step of the output: let it go,
    // so that a quiet chip costs nothing and gives true silence.
    if (in == 0.0f && std::fabs(out) < 1e-7f) out = 0.0f;
    mixer.coupling_in = in;
    mixer.coupling_out = out;
}

}  // namespace

uint64_t sample_at_ms(uint32_t ms) {
    return uint64_t(ms) * output_rate_hz / 1000;
}

bool mixer_silent(const Mixer& mixer) {
    return fm_chip_silent(mixer.fm) && mixer.coupling_in == 0.0f && mixer.coupling_out == 0.0f &&
           speaker_quiet(mixer.timer, mixer.speaker);
}

void mixer_render(Mixer& mixer, int16_t* out, size_t frames) {
    if (mixer.scratch.size() < frames) mixer.scratch.resize(frames);
    float* mix = mixer.scratch.data();
    std::fill(mix, mix + frames, 0.0f);
    if (mixer.fm_scratch.size() < frames) mixer.fm_scratch.resize(frames);
    float* fm = mixer.fm_scratch.data();
    std::fill(fm, fm + frames, 0.0f);
    fm_chip_render(mixer.fm, fm, frames, fm_gain);
    bool settled = mixer.coupling_in == 0.0f && mixer.coupling_out == 0.0f;
    if (!settled || std::any_of(fm, fm + frames, [](float s) { return s != 0.0f; })) add_coupled(mixer, fm, mix, frames);
    if (!speaker_quiet(mixer.timer, mixer.speaker)) speaker_render(mixer.timer, mixer.speaker, mix, frames, output_rate_hz);
    for (size_t i = 0; i < frames; ++i) {
        out[i] = int16_t(std::lround(std::clamp(mix[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    }
    mixer.position += frames;
}

}  // namespace platform::sound
