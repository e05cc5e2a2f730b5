// Tests of the kit's figures: clipping, inclusive corners, lines, boxes, circles, ellipses and the
// fill patterns.
#include <cmath>
#include <map>
#include <vector>

#include "graphics_fixture.h"
#include "support/allocation_count.h"

using namespace platform;
using namespace zeb_test;

namespace {

// Clipped, every figure draws exactly its unclipped pixels that lie in the window, corners included.
TEST_F(GraphicsTest, ClippingCutsEveryFigureAtTheWindowCornersIncluded) {
    for (Figure figure : all_figures) {
        fresh_graphics();
        draw_figure(figure, 14);
        std::vector<uint8_t> whole(page_pixels(0), page_pixels(0) + 64000);
        fresh_graphics();
        set_clip_window(110, 110, 90, 90);  // corners in any order
        set_clipping(1);
        draw_figure(figure, 14);
        bool reaches_window = false;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                bool in_window = x >= 90 && x <= 110 && y >= 90 && y <= 110;
                int want = in_window ? whole[size_t(y * 320 + x)] : 0;
                if (in_window && want != 0 && (x == 90 || x == 110 || y == 90 || y == 110)) reaches_window = true;
                if (pixel(x, y) != want) {
                    ADD_FAILURE() << figure_name(figure) << " at " << x << "," << y;
                    goto next;
                }
            }
        // Each figure must really cross the window's edges, or the test would prove nothing.
        EXPECT_TRUE(reaches_window) << figure_name(figure);
    next:;
    }
}

TEST_F(GraphicsTest, ClippingOffDrawsAgainAndOtherValuesMeanOff) {
    set_clip_window(0, 0, 10, 10);
    set_clipping(1);
    put_pixel(20, 20, 3);
    EXPECT_EQ(pixel(20, 20), 0);
    set_clipping(2);
    put_pixel(20, 20, 3);
    EXPECT_EQ(pixel(20, 20), 3);
    set_clipping(1);
    set_clipping(0);
    put_pixel(21, 20, 3);
    EXPECT_EQ(pixel(21, 20), 3);
}

// Figures reaching past the page are cut at its edges; nothing lands on the neighbouring row.
TEST_F(GraphicsTest, FiguresAreAlwaysCutAtTheScreenEdges) {
    set_fill_style(0, 5, 0);
    set_color(5);
    draw_box(-40, -30, 400, 300, 2);
    EXPECT_EQ(lit_pixels().size(), 64000u);

    fresh_graphics();
    set_color(5);
    draw_box(300, 190, 330, 210, 1);  // only its top and left edges are on the page
    for (auto [x, y] : lit_pixels()) EXPECT_TRUE((y == 190 && x >= 300) || (x == 300 && y >= 190)) << x << "," << y;
    EXPECT_EQ(lit_pixels().size(), 20u + 9u);

    fresh_graphics();
    draw_line(-100, 50, 500, 50);
    EXPECT_EQ(lit_pixels().size(), 320u);
    draw_ellipse(0, 0, 30000, 30000, 1);
    draw_circle(319, 199, 25, 2);
    move_to(316, 196);
    select_font(6, 0);
    draw_text("overflowing");
    EXPECT_EQ(pixel(0, 199), 0);
}

TEST_F(GraphicsTest, BoxesIncludeBothCornersGivenInAnyOrder) {
    struct Case {
        int16_t x1, y1, x2, y2;
    };
    const Case orders[] = {{40, 30, 50, 36}, {50, 36, 40, 30}, {40, 36, 50, 30}, {50, 30, 40, 36}};
    for (const Case& c : orders) {
        for (int16_t style : {1, 2, 3}) {
            fresh_graphics();
            set_color(7);
            set_fill_style(0, 4, 0);
            ASSERT_EQ(draw_box(c.x1, c.y1, c.x2, c.y2, style), gx_success);
            std::set<Pixel> lit = lit_pixels();
            Bounds b = bounds_of(lit);
            EXPECT_EQ(b.left, 40);
            EXPECT_EQ(b.right, 50);
            EXPECT_EQ(b.top, 30);
            EXPECT_EQ(b.bottom, 36);
            for (int y = 30; y <= 36; ++y)
                for (int x = 40; x <= 50; ++x) {
                    bool edge = x == 40 || x == 50 || y == 30 || y == 36;
                    int want = style == 1 ? (edge ? 7 : 0) : style == 2 ? 4 : (edge ? 7 : 4);
                    EXPECT_EQ(pixel(x, y), want) << "style " << style << " at " << x << "," << y;
                }
        }
    }
    EXPECT_EQ(draw_box(0, 0, 5, 5, 0), gx_bad_argument);
    EXPECT_EQ(draw_box(0, 0, 5, 5, 4), gx_bad_argument);
}

TEST_F(GraphicsTest, ThinBoxesAreLines) {
    struct Case {
        int16_t x1, y1, x2, y2;
        size_t outline, whole;  // pixels of style 1 and of style 3
    };
    for (Case c : {Case{10, 10, 10, 10, 1, 1}, Case{10, 10, 20, 10, 11, 11}, Case{10, 10, 10, 20, 11, 11},
                   Case{10, 10, 11, 11, 4, 4}, Case{10, 10, 12, 12, 8, 9}}) {
        for (int16_t style : {1, 3}) {
            fresh_graphics();
            set_draw_op(3);
            set_color(9);
            set_fill_style(0, 9, 0);
            draw_box(c.x1, c.y1, c.x2, c.y2, style);
            EXPECT_EQ(lit_pixels().size(), style == 1 ? c.outline : c.whole)
                << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " style " << style;
        }
    }
}

TEST_F(GraphicsTest, LinesIncludeBothEndsAndLeaveThePositionAlone) {
    struct Case {
        int16_t x1, y1, x2, y2;
    };
    const Case lines[] = {{10, 10, 10, 10}, {10, 10, 30, 10}, {30, 50, 30, 20}, {0, 0, 19, 7},
                          {100, 100, 90, 150}, {200, 20, 150, 45}, {5, 190, 60, 135}};
    for (const Case& c : lines) {
        fresh_graphics();
        move_to(77, 66);
        draw_line(c.x1, c.y1, c.x2, c.y2);
        std::set<Pixel> lit = lit_pixels();
        EXPECT_TRUE(lit.count({c.x1, c.y1}));
        EXPECT_TRUE(lit.count({c.x2, c.y2}));
        size_t steps = size_t(std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)));
        EXPECT_EQ(lit.size(), steps + 1) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        // Every pixel lies within half a pixel of the true line.
        double length = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
        for (auto [x, y] : lit) {
            if (length == 0) continue;
            double distance = std::abs(double(c.y2 - c.y1) * (x - c.x1) - double(c.x2 - c.x1) * (y - c.y1)) / length;
            EXPECT_LE(distance, 0.75) << x << "," << y;
        }
        // The text origin did not move: a glyph still lands at (77, 66).
        set_color(2);
        draw_text("\xdb");
        EXPECT_EQ(pixel(77, 66), 2);
    }
}

// The outline of an ellipse as drawn alone on an empty page, relative to its centre.
std::set<Pixel> ellipse_outline(int rx, int ry) {
    fresh_graphics();
    draw_ellipse(160, 100, int16_t(rx), int16_t(ry), 1);
    std::set<Pixel> relative;
    for (auto [x, y] : lit_pixels()) relative.insert({x - 160, y - 100});
    return relative;
}

bool adjacent(Pixel a, Pixel b) { return a != b && std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1; }

TEST_F(GraphicsTest, EllipseOutlinesAreSymmetricClosedThinAndOnTheCurve) {
    struct Case {
        int rx, ry;
    };
    const Case cases[] = {{1, 1}, {2, 1}, {1, 2}, {3, 3}, {5, 1}, {1, 7}, {10, 1}, {17, 12}, {12, 17},
                          {30, 30}, {60, 8}, {8, 60}, {99, 70}, {3, 40}, {150, 90}};
    for (const Case& c : cases) {
        std::set<Pixel> outline = ellipse_outline(c.rx, c.ry);
        Bounds b = bounds_of(outline);
        EXPECT_EQ(b.left, -c.rx);
        EXPECT_EQ(b.right, c.rx);
        EXPECT_EQ(b.top, -c.ry);
        EXPECT_EQ(b.bottom, c.ry);
        EXPECT_TRUE(outline.count({c.rx, 0}) && outline.count({0, c.ry})) << c.rx << "x" << c.ry;
        for (auto [x, y] : outline) {
            EXPECT_TRUE(outline.count({-x, y}) && outline.count({x, -y})) << c.rx << "x" << c.ry << " " << x << "," << y;
            // Thin: no pixel only turns a corner between a neighbour beside it and one above or below.
            bool beside = outline.count({x - 1, y}) || outline.count({x + 1, y});
            bool above_or_below = outline.count({x, y - 1}) || outline.count({x, y + 1});
            EXPECT_FALSE(beside && above_or_below) << c.rx << "x" << c.ry << " " << x << "," << y;
            // On the curve: within one pixel of a point of the exact ellipse.
            double nearest = 1e9;
            for (int i = 0; i < 4000; ++i) {
                double t = i * 2 * M_PI / 4000;
                nearest = std::min(nearest, std::max(std::abs(x - c.rx * std::cos(t)), std::abs(y - c.ry * std::sin(t))));
            }
            EXPECT_LE(nearest, 1.0) << c.rx << "x" << c.ry << " " << x << "," << y;
        }
        // Connected along 8 neighbours.
        std::set<Pixel> reached{*outline.begin()};
        std::vector<Pixel> todo{*outline.begin()};
        while (!todo.empty()) {
            Pixel p = todo.back();
            todo.pop_back();
            for (Pixel q : outline)
                if (adjacent(p, q) && reached.insert(q).second) todo.push_back(q);
        }
        EXPECT_EQ(reached.size(), outline.size()) << c.rx << "x" << c.ry;
        // Closed: the centre cannot leak out between outline pixels along 4 neighbours.
        std::set<Pixel> inside{{0, 0}};
        std::vector<Pixel> flood{{0, 0}};
        bool escaped = false;
        while (!flood.empty() && !escaped) {
            Pixel p = flood.back();
            flood.pop_back();
            for (Pixel q : {Pixel{p.first + 1, p.second}, Pixel{p.first - 1, p.second}, Pixel{p.first, p.second + 1},
                            Pixel{p.first, p.second - 1}}) {
                if (outline.count(q) || inside.count(q)) continue;
                if (std::abs(q.first) > c.rx || std::abs(q.second) > c.ry) escaped = true;
                inside.insert(q);
                flood.push_back(q);
            }
        }
        EXPECT_FALSE(escaped) << c.rx << "x" << c.ry;
    }
}

TEST_F(GraphicsTest, FlatEllipsesAreLinesAndAZeroRadiusIsOnePixel) {
    struct Case {
        int rx, ry;
        int width, height;
    };
    for (Case c : {Case{0, 0, 1, 1}, Case{6, 0, 13, 1}, Case{0, 4, 1, 9}}) {
        for (int16_t style : {1, 2, 3}) {
            fresh_graphics();
            set_draw_op(3);
            set_fill_style(0, 1, 0);
            draw_ellipse(50, 50, int16_t(c.rx), int16_t(c.ry), style);
            std::set<Pixel> lit = lit_pixels();
            Bounds b = bounds_of(lit);
            EXPECT_EQ(lit.size(), size_t(c.width * c.height)) << c.rx << "x" << c.ry << " style " << style;
            EXPECT_EQ(b.right - b.left + 1, c.width);
            EXPECT_EQ(b.bottom - b.top + 1, c.height);
        }
    }
    EXPECT_EQ(draw_ellipse(50, 50, -1, 3, 1), gx_bad_argument);
    EXPECT_EQ(draw_ellipse(50, 50, 3, 3, 0), gx_bad_argument);
    EXPECT_EQ(draw_circle(50, 50, -2, 1), gx_bad_argument);
}

// Filled, an ellipse covers its outline and what the outline encloses; style 3 paints the outline
// in the drawing colour and the inside in the fill colour.
TEST_F(GraphicsTest, FilledEllipsesCoverTheOutlineAndItsInside) {
    struct Case {
        int rx, ry;
    };
    for (Case c : {Case{1, 1}, Case{4, 2}, Case{17, 12}, Case{9, 30}, Case{40, 3}}) {
        std::set<Pixel> outline = ellipse_outline(c.rx, c.ry);
        std::set<Pixel> area;
        for (int y = -c.ry; y <= c.ry; ++y) {
            int reach = -1;
            for (auto [ox, oy] : outline)
                if (oy == y) reach = std::max(reach, ox);
            for (int x = -reach; x <= reach; ++x) area.insert({x, y});
        }
        for (int16_t style : {2, 3}) {
            fresh_graphics();
            set_color(12);
            set_fill_style(0, 3, 0);
            draw_ellipse(160, 100, int16_t(c.rx), int16_t(c.ry), style);
            std::set<Pixel> lit;
            for (auto [x, y] : lit_pixels()) {
                lit.insert({x - 160, y - 100});
                bool on_outline = outline.count({x - 160, y - 100}) > 0;
                int want = style == 3 && on_outline ? 12 : 3;
                EXPECT_EQ(pixel(x, y), want) << c.rx << "x" << c.ry << " style " << style << " " << x << "," << y;
            }
            EXPECT_EQ(lit, area) << c.rx << "x" << c.ry << " style " << style;
        }
    }
}

TEST_F(GraphicsTest, CircleXRadiusIsTheRadiusTimes120Over100) {
    struct Case {
        int16_t radius;
        int x_radius;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{4, 4}, Case{5, 6}, Case{9, 10}, Case{12, 14}, Case{18, 21},
                   Case{24, 28}, Case{99, 118}}) {
        fresh_graphics();
        draw_circle(160, 100, c.radius, 1);
        Bounds b = bounds_of(lit_pixels());
        EXPECT_EQ(b.left, 160 - c.x_radius) << c.radius;
        EXPECT_EQ(b.right, 160 + c.x_radius) << c.radius;
        EXPECT_EQ(b.top, 100 - c.radius) << c.radius;
        EXPECT_EQ(b.bottom, 100 + c.radius) << c.radius;
        std::set<Pixel> as_circle = lit_pixels();
        fresh_graphics();
        draw_ellipse(160, 100, int16_t(c.x_radius), c.radius, 1);
        EXPECT_EQ(lit_pixels(), as_circle) << c.radius;
    }
}

// Patterns: 0 solid, 1..11 all different, neither empty nor solid, tied to page positions; the
// pattern's pixels in the fill colour, the others in the back colour or, transparent, untouched.
TEST_F(GraphicsTest, FillPatternsPaintFillAndBackColoursAndKeepTheirPlaceOnThePage) {
    std::map<std::vector<uint8_t>, int> seen;
    for (int16_t pattern = 0; pattern <= 11; ++pattern) {
        fresh_graphics();
        set_back_color(2);
        ASSERT_EQ(set_fill_style(pattern, 11, 0), gx_success);
        draw_box(16, 16, 23, 23, 2);
        std::vector<uint8_t> cell;
        for (int y = 16; y < 24; ++y)
            for (int x = 16; x < 24; ++x) {
                ASSERT_TRUE(pixel(x, y) == 11 || pixel(x, y) == 2) << pattern;
                cell.push_back(uint8_t(pixel(x, y)));
            }
        size_t fill_pixels = size_t(std::count(cell.begin(), cell.end(), 11));
        if (pattern == 0)
            EXPECT_EQ(fill_pixels, 64u);
        else
            EXPECT_TRUE(fill_pixels > 0 && fill_pixels < 64) << pattern;
        // Different from every other pattern however far that one is shifted.
        for (int dy = 0; dy < 8; ++dy)
            for (int dx = 0; dx < 8; ++dx) {
                std::vector<uint8_t> shifted(64);
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) shifted[size_t(((y + dy) & 7) * 8 + ((x + dx) & 7))] = cell[size_t(y * 8 + x)];
                auto earlier = seen.find(shifted);
                EXPECT_TRUE(earlier == seen.end()) << pattern << " repeats " << earlier->second;
            }
        seen.emplace(cell, pattern);

        // A box elsewhere shows the same pattern at the same page positions.
        fresh_graphics();
        set_back_color(2);
        set_fill_style(pattern, 11, 0);
        draw_box(13, 19, 30, 27, 2);
        for (int y = 19; y < 24; ++y)
            for (int x = 16; x < 24; ++x) EXPECT_EQ(pixel(x, y), cell[size_t((y - 16) * 8 + x - 16)]) << pattern;

        // Transparent: the back colour's pixels keep what was there.
        fresh_graphics();
        clear_page(6, 0);
        set_back_color(2);
        set_fill_style(pattern, 11, 1);
        draw_box(16, 16, 23, 23, 2);
        for (int y = 16; y < 24; ++y)
            for (int x = 16; x < 24; ++x)
                EXPECT_EQ(pixel(x, y), cell[size_t((y - 16) * 8 + x - 16)] == 11 ? 11 : 6) << pattern;
    }
    EXPECT_EQ(set_fill_style(12, 1, 0), gx_bad_argument);
    EXPECT_EQ(set_fill_style(-1, 1, 0), gx_bad_argument);
}

}  // namespace

namespace {

// The play draws the bonus rings every frame: once an ellipse of a size has been drawn, drawing
// ellipses up to that size takes nothing from the heap.
TEST_F(GraphicsTest, EllipsesAllocateNothingOnceTheirSizeWasSeen) {
    platform::draw_ellipse(160, 100, 40, 30, 3);
    const long before = test_support::allocation_count;
    for (int16_t style = 1; style <= 3; ++style) {
        for (int16_t r = 0; r <= 30; ++r) {
            platform::draw_ellipse(76, 39, r, 7, style);
            platform::draw_circle(160, 100, r, style);
        }
    }
    EXPECT_EQ(test_support::allocation_count - before, 0);
}

}  // namespace
