// The ship data screen, pixel for pixel against the layout drawn step by step on a spare page: the
// speed word ("Unknown" outside 1 to 7), numbers with their leading blank, the picture as captured.
// Also the form's Preview, which shows it and comes back to the redrawn form.
#include <array>

#include "editor/ship_data.h"
#include "form_fixture.h"
#include "formats/image_file.h"

namespace {

using form_test::FormTest;

// The expected layout is drawn here while page 0 keeps what the editor drew, so the two can be
// compared afterwards.
constexpr int16_t expected_page = 6;

// A picture of every colour, colour 0 included.
std::vector<uint8_t> sprite_pixels() {
    // Stored row by row, 26 pixels to a row. Each row starts three colours further on, so a
    // picture with x and y swapped would not match: (5, 2) has colour 11, but (2, 5) has 17 % 16 =
    // 1.
    std::vector<uint8_t> pixels(26 * 26);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) pixels[size_t(y * 26 + x)] = uint8_t((x + 3 * y) % 16);
    return pixels;
}

// Wraps the same pixels that draw_expected puts on the spare page, so the picture on the screen
// and the expected one have one source.
formats::BlockBuffer sprite_buffer() {
    formats::BlockBuffer buffer = formats::make_sprite_buffer();
    formats::set_block_pixels(buffer, 26, 26, sprite_pixels());
    return buffer;
}

// The texts as they must read on the screen.
struct Shown {
    // Speed, value and hits are texts rather than numbers, because the speed word and the leading
    // blank are part of what is checked: 25 must read " 25", but -10 has no blank.
    std::string name, ship_class, speed, value, hits;
    std::array<std::string, 4> description;
};

void text_at(int16_t x, int16_t y, int16_t colour, const std::string& text) {
    platform::set_color(colour);
    platform::move_to(x, y);
    platform::draw_text(text);
}

// The screen as its layout describes it, on the spare page.
void draw_expected(const Shown& shown) {
    // The state is reset first so that nothing the editor left set, such as a colour or
    // justification, leaks into the expected page. Clearing the page removes the layout of an
    // earlier call.
    platform::reset_graphics_state();
    platform::clear_page(0, expected_page);
    platform::set_draw_page(expected_page);
    platform::set_text_justify(2, 2);
    text_at(161, 11, 15, "SHIP DATA");
    // Takes its page as an argument, whereas the texts go to the draw page set above.
    platform::put_pixel_block(70, 65, 26, 26, sprite_pixels(), expected_page);
    const std::array<std::string, 5> labels = {" Name:", "Class:", "Speed:", "Value:", " Hits:"};
    const std::array<std::string, 5> values = {shown.name, shown.ship_class, shown.speed, shown.value, shown.hits};
    // The two numeric values start four pixels further left than the three words.
    const std::array<int16_t, 5> x = {265, 265, 265, 261, 261};
    for (int n = 0; n < 5; ++n) {
        const int16_t y = int16_t(40 + 20 * n);
        // The value is drawn in colour 4 and then again in colour 14 one pixel to the left. The
        // order matters: colour 14 has to lie on top, with colour 4 showing only at its right
        // edges.
        text_at(184, y, 5, labels[size_t(n)]);
        text_at(x[size_t(n)], y, 4, values[size_t(n)]);
        text_at(int16_t(x[size_t(n)] - 1), y, 14, values[size_t(n)]);
    }
    // The description lines stand at y 140, 155, 170 and 185; an empty line keeps its place.
    for (int n = 0; n < 4; ++n) text_at(161, int16_t(140 + 15 * n), 7, shown.description[size_t(n)]);
    // Drawing goes back to page 0, so that later calls do not write on the expected page.
    platform::set_draw_page(0);
}

// "" when the page matches the expected page, else how many pixels differ and the first.
std::string differences_from_expected(const uint8_t* page) {
    // Both pages are 320 pixels wide and stored row by row, so index 24390 is reported as (70,76):
    // 24390 % 320 = 70 and 24390 / 320 = 76.
    const uint8_t* expected = platform::page_pixels(expected_page);
    int count = 0;
    std::string first;
    for (int i = 0; i < 320 * 200; ++i) {
        if (page[i] == expected[i]) continue;
        if (count++ == 0)
            first = " the first at (" + std::to_string(i % 320) + "," + std::to_string(i / 320) + "): " +
                    std::to_string(page[i]) + " where " + std::to_string(expected[i]) + " was expected";
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// Each case compares the screen with two layouts: the near miss must differ and the right one must
// match. The first check shows that the comparison notices a single wrong text, such as "25" for "
// 25".
TEST_F(FormTest, ShipDataScreenShowsTheDefinitionAsLaidOut) {
    const struct {
        const char* what;
        formats::ShipDefinition definition;
        Shown shown;
        Shown not_shown;  // a near miss the comparison must tell apart
    } cases[] = {
        {"the defaults, value 25 as \" 25\"", formats::ShipDefinition{},
         {"No name", "No class", "Moderate", " 25", " 1", {"Not defined", "", "", ""}},
         {"No name", "No class", "Moderate", "25", " 1", {"Not defined", "", "", ""}}},
        {"speed 0 is Unknown",
         [] { formats::ShipDefinition d; d.speed = 0; d.value = -10; d.hits_minus_one = 4; return d; }(),
         {"No name", "No class", "Unknown", "-10", " 5", {"Not defined", "", "", ""}},
         {"No name", "No class", "Extremly Slow", "-10", " 5", {"Not defined", "", "", ""}}},
        {"speed 8 is Unknown",
         [] {
             formats::ShipDefinition d;
             d.name = "Viper";
             d.ship_class = "Fighter, Scout";
             d.speed = 8;
             d.description = {"A fast ship,", "built for \"raids\"", "", "Line four"};
             return d;
         }(),
         {"Viper", "Fighter, Scout", "Unknown", " 25", " 1", {"A fast ship,", "built for \"raids\"", "", "Line four"}},
         {"Viper", "Fighter, Scout", "Extremly Fast", " 25", " 1",
          {"A fast ship,", "built for \"raids\"", "", "Line four"}}},
        {"speed 7 and the largest value",
         [] { formats::ShipDefinition d; d.speed = 7; d.value = 32767; return d; }(),
         {"No name", "No class", "Extremly Fast", " 32767", " 1", {"Not defined", "", "", ""}},
         {"No name", "No class", "Extremly Fast", "32767", " 1", {"Not defined", "", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One step holds two keys: Space is meant to close the screen, and x must still be waiting
        // for read_key afterwards.
        start({"key Space x"});
        const formats::BlockBuffer buffer = sprite_buffer();
        editor::view_ship_data(c.definition, buffer);
        EXPECT_EQ(platform::read_key(), "x") << "the screen takes exactly one key";
        // Each call redraws only the spare page, so the editor's picture on page 0 serves both
        // comparisons.
        draw_expected(c.not_shown);
        EXPECT_NE(differences_from_expected(platform::page_pixels(0)), "");
        draw_expected(c.shown);
        EXPECT_EQ(differences_from_expected(platform::page_pixels(0)), "");
    }
}

TEST_F(FormTest, PreviewShowsTheCapturedPictureAndReturnsToTheForm) {
    // The form is given only the definition and the flag, so Preview has to find the picture in
    // the shared editor state, which must be filled before the form runs.
    editor::state.sprite_buffer = sprite_buffer();
    formats::ShipDefinition definition;
    definition.speed = 8;
    bool saved = true;
    // Preview is closed with Enter here, and the second snapshot is taken before Q to catch the
    // redrawn form.
    run_form({"key p", "snap preview", "key Enter", "snap back", "key q"}, definition, saved);
    // Drawn after the form has returned, because run_form starts the platform and resets the
    // graphics state.
    draw_expected({"No name", "No class", "Unknown", " 25", " 1", {"Not defined", "", "", ""}});
    const test_support::Picture preview = picture("preview");
    std::vector<uint8_t> shown(320 * 200);
    // picture() fills an unreadable snapshot with -1, which becomes 255 here and so cannot match
    // any of the 16 colours drawn.
    for (int i = 0; i < 320 * 200; ++i) shown[size_t(i)] = uint8_t(preview.index[size_t(i)]);
    EXPECT_EQ(differences_from_expected(shown.data()), "");
    EXPECT_EQ(row("back", 1), " ZEB SHIP EDITOR Ver 1.1  - Define ship parameters used during play");
    EXPECT_EQ(row("back", 16), "Press <A> thru <G> to edit data, <P> to Preview or <Q> to Quit");
    EXPECT_EQ(attr_rows("back")[0].substr(0, 4), "1F1F") << "the form comes back in its colours";
    EXPECT_TRUE(saved);
    // The state is shared by the whole test program, so the picture is replaced with a new buffer
    // before other tests run.
    editor::state.sprite_buffer = formats::make_sprite_buffer();
}

}  // namespace
