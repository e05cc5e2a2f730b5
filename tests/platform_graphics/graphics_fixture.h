// The fixture of the graphics kit tests: a fresh machine in graphics mode with the kit's start
// state, and small readers of the pages.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>

#include "platform/graphics.h"
#include "platform/machine.h"

namespace zeb_test {

using Pixel = std::pair<int, int>;  // (x, y)

inline void fresh_graphics() {
    platform::reset_graphics_state();
    platform::machine.settings = platform::HarnessSettings{};
    platform::machine.settings.video = platform::Backend::headless;
    platform::machine.settings.clock = platform::ClockKind::virtual_clock;
    platform::machine.settings.audio = platform::AudioKind::none;
    for (auto& page : platform::machine.pages) page.fill(0);
    platform::machine.graphics_mode = true;
    platform::machine.shown_page = 0;
    platform::machine.dirty = false;
}

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_graphics(); }
};

inline int pixel(int x, int y, int page = 0) { return platform::page_pixels(int16_t(page))[y * 320 + x]; }

inline void fill_page_with(int page, const std::function<uint8_t(int, int)>& colour_at) {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) platform::machine.pages[size_t(page)][size_t(y * 320 + x)] = colour_at(x, y);
}

// The pixels of a page that differ from colour 0.
inline std::set<Pixel> lit_pixels(int page = 0) {
    std::set<Pixel> lit;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (pixel(x, y, page) != 0) lit.insert({x, y});
    return lit;
}

struct Bounds {
    int left = 10000, top = 10000, right = -10000, bottom = -10000;
};

inline Bounds bounds_of(const std::set<Pixel>& pixels) {
    Bounds b;
    for (auto [x, y] : pixels) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
    }
    return b;
}

// Every figure of the kit that draws with the drawing state, each at a place of its own around
// (100, 100) that crosses the clip window the tests use, (90, 90)-(110, 110).
enum class Figure { pixels, line, box_outline, box_filled, box_both, ellipse_outline, ellipse_filled,
                    ellipse_both, circle, text_transparent, text_opaque };

constexpr Figure all_figures[] = {Figure::pixels, Figure::line, Figure::box_outline, Figure::box_filled,
                                  Figure::box_both, Figure::ellipse_outline, Figure::ellipse_filled,
                                  Figure::ellipse_both, Figure::circle, Figure::text_transparent,
                                  Figure::text_opaque};

inline const char* figure_name(Figure f) {
    switch (f) {
    case Figure::pixels: return "pixels";
    case Figure::line: return "line";
    case Figure::box_outline: return "box_outline";
    case Figure::box_filled: return "box_filled";
    case Figure::box_both: return "box_both";
    case Figure::ellipse_outline: return "ellipse_outline";
    case Figure::ellipse_filled: return "ellipse_filled";
    case Figure::ellipse_both: return "ellipse_both";
    case Figure::circle: return "circle";
    case Figure::text_transparent: return "text_transparent";
    case Figure::text_opaque: return "text_opaque";
    }
    return "?";
}

// Draws the figure in `colour`; fills use the fill style (solid in `fill`), opaque text the back colour.
inline void draw_figure(Figure f, int16_t colour, int16_t fill = 9) {
    using namespace platform;
    set_color(colour);
    set_fill_style(0, fill, 0);
    switch (f) {
    case Figure::pixels:
        for (int16_t y = 80; y <= 120; y += 3)
            for (int16_t x = 80; x <= 120; x += 3) put_pixel(x, y, colour);
        break;
    case Figure::line: draw_line(70, 95, 130, 105); break;
    case Figure::box_outline: draw_box(85, 85, 105, 115, 1); break;
    case Figure::box_filled: draw_box(85, 85, 105, 115, 2); break;
    case Figure::box_both: draw_box(85, 85, 105, 115, 3); break;
    case Figure::ellipse_outline: draw_ellipse(100, 100, 17, 12, 1); break;
    case Figure::ellipse_filled: draw_ellipse(100, 100, 17, 12, 2); break;
    case Figure::ellipse_both: draw_ellipse(100, 100, 17, 12, 3); break;
    case Figure::circle: draw_circle(100, 100, 10, 1); break;
    case Figure::text_transparent:
        select_font(2, 1);
        move_to(84, 96);
        draw_text("Zeb#");
        break;
    case Figure::text_opaque:
        select_font(6, 0);
        set_back_color(fill);
        move_to(84, 94);
        draw_text("W@v");
        break;
    }
}

}  // namespace zeb_test
