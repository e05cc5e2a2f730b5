// The console's own state and the cell routines its text-screen and line-input halves share.
// Only platform/console*.cpp include this.
#pragma once
#include <cstdint>

namespace platform {

struct ConsoleState {
    // A character written in the last column leaves the cursor there until the next character
    // arrives, so that a full line (or the last cell of the screen) does not scroll by itself.
    bool wrap_pending = false;
};

extern ConsoleState console;

// The grid the console writes on now: 80 x 25 in text mode, 40 x 25 cells of 8 x 8 in graphics.
int console_columns();
// One character at a cell (rows and columns from 1) in the current text colour; no cursor move.
void put_console_cell(int row, int column, uint8_t ch);
// The cursor one line down, scrolling the grid up at the bottom.
void console_line_feed();
// The underscore that shows the graphics-mode cursor while the console waits for a key.
void draw_graphics_cursor(bool shown);

}  // namespace platform
