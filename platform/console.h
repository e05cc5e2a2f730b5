// The text console and the keyboard: the 80 x 25 colour text screen, console text in graphics mode
// on the 40 x 25 grid of 8 x 8 cells of a chosen page, the bell, and the type-ahead buffer of DOS key
// texts. Called by all three programs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Key texts: one character, or a zero byte and the scan code of an extended key.
namespace key {
inline const std::string enter = "\r";
inline const std::string escape = "\x1b";
inline const std::string backspace = "\b";
inline const std::string tab = "\t";
inline std::string extended(uint8_t scan) { return std::string(1, '\0') + char(scan); }
inline const std::string up = extended(72), down = extended(80), left = extended(75), right = extended(77);
inline const std::string home = extended(71), end = extended(79), page_up = extended(73), page_down = extended(81);
inline const std::string insert = extended(82), del = extended(83), keypad_5 = extended(76);
inline std::string function(int n) { return extended(uint8_t(58 + n)); }  // F1..F10
// Ctrl with a letter: the control characters 1 (Ctrl+A) to 26 (Ctrl+Z); letter in either case.
inline std::string control(char letter) { return std::string(1, char((letter | 0x20) - 'a' + 1)); }
// Ctrl with the grey PgUp and PgDn, as the BIOS gave them.
inline const std::string control_page_up = extended(132), control_page_down = extended(118);
}  // namespace key

// Keyboard. Polls never wait and never echo.
std::string read_key();        // the next key text of the buffer, or "" when none waits
bool key_waiting();
void flush_keyboard();         // drop every key in the buffer
std::string wait_key();        // waits (without spinning) until a key arrives and returns it

// Text screen: rows and columns from 1; colours f on b (f 0..15, b 0..7).
void text_clear();                                  // blanks in the current colours, cursor home
void text_color(int16_t foreground, int16_t background);
void text_locate(int16_t row, int16_t column);
void text_cursor(bool visible);
void text_print(const std::string& text);           // at the cursor; "\n" ends the line; scrolls
void text_print_line(const std::string& text = ""); // text, then the line end
std::string console_number(int32_t value);          // " 5 ", "-5 "
int16_t text_row();
int16_t text_column();
// The screen's character and attribute at (row, column), for snapshots and tests.
uint8_t text_char_at(int16_t row, int16_t column);
uint8_t text_attr_at(int16_t row, int16_t column);

void console_bell();

// Console questions, with echo. A prompt question adds "? " and refuses an unusable entry with
// "Redo from start", asking again.
int16_t ask_number(const std::string& prompt);                                 // one 16-bit integer
std::vector<std::string> ask_items(const std::string& prompt, int count);      // count comma-separated items
std::string ask_line(const std::string& prompt);                              // the whole line, no "?"
// Line input after whatever is at the cursor, echoed; max_length 0 means no limit.
std::string input_line(int max_length = 0);

// In graphics mode the console writes 8 x 8 characters on the 40 x 25 grid of the console page,
// in the text colour, opaque on colour 0 (the text background colour).
void console_page(int16_t page);

}  // namespace platform
