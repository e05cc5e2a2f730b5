// The SDL audio device: a small buffer filled on demand from the mixer under the shared lock.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_library.h"
#include "platform/sound/audio_state.h"

namespace platform::sound {

namespace {

constexpr int device_buffer_frames = 512;  // 11.6 ms at 44100 Hz
constexpr int rest_after_blocks = 4;       // 46 ms of silence before the device rests

void fill_device(void*, Uint8* stream, int length) {
    std::lock_guard<std::mutex> hold(audio.lock);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    size_t frames = size_t(length) / sizeof(int16_t);
    mixer_render(audio.mixer, samples, frames);
    ++audio.callbacks;
    audio.silent_blocks = mixer_silent(audio.mixer) ? audio.silent_blocks + 1 : 0;
    if (audio.listening && std::any_of(samples, samples + frames, [](int16_t s) { return s != 0; })) {
        audio.listening = false;
        audio.heard_at = std::chrono::steady_clock::now();
    }
}

// ALSA reports every device it cannot open on standard error, eight lines on a machine without a
// sound card. Its reports go nowhere here: the one line of device_audio_open says what matters.
void quiet_alsa_reports(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) return;  // no ALSA, no reports
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set_handler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set_handler(quiet_alsa_reports);
    }
    // The library stays loaded: SDL opens the same one.
}

bool sound_is_off(const char* reason) {
    std::fprintf(stderr, "%s: no sound device (%s): sound is off\n",
                 machine.program_name.empty() ? "zeb" : machine.program_name.c_str(), reason);
    return false;
}

}  // namespace

bool device_audio_open() {
    if (!sdl_library_load()) return sound_is_off(sdl_library_failure().c_str());
    silence_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return sound_is_off(SDL_GetError());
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
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return sound_is_off(reason.c_str());
    }
    {
        std::lock_guard<std::mutex> hold(audio.lock);
        audio.device = device;
        audio.device_frames = have.samples;
        audio.silent_blocks = 0;
        audio.callbacks = 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void device_audio_rest_if_silent() {
    uint32_t device = 0;
    {
        std::lock_guard<std::mutex> hold(audio.lock);
        if (audio.resting || audio.device == 0 || audio.silent_blocks < rest_after_blocks) return;
        device = audio.device;
    }
    SDL_PauseAudioDevice(device, 1);
    // Where SDL's own thread runs the callback it then waits on this lock, not on the sound card.
    // A driver whose callback runs on the sound server's thread is only paused: that thread
    // must never wait on ours.
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string name = driver != nullptr ? driver : "";
    audio.holds_device = name != "pipewire" && name != "jack";
    if (audio.holds_device) SDL_LockAudioDevice(device);
    audio.resting = true;
}

void device_audio_wake() {
    if (!audio.resting) return;
    uint32_t device = 0;
    {
        std::lock_guard<std::mutex> hold(audio.lock);
        device = audio.device;
        audio.silent_blocks = 0;
    }
    // Unpaused first, so that the thread the unlock lets go renders the change straight away.
    SDL_PauseAudioDevice(device, 0);
    if (audio.holds_device) SDL_UnlockAudioDevice(device);
    audio.resting = false;
    audio.holds_device = false;
}

void device_audio_close() {
    device_audio_wake();  // a resting thread must be let go before the device can close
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
