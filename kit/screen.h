// The kit's text-mode look, shared by the menu and its editors: the title bar, the notice row, the
// message line, prompts and questions, and the keys as the screens read them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

// Clears the screen with the title bar on row 1 (15 on 1) and the notice on row 25 (8 on 0).
void draw_header(const std::string& title);
// Text at a place in the colours given; the colours go back to 7 on 0.
void put_text(int16_t row, int16_t column, const std::string& text, int16_t foreground = 7, int16_t background = 0);
// The message lines (rows 23 and 24): state.message, or blanks.
void draw_message();
// The bell and a message saying why.
void refuse(const std::string& why);
// A question on the message line answered by Y or N; other keys beep. True for Y. detail, when
// given, says on the line under it what the question is about.
bool ask_yes_no(const std::string& question, const std::string& detail = "");
// A key and the command it gives on an editor's screen.
template <typename Command>
struct KeyCommand {
    std::string key;
    Command command;
};
// The command of a key by an editor's table, or none when the table has no such key.
template <typename Command, size_t count>
Command command_of(const std::string& key, const KeyCommand<Command> (&table)[count], Command none) {
    for (const KeyCommand<Command>& entry : table)
        if (entry.key == key) return entry.command;
    return none;
}
// The key text in upper case (letters only).
std::string upper_key(const std::string& key);
// The game's graphics mode for a picture drawn by the runner's routines: page 0 shown, page 1
// drawn on, the runner's drawing state (replace, no clipping, the 8 x 8 font, text centred), no
// key waiting. False, the text screen kept, when the display refuses the mode.
bool enter_picture_mode();
// A text from a file as the text screen can show it in its cells: the bell and the tab, which the
// console would sound or turn into blanks, shown as small dots.
std::string shown_text(const std::string& text);
// A number right-aligned in width columns.
std::string right_aligned(const std::string& text, size_t width);
std::string padded(const std::string& text, size_t width);

}  // namespace kit
