// The player's keys and stick through the harness: Q ends the game, but not while the stick's fire
// button is held, which fires instead.
#include <gtest/gtest.h>

#include "e2e_play_fixture.h"

namespace {

using namespace e2e_play;

// The frames of a run that show the play's status bar.
std::vector<int> play_frames(const test_support::RunResult& r, int first, int last) {
    std::vector<int> frames;
    for (int n = first; n <= last; ++n)
        if (shows_status_bar(frame_picture(r, n))) frames.push_back(n);
    return frames;
}

TEST(PlayControls, QEndsTheGameInEitherCase) {
    for (const char* q : {"q", "Q"}) {
        auto dir = game_with_waves(wave({stayer()})).write("play_quit");
        // The game ends in frame 5; the game-over screen takes at most 50 frames, then the menu.
        auto r = e2e_runner::run_zebrun(dir, start_game_script() + at(key_time(5), std::string("key ") + q) +
                                                 snap_frames(1, 4) + at(frame_time(70), "snap f70") +
                                                 quit_from_menu(frame_time(75)));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(play_frames(r, 1, 4), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_FALSE(shows_status_bar(frame_picture(r, 70))) << q << ": the menu is back";
        EXPECT_EQ(test_support::trace_events(r.trace).back(), "start zeb.exe");
    }
}

TEST(PlayControls, TheHeldFireButtonReplacesQ) {
    auto dir = game_with_waves(wave({stayer()})).write("play_quit_held");
    // The stick is there from the start (centred); its button is held from frame 3 to frame 11.
    std::string script = "at 0 joy 256 256\n" + start_game_script() + at(key_time(3), "joy 256 256 b0") +
                         at(key_time(6), "key q") + at(key_time(12), "joy 256 256") + snap_frames(1, 14) +
                         at(key_time(15), "key q") + at(frame_time(85), "snap f85") + quit_from_menu(frame_time(90));
    auto r = e2e_runner::run_zebrun(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(play_frames(r, 1, 14).size(), 14u) << "Q while the button is held must not end the game";
    EXPECT_FALSE(shows_status_bar(frame_picture(r, 85)));
    // The button fires whenever the fire count allows: the frames are counted from the drain
    // frame 0, so the sixth is frame 5, and six frames later frame 11, the last one held.
    for (int n = 3; n <= 13; ++n)
        EXPECT_EQ(frame_picture(r, n).at(148, 100), n == 5 || n == 11 ? 14 : 0) << "frame " << n;
    auto events = test_support::trace_events(r.trace);
    EXPECT_EQ(count_of(events, laser_tone), 2);
}

}  // namespace
