// Sound output: starting the stream (SDL device, WAV file or none), rendering the WAV on the
// program's clock, and the console bell.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/machine.h"
#include "platform/sound/audio_state.h"

namespace platform {

namespace sound {

AudioState audio;

namespace {

// The file named by ZEB_AUDIO=wav: cannot be written: the run ends as for any unusable variable.
[[noreturn]] void wav_failed() {
    const int error = errno;
    harness_failure(machine.settings.wav_file + ": cannot write the WAV file" +
                    (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
}

}  // namespace

void audio_catch_up(uint32_t now_ms) {
    if (audio.output != AudioKind::wav) return;
    uint64_t target = sample_at_ms(now_ms);
    constexpr uint64_t chunk = 4096;
    while (audio.mixer.position < target) {
        size_t n = size_t(std::min(chunk, target - audio.mixer.position));
        audio.block.resize(n);
        mixer_render(audio.mixer, audio.block.data(), n);
        if (!wav_append(audio.wav, audio.block.data(), n)) wav_failed();
    }
}

}  // namespace sound

using sound::audio;

namespace {
void open_device_when_due();
}

void audio_start() {
    // A program starting afresh in the same process (the tests do) begins a new stream.
    audio_stop();
    AudioKind kind = machine.settings.audio;
    // Headless means no device at all, whatever was asked for.
    if (kind == AudioKind::sdl && machine.settings.video == Backend::headless) kind = AudioKind::none;
    {
        std::lock_guard<std::mutex> hold(audio.lock);
        audio.started = true;
        audio.mixer = sound::Mixer{};
        audio.mixer.fm.render_silence = audio.render_silence;
        audio.output = AudioKind::none;
        if (kind == AudioKind::wav) {
            errno = 0;
            if (!sound::wav_open(audio.wav, machine.settings.wav_file, sound::output_rate_hz)) sound::wav_failed();
            audio.output = AudioKind::wav;
            sound::fm_chip_attach(audio.mixer.fm, sound::output_rate_hz);
        }
    }
    if (kind != AudioKind::sdl) return;
    {
        // The chip must be there before the device's first callback asks for sound.
        std::lock_guard<std::mutex> hold(audio.lock);
        sound::fm_chip_attach(audio.mixer.fm, sound::output_rate_hz);
        audio.output = AudioKind::sdl;
    }
    // In a window the device opens once the first picture is shown: the picture does not wait
    // for the sound system. What is played before waits in the mixer.
    audio.device_due = true;
    if (!machine.window_open) open_device_when_due();
}

namespace {
void open_device_when_due() {
    if (!audio.device_due || (machine.window_open && !machine.first_frame_shown)) return;
    audio.device_due = false;
    if (!sound::device_audio_open()) {
        // No sound device: the program runs silent.
        std::lock_guard<std::mutex> hold(audio.lock);
        audio.output = AudioKind::none;
        sound::fm_chip_detach(audio.mixer.fm);
    }
}
}  // namespace

void audio_advance(uint32_t now_ms) {
    open_device_when_due();
    {
        std::lock_guard<std::mutex> hold(audio.lock);
        sound::audio_catch_up(now_ms);
        if (audio.output != AudioKind::sdl) return;
    }
    sound::device_audio_rest_if_silent();
}

void audio_stop() {
    audio.device_due = false;
    sound::device_audio_close();
    std::lock_guard<std::mutex> hold(audio.lock);
    if (!audio.started) return;
    if (audio.output == AudioKind::wav) {
        sound::audio_catch_up(clock_now_ms());
        errno = 0;
        if (!sound::wav_close(audio.wav)) sound::wav_failed();
    }
    audio.output = AudioKind::none;
    sound::fm_chip_detach(audio.mixer.fm);
    audio.started = false;
}

void speaker_beep() {
    {
        std::lock_guard<std::mutex> hold(audio.lock);
        sound::audio_catch_up(clock_now_ms());
        sound::speaker_start_bell(audio.mixer.speaker, sound::output_rate_hz);
    }
    sound::device_audio_wake();
}

}  // namespace platform
