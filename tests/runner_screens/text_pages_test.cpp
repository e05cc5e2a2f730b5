// The text viewer's pages: how many keys a file takes, what the last page holds, the heading of
// each file and the colours and places of the lines.
#include <string>

#include "formats/item_file.h"
#include "runner/screens/screens.h"
#include "screens_fixture.h"

namespace {

using screens_test::count_colour;
using screens_test::count_lit;
using screens_test::ScreensTest;

// Lines "line 1" to "line n", each ended by CR LF.
std::string numbered(int n, int first = 1) {
    std::string text;
    for (int i = first; i < first + n; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// Which of the 18 line places of a page hold something (line n is centred on y = 30 + 9n).
std::string lit_places(int page) {
    std::string places;
    for (int n = 0; n < 18; ++n) places += count_lit(page, 0, 26 + 9 * n, 319, 33 + 9 * n) > 0 ? '#' : '.';
    return places;
}

std::string places(int lit, int empty_before = 0) {
    return std::string(size_t(empty_before), '.') + std::string(size_t(lit), '#') +
           std::string(size_t(18 - lit - empty_before), '.');
}

TEST_F(ScreensTest, PagesHoldEighteenLinesAndAStarEndsOneEarly) {
    const struct {
        const char* what;
        std::string text;
        int pages;              // keys taken
        std::string last_page;  // the line places of the page left on the screen
    } cases[] = {
        {"40 lines", numbered(40), 3, places(4)},
        {"exactly one page", numbered(18), 1, places(18)},
        {"a single line on the last page", numbered(19), 2, places(1)},
        {"a star as line 3", "one\r\ntwo\r\n*\r\nfour\r\nfive\r\n", 2, places(2)},
        {"a star right after a full page", numbered(18) + "*\r\n", 2, places(0)},
        {"a star after a full page, then more", numbered(18) + "*\r\n" + "last\r\n", 3, places(1)},
        {"no line end after the last line", "one\r\ntwo", 1, places(2)},
        {"an empty last line", "one\r\n\r\n", 1, places(1)},
        {"only an empty line", "\r\n", 1, places(0)},
        {"a star alone", "*\r\n", 1, places(0)},
        {"a star with a blank is a line", "* \r\nnext\r\n", 1, places(2)},
        {"lines after the end-of-file mark", "one\r\n\x1a" "two\r\n", 1, places(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screens_test::write_text("readme.txt", c.text);
        platform::machine.keys.clear();
        push_keys({"a", "b", "c", "d", "e", "f"});
        runner::show_text_file("readme.txt");
        EXPECT_EQ(6 - int(platform::machine.keys.size()), c.pages);
        EXPECT_EQ(lit_places(0), c.last_page);
        EXPECT_EQ(count_lit(1, 0, 0, 319, 199), 0) << "the drawing page is left clear";
    }
}

TEST_F(ScreensTest, AStarOnLineThreeShowsTwoLinesAndAnEmptyThirdBeforeTheNextPage) {
    screens_test::write_text("readme.txt", "one\r\ntwo\r\n*\r\nfour\r\n");
    // The first page is kept by a snapshot while the viewer waits for the key at 1000.
    feed("at 500 snap first\nat 1000 key a\nat 2000 key b\n");
    runner::show_text_file("readme.txt");
    test_support::Picture first = snapshot("first");
    for (int n = 0; n < 18; ++n) {
        int lit = 0;
        for (int y = 26 + 9 * n; y <= 33 + 9 * n; ++y)
            for (int x = 0; x < 320; ++x) lit += first.at(x, y) != 0 ? 1 : 0;
        EXPECT_EQ(lit > 0, n < 2) << "place " << n;
    }
    EXPECT_EQ(lit_places(0), places(1)) << "the last page holds \"four\"";
}

TEST_F(ScreensTest, AnEmptyFileShowsACleanScreenAndTakesNoKey) {
    screens_test::write_text("readme.txt", "");
    platform::set_draw_page(0);
    platform::set_color(5);
    platform::draw_box(0, 0, 319, 199, 1);
    platform::show_page(3);
    platform::set_draw_page(1);
    push_keys({"a"});
    runner::show_text_file("readme.txt");
    EXPECT_EQ(platform::machine.keys.size(), 1u);
    EXPECT_EQ(platform::current_show_page(), 0);
    EXPECT_EQ(count_lit(0, 0, 0, 319, 199), 0);
}

TEST_F(ScreensTest, TheHeadingDependsOnTheFile) {
    // Heading in the large font centred on y = 8: its rows are 1 to 15 (face one lower).
    const struct {
        const char* name;
        std::string heading;  // "" for none
    } cases[] = {{"story.txt", "THE STORY"}, {"victory.txt", "VICTORY"}, {"readme.txt", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screens_test::write_text(c.name, "a line\r\n");
        push_keys({"a"});
        runner::show_text_file(c.name);
        const int width = 8 * int(c.heading.size());
        const int face = count_colour(0, 14, 0, 0, 319, 22);
        const int edge = count_colour(0, 4, 0, 0, 319, 22);
        EXPECT_EQ(face > 0, !c.heading.empty());
        EXPECT_EQ(edge > 0, !c.heading.empty());
        EXPECT_EQ(count_lit(0, 0, 0, 319, 0) + count_lit(0, 0, 16, 319, 22), 0) << "nothing outside rows 1..15";
        if (!c.heading.empty()) {
            EXPECT_EQ(count_lit(0, 0, 1, 160 - width / 2 - 1, 15), 0) << "centred: nothing left of the text";
            EXPECT_EQ(count_lit(0, 161 + width / 2, 1, 319, 15), 0) << "nothing right of the text";
        }
    }
}

TEST_F(ScreensTest, LinesAreCentredInTheirEdgeAndFaceColours) {
    screens_test::write_text("readme.txt", "WWWW\r\n\r\nMMMMMMMM\r\n");
    push_keys({"a"});
    runner::show_text_file("readme.txt");
    // Line 0, 4 characters centred on x = 160 and y = 30: the edge pass at 144..175, the face pass
    // one pixel right.
    EXPECT_GT(count_colour(0, 1, 144, 26, 175, 33), 0);
    EXPECT_GT(count_colour(0, 15, 145, 26, 176, 33), 0);
    EXPECT_EQ(count_lit(0, 0, 26, 143, 33) + count_lit(0, 177, 26, 319, 33), 0);
    EXPECT_EQ(count_lit(0, 0, 35, 319, 42), 0) << "the empty line 1";
    EXPECT_GT(count_colour(0, 15, 129, 44, 192, 51), 0) << "line 2 at y = 48";
    EXPECT_EQ(count_lit(0, 0, 44, 127, 51) + count_lit(0, 193, 44, 319, 51), 0);
}

}  // namespace

// The pages as the viewer makes them, which the kit's texts editor marks: their sizes and what a
// "*" line becomes, for the cases the viewer's own tests show on the screen.
TEST(TextFilePages, PageSizesAndStarLines) {
    const struct {
        const char* name;
        std::string text;
        std::vector<size_t> sizes;
    } cases[] = {
        {"forty lines", numbered(40), {18, 18, 4}},
        {"star as line 3", numbered(2) + "*\r\n" + numbered(5, 3), {3, 5}},
        {"star after a full page", numbered(18) + "*\r\n" + numbered(1, 19), {18, 1, 1}},
        {"star last", numbered(2) + "*\r\n", {3}},
        {"no line end at the end", "one\r\ntwo", {2}},
        {"an empty line last", "one\r\n\r\n", {2}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formats::ItemFile file;
        formats::open_item_text(file, "story.txt", c.text);
        const auto pages = runner::text_file_pages(file);
        std::vector<size_t> sizes;
        for (const auto& page : pages) sizes.push_back(page.size());
        EXPECT_EQ(sizes, c.sizes);
        for (const auto& page : pages)
            for (const auto& line : page) EXPECT_NE(line, "*");  // shown as an empty line
    }
}
