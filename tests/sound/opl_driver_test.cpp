// The OPL2 driver on its own, at a fixed clock: the waveform-select enable an OPL2 has and the
// emulated OPL3 lacks, the glide of the zap, and the emulator left idle when quiet.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sound/fm_chip.h"
#include "platform/sound/mixer.h"

using namespace platform::sound;

namespace {

std::vector<float> render(FmChip& chip, size_t frames) {
    std::vector<float> out(frames, 0.0f);
    fm_chip_render(chip, out.data(), frames, 1.0f);
    return out;
}

// Voice 0 sounding its carrier alone, held, at 441 Hz, with the half-sine waveform asked for.
void half_sine_voice(FmChip& chip) {
    fm_chip_write(chip, 0x20, 0x21);
    fm_chip_write(chip, 0x40, 0x3F);  // the modulator silent
    fm_chip_write(chip, 0x23, 0x21);
    fm_chip_write(chip, 0x43, 0x00);
    fm_chip_write(chip, 0x63, 0xF0);
    fm_chip_write(chip, 0x83, 0x00);
    fm_chip_write(chip, 0xE3, 0x01);
    fm_chip_write(chip, 0xC0, 0x00);
    FmPitch p = pitch_of_key(69);
    fm_chip_write(chip, 0xA0, uint8_t(p.fnum & 0xFF));
    fm_chip_write(chip, 0xB0, uint8_t(0x20 | p.block << 2 | p.fnum >> 8));
}

TEST(OplDriver, WaveformsNeedTheSelectEnable) {
    // Register 1's bit 5 as written before and after the voice; a half sine never swings below 0.
    struct Case { int before, after; bool half_sine; };
    const Case cases[] = {{0x00, -1, false}, {0x20, -1, true}, {0x00, 0x20, true}, {0x20, 0x00, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.after));
        FmChip chip;
        fm_chip_attach(chip, output_rate_hz);
        fm_chip_write(chip, 0x01, uint8_t(c.before));
        half_sine_voice(chip);
        if (c.after >= 0) fm_chip_write(chip, 0x01, uint8_t(c.after));
        std::vector<float> out = render(chip, 8820);
        auto [low, high] = std::minmax_element(out.begin() + 4410, out.end());
        ASSERT_GT(*high, 1000.0f);
        if (c.half_sine) EXPECT_GT(*low, -0.02f * *high); else EXPECT_LT(*low, -0.9f * *high);
    }
}

TEST(OplDriver, TheZapGlidesDownOntoItsNote) {
    FmChip chip;
    fm_chip_attach(chip, output_rate_hz);
    fm_chip_reset(chip);
    chip.channel_program[2] = 0;
    ASSERT_TRUE(fm_chip_note_on(chip, 2, 62, 64));
    auto pitch_now = [&] {
        return pitch_hz(FmPitch{uint16_t(chip.regs[0xA2] | (chip.regs[0xB2] & 3) << 8), uint8_t(chip.regs[0xB2] >> 2 & 7)});
    };
    double start = pitch_now();
    EXPECT_NEAR(start / 293.66, 8.0, 0.1);  // three octaves above the note
    render(chip, 441 * 4);                   // 40 ms
    double middle = pitch_now();
    render(chip, 441 * 26);
    double settled = pitch_now();
    EXPECT_LT(middle, start / 2);
    EXPECT_GT(middle, settled * 1.5);
    EXPECT_NEAR(settled, 293.66, 1.5);
}

TEST(OplDriver, AQuietChipIsLeftIdleAndWakesOnAWrite) {
    FmChip chip;
    fm_chip_attach(chip, output_rate_hz);
    fm_chip_reset(chip);
    render(chip, 44100);
    EXPECT_TRUE(fm_chip_silent(chip));
    chip.channel_program[1] = 16;
    fm_chip_note_on(chip, 1, 60, 64);
    EXPECT_FALSE(fm_chip_silent(chip));
    std::vector<float> out = render(chip, 4410);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 1000.0f);
    fm_chip_all_off(chip);
    out = render(chip, 44100);
    EXPECT_TRUE(fm_chip_silent(chip));
    EXPECT_TRUE(std::all_of(out.end() - 4410, out.end(), [](float s) { return s == 0.0f; }));
}

TEST(OplDriver, AHeldKeyKeepsTheChipAwakeWhileItSounds) {
    // A chime dies away on its own even with its key down; an organ holds its note.
    struct Case { int program; bool asleep_at_the_end; };
    const Case cases[] = {{15, true}, {16, false}, {40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        FmChip chip;
        fm_chip_attach(chip, output_rate_hz);
        fm_chip_reset(chip);
        chip.channel_program[1] = int16_t(c.program);
        fm_chip_note_on(chip, 1, 72, 64);
        std::vector<float> out = render(chip, 20 * 44100);
        EXPECT_EQ(fm_chip_silent(chip), c.asleep_at_the_end);
        float last = *std::max_element(out.end() - 4410, out.end());
        if (c.asleep_at_the_end) EXPECT_EQ(last, 0.0f); else EXPECT_GT(last, 1000.0f);
    }
}

}  // namespace
