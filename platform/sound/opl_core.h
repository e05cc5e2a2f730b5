// The emulated chip itself: AdPlug's Nuked OPL3 core driven through its installed header. Register
// writes, one output sample at a time, and silence: whether the chip can put out nothing but zero
// until its next write, and passing such a stretch without rendering it.
#pragma once
#include <cstddef>
#include <cstdint>

struct _opl3_chip;

namespace platform::sound {

using OplCore = _opl3_chip;

OplCore* opl_core_create(int rate_hz);
void opl_core_destroy(OplCore* core);

// A write as the core takes it from a program: queued, and applied two chip samples after the one
// before it, as a real chip needed time between writes.
void opl_core_write(OplCore& core, uint8_t reg, uint8_t value);

// The next sample at the output rate (the left side; an OPL2 sounds both alike).
int16_t opl_core_sample(OplCore& core);

// Silent: every operator's envelope at full attenuation and staying there (idle, or an attack
// that has no rate), and no write waiting. Each operator then puts out 0 or the core's -1 of a
// negative half wave, which is no sound: until the next write the chip gives nothing to hear.
bool opl_core_silent(const OplCore& core);

// Moves a silent core on by frames output samples without rendering them: its timer, vibrato and
// tremolo positions, noise generator, phases and write clock end where rendering would leave them.
void opl_core_pass_silence(OplCore& core, size_t frames);

// What a silent stretch leaves in the output path (the last operator outputs, the feedback and
// the resampler's two samples) set to zero, as a chip that gives nothing has them. A stretch that
// was rendered and one that was passed end in the same state, so the sound that follows is the
// same sample for sample.
void opl_core_clear_residue(OplCore& core);

}  // namespace platform::sound
