// The FM music operations heard on a recording: pitches (with the clamp at the chip's top), the
// silence, velocity, which channels sound in percussion mode, the timing of changes, the trace.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sound/fm_chip.h"
#include "sound_fixture.h"
#include "support/allocation_count.h"

using namespace sound_test;
using platform::sound::FmPitch;
using platform::sound::pitch_hz;
using platform::sound::pitch_of_key;

namespace {

double equal_tempered_hz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

TEST(FmPitch, KeysBecomeBlockAndFnumber) {
    // Every key the chip can play (up to 114, 5920 Hz) lands within a few cents of equal
    // temperament, in the lowest block that holds it (the finest steps).
    for (int key = 0; key <= 114; ++key) {
        SCOPED_TRACE(key);
        FmPitch p = pitch_of_key(key);
        EXPECT_NEAR(pitch_hz(p) / equal_tempered_hz(key), 1.0, 0.003);
        EXPECT_LE(p.fnum, 1023);
        if (p.block > 0) {
            EXPECT_GT(p.fnum * 2, 1023);
        }
    }
    FmPitch a = pitch_of_key(69);
    EXPECT_EQ(a.block, 4);
    EXPECT_EQ(a.fnum, 580);
}

TEST(FmPitch, KeysPastTheRangeAreClampedNotWrapped) {
    // Above: the top note, block 7 and F-number 1023 (6208 Hz).
    for (double key : {115.0, 127.0, 130.0, 150.0, 32767.0}) {
        SCOPED_TRACE(key);
        FmPitch p = pitch_of_key(key);
        EXPECT_EQ(p.block, 7);
        EXPECT_EQ(p.fnum, 1023);
    }
    // Below the MIDI range: block 0, never an F-number of 0 (which would stop the oscillator).
    for (double key : {-1.0, -60.0, -32768.0}) {
        SCOPED_TRACE(key);
        FmPitch p = pitch_of_key(key);
        EXPECT_EQ(p.block, 0);
        EXPECT_GE(p.fnum, 1);
        EXPECT_LT(pitch_hz(p), pitch_hz(pitch_of_key(0)));
    }
}

class FmSound : public SoundTest {};

// The effects are played every frame: without a trace open the FM messages and the speaker's
// ports take nothing from the heap (their trace lines are built only for a trace).
TEST_F(FmSound, MessagesAllocateNothingWhileNoTraceIsOpen) {
    start("no_trace");
    open_card();
    FILE* open_trace = platform::harness.trace;
    platform::harness.trace = nullptr;
    auto effects = [&] {
        note(2, 62, 0);
        platform::fm_control(0, 103, 1);
        platform::fm_silence();
        speaker_on(597);
        speaker_off();
    };
    effects();  // the stream's buffers have grown to their size
    const long before = test_support::allocation_count;
    for (int i = 0; i < 20; ++i) effects();
    EXPECT_EQ(test_support::allocation_count - before, 0);
    platform::harness.trace = open_trace;
    effects();
    const std::vector<std::string> events = trace();
    EXPECT_EQ(std::count(events.begin(), events.end(), "fm_note_on 2 62 64"), 1) << "traced once a trace is open";
    finish();
}

TEST_F(FmSound, Key69SoundsA440OnMelodicPrograms) {
    // One program of each kind: the zap once its glide has settled, piano, organ, guitar, bass,
    // strings, brass, reed, pipe, lead, pad, the chime.
    const int programs[] = {0, 1, 16, 24, 32, 40, 56, 64, 72, 80, 88, 15};
    start("a440");
    open_card();
    uint32_t t = 100;
    for (int program : programs) {
        at(t);
        note(1, 69, program);
        at(t + 700);
        platform::fm_silence();
        t += 800;
    }
    Recording r = finish();
    t = 100;
    for (int program : programs) {
        SCOPED_TRACE(program);
        // The zap has died away by 300 ms (its key still down): it is heard as its glide ends.
        const uint32_t from = program == 0 ? 250 : 300, to = program == 0 ? 300 : 600;
        double hz = pitch_hz(r.samples, r.at_ms(t + from), r.at_ms(t + to), r.rate_hz);
        EXPECT_NEAR(hz, 440.0, 4.4);
        t += 800;
    }
}

TEST_F(FmSound, HighKeysOfTheWinJingleStayAtTheTopNote) {
    // The jingle's last keys all play the highest note; a wrapped F-number would drop far lower.
    const int keys[] = {110, 120, 130, 140, 150};
    const double top = pitch_hz(FmPitch{1023, 7});
    const double expected[] = {equal_tempered_hz(110), top, top, top, top};
    start("high_keys");
    open_card();
    uint32_t t = 100;
    for (int key : keys) {
        at(t);
        note(2, key, 72);  // a pipe: near a sine, so its fundamental is plain
        at(t + 400);
        platform::fm_silence();
        t += 500;
    }
    Recording r = finish();
    for (size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        uint32_t from = 100 + 500 * uint32_t(i) + 150;
        double hz = zero_crossing_hz(r.samples, r.at_ms(from), r.at_ms(from + 200), r.rate_hz);
        EXPECT_NEAR(hz / expected[i], 1.0, 0.01);
    }
}

TEST_F(FmSound, SilenceFallsBelowMinus50DecibelsWithin100Ms) {
    // The runner's effects and a few held instruments: each is cut by fm_silence.
    struct Case { int channel, key, program; };
    const Case cases[] = {{2, 62, 0}, {0, 52, 0}, {4, 27, 8}, {5, 28, 10}, {3, 72, 15},
                          {1, 60, 16}, {1, 60, 48}, {1, 60, 88}, {1, 40, 120}};
    start("silence");
    open_card();
    uint32_t t = 100;
    for (const Case& c : cases) {
        at(t);
        note(c.channel, c.key, c.program);
        at(t + 100);  // one frame of play
        platform::fm_silence();
        t += 400;
    }
    Recording r = finish();
    t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        double before = rms(r.samples, r.at_ms(t + 80), r.at_ms(t + 100));
        double after = rms(r.samples, r.at_ms(t + 200), r.at_ms(t + 220));
        EXPECT_GT(before, 0.003);
        EXPECT_LT(decibels(after / before), -50.0);
        t += 400;
    }
}

TEST_F(FmSound, SoundsCarryNoSteadyOffset) {
    // Half-sine and rectified waveforms and feedback push a voice's average off zero; the stream
    // keeps its zero line, as the card's coupled output did. The explosion as the runner plays it,
    // and held instruments of other families.
    struct Note { int channel, key, program; };
    struct Case { const char* name; std::vector<Note> notes; };
    const Case cases[] = {
        {"explosion", {{4, 27, 8}, {5, 28, 10}}},
        {"crackle", {{5, 28, 10}}},
        {"reed", {{1, 60, 64}}},
        {"organ", {{1, 48, 23}}},
        {"zap", {{2, 62, 0}}},
    };
    start("offset");
    open_card();
    uint32_t t = 100;
    for (const Case& c : cases) {
        at(t);
        for (const Note& n : c.notes) note(n.channel, n.key, n.program);
        at(t + 300);
        platform::fm_silence();
        t += 500;
    }
    Recording r = finish();
    t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t from = r.at_ms(t + 30), to = r.at_ms(t + 300);
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += r.samples[i];
        double mean = sum / double(to - from) / 32768.0;
        EXPECT_GT(rms(r.samples, from, to), 0.003);  // it sounds
        EXPECT_LT(std::fabs(mean), 0.0036);  // a thousandth of the level a voice can reach
        t += 500;
    }
}

TEST_F(FmSound, VelocityScalesTheLevelAndZeroReleases) {
    struct Case { int velocity; double db_below_full; };
    const Case cases[] = {{127, 0.0}, {64, 6.0}, {32, 12.0}};
    start("velocity");
    open_card();
    uint32_t t = 100;
    for (const Case& c : cases) {
        at(t);
        note(1, 60, 16, c.velocity);  // an organ: held at a steady level
        at(t + 400);
        platform::fm_note_on(1, 60, 0);
        t += 1000;
    }
    Recording r = finish();
    double full = rms(r.samples, r.at_ms(300), r.at_ms(500));
    t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        double level = rms(r.samples, r.at_ms(t + 200), r.at_ms(t + 400));
        EXPECT_NEAR(decibels(level / full), -c.db_below_full, 1.5);
        // Velocity 0 is a note-off: the organ's release leaves nothing before the next note.
        EXPECT_LT(rms(r.samples, r.at_ms(t + 950), r.at_ms(t + 1000)), level / 100);
        t += 1000;
    }
}

TEST_F(FmSound, PercussionModeLeavesSixMelodicChannelsAndTheDrums) {
    struct Case { bool percussion; int channel; int key; bool sounds; };
    const Case cases[] = {
        {true, 0, 60, true},  {true, 5, 60, true},  {true, 6, 60, false}, {true, 8, 60, false},
        {true, 9, 36, true},  {true, 9, 38, true},  {true, 9, 42, true},  {true, 10, 60, false},
        {false, 6, 60, true}, {false, 8, 60, true}, {false, 9, 38, false},
    };
    start("percussion");
    ASSERT_EQ(platform::sb_read_settings(), 0);
    platform::fm_init();
    uint32_t t = 100;
    for (const Case& c : cases) {
        at(t);
        platform::fm_control(0, 103, c.percussion ? 1 : 0);
        note(c.channel, c.key, 24);
        at(t + 200);
        platform::fm_silence();
        t += 400;
    }
    Recording r = finish();
    t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percussion) + " channel " + std::to_string(c.channel));
        double level = rms(r.samples, r.at_ms(t + 5), r.at_ms(t + 100));
        if (c.sounds) EXPECT_GT(level, 0.01); else EXPECT_LT(level, 0.0005);
        t += 400;
    }
}

TEST_F(FmSound, ANoteStartsAtTheSampleOfItsMomentWithoutAClick) {
    start("onset");
    open_card();
    at(500);
    note(1, 69, 72);
    at(900);
    platform::fm_silence();
    at(1100);
    Recording r = finish();
    size_t onset = first_above(r.samples, 0, 30);
    size_t due = r.at_ms(500);
    // The chip takes a few of its own samples per register write, and the attack a little more.
    EXPECT_GE(onset, due);
    EXPECT_LE(onset, due + r.at_ms(3));
    int full = peak(r.samples, r.at_ms(700), r.at_ms(900));
    // The attack rises over a millisecond or more; the release falls over tens of them.
    EXPECT_LT(peak(r.samples, onset, onset + r.at_ms(0.25)), full / 3);
    size_t cut = r.at_ms(900);
    EXPECT_GT(peak(r.samples, cut + r.at_ms(2), cut + r.at_ms(3)), full / 4);
    EXPECT_LT(peak(r.samples, r.at_ms(1050), r.at_ms(1100)), 30);
}

TEST_F(FmSound, ANoteAgainOnItsChannelStrikesAfresh) {
    start("retrigger");
    open_card();
    at(100);
    note(3, 72, 15);  // the chime fades as it rings
    at(900);
    note(3, 72, 15);
    at(1200);
    Recording r = finish();
    double struck = rms(r.samples, r.at_ms(110), r.at_ms(160));
    double faded = rms(r.samples, r.at_ms(850), r.at_ms(900));
    double again = rms(r.samples, r.at_ms(910), r.at_ms(960));
    EXPECT_LT(faded, struck / 2);
    EXPECT_NEAR(again / struck, 1.0, 0.2);
}

TEST_F(FmSound, OperationsOutsideInitAndCloseAreRefusedQuietly) {
    start("closed");
    EXPECT_EQ(platform::fm_note_on(1, 60, 64), -1);  // before fm_init
    open_card();
    EXPECT_EQ(platform::fm_program(1, 128), -1);
    EXPECT_EQ(platform::fm_program(16, 0), -1);
    EXPECT_EQ(platform::fm_note_on(-1, 60, 64), -1);
    at(100);
    note(1, 60, 16);
    at(300);
    EXPECT_EQ(platform::fm_close(), 0);
    EXPECT_EQ(platform::fm_note_on(1, 60, 64), -1);  // after fm_close
    at(600);
    Recording r = finish();
    EXPECT_GT(rms(r.samples, r.at_ms(200), r.at_ms(300)), 0.01);
    EXPECT_EQ(peak(r.samples, r.at_ms(450), r.at_ms(600)), 0);
}

TEST_F(FmSound, EveryOperationLeavesItsTraceLine) {
    start("fm_trace");
    open_card();
    platform::fm_program(2, 0);
    platform::fm_note_on(2, 150, 64);
    platform::fm_silence();
    platform::fm_close();
    finish();
    const std::vector<std::string> expected = {"fm_init", "fm_control 0 103 1", "fm_program 2 0",
                                               "fm_note_on 2 150 64", "fm_silence", "fm_close"};
    EXPECT_EQ(trace(), expected);
}

}  // namespace
