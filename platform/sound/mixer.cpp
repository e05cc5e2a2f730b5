// The mixer: FM and speaker summed in floating point and clipped once to 16 bits.
#include "platform/sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::sound {

namespace {
// The emulator gives a full-level voice about an eighth of full scale; the lift puts one note at
// the runner's velocity near the level of the speaker's tone.
constexpr float fm_gain = 3.0f / 32768.0f;
}  // namespace

uint64_t sample_at_ms(uint32_t ms) {
    return uint64_t(ms) * output_rate_hz / 1000;
}

void mixer_render(Mixer& mixer, int16_t* out, size_t frames) {
    if (mixer.scratch.size() < frames) mixer.scratch.resize(frames);
    float* mix = mixer.scratch.data();
    std::fill(mix, mix + frames, 0.0f);
    fm_chip_render(mixer.fm, mix, frames, fm_gain);
    if (!speaker_quiet(mixer.timer, mixer.speaker)) speaker_render(mixer.timer, mixer.speaker, mix, frames, output_rate_hz);
    for (size_t i = 0; i < frames; ++i) {
        out[i] = int16_t(std::lround(std::clamp(mix[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    }
    mixer.position += frames;
}

}  // namespace platform::sound
