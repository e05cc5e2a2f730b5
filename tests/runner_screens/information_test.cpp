// The information sequence: the story, one preview a key for each enemy ship with the values of
// its definition file, and the bonus screen with its cycling letters and pulsing rings.
#include <string>

#include "formats/ship_definition.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensTest;

struct Ship {
    const char* name;
    const char* ship_class;
    int16_t speed, value, hits_minus_one;
};

// Ship 0 is the player's; ships 1 to 6 get a preview each.
const Ship ships[7] = {
    {"Player", "Own", 5, 0, 0},        {"Hawk", "Scout", 1, 25, 0},       {"Brick", "Hauler", 7, -5, 2},
    {"Oddity", "Unknown speed", 9, 30, 0}, {"Null", "Still", 0, 0, 32767}, {"Dart", "Fighter", 4, 100, 4},
    {"Queen", "Carrier", 6, 32767, 19},
};

void write_ships() {
    std::string list;
    for (int k = 0; k < 7; ++k) {
        // Long names with dots: the definition file takes at most 8 characters before the first dot.
        std::string sprite = "SHIP" + std::to_string(k) + "LONGNAME.X.EBL";
        list += "\"" + sprite + "\"\r\n";
        formats::ShipDefinition d;
        d.name = ships[k].name;
        d.ship_class = ships[k].ship_class;
        d.description = {"First of " + std::string(ships[k].name), "second, with a comma", "", "fourth"};
        d.speed = ships[k].speed;
        d.value = ships[k].value;
        d.hits_minus_one = ships[k].hits_minus_one;
        ASSERT_TRUE(formats::write_ship_definition(formats::ship_definition_name(sprite), d).ok());
    }
    screens_test::write_text("ship.lst", list);
}

// The preview of ship k as its layout fixes it, on the expected page.
void draw_expected_preview(int k, const char* speed_word, const char* value, const char* hits) {
    screens_test::begin_expected();
    runner::draw_edged_text(11, 0, 15, "You might encounter...", 0);
    platform::put_image(runner::state.enemy_picture[size_t(k - 1)], 0, 70, 65, screens_test::expected_page);
    const char* labels[] = {" Name:", "Class:", "Speed:", "Value:", " Hits:"};
    for (int i = 0; i < 5; ++i) screens_test::expect_text(184, int16_t(40 + 20 * i), 5, labels[i]);
    const std::string words[] = {ships[k].name, ships[k].ship_class, speed_word};
    for (int i = 0; i < 3; ++i) screens_test::expect_text(265, int16_t(40 + 20 * i), 4, words[i]);
    for (int i = 0; i < 3; ++i) screens_test::expect_text(264, int16_t(40 + 20 * i), 14, words[i]);
    screens_test::expect_text(261, 100, 4, value);
    screens_test::expect_text(261, 120, 4, hits);
    screens_test::expect_text(260, 100, 14, value);
    screens_test::expect_text(260, 120, 14, hits);
    const std::string lines[] = {"First of " + std::string(ships[k].name), "second, with a comma", "", "fourth"};
    for (int i = 0; i < 4; ++i) screens_test::expect_text(161, int16_t(140 + 15 * i), 7, lines[i]);
    screens_test::end_expected();
}

// The bonus screen's frame n (from 1): letters and rings in colour c, rings of x radius r.
void draw_expected_bonus_frame(int16_t c, int16_t r) {
    screens_test::begin_expected();
    runner::draw_edged_text(11, 0, 15, "\\\\\\ BONUS INFORMATION ///", 0);
    const char* lines[] = {"R - Enables Rapid Fire", "S - Extra Shield Power", "D - Doubles Your Score",
                           "L - Extra Life (Ship) ", "M - Mystery Points    "};
    for (int i = 0; i < 5; ++i) runner::draw_edged_text(int16_t(40 + 20 * i), 0, 7, lines[i], 0);
    for (int i = 0; i < 5; ++i)
        runner::draw_edged_text(int16_t(40 + 20 * i), 0, c, std::string(1, lines[i][0]) + std::string(21, ' '), 0);
    platform::set_color(c);
    for (int i = 0; i < 5; ++i) platform::draw_ellipse(76, int16_t(39 + 20 * i), r, 7, 1);
    screens_test::end_expected();
}

TEST_F(ScreensTest, TheSequenceShowsTheStorySixPreviewsAndTheBonusScreen) {
    write_ships();
    screens_test::write_text("story.txt", "Long ago.\r\n");
    std::string script = "at 50 snap story\nat 100 key a\n";
    for (int k = 1; k <= 6; ++k)
        script += "at " + std::to_string(100 * k + 50) + " snap preview" + std::to_string(k) + "\nat " +
                  std::to_string(100 * (k + 1)) + " key a\n";
    // Frame n of the bonus screen is up from about 700 + 100 n.
    for (int n = 1; n <= 17; ++n)
        script += "at " + std::to_string(700 + 100 * n + 50) + " snap bonus" + std::to_string(n) + "\n";
    script += "at 2560 key a\n";
    feed(script);
    runner::information_sequence();
    EXPECT_GE(platform::machine.virtual_ms, 2560u);
    EXPECT_LT(platform::machine.virtual_ms, 2700u) << "the key ends the bonus screen after its frame";
    EXPECT_EQ(runner::state.ship_list[3], "SHIP3LONGNAME.X.EBL") << "ship.lst is read again";

    test_support::Picture story = snapshot("story");
    int heading = 0;
    for (int y = 1; y <= 15; ++y)
        for (int x = 0; x < 320; ++x) heading += story.at(x, y) == 14;
    EXPECT_GT(heading, 0) << "the story page has its heading";

    const struct {
        const char* speed_word;
        const char* value;
        const char* hits;
    } shown[7] = {{}, {"Extremly Slow", " 25", " 1"}, {"Extremly Fast", "-5", " 3"}, {"Unknown", " 30", " 1"},
                  {"Unknown", " 0", " 32768"}, {"Moderate", " 100", " 5"}, {"Very Fast", " 32767", " 20"}};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("preview " + std::to_string(k));
        draw_expected_preview(k, shown[k].speed_word, shown[k].value, shown[k].hits);
        EXPECT_EQ(screens_test::differences(snapshot("preview" + std::to_string(k)), screens_test::expected_page), "");
    }

    // The rings' x radius pulses 7, 7, 6 .. 1, 0, 1 .. 6 and again 7, 7; the colour runs 1 to 15 and
    // starts again at 1.
    const int16_t radius[17] = {7, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 7};
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE("bonus frame " + std::to_string(n));
        draw_expected_bonus_frame(int16_t(n > 15 ? n - 15 : n), radius[n - 1]);
        EXPECT_EQ(screens_test::differences(snapshot("bonus" + std::to_string(n)), screens_test::expected_page), "");
    }
}

TEST_F(ScreensTest, EachBonusLetterLiesExactlyOnTheLetterOfItsLine) {
    write_ships();
    screens_test::write_text("story.txt", "");
    feed("at 100 key a\nat 200 key a\nat 300 key a\nat 400 key a\nat 500 key a\nat 600 key a\n"
         "at 850 snap bonus\nat 900 key a\n");
    runner::information_sequence();
    test_support::Picture p = snapshot("bonus");
    // Each line's letter is the first of 22 characters centred on 160: its cell is x 72..80 (the
    // face one pixel right); in frame 2 the letter is in colour 2 and no grey of the line shows in it.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int top = 36 + 20 * i;
        int grey = 0, letter = 0, rest_grey = 0;
        for (int y = top; y < top + 8; ++y) {
            for (int x = 72; x <= 80; ++x) {
                grey += p.at(x, y) == 7;
                letter += p.at(x, y) == 2;
            }
            for (int x = 81; x < 250; ++x) rest_grey += p.at(x, y) == 7;
        }
        EXPECT_EQ(grey, 0);
        EXPECT_GT(letter, 0);
        EXPECT_GT(rest_grey, 0);
    }
}

}  // namespace
