// The graphics kit's text: font selection, justification and draw_text in the 8 x 8, 8 x 14 and
// 8 x 16 fonts, and the opaque glyphs of the graphics-mode console.
#include <algorithm>

#include "platform/graphics_internal.h"

namespace platform {
namespace {

constexpr size_t longest_text = 127;  // longer texts are cut

int font_height(int16_t font) {
    switch (font) {
    case 2: return 14;
    case 6: return 16;
    default: return 8;
    }
}

}  // namespace

const uint8_t* font_glyph(int height, uint8_t ch) {
    switch (height) {
    case 14: return font_8x14 + ch * 14;
    case 16: return font_8x16 + ch * 16;
    default: return font_8x8 + ch * 8;  // the console's font serves any other height
    }
}

int16_t select_font(int16_t font, int16_t transparent) {
    if (font != 2 && font != 3 && font != 6) return gx_bad_argument;
    kit.draw.font = font;
    kit.draw.font_transparent = transparent == 1;
    return gx_success;
}

int16_t set_text_justify(int16_t horizontal, int16_t vertical) {
    auto valid = [](int16_t j) { return j == 1 || j == 2 || j == 4; };
    if (!valid(horizontal) || !valid(vertical)) return gx_bad_argument;
    kit.draw.justify_horizontal = horizontal;
    kit.draw.justify_vertical = vertical;
    return gx_success;
}

// The text box is 8 pixels a character wide and one glyph high. Centred, its left edge is
// x - width / 2 and its top y - height / 2; right or bottom, its last column or row is on the
// current position. Widths are multiples of 8 and heights even, so centring never rounds.
int16_t draw_text(const std::string& text) {
    const DrawState& d = kit.draw;
    size_t length = std::min(text.size(), longest_text);
    int height = font_height(d.font);
    int width = 8 * int(length);
    int left = d.x, top = d.y;
    switch (d.justify_horizontal) {
    case 2: left -= width / 2; break;
    case 4: left -= width - 1; break;
    default: break;
    }
    switch (d.justify_vertical) {
    case 2: top -= height / 2; break;
    case 4: top -= height - 1; break;
    default: break;
    }
    if (length == 0 && d.justify_horizontal == 4) left = d.x;
    uint8_t* page = draw_page_pixels();
    ClipRect clip = drawing_clip();
    for (size_t i = 0; i < length; ++i) {
        const uint8_t* glyph = font_glyph(height, uint8_t(text[i]));
        int glyph_left = left + 8 * int(i);
        if (glyph_left > clip.x2 || glyph_left + 7 < clip.x1) continue;
        if (d.font_transparent && glyph_left >= clip.x1 && glyph_left + 7 <= clip.x2) {
            // Wholly inside the clip window's columns (the usual case): only the rows are cut.
            const uint8_t colour = d.colour & 0x0f;
            for (int row = std::max(0, clip.y1 - top); row < height && top + row <= clip.y2; ++row) {
                uint8_t* p = page + (top + row) * screen_width + glyph_left;
                uint8_t bits = glyph[row];
                if (d.op == 0) {
                    for (; bits != 0; bits = uint8_t(bits & (bits - 1))) p[7 - __builtin_ctz(unsigned(bits))] = colour;
                    continue;
                }
                for (; bits != 0; bits = uint8_t(bits & (bits - 1))) {
                    uint8_t& pixel = p[7 - __builtin_ctz(unsigned(bits))];
                    pixel = apply_op(pixel, colour, d.op) & 0x0f;
                }
            }
            continue;
        }
        for (int row = 0; row < height; ++row) {
            int y = top + row;
            if (y < clip.y1 || y > clip.y2) continue;
            uint8_t bits = glyph[row];
            for (int column = 0; column < 8; ++column) {
                if (bits & (0x80 >> column))
                    plot(page, clip, glyph_left + column, y, d.colour, d.op);
                else if (!d.font_transparent)
                    plot(page, clip, glyph_left + column, y, d.back_colour, d.op);
            }
        }
    }
    kit.draw.x = int16_t(left + width);
    touch_page(d.draw_page);
    return gx_success;
}

void draw_console_glyph(int16_t page, int16_t x, int16_t y, uint8_t ch, uint8_t foreground, uint8_t background) {
    if (!valid_page(page)) return;
    uint8_t* pixels = machine.pages[size_t(page)].data();
    const uint8_t* glyph = font_glyph(8, ch);
    ClipRect screen;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            plot(pixels, screen, x + column, y + row,
                 uint8_t((glyph[row] & (0x80 >> column) ? foreground : background) & 0x0f), 0);
    touch_page(page);
}

}  // namespace platform
