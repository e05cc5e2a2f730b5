// Game over and victory: the flushes, the 50 frames and what ends them, the flashing texts, the
// ship flown to the middle and off under the status bar, and the qualifying test with its save.
#include <string>

#include "screens_fixture.h"

namespace {

using screens_test::ScreensTest;

// The table of ten entries of the given score, so a score qualifies only when it is higher.
void table_of(int32_t score) {
    for (runner::HighScore& entry : runner::state.high_scores) entry = {score, "old"};
}

// The colours of a picture's rectangle, as a set of flags (bit c for colour c).
int colours_in(const test_support::Picture& p, int x1, int y1, int x2, int y2) {
    int bits = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) bits |= 1 << p.at(x, y);
    return bits;
}

TEST_F(ScreensTest, GameOverRunsFiftyFramesUnlessAKeyComesDuringThem) {
    const struct {
        const char* what;
        std::vector<std::string> waiting;  // keys left from the play
        std::string script;
        uint32_t least_ms, most_ms;        // when it is over
        int16_t shot_colour;               // advanced once a frame from 1
    } cases[] = {
        {"no key", {}, "", 5000, 5100, 6},
        {"keys of the last play frame are flushed", {"a", "b"}, "", 5000, 5100, 6},
        {"a key during frame 11", {}, "at 1050 key a\n", 1100, 1150, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::machine.virtual_ms = 0;
        table_of(0);
        runner::state.score = 0;
        runner::state.shot_colour = 1;
        push_keys(c.waiting);
        feed(c.script);
        runner::game_over();
        EXPECT_GE(platform::machine.virtual_ms, c.least_ms);
        EXPECT_LE(platform::machine.virtual_ms, c.most_ms);
        EXPECT_EQ(runner::state.shot_colour, c.shot_colour);
        EXPECT_TRUE(platform::machine.keys.empty());
        EXPECT_TRUE(runner::state.last_key.empty());
    }
}

TEST_F(ScreensTest, GameOverShowsOnlyStarsStatusAndTheFlashingText) {
    table_of(0);
    runner::state.score = 0;
    runner::state.shot_colour = 1;
    // The frozen field of the last play frame, on the drawing page.
    platform::set_color(2);
    platform::draw_box(10, 150, 60, 190, 3);
    feed("at 150 snap second\nat 250 snap third\nat 1000 key a\n");
    runner::game_over();
    test_support::Picture second = snapshot("second");
    test_support::Picture third = snapshot("third");
    EXPECT_EQ(colours_in(second, 0, 0, 319, 19), 1 << 9 | 1 << 14) << "the status bar and its values";
    EXPECT_EQ(colours_in(second, 0, 20, 319, 92) | colours_in(second, 0, 108, 319, 199), 1) << "nothing else";
    // Frame 2 draws the text with face colour 3, frame 3 with 4; the edge is black.
    EXPECT_EQ(colours_in(second, 0, 93, 319, 107), 1 | 1 << 3);
    EXPECT_EQ(colours_in(third, 0, 93, 319, 107), 1 | 1 << 4);
    // "G A M E   O V E R" is 17 characters of 8 pixels centred on x = 160.
    EXPECT_EQ(colours_in(second, 0, 93, 91, 107) | colours_in(second, 229, 93, 319, 107), 1);
}

TEST_F(ScreensTest, OnlyAScoreAboveTheLastEntryIsEnteredAndSaved) {
    const struct {
        const char* what;
        int32_t last_entry;
        int32_t score;
        bool entered;
    } cases[] = {
        {"equal", 100, 100, false},
        {"one point more", 100, 101, true},
        {"lower", 100, 99, false},
        {"0 against zeros", 0, 0, false},
        {"0 against negative scores", -1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("Game.CFG");
        platform::machine.virtual_ms = 0;
        table_of(c.last_entry);
        runner::state.score = c.score;
        // Past the 50 frames: the name, Enter, the table's key.
        feed("at 6000 type Neo\nat 6100 key Enter\nat 6500 key x\n");
        runner::game_over();
        EXPECT_EQ(std::filesystem::exists("Game.CFG"), c.entered);
        EXPECT_EQ(runner::state.high_scores[0].name, c.entered ? "Neo" : "old");
        if (c.entered) {
            std::string saved = screens_test::read_text("Game.CFG");
            EXPECT_EQ(saved.substr(0, saved.find('\n') + 1), std::to_string(c.score) + ",\"Neo\"\r\n");
        }
    }
}

TEST_F(ScreensTest, VictorySteersTheShipToTheMiddleAndFliesItOffTheTop) {
    const struct {
        int16_t start_x;
        int16_t end_x;
    } cases[] = {{0, 145}, {147, 147}, {144, 144}, {152, 152}, {153, 148}, {294, 149}, {143, 148}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start_x);
        platform::machine.virtual_ms = 0;
        screens_test::write_text("victory.txt", "");
        table_of(0);
        runner::state.score = 0;
        runner::state.player_x = c.start_x;
        runner::state.player_y = 160;
        runner::victory_sequence();
        EXPECT_EQ(runner::state.player_x, c.end_x);
        EXPECT_EQ(runner::state.player_y, 160 - 50 * 5);
        EXPECT_GE(platform::machine.virtual_ms, 5000u) << "all 50 frames";
        EXPECT_LE(platform::machine.virtual_ms, 5100u) << "no sound: the frames start at once";
    }
}

TEST_F(ScreensTest, TheVictoryShipSlidesUnderTheStatusBar) {
    screens_test::write_text("victory.txt", "");
    table_of(0);
    runner::state.score = 0;
    runner::state.player_x = 0;
    runner::state.player_y = 160;
    runner::state.shot_colour = 1;
    // Frame k is shown at about 100 k ms: x = 5 k until 145, y = 160 - 5 k.
    feed("at 1050 snap frame10\nat 3050 snap frame30\nat 3350 snap frame33\n");
    runner::victory_sequence();
    test_support::Picture frame10 = snapshot("frame10");
    EXPECT_EQ(colours_in(frame10, 50, 110, 75, 135), 1 << screens_test::ship_colour(0));
    EXPECT_EQ(colours_in(frame10, 0, 110, 49, 135) | colours_in(frame10, 76, 110, 319, 135), 1);
    // The text of frame 10 in face colour 10 and edge 12.
    EXPECT_EQ(colours_in(frame10, 0, 93, 319, 107), 1 | 1 << 10 | 1 << 12);
    test_support::Picture frame30 = snapshot("frame30");
    EXPECT_EQ(colours_in(frame30, 0, 0, 319, 19), 1 << 9 | 1 << 14) << "the bar covers the ship's top";
    EXPECT_EQ(colours_in(frame30, 145, 20, 170, 35), 1 << screens_test::ship_colour(0));
    EXPECT_EQ(colours_in(frame30, 145, 36, 170, 92), 1);
    test_support::Picture frame33 = snapshot("frame33");
    EXPECT_EQ(colours_in(frame33, 0, 20, 319, 92), 1) << "at y = -5 the ship is no longer drawn";
}

// Below the status bar a frame holds exactly the large flashing text, the stars and (on victory)
// the ship while its top is below the screen's top edge.
TEST_F(ScreensTest, EndFramesHoldTheLargeTextTheStarsAndTheClimbingShip) {
    const struct {
        const char* what;
        bool victory;
        const char* snap_at;
        int16_t face;           // the text's face colour in that frame
        int16_t ship_x, ship_y; // ship_y -1: no ship drawn
        int16_t star_y;         // the one star, x = 3, speed 2 (colour 13), from y = 30 down 3 a frame
    } cases[] = {
        {"game over, frame 2", false, "150", 3, 0, -1, 33},
        {"victory, frame 10", true, "1050", 10, 50, 110, 57},
        {"victory, frame 31: the ship at y = 5 under the bar", true, "3150", 1, 145, 5, 120},
        {"victory, frame 32: the ship at y = 0 is no longer drawn", true, "3250", 2, 145, -1, 123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::machine.virtual_ms = 0;
        screens_test::write_text("victory.txt", "");
        table_of(0);
        runner::RunnerState& s = runner::state;
        s.score = 0;
        s.shot_colour = 1;
        s.player_x = 0;
        s.player_y = 160;
        s.star_count = 0;
        s.star_x[0] = 3;
        s.star_y[0] = 30;
        s.star_speed[0] = 2;
        feed(std::string("at ") + c.snap_at + " snap frame\n" + (c.victory ? "" : "at 1000 key a\n"));
        if (c.victory) {
            runner::victory_sequence();
        } else {
            runner::game_over();
        }
        screens_test::begin_expected();
        if (c.ship_y >= 0) {
            for (int y = c.ship_y; y < c.ship_y + 26; ++y)
                for (int x = c.ship_x; x < c.ship_x + 26; ++x)
                    platform::put_pixel(int16_t(x), int16_t(y), int16_t(screens_test::ship_colour(0)));
        }
        platform::put_pixel(3, c.star_y, 13);
        if (c.victory) {
            runner::draw_edged_text(100, 12, c.face, "-  V I C T O R Y  -", 1);
        } else {
            runner::draw_edged_text(100, 0, c.face, "G A M E   O V E R", 1);
        }
        screens_test::end_expected();
        EXPECT_EQ(screens_test::differences(snapshot("frame"), screens_test::expected_page, 0, 20, 319, 199), "");
    }
}

TEST_F(ScreensTest, TheWinJinglePlaysBeforeTheFramesAndTheVictoryTextFollows) {
    screens_test::write_text("victory.txt", "We won.\r\n");
    table_of(0);
    runner::state.score = 0;
    runner::state.sound_device = "SoundBlaster";
    runner::state.player_x = 147;
    runner::state.player_y = 160;
    // Keys from the last play frame and during the frames never reach the victory page.
    push_keys({"a"});
    feed("at 1600 snap jingle\nat 3000 key b\nat 9000 snap page\nat 9500 key c\n");
    runner::victory_sequence();
    std::vector<std::string> notes = events("fm_note_on");
    ASSERT_EQ(notes.size(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(notes[size_t(i)], "fm_note_on 2 " + std::to_string(50 + 10 * i) + " 64");
    EXPECT_EQ(events("fm_silence").size(), 1u);
    // 11 notes of 150 ms: nothing has moved on the screen yet.
    test_support::Picture jingle = snapshot("jingle");
    EXPECT_EQ(colours_in(jingle, 0, 0, 319, 199), 1);
    test_support::Picture page = snapshot("page");
    EXPECT_NE(colours_in(page, 0, 1, 319, 15) & (1 << 14), 0) << "the VICTORY heading";
    EXPECT_NE(colours_in(page, 0, 26, 319, 33) & (1 << 15), 0) << "the victory text";
    EXPECT_GE(platform::machine.virtual_ms, 9500u) << "the page waited for the key at 9500";
}

}  // namespace
