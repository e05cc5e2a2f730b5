// The text screen: 80 x 25 cells of character and attribute in text mode, or console text in
// 8 x 8 glyphs on the 40 x 25 grid of the console page in graphics mode; printing and scrolling.
#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "platform/console_internal.h"
#include "platform/machine.h"

namespace platform {

// Turns strings into cells of the machine's text screen or glyphs on its console page. Text goes
// character by character through print_char, which handles control codes and wrapping, then to
// put_console_cell for the cell and console_line_feed for the next row or a scroll. Cursor,
// colours and mode live in machine, while the pending wrap is kept here, so code that places the
// cursor must also settle that flag. Visible changes only set machine.dirty.
ConsoleState console;

namespace {

// Rows and columns count from 1: row 2, column 1 gives 80. There is no range check, so callers
// test first.
size_t cell_index(int row, int column) { return size_t(row - 1) * text_columns + size_t(column - 1); }

void mark_console_changed() {
    // In graphics mode a change to a page that is not shown needs no redraw.
    if (!machine.graphics_mode || machine.console_page == machine.shown_page) machine.dirty = true;
}

void scroll_up() {
    if (machine.graphics_mode) {
        // The console page moves up by one row of cells; the new bottom row is background.
        uint8_t* page = machine.pages[size_t(machine.console_page)].data();
        // Eight pixel rows of 320 bytes, 2560 in all; the other 61440 bytes move up. The ranges
        // overlap, hence memmove.
        constexpr size_t row_bytes = 320 * 8;
        std::memmove(page, page + row_bytes, 320 * 200 - row_bytes);
        std::memset(page + 320 * 200 - row_bytes, 0, row_bytes);
    } else {
        std::memmove(machine.text_chars.data(), machine.text_chars.data() + text_columns,
                     text_columns * (text_rows - 1));
        std::memmove(machine.text_attrs.data(), machine.text_attrs.data() + text_columns,
                     text_columns * (text_rows - 1));
        std::memset(machine.text_chars.data() + text_columns * (text_rows - 1), ' ', text_columns);
        // The new row takes the colours in force at the time of the scroll, not those of the row
        // above.
        std::memset(machine.text_attrs.data() + text_columns * (text_rows - 1), machine.text_attr, text_columns);
    }
    mark_console_changed();
}

void print_char(uint8_t ch) {
    switch (ch) {
    case '\n':
        // After a full row the newline replaces the pending wrap; otherwise 80 characters and a
        // newline would move down two rows.
        console.wrap_pending = false;
        machine.cursor_column = 1;
        console_line_feed();
        return;
    case '\r':
        console.wrap_pending = false;
        machine.cursor_column = 1;
        return;
    case '\a': console_bell(); return;
    case '\t': {
        // Blanks up to the next stop of eight columns.
        int stop = ((machine.cursor_column - 1) / 8 + 1) * 8 + 1;
        // From column 10 the stop is 17. From column 73 on it is 81, which the cursor never
        // reaches, so the pending wrap has to end the loop.
        do print_char(' ');
        while (!console.wrap_pending && machine.cursor_column < stop);
        return;
    }
    default: break;
    }
    // A cursor beyond the grid (left there by the 80-column screen) wraps like a pending one.
    if (console.wrap_pending || machine.cursor_column > console_columns()) {
        console.wrap_pending = false;
        machine.cursor_column = 1;
        console_line_feed();
    }
    put_console_cell(machine.cursor_row, machine.cursor_column, ch);
    // The cursor stays on the last column and the wrap waits for the next printable character. A
    // full bottom row therefore does not scroll the screen until more text comes.
    if (machine.cursor_column >= console_columns()) {
        console.wrap_pending = true;
    } else {
        ++machine.cursor_column;
    }
}

}  // namespace

int console_columns() { return machine.graphics_mode ? 40 : text_columns; }

void put_console_cell(int row, int column, uint8_t ch) {
    // Cells outside the grid are dropped silently. In graphics mode column 40, row 25 starts at
    // pixel 312, 192, and the background bits of the attribute are not used.
    if (row < 1 || row > text_rows || column < 1 || column > console_columns()) return;
    if (machine.graphics_mode) {
        draw_console_glyph(machine.console_page, int16_t((column - 1) * 8), int16_t((row - 1) * 8), ch,
                           uint8_t(machine.text_attr & 0x0f), 0);
    } else {
        machine.text_chars[cell_index(row, column)] = ch;
        machine.text_attrs[cell_index(row, column)] = machine.text_attr;
    }
    mark_console_changed();
}

// Leaves the column alone; print_char sets it to 1 before calling.
void console_line_feed() {
    if (machine.cursor_row >= text_rows) {
        machine.cursor_row = text_rows;
        scroll_up();
    } else {
        ++machine.cursor_row;
    }
    if (!machine.graphics_mode) machine.dirty = true;  // the cursor moved
}

void draw_graphics_cursor(bool shown) {
    // With a wrap pending the cursor still stands on the last character printed, and drawing or
    // erasing the underscore would wipe it out.
    if (!machine.graphics_mode || console.wrap_pending) return;
    put_console_cell(machine.cursor_row, machine.cursor_column, shown ? '_' : ' ');
}

void text_clear() {
    if (machine.graphics_mode) {
        machine.pages[size_t(machine.console_page)].fill(0);
    } else {
        machine.text_chars.fill(' ');
        machine.text_attrs.fill(machine.text_attr);
    }
    machine.cursor_row = 1;
    machine.cursor_column = 1;
    console.wrap_pending = false;
    mark_console_changed();
}

void text_color(int16_t foreground, int16_t background) {
    // Foreground is cut to 0..15 and background to 0..7: 15 on 1 gives 0x1F.
    machine.text_attr = uint8_t((background & 0x07) << 4 | (foreground & 0x0f));
}

void text_locate(int16_t row, int16_t column) {
    // Out-of-range positions are moved to the nearest edge: row 30 becomes 25, and column 60
    // becomes 40 in graphics mode.
    machine.cursor_row = int16_t(std::clamp<int>(row, 1, text_rows));
    machine.cursor_column = int16_t(std::clamp<int>(column, 1, console_columns()));
    console.wrap_pending = false;
    if (!machine.graphics_mode) machine.dirty = true;
}

void text_cursor(bool visible) {
    // Compared before the new value is stored, so setting the same state again causes no redraw.
    if (machine.cursor_visible != visible && !machine.graphics_mode) machine.dirty = true;
    machine.cursor_visible = visible;
}

void text_print(const std::string& text) {
    // Works byte by byte, one cell for each printable byte.
    for (char c : text) print_char(uint8_t(c));
}

void text_print_line(const std::string& text) {
    text_print(text);
    print_char('\n');
}

int16_t text_row() { return machine.cursor_row; }
// After a full row this still gives the last column, not 1, so empty_line knows that the row has
// to be ended.
int16_t text_column() { return machine.cursor_column; }

uint8_t text_char_at(int16_t row, int16_t column) {
    if (row < 1 || row > text_rows || column < 1 || column > text_columns) return 0;
    return machine.text_chars[cell_index(row, column)];
}

uint8_t text_attr_at(int16_t row, int16_t column) {
    // Outside the screen the answer is 0, which is also the attribute of colour 0 on 0.
    if (row < 1 || row > text_rows || column < 1 || column > text_columns) return 0;
    return machine.text_attrs[cell_index(row, column)];
}

void console_page(int16_t page) {
    // Other numbers leave the page as it was. The cursor and pending wrap are not kept per page
    // and carry over.
    if (page >= 0 && page < 8) machine.console_page = page;
}

}  // namespace platform
