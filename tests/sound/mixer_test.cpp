// The one stream: a silent run records silence of the run's length, both sources mix without
// losing either, and the file is a proper WAV at every moment.
#include <array>
#include <cstdio>

#include "platform/sound/wav_file.h"
#include "sound_fixture.h"

using namespace sound_test;

namespace {

class Mixing : public SoundTest {};

TEST_F(Mixing, ASilentRunWritesSilenceOfItsLength) {
    struct Case { const char* blaster; bool card_opened; };
    const Case cases[] = {{"", false}, {"A220 I5 D1 T3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blaster);
        start("silent", c.blaster);
        if (c.card_opened) open_card();
        at(1234);
        Recording r = finish();
        EXPECT_EQ(r.samples.size(), 1234u * 441 / 10);
        EXPECT_EQ(peak(r.samples, 0, r.samples.size()), 0);
    }
}

TEST_F(Mixing, TheSpeakerAndAnFmNoteSoundTogether) {
    // Each alone, then both: in the mix each keeps the level it had alone.
    const double speaker_hz = 1193182.0 / 597;
    start("mix");
    open_card();
    at(100);
    speaker_on(597);
    at(600);
    speaker_off();
    at(700);
    note(1, 69, 16);
    at(1200);
    platform::fm_silence();
    at(1300);
    note(1, 69, 16);
    speaker_on(597);
    at(1800);
    speaker_off();
    platform::fm_silence();
    at(1900);
    Recording r = finish();
    auto levels = [&](uint32_t from_ms) {
        size_t from = r.at_ms(from_ms + 100), to = r.at_ms(from_ms + 400);
        return std::pair{tone_level(r.samples, from, to, r.rate_hz, speaker_hz),
                         tone_level(r.samples, from, to, r.rate_hz, 440.0)};
    };
    auto [speaker_alone, fm_in_speaker] = levels(100);
    auto [speaker_in_fm, fm_alone] = levels(700);
    auto [speaker_mixed, fm_mixed] = levels(1300);
    EXPECT_GT(speaker_alone, 0.2);
    EXPECT_GT(fm_alone, 0.05);
    EXPECT_LT(fm_in_speaker, 0.01);
    EXPECT_LT(speaker_in_fm, 0.01);
    EXPECT_NEAR(decibels(speaker_mixed / speaker_alone), 0.0, 0.5);
    EXPECT_NEAR(decibels(fm_mixed / fm_alone), 0.0, 0.5);
}

TEST_F(Mixing, TheFileIsReadableWhileTheProgramRuns) {
    // The header tells the length each second, so a program ended abruptly leaves a good file.
    start("running");
    at(100);
    speaker_on(1193);
    at(3500);
    Recording partial = read_wav(wav_path.string(), false);
    ASSERT_TRUE(partial.ok);
    EXPECT_GE(partial.samples.size(), 2u * 44100);
    EXPECT_LE(partial.samples.size(), 3500u * 441 / 10);
    Recording whole = finish();
    EXPECT_EQ(whole.samples.size(), 3500u * 441 / 10);
    EXPECT_TRUE(std::equal(partial.samples.begin(), partial.samples.end(), whole.samples.begin()));
}

// ZEB_AUDIO=wav:FILE that cannot be written ends the run with a report naming it: at start when
// the file cannot be made, at the first write when the disk is full.
TEST(WavFile, AFileThatCannotBeWrittenEndsTheRunWithStatusOne) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zeb-wav-unwritable";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto start = [](const std::string& path) {
        for (const char* v : harness_variables) unsetenv(v);
        setenv("ZEB_VIDEO", "headless", 1);
        setenv("ZEB_AUDIO", ("wav:" + path).c_str(), 1);
        platform::start_platform("test_sound");
        platform::port_out(0x61, 3);
        platform::wait_ms(3000, false);
        platform::finish_platform();
        std::exit(0);
    };
    for (const std::string& path : {std::string("/nonexistent/dir/out.wav"), dir.string(), std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        EXPECT_EXIT(start(path), testing::ExitedWithCode(1), "^" + path + ": cannot write the WAV file: [^\n]+\n$");
    }
    EXPECT_FALSE(std::filesystem::exists("/nonexistent/dir/out.wav"));
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace sound_test {
namespace {

// The runner's effects as each device plays them for one frame of play (100 ms, until the next
// frame silences them): switching the device in the options screen keeps them about as loud.
TEST_F(Mixing, TheEffectsAreAboutAsLoudOnEitherDevice) {
    struct Effect {
        const char* name;
        std::vector<std::array<int, 3>> fm_notes;  // channel, key, program
        int speaker_hz;
    };
    const Effect effects[] = {
        {"MissleAway", {{0, 52, 0}}, 1400},
        {"LaserWeapon", {{2, 62, 0}}, 2000},
        {"Explosion", {{4, 27, 8}, {5, 28, 10}}, 100},
        {"bonus jingle key", {{3, 65, 15}}, 1000},
    };
    start("loudness");
    open_card();
    at(1000);
    uint32_t t = 1000;
    for (const Effect& e : effects) {
        for (const auto& n : e.fm_notes) note(n[0], n[1], n[2]);
        at(t + 100);
        platform::fm_silence();
        at(t + 400);
        speaker_on(uint16_t(1193182 / e.speaker_hz));
        at(t + 500);
        speaker_off();
        at(t + 800);
        t += 800;
    }
    Recording r = finish();
    double fm_sum = 0, speaker_sum = 0;
    t = 1000;
    for (const Effect& e : effects) {
        const double fm = decibels(rms(r.samples, r.at_ms(t), r.at_ms(t + 100)));
        const double speaker = decibels(rms(r.samples, r.at_ms(t + 400), r.at_ms(t + 500)));
        std::printf("%-17s FM %6.1f dB, speaker %6.1f dB (RMS of full scale)\n", e.name, fm, speaker);
        EXPECT_NEAR(fm, speaker, 5.0) << e.name;
        fm_sum += fm;
        speaker_sum += speaker;
        // Neither clips.
        EXPECT_LT(peak(r.samples, r.at_ms(t), r.at_ms(t + 400)), 32767) << e.name;
        t += 800;
    }
    EXPECT_NEAR(fm_sum / 4, speaker_sum / 4, 2.0);
}

}  // namespace
}  // namespace sound_test
