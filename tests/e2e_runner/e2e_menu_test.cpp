// zebrun's main menu and its way out through the harness: Quit and a closed window both start
// zeb.exe after "One moment please...", and the sound device is the one the card allows.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_play_fixture.h"
#include "game_dir.h"

namespace {

using e2e_runner::GameDir;
using test_support::lines_of;
using test_support::read_all;
using Events = std::vector<std::string>;

bool has(const Events& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

TEST(ZebrunMenu, QuitAndAClosedWindowBothLeaveThroughZebExe) {
    const struct {
        const char* what;
        const char* script;  // after a key has ended the title at 300 ms
    } cases[] = {
        {"menu Quit", "at 1000 key Down Down Down Down Enter\n"},
        {"window closed in the menu", "at 1000 close\n"},
        {"window closed in play", "at 1000 key Down Down Down Enter\nat 3000 close\n"},
        // A key ends the game-over screen; then the menu again.
        {"Quit after a game ended by Q",
         "at 1000 key Down Down Down Enter\nat 3000 key Q\nat 4000 key x\nat 5000 key Down Down Down Down Enter\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dir = GameDir().write("zebrun_quit");
        auto r = e2e_runner::run_zebrun(dir, std::string("at 300 key x\n") + c.script,
                                        {{"BLASTER", "A220 I5 D1 T3"}});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        Events events = test_support::trace_events(r.trace);
        ASSERT_GE(events.size(), 2u);
        // The card is closed as the buffers are released, just before zeb.exe takes over.
        EXPECT_EQ(events[events.size() - 2], "fm_close");
        EXPECT_EQ(events.back(), "start zeb.exe");
        auto rows = lines_of(read_all(r.snapshots / "last.txt"));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].substr(0, 21), "One moment please... ");
        EXPECT_EQ(rows[0].find_first_not_of(' ', 20), std::string::npos);
        EXPECT_EQ(read_all(r.snapshots / "last.attr").substr(0, 2), "07") << "light grey on black";
    }
}

TEST(ZebrunMenu, AQuitWithoutTheCardSendsNothingToIt) {
    auto dir = GameDir().write("zebrun_quit_no_card");
    auto r = e2e_runner::run_zebrun(dir, "at 300 key x\nat 1000 key Up Up Up Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Up from the first entry wraps to the last: three Ups reach the fifth entry, Quit.
    EXPECT_EQ(test_support::trace_events(r.trace), Events{"start zeb.exe"});
}

TEST(ZebrunMenu, TheSoundDeviceIsTheOneTheCardAllows) {
    const struct {
        const char* blaster;  // "" unset
        const char* saved;
        const char* heard;    // what the laser's shot sends, "" for nothing
    } cases[] = {
        {"A220 I5 D1 T3", "No Sound", "fm_note_on 2 62 64"},
        {"A220 I5 D1 T3", "PC Speaker", "fm_note_on 2 62 64"},
        {"A220 I5 D1 T3", "SoundBlaster", "fm_note_on 2 62 64"},
        {"", "SoundBlaster", "speaker_on 597"},
        {"", "PC Speaker", "speaker_on 597"},
        {"", "No Sound", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + (*c.blaster ? " with BLASTER" : " without BLASTER"));
        GameDir game;
        game.files["Game.CFG"] = e2e_runner::config_text(c.saved);
        auto dir = game.write("zebrun_sound_device");
        // Play, fire once the lasers are ready, Q, a key to end the game-over screen, then Quit
        // from the menu.
        auto r = e2e_runner::run_zebrun(dir,
                                        "at 300 key x\nat 1000 key Down Down Down Enter\n"
                                        "at 3000 key Space\nat 3500 key Q\nat 4500 key x\n"
                                        "at 5500 key Down Down Down Down Enter\n",
                                        {{"BLASTER", c.blaster}});
        EXPECT_EQ(r.status, 0) << r.err;
        Events events = test_support::trace_events(r.trace);
        bool card = *c.blaster != 0;
        EXPECT_EQ(has(events, "fm_init"), card);
        EXPECT_EQ(has(events, "fm_close"), card);
        int sounds = int(std::count_if(events.begin(), events.end(), [](const std::string& e) {
            return e.rfind("fm_note_on", 0) == 0 || e.rfind("speaker_on", 0) == 0;
        }));
        if (*c.heard) {
            EXPECT_TRUE(has(events, c.heard));
            EXPECT_EQ(sounds, 1);
        } else {
            EXPECT_EQ(sounds, 0);
        }
        EXPECT_EQ(read_all(dir / "Game.CFG"), e2e_runner::config_text(c.saved)) << "the start-up saves nothing";
    }
}

TEST(ZebrunMenu, TheBestScoreShowsUnderTheTitle) {
    const struct {
        int32_t best;
        int digits;  // characters after "High Score:"
    } cases[] = {{1500, 5}, {-50, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        GameDir game;
        game.files["Game.CFG"] = e2e_runner::config_text("No Sound", 20, c.best);
        auto dir = game.write("zebrun_best_score");
        auto r = e2e_runner::run_zebrun(dir, "at 300 key x\nat 1000 snap menu\nat 1100 key Down Down Down Down Enter\n");
        test_support::Picture menu;
        ASSERT_TRUE(test_support::read_picture(r.snapshots / "menu.png", menu));
        // "High Score:" and the number, 8 pixels a character, centred on x = 160 at y = 75; the
        // face pass is white, the edge pass dark grey.
        int width = 8 * (11 + c.digits);
        int left = 160 - width / 2, right = left + width;  // the face pass reaches one pixel further
        int white_left = 320, white_right = -1;
        for (int y = 70; y < 80; ++y)
            for (int x = 0; x < 320; ++x)
                if (menu.at(x, y) == 15) {
                    white_left = std::min(white_left, x);
                    white_right = std::max(white_right, x);
                }
        EXPECT_GE(white_left, left);
        EXPECT_LE(white_left, left + 3);
        EXPECT_LE(white_right, right);
        EXPECT_GE(white_right, right - 4);
    }
}

// After a frame the game cycle asks, in this order: was a ship lost, is any ship left, was the key
// Q. A Q read in a frame that leaves no ship is dropped with that frame, and the next wave comes.
TEST(ZebrunCycle, AQuitKeyInTheFrameThatEmptiesTheWaveIsDropped) {
    using namespace e2e_play;
    // Ten waves of empty slots take two frames each (the frame that finds no ship, then the next
    // wave's drain frame): frames 0 to 20. The ship of the eleventh keeps the game going.
    std::string waves;
    for (int i = 0; i < 10; ++i) waves += wave({});
    waves += wave({stayer()});
    auto dir = game_with_waves(waves).write("zebrun_cycle_quit");
    // Frame 9 is an odd frame, one that finds the wave empty; frame 30 plays the stayer's wave.
    auto r = e2e_runner::run_zebrun(dir, start_game_script() + at(key_time(9), "key Q") + snap_frames(8, 12) +
                                             at(frame_time(25), "snap f25") + at(key_time(30), "key Q") +
                                             at(frame_time(29), "snap f29") + at(frame_time(100), "snap f100") +
                                             quit_from_menu(frame_time(105)));
    ASSERT_EQ(r.status, 0) << r.err;
    // Play shows the status bar and the player's ship where a game starts it (the top of its
    // frame, colour 9, at y = 162); the game-over screen keeps the bar but not the ship.
    for (int n : {8, 9, 10, 11, 12, 25, 29}) {
        test_support::Picture p = frame_picture(r, n);
        EXPECT_TRUE(shows_status_bar(p) && p.at(160, 162) == 9) << "frame " << n << " is still play";
    }
    EXPECT_FALSE(shows_status_bar(frame_picture(r, 100))) << "the second Q ended the game";
    EXPECT_EQ(test_support::trace_events(r.trace).back(), "start zeb.exe");
}

}  // namespace
