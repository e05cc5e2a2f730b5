// The OPL2 driver: voices, drums, glides and release on AdPlug's Nuked core, rendered on demand.
#include "platform/sound/fm_chip.h"

#include <algorithm>
#include <cmath>

namespace platform::sound {

namespace {

// The first operator of each voice; its second operator sits three slots above.
constexpr std::array<uint8_t, melodic_voices> modulator_slot = {0x00, 0x01, 0x02, 0x08, 0x09,
                                                                0x0A, 0x10, 0x11, 0x12};
constexpr uint8_t rhythm_on = 0x20;
constexpr uint8_t fast_release = 11;      // about 40 ms from full level to nothing
constexpr size_t glide_step = 32;         // output samples between glide updates

bool is_operator_slot(int slot) {
    return slot >= 0 && slot <= 0x15 && (slot & 7) < 6;
}

uint8_t effective_wave(const FmChip& chip, uint8_t reg) {
    return (chip.regs[0x01] & 0x20) ? uint8_t(chip.regs[reg] & 3) : 0;
}

void write_operator(FmChip& chip, int slot, const FmOperator& op, int extra_attenuation) {
    fm_chip_write(chip, uint8_t(0x20 + slot), reg_20(op));
    fm_chip_write(chip, uint8_t(0x40 + slot), reg_40(op, extra_attenuation));
    fm_chip_write(chip, uint8_t(0x60 + slot), reg_60(op));
    fm_chip_write(chip, uint8_t(0x80 + slot), reg_80(op));
    fm_chip_write(chip, uint8_t(0xE0 + slot), op.wave);
}

void write_patch(FmChip& chip, int voice, const FmPatch& patch, int carrier_attenuation) {
    int slot = modulator_slot[voice];
    // The modulator's level shapes the timbre; only a sounding operator follows the velocity.
    write_operator(chip, slot, patch.modulator, patch.additive ? carrier_attenuation : 0);
    write_operator(chip, slot + 3, patch.carrier, carrier_attenuation);
    fm_chip_write(chip, uint8_t(0xC0 + voice), uint8_t((patch.feedback & 7) << 1 | (patch.additive ? 1 : 0)));
}

void write_pitch(FmChip& chip, int voice, FmPitch pitch, bool key) {
    fm_chip_write(chip, uint8_t(0xA0 + voice), uint8_t(pitch.fnum & 0xFF));
    fm_chip_write(chip, uint8_t(0xB0 + voice),
                  uint8_t((key ? 0x20 : 0) | (pitch.block & 7) << 2 | (pitch.fnum >> 8 & 3)));
}

int velocity_attenuation(int velocity) {
    velocity = std::clamp(velocity, 1, 127);
    return int(std::lround(20.0 * std::log10(127.0 / velocity) / 0.75));
}

uint8_t drum_bit(Drum drum) {
    switch (drum) {
    case Drum::bass: return 0x10;
    case Drum::snare: return 0x08;
    case Drum::tom: return 0x04;
    case Drum::cymbal: return 0x02;
    case Drum::hihat: return 0x01;
    case Drum::none: break;
    }
    return 0;
}

// The percussion voices: bass drum on voice 6; hi-hat and snare share voice 7's pitch, tom and
// cymbal voice 8's.
void strike_drum(FmChip& chip, Drum drum, int velocity) {
    if (drum == Drum::none) return;
    const DrumSound& sound = drum_sound(drum);
    int attenuation = velocity_attenuation(velocity);
    int voice = 6;
    switch (drum) {
    case Drum::bass: write_patch(chip, 6, sound.bass, attenuation); break;
    case Drum::hihat: voice = 7; write_operator(chip, 0x11, sound.single, attenuation); break;
    case Drum::snare: voice = 7; write_operator(chip, 0x14, sound.single, attenuation); break;
    case Drum::tom: voice = 8; write_operator(chip, 0x12, sound.single, attenuation); break;
    case Drum::cymbal: voice = 8; write_operator(chip, 0x15, sound.single, attenuation); break;
    case Drum::none: break;
    }
    write_pitch(chip, voice, pitch_of_key(sound.key), false);
    uint8_t bit = drum_bit(drum);
    // The drum starts on the rising edge of its bit.
    fm_chip_write(chip, 0xBD, uint8_t(chip.regs[0xBD] & ~bit));
    fm_chip_write(chip, 0xBD, uint8_t(chip.regs[0xBD] | bit));
}

void key_off(FmChip& chip, int voice) {
    chip.voices[voice].key_on = false;
    fm_chip_write(chip, uint8_t(0xB0 + voice), uint8_t(chip.regs[0xB0 + voice] & ~0x20));
}

// Whether a glide will still write a pitch: until then nothing but the program writes.
bool glide_under_way(const FmChip& chip) {
    return std::any_of(chip.voices.begin(), chip.voices.end(),
                       [](const FmVoice& voice) { return voice.key_on && voice.sweep_semitones != 0; });
}

void update_glides(FmChip& chip) {
    for (int v = 0; v < melodic_voices; ++v) {
        FmVoice& voice = chip.voices[v];
        if (!voice.key_on || voice.sweep_semitones == 0) continue;
        voice.sweep_semitones *= voice.sweep_decay;
        if (std::fabs(voice.sweep_semitones) < 0.02) voice.sweep_semitones = 0;
        FmPitch pitch = pitch_of_key(voice.key + voice.sweep_semitones);
        if (pitch.fnum != voice.pitch.fnum || pitch.block != voice.pitch.block) {
            voice.pitch = pitch;
            write_pitch(chip, v, pitch, true);
        }
    }
}

}  // namespace

void OplDeleter::operator()(OplCore* core) const {
    opl_core_destroy(core);
}

FmPitch pitch_of_key(double key) {
    key = std::clamp(key, -300.0, 300.0);
    double hz = 440.0 * std::pow(2.0, (key - 69.0) / 12.0);
    // The lowest block that holds the F-number gives the finest steps.
    for (int block = 0; block < 8; ++block) {
        double fnum = hz * double(1 << (20 - block)) / opl_clock_rate_hz;
        long rounded = std::lround(fnum);
        if (rounded <= 1023) return FmPitch{uint16_t(std::max(rounded, 1L)), uint8_t(block)};
    }
    return FmPitch{1023, 7};
}

double pitch_hz(FmPitch pitch) {
    return pitch.fnum * double(opl_clock_rate_hz) / double(1 << (20 - pitch.block));
}

int voice_of_channel(const FmChip& chip, int channel) {
    int voices = chip.percussion ? 6 : melodic_voices;
    return channel >= 0 && channel < voices ? channel : -1;
}

void fm_chip_attach(FmChip& chip, int rate_hz) {
    chip.rate_hz = rate_hz;
    chip.opl.reset(opl_core_create(rate_hz));
    // A chip started late learns what was written so far.
    for (int reg = 0x01; reg <= 0xF5; ++reg) {
        if (chip.regs[reg] != 0) fm_chip_write(chip, uint8_t(reg), chip.regs[reg]);
    }
}

void fm_chip_detach(FmChip& chip) {
    chip.opl.reset();
}

void fm_chip_write(FmChip& chip, uint8_t reg, uint8_t value) {
    uint8_t old_select = chip.regs[0x01] & 0x20;
    chip.regs[reg] = value;
    if (!chip.opl) return;
    // The emulator is an OPL3, which always honours the waveform registers; an OPL2 only while
    // register 1 bit 5 allows them, and shows sine waves otherwise.
    if (reg >= 0xE0 && is_operator_slot(reg - 0xE0)) {
        opl_core_write(*chip.opl, reg, effective_wave(chip, reg));
        return;
    }
    opl_core_write(*chip.opl, reg, value);
    if (reg == 0x01 && (value & 0x20) != old_select) {
        for (int slot = 0; slot <= 0x15; ++slot) {
            if (is_operator_slot(slot)) {
                opl_core_write(*chip.opl, uint8_t(0xE0 + slot), effective_wave(chip, uint8_t(0xE0 + slot)));
            }
        }
    }
}

void fm_chip_reset(FmChip& chip) {
    for (int reg = 0x20; reg <= 0xF5; ++reg) {
        uint8_t value = 0;
        if (reg >= 0x40 && reg <= 0x55) value = 0x3F;          // every operator silent
        if (reg >= 0x80 && reg <= 0x95) value = 0x0F | 0xF0;   // and releasing fast
        fm_chip_write(chip, uint8_t(reg), value);
    }
    fm_chip_write(chip, 0x01, 0x20);  // waveforms enabled
    fm_chip_write(chip, 0x08, 0x00);
    fm_chip_write(chip, 0xBD, 0x00);
    chip.percussion = false;
    chip.channel_program.fill(0);
    chip.voices.fill(FmVoice{});
    chip.open = true;
}

void fm_chip_set_percussion(FmChip& chip, bool on) {
    if (on && !chip.percussion) {
        for (int v = 6; v < melodic_voices; ++v) key_off(chip, v);
    }
    chip.percussion = on;
    fm_chip_write(chip, 0xBD, uint8_t((chip.regs[0xBD] & 0xC0) | (on ? rhythm_on : 0)));
}

bool fm_chip_note_on(FmChip& chip, int channel, int key, int velocity) {
    if (chip.percussion && channel == percussion_channel) {
        if (velocity > 0) strike_drum(chip, drum_for_key(key), velocity);
        return true;
    }
    int v = voice_of_channel(chip, channel);
    if (v < 0) return false;
    if (velocity <= 0) {
        if (chip.voices[v].key_on && chip.voices[v].key == key) key_off(chip, v);
        return true;
    }
    FmVoice& voice = chip.voices[v];
    const FmPatch& patch = program_patch(chip.channel_program[channel & 15]);
    // A key that is down must go up first, or the envelope would not start again.
    if (voice.key_on) fm_chip_write(chip, uint8_t(0xB0 + v), uint8_t(chip.regs[0xB0 + v] & ~0x20));
    write_patch(chip, v, patch, velocity_attenuation(velocity));
    voice.key_on = true;
    voice.key = int16_t(key);
    voice.patch = &patch;
    voice.sweep_semitones = patch.sweep_semitones;
    voice.sweep_decay = patch.sweep_ms == 0
        ? 0.0
        : std::exp(-double(glide_step) * 1000.0 / (double(patch.sweep_ms) * chip.rate_hz));
    voice.pitch = pitch_of_key(key + voice.sweep_semitones);
    write_pitch(chip, v, voice.pitch, true);
    if (chip.percussion) strike_drum(chip, patch.drum, velocity);
    return true;
}

void fm_chip_channel_off(FmChip& chip, int channel) {
    int v = voice_of_channel(chip, channel);
    if (v >= 0) key_off(chip, v);
}

void fm_chip_all_off(FmChip& chip) {
    for (int slot = 0; slot <= 0x15; ++slot) {
        if (!is_operator_slot(slot)) continue;
        uint8_t reg = uint8_t(0x80 + slot);
        uint8_t release = std::max<uint8_t>(chip.regs[reg] & 0x0F, fast_release);
        fm_chip_write(chip, reg, uint8_t((chip.regs[reg] & 0xF0) | release));
    }
    for (int v = 0; v < melodic_voices; ++v) {
        chip.voices[v].key_on = false;
        if (chip.regs[0xB0 + v] & 0x20) fm_chip_write(chip, uint8_t(0xB0 + v), uint8_t(chip.regs[0xB0 + v] & ~0x20));
    }
    if (chip.regs[0xBD] & 0x1F) fm_chip_write(chip, 0xBD, uint8_t(chip.regs[0xBD] & 0xE0));
}

bool fm_chip_sounding(const FmChip& chip) {
    for (int v = 0; v < melodic_voices; ++v) {
        if (chip.regs[0xB0 + v] & 0x20) return true;
    }
    return (chip.regs[0xBD] & rhythm_on) && (chip.regs[0xBD] & 0x1F);
}

bool fm_chip_silent(const FmChip& chip) {
    return !chip.opl || opl_core_silent(*chip.opl);
}

void fm_chip_render(FmChip& chip, float* out, size_t frames, float gain) {
    size_t done = 0;
    while (done < frames) {
        if (!chip.opl) {
            chip.rendered += frames - done;
            return;
        }
        if (chip.rendered % glide_step == 0) update_glides(chip);
        size_t n = std::min(frames - done, glide_step - size_t(chip.rendered % glide_step));
        // Only a write ends a silence, and none comes before the next glide step, nor at all while
        // no glide is under way: a silence found lasts that long.
        for (size_t i = 0; i < n; ++i) {
            if (!opl_core_silent(*chip.opl)) {
                out[done + i] += float(opl_core_sample(*chip.opl)) * gain;  // both sides alike
                continue;
            }
            if (!glide_under_way(chip)) n = frames - done;
            if (chip.render_silence) {
                for (; i < n; ++i) (void)opl_core_sample(*chip.opl);
            } else {
                opl_core_pass_silence(*chip.opl, n - i);
                chip.passed += n - i;
            }
            opl_core_clear_residue(*chip.opl);
            break;
        }
        done += n;
        chip.rendered += n;
    }
}

}  // namespace platform::sound
