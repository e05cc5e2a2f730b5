// The form's questions: the text question with a default for the name and the class, and the
// console questions for the play values and the description lines, which show the text cursor
// while the author types.
#include <algorithm>

#include "editor/form.h"
#include "platform/console.h"

namespace editor {

namespace {

std::string without_outer_blanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void prompt_with_default(const std::string& title, const std::string& prompt, std::string& value,
                         int16_t max_length) {
    const std::string old_value = value;
    const int16_t prompt_length = int16_t(prompt.size());
    platform::text_color(7, 0);
    platform::text_print_line(title);
    platform::text_print_line();
    // The old value starts in the column where the typing will start.
    platform::text_print_line("Default=> " + std::string(size_t(std::max(prompt_length - 9, 0)), ' ') + old_value);
    platform::text_print(std::string(size_t(prompt_length + 1), ' '));
    platform::text_color(0, 1);
    platform::text_print(std::string(size_t(max_length), ' '));  // the blue input field
    platform::text_color(4, 0);
    platform::text_print("<" + platform::console_number(max_length));

    platform::text_color(15, 1);
    const int16_t row = platform::text_row();
    platform::text_cursor(false);
    platform::text_locate(row, 1);
    platform::text_print(prompt);
    platform::text_locate(row, prompt_length);
    platform::text_cursor(true);
    // "? " overwrites the prompt's last blank, so the echo starts inside the blue field. A comma would
    // have split the entry into two items: such an entry is asked for again.
    std::string entry;
    for (;;) {
        platform::text_print("? ");
        entry = without_outer_blanks(platform::input_line());
        if (entry.find(',') == std::string::npos) break;
        platform::text_print_line("Redo from start");
    }

    entry = entry.substr(0, size_t(max_length));
    if (entry.empty()) {
        value = old_value;
        platform::text_cursor(false);
        platform::text_locate(row, int16_t(prompt_length + 2));
        platform::text_print(value);
    } else {
        value = entry;
    }
    platform::text_cursor(false);
}

int16_t numeric_question(const std::string& prompt) {
    platform::text_cursor(true);
    int16_t answer = platform::ask_number(prompt);
    platform::text_cursor(false);
    return answer;
}

std::string line_question(const std::string& question) {
    platform::text_cursor(true);
    std::string line = platform::ask_line(question);
    platform::text_cursor(false);
    return line;
}

}  // namespace editor
