// The command loop: the mouse zones and keys that choose the eleven commands, and the commands
// that belong to the loop itself (Quit, Pointer, New, View Data, Define Ship) with the question
// that guards unsaved work.
#include "editor/form.h"
#include "editor/routines.h"
#include "editor/ship_data.h"
#include "editor/state.h"
#include "formats/image_file.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/program.h"

namespace editor {

namespace {

constexpr const char* menu_letters = "NSALCBGPDVQ";  // item i of the menu panel chooses letter i
constexpr const char* screen_file_name = "temp.ebl";

bool in_menu(int16_t x, int16_t y) { return x > 219 && x < 319 && y > 19 && y < 130; }
bool in_bottom_panel(int16_t x, int16_t y) { return x > 20 && x < 319 && y > 151 && y < 199; }

// One pass after another until a key or a menu click gives a command key. A pass that found
// nothing sleeps until the next input, so the loop costs nothing while the author thinks.
void poll_for_command() {
    do {
        int16_t x = 0, y = 0;
        platform::mouse_position(x, y);
        bool moved = x != state.pointer_x || y != state.pointer_y;
        if (moved) update_readout(x, y);
        bool left = (platform::mouse_buttons() & 1) != 0;
        if (left) {
            platform::mouse_position(x, y);
            if (in_menu(x, y)) {
                state.key = std::string(1, menu_letters[(y - 20) / 10]);
                wait_release();
                return;
            }
            if (in_enlarged_view(x, y)) {
                paint_cell();
            } else if (in_bottom_panel(x, y)) {
                choose_colour(x, y);
            }
        }
        state.key = upper_case_key(platform::read_key());
        if (state.key.empty() && !moved && !left) platform::wait_for_input(idle_wait_ms);
    } while (state.key.empty());
}

void pointer_command() {
    state.crosshair_pointer = !state.crosshair_pointer;
    platform::mouse_cursor(state.crosshair_pointer ? 2 : 0, 15);
}

void new_command() {
    ask_save_current();
    // Only a ship the author chose not to keep is forgotten with its names; otherwise the picture
    // alone is blanked and the names stay.
    if (state.key == "N") {
        formats::reset_ship_definition(state.definition);
        state.sprite_file_name = "Default.EBL";
        state.definition_file_name = "Default.DEF";
    }
    state.key.clear();
    screen_setup();
    state.readout = " 0, 0";
}

// Runs the commands of the key in their fixed order, each seeing the key as the one before left
// it. Returns false when Quit was confirmed.
bool run_command() {
    if (state.key == "Q") {
        ask_save_current();
        show_message("QUIT NOW (Y/N)?", 15);
        wait_key();
        erase_message("QUIT NOW (Y/N)?");
        platform::set_color(15);
        if (state.key == "Y") return false;
        state.key.clear();
    }
    if (state.key == "P") pointer_command();
    if (state.key == "N") new_command();
    if (state.key == "G") toggle_grid();
    if (state.key == "B") toggle_border();
    if (state.key == "V") view_data();
    if (state.key == "D") define_ship();
    if (state.key == "A") save_as();
    if (state.key == "S") save_ship();
    if (state.key == "L") load_dialog();
    if (state.key == "C") colour_swap();
    return true;
}

// The screen goes to "temp.ebl" around the ship data screen and the form. The file is written and
// read back as always; when either fails the copy still in memory brings the screen back, and the
// failure is shown once the screen is there.
int16_t save_screen() {
    formats::capture_block(35, 35, 60, 60, state.sprite_buffer);
    formats::capture_block(0, 0, 319, 199, state.screen_buffer);
    return formats::write_image_file(screen_file_name, state.screen_buffer, uint16_t(formats::screen_block_size)).code;
}

void restore_screen(int16_t write_code) {
    formats::BlockBuffer read_back = formats::make_screen_buffer();
    int16_t code = formats::read_image_file(screen_file_name, read_back).code;
    if (code == formats::error_none && formats::block_width(read_back) == 320 && formats::block_height(read_back) == 200) {
        state.screen_buffer = std::move(read_back);
    } else if (code == formats::error_none) {
        code = formats::error_not_image_file;
    }
    formats::draw_block(0, 0, state.screen_buffer);
    if (write_code != formats::error_none) code = write_code;
    if (code != formats::error_none) {
        show_file_error(code);
        state.key.clear();
    }
}

}  // namespace

void ask_save_current() {
    state.key.clear();
    if (state.saved) return;
    show_message("Save current (Y/N)?", 15);
    wait_key();
    erase_message("Save current (Y/N)?");
    platform::set_color(15);
    if (state.key == "Y") {
        save_ship();
        state.key.clear();
    }
}

void view_data() {
    int16_t write_code = save_screen();
    try {
        view_ship_data(state.definition, state.sprite_buffer);
    } catch (const platform::CloseRequested&) {
        restore_screen(write_code);
        throw;
    }
    state.key.clear();
    restore_screen(write_code);
}

void define_ship() {
    int16_t write_code = save_screen();
    try {
        ship_parameters_form(state.definition, state.saved);
    } catch (const platform::CloseRequested&) {
        platform::set_display_mode(1);
        restore_screen(write_code);
        throw;
    }
    platform::set_display_mode(1);
    state.key.clear();
    restore_screen(write_code);
}

void command_loop() {
    state.readout = " 0, 0";
    platform::set_color(state.current_colour);
    for (;;) {
        poll_for_command();
        platform::mouse_show(0);
        bool go_on = run_command();
        platform::set_color(state.current_colour);
        platform::mouse_show(1);
        if (!go_on) return;
    }
}

}  // namespace editor
