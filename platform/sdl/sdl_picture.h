// The window's picture, shared by the window and its presentation: the cursors' phases, the
// conversion of the changed rows into pixels, and their scaling into the view.
#pragma once
#include <cstdint>

namespace platform {

// The text cursor flips every 8 frames of the 70 Hz text mode, blinking characters every 16.
constexpr uint64_t cursor_phase_us = 8 * 1000000 / 70;
constexpr uint64_t blink_phase_us = 16 * 1000000 / 70;

bool phase_on(uint64_t now_us, uint64_t phase_us);
uint64_t us_until_flip(uint64_t now_us, uint64_t phase_us);
bool mouse_cursor_shown();
bool text_cursor_blinks();
bool text_has_blinking_cells();
// The cell the text cursor stands on, or -1 while it is hidden or in its dark phase.
int cursor_cell(uint64_t now_us);

// Converts into sdl.pixels the rows that differ from what the window shows, marking them in
// sdl.row_changed.
void convert_changed_graphics(bool whole);
void convert_changed_text(uint64_t now_us, bool whole);

// Lays the view out for the window's size and the screen's width; false while there is nothing
// to draw into.
bool lay_out(int output_w, int output_h, int screen_w);
// Screen rows [first, end) onto the window.
// Screen rows [first, end), columns [left, right], onto the window.
void put_rows(int first, int end, int left, int right, int screen_w, int screen_h);

}  // namespace platform
