// Combat through the harness: a kill scored by both beams, a ship lost to enemy shots with the reset
// that follows, and the last ship lost, each read from the status line's pixels and the trace.
#include <gtest/gtest.h>

#include "e2e_play_fixture.h"

namespace {

using namespace e2e_play;

TEST(PlayCombat, AShipInBothBeamsIsScoredByEach) {
    // Type 0 (value 20, destroyed by one hit) at x 146 covers both beams (x 148 and 171).
    auto dir = game_with_waves(wave({slot_record(146, 30, 1, 0), stayer()})).write("play_kill");
    auto r = e2e_runner::run_zebrun(dir, start_game_script() + at(key_time(8), "key Space") + snap_frames(7, 10) +
                                             at(key_time(20), "key q") + quit_from_menu(12000));
    ASSERT_EQ(r.status, 0) << r.err;
    auto before = frame_picture(r, 7), shot = frame_picture(r, 8), after = frame_picture(r, 10);
    EXPECT_EQ(status_values(before), expected_status_values(" 0", " 3", " 100"));
    EXPECT_EQ(status_values(after), expected_status_values(" 40", " 3", " 100"));
    // The ship flies at 2 pixels a frame: at y 46 in frame 8, where both beams end at its centre.
    EXPECT_EQ(before.at(146 + 2, 44 + 2), 10);  // the corner of its frame
    EXPECT_EQ(shot.at(148, 120), 14);
    EXPECT_EQ(shot.at(171, 120), 14);
    EXPECT_EQ(after.at(146 + 2, 50 + 2), 0);
    // The kill's explosion is the frame's one sound: the laser of the same frame is dropped.
    auto events = test_support::trace_events(r.trace);
    EXPECT_EQ(count_of(events, explosion_end), 1);
    EXPECT_EQ(count_of(events, laser_tone), 0);
}

TEST(PlayCombat, ThreeShotsLoseAShipAndTheNextStartsAfresh) {
    // Three ships of type 2 (1 pixel a frame, firing at every chance) in the player's column: at
    // x 147 exactly they never ram, their boxes only touching the player's. The player steps right
    // by 10 first, still under the shots.
    const std::string waves = wave({slot_record(147, 20, 1, 2), slot_record(147, 40, 1, 2), slot_record(147, 60, 1, 2)}) +
                              wave({stayer()});
    auto dir = game_with_waves(waves).write("play_ship_lost");
    std::string script = start_game_script() + at(key_time(2), "key 6") + at(key_time(4), "key 5");
    for (int n = 3; n <= 120; ++n) script += at(frame_time(n), "snap f" + std::to_string(n));
    script += at(frame_time(130), "key q") + quit_from_menu(25000);
    auto r = e2e_runner::run_zebrun(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;

    // Follow the shields through the frames: 100, 50, 0; the explosion shows one ship fewer and
    // the shields below 0 as 0; then the new ship with 100.
    std::vector<std::string> seen;
    for (int n = 3; n <= 120; ++n) {
        auto p = frame_picture(r, n);
        if (!shows_status_bar(p)) continue;
        auto values = status_values(p);
        for (const char* shields : {" 100", " 50", " 0"})
            for (const char* ships : {" 3", " 2"})
                if (values == expected_status_values(" 0", ships, shields)) {
                    std::string label = std::string(ships) + "/" + shields;
                    if (seen.empty() || seen.back() != label) seen.push_back(label);
                }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{" 3/ 100", " 3/ 50", " 3/ 0", " 2/ 0", " 2/ 100"}));

    // At the end the player's ship is back at x 147 (its cross at x 159) and no enemy is left.
    auto last = frame_picture(r, 120);
    EXPECT_EQ(last.at(147 + 12, 160 + 5), 1);
    auto early = frame_picture(r, 10);
    EXPECT_EQ(early.at(157 + 12, 160 + 5), 1);
    for (int y = 20; y < 160; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(last.at(x, y), 0) << x << "," << y;
}

TEST(PlayCombat, TheLastShipLostEndsTheGame) {
    // Each wave rams the player twice (100 shield points each): a ship lost per wave. The fifth
    // wave would keep the game going for ever if it were ever read.
    std::string waves;
    for (int i = 0; i < 4; ++i) waves += wave({slot_record(150, 95, 1, 1), slot_record(150, 45, 1, 1)});
    waves += wave({stayer()});
    auto dir = game_with_waves(waves).write("play_last_ship");
    std::string script = start_game_script();
    for (int n = 1; n <= 260; ++n) script += at(frame_time(n), "snap f" + std::to_string(n));
    script += quit_from_menu(frame_time(270));
    auto r = e2e_runner::run_zebrun(dir, script, {{"ZEB_TIME_LIMIT", "60000"}});
    ASSERT_EQ(r.status, 0) << r.err;

    // The last picture with the status line (the game-over screen shows it too) reads no ships and
    // no shields left, and 8 rammings of 30 points.
    int last_play = -1;
    for (int n = 1; n <= 260; ++n)
        if (shows_status_bar(frame_picture(r, n))) last_play = n;
    ASSERT_GT(last_play, 0);
    ASSERT_LT(last_play, 260) << "the game went on after the last ship";
    EXPECT_EQ(status_values(frame_picture(r, last_play)), expected_status_values(" 240", " 0", " 0"));

    // Explosions: the first ramming of each ship is dispatched at the frame's end; the second
    // loses the ship with three bursts, and its request is served by the next frame, except after
    // the last ship, when no frame follows.
    auto events = test_support::trace_events(r.trace);
    EXPECT_EQ(count_of(events, explosion_end), 4 * (1 + 3) + 3);
    EXPECT_EQ(events.back(), "start zeb.exe");
}

}  // namespace
