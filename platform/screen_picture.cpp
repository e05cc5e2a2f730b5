// The screen as pixels: the shown page in the EGA palette with the mouse cursor on top, or the text
// screen in the 8 x 16 font with its blinking characters and underline cursor; only what changed.
#include "platform/screen_picture.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/machine.h"
#include "platform/pointer_image.h"

namespace platform {

namespace {

using PageBuffer = std::array<uint8_t, 320 * 200>;

// The text cursor flips every 8 frames of the 70 Hz text mode, blinking characters every 16.
constexpr uint64_t cursor_phase_us = 8 * 1000000 / 70;
constexpr uint64_t blink_phase_us = 16 * 1000000 / 70;

bool phase_on(uint64_t now_us, uint64_t phase_us) { return (now_us / phase_us) % 2 == 0; }

uint64_t us_until_flip(uint64_t now_us, uint64_t phase_us) { return phase_us - now_us % phase_us; }

bool text_cursor_blinks() { return !machine.graphics_mode && machine.cursor_visible; }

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

const PageBuffer& shown_page_pixels() { return machine.pages[size_t(std::clamp<int>(machine.shown_page, 0, 7))]; }

// The screen rows [top, top + 16) that a cursor drawn at y with the given hot spot covers.
bool pointer_covers(int row, int pointer_y, int hot_y) {
    const int top = pointer_y - hot_y;
    return row >= top && row < top + pointer_size;
}

// One graphics row in the palette, with the mouse cursor's part of it on top.
void convert_graphics_row(ScreenPicture& picture, const PageBuffer& page, int y) {
    uint32_t* out = &picture.pixels[size_t(y) * 640];
    const uint8_t* in = &page[size_t(y) * 320];
    for (int x = 0; x < 320; ++x) out[x] = ega_palette_rgb[in[x] & 0x0F];
    if (!picture_mouse_shown()) return;
    const PointerImage& image = pointer_image(machine.mouse_cursor_shape);
    if (!pointer_covers(y, picture.pointer_y, image.hot_y)) return;
    const int row = y - (picture.pointer_y - image.hot_y);
    const uint32_t colour = ega_palette_rgb[machine.mouse_cursor_colour & 0x0F];
    for (int column = 0; column < pointer_size; ++column) {
        const int x = picture.pointer_x - image.hot_x + column;
        if (x < 0 || x >= 320) continue;
        const uint16_t bit = static_cast<uint16_t>(0x8000 >> column);
        if ((image.outline[size_t(row)] & bit) != 0) out[x] = ega_palette_rgb[0];
        if ((image.body[size_t(row)] & bit) != 0) out[x] = colour;
    }
}

// A row changed in columns [first, last], joined to what else changed in it.
void mark_row(ScreenPicture& picture, int row, int first, int last) {
    if (!picture.row_changed[size_t(row)]) {
        picture.row_changed[size_t(row)] = true;
        picture.row_first[size_t(row)] = int16_t(first);
        picture.row_last[size_t(row)] = int16_t(last);
        return;
    }
    picture.row_first[size_t(row)] = int16_t(std::min<int>(picture.row_first[size_t(row)], first));
    picture.row_last[size_t(row)] = int16_t(std::max<int>(picture.row_last[size_t(row)], last));
}

// The first and last columns in which two rows of 320 pixels differ (they are known to differ).
void changed_columns(const uint8_t* now, const uint8_t* shown, int& first, int& last) {
    first = 0;
    while (first < 320 && now[first] == shown[first]) ++first;
    last = 319;
    while (last > first && now[last] == shown[last]) --last;
}

// Converts the graphics rows that differ from what is shown: rows of the page that changed, and the
// rows the mouse cursor left or now covers.
void convert_changed_graphics(ScreenPicture& picture, bool whole) {
    const auto& page = shown_page_pixels();
    const bool mouse = picture_mouse_shown();
    const int new_hot_y = mouse ? pointer_image(machine.mouse_cursor_shape).hot_y : 0;
    const int old_hot_y = picture.shown_mouse ? pointer_image(picture.shown_mouse_shape).hot_y : 0;
    const bool pointer_changed = mouse != picture.shown_mouse || picture.pointer_x != picture.shown_mouse_x ||
                                 picture.pointer_y != picture.shown_mouse_y ||
                                 machine.mouse_cursor_shape != picture.shown_mouse_shape ||
                                 machine.mouse_cursor_colour != picture.shown_mouse_colour;
    for (int y = 0; y < 200; ++y) {
        const size_t offset = size_t(y) * 320;
        bool changed = whole || std::memcmp(&page[offset], &picture.shown_page[offset], 320) != 0;
        if (!changed && pointer_changed) {
            changed = (mouse && pointer_covers(y, picture.pointer_y, new_hot_y)) ||
                      (picture.shown_mouse && pointer_covers(y, picture.shown_mouse_y, old_hot_y));
        }
        if (!changed) continue;
        int first = 0, last = 319;
        if (!whole && !pointer_changed) changed_columns(&page[offset], &picture.shown_page[offset], first, last);
        convert_graphics_row(picture, page, y);
        std::memcpy(&picture.shown_page[offset], &page[offset], 320);
        mark_row(picture, y, first, last);
    }
}

void draw_cell(ScreenPicture& picture, int row, int column, bool blink_on, bool cursor_on) {
    const int cell = row * text_columns + column;
    const uint8_t attr = machine.text_attrs[cell];
    const uint32_t background = ega_palette_rgb[(attr >> 4) & 0x07];
    // Bit 7 blinks the character: it vanishes into its background half of the time.
    const bool hidden = (attr & 0x80) != 0 && !blink_on;
    const uint32_t foreground = hidden ? background : ega_palette_rgb[attr & 0x0F];
    const uint8_t* glyph = font_glyph(16, machine.text_chars[cell]);
    for (int y = 0; y < 16; ++y) {
        uint32_t* out = &picture.pixels[(row * 16 + y) * 640 + column * 8];
        // The underline cursor of the 16-line cell: its two scan lines above the bottom one, in
        // the cell's own colour whether or not the character blinks.
        if (cursor_on && (y == 13 || y == 14)) {
            std::fill_n(out, 8, ega_palette_rgb[attr & 0x0F]);
            continue;
        }
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) != 0 ? foreground : background;
    }
}

// Draws the cells that differ from what is shown: changed characters or colours, the blinking ones
// when their phase turned, and the cells the text cursor left and reached.
void convert_changed_text(ScreenPicture& picture, uint64_t now_us, bool whole) {
    const bool blink_on = phase_on(now_us, blink_phase_us);
    const int cursor = cursor_cell(now_us);
    const bool blink_turned = blink_on != picture.shown_blink_on;
    for (int cell = 0; cell < text_columns * text_rows; ++cell) {
        const uint8_t ch = machine.text_chars[size_t(cell)];
        const uint8_t attr = machine.text_attrs[size_t(cell)];
        bool redraw = whole || ch != picture.shown_chars[size_t(cell)] || attr != picture.shown_attrs[size_t(cell)] ||
                      (blink_turned && (attr & 0x80) != 0);
        if (cursor != picture.shown_cursor_cell && (cell == cursor || cell == picture.shown_cursor_cell)) redraw = true;
        if (!redraw) continue;
        const int row = cell / text_columns;
        draw_cell(picture, row, cell % text_columns, blink_on, cell == cursor);
        picture.shown_chars[size_t(cell)] = ch;
        picture.shown_attrs[size_t(cell)] = attr;
        const int column = cell % text_columns;
        for (int y = row * 16; y < row * 16 + 16; ++y) mark_row(picture, y, column * 8, column * 8 + 7);
    }
}

}  // namespace

int picture_width() { return machine.graphics_mode ? 320 : 640; }

int picture_height() { return machine.graphics_mode ? 200 : 400; }

bool picture_mouse_shown() { return machine.graphics_mode && machine.mouse_started && machine.mouse_show_level >= 0; }

void picture_follow_pointer(ScreenPicture& picture) {
    if (!picture_mouse_shown()) return;
    // Otherwise the cursor stays where it was when it came into view.
    if (machine.mouse_tracking || !picture.shown_mouse) {
        picture.pointer_x = machine.mouse_x;
        picture.pointer_y = machine.mouse_y;
    }
}

bool picture_change_pending(const ScreenPicture& picture, uint64_t now_us) {
    if (machine.dirty) return true;
    if (machine.graphics_mode != picture.shown_graphics) return true;
    const bool mouse = picture_mouse_shown();
    if (mouse != picture.shown_mouse) return true;
    if (mouse && (picture.pointer_x != picture.shown_mouse_x || picture.pointer_y != picture.shown_mouse_y ||
                  machine.mouse_cursor_shape != picture.shown_mouse_shape ||
                  machine.mouse_cursor_colour != picture.shown_mouse_colour)) {
        return true;
    }
    if (!machine.graphics_mode && cursor_cell(now_us) != picture.shown_cursor_cell) return true;
    if (text_has_blinking_cells() && phase_on(now_us, blink_phase_us) != picture.shown_blink_on) return true;
    return false;
}

uint64_t picture_us_until_blink(uint64_t now_us) {
    uint64_t wait = std::numeric_limits<uint64_t>::max();
    if (text_cursor_blinks()) wait = std::min(wait, us_until_flip(now_us, cursor_phase_us));
    if (text_has_blinking_cells()) wait = std::min(wait, us_until_flip(now_us, blink_phase_us));
    return wait;
}

void picture_take(ScreenPicture& picture, uint64_t now_us, bool whole) {
    if (picture.pixels.empty()) picture.pixels.assign(640 * 400, 0);
    whole = whole || machine.graphics_mode != picture.shown_graphics;
    picture.row_changed.fill(false);
    if (machine.graphics_mode) {
        convert_changed_graphics(picture, whole);
    } else {
        convert_changed_text(picture, now_us, whole);
    }
    machine.dirty = false;
    picture.shown_graphics = machine.graphics_mode;
    picture.shown_mouse = picture_mouse_shown();
    picture.shown_mouse_x = picture.pointer_x;
    picture.shown_mouse_y = picture.pointer_y;
    picture.shown_mouse_shape = machine.mouse_cursor_shape;
    picture.shown_mouse_colour = machine.mouse_cursor_colour;
    picture.shown_cursor_cell = machine.graphics_mode ? -1 : cursor_cell(now_us);
    picture.shown_blink_on = phase_on(now_us, blink_phase_us);
}

}  // namespace platform
