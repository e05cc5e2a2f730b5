// The window's picture: the shown page or the text screen turned into 0xRRGGBB rows in the EGA
// palette (with the mouse cursor and the blinking text cursor on top), and those rows scaled 4:3
// into the window's view.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_picture.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_pointer.h"

namespace platform {

namespace {

using PageBuffer = std::array<uint8_t, 320 * 200>;

constexpr std::array<uint32_t, 16> ega_palette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

const PageBuffer& shown_page_pixels() {
    return machine.pages[size_t(std::clamp<int>(machine.shown_page, 0, 7))];
}

}  // namespace

bool phase_on(uint64_t now_us, uint64_t phase_us) {
    return (now_us / phase_us) % 2 == 0;
}

uint64_t us_until_flip(uint64_t now_us, uint64_t phase_us) {
    return phase_us - now_us % phase_us;
}

bool mouse_cursor_shown() {
    return machine.graphics_mode && machine.mouse_started && machine.mouse_show_level >= 0;
}

bool text_cursor_blinks() {
    return !machine.graphics_mode && machine.cursor_visible;
}

bool text_has_blinking_cells() {
    if (machine.graphics_mode) return false;
    return std::any_of(machine.text_attrs.begin(), machine.text_attrs.end(),
                       [](uint8_t attr) { return (attr & 0x80) != 0; });
}

// The cell the text cursor stands on, or -1 while it is hidden or in its dark phase.
int cursor_cell(uint64_t now_us) {
    if (!text_cursor_blinks() || !phase_on(now_us, cursor_phase_us)) return -1;
    const int row = std::clamp<int>(machine.cursor_row, 1, text_rows) - 1;
    const int column = std::clamp<int>(machine.cursor_column, 1, text_columns) - 1;
    return row * text_columns + column;
}

// The screen rows [top, top + 16) that a cursor drawn at y with the given hot spot covers.
bool pointer_covers(int row, int pointer_y, int hot_y) {
    const int top = pointer_y - hot_y;
    return row >= top && row < top + pointer_size;
}

// One graphics row in the palette, with the mouse cursor's part of it on top.
void convert_graphics_row(const PageBuffer& page, int y) {
    uint32_t* out = &sdl.pixels[size_t(y) * 640];
    const uint8_t* in = &page[size_t(y) * 320];
    for (int x = 0; x < 320; ++x) out[x] = ega_palette[in[x] & 0x0F];
    if (!mouse_cursor_shown()) return;
    const PointerImage& image = pointer_image(machine.mouse_cursor_shape);
    if (!pointer_covers(y, sdl.pointer_y, image.hot_y)) return;
    const int row = y - (sdl.pointer_y - image.hot_y);
    const uint32_t colour = ega_palette[machine.mouse_cursor_colour & 0x0F];
    for (int column = 0; column < pointer_size; ++column) {
        const int x = sdl.pointer_x - image.hot_x + column;
        if (x < 0 || x >= 320) continue;
        const uint16_t bit = static_cast<uint16_t>(0x8000 >> column);
        if ((image.outline[size_t(row)] & bit) != 0) out[x] = ega_palette[0];
        if ((image.body[size_t(row)] & bit) != 0) out[x] = colour;
    }
}

// A row changed in columns [first, last], joined to what else changed in it.
void mark_row(int row, int first, int last) {
    if (!sdl.row_changed[size_t(row)]) {
        sdl.row_changed[size_t(row)] = true;
        sdl.row_first[size_t(row)] = int16_t(first);
        sdl.row_last[size_t(row)] = int16_t(last);
        return;
    }
    sdl.row_first[size_t(row)] = int16_t(std::min<int>(sdl.row_first[size_t(row)], first));
    sdl.row_last[size_t(row)] = int16_t(std::max<int>(sdl.row_last[size_t(row)], last));
}

// The first and last columns in which two rows of 320 pixels differ (they are known to differ).
void changed_columns(const uint8_t* now, const uint8_t* shown, int& first, int& last) {
    first = 0;
    while (first < 320 && now[first] == shown[first]) ++first;
    last = 319;
    while (last > first && now[last] == shown[last]) --last;
}

// Converts the graphics rows that differ from what the window shows: rows of the page that
// changed, and the rows the mouse cursor left or now covers.
void convert_changed_graphics(bool whole) {
    const auto& page = shown_page_pixels();
    const bool mouse = mouse_cursor_shown();
    const int new_hot_y = mouse ? pointer_image(machine.mouse_cursor_shape).hot_y : 0;
    const int old_hot_y = sdl.shown_mouse ? pointer_image(sdl.shown_mouse_shape).hot_y : 0;
    const bool pointer_changed = mouse != sdl.shown_mouse || sdl.pointer_x != sdl.shown_mouse_x ||
                                 sdl.pointer_y != sdl.shown_mouse_y ||
                                 machine.mouse_cursor_shape != sdl.shown_mouse_shape ||
                                 machine.mouse_cursor_colour != sdl.shown_mouse_colour;
    for (int y = 0; y < 200; ++y) {
        const size_t offset = size_t(y) * 320;
        bool changed = whole || std::memcmp(&page[offset], &sdl.shown_page[offset], 320) != 0;
        if (!changed && pointer_changed) {
            changed = (mouse && pointer_covers(y, sdl.pointer_y, new_hot_y)) ||
                      (sdl.shown_mouse && pointer_covers(y, sdl.shown_mouse_y, old_hot_y));
        }
        if (!changed) continue;
        int first = 0, last = 319;
        if (!whole && !pointer_changed) changed_columns(&page[offset], &sdl.shown_page[offset], first, last);
        convert_graphics_row(page, y);
        std::memcpy(&sdl.shown_page[offset], &page[offset], 320);
        mark_row(y, first, last);
    }
}

void draw_cell(int row, int column, bool blink_on, bool cursor_on) {
    const int cell = row * text_columns + column;
    const uint8_t attr = machine.text_attrs[cell];
    const uint32_t background = ega_palette[(attr >> 4) & 0x07];
    // Bit 7 blinks the character: it vanishes into its background half of the time.
    const bool hidden = (attr & 0x80) != 0 && !blink_on;
    const uint32_t foreground = hidden ? background : ega_palette[attr & 0x0F];
    const uint8_t* glyph = font_glyph(16, machine.text_chars[cell]);
    for (int y = 0; y < 16; ++y) {
        uint32_t* out = &sdl.pixels[(row * 16 + y) * 640 + column * 8];
        // The underline cursor of the 16-line cell: its two scan lines above the bottom one, in
        // the cell's own colour whether or not the character blinks.
        if (cursor_on && (y == 13 || y == 14)) {
            std::fill_n(out, 8, ega_palette[attr & 0x0F]);
            continue;
        }
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) != 0 ? foreground : background;
    }
}

// Draws the cells that differ from what the window shows: changed characters or colours, the
// blinking ones when their phase turned, and the cells the text cursor left and reached.
void convert_changed_text(uint64_t now_us, bool whole) {
    const bool blink_on = phase_on(now_us, blink_phase_us);
    const int cursor = cursor_cell(now_us);
    const bool blink_turned = blink_on != sdl.shown_blink_on;
    for (int cell = 0; cell < text_columns * text_rows; ++cell) {
        const uint8_t ch = machine.text_chars[size_t(cell)];
        const uint8_t attr = machine.text_attrs[size_t(cell)];
        bool redraw = whole || ch != sdl.shown_chars[size_t(cell)] || attr != sdl.shown_attrs[size_t(cell)] ||
                      (blink_turned && (attr & 0x80) != 0);
        if (cursor != sdl.shown_cursor_cell && (cell == cursor || cell == sdl.shown_cursor_cell)) redraw = true;
        if (!redraw) continue;
        const int row = cell / text_columns;
        draw_cell(row, cell % text_columns, blink_on, cell == cursor);
        sdl.shown_chars[size_t(cell)] = ch;
        sdl.shown_attrs[size_t(cell)] = attr;
        const int column = cell % text_columns;
        for (int y = row * 16; y < row * 16 + 16; ++y) mark_row(y, column * 8, column * 8 + 7);
    }
}

// The window rows a screen row lands on: always the same ones, whether it is drawn alone or with
// all the others, so a partial redraw matches a whole one.
int view_row(int row, int screen_h) {
    return row * sdl.view.h / screen_h;
}

// Whether the window surface takes the screen's 0xRRGGBB pixels as they are.
bool surface_takes_rgb(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 && f->Bmask == 0x0000FF;
}

// Lays the view out for the window's size and the screen's width: the column map, and for a
// window surface of another pixel format room for the scaled rows before their conversion. Only a resize or a mode switch comes here.
bool lay_out(int output_w, int output_h, int screen_w) {
    sdl.output_w = output_w;
    sdl.output_h = output_h;
    sdl.view = letterbox(output_w, output_h);
    if (sdl.view.w <= 0 || sdl.view.h <= 0) return false;
    sdl.column_source.resize(size_t(sdl.view.w));
    for (int column = 0; column < screen_w; ++column) {
        const int left = column * sdl.view.w / screen_w;
        const int right = (column + 1) * sdl.view.w / screen_w;
        for (int x = left; x < right; ++x) sdl.column_source[size_t(x)] = column;
    }
    sdl.column_repeat = sdl.view.w % screen_w == 0 ? sdl.view.w / screen_w : 0;
    if (sdl.keeps_frame && !surface_takes_rgb(sdl.surface)) sdl.scaled.resize(size_t(sdl.view.w) * size_t(sdl.view.h));
    return true;
}

// The window column a screen column starts at: the same whether drawn alone or with the others.
int view_column(int column, int screen_w) {
    return column * sdl.view.w / screen_w;
}

// Screen rows [first, end), columns [left, right], onto the window. Without a graphics card they
// are scaled here, once, straight into the window's surface, and only their rectangle is sent to
// the window system; with a card the screen texture takes them and the card scales.
void put_rows(int first, int end, int left, int right, int screen_w, int screen_h) {
    if (!sdl.keeps_frame) {
        const SDL_Rect rows{left, first, right - left + 1, end - first};
        SDL_UpdateTexture(sdl.texture, &rows, &sdl.pixels[size_t(first) * 640 + size_t(left)], 640 * sizeof(uint32_t));
        return;
    }
    const int top = view_row(first, screen_h);
    const int bottom = view_row(end, screen_h);
    const int x0 = view_column(left, screen_w);
    const int x1 = view_column(right + 1, screen_w);
    if (bottom == top || x1 == x0) return;  // a window smaller than the screen leaves some out
    SDL_Surface* surface = sdl.surface;
    const bool direct = surface_takes_rgb(surface);
    // Either the surface's own rows at the view's place, or the band's rows to be converted.
    uint8_t* base = direct ? static_cast<uint8_t*>(surface->pixels) + size_t(sdl.view.y) * size_t(surface->pitch) +
                                 size_t(sdl.view.x) * 4
                           : reinterpret_cast<uint8_t*>(sdl.scaled.data());
    const size_t pitch = direct ? size_t(surface->pitch) : size_t(sdl.view.w) * 4;
    const size_t width = size_t(x1 - x0);
    for (int row = first; row < end; ++row) {
        const int from = view_row(row, screen_h);
        const int to = view_row(row + 1, screen_h);
        if (to == from) continue;
        const uint32_t* in = &sdl.pixels[size_t(row) * 640];
        auto* out = reinterpret_cast<uint32_t*>(base + size_t(from) * pitch) + x0;
        if (sdl.column_repeat > 0) {
            // A whole number of window pixels to each screen pixel (the usual 3 or 4 times).
            const int repeat = sdl.column_repeat;
            uint32_t* o = out;
            for (int x = left; x <= right; ++x, o += repeat) std::fill_n(o, repeat, in[x]);
        } else {
            for (size_t x = 0; x < width; ++x) out[x] = in[sdl.column_source[size_t(x0) + x]];
        }
        for (int y = from + 1; y < to; ++y) std::memcpy(base + size_t(y) * pitch + size_t(x0) * 4, out, width * 4);
    }
    if (!direct) {
        uint8_t* target = static_cast<uint8_t*>(surface->pixels) + size_t(sdl.view.y + top) * size_t(surface->pitch) +
                          size_t(sdl.view.x + x0) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(int(width), bottom - top, SDL_PIXELFORMAT_RGB888, base + size_t(top) * pitch + size_t(x0) * 4,
                          int(pitch), surface->format->format, target, surface->pitch);
    }
    if (sdl.band_count < sdl.bands.size()) {
        sdl.bands[sdl.band_count++] = SDL_Rect{sdl.view.x + x0, sdl.view.y + top, int(width), bottom - top};
    }
}

}  // namespace platform
