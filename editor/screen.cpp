// The editor screen: title bar, menu panel, the two views' frames, the bottom panel; the message
// line every question and error uses; the key wait and the button release wait.
#include <array>

#include "editor/routines.h"
#include "editor/state.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mouse.h"

namespace editor {

namespace {

constexpr int16_t message_x = 110;
constexpr int16_t message_y = 146;

// Each item is drawn in white, then its hot-key text over it in yellow, so only the hot letter
// turns yellow. Every text is 11 characters, so they all start at the same x.
struct MenuItem {
    const char* text;
    const char* hot;
};

constexpr std::array<MenuItem, 11> menu_items{{
    {"New        ", "N          "},
    {"Save       ", "S          "},
    {"Save as... ", "     a     "},
    {"Load...    ", "L          "},
    {"Color Swap ", "C          "},
    {"Border     ", "B          "},
    {"Grid       ", "G          "},
    {"Pointer    ", "P          "},
    {"Define Ship", "D          "},
    {"View Data  ", "V          "},
    {"Quit       ", "Q          "},
}};

void draw_text_at(int16_t x, int16_t y, const std::string& text) {
    platform::move_to(x, y);
    platform::draw_text(text);
}

}  // namespace

void draw_centred(int16_t x, int16_t y, const std::string& text, int16_t colour) {
    platform::set_color(colour);
    draw_text_at(x, y, text);
}

void draw_menu_items() {
    platform::set_color(15);
    for (size_t i = 0; i < menu_items.size(); ++i) draw_text_at(270, int16_t(25 + 10 * i), menu_items[i].text);
    platform::set_color(14);
    for (size_t i = 0; i < menu_items.size(); ++i) draw_text_at(270, int16_t(25 + 10 * i), menu_items[i].hot);
}

void draw_file_name(int16_t colour) { draw_centred(270, 145, state.sprite_file_name, colour); }

void screen_setup() {
    state.border_shown = true;
    state.grid_shown = true;
    platform::set_color(15);
    platform::set_back_color(1);
    platform::set_fill_style(0, 1, 0);
    platform::clear_page(0, 0);

    platform::draw_box(0, 0, 319, 199, 1);
    platform::draw_box(0, 0, 319, 15, 3);
    platform::set_text_justify(2, 2);
    draw_text_at(159, 8, "ZEB SHIP EDITOR Ver 1.1");

    platform::draw_box(219, 15, 319, 199, 3);
    draw_menu_items();

    draw_centred(48, 27, "Actual", 14);
    platform::set_color(15);
    platform::draw_box(34, 34, 61, 61, 1);
    draw_centred(133, 27, "Enlarged", 14);

    // The blank enlarged view: every cell's outline in dark grey, then the view's frame.
    platform::set_color(8);
    for (int16_t i = 0; i < 26; ++i)
        for (int16_t j = 0; j < 26; ++j)
            platform::draw_box(int16_t(80 + 4 * i), int16_t(35 + 4 * j), int16_t(84 + 4 * i), int16_t(39 + 4 * j), 1);
    platform::draw_box(79, 34, 184, 139, 1);

    draw_centred(46, 95, " 0, 0", 15);
    platform::draw_box(0, 151, 319, 199, 3);
    draw_palette();
    draw_file_name(15);
}

void show_message(const std::string& text, int16_t colour) { draw_centred(message_x, message_y, text, colour); }

void erase_message(const std::string& text) { draw_centred(message_x, message_y, text, 0); }

std::string upper_case_key(std::string key_text) {
    // Only a one-character key has a letter to raise; an extended key keeps its scan code.
    if (key_text.size() == 1 && key_text[0] >= 'a' && key_text[0] <= 'z') key_text[0] = char(key_text[0] - 'a' + 'A');
    return key_text;
}

void wait_key() {
    state.key.clear();
    state.key = upper_case_key(platform::wait_key());
}

void wait_release() {
    while (platform::mouse_buttons() != 0) platform::wait_for_input(idle_wait_ms);
}

}  // namespace editor
