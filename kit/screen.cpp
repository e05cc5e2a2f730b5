// The kit's text screens: title bar, notice, message line and the yes-or-no question.
#include "kit/screen.h"

#include "kit/state.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace kit {

namespace {

// Puts text on the kit's screens at fixed rows: the title bar on row 1, messages and questions on
// rows 23 and 24, the notice on row 25. The drawing goes through put_text, with padded filling a
// row so that older text is overwritten. The message itself lives in state.message, which refuse
// sets and an answered question clears.
constexpr int16_t message_row = 23;
const char* const notice = " ZEB - make, play and pack a shoot-'em-up game of your own";

}  // namespace

void put_text(int16_t row, int16_t column, const std::string& text, int16_t foreground, int16_t background) {
    platform::text_locate(row, column);
    platform::text_color(foreground, background);
    platform::text_print(text);
    // Back to the usual colours, so a highlighted text does not tint what is printed next.
    platform::text_color(7, 0);
}

void draw_header(const std::string& title) {
    platform::text_cursor(false);  // a blinking cursor only where something is typed
    platform::text_color(7, 0);
    platform::text_clear();
    put_text(25, 1, notice, 8, 0);
    put_text(1, 1, padded(" ZEB Ver 1.1 - " + title, 78), 15, 1);
}

void draw_message() {
    // Rows 23 and 24, a long message broken at a blank.
    std::string first = " " + state.message, second;
    if (first.size() > 80) {
        // The search includes index 80, since a blank there leaves exactly 80 characters for the
        // first row. A result of 0 is only the blank put in front: a 90-letter word is therefore
        // split at 80, with 11 characters going to the second row.
        size_t cut = first.rfind(' ', 80);
        if (cut == 0 || cut == std::string::npos) cut = 80;
        // Taken before first is shortened, because it needs the tail. What exceeds 80 characters
        // here is cut off by padded.
        second = " " + first.substr(cut + (first[cut] == ' ' ? 1 : 0));
        first = first.substr(0, cut);
    }
    put_text(message_row, 1, padded(first, 80));
    put_text(int16_t(message_row + 1), 1, padded(second, 80));
}

void refuse(const std::string& why) {
    platform::console_bell();
    state.message = why;
    draw_message();
}

bool ask_yes_no(const std::string& question, const std::string& detail) {
    put_text(message_row, 1, padded("", 80));
    put_text(int16_t(message_row + 1), 1, padded("", 80));
    put_text(message_row, 2, " " + question + " ", 15, 1);
    if (!detail.empty()) put_text(int16_t(message_row + 1), 2, padded(detail, 78));
    for (;;) {
        const std::string key = upper_key(platform::wait_key());
        // Any other key only sounds the bell, so the caller gets a definite answer.
        if (key == "Y" || key == "N") {
            state.message.clear();
            draw_message();
            return key == "Y";
        }
        platform::console_bell();
    }
}

std::string upper_key(const std::string& key) {
    // Only a single a to z changes; longer key names, such as those of function keys, pass through
    // whole.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return std::string(1, char(key[0] - 'a' + 'A'));
    return key;
}

// Unlike padded, this never cuts: "7" at width 3 gets two blanks in front, while "1234" stays as
// it is.
std::string right_aligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padded(const std::string& text, size_t width) {
    return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
}

bool enter_picture_mode() {
    // If the display cannot be selected, the mode is not tried; on false none of the settings
    // below have been touched.
    if (platform::select_display(2) != 0 || platform::set_display_mode(1) != 0) return false;
    platform::set_draw_op(0);
    platform::set_clipping(0);
    platform::set_clip_window(0, 0, 319, 199);
    platform::select_font(3, 1);
    platform::set_text_justify(2, 2);
    platform::show_page(0);
    // Page 0 is shown while drawing goes to page 1, so a picture stays unseen until its page is
    // shown.
    platform::set_draw_page(1);
    platform::flush_keyboard();
    return true;
}

std::string shown_text(const std::string& text) {
    std::string shown = text;
    // One byte replaces one byte, so the text keeps its length and columns stay aligned.
    for (char& c : shown)
        if (c == '\a' || c == '\t') c = char(0xF9);
    return shown;
}

}  // namespace kit
