// A long game in the window on the real clock, under a private X server: every frame of play
// reaches the window as one present of one whole picture, never in two parts.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "support/private_x_server.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::fresh_kit;
using test_support::lines_of;
using test_support::program_path;
using test_support::read_all;
using test_support::write_all;

struct Present {
    unsigned ms = 0;      // the program's clock
    unsigned copies = 0;  // whole pictures put into the shown page since the last present
    int drawn = 0;        // 1: something else drew into the shown page
};

// Waves that keep ships, shots and items in flight right of the player's column for the whole
// game; a player at the left edge is never reached, so play lasts as long as the script.
std::string busy_waves() {
    std::ostringstream out;
    for (int w = 0; w < 300; ++w) {
        out << "0,-26,1,0,0,0,0\r\n";
        out << 40 + w % 20 << ",-26,25,0," << 1 + w % 5 << "," << 120 + w % 60 << ",-20\r\n";
        out << 60 + w % 30 << ",-40,27,2,0,0,0\r\n";
        out << 50 + w % 40 << ",-30,5,0,2," << 250 - w % 50 << ",-60\r\n";
        out << 100 + w % 50 << ",-26,7,1,0,0,0\r\n";
        out << "200,-26,31,5,0,0,0\r\n";
    }
    return out.str();
}

TEST(WholeFrames, EveryFrameOfALongGameIsPresentedOnceAndWhole) {
    const test_support::PrivateXServer server(600);
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to play in";
    const fs::path dir = fresh_kit("whole_frames");
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("wave.", 0) == 0) fs::remove(entry.path());
    }
    write_all(dir / "wave.\xff\xff\xff", busy_waves());
    std::string config;
    for (int i = 0; i < 10; ++i) config += "99999999,\"ACE\"\r\n";  // no name entry at the end
    write_all(dir / "Game.CFG", config + "\"None\"\r\n20\r\n");
    // The kit's menu the runner starts at its end: a stand-in that ends at once.
    write_all(dir / "zeb", "#!/bin/sh\nexit 0\n");
    fs::permissions(dir / "zeb", fs::perms::owner_all);

    // The title, the menu to Play, left, then the fire key each frame for 25 s of play.
    constexpr unsigned play_from_ms = 550, play_to_ms = 25550;
    std::string script = "at 1 key x Down Down Down Enter\nat 450 key 4\n";
    for (unsigned t = play_from_ms; t < play_to_ms; t += 100) script += "at " + std::to_string(t) + " key Space\n";
    script += "at " + std::to_string(play_to_ms) + " close\n";
    const fs::path log = dir / "frames.txt";
    const auto r = test_support::run_program(program_path("zebrun"), dir, script,
                                             {{"ZEB_VIDEO", "sdl"},
                                              {"ZEB_CLOCK", "real"},
                                              {"ZEB_AUDIO", "none"},
                                              {"ZEB_TIME_LIMIT", ""},
                                              {"ZEB_BENCH_FRAMES", log.string()},
                                              {"DISPLAY", server.display()},
                                              {"SDL_VIDEODRIVER", "x11"}});
    ASSERT_EQ(r.status, 0) << r.err;

    std::vector<Present> presents;
    for (const std::string& line : lines_of(read_all(log))) {
        Present p;
        ASSERT_EQ(std::sscanf(line.c_str(), "%u %u %d", &p.ms, &p.copies, &p.drawn), 3) << line;
        presents.push_back(p);
    }
    // Play is well under way a second in; the last frame before the close may be cut short.
    unsigned frames = 0, in_play = 0;
    for (const Present& p : presents) {
        if (p.ms < 1500 || p.ms > play_to_ms - 200) continue;
        ++in_play;
        frames += p.copies;
        EXPECT_GE(p.copies, 1u) << "at " << p.ms << " ms a present showed no new frame: a frame in two parts";
        EXPECT_EQ(p.drawn, 0) << "at " << p.ms << " ms the shown page was drawn into beside the frame";
    }
    // About 240 frames of 100 ms; a loaded machine may run some late, never fewer than this.
    EXPECT_GE(in_play, 200u);
    EXPECT_LE(frames, in_play + 10) << "frames copied but never shown";
}

}  // namespace
