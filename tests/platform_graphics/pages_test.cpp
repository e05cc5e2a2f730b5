// Tests of the kit's display, pages, start state, raster ops and page copies.
#include <array>
#include <vector>

#include "graphics_fixture.h"

using namespace platform;
using namespace zeb_test;

namespace {

TEST_F(GraphicsTest, StartStateIsWhatAProgramFinds) {
    // Colour 1, replace: a pixel drawn on a page of 6 becomes 1.
    clear_page(6, 0);
    put_pixel(5, 5, 1);
    draw_line(10, 10, 12, 10);
    EXPECT_EQ(pixel(5, 5), 1);
    EXPECT_EQ(pixel(11, 10), 1);
    // Solid fill in colour 0.
    draw_box(20, 20, 23, 23, 2);
    EXPECT_EQ(pixel(21, 22), 0);
    // Transparent 8 x 8 font at (0, 0), left and top: the full block covers (0..7, 0..7) only.
    clear_page(6, 0);
    draw_text("\xdb");
    EXPECT_EQ(lit_pixels().size(), 320u * 200u);  // nothing painted in the back colour 0
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(pixel(x, y), x < 8 && y < 8 ? 1 : 6) << x << "," << y;
    // A glyph with gaps shows the transparency: only its ink changes the page (the editor erases
    // its messages by drawing them again in colour 0 over its blue panels).
    move_to(40, 0);
    draw_text("A");
    const uint8_t* a = font_glyph(8, 'A');
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(pixel(40 + column, row), (a[row] & (0x80 >> column)) ? 1 : 6) << column << "," << row;
    // The back colour is 0: an opaque blank paints its whole cell in it.
    select_font(3, 0);
    move_to(60, 0);
    draw_text(" ");
    for (int x = 58; x < 70; ++x) EXPECT_EQ(pixel(x, 3), x >= 60 && x < 68 ? 0 : 6) << x;
    select_font(3, 1);
    // Clipping is off, and its window is the single pixel (0, 0).
    clear_page(0, 0);
    draw_box(0, 0, 319, 199, 1);
    EXPECT_EQ(pixel(319, 199), 1);
    clear_page(0, 0);
    set_clipping(1);
    draw_box(0, 0, 319, 199, 1);
    EXPECT_EQ(lit_pixels(), (std::set<Pixel>{{0, 0}}));
    EXPECT_EQ(current_draw_page(), 0);
}

// A page of 10 (binary 1010) drawn on in colour 6 (0110) by every figure: each pixel the figure
// draws must hold the raster op's result on the colour index, nothing else.
TEST_F(GraphicsTest, RasterOpsActBitwiseOnTheColourIndexForEveryFigure) {
    struct Case {
        int16_t op;
        int expected;
    };
    const Case cases[] = {{0, 6}, {1, 2}, {2, 14}, {3, 12}};
    for (Figure figure : all_figures) {
        // Where the figure draws, from a replace drawing on an empty page.
        fresh_graphics();
        draw_figure(figure, 6, 6);
        std::set<Pixel> drawn = lit_pixels();
        ASSERT_FALSE(drawn.empty()) << figure_name(figure);
        for (const Case& c : cases) {
            fresh_graphics();
            clear_page(10, 0);
            set_draw_op(c.op);
            draw_figure(figure, 6, 6);
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    int want = drawn.count({x, y}) ? c.expected : 10;
                    if (pixel(x, y) != want) {
                        ADD_FAILURE() << figure_name(figure) << " op " << c.op << " at " << x << "," << y
                                      << ": " << pixel(x, y) << " instead of " << want;
                        goto next_case;
                    }
                }
        next_case:;
        }
    }
}

// XOR on an empty page equals replace only when no pixel of the figure is drawn twice.
TEST_F(GraphicsTest, NoFigureDrawsAPixelTwice) {
    for (Figure figure : all_figures) {
        fresh_graphics();
        draw_figure(figure, 13, 13);
        std::vector<uint8_t> replaced(page_pixels(0), page_pixels(0) + 64000);
        fresh_graphics();
        set_draw_op(3);
        draw_figure(figure, 13, 13);
        std::vector<uint8_t> xored(page_pixels(0), page_pixels(0) + 64000);
        EXPECT_EQ(xored, replaced) << figure_name(figure);
    }
}

TEST_F(GraphicsTest, PixelsKeepOnlyTheLowFourBits) {
    struct Case {
        int16_t colour;
        int expected;
    };
    for (Case c : {Case{0x1f, 15}, Case{0x36, 6}, Case{16, 0}, Case{-1, 15}}) {
        fresh_graphics();
        put_pixel(1, 1, c.colour);
        set_color(c.colour);
        draw_line(3, 3, 3, 3);
        clear_page(c.colour, 2);
        EXPECT_EQ(pixel(1, 1), c.expected) << c.colour;
        EXPECT_EQ(pixel(3, 3), c.expected) << c.colour;
        EXPECT_EQ(pixel(160, 100, 2), c.expected) << c.colour;
    }
    EXPECT_EQ(set_draw_op(4), gx_bad_argument);
    EXPECT_EQ(set_draw_op(-1), gx_bad_argument);
}

TEST_F(GraphicsTest, PagesOutOfRangeAreRefused) {
    for (int16_t page : {int16_t(-1), int16_t(8), int16_t(100)}) {
        EXPECT_EQ(set_draw_page(page), gx_bad_page);
        EXPECT_EQ(show_page(page), gx_bad_page);
        EXPECT_EQ(clear_page(1, page), gx_bad_page);
        EXPECT_EQ(copy_page_rect(0, 0, 1, 1, page, 0, 0, 0), gx_bad_page);
        EXPECT_EQ(copy_page_rect(0, 0, 1, 1, 0, 0, 0, page), gx_bad_page);
    }
    EXPECT_EQ(current_draw_page(), 0);
    EXPECT_EQ(current_show_page(), 0);
    EXPECT_EQ(set_draw_page(7), gx_success);
    put_pixel(2, 2, 4);
    EXPECT_EQ(pixel(2, 2, 7), 4);
    EXPECT_EQ(pixel(2, 2, 0), 0);
    EXPECT_EQ(get_pixel(2, 2), 4);
    EXPECT_EQ(get_pixel(-1, 2), 0);
    EXPECT_EQ(get_pixel(2, 200), 0);
}

TEST_F(GraphicsTest, OnlyChangesToTheShownPageMarkTheScreen) {
    set_draw_page(1);
    draw_box(0, 0, 5, 5, 2);
    clear_page(3, 2);
    EXPECT_FALSE(machine.dirty);
    copy_page_rect(0, 0, 319, 199, 1, 0, 0, 0);
    EXPECT_TRUE(machine.dirty);
    machine.dirty = false;
    set_draw_page(0);
    draw_line(0, 0, 3, 3);
    EXPECT_TRUE(machine.dirty);
    machine.dirty = false;
    EXPECT_EQ(show_page(2), gx_success);
    EXPECT_TRUE(machine.dirty);
    EXPECT_EQ(current_show_page(), 2);
}

TEST_F(GraphicsTest, DisplayTypeAndModes) {
    machine.graphics_mode = false;
    EXPECT_EQ(select_display(2), gx_success);
    for (int16_t other : {0, 1, 3, -2}) EXPECT_EQ(select_display(other), gx_bad_display);
    EXPECT_EQ(set_display_mode(2), gx_bad_mode);
    EXPECT_EQ(set_display_mode(-1), gx_bad_mode);
    EXPECT_FALSE(graphics_mode());

    machine.dirty = false;
    EXPECT_EQ(set_display_mode(1), gx_success);
    EXPECT_TRUE(graphics_mode());
    EXPECT_TRUE(machine.dirty);
    put_pixel(0, 0, 5);
    EXPECT_EQ(set_display_mode(1), gx_success);  // already in it: the page stays
    EXPECT_EQ(pixel(0, 0), 5);
    machine.dirty = false;
    EXPECT_EQ(set_display_mode(0), gx_success);
    EXPECT_FALSE(graphics_mode());
    EXPECT_TRUE(machine.dirty);
    EXPECT_EQ(machine.text_chars[0], ' ');
    EXPECT_EQ(machine.text_attrs[0], 0x07);

    // Coming from text mode, the graphics mode starts with every page blank and page 0 shown: the
    // editor draws on page 0 right after it and never picks the shown page itself.
    machine.pages[3].fill(9);
    machine.pages[0].fill(4);
    machine.shown_page = 3;
    EXPECT_EQ(set_display_mode(1), gx_success);
    EXPECT_EQ(current_show_page(), 0);
    for (int page = 0; page < 8; ++page) EXPECT_EQ(lit_pixels(page).size(), 0u) << page;
    EXPECT_EQ(set_display_mode(0), gx_success);

    machine.settings.no_display = true;
    EXPECT_EQ(select_display(2), gx_bad_display);
    EXPECT_LT(set_display_mode(1), 0);
    EXPECT_FALSE(graphics_mode());
}

TEST_F(GraphicsTest, ExpandedMemoryPresence) {
    EXPECT_EQ(ems_present(), 0);
    machine.settings.no_ems = true;
    EXPECT_EQ(ems_present(), gx_no_ems);
}

// A page of distinct values, so every copied pixel shows where it came from.
uint8_t pattern_at(int x, int y) { return uint8_t((x * 7 + y * 3) & 15); }

TEST_F(GraphicsTest, PageCopiesAreCutAtTheRightAndBottomAndRefuseCornersOffTheScreen) {
    struct Case {
        int16_t x1, y1, x2, y2, dest_x, dest_y;
        int16_t status;
        int left, top, width, height;  // source rectangle actually copied, to dest
    };
    const Case cases[] = {
        {0, 0, 319, 199, 0, 0, gx_success, 0, 0, 320, 200},
        {10, 20, 29, 39, 100, 50, gx_success, 10, 20, 20, 20},
        {29, 39, 10, 20, 100, 50, gx_success, 10, 20, 20, 20},   // corners in any order
        {0, 0, 99, 99, 300, 150, gx_success, 0, 0, 20, 50},      // cut at the destination's edges
        {5, 5, 5, 5, 319, 199, gx_success, 5, 5, 1, 1},
        {-1, 0, 10, 10, 0, 0, gx_off_screen, 0, 0, 0, 0},
        {0, -1, 10, 10, 0, 0, gx_off_screen, 0, 0, 0, 0},
        {0, 0, 320, 10, 0, 0, gx_off_screen, 0, 0, 0, 0},
        {0, 0, 10, 200, 0, 0, gx_off_screen, 0, 0, 0, 0},
        {0, 0, 10, 10, 320, 0, gx_off_screen, 0, 0, 0, 0},
        {0, 0, 10, 10, 0, -1, gx_off_screen, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        fresh_graphics();
        fill_page_with(1, pattern_at);
        clear_page(0, 2);
        set_clipping(1);  // page copies ignore the clip window
        EXPECT_EQ(copy_page_rect(c.x1, c.y1, c.x2, c.y2, 1, c.dest_x, c.dest_y, 2), c.status) << c.x1 << "," << c.y1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                int sx = x - c.dest_x + c.left, sy = y - c.dest_y + c.top;
                bool inside = c.status == gx_success && x >= c.dest_x && y >= c.dest_y && sx < c.left + c.width &&
                              sy < c.top + c.height;
                int want = inside ? pattern_at(sx, sy) : 0;
                if (pixel(x, y, 2) != want) {
                    ADD_FAILURE() << "case " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " to "
                                  << c.dest_x << "," << c.dest_y << ": pixel " << x << "," << y;
                    goto next;
                }
            }
    next:;
    }
}

TEST_F(GraphicsTest, OverlappingCopiesWithinAPageActThroughATemporary) {
    struct Case {
        int16_t dx, dy;
    };
    for (Case c : {Case{1, 0}, Case{-1, 0}, Case{0, 1}, Case{0, -1}, Case{3, 2}, Case{-2, -3}, Case{5, -4}}) {
        fresh_graphics();
        fill_page_with(4, pattern_at);
        std::array<uint8_t, 64000> before = machine.pages[4];
        int16_t x1 = 50, y1 = 40, x2 = 149, y2 = 119;
        ASSERT_EQ(copy_page_rect(x1, y1, x2, y2, 4, int16_t(x1 + c.dx), int16_t(y1 + c.dy), 4), gx_success);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                int sx = x - c.dx, sy = y - c.dy;
                bool moved = sx >= x1 && sx <= x2 && sy >= y1 && sy <= y2;
                int want = moved ? before[size_t(sy * 320 + sx)] : before[size_t(y * 320 + x)];
                if (pixel(x, y, 4) != want) {
                    ADD_FAILURE() << "shift " << c.dx << "," << c.dy << " pixel " << x << "," << y;
                    goto next;
                }
            }
    next:;
    }
}

TEST_F(GraphicsTest, ClearPageFillsTheWholePageAndIgnoresClipping) {
    set_clipping(1);
    set_clip_window(10, 10, 20, 20);
    EXPECT_EQ(clear_page(12, 3), gx_success);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, y, 3), 12);
}

}  // namespace
