// A whole scripted game with the card: the runner's recording is the same, sample for sample,
// whether the chip's silences are passed or rendered through.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/program.h"
#include "platform/sound/audio_state.h"
#include "runner/core/routines.h"
#include "support/run_program.h"
#include "wav_analysis.h"

namespace {

namespace fs = std::filesystem;

// The game: ships falling, crossing and drifting right of the player, who holds the left edge and
// fires whenever the fire count allows; every hit sounds its explosion, every shot its zap, and
// the bonus items their chime. After 50 s of play Q ends the game and the menu quits.
void lay_out_game(const fs::path& dir) {
    fs::remove(dir / "zeb");  // no kit menu to start at the end: the runner simply ends
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("wave.", 0) == 0) fs::remove(entry.path());
    }
    std::string waves;
    for (int w = 0; w < 60; ++w) {
        waves += "0,-26,1,0,0,0,0\r\n";
        waves += std::to_string(40 + w % 20) + ",-26,25,0," + std::to_string(1 + w % 5) + "," +
                 std::to_string(120 + w % 60) + ",-20\r\n";
        waves += std::to_string(60 + w % 30) + ",-40,27,2,0,0,0\r\n";
        waves += std::to_string(50 + w % 40) + ",-30,5,0,2," + std::to_string(250 - w % 50) + ",-60\r\n";
        waves += std::to_string(100 + w % 50) + ",-26,7,1,0,0,0\r\n";
        waves += "200,-26,31,5,0,0,0\r\n";
    }
    test_support::write_all(dir / "wave.\xff\xff\xff", waves);
    std::string config;
    for (int i = 0; i < 10; ++i) config += "99999999,\"ACE\"\r\n";
    test_support::write_all(dir / "Game.CFG", config + "\"SoundBlaster\"\r\n20\r\n");
    std::string script = "at 1 key x Down Down Down Enter\nat 450 key 4\n";
    for (int t = 550; t < 50450; t += 100) script += "at " + std::to_string(t) + " key Space\n";
    for (int t = 50450; t < 60450; t += 100) script += "at " + std::to_string(t) + " key q\n";
    script += "at 62000 key Down Down Down Down Enter\n";
    test_support::write_all(dir / "script.txt", script);
}

struct Counts {
    unsigned long long rendered = 0, passed = 0;
};
Counts counts_of_run;
std::string counts_file;

void write_counts() {
    const auto& fm = platform::sound::audio.mixer.fm;
    if (FILE* out = std::fopen(counts_file.c_str(), "w")) {
        std::fprintf(out, "%llu %llu\n", (unsigned long long)fm.rendered, (unsigned long long)fm.passed);
        std::fclose(out);
    }
}

// The runner played in a copy of this process; the exit status, the counts of the chip's samples.
int play(const fs::path& dir, const std::string& name, bool render_silence, Counts& counts) {
    const fs::path wav = dir / (name + ".wav"), count_path = dir / (name + ".counts");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (const char* v : {"ZEB_CLOCK", "ZEB_SEED", "ZEB_SNAPSHOTS", "ZEB_TRACE", "ZEB_SIMULATE",
                              "ZEB_INPUT_TAKEN", "ZEB_INPUT_CLOCK"}) {
            unsetenv(v);
        }
        setenv("ZEB_VIDEO", "headless", 1);
        setenv("ZEB_INPUT", (dir / "script.txt").c_str(), 1);
        setenv("ZEB_AUDIO", ("wav:" + wav.string()).c_str(), 1);
        setenv("ZEB_TIME_LIMIT", "100000", 1);
        setenv("BLASTER", "A220 I5 D1 T3", 1);
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        counts_file = count_path.string();
        std::atexit(write_counts);  // after the platform has finished the recording
        platform::sound::audio.render_silence = render_silence;
        platform::start_platform("zebrun");
        std::exit(runner::zebrun_main());
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(count_path);
    in >> counts.rendered >> counts.passed;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameSound, AWholeGameSoundsTheSameWithItsSilencesPassed) {
    const fs::path dir = test_support::fresh_kit("game_sound");
    ASSERT_TRUE(fs::exists(dir / "ship.lst")) << "the kit is not built";
    lay_out_game(dir);
    Counts passing, rendering;
    ASSERT_EQ(play(dir, "passed", false, passing), 0);
    ASSERT_EQ(play(dir, "rendered", true, rendering), 0);
    const sound_test::Recording a = sound_test::read_wav((dir / "passed.wav").string());
    const sound_test::Recording b = sound_test::read_wav((dir / "rendered.wav").string());
    ASSERT_TRUE(a.ok && b.ok);
    // The whole session on the clock: title, menu, 50 s of play, the game's end, the menu again.
    EXPECT_GT(a.samples.size(), size_t(60 * 44100));
    ASSERT_EQ(a.samples.size(), b.samples.size());
    size_t differing = 0, first = 0, sounding = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        if (a.samples[i] != 0) ++sounding;
        if (a.samples[i] != b.samples[i] && differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at sample " << first;
    // Both sound and silence enough to mean something: the zaps and explosions, and the chip
    // passed without rendering through most of the run.
    EXPECT_GT(sounding, a.samples.size() / 10);
    EXPECT_GT(passing.passed, passing.rendered / 2);
    EXPECT_EQ(rendering.passed, 0u);
}

}  // namespace
