// The chip's silences passed without rendering: what is silent, and that a passed silence leaves
// the core, and the sound after it, exactly as rendering through it does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound/fm_chip.h"
#include "platform/sound/mixer.h"

extern "C" {
#include <adplug/nukedopl.h>
}

using namespace platform::sound;

namespace {

// One step of a run: register writes, then frames rendered.
struct Step {
    std::vector<std::pair<uint8_t, uint8_t>> writes;
    size_t frames = 0;
};

// A voice on channel 3 (operators 0x08 and 0x0B) with the given operator flags (tremolo 0x80,
// vibrato 0x40, sustained 0x20) and release rate, keyed on.
Step voice_on(uint8_t flags, uint8_t release, uint8_t fnum_low, uint8_t block_fnum_high, size_t frames) {
    return Step{{{0x28, uint8_t(flags | 0x01)}, {0x48, 0x10}, {0x68, 0xF8}, {0x88, uint8_t(0x40 | release)},
                 {0x2B, uint8_t(flags | 0x02)}, {0x4B, 0x00}, {0x6B, 0xF6}, {0x8B, uint8_t(0x20 | release)},
                 {0xC3, 0x0A}, {0xA3, fnum_low}, {0xB3, uint8_t(0x20 | block_fnum_high)}},
                frames};
}
Step voice_off(size_t frames) { return Step{{{0xB3, 0x11}}, frames}; }

// The five drums of rhythm mode struck: the hi-hat, snare and cymbal take the noise generator
// and the phases of operators that are not keyed.
Step drums(size_t frames) {
    Step s{{}, frames};
    for (uint8_t slot : {0x10, 0x11, 0x12, 0x13, 0x14, 0x15}) {
        s.writes.push_back({uint8_t(0x20 + slot), 0x01});
        s.writes.push_back({uint8_t(0x40 + slot), 0x00});
        s.writes.push_back({uint8_t(0x60 + slot), 0xF6});
        s.writes.push_back({uint8_t(0x80 + slot), 0x06});
    }
    for (auto w : std::vector<std::pair<uint8_t, uint8_t>>{{0xA6, 0x40}, {0xB6, 0x09}, {0xA7, 0x57}, {0xB7, 0x0A},
                                                          {0xA8, 0x21}, {0xB8, 0x09}, {0xBD, 0xE0}, {0xBD, 0xFF}}) {
        s.writes.push_back(w);
    }
    return s;
}
Step drums_off(size_t frames) { return Step{{{0xBD, 0xE0}}, frames}; }
Step wait(size_t frames) { return Step{{}, frames}; }

std::vector<float> play(FmChip& chip, const std::vector<Step>& steps) {
    std::vector<float> out;
    for (const Step& step : steps) {
        for (auto [reg, value] : step.writes) fm_chip_write(chip, reg, value);
        std::vector<float> part(step.frames, 0.0f);
        fm_chip_render(chip, part.data(), part.size(), 1.0f);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Everything in the core that carries from one sample to the next.
void expect_same_core(const opl3_chip& a, const opl3_chip& b) {
    EXPECT_EQ(a.timer, b.timer);
    EXPECT_EQ(a.vibpos, b.vibpos);
    EXPECT_EQ(a.tremolo, b.tremolo);
    EXPECT_EQ(a.tremolopos, b.tremolopos);
    EXPECT_EQ(a.noise, b.noise);
    EXPECT_EQ(a.samplecnt, b.samplecnt);
    EXPECT_EQ(a.samples[0], b.samples[0]);
    EXPECT_EQ(a.oldsamples[0], b.oldsamples[0]);
    EXPECT_EQ(a.mixbuff[0], b.mixbuff[0]);
    EXPECT_EQ(a.writebuf_samplecnt, b.writebuf_samplecnt);
    EXPECT_EQ(a.writebuf_lasttime, b.writebuf_lasttime);
    for (int i = 0; i < 36; ++i) {
        SCOPED_TRACE("operator " + std::to_string(i));
        const opl3_slot& x = a.slot[i];
        const opl3_slot& y = b.slot[i];
        EXPECT_EQ(x.pg_phase, y.pg_phase);
        EXPECT_EQ(x.eg_rout, y.eg_rout);
        EXPECT_EQ(x.eg_out, y.eg_out);
        EXPECT_EQ(x.eg_inc, y.eg_inc);
        EXPECT_EQ(x.eg_gen, y.eg_gen);
        EXPECT_EQ(x.eg_rate, y.eg_rate);
        EXPECT_EQ(x.out, y.out);
        EXPECT_EQ(x.fbmod, y.fbmod);
        EXPECT_EQ(x.prout, y.prout);
        EXPECT_EQ(x.key, y.key);
    }
}

TEST(ChipSilence, OnlyAChipWithEveryEnvelopeAtRestIsSilent) {
    FmChip chip;
    fm_chip_attach(chip, output_rate_hz);
    EXPECT_TRUE(fm_chip_silent(chip)) << "a chip just reset";
    play(chip, {voice_on(0x20, 10, 0x57, 0x11, 0)});
    EXPECT_FALSE(fm_chip_silent(chip)) << "writes waiting to be applied";
    play(chip, {wait(4410)});
    EXPECT_FALSE(fm_chip_silent(chip)) << "a held note";
    play(chip, {voice_off(200)});
    EXPECT_FALSE(fm_chip_silent(chip)) << "a note releasing";
    play(chip, {wait(44100)});
    EXPECT_TRUE(fm_chip_silent(chip)) << "released to full attenuation";
    // A key held on a sound that has died away: the envelope rests though the key is down.
    std::vector<float> out = play(chip, {voice_on(0x00, 15, 0x57, 0x11, 44100)});
    EXPECT_GT(*std::max_element(out.begin(), out.begin() + 4410), 1000.0f);
    EXPECT_TRUE(fm_chip_silent(chip));
}

TEST(ChipSilence, APassedSilenceLeavesTheSoundAsRenderingThroughIt) {
    // Each run: sounds, a silence of some length, then sounds that depend on what the silence
    // moved on (the envelope clock, vibrato and tremolo, the drums' noise and phases).
    struct Case { const char* name; std::vector<Step> steps; };
    const Case cases[] = {
        {"short", {voice_on(0x20, 10, 0x57, 0x11, 2000), voice_off(5000), wait(1), voice_on(0x20, 10, 0x57, 0x11, 3000)}},
        {"vibrato and tremolo", {voice_on(0xE0, 9, 0x81, 0x16, 8000), voice_off(9000), wait(37777),
                                 voice_on(0xE0, 9, 0x81, 0x16, 20000)}},
        {"drums", {drums(3000), drums_off(20000), wait(100003), drums(30000)}},
        {"past the timer's wrap", {voice_on(0xC0, 12, 0x10, 0x1E, 4000), voice_off(3000), wait(70001),
                                   drums(5000), drums_off(2000), wait(12345), voice_on(0xC0, 12, 0x10, 0x1E, 6000)}},
        {"held key died away", {voice_on(0x40, 15, 0x30, 0x0D, 60000), drums(10000), wait(50000)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FmChip rendered, passed;
        rendered.render_silence = true;
        fm_chip_attach(rendered, output_rate_hz);
        fm_chip_attach(passed, output_rate_hz);
        const std::vector<float> a = play(rendered, c.steps);
        const std::vector<float> b = play(passed, c.steps);
        ASSERT_EQ(a.size(), b.size());
        size_t differing = 0, first = a.size();
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            if (differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0u) << "first at sample " << first;
        EXPECT_GT(passed.passed, a.size() / 4) << "the silence was passed, not rendered";
        EXPECT_EQ(rendered.passed, 0u);
        expect_same_core(*rendered.opl, *passed.opl);
    }
}

}  // namespace
