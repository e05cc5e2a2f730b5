// The options screen: the sound cycle with and without the card, the star switch, the keys in
// either case, the save on leaving, and the screen as the player sees it.
#include <string>

#include "runner/screens/game_data.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensTest;

// The sound device and star count records of the Game.CFG just written.
std::string saved_settings() {
    // Splitting leaves the CR on each record, which is why the expected strings below end in "\r".
    // The first ten records are the high scores, so the device is at index 10 and the star count
    // at index 11.
    std::vector<std::string> lines = test_support::lines_of(screens_test::read_text("Game.CFG"));
    EXPECT_EQ(lines.size(), 12u);
    // EXPECT_EQ records a failure but goes on, so this return keeps a short file from being
    // indexed past its end.
    if (lines.size() < 12) return "";
    return lines[10] + lines[11];
}

// With the card the cycle runs SoundBlaster, PC Speaker, No Sound and round again. Without it the
// step after "No Sound" skips to PC Speaker, so "s", "S", "s" from PC Speaker ends on "No Sound".
TEST_F(ScreensTest, SCyclesTheSoundDevicesAndOffersTheCardOnlyWhenFound) {
    const struct {
        int16_t fm_found;
        const char* start;
        std::vector<std::string> keys;  // before the "d" that leaves
        const char* device;
    } cases[] = {
        {0, "PC Speaker", {"s"}, "No Sound"},
        {0, "PC Speaker", {"s", "S"}, "PC Speaker"},
        {0, "PC Speaker", {"s", "S", "s"}, "No Sound"},
        {0, "No Sound", {"S"}, "PC Speaker"},
        {1, "SoundBlaster", {"s"}, "PC Speaker"},
        {1, "SoundBlaster", {"s", "s"}, "No Sound"},
        {1, "SoundBlaster", {"s", "s", "s"}, "SoundBlaster"},
        {1, "No Sound", {"S"}, "SoundBlaster"},
        // Other keys change nothing.
        {1, "SoundBlaster", {"x", "\r", platform::key::up, " ", "q"}, "SoundBlaster"},
        // A setting that is none of the three counts as "No Sound".
        {0, "Beeper", {"s"}, "PC Speaker"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " with " + std::to_string(c.keys.size()) + " keys, card " +
                     std::to_string(c.fm_found));
        runner::state.fm_found = c.fm_found;
        runner::state.sound_device = c.start;
        // Fixed at -1 so that the last saved record is known to be "-1", whatever the device does.
        runner::state.star_count = -1;
        // The keys are queued before the call because the screen returns only once it has read the
        // key that leaves.
        push_keys(c.keys);
        push_keys({"d"});
        runner::options_screen();
        EXPECT_EQ(runner::state.sound_device, c.device);
        EXPECT_EQ(saved_settings(), "\"" + std::string(c.device) + "\"\r-1\r");
        // An empty queue shows that the screen read on to the final "d" and that none of the keys
        // before it ended the screen.
        EXPECT_TRUE(platform::machine.keys.empty());
    }
}

// -1 means off, and the other starts here, 0 included, count as on. Switching on gives 20 and does
// not bring back the earlier count: 7 goes to -1 and then to 20.
TEST_F(ScreensTest, TTurnsTheStarsOffAndOnAgainWithAllTwentyOne) {
    const struct {
        int16_t start;
        std::vector<std::string> keys;
        int16_t stars;
    } cases[] = {
        {7, {"t"}, -1}, {7, {"t", "T"}, 20}, {-1, {"T"}, 20}, {20, {"t"}, -1}, {0, {"t"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        runner::state.star_count = c.start;
        push_keys(c.keys);
        push_keys({"D"});
        runner::options_screen();
        EXPECT_EQ(runner::state.star_count, c.stars);
        // The fixture's SetUp sets the device to "No Sound", and the star key must leave it so.
        EXPECT_EQ(saved_settings(), "\"No Sound\"\r" + std::to_string(c.stars) + "\r");
    }
}

TEST_F(ScreensTest, LeavingAlwaysRewritesTheSettings) {
    // No setting is changed in this test, so the old text can only disappear if leaving writes the
    // file unconditionally.
    screens_test::write_text("Game.CFG", "stale");
    for (runner::HighScore& entry : runner::state.high_scores) entry = {40, "Ann, \"the\" best"};
    runner::state.star_count = 20;
    push_keys({"d"});
    runner::options_screen();
    EXPECT_EQ(screens_test::read_text("Game.CFG"), runner::game_config_text());
    // The comparison above uses the program's own text, so this one fixes a record literally:
    // double quotes inside a name become single ones, since the name itself is written between
    // double quotes, while the comma stays.
    EXPECT_EQ(test_support::lines_of(screens_test::read_text("Game.CFG"))[0], "40,\"Ann, 'the' best\"\r");
}

// The screen's lines from top to bottom as the player must see them.
struct Line {
    // The place and colours handed to draw_edged_text; large is 1 for the heading's big font and 0
    // for the ordinary lines.
    int16_t y, edge, face;
    std::string text;
    int16_t large;
};

// Draws on the spare page in list order, so a later line paints over an earlier one. Drawing goes
// back to page 1 at the end, where the next case expects it.
void draw_expected(const std::vector<Line>& lines) {
    screens_test::begin_expected();
    for (const Line& l : lines) runner::draw_edged_text(l.y, l.edge, l.face, l.text, l.large);
    screens_test::end_expected();
}

std::vector<Line> options_lines(const std::string& sound, const std::string& stars, const std::string& card,
                                const std::string& stick) {
    // Lines come in pairs at the same y: the whole text first, then the part to pick out in colour
    // 14. Both strings of a pair are padded to equal length, 33 characters for the settings and 21
    // for the heading, so that centring puts the "S", "t" or "D" exactly on its twin.
    return {
        {11, 0, 15, "===\\\\\\ OPTIONS ///===", 1},
        {11, 6, 14, "       OPTIONS       ", 1},
        {180, 6, 14, card, 0},
        {190, 6, 14, stick, 0},
        {40, 0, 15, sound, 0},
        {40, 0, 14, "S                                ", 0},
        {50, 0, 15, stars, 0},
        {50, 0, 14, " t                               ", 0},
        {70, 0, 15, "Done  - return to the Main Menu  ", 0},
        {70, 0, 14, "D                                ", 0},
    };
}

TEST_F(ScreensTest, TheScreenShowsTheSettingsAndWhatWasDetected) {
    const std::string stars_on = "Stars - are currently active     ";
    const std::string stars_off = "Stars - have been turned off     ";
    const struct {
        int16_t fm_found, joystick;
        const char* start;
        int16_t star_count;
        const char* card;
        const char* stick;
        // The sound and stars lines before any key, after "s" and after "t".
        std::string sound[3];
        // The third sound line repeats the second, because "t" must change the stars line alone.
        std::string stars[3];
    } cases[] = {
        {1, 1, "SoundBlaster", 7, "Sound Card Detected", "Joy Stick Detected",
         {"Sound - using SoundBlaster       ", "Sound - using PC Speaker         ", "Sound - using PC Speaker         "},
         {stars_on, stars_on, stars_off}},
        {0, 0, "PC Speaker", -1, "No Sound Card Detected", "No Joy Stick Detected",
         {"Sound - using PC Speaker         ", "Sound - has been turned off      ", "Sound - has been turned off      "},
         {stars_off, stars_off, stars_on}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        // The script's times count from zero, so the clock must start again for each case or its
        // events would already be due.
        platform::machine.virtual_ms = 0;
        runner::state.fm_found = c.fm_found;
        runner::state.joystick_present = c.joystick;
        runner::state.sound_device = c.start;
        runner::state.star_count = c.star_count;
        // The stars fall in column 3, out of the way of the lines.
        for (size_t i = 0; i < runner::state.star_x.size(); ++i) {
            runner::state.star_x[i] = 3;
            runner::state.star_y[i] = int16_t(20 + 8 * i);
            runner::state.star_speed[i] = 2;
        }
        // Each snapshot falls between two keys: 50 is before any key, 250 is after "s" at 100, and
        // 450 is after "t" at 300. The "d" at 500 ends the screen, and the pictures are read after
        // that.
        feed("at 50 snap first\nat 100 key s\nat 250 snap second\nat 300 key t\nat 450 snap third\nat 500 key d\n");
        runner::options_screen();
        const char* names[3] = {"first", "second", "third"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            test_support::Picture p = snapshot(names[i]);
            draw_expected(options_lines(c.sound[i], c.stars[i], c.card, c.stick));
            // The comparison starts at x = 8 to leave out the falling stars in column 3, whose
            // rows depend on the time.
            EXPECT_EQ(screens_test::differences(p, screens_test::expected_page, 8, 0, 319, 199), "");
            int stars = 0;
            for (int y = 20; y < 200; ++y) stars += p.at(3, y) == 13 ? 1 : 0;
            // Star pixels, colour 13, must be there exactly when the expected line says the stars
            // are active, so the picture and the text are held to the same setting.
            EXPECT_EQ(stars > 0, c.stars[i] == stars_on);
        }
    }
}

}  // namespace
