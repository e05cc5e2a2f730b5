// The ship list editor: the seven entries of ship.lst, each one of the directory's sprite files,
// with the name and class its ship definition gives.
#include <algorithm>
#include <cctype>

#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "kit/routines.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace kit {

namespace {

constexpr int16_t list_row = 6;
const char* const ship_roles[ship_list_count] = {"Player's ship", "Enemy type 0", "Enemy type 1", "Enemy type 2",
                                                 "Enemy type 3",  "Enemy type 4", "Enemy type 5"};

bool same_text(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Sprite files whose names an item of ship.lst can hold as it is.
void find_sprite_files() {
    state.sprite_files.clear();
    for (const std::string& name : platform::find_files("*.ebl"))
        if (platform::plain_name(name) && name.find_first_of(",\"") == std::string::npos && name.front() != ' ' &&
            !same_text(name, "temp.ebl"))  // the ship editor's own screen file
            state.sprite_files.push_back(name);
}

void load_ship_list() {
    state.ship_list.fill("");
    state.message.clear();
    formats::ItemFile file;
    try {
        formats::open_item_file(file, "ship.lst");
    } catch (const formats::FileError&) {
        state.message = "There is no ship.lst yet: saving makes one.";
        return;
    }
    try {
        for (std::string& item : state.ship_list) item = formats::read_text(file);
    } catch (const formats::FileError& e) {
        state.message = std::string(e.what()) + "; the entries read are shown.";
    }
}

// The ship's name and class from its definition, or what keeps them from being read.
std::string ship_details(const std::string& item) {
    if (item.empty()) return "(no sprite file chosen)";
    std::string details;
    if (!platform::file_exists(item)) details = "(the sprite file is missing) ";
    formats::ShipDefinition definition;
    const std::string def_name = formats::ship_definition_name(item);
    const formats::FileStatus status = formats::read_ship_definition(def_name, definition);
    if (status.code == formats::error_file_not_found) return details + "(no " + def_name + ")";
    if (!status.ok()) return details + "(" + status.reason + ")";
    return details + padded(definition.name, 22) + " " + definition.ship_class;
}

void draw_ship_list() {
    for (int i = 0; i < ship_list_count; ++i) {
        const bool current = i == state.ship_row;
        const std::string& item = state.ship_list[size_t(i)];
        put_text(int16_t(list_row + i), 2, padded(ship_roles[i], 15));
        put_text(int16_t(list_row + i), 17, " " + padded(item, 14), current ? 15 : 7, current ? 1 : 0);
        put_text(int16_t(list_row + i), 33, padded(ship_details(item), 47));
    }
}

void draw_ship_list_screen() {
    draw_header("Ship list");
    put_text(3, 2, "The seven ships of ship.lst: the player's ship, then the six enemy types.");
    put_text(5, 2, "Ship");
    put_text(5, 18, "Sprite file");
    put_text(5, 33, "Name                   Class");
    put_text(15, 2, "Sprite files here: " + std::to_string(state.sprite_files.size()));
    put_text(17, 2, "Up/Down: choose a ship   Left/Right or Space: the sprite file before/after");
    put_text(18, 2, "F2: save ship.lst   Esc: back to the main menu");
    draw_message();
    draw_ship_list();
}

void change_sprite(int step) {
    if (state.sprite_files.empty()) {
        refuse("There are no sprite files (.EBL) here: draw one with the ship editor.");
        return;
    }
    const auto count = int(state.sprite_files.size());
    std::string& item = state.ship_list[size_t(state.ship_row)];
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (same_text(state.sprite_files[size_t(i)], item)) at = i;
    at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    item = state.sprite_files[size_t(at)];
    state.changed = true;
    state.message.clear();
}

std::string ship_list_text() {
    std::string text;
    for (const std::string& item : state.ship_list) text += formats::record({item});
    return text;
}

bool save_ship_list() {
    for (const std::string& item : state.ship_list)
        if (item.empty()) {
            refuse("Every ship needs a sprite file before ship.lst can be saved.");
            return false;
        }
    std::string reason;
    if (!platform::replace_file("ship.lst", ship_list_text(), reason)) {
        refuse("ship.lst could not be written: " + reason);
        return false;
    }
    state.changed = false;
    state.message = "Saved ship.lst.";
    return true;
}

bool leave_ship_list() {
    if (!state.changed) return true;
    if (!ask_yes_no("Save changes (Y/N)?")) return true;
    return save_ship_list();
}

// One key; true when the editor is left.
bool ship_list_key(const std::string& key) {
    if (key == platform::key::up || key == platform::key::down) {
        const int row = state.ship_row + (key == platform::key::up ? -1 : 1);
        if (row < 0 || row >= ship_list_count) platform::console_bell();
        else state.ship_row = row;
    } else if (key == platform::key::left) {
        change_sprite(-1);
    } else if (key == platform::key::right || key == " ") {
        change_sprite(1);
    } else if (key == platform::key::function(2)) {
        save_ship_list();
    } else if (key == platform::key::escape) {
        return leave_ship_list();
    } else {
        platform::console_bell();
    }
    return false;
}

}  // namespace

void ship_list_editor() {
    state.screen = Screen::ship_list;
    state.ship_row = 0;
    state.changed = false;
    find_sprite_files();
    load_ship_list();
    draw_ship_list_screen();
    try {
        for (;;) {
            if (ship_list_key(platform::wait_key())) break;
            draw_message();
            draw_ship_list();
        }
    } catch (const platform::CloseRequested&) {
        (void)leave_ship_list();
        throw;
    }
    state.screen = Screen::menu;
    state.message.clear();
}

}  // namespace kit
