// The Nuked OPL3 core of AdPlug through its installed header: writes, samples, and silent stretches
// passed without rendering them.
#include "platform/sound/opl_core.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <adplug/nukedopl.h>
}

namespace platform::sound {

namespace {

// The core's envelope generator states, numbered as its own table of them.
constexpr uint8_t envelope_off = 0;
constexpr uint8_t envelope_attack = 1;
constexpr int16_t full_attenuation = 0x1FF;
constexpr uint16_t write_waiting = 0x200;  // the flag of a queued write not yet applied
constexpr int32_t output_step = 1 << 10;   // the resampler's count moves this much an output sample

// The frequency multiple of each MULT setting, doubled (so that 1/2 is a whole number).
constexpr uint8_t doubled_multiple[16] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30};

// How far one chip sample moves an operator's phase at the chip's present vibrato position.
uint32_t phase_step(const opl3_chip& chip, const opl3_slot& slot) {
    uint16_t fnum = slot.channel->f_num;
    if (slot.reg_vib) {
        // The vibrato swings the F-number by up to an eighth of its top three bits' worth.
        int range = (fnum >> 7) & 7;
        const uint8_t position = chip.vibpos;
        if ((position & 3) == 0) range = 0;
        else if (position & 1) range >>= 1;
        range >>= chip.vibshift;
        if (position & 4) range = -range;
        fnum = uint16_t(fnum + int8_t(range));
    }
    const uint32_t base = (uint32_t(fnum) << slot.channel->block) >> 1;
    return (base * doubled_multiple[slot.reg_mult & 15]) >> 1;
}

uint8_t tremolo_depth(const opl3_chip& chip) {
    const int position = chip.tremolopos;
    return uint8_t((position < 105 ? position : 210 - position) >> chip.tremoloshift);
}

// The noise generator's shift register, one chip sample on.
uint32_t next_noise(uint32_t noise) {
    if (noise & 1) noise ^= 0x800302;
    return noise >> 1;
}

// Chip samples of a silent core, reckoned instead of rendered: everything that moves on while
// nothing sounds is a clock, a phase or the noise register.
void pass_chip_samples(opl3_chip& chip, uint64_t samples) {
    uint32_t noise = chip.noise;
    for (uint64_t i = 0; i < samples; ++i) noise = next_noise(noise);
    chip.noise = noise;
    chip.writebuf_samplecnt += samples;
    while (samples > 0) {
        // The vibrato position moves once every 1024 samples: the phases move evenly in between.
        const uint32_t to_vibrato_step = 0x400 - (chip.timer & 0x3FF);
        const uint32_t run = uint32_t(std::min<uint64_t>(samples, to_vibrato_step));
        for (opl3_slot& slot : chip.slot) slot.pg_phase += run * phase_step(chip, slot);
        // The tremolo moves once every 64 samples, at the sample whose timer ends in 63.
        const uint32_t tremolo_steps = ((chip.timer & 0x3F) + run) >> 6;
        if (tremolo_steps > 0) {
            chip.tremolopos = uint8_t((chip.tremolopos + tremolo_steps) % 210);
            chip.tremolo = tremolo_depth(chip);
        }
        if (run == to_vibrato_step) chip.vibpos = uint8_t((chip.vibpos + 1) & 7);
        chip.timer = uint16_t(chip.timer + run);
        samples -= run;
    }
}

}  // namespace

OplCore* opl_core_create(int rate_hz) {
    auto core = std::make_unique<opl3_chip>();
    OPL3_Reset(core.get(), uint32_t(rate_hz));
    return core.release();
}

void opl_core_destroy(OplCore* core) {
    delete core;
}

void opl_core_write(OplCore& core, uint8_t reg, uint8_t value) {
    OPL3_WriteRegBuffered(&core, reg, value);
}

int16_t opl_core_sample(OplCore& core) {
    int16_t stereo[2];
    OPL3_GenerateResampled(&core, stereo);
    return stereo[0];
}

bool opl_core_silent(const OplCore& core) {
    if (core.writebuf[core.writebuf_cur].reg & write_waiting) return false;
    for (const opl3_slot& slot : core.slot) {
        if (slot.eg_rout != full_attenuation) return false;
        if (slot.eg_gen != envelope_off && !(slot.eg_gen == envelope_attack && slot.eg_rate == 0)) return false;
    }
    return true;
}

void opl_core_pass_silence(OplCore& core, size_t frames) {
    if (frames == 0) return;
    // The resampler runs the chip whenever its count reaches the ratio, before each output sample.
    const int64_t reach = int64_t(core.samplecnt) + int64_t(output_step) * int64_t(frames - 1);
    const int64_t chip_samples = reach / core.rateratio;
    core.samplecnt = int32_t(reach - chip_samples * core.rateratio + output_step);
    if (chip_samples == 0) return;
    pass_chip_samples(core, uint64_t(chip_samples - 1));
    // The last one is rendered: what it leaves besides the output (the envelopes' step and
    // level of the moment) is then exactly the core's own.
    core.oldsamples[0] = core.samples[0];
    core.oldsamples[1] = core.samples[1];
    OPL3_Generate(&core, core.samples);
}

void opl_core_clear_residue(OplCore& core) {
    for (opl3_slot& slot : core.slot) {
        slot.out = 0;
        slot.fbmod = 0;
        slot.prout = 0;
    }
    core.mixbuff[0] = core.mixbuff[1] = 0;
    core.samples[0] = core.samples[1] = 0;
    core.oldsamples[0] = core.oldsamples[1] = 0;
}

}  // namespace platform::sound
