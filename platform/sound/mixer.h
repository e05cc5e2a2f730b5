// The one audio stream: the FM chip and the speaker mixed at a fixed rate of 44100 Hz, mono.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/fm_chip.h"
#include "platform/sound/speaker_tone.h"

namespace platform::sound {

constexpr int output_rate_hz = 44100;

struct Mixer {
    FmChip fm;
    SpeakerTimer timer;
    SpeakerSynth speaker;
    uint64_t position = 0;          // samples produced since the start
    // The card's output is AC-coupled: a high-pass just below hearing takes out the steady offset
    // that asymmetric waveforms and feedback give a voice. Its last input and output:
    float coupling_in = 0;
    float coupling_out = 0;
    std::vector<float> scratch;
    std::vector<float> fm_scratch;
};

// The sample position of a moment on the program's clock.
uint64_t sample_at_ms(uint32_t ms);

// Whether nothing sounds and nothing is left to fade: the chip silent, its coupling settled, the
// speaker and the bell quiet. Rendering then gives zeros until something changes.
bool mixer_silent(const Mixer& mixer);

// Produces the next frames of the stream as 16-bit samples.
void mixer_render(Mixer& mixer, int16_t* out, size_t frames);

}  // namespace platform::sound
