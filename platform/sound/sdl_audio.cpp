// The SDL audio device: a small buffer filled on demand from the mixer under the shared lock.
#include <SDL.h>

#include <algorithm>

#include "platform/sound/audio_state.h"

namespace platform::sound {

namespace {

constexpr int device_buffer_frames = 512;  // 11.6 ms at 44100 Hz

void fill_device(void*, Uint8* stream, int length) {
    std::lock_guard<std::mutex> hold(audio.lock);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    size_t frames = size_t(length) / sizeof(int16_t);
    mixer_render(audio.mixer, samples, frames);
    if (audio.listening && std::any_of(samples, samples + frames, [](int16_t s) { return s != 0; })) {
        audio.listening = false;
        audio.heard_at = std::chrono::steady_clock::now();
    }
}

}  // namespace

bool sdl_audio_open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = output_rate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = device_buffer_frames;
    want.callback = fill_device;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device needs, the mixer keeps its one rate.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(audio.lock);
        audio.device = device;
        audio.device_frames = have.samples;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void sdl_audio_close() {
    uint32_t device = 0;
    {
        std::lock_guard<std::mutex> hold(audio.lock);
        device = audio.device;
        audio.device = 0;
    }
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sound
