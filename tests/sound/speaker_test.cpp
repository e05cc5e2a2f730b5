// The PC speaker heard on a recording and seen in the trace: the timer's tone, the gate bits,
// ramps instead of clicks, and the console bell.
#include "platform/sound/speaker_tone.h"
#include "sound_fixture.h"

using namespace sound_test;

namespace {

class Speaker : public SoundTest {};

TEST_F(Speaker, DivisorsSoundTheTimersFrequency) {
    struct Case { uint16_t divisor; double hz; };
    const Case cases[] = {{597, 1998.63}, {1193, 1000.15}, {2983, 399.99}, {11932, 100.0}, {852, 1400.45}};
    start("speaker_tones", "");
    uint32_t t = 100;
    for (const Case& c : cases) {
        at(t);
        speaker_on(c.divisor);
        at(t + 500);
        speaker_off();
        t += 600;
    }
    Recording r = finish();
    t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divisor);
        double hz = zero_crossing_hz(r.samples, r.at_ms(t + 50), r.at_ms(t + 450), r.rate_hz);
        EXPECT_NEAR(hz / c.hz, 1.0, 0.005);
        EXPECT_NEAR(c.hz, platform::sound::timer_clock_hz / c.divisor, 0.01);
        t += 600;
    }
}

TEST_F(Speaker, TheSquareWaveIsBandLimited) {
    // A 1998.6 Hz square has odd harmonics only; what falls between them is aliasing. The strongest
    // stray component stays well below the fundamental.
    start("speaker_alias", "");
    at(100);
    speaker_on(597);
    at(1100);
    Recording r = finish();
    size_t from = r.at_ms(200), to = r.at_ms(1000);
    double hz = platform::sound::timer_clock_hz / 597;
    double fundamental = tone_level(r.samples, from, to, r.rate_hz, hz);
    EXPECT_NEAR(fundamental, 0.18 * 4 / M_PI, 0.03);  // the square wave at 0.18 of full scale
    double worst = 0;
    for (double f = 100; f < 20000; f += 37) {
        double nearest_harmonic = std::round(f / hz);
        bool harmonic = std::fmod(nearest_harmonic, 2) == 1 && std::fabs(f - nearest_harmonic * hz) < 60;
        if (!harmonic) worst = std::max(worst, tone_level(r.samples, from, to, r.rate_hz, f));
    }
    EXPECT_LT(decibels(worst / fundamental), -30.0);
}

TEST_F(Speaker, GateEdgesRampWithoutClicks) {
    start("speaker_ramps", "");
    at(250);
    speaker_on(597);
    at(750);
    speaker_off();
    at(900);
    Recording r = finish();
    size_t on = r.at_ms(250), off = r.at_ms(750);
    // Sample-exact: nothing before the write, the tone from the write's sample on.
    EXPECT_EQ(peak(r.samples, 0, on), 0);
    EXPECT_LE(first_above(r.samples, on, 0), on + 1);
    int full = peak(r.samples, r.at_ms(300), r.at_ms(700));
    EXPECT_NEAR(full, 0.18 * 32768, 0.03 * 32768);
    // The first and last samples are small and grow or shrink step by step.
    EXPECT_LT(peak(r.samples, on, on + 10), full / 8);
    EXPECT_GT(peak(r.samples, on + r.at_ms(2), on + r.at_ms(3)), full * 3 / 4);
    EXPECT_GT(peak(r.samples, off - r.at_ms(1), off), full * 3 / 4);
    EXPECT_LT(peak(r.samples, off + r.at_ms(2) - 10, off + r.at_ms(3)), full / 8);
    EXPECT_EQ(peak(r.samples, off + r.at_ms(3), r.samples.size()), 0);
}

TEST_F(Speaker, PortWritesLeaveTheirTraceLines) {
    struct Step { uint16_t port; uint8_t value; const char* line; };
    // Sounding needs both gate bits; a divisor loads on its high byte; 0 counts 65536.
    const Step steps[] = {
        {0x43, 0xB6, nullptr}, {0x42, 0x55, nullptr}, {0x42, 0x02, nullptr},  // 597, not sounding yet
        {0x61, 0x01, nullptr}, {0x61, 0x02, nullptr},                          // one bit alone: quiet
        {0x61, 0x03, "speaker_on 597"},
        {0x61, 0x03, nullptr},                                                 // already sounding
        {0x43, 0xB6, nullptr}, {0x42, 0xA9, nullptr}, {0x42, 0x04, "speaker_on 1193"},  // retuned
        {0x61, 0x00, "speaker_off"},
        {0x61, 0x00, nullptr},                                                 // already off
        {0x42, 0x00, nullptr}, {0x42, 0x00, nullptr}, {0x61, 0x4B, "speaker_on 65536"},
        {0x43, 0x36, nullptr},                                                 // timer channel 0
        {0x61, 0x48, "speaker_off"},
    };
    start("speaker_trace", "");
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        platform::port_out(s.port, s.value);
        if (s.line) expected.push_back(s.line);
    }
    EXPECT_EQ(platform::port_in(0x61), 0x48);
    finish();
    EXPECT_EQ(trace(), expected);
}

TEST_F(Speaker, TheExplosionSweepEndsOnItsLastTone) {
    // Tones written in the same millisecond: only the last one is heard.
    start("speaker_sweep", "");
    at(100);
    for (int f = 800; f >= 100; f -= 100) speaker_on(uint16_t(std::lround(1193280.0 / f)));
    at(600);
    speaker_off();
    Recording r = finish();
    EXPECT_NEAR(zero_crossing_hz(r.samples, r.at_ms(110), r.at_ms(590), r.rate_hz), 100.0, 0.5);
    std::vector<std::string> events = trace();
    ASSERT_EQ(events.size(), 16u);
    EXPECT_EQ(events.front(), "speaker_on 1492");
    EXPECT_EQ(events[events.size() - 2], "speaker_on 11933");
}

TEST_F(Speaker, TheBellIsAShortBeepBesideTheSpeaker) {
    start("bell", "");
    at(100);
    platform::speaker_beep();
    at(500);
    Recording r = finish();
    size_t on = r.at_ms(100);
    EXPECT_LE(first_above(r.samples, 0, 0), on + 1);
    EXPECT_NEAR(zero_crossing_hz(r.samples, on + r.at_ms(10), on + r.at_ms(140), r.rate_hz), 800.0, 4.0);
    EXPECT_GT(rms(r.samples, on + r.at_ms(10), on + r.at_ms(140)), 0.1);
    EXPECT_EQ(peak(r.samples, on + r.at_ms(153), r.samples.size()), 0);
    // The bell leaves the speaker's ports alone.
    EXPECT_EQ(platform::port_in(0x61), 0);
    EXPECT_TRUE(trace().empty());
}

}  // namespace
