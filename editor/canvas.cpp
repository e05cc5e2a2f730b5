// The drawing side: the actual-size and enlarged views, painting one cell a click, the palette and
// the current colour, the coordinates readout, and the Grid, Border and Color Swap commands.
#include "editor/routines.h"
#include "editor/state.h"
#include "platform/graphics.h"
#include "platform/mouse.h"

namespace editor {

namespace {

constexpr int16_t actual_x = 35;
constexpr int16_t actual_y = 35;
constexpr int16_t view_x = 80;
constexpr int16_t view_y = 35;

// A number on the graphics screen: a leading blank (or the minus sign), then the digits.
std::string number_text(int16_t value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

void swatch_corners(int16_t colour, int16_t& x, int16_t& y1, int16_t& y2) {
    x = int16_t(36 + 33 * (colour % 8));
    y1 = colour < 8 ? 155 : 179;
    y2 = colour < 8 ? 170 : 194;
}

void draw_colour_box() { platform::draw_box(8, 155, 28, 195, 3); }

// One cell as a redraw shows it, in the fill colour already chosen: with the grid, its dark grey
// outline around the 3 x 3 inside; without, a 4 x 4 square.
void draw_cell(int16_t i, int16_t j) {
    int16_t x = int16_t(view_x + 4 * i), y = int16_t(view_y + 4 * j);
    if (state.grid_shown) {
        platform::draw_box(x, y, int16_t(x + 4), int16_t(y + 4), 3);
    } else {
        platform::draw_box(x, y, int16_t(x + 3), int16_t(y + 3), 2);
    }
}

// Waits for a click for Color Swap and returns the colour under it; false for a right click.
bool pick_colour(const std::string& question, int16_t& colour) {
    show_message(question, 15);
    platform::mouse_show(1);
    int16_t buttons = 0;
    while ((buttons = platform::mouse_buttons()) == 0) platform::wait_for_input(idle_wait_ms);
    int16_t x = 0, y = 0;
    platform::mouse_position(x, y);
    platform::mouse_show(0);
    erase_message(question);
    wait_release();
    if (buttons == 2) return false;
    colour = platform::get_pixel(x, y);
    return true;
}

}  // namespace

// The zone is strict: x = 80 and x = 184, y = 35 and y = 139 lie on the view's frame.
bool in_enlarged_view(int16_t x, int16_t y) { return x > 80 && x < 184 && y > 35 && y < 139; }

void update_readout(int16_t x, int16_t y) {
    state.pointer_x = x;
    state.pointer_y = y;
    if (!in_enlarged_view(x, y)) return;
    state.cell_column = int16_t((x - view_x) / 4);
    state.cell_row = int16_t((y - view_y) / 4);
    draw_centred(46, 95, state.readout, 0);
    state.readout = number_text(state.cell_column) + "," + number_text(state.cell_row);
    draw_centred(46, 95, state.readout, 15);
}

void paint_cell() {
    const int16_t i = state.cell_column, j = state.cell_row;
    platform::mouse_show(0);
    platform::put_pixel(int16_t(actual_x + i), int16_t(actual_y + j), state.current_colour);
    state.saved = false;
    // The whole cell takes the colour; with the grid its four edges too, until the next redraw.
    int16_t x = int16_t(view_x + 4 * i), y = int16_t(view_y + 4 * j);
    int16_t size = state.grid_shown ? 4 : 3;
    platform::set_color(state.current_colour);
    platform::set_fill_style(0, state.current_colour, 0);
    platform::draw_box(x, y, int16_t(x + size), int16_t(y + size), 3);
    platform::mouse_show(1);
    wait_release();
}

void choose_colour(int16_t x, int16_t y) {
    for (int16_t c = 0; c < 16; ++c) {
        int16_t sx = 0, y1 = 0, y2 = 0;
        swatch_corners(c, sx, y1, y2);
        if (!(x > sx && x < sx + 25 && y > y1 && y < y2)) continue;
        if (c != state.current_colour) {
            platform::mouse_show(0);
            platform::set_color(15);
            platform::set_fill_style(0, c, 0);
            draw_colour_box();
            platform::mouse_show(1);
            state.current_colour = c;
            platform::set_color(c);
        }
        break;
    }
    wait_release();
}

void draw_palette() {
    platform::set_color(15);
    for (int16_t c = 0; c < 16; ++c) {
        int16_t x = 0, y1 = 0, y2 = 0;
        swatch_corners(c, x, y1, y2);
        platform::set_fill_style(0, c, 0);
        platform::draw_box(x, y1, int16_t(x + 25), y2, 3);
    }
    platform::set_fill_style(0, state.current_colour, 0);
    draw_colour_box();
}

void redraw_enlarged_view() {
    platform::set_color(8);
    for (int16_t i = 0; i < 26; ++i) {
        for (int16_t j = 0; j < 26; ++j) {
            platform::set_fill_style(0, platform::get_pixel(int16_t(actual_x + i), int16_t(actual_y + j)), 0);
            draw_cell(i, j);
        }
        // Without the grid the squares leave the view's bottom line and right line uncovered:
        // they are drawn again in dark grey.
        if (!state.grid_shown) platform::draw_line(int16_t(view_x + 4 * i), 139, int16_t(view_x + 4 * i + 4), 139);
    }
    if (!state.grid_shown) platform::draw_line(184, 35, 184, 139);
}

void toggle_grid() {
    state.grid_shown = !state.grid_shown;
    redraw_enlarged_view();
    platform::set_fill_style(0, state.current_colour, 0);
    platform::set_color(state.current_colour);
}

void toggle_border() {
    state.border_shown = !state.border_shown;
    platform::set_color(state.border_shown ? 15 : 0);
    platform::draw_box(34, 34, 61, 61, 1);
}

void colour_swap() {
    wait_release();
    int16_t old_colour = 0, new_colour = 0;
    if (!pick_colour("Color to change?", old_colour)) return;
    if (!pick_colour("Change to color?", new_colour)) return;
    for (int16_t x = 35; x <= 60; ++x)
        for (int16_t y = 35; y <= 60; ++y)
            if (platform::get_pixel(x, y) == old_colour) {
                platform::put_pixel(x, y, new_colour);
                state.saved = false;
            }
    redraw_enlarged_view();
    platform::set_fill_style(0, state.current_colour, 0);
    platform::set_color(state.current_colour);
}

}  // namespace editor
