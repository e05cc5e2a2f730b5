// The graphics kit's figures: lines, boxes, circles and ellipses in outline and filled styles, and the
// twelve fill patterns. Every pixel goes through the raster op and is drawn exactly once, so an XOR
// figure drawn twice leaves the page as it was.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/graphics_internal.h"

namespace platform {
namespace {

// Fill patterns 1..11, 8 x 8, the top bit of a row the leftmost pixel; anchored to the page so
// neighbouring boxes join seamlessly. Pattern 0 is solid.
constexpr uint8_t fill_patterns[12][8] = {
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},  // 0 solid
    {0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00},  // 1 horizontal lines
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},  // 2 vertical lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 rising diagonals
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 4 falling diagonals
    {0xff, 0x88, 0x88, 0x88, 0xff, 0x88, 0x88, 0x88},  // 5 square grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 6 diagonal hatch
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // 7 sparse dots
    {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55},  // 8 checker, half tone
    {0xff, 0xff, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00},  // 9 wide stripes
    {0xff, 0x80, 0x80, 0x80, 0xff, 0x08, 0x08, 0x08},  // 10 bricks
    {0xcc, 0xcc, 0x33, 0x33, 0xcc, 0xcc, 0x33, 0x33},  // 11 coarse checker
};

// The outline of one quadrant of an ellipse centred on the origin, from (0, ry) to (rx, 0), as a
// staircase of distinct pixels. Each column takes the row nearest the curve and each row the column
// nearest the curve (the midpoint choice in the flat and in the steep part); pixels that only turn
// a corner are dropped, leaving a thin 8-connected line.

// The nearest integer to rx * sqrt(1 - (y / ry)^2) (a half rounds up), for 0 <= y <= ry, exactly.
int nearest_on_curve(int rx, int ry, int y) {
    if (ry == 0) return rx;
    // The largest x >= 0 with (2x - 1)^2 * ry^2 <= 4 * rx^2 * (ry^2 - y^2).
    __int128 limit = __int128(4) * rx * rx * (__int128(ry) * ry - __int128(y) * y);
    auto fits = [&](int x) { return __int128(2 * int64_t(x) - 1) * (2 * int64_t(x) - 1) * ry * ry <= limit; };
    int x = int(std::lround(double(rx) * std::sqrt(std::max(0.0, 1.0 - double(y) * y / (double(ry) * ry)))));
    x = std::clamp(x, 0, rx);
    while (x < rx && fits(x + 1)) ++x;
    while (x > 0 && !fits(x)) --x;
    return x;
}

// The quadrant's staircase, made once for each size while it is kept.
const std::vector<QuadrantPixel>& quadrant_outline(int rx, int ry) {
    EllipseScratch& e = kit.ellipse;
    KeptOutline* slot = &e.kept[0];
    for (KeptOutline& k : e.kept) {
        if (k.rx == rx && k.ry == ry) {
            k.used = ++e.uses;
            return k.pixels;
        }
        if (k.used < slot->used) slot = &k;
    }
    slot->rx = rx;
    slot->ry = ry;
    slot->used = ++e.uses;
    std::vector<QuadrantPixel>& pixels = e.candidates;
    pixels.clear();
    for (int x = 0; x <= rx; ++x) pixels.push_back({x, nearest_on_curve(ry, rx, x)});
    for (int y = 0; y <= ry; ++y) pixels.push_back({nearest_on_curve(rx, ry, y), y});
    // Along the staircase x grows and y falls.
    std::sort(pixels.begin(), pixels.end(),
              [](const QuadrantPixel& a, const QuadrantPixel& b) { return a.x != b.x ? a.x < b.x : a.y > b.y; });
    pixels.erase(std::unique(pixels.begin(), pixels.end(),
                             [](const QuadrantPixel& a, const QuadrantPixel& b) { return a.x == b.x && a.y == b.y; }),
                 pixels.end());
    std::vector<QuadrantPixel>& thin = slot->pixels;
    thin.clear();
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (!thin.empty() && i + 1 < pixels.size()) {
            const QuadrantPixel& before = thin.back();
            const QuadrantPixel& after = pixels[i + 1];
            if (std::abs(after.x - before.x) <= 1 && std::abs(after.y - before.y) <= 1) continue;
        }
        thin.push_back(pixels[i]);
    }
    // Every kept outline gets room for the largest one seen: a smaller size, drawn later, takes
    // nothing from the heap.
    if (thin.capacity() > e.largest) {
        e.largest = thin.capacity();
        for (KeptOutline& k : e.kept) k.pixels.reserve(e.largest);
    }
    return thin;
}

}  // namespace

void fill_run(uint8_t* page, const ClipRect& clip, int x1, int x2, int y) {
    const DrawState& d = kit.draw;
    if (d.fill_pattern == 0) {
        plot_run(page, clip, x1, x2, y, d.fill_colour, d.op);
        return;
    }
    if (y < clip.y1 || y > clip.y2) return;
    x1 = std::max(x1, clip.x1);
    x2 = std::min(x2, clip.x2);
    uint8_t bits = fill_patterns[d.fill_pattern][y & 7];
    uint8_t* row = page + y * screen_width;
    for (int x = x1; x <= x2; ++x) {
        if (bits & (0x80 >> (x & 7)))
            row[x] = apply_op(row[x], d.fill_colour, d.op) & 0x0f;
        else if (!d.fill_transparent)
            row[x] = apply_op(row[x], d.back_colour, d.op) & 0x0f;
    }
}

int16_t set_fill_style(int16_t pattern, int16_t fill_colour, int16_t transparent) {
    if (pattern < 0 || pattern > 11) return gx_bad_argument;
    kit.draw.fill_pattern = uint8_t(pattern);
    kit.draw.fill_colour = uint8_t(fill_colour & 0x0f);
    kit.draw.fill_transparent = transparent == 1;
    return gx_success;
}

int16_t draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    uint8_t* page = draw_page_pixels();
    ClipRect clip = drawing_clip();
    uint8_t colour = kit.draw.colour, op = kit.draw.op;
    // Bresenham from the first end to the second, both included.
    int x = x1, y = y1;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int step_x = x1 < x2 ? 1 : -1, step_y = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(page, clip, x, y, colour, op);
        if (x == x2 && y == y2) break;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y += step_y;
        }
    }
    touch_page(kit.draw.draw_page);
    return gx_success;
}

int16_t draw_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t style) {
    if (style < 1 || style > 3) return gx_bad_argument;
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    uint8_t* page = draw_page_pixels();
    ClipRect clip = drawing_clip();
    uint8_t colour = kit.draw.colour, op = kit.draw.op;
    if (style == 2) {
        for (int y = top; y <= bottom; ++y) fill_run(page, clip, left, right, y);
    } else {
        // The outline: top and bottom rows whole, the sides between them, each pixel once.
        plot_run(page, clip, left, right, top, colour, op);
        if (bottom > top) plot_run(page, clip, left, right, bottom, colour, op);
        for (int y = top + 1; y < bottom; ++y) {
            plot(page, clip, left, y, colour, op);
            if (right > left) plot(page, clip, right, y, colour, op);
        }
        if (style == 3)
            for (int y = top + 1; y < bottom; ++y) fill_run(page, clip, left + 1, right - 1, y);
    }
    touch_page(kit.draw.draw_page);
    return gx_success;
}

int16_t draw_ellipse(int16_t x, int16_t y, int16_t x_radius, int16_t y_radius, int16_t style) {
    if (style < 1 || style > 3 || x_radius < 0 || y_radius < 0) return gx_bad_argument;
    uint8_t* page = draw_page_pixels();
    ClipRect clip = drawing_clip();
    uint8_t colour = kit.draw.colour, op = kit.draw.op;
    const std::vector<QuadrantPixel>& quadrant = quadrant_outline(x_radius, y_radius);
    if (style != 1) {
        // Each row's outline pixels lie in one run [inner, outer] of the quadrant.
        std::vector<int>& inner = kit.ellipse.inner;
        std::vector<int>& outer = kit.ellipse.outer;
        inner.assign(size_t(y_radius) + 1, x_radius + 1);
        outer.assign(size_t(y_radius) + 1, -1);
        for (const QuadrantPixel& p : quadrant) {
            inner[size_t(p.y)] = std::min(inner[size_t(p.y)], p.x);
            outer[size_t(p.y)] = std::max(outer[size_t(p.y)], p.x);
        }
        for (int row = 0; row <= y_radius; ++row) {
            int reach = style == 2 ? outer[size_t(row)] : inner[size_t(row)] - 1;
            if (reach < 0) continue;
            fill_run(page, clip, x - reach, x + reach, y + row);
            if (row != 0) fill_run(page, clip, x - reach, x + reach, y - row);
        }
    }
    if (style != 2) {
        for (const QuadrantPixel& p : quadrant) {
            plot(page, clip, x + p.x, y + p.y, colour, op);
            if (p.x != 0) plot(page, clip, x - p.x, y + p.y, colour, op);
            if (p.y != 0) plot(page, clip, x + p.x, y - p.y, colour, op);
            if (p.x != 0 && p.y != 0) plot(page, clip, x - p.x, y - p.y, colour, op);
        }
    }
    touch_page(kit.draw.draw_page);
    return gx_success;
}

int16_t draw_circle(int16_t x, int16_t y, int16_t radius, int16_t style) {
    if (radius < 0) return gx_bad_argument;
    // Pixels are 1.2 times as tall as wide: a round circle needs a wider x radius.
    int x_radius = std::min(int(radius) * 120 / 100, 32767);
    return draw_ellipse(x, y, int16_t(x_radius), radius, style);
}

}  // namespace platform
