// The sound effects as the devices see them: the speaker's port writes and the FM messages, read
// back from the trace, with the clock for the jingles that wait.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/speaker.h"
#include "runner/core/routines.h"
#include "spine_fixture.h"

namespace {

using Events = std::vector<std::string>;

struct EffectCase {
    const char* device;
    const char* effect;
    Events events;  // what the effect sends, starting from silence
};

class SoundEffects : public SpineTest {};

TEST_F(SoundEffects, EachEffectSendsItsNotesOrTonesOnEachDevice) {
    // A tone is traced as its timer divisor, 1193280 divided by the frequency and rounded: 1400 Hz
    // gives 852 and 2000 Hz gives 597. On the FM device each note is preceded by its program, and
    // the explosion sends two such pairs.
    const EffectCase cases[] = {
        {"PC Speaker", "MissleAway", {"speaker_on 852"}},
        {"PC Speaker", "LaserWeapon", {"speaker_on 597"}},
        // 800 Hz down to 100 Hz, each tone switched off before the next; 100 Hz is left sounding.
        {"PC Speaker", "Explosion",
         {"speaker_on 1492", "speaker_off", "speaker_on 1705", "speaker_off", "speaker_on 1989", "speaker_off",
          "speaker_on 2387", "speaker_off", "speaker_on 2983", "speaker_off", "speaker_on 3978", "speaker_off",
          "speaker_on 5966", "speaker_off", "speaker_on 11933"}},
        {"PC Speaker", "NoSuchEffect", {}},
        {"SoundBlaster", "MissleAway", {"fm_program 0 0", "fm_note_on 0 52 64"}},
        {"SoundBlaster", "LaserWeapon", {"fm_program 2 0", "fm_note_on 2 62 64"}},
        {"SoundBlaster", "Explosion", {"fm_program 4 8", "fm_note_on 4 27 64", "fm_program 5 10", "fm_note_on 5 28 64"}},
        {"SoundBlaster", "NoSuchEffect", {}},
        {"No Sound", "Explosion", {}},
        {"No Sound", "Win", {}},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.effect);
        runner::state.sound_device = c.device;
        // With the flag at 0 no silencing event comes before the effect's own, which is what the
        // events in the table assume.
        runner::state.sound_on = 0;
        take_trace();
        uint32_t before = platform::get_time_ms();
        runner::play_sound(c.effect);
        EXPECT_EQ(take_trace(), c.events);
        // The flag follows what was really sent: an unknown effect, or any effect with "No Sound",
        // leaves it at 0.
        EXPECT_EQ(runner::state.sound_on, c.events.empty() ? 0 : 1);
        EXPECT_EQ(platform::get_time_ms(), before) << "only the victory jingle waits";
        // Leave the device quiet for the next case.
        runner::play_sound("OFF");
    }
}

TEST_F(SoundEffects, ASoundingEffectIsSilencedOnceBeforeTheNext) {
    runner::state.sound_device = "PC Speaker";
    runner::play_sound("MissleAway");
    take_trace();
    runner::play_sound("LaserWeapon");
    // The flag set by the first effect is what makes the second one switch off before its own
    // tone.
    EXPECT_EQ(take_trace(), (Events{"speaker_off", "speaker_on 597"}));
    runner::play_sound("OFF");
    EXPECT_EQ(take_trace(), (Events{"speaker_off"}));
    EXPECT_EQ(runner::state.sound_on, 0);
    runner::play_sound("OFF");
    // The first OFF cleared the flag, so another one has nothing to silence and sends nothing.
    EXPECT_EQ(take_trace(), Events{});
    // The low two bits of port 0x61 are the timer gate and the speaker's data line. With both
    // clear the speaker is silent.
    EXPECT_EQ(platform::port_in(0x61) & 3, 0);

    runner::state.sound_device = "SoundBlaster";
    runner::play_sound("Explosion");
    take_trace();
    runner::play_sound("OFF");
    runner::play_sound("OFF");
    // One message covers both notes of the explosion, and the second OFF adds none.
    EXPECT_EQ(take_trace(), (Events{"fm_silence"}));
}

TEST_F(SoundEffects, WithNoSoundTheFlagIsClearedAndNoPortIsTouched) {
    runner::state.sound_device = "No Sound";
    // The flag is set by hand, with nothing sounding. OFF must clear it all the same, without
    // going to a device.
    runner::state.sound_on = 1;
    uint8_t gate = platform::port_in(0x61);
    runner::play_sound("OFF");
    EXPECT_EQ(runner::state.sound_on, 0);
    EXPECT_EQ(platform::port_in(0x61), gate);
    EXPECT_EQ(take_trace(), Events{});
}

TEST_F(SoundEffects, SpeakerDivisorsAreTheNearestWithHalvesToEven) {
    struct Tone {
        int16_t frequency;
        int divisor;
    };
    // 1193280 / 4224 = 282.5 and 1193280 / 21120 = 56.5: both halves go to the even neighbour.
    const Tone tones[] = {{1400, 852}, {2000, 597}, {100, 11933}, {4224, 282}, {21120, 56}, {1920, 622}};
    runner::state.sound_device = "PC Speaker";
    for (const Tone& t : tones) {
        SCOPED_TRACE(t.frequency);
        // Silence first, and then drop its trace lines: a tone started over a sounding one would
        // put "speaker_off" in front of the expected line.
        runner::play_sound("OFF");
        take_trace();
        runner::speaker_tone(t.frequency, 0);
        EXPECT_EQ(take_trace(), Events{"speaker_on " + std::to_string(t.divisor)});
        EXPECT_EQ(runner::state.sound_on, 1);
    }
}

TEST_F(SoundEffects, ASpeakerToneWaitsWhenAsked) {
    runner::speaker_tone(440, 250);
    // Each test starts with the virtual clock at 0, so the reading itself is the length of the
    // wait.
    EXPECT_EQ(platform::get_time_ms(), 250u);
    EXPECT_EQ(platform::port_in(0x61) & 3, 3) << "the tone keeps sounding after the wait";
}

TEST_F(SoundEffects, TheVictoryJinglePlaysToItsEndOnEitherDevice) {
    runner::state.sound_device = "SoundBlaster";
    runner::play_sound("Win");
    Events expected;
    // Eleven keys, from 50 to 150 in tens. Each is sent with its program again, and nothing is
    // silenced between them; one "fm_silence" closes the run.
    for (int key = 50; key <= 150; key += 10) {
        expected.push_back("fm_program 2 0");
        expected.push_back("fm_note_on 2 " + std::to_string(key) + " 64");
    }
    expected.push_back("fm_silence");
    EXPECT_EQ(take_trace(), expected);
    EXPECT_EQ(platform::get_time_ms(), 11u * 150u);
    // The jingle ends silenced: the next effect starts without silencing the chip again.
    EXPECT_EQ(runner::state.sound_on, 0);
    runner::play_sound("LaserWeapon");
    EXPECT_EQ(take_trace(), (Events{"fm_program 2 0", "fm_note_on 2 62 64"}));
    runner::play_sound("OFF");
    take_trace();

    runner::state.sound_device = "PC Speaker";
    runner::state.sound_on = 0;
    // The first jingle has already moved the clock by 11 * 150 = 1650 ms, so this half measures a
    // difference.
    uint32_t start = platform::get_time_ms();
    runner::play_sound("Win");
    Events tones = take_trace();
    // Fatal, because front() and back() may not be called on an empty vector.
    ASSERT_FALSE(tones.empty());
    EXPECT_EQ(tones.front(), "speaker_on 11933");  // 100 Hz
    EXPECT_EQ(tones.back(), "speaker_off");
    EXPECT_EQ(tones[tones.size() - 2], "speaker_on 1492");  // 800 Hz
    // Searching backwards from position 0 can match just at the start of the text, so this counts
    // the lines that begin with "speaker_on". The two ends and the count are fixed here; the tones
    // between them are left open.
    EXPECT_EQ(std::count_if(tones.begin(), tones.end(), [](const std::string& e) { return e.rfind("speaker_on", 0) == 0; }), 15);
    EXPECT_EQ(platform::get_time_ms() - start, 15u * 100u);
    EXPECT_EQ(platform::port_in(0x61) & 3, 0);
    EXPECT_EQ(runner::state.sound_on, 0);
}

TEST_F(SoundEffects, TheCardIsPreparedOnlyWhenBlasterNamesOne) {
    struct Case {
        const char* blaster;  // nullptr: not set
        int16_t found;
        Events events;
    };
    const Case cases[] = {
        {"A220 I5 D1 T3", 1, {"fm_init", "fm_control 0 103 1"}},
        {nullptr, 0, {}},
        {"nonsense", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blaster ? c.blaster : "unset");
        if (c.blaster) setenv("BLASTER", c.blaster, 1); else unsetenv("BLASTER");
        // A value that neither outcome gives, so the detection must write the field both when it
        // finds a card and when it doesn't.
        runner::state.fm_found = 7;
        take_trace();
        runner::detect_sound_blaster();
        EXPECT_EQ(runner::state.fm_found, c.found);
        EXPECT_EQ(take_trace(), c.events);
    }
    // The environment belongs to the whole process and the fixture doesn't restore it, so a
    // leftover setting would reach later tests.
    unsetenv("BLASTER");
}

}  // namespace
