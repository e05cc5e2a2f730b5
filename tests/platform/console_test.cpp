// The text console: key texts, printing, wrapping and scrolling on the 80 x 25 screen, console
// numbers, the questions with "Redo from start", and console text on a graphics page.
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "support/run_program.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"

using namespace platform;

namespace {

// Row r of the text screen as text (80 characters).
std::string row_text(int row) {
    std::string s;
    for (int column = 1; column <= 80; ++column) s += char(text_char_at(int16_t(row), int16_t(column)));
    return s;
}

std::string row_start(int row, size_t length) { return row_text(row).substr(0, length); }

using Console = zeb_test::MachineTest;

// The script line that types text at 1 ms (a comment when there is nothing to type).
std::string typing(const std::string& text) { return text.empty() ? "# nothing typed\n" : "at 1 type " + text + "\n"; }

TEST(KeyTexts, NamesAndCharacters) {
    struct Case {
        std::string token, text;
    };
    const std::vector<Case> cases = {
        {"a", "a"},           {"Z", "Z"},           {"5", "5"},          {",", ","},
        {"#", "#"},           {"enter", "\r"},      {"ESC", "\x1b"},     {"Space", " "},
        {"Backspace", "\b"},  {"Tab", "\t"},        {"Up", std::string("\0H", 2)},
        {"Down", std::string("\0P", 2)},            {"Left", std::string("\0K", 2)},
        {"Right", std::string("\0M", 2)},           {"Home", std::string("\0G", 2)},
        {"End", std::string("\0O", 2)},             {"PgUp", std::string("\0I", 2)},
        {"PgDn", std::string("\0Q", 2)},            {"Ins", std::string("\0R", 2)},
        {"Del", std::string("\0S", 2)},             {"KP5", std::string("\0L", 2)},
        {"F1", std::string("\0;", 2)},              {"F10", std::string("\0D", 2)},
        {"f5", std::string("\0?", 2)},              {"Enterr", ""},      {"F11", ""},
        {"ab", ""},
        {"Ctrl+A", "\x01"},   {"ctrl+z", "\x1a"},   {"CTRL+c", "\x03"},  {"Ctrl+1", ""},
        {"Ctrl+", ""},         {"Ctrl+AB", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(key_text_for_token(c.token), c.text) << c.token;
}

TEST_F(Console, PollsNeverWaitAndFlushEmpties) {
    EXPECT_EQ(read_key(), "");
    EXPECT_FALSE(key_waiting());
    push_key("a");
    push_key(key::up);
    EXPECT_TRUE(key_waiting());
    EXPECT_EQ(read_key(), "a");
    EXPECT_EQ(read_key(), key::up);
    for (int i = 0; i < 20; ++i) push_key(std::string(1, char('a' + i)));
    EXPECT_EQ(machine.keys.size(), 16u);  // the rest were dropped
    flush_keyboard();
    EXPECT_EQ(read_key(), "");
}

TEST_F(Console, ColoursAndPlacement) {
    text_color(15, 1);
    EXPECT_EQ(machine.text_attr, 0x1F);
    text_color(4, 12);  // a background is 0..7
    EXPECT_EQ(machine.text_attr, 0x44);
    text_color(14, 0);
    text_locate(3, 10);
    text_print("Hi");
    EXPECT_EQ(text_char_at(3, 10), 'H');
    EXPECT_EQ(text_char_at(3, 11), 'i');
    EXPECT_EQ(text_attr_at(3, 10), 0x0E);
    EXPECT_EQ(text_attr_at(3, 12), 0x07);
    EXPECT_EQ(text_row(), 3);
    EXPECT_EQ(text_column(), 12);
    text_color(7, 1);
    text_clear();
    EXPECT_EQ(row_text(3), std::string(80, ' '));
    EXPECT_EQ(text_attr_at(25, 80), 0x17);
    EXPECT_EQ(text_row(), 1);
    EXPECT_EQ(text_column(), 1);
}

TEST_F(Console, LinesWrapAndScroll) {
    for (int i = 1; i <= 25; ++i) text_print_line("line " + std::to_string(i));
    // 25 line ends from row 1: the screen moved up once and the cursor is on the blank bottom row.
    EXPECT_EQ(row_start(1, 6), "line 2");
    EXPECT_EQ(row_start(24, 7), "line 25");
    EXPECT_EQ(row_text(25), std::string(80, ' '));
    EXPECT_EQ(text_row(), 25);

    text_clear();
    // A full row leaves the cursor at its end; a line end then takes it to the next row only once.
    text_print(std::string(80, 'x'));
    EXPECT_EQ(text_row(), 1);
    text_print("\n");
    text_print("y");
    EXPECT_EQ(text_char_at(2, 1), 'y');
    // Writing on past the end wraps to the next row.
    text_locate(5, 79);
    text_print("abc");
    EXPECT_EQ(text_char_at(5, 79), 'a');
    EXPECT_EQ(text_char_at(5, 80), 'b');
    EXPECT_EQ(text_char_at(6, 1), 'c');
    // The last cell of the screen can be written without scrolling.
    text_color(14, 1);
    text_locate(25, 76);
    text_print("notes");
    EXPECT_EQ(row_start(2, 1), "y");
    EXPECT_EQ(text_char_at(25, 80), 's');
    // The next character scrolls, and the new bottom row takes the current colours.
    text_print("!");
    EXPECT_EQ(row_start(1, 1), "y");
    EXPECT_EQ(text_char_at(24, 80), 's');
    EXPECT_EQ(text_char_at(25, 1), '!');
    EXPECT_EQ(text_attr_at(25, 40), 0x1E);
    // Carriage return and tab.
    text_print("\rAB\tC");
    EXPECT_EQ(text_char_at(25, 1), 'A');
    EXPECT_EQ(text_char_at(25, 9), 'C');
}

TEST(ConsoleNumbers, TheConsoleWay) {
    EXPECT_EQ(console_number(5), " 5 ");
    EXPECT_EQ(console_number(-5), "-5 ");
    EXPECT_EQ(console_number(0), " 0 ");
    EXPECT_EQ(console_number(16), " 16 ");
    EXPECT_EQ(console_number(-32768), "-32768 ");
    EXPECT_EQ(console_number(999999), " 999999 ");
    EXPECT_EQ(console_number(INT32_MIN), "-2147483648 ");
}

TEST_F(Console, NumberQuestionRefusesUnusableEntries) {
    struct Case {
        std::string typed;
        bool usable;
        int16_t value;
    };
    const std::vector<Case> cases = {
        {"12", true, 12},       {"  -7  ", true, -7},   {"", true, 0},        {"+3", true, 3},
        {"32767", true, 32767}, {"-32768", true, -32768},
        {"32768", false, 0},    {"-32769", false, 0},   {"abc", false, 0},    {"1,2", false, 0},
        {"5,", false, 0},       {"2.5", false, 0},      {"1 2", false, 0},    {"-", false, 0},
        {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\"");
        zeb_test::start_headless();
        // A refused entry is asked again: the second answer 42 ends the question then.
        zeb_test::feed(typing(c.typed) + "after 1 key Enter\nafter 1 type 42\nafter 1 key Enter\n");
        int16_t value = ask_number("Speed");
        EXPECT_EQ(value, c.usable ? c.value : 42);
        EXPECT_EQ(row_start(1, 7 + c.typed.size()), "Speed? " + c.typed);
        if (c.usable) {
            EXPECT_EQ(text_row(), 2);
        } else {
            EXPECT_EQ(row_start(2, 16), "Redo from start ");
            EXPECT_EQ(row_start(3, 10), "Speed? 42 ");
            EXPECT_EQ(text_row(), 4);
        }
    }
}

TEST_F(Console, ItemQuestionCountsItems) {
    struct Case {
        std::string typed;
        int count;
        std::vector<std::string> items;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"Fighter", 1, {"Fighter"}},
        {"  Fighter  ", 1, {"Fighter"}},
        {"", 1, {""}},
        {"Fighter, Scout", 1, {}},
        {"\"Fighter, Scout\"", 1, {"Fighter, Scout"}},
        {"  \"a,b\"  , c", 2, {"a,b", "c"}},
        {"1,2,3", 3, {"1", "2", "3"}},
        {"1,2", 3, {}},
        {"\"ab\"c", 1, {}},
        {"\"open, quote", 1, {"open, quote"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        zeb_test::start_headless();
        std::string good(size_t(c.count - 1), ',');
        zeb_test::feed(typing(c.typed) + "after 1 key Enter\nafter 1 type x" + good +
                       "\nafter 1 key Enter\n");
        std::vector<std::string> items = ask_items("Class", c.count);
        if (c.items.empty()) {
            EXPECT_EQ(row_start(2, 15), "Redo from start");
            EXPECT_EQ(items.size(), size_t(c.count));
            EXPECT_EQ(items[0], "x");
        } else {
            EXPECT_EQ(items, c.items);
            EXPECT_EQ(text_row(), 2);
        }
    }
}

TEST_F(Console, LineQuestionTakesTheWholeLine) {
    zeb_test::feed("at 1 type  a, \"b\" c \nafter 1 key Enter\n");
    EXPECT_EQ(ask_line("Description 1 of 4:"), " a, \"b\" c ");
    EXPECT_EQ(row_start(1, 30), "Description 1 of 4: a, \"b\" c  ");
}

TEST_F(Console, LineInputEditsItsEcho) {
    text_locate(4, 79);
    zeb_test::feed(
        "at 1 type abcd\n"          // c and d wrap to row 5
        "after 1 key Backspace Backspace Backspace\n"  // back across the row end
        "after 1 key Up F1 Tab\n"   // not part of a line
        "after 1 type XYZ\n"
        "after 1 key Esc\n"         // takes it all back
        "after 1 type 123456\n"     // the limit of 4 keeps 1234
        "after 1 key Enter\n");
    EXPECT_EQ(input_line(4), "1234");
    EXPECT_EQ(row_start(4, 80).substr(78), "12");
    EXPECT_EQ(row_start(5, 3), "34 ");
    EXPECT_EQ(text_row(), 6);
    EXPECT_EQ(text_column(), 1);
}

TEST_F(Console, BellIsTraced) {
    std::string path = (test_support::fresh_dir("console-bell") / "trace.txt").string();
    zeb_test::start_headless({{"ZEB_TRACE", path}});
    delay_ms(12);
    console_bell();
    text_print("\a");
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buffer[100] = {};
    std::string text(buffer, std::fread(buffer, 1, sizeof buffer - 1, f));
    std::fclose(f);
    EXPECT_EQ(text, "12 bell\n12 bell\n");
}

TEST_F(Console, GraphicsConsoleWritesOnItsPage) {
    set_display_mode(1);
    show_page(0);
    console_page(2);
    text_color(15, 0);
    text_locate(12, 16);
    text_print("LOADING...");
    const uint8_t* page = page_pixels(2);
    // "L" at pixel (120, 88), in colour 15 on colour 0, one row of glyph a byte.
    const uint8_t* glyph = font_glyph(8, 'L');
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(page[(88 + row) * 320 + 120 + column], (glyph[row] & (0x80 >> column)) ? 15 : 0)
                << row << "," << column;
    EXPECT_EQ(text_column(), 26);
    // Page 0, the one shown, is untouched.
    for (int i = 0; i < 320 * 200; ++i) ASSERT_EQ(page_pixels(0)[i], 0);
    // The grid is 40 columns wide: the 41st character wraps to the next row.
    text_locate(3, 40);
    text_print("AB");
    EXPECT_EQ(text_row(), 4);
    const uint8_t* b = font_glyph(8, 'B');
    int first = 0;
    while (b[first] == 0) ++first;
    int bit = 0;
    while (!(b[first] & (0x80 >> bit))) ++bit;
    EXPECT_EQ(page[(24 + first) * 320 + bit], 15);
}

TEST(GraphicsConsoleInput, ShowsACursorOnlyWhileWaiting) {
    auto dir = test_support::fresh_dir("console-cursor");
    zeb_test::start_headless({{"ZEB_SNAPSHOTS", dir.string()}});
    set_display_mode(1);
    console_page(0);
    text_color(14, 0);
    text_locate(10, 1);
    text_print("Enter your name:");
    zeb_test::feed("at 20 type Al\nat 25 snap waiting\nat 30 key Enter\n");
    EXPECT_EQ(input_line(25), "Al");

    // The cell after "Al" is column 19 of row 10: pixel (144, 72).
    const uint8_t* underscore = font_glyph(8, '_');
    const uint8_t* page = page_pixels(0);
    test_support::Picture waiting;
    ASSERT_TRUE(test_support::read_picture(dir / "waiting.png", waiting));
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            bool ink = underscore[row] & (0x80 >> column);
            EXPECT_EQ(waiting.at(144 + column, 72 + row), ink ? 14 : 0) << row << "," << column;
            EXPECT_EQ(page[(72 + row) * 320 + 144 + column], 0);  // gone after Enter
        }
    // The typed "A" stands at column 17 in both.
    const uint8_t* a = font_glyph(8, 'A');
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(page[(72 + row) * 320 + 128 + column], (a[row] & (0x80 >> column)) ? 14 : 0);
}

TEST_F(Console, GraphicsConsoleScrollsItsPage) {
    set_display_mode(1);
    console_page(1);
    text_color(9, 0);
    text_locate(25, 1);
    text_print("Z");
    text_print("\n");
    const uint8_t* page = page_pixels(1);
    const uint8_t* z = font_glyph(8, 'Z');
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(page[(184 + row) * 320 + column], (z[row] & (0x80 >> column)) ? 9 : 0);
            EXPECT_EQ(page[(192 + row) * 320 + column], 0);
        }
}

}  // namespace
