// The sound device of the page: Web Audio plays what the mixer renders when the page asks for it,
// a few blocks ahead, from the page's own timer; while the mixer is silent the page stops asking.
#include <emscripten/emscripten.h>

#include "platform/sound/audio_state.h"
#include "platform/web/web_page.h"

namespace platform::sound {

bool device_audio_open() {
    if (zeb_web_audio_open(output_rate_hz) == 0) return false;
    std::lock_guard<std::mutex> hold(audio.lock);
    audio.device = 1;
    audio.silent_blocks = 0;
    audio.callbacks = 0;
    return true;
}

void device_audio_rest_if_silent() {
    // The page rests on its own once the mixer has been silent for a few blocks.
}

void device_audio_wake() {
    if (audio.device != 0) zeb_web_audio_wake();
}

void device_audio_close() {
    if (audio.device == 0) return;
    audio.device = 0;
    zeb_web_audio_close();
}

}  // namespace platform::sound

using platform::sound::audio;

extern "C" {

// The page's request for the next frames of the stream (16-bit mono at 44100 Hz); the block stays
// valid until the next request.
EMSCRIPTEN_KEEPALIVE const int16_t* zeb_web_audio_render(int frames) {
    std::lock_guard<std::mutex> hold(audio.lock);
    audio.block.resize(size_t(frames));
    if (audio.output != platform::AudioKind::sdl) {
        std::fill(audio.block.begin(), audio.block.end(), int16_t(0));
        return audio.block.data();
    }
    platform::sound::mixer_render(audio.mixer, audio.block.data(), size_t(frames));
    ++audio.callbacks;
    return audio.block.data();
}

// Whether the stream has nothing more to play until something changes: the page may rest.
EMSCRIPTEN_KEEPALIVE int zeb_web_audio_silent() {
    std::lock_guard<std::mutex> hold(audio.lock);
    return audio.output != platform::AudioKind::sdl || platform::sound::mixer_silent(audio.mixer) ? 1 : 0;
}

}
