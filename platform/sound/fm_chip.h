// The OPL2 driver: register writes to the emulated chip (AdPlug's Nuked core), notes, drums, pitch
// glides and release, rendered on demand and passed without rendering while the chip is silent.
// No clock or lock here: the caller owns both.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/sound/opl_core.h"
#include "platform/sound/patches.h"

namespace platform::sound {

constexpr int opl_clock_rate_hz = 49716;  // the chip's own sample rate (14.318 MHz / 288)
constexpr int melodic_voices = 9;
constexpr int percussion_channel = 9;     // MIDI's drum channel

struct OplDeleter {
    void operator()(OplCore* core) const;
};

// Block and F-number of a pitch: frequency = fnum * 49716 / 2^(20 - block).
struct FmPitch {
    uint16_t fnum = 0;   // 1..1023
    uint8_t block = 0;   // 0..7
};
// The pitch of a (fractional) MIDI key, 69 = 440 Hz, clamped to the chip's range.
FmPitch pitch_of_key(double key);
double pitch_hz(FmPitch pitch);

struct FmVoice {
    bool key_on = false;
    int16_t key = 0;
    const FmPatch* patch = nullptr;
    double sweep_semitones = 0;   // current glide offset, decays towards 0
    double sweep_decay = 1;       // factor per glide step
    FmPitch pitch;
};

struct FmChip {
    std::unique_ptr<OplCore, OplDeleter> opl;  // null while there is no sound output
    bool open = false;               // between fm_init and fm_close
    bool percussion = false;         // six melodic voices and five drums
    std::array<uint8_t, 256> regs{};                 // what the driver wrote (before masking)
    std::array<int16_t, 16> channel_program{};
    std::array<FmVoice, melodic_voices> voices{};
    uint64_t rendered = 0;           // output samples produced
    uint64_t passed = 0;             // of them, those passed silent without running the emulator
    int rate_hz = 44100;             // the output rate the emulator resamples to
    // Runs the emulator through silent stretches too (their output still dropped): the sound is
    // the same either way, which is what the tests compare.
    bool render_silence = false;
};

// Creates (or drops) the emulator; the registers written so far are replayed into a new one.
void fm_chip_attach(FmChip& chip, int rate_hz);
void fm_chip_detach(FmChip& chip);

// Writes a register; the waveform registers take effect only while register 1 enables them.
void fm_chip_write(FmChip& chip, uint8_t reg, uint8_t value);

void fm_chip_reset(FmChip& chip);                    // all voices quiet, melodic mode, open
void fm_chip_set_percussion(FmChip& chip, bool on);
// A note on a MIDI channel with the channel's program; velocity 0 releases the channel's note.
// Returns false for a channel without a voice.
bool fm_chip_note_on(FmChip& chip, int channel, int key, int velocity);
void fm_chip_channel_off(FmChip& chip, int channel);
void fm_chip_all_off(FmChip& chip);                  // key-off with a fast release everywhere
bool fm_chip_sounding(const FmChip& chip);           // a key is down somewhere
// Nothing can sound until the next write (or there is no emulator): rendering gives zeros.
bool fm_chip_silent(const FmChip& chip);

// Renders frames of mono output at the attached rate; adds them to out scaled by gain. While the
// chip is silent nothing is added and the emulator is moved on without rendering.
void fm_chip_render(FmChip& chip, float* out, size_t frames, float gain);

// The voice a channel plays on, -1 for none.
int voice_of_channel(const FmChip& chip, int channel);

}  // namespace platform::sound
