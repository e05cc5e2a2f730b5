// Our instrument patches: the runner's effects (zap, two explosions, chime), a family of sounds for
// every group of eight programs, and the drums.
#include "platform/sound/patches.h"

#include <algorithm>
#include <array>

namespace platform::sound {

namespace {

// Program 0: a laser or missile zap. A bright, buzzy tone that dives three octaves onto its note in
// a few tens of milliseconds while the brightness dies away.
constexpr FmPatch zap = {
    .modulator = {.mult = 1, .level = 14, .attack = 14, .decay = 7, .sustain = 6, .release = 8},
    .carrier = {.mult = 1, .level = 0, .attack = 13, .decay = 6, .sustain = 3, .release = 8},
    .feedback = 5,
    .sweep_semitones = 36,
    .sweep_ms = 40,
};

// Program 8: the low half of an explosion. A modulator feeding back on itself at full depth turns
// the carrier into a rumble; the pitch drops an octave as it fades, and the bass drum thumps.
constexpr FmPatch boom = {
    .modulator = {.mult = 1, .level = 14, .attack = 15, .decay = 4, .sustain = 2, .release = 6},
    .carrier = {.mult = 1, .level = 5, .attack = 12, .decay = 5, .sustain = 2, .release = 6},
    .feedback = 7,
    .sweep_semitones = 12,
    .sweep_ms = 150,
    .drum = Drum::bass,
};

// Program 10: the crackling top of an explosion, noise around a few hundred hertz with the snare's
// noise on top.
constexpr FmPatch crackle = {
    .modulator = {.mult = 5, .level = 6, .attack = 15, .decay = 3, .sustain = 1, .release = 6},
    .carrier = {.mult = 2, .level = 7, .attack = 13, .decay = 6, .sustain = 3, .release = 6, .wave = 2},
    .feedback = 7,
    .sweep_semitones = 7,
    .sweep_ms = 80,
    .drum = Drum::snare,
};

// Program 15: a bright chime for jingles. A modulator seven times the note gives the clear,
// bell-like partials (1, 6, 8, 13 ...); it rings on long after the strike.
constexpr FmPatch chime = {
    .modulator = {.mult = 7, .key_scale_rate = true, .key_scale_level = 1, .level = 24, .attack = 15,
                  .decay = 4, .sustain = 6, .release = 5},
    .carrier = {.mult = 1, .level = 0, .attack = 14, .decay = 4, .sustain = 3, .release = 5},
    .feedback = 1,
};

// One sound for each group of eight programs, in the usual order of instrument families.
constexpr std::array<FmPatch, 16> families = {{
    // keyboards: a struck, slowly fading tone
    {.modulator = {.mult = 1, .key_scale_rate = true, .key_scale_level = 1, .level = 30, .attack = 15, .decay = 5, .sustain = 5, .release = 6},
     .carrier = {.mult = 1, .key_scale_rate = true, .level = 0, .attack = 14, .decay = 3, .sustain = 4, .release = 6},
     .feedback = 3},
    // tuned percussion: bell-like partials
    {.modulator = {.mult = 5, .key_scale_rate = true, .level = 28, .attack = 15, .decay = 5, .sustain = 7, .release = 5},
     .carrier = {.mult = 1, .key_scale_rate = true, .level = 0, .attack = 14, .decay = 4, .sustain = 5, .release = 5},
     .feedback = 2},
    // organs: two held partials side by side
    {.modulator = {.mult = 1, .sustained = true, .level = 4, .attack = 13, .decay = 0, .sustain = 0, .release = 7},
     .carrier = {.mult = 2, .sustained = true, .level = 6, .attack = 13, .decay = 0, .sustain = 0, .release = 7},
     .feedback = 4, .additive = true},
    // guitars: a plucked string
    {.modulator = {.mult = 2, .key_scale_rate = true, .level = 24, .attack = 15, .decay = 6, .sustain = 6, .release = 6},
     .carrier = {.mult = 1, .key_scale_rate = true, .level = 0, .attack = 14, .decay = 4, .sustain = 6, .release = 6},
     .feedback = 4},
    // basses: round and dark, the modulator an octave below adding the growl
    {.modulator = {.mult = 0, .level = 22, .attack = 15, .decay = 5, .sustain = 4, .release = 7},
     .carrier = {.mult = 1, .level = 0, .attack = 13, .decay = 4, .sustain = 3, .release = 7},
     .feedback = 5},
    // strings: a slow bow with vibrato
    {.modulator = {.mult = 1, .vibrato = true, .sustained = true, .level = 24, .attack = 7, .decay = 2, .sustain = 2, .release = 6},
     .carrier = {.mult = 1, .vibrato = true, .sustained = true, .level = 0, .attack = 7, .decay = 2, .sustain = 1, .release = 6},
     .feedback = 6},
    // ensembles and voices: softer and slower still
    {.modulator = {.mult = 2, .vibrato = true, .sustained = true, .level = 34, .attack = 6, .decay = 2, .sustain = 3, .release = 5},
     .carrier = {.mult = 1, .vibrato = true, .sustained = true, .level = 0, .attack = 6, .decay = 1, .sustain = 1, .release = 5},
     .feedback = 3},
    // brass: a brightening blare
    {.modulator = {.mult = 1, .sustained = true, .level = 18, .attack = 9, .decay = 4, .sustain = 2, .release = 7},
     .carrier = {.mult = 1, .sustained = true, .level = 0, .attack = 10, .decay = 2, .sustain = 1, .release = 7},
     .feedback = 6},
    // reeds: odd partials from the half sine
    {.modulator = {.mult = 1, .sustained = true, .level = 22, .attack = 11, .decay = 3, .sustain = 2, .release = 7, .wave = 1},
     .carrier = {.mult = 1, .sustained = true, .level = 0, .attack = 11, .decay = 2, .sustain = 1, .release = 7},
     .feedback = 3},
    // pipes: a breathy near-sine with a little vibrato
    {.modulator = {.mult = 2, .vibrato = true, .sustained = true, .level = 40, .attack = 10, .decay = 2, .sustain = 2, .release = 7},
     .carrier = {.mult = 1, .vibrato = true, .sustained = true, .level = 0, .attack = 10, .decay = 1, .sustain = 1, .release = 7},
     .feedback = 1},
    // synth leads: a hard square-like tone
    {.modulator = {.mult = 1, .sustained = true, .level = 12, .attack = 13, .decay = 2, .sustain = 1, .release = 8, .wave = 3},
     .carrier = {.mult = 1, .sustained = true, .level = 0, .attack = 13, .decay = 1, .sustain = 0, .release = 8},
     .feedback = 6},
    // synth pads: slow swell, tremolo and vibrato
    {.modulator = {.mult = 1, .tremolo = true, .vibrato = true, .sustained = true, .level = 26, .attack = 5, .decay = 1, .sustain = 1, .release = 4},
     .carrier = {.mult = 2, .vibrato = true, .sustained = true, .level = 0, .attack = 5, .decay = 1, .sustain = 1, .release = 4},
     .feedback = 4},
    // synth effects: a rising sweep into a buzzy hold
    {.modulator = {.mult = 3, .sustained = true, .level = 16, .attack = 8, .decay = 3, .sustain = 3, .release = 5, .wave = 2},
     .carrier = {.mult = 1, .sustained = true, .level = 0, .attack = 9, .decay = 2, .sustain = 1, .release = 5},
     .feedback = 5, .sweep_semitones = -12, .sweep_ms = 200},
    // ethnic: a twangy pluck
    {.modulator = {.mult = 3, .key_scale_rate = true, .level = 20, .attack = 15, .decay = 6, .sustain = 7, .release = 6, .wave = 1},
     .carrier = {.mult = 1, .key_scale_rate = true, .level = 0, .attack = 14, .decay = 5, .sustain = 5, .release = 6},
     .feedback = 5},
    // percussive: a short pitched thump that falls onto its note
    {.modulator = {.mult = 1, .level = 18, .attack = 15, .decay = 8, .sustain = 8, .release = 7},
     .carrier = {.mult = 1, .level = 0, .attack = 14, .decay = 7, .sustain = 6, .release = 7},
     .feedback = 5, .sweep_semitones = 12, .sweep_ms = 30},
    // sound effects: noise from a modulator feeding back at full depth
    {.modulator = {.mult = 13, .level = 0, .attack = 15, .decay = 4, .sustain = 3, .release = 6},
     .carrier = {.mult = 1, .level = 2, .attack = 12, .decay = 5, .sustain = 3, .release = 6},
     .feedback = 7},
}};

// Within a family the programs differ in brightness and the octave of the modulator.
constexpr std::array<int8_t, 8> variant_level = {0, 4, -4, 8, 2, -2, 6, -6};

std::array<FmPatch, 128> build_programs() {
    std::array<FmPatch, 128> programs{};
    for (int p = 0; p < 128; ++p) {
        FmPatch patch = families[p / 8];
        int variant = p % 8;
        patch.modulator.level = uint8_t(std::clamp(patch.modulator.level + variant_level[variant], 0, 63));
        if (variant >= 4 && patch.modulator.mult > 0 && patch.modulator.mult < 8) patch.modulator.mult *= 2;
        programs[p] = patch;
    }
    programs[0] = zap;
    programs[8] = boom;
    programs[10] = crackle;
    programs[15] = chime;
    return programs;
}

const std::array<FmPatch, 128> programs = build_programs();

const DrumSound bass_drum = {
    .bass = {.modulator = {.mult = 0, .level = 12, .attack = 15, .decay = 8, .sustain = 7, .release = 7},
             .carrier = {.mult = 1, .level = 6, .attack = 14, .decay = 6, .sustain = 4, .release = 6},
             .feedback = 6},
    .key = 28,
};
const DrumSound snare_drum = {
    .single = {.mult = 1, .level = 8, .attack = 14, .decay = 6, .sustain = 4, .release = 6},
    .key = 60,
};
const DrumSound tom_drum = {
    .single = {.mult = 1, .level = 2, .attack = 14, .decay = 6, .sustain = 5, .release = 6},
    .key = 45,
};
const DrumSound cymbal = {
    .single = {.mult = 1, .level = 2, .attack = 14, .decay = 4, .sustain = 3, .release = 5},
    .key = 79,
};
const DrumSound hihat = {
    .single = {.mult = 1, .level = 4, .attack = 14, .decay = 8, .sustain = 7, .release = 7},
    .key = 60,
};

}  // namespace

const FmPatch& program_patch(int program) {
    return programs[size_t(program & 127)];
}

const DrumSound& drum_sound(Drum drum) {
    switch (drum) {
    case Drum::bass: return bass_drum;
    case Drum::tom: return tom_drum;
    case Drum::cymbal: return cymbal;
    case Drum::hihat: return hihat;
    case Drum::snare:
    case Drum::none: break;
    }
    return snare_drum;
}

Drum drum_for_key(int key) {
    switch (key) {
    case 35: case 36: return Drum::bass;
    case 41: case 43: case 45: case 47: case 48: case 50: return Drum::tom;
    case 42: case 44: case 46: return Drum::hihat;
    case 49: case 51: case 52: case 53: case 55: case 57: case 59: return Drum::cymbal;
    default: return key < 35 ? Drum::bass : Drum::snare;
    }
}

uint8_t reg_20(const FmOperator& op) {
    return uint8_t((op.tremolo ? 0x80 : 0) | (op.vibrato ? 0x40 : 0) | (op.sustained ? 0x20 : 0) |
                   (op.key_scale_rate ? 0x10 : 0) | (op.mult & 15));
}

uint8_t reg_40(const FmOperator& op, int extra_attenuation) {
    return uint8_t((op.key_scale_level & 3) << 6 | std::clamp(op.level + extra_attenuation, 0, 63));
}

uint8_t reg_60(const FmOperator& op) {
    return uint8_t((op.attack & 15) << 4 | (op.decay & 15));
}

uint8_t reg_80(const FmOperator& op) {
    return uint8_t((op.sustain & 15) << 4 | (op.release & 15));
}

}  // namespace platform::sound
