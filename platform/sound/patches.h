// The instrument patches behind the 128 program numbers and the drums of the percussion voices.
// Two-operator OPL2 voices of our own design.
#pragma once
#include <cstdint>

namespace platform::sound {

struct FmOperator {
    uint8_t mult = 1;              // frequency multiple: 0 is one half, 1..15
    bool tremolo = false;
    bool vibrato = false;
    bool sustained = false;        // holds at the sustain level until key-off
    bool key_scale_rate = false;   // envelopes run faster on high notes
    uint8_t key_scale_level = 0;   // 0..3: high notes get quieter
    uint8_t level = 0;             // attenuation in 0.75 dB steps, 0..63
    uint8_t attack = 15;           // rates 0..15
    uint8_t decay = 0;
    uint8_t sustain = 0;           // sustain level in 3 dB steps below the peak, 0..15
    uint8_t release = 0;
    uint8_t wave = 0;              // 0 sine, 1 half sine, 2 rectified sine, 3 quarter pulses
};

enum class Drum { none, bass, snare, tom, cymbal, hihat };

struct FmPatch {
    FmOperator modulator;
    FmOperator carrier;
    uint8_t feedback = 0;          // modulator self-modulation, 0..7
    bool additive = false;         // both operators sound side by side instead of FM
    int8_t sweep_semitones = 0;    // the pitch starts this far from the note and glides to it
    uint16_t sweep_ms = 0;         // time constant of the glide
    Drum drum = Drum::none;        // struck along with the note while the percussion voices are on
};

// The patch of a program 0..127 (other numbers are taken modulo 128).
const FmPatch& program_patch(int program);

// A percussion voice's sound: its operator (for the bass drum the whole two-operator patch) and the
// key that tunes its voice.
struct DrumSound {
    FmPatch bass{};                // the bass drum's two operators
    FmOperator single{};           // snare, tom, cymbal, hi-hat: one operator each
    int8_t key = 0;
};
const DrumSound& drum_sound(Drum drum);
// The drum a key of the percussion channel strikes.
Drum drum_for_key(int key);

// Register bytes of an operator.
uint8_t reg_20(const FmOperator& op);
uint8_t reg_40(const FmOperator& op, int extra_attenuation);
uint8_t reg_60(const FmOperator& op);
uint8_t reg_80(const FmOperator& op);

}  // namespace platform::sound
