// Load: the scrolling list of sprite files in the menu panel, the question about unsaved work, and
// the loading of the chosen sprite file with its ship definition file.
#include "editor/file_list.h"
#include "editor/routines.h"
#include "editor/state.h"
#include "formats/image_file.h"
#include "formats/ship_definition.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/program.h"

namespace editor {

namespace {

constexpr int16_t rows_shown = 11;
constexpr int16_t last_top = int16_t(file_list_size) - rows_shown;  // 245: the last row shows entry 255
const std::string select_prompt = "Select file to load.";
const std::string up_arrow = "     \x1e     ";
const std::string down_arrow = "     \x1f     ";

void show_list(const FileList& list) {
    platform::mouse_show(0);
    platform::set_fill_style(0, 0, 0);
    platform::draw_box(220, 25, 318, 139, 2);
    platform::set_color(7);
    for (int16_t k = 0; k < rows_shown; ++k)
        draw_centred(270, int16_t(32 + 10 * k), list.entries[size_t(state.file_list_top + k)], 7);
    platform::set_fill_style(0, 1, 0);
    platform::mouse_show(1);
}

// The definition file of a sprite file: its name up to the first dot, at most 8 characters, and
// ".DEF".
std::string definition_name_of(const std::string& sprite_name) {
    std::string name = formats::ship_definition_name(sprite_name);
    return name.substr(0, name.size() - 4) + ".DEF";
}

// Reads the chosen pair; what was read before an error stays. Returns the error code or 0.
int16_t load_pair(const std::string& name) {
    state.sprite_file_name = name;
    formats::FileStatus status = formats::read_sprite_file(name, state.sprite_buffer);
    if (!status.ok()) return status.code;
    formats::draw_block(35, 35, state.sprite_buffer);
    platform::set_color(8);
    redraw_enlarged_view();
    state.definition_file_name = definition_name_of(name);
    status = formats::read_ship_definition(state.definition_file_name, state.definition);
    return status.code;
}

// Waits in the list for a row with a file (returns its name) or a right click (returns "").
std::string choose_file(FileList& list) {
    for (;;) {
        int16_t buttons = platform::mouse_buttons();
        int16_t x = 0, y = 0;
        platform::mouse_position(x, y);
        if (buttons == 2) return "";
        if (buttons == 0) platform::wait_for_input(idle_wait_ms);
        if (buttons != 1 || !(x > 219 && x < 319)) continue;
        if (y > 135 && y < 151) {
            // The arrows scroll one row a poll for as long as the button is held.
            state.file_list_top = std::min<int16_t>(int16_t(state.file_list_top + 1), last_top);
            show_list(list);
            continue;
        }
        if (y > 11 && y < 27) {
            state.file_list_top = std::max<int16_t>(int16_t(state.file_list_top - 1), 1);
            show_list(list);
            continue;
        }
        if (y < 27 || y >= 135) continue;

        const std::string& entry = list.entries[size_t(state.file_list_top + (y - 27) / 10)];
        wait_release();
        state.key.clear();
        platform::mouse_show(0);
        if (!state.saved) {
            erase_message(select_prompt);
            show_message("Save current (Y/N)?", 15);
            wait_key();
            erase_message("Save current (Y/N)?");
            platform::set_color(15);
            if (state.key == "Y") {
                const bool had_name = !state.sprite_file_name.empty();
                save_ship();
                // A ship without a name was given one, drawn where the panel shows the name: here
                // that place is the down arrow's.
                if (!had_name) {
                    draw_file_name(1);
                    draw_centred(270, 147, down_arrow, 15);
                }
            }
            state.key.clear();
        }
        std::string name = listed_file_name(entry);
        if (!name.empty()) return name;
        // A row without a file is refused; the current name stays the sprite's.
        platform::console_bell();
        platform::mouse_show(1);
    }
}

void restore_panel() {
    platform::set_fill_style(0, 1, 0);
    platform::mouse_show(0);
    erase_message(select_prompt);
    platform::set_color(15);
    platform::draw_box(219, 15, 319, 151, 3);
    draw_menu_items();
    draw_file_name(15);
    platform::mouse_show(1);
    wait_release();
    state.key.clear();
}

}  // namespace

void load_dialog() {
    try {
        platform::set_fill_style(0, 1, 0);
        platform::draw_box(219, 15, 319, 151, 3);
        platform::set_color(15);
        draw_centred(270, 20, up_arrow, 15);
        draw_centred(270, 147, down_arrow, 15);
        platform::mouse_cursor(8, 15);
        platform::mouse_show(1);
        FileList list = list_sprite_files();
        platform::mouse_show(0);
        platform::mouse_cursor(0, 15);
        show_list(list);
        show_message(select_prompt, 15);
        platform::mouse_show(1);

        std::string name = choose_file(list);
        if (!name.empty()) {
            int16_t code = load_pair(name);
            if (code != formats::error_none) {
                platform::set_fill_style(0, 0, 0);
                platform::draw_box(220, 25, 318, 139, 2);
                // The prompt is taken away first, so that the error reads clearly on its own.
                erase_message(select_prompt);
                show_file_error(code);
            } else {
                state.key.clear();
                platform::mouse_show(1);
            }
        }
    } catch (const platform::CloseRequested&) {
        restore_panel();
        throw;
    }
    restore_panel();
}

}  // namespace editor
