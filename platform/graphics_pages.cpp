// The graphics kit's display, pages and drawing state: display type and mode, draw and shown page,
// page clears and copies, colours, raster op, clipping, current position and single pixels.
#include <algorithm>
#include <cstring>

#include "platform/graphics_internal.h"

namespace platform {

GraphicsKit kit;

void reset_graphics_state() { kit = GraphicsKit{}; }

uint8_t* draw_page_pixels() { return machine.pages[size_t(kit.draw.draw_page)].data(); }

ClipRect drawing_clip() {
    ClipRect clip;
    if (kit.draw.clipping) {
        clip.x1 = std::max<int>(clip.x1, kit.draw.clip_x1);
        clip.y1 = std::max<int>(clip.y1, kit.draw.clip_y1);
        clip.x2 = std::min<int>(clip.x2, kit.draw.clip_x2);
        clip.y2 = std::min<int>(clip.y2, kit.draw.clip_y2);
    }
    return clip;
}

void plot_run(uint8_t* page, const ClipRect& clip, int x1, int x2, int y, uint8_t colour, uint8_t op) {
    if (y < clip.y1 || y > clip.y2) return;
    x1 = std::max(x1, clip.x1);
    x2 = std::min(x2, clip.x2);
    if (x1 > x2) return;
    uint8_t* p = page + y * screen_width;
    colour &= 0x0f;
    switch (op) {
    case 1: for (int x = x1; x <= x2; ++x) p[x] &= colour; break;
    case 2: for (int x = x1; x <= x2; ++x) p[x] |= colour; break;
    case 3: for (int x = x1; x <= x2; ++x) p[x] ^= colour; break;
    default: std::memset(p + x1, colour, size_t(x2 - x1 + 1)); break;
    }
}

int16_t select_display(int16_t display_type) {
    if (display_type != 2 || machine.settings.no_display) return gx_bad_display;
    return gx_success;
}

int16_t set_display_mode(int16_t mode) {
    switch (mode) {
    case 1:
        if (machine.settings.no_display) return gx_bad_display;
        // Setting the graphics mode clears the display memory and shows page 0, as the BIOS did;
        // asking for the mode the adapter is already in changes nothing.
        if (!machine.graphics_mode) {
            for (auto& page : machine.pages) page.fill(0);
            machine.shown_page = 0;
            machine.graphics_mode = true;
        }
        break;
    case 0:
        // The 80 x 25 text mode starts blank, light grey on black, cursor at the top left.
        machine.graphics_mode = false;
        machine.text_chars.fill(' ');
        machine.text_attrs.fill(0x07);
        machine.cursor_row = 1;
        machine.cursor_column = 1;
        break;
    default: return gx_bad_mode;
    }
    machine.dirty = true;
    sync_point(0);
    return gx_success;
}

int16_t clear_page(int16_t colour, int16_t page) {
    if (!valid_page(page)) return gx_bad_page;
    machine.pages[size_t(page)].fill(uint8_t(colour & 0x0f));
    touch_page(page);
    return gx_success;
}

int16_t set_draw_page(int16_t page) {
    if (!valid_page(page)) return gx_bad_page;
    kit.draw.draw_page = page;
    return gx_success;
}

int16_t show_page(int16_t page) {
    if (!valid_page(page)) return gx_bad_page;
    if (machine.shown_page != page) {
        machine.dirty = true;
        ++machine.shown_copies;  // a flip shows a whole picture
    }
    machine.shown_page = page;
    sync_point(0);
    return gx_success;
}

int16_t copy_page_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t source_page,
                       int16_t dest_x, int16_t dest_y, int16_t dest_page) {
    if (!valid_page(source_page) || !valid_page(dest_page)) return gx_bad_page;
    if (!on_screen(x1, y1) || !on_screen(x2, y2) || !on_screen(dest_x, dest_y)) return gx_off_screen;
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    int width = std::min(right - left + 1, screen_width - dest_x);
    int height = std::min(bottom - top + 1, screen_height - dest_y);
    const uint8_t* from = machine.pages[size_t(source_page)].data();
    uint8_t* to = machine.pages[size_t(dest_page)].data();
    // Within one page an overlapping copy must read every row before it is overwritten: go
    // bottom-up when moving down; memmove settles the overlap inside a row.
    bool upward = source_page == dest_page && dest_y > top;
    if (width == screen_width) {
        // Whole rows lie end to end: one move (the runner shows every frame so).
        std::memmove(to + dest_y * screen_width, from + top * screen_width, size_t(width) * size_t(height));
        if (height == screen_height && dest_page == machine.shown_page) {
            machine.dirty = true;
            ++machine.shown_copies;  // a whole picture, not a part of one
        } else {
            touch_page(dest_page);
        }
        return gx_success;
    }
    for (int i = 0; i < height; ++i) {
        int row = upward ? height - 1 - i : i;
        std::memmove(to + (dest_y + row) * screen_width + dest_x, from + (top + row) * screen_width + left,
                     size_t(width));
    }
    touch_page(dest_page);
    return gx_success;
}

int16_t set_color(int16_t colour) {
    kit.draw.colour = uint8_t(colour & 0x0f);
    return gx_success;
}

int16_t set_back_color(int16_t colour) {
    kit.draw.back_colour = uint8_t(colour & 0x0f);
    return gx_success;
}

int16_t set_draw_op(int16_t op) {
    if (op < 0 || op > 3) return gx_bad_argument;
    kit.draw.op = uint8_t(op);
    return gx_success;
}

int16_t set_clipping(int16_t on) {
    kit.draw.clipping = on == 1;
    return gx_success;
}

int16_t set_clip_window(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    kit.draw.clip_x1 = std::min(x1, x2);
    kit.draw.clip_x2 = std::max(x1, x2);
    kit.draw.clip_y1 = std::min(y1, y2);
    kit.draw.clip_y2 = std::max(y1, y2);
    return gx_success;
}

int16_t move_to(int16_t x, int16_t y) {
    kit.draw.x = x;
    kit.draw.y = y;
    return gx_success;
}

int16_t put_pixel(int16_t x, int16_t y, int16_t colour) {
    plot(draw_page_pixels(), drawing_clip(), x, y, uint8_t(colour & 0x0f), kit.draw.op);
    touch_page(kit.draw.draw_page);
    return gx_success;
}

int16_t get_pixel(int16_t x, int16_t y) {
    if (!on_screen(x, y)) return 0;
    return draw_page_pixels()[y * screen_width + x];
}

int16_t ems_present() { return machine.settings.no_ems ? gx_no_ems : gx_success; }

int16_t current_draw_page() { return kit.draw.draw_page; }
int16_t current_show_page() { return machine.shown_page; }
bool graphics_mode() { return machine.graphics_mode; }

const uint8_t* page_pixels(int16_t page) {
    if (!valid_page(page)) return nullptr;
    return machine.pages[size_t(page)].data();
}

}  // namespace platform
