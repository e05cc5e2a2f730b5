// Console line input with echo and the console questions built on it, the console way of writing
// numbers, and the bell.
#include <cctype>

#include "platform/console.h"
#include "platform/console_internal.h"
#include "platform/machine.h"

namespace platform {

namespace {

// Takes back the last echoed character: the cursor steps back one cell (to the end of the line
// above when it stands at the start of a line) and that cell becomes blank.
void erase_last_echo() {
    if (console.wrap_pending) {
        console.wrap_pending = false;
    } else if (machine.cursor_column > 1) {
        --machine.cursor_column;
    } else if (machine.cursor_row > 1) {
        --machine.cursor_row;
        machine.cursor_column = int16_t(console_columns());
    } else {
        return;
    }
    put_console_cell(machine.cursor_row, machine.cursor_column, ' ');
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A decimal 16-bit integer with an optional sign; blanks around it are allowed, none inside.
bool parse_integer16(const std::string& entry, int16_t& value) {
    std::string text = trimmed(entry);
    if (text.empty()) {
        value = 0;  // an empty answer counts as 0
        return true;
    }
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return false;
    int32_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(uint8_t(text[i]))) return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 32768) return false;
    }
    int32_t result = negative ? -magnitude : magnitude;
    if (result > 32767) return false;
    value = int16_t(result);
    return true;
}

// Splits an entry into comma-separated items: blanks around an item are dropped, and an item in
// double quotes may hold commas (the quotes are not part of it). False for text after a closing
// quote.
bool split_items(const std::string& entry, std::vector<std::string>& items) {
    items.clear();
    size_t i = 0;
    for (;;) {
        while (i < entry.size() && entry[i] == ' ') ++i;
        std::string item;
        if (i < entry.size() && entry[i] == '"') {
            size_t close = entry.find('"', i + 1);
            if (close == std::string::npos) {
                item = entry.substr(i + 1);  // an open quote runs to the end of the line
                i = entry.size();
            } else {
                item = entry.substr(i + 1, close - i - 1);
                i = close + 1;
                while (i < entry.size() && entry[i] == ' ') ++i;
                if (i < entry.size() && entry[i] != ',') return false;
            }
        } else {
            size_t comma = entry.find(',', i);
            item = trimmed(entry.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
            i = comma == std::string::npos ? entry.size() : comma;
        }
        items.push_back(item);
        if (i >= entry.size()) return true;
        ++i;  // past the comma
    }
}

void redo_from_start() { text_print_line("Redo from start"); }

}  // namespace

std::string input_line(int max_length) {
    std::string line;
    for (;;) {
        draw_graphics_cursor(machine.cursor_visible);
        std::string key_text = wait_key();
        draw_graphics_cursor(false);
        if (key_text == key::enter) break;
        if (key_text == key::backspace) {
            if (!line.empty()) {
                line.pop_back();
                erase_last_echo();
            }
            continue;
        }
        if (key_text == key::escape) {
            // Esc takes back the whole entry.
            while (!line.empty()) {
                line.pop_back();
                erase_last_echo();
            }
            continue;
        }
        // Extended keys and other control keys are not part of a line.
        if (key_text.size() != 1 || uint8_t(key_text[0]) < 0x20) continue;
        if (max_length > 0 && int(line.size()) >= max_length) continue;
        line += key_text;
        text_print(key_text);
    }
    text_print("\n");
    return line;
}

int16_t ask_number(const std::string& prompt) {
    for (;;) {
        text_print(prompt + "? ");
        std::string entry = input_line();
        int16_t value = 0;
        // More than one comma-separated item is as unusable as a word.
        if (entry.find(',') == std::string::npos && parse_integer16(entry, value)) return value;
        redo_from_start();
    }
}

std::vector<std::string> ask_items(const std::string& prompt, int count) {
    for (;;) {
        text_print(prompt + "? ");
        std::string entry = input_line();
        std::vector<std::string> items;
        if (split_items(entry, items) && int(items.size()) == count) return items;
        redo_from_start();
    }
}

std::string ask_line(const std::string& prompt) {
    text_print(prompt);
    return input_line();
}

std::string console_number(int32_t value) {
    if (value < 0) return "-" + std::to_string(-int64_t(value)) + " ";
    return " " + std::to_string(value) + " ";
}

void console_bell() {
    trace_event("bell");
    speaker_beep();
}

}  // namespace platform
