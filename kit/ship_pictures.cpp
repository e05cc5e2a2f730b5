// The ship list with pictures (F5 in the ship list) and the import of a picture as a new ship
// (F3): a PNG, text art or a sprite file read by the picture converter's own readers, written as
// NAME.EBL and a default NAME.DEF that the ship editor loads like any ship it saved.
#include <algorithm>

#include "converters/sprite/picture_files.h"
#include "formats/image_file.h"
#include "formats/ship_definition.h"
#include "kit/comforts.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "kit/undo.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "runner/core/routines.h"

namespace kit {

namespace {

constexpr int16_t first_entry_y = 18;
constexpr int16_t entry_height = 26;  // a ship's height: the seven entries fill the screen below the caption
constexpr int16_t picture_x = 8;
constexpr int16_t text_x = 44;
constexpr size_t ship_name_length = 8;

const char* const roles[ship_list_count] = {"PLAYER", "ENEMY 0", "ENEMY 1", "ENEMY 2", "ENEMY 3", "ENEMY 4", "ENEMY 5"};
const char* const role_names[ship_list_count] = {"the player's ship", "enemy type 0", "enemy type 1", "enemy type 2",
                                                 "enemy type 3",      "enemy type 4", "enemy type 5"};

void draw_text_at(int16_t x, int16_t y, const std::string& text, int16_t colour) {
    platform::set_color(colour);
    platform::move_to(x, y);
    platform::draw_text(text);
}

// One entry: the picture as the sprite file holds it, or a crossed box saying why there is none.
void draw_entry(int i) {
    const std::string& item = state.ship_list[size_t(i)];
    const int16_t y = int16_t(first_entry_y + entry_height * i);
    const bool current = i == state.ship_row;
    formats::BlockBuffer buffer = formats::make_sprite_buffer();
    const formats::FileStatus sprite = item.empty() ? formats::FileStatus{} : formats::read_sprite_file(item, buffer);
    std::string second;
    if (!item.empty() && sprite.ok()) {
        formats::draw_block(picture_x, y, buffer);
        formats::ShipDefinition definition;
        const formats::FileStatus status = formats::read_ship_definition(formats::ship_definition_name(item), definition);
        second = status.ok() ? definition.name + " - " + definition.ship_class : "no " + formats::ship_definition_name(item);
    } else {
        platform::set_color(4);
        platform::draw_box(picture_x, y, int16_t(picture_x + 25), int16_t(y + 25), 1);
        platform::draw_line(picture_x, y, int16_t(picture_x + 25), int16_t(y + 25));
        second = item.empty() ? "no sprite file chosen" : sprite.reason;
    }
    draw_text_at(text_x, int16_t(y + 5), std::string(roles[i]) + "  " + (item.empty() ? "-" : item), current ? 14 : 15);
    draw_text_at(text_x, int16_t(y + 15), second.substr(0, 34), 7);
    if (current) {
        platform::set_color(14);
        platform::draw_box(int16_t(text_x - 4), y, 317, int16_t(y + entry_height - 2), 1);
    }
}

void draw_pictures() {
    platform::clear_page(0, 1);
    platform::set_fill_style(0, 1, 0);
    platform::set_color(11);
    platform::draw_box(0, 0, 319, 15, 3);
    draw_text_at(4, 4, "SHIPS   Up/Down   F3 import   F1 help", 15);
    for (int i = 0; i < ship_list_count; ++i) draw_entry(i);
    runner::show_frame();
}

// The pictures' texts stand left of their place, not centred.
bool enter_graphics() {
    if (!enter_picture_mode()) return false;
    platform::set_text_justify(1, 1);
    return true;
}

// The ship's name from the picture's file name: its letters, digits, _ and - up to 8, in capitals.
std::string name_from_path(const std::string& path) {
    std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    base = base.substr(0, base.find('.'));
    std::string name;
    for (char c : base) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || (c == '-' && !name.empty())) &&
            name.size() < ship_name_length)
            name += c;
    }
    return name;
}

// What keeps a typed ship name from naming NAME.EBL and NAME.DEF ("" when nothing): the ship
// editor's own rule of up to 8 letters, digits, _ and -.
std::string name_fault(const std::string& name) {
    if (name.empty() || name.size() > ship_name_length) return "A ship's name has 1 to 8 characters.";
    if (name[0] == '-') return "A name starting with - would read as an option to the archivers.";
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return "A ship's name holds letters, digits, _ and - only.";
    return "";
}

std::string ask_line_at(int16_t row, const std::string& prompt, int most) {
    put_text(row, 2, padded(prompt, 78));
    put_text(int16_t(row + 1), 2, padded("", 78));
    platform::text_locate(int16_t(row + 1), 2);
    platform::text_cursor(true);
    const std::string typed = platform::input_line(most);
    platform::text_cursor(false);
    return typed;
}

// The picture through the converter's reader for its kind. A PNG drawn at a scale (made of
// squares of one colour) is read at that scale, and colours that are not the 16 are taken as the
// nearest when the author says so.
bool read_picture(const std::string& path, const std::string& bytes, sprite::Picture& picture, std::string& why) {
    try {
        switch (sprite::picture_kind(path)) {
        case sprite::PictureKind::sprite_file: picture = sprite::read_sprite(path, bytes); return true;
        case sprite::PictureKind::text_art: picture = sprite::read_text_art(path, bytes); return true;
        case sprite::PictureKind::png: break;
        }
    } catch (const sprite::Failure& failure) {
        why = failure.what();
        return false;
    }
    int scale = 1;
    bool nearest = false;
    for (;;) {
        int squares = 1;
        try {
            picture = sprite::read_png(path, bytes, nearest, scale, squares);
            if (scale == 1 && squares > 1 && picture.width != formats::sprite_size) {
                scale = squares;
                continue;
            }
            return true;
        } catch (const sprite::Failure& failure) {
            if (scale == 1 && squares > 1) {
                scale = squares;
                continue;
            }
            why = failure.what();
            if (nearest) return false;
        }
        // Refused as it is: would the nearest colours do?
        try {
            int ignored = 1;
            (void)sprite::read_png(path, bytes, true, scale, ignored);
        } catch (const sprite::Failure&) {
            return false;
        }
        // The reason without the path, which may be long: the question names the file already.
        std::string reason = why.rfind(path + ": ", 0) == 0 ? why.substr(path.size() + 2) : why;
        reason = reason.substr(0, reason.find(" (use --nearest"));  // the converter's advice to its command line
        if (!ask_yes_no("Take the nearest colours (Y/N)?", reason)) return false;
        nearest = true;
    }
}

void import_into_list(const std::string& file_name) {
    if (std::find(state.sprite_files.begin(), state.sprite_files.end(), file_name) == state.sprite_files.end()) {
        state.sprite_files.push_back(file_name);
        std::sort(state.sprite_files.begin(), state.sprite_files.end());
    }
    if (ask_yes_no("Use " + file_name + " for " + role_names[state.ship_row] + " (Y/N)?")) {
        remember_edit(state.ship_list_history, ShipListEdit{state.ship_list, state.ship_row},
                      std::string(role_names[state.ship_row]) + "'s sprite file");
        state.ship_list[size_t(state.ship_row)] = file_name;
    }
}

}  // namespace

void ship_pictures() {
    if (!enter_graphics()) {
        refuse("The pictures need the EGA graphics mode, which this display refuses.");
        return;
    }
    try {
        for (;;) {
            draw_pictures();
            const std::string key = platform::wait_key();
            if (key == platform::key::up || key == platform::key::down) {
                const int row = state.ship_row + (key == platform::key::up ? -1 : 1);
                if (row < 0 || row >= ship_list_count) platform::console_bell();
                else state.ship_row = row;
                continue;
            }
            if (key != platform::key::function(3) && key != platform::key::function(1)) break;
            platform::set_display_mode(0);
            if (key == platform::key::function(3)) import_ship();
            else show_help(HelpTopic::ship_pictures);
            if (!enter_graphics()) return;
        }
    } catch (const platform::CloseRequested&) {
        platform::set_display_mode(0);
        throw;
    }
    platform::set_display_mode(0);
}

void import_ship() {
    draw_header("Ship list: import a picture as a new ship");
    put_text(3, 2, "A PNG in the 16 EGA colours (at any scale), text art (26 lines of 26 of . 0-9 a-f)");
    put_text(4, 2, "or a sprite file of another game becomes NAME.EBL, with a NAME.DEF of default values.");
    put_text(5, 2, "A fully transparent PNG pixel, '.' and '0' are colour 0, which the game leaves clear.");
    const std::string path = ask_line_at(8, "The picture's file (a path; Enter alone cancels):", 78);
    state.message.clear();
    if (path.empty()) return;
    std::string bytes;
    const platform::ReadResult result = platform::read_path(path, bytes);
    if (result != platform::ReadResult::ok) {
        refuse(path + ": " + platform::read_result_reason(result));
        return;
    }
    sprite::Picture picture;
    std::string why;
    if (!read_picture(path, bytes, picture, why)) {
        refuse(why);
        return;
    }
    if (picture.width != formats::sprite_size || picture.height != formats::sprite_size) {
        refuse(path + " is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
               " pixels; a ship is 26 x 26 (or a PNG of 26 x 26 squares).");
        return;
    }
    const std::string offered = name_from_path(path);
    std::string name = ask_line_at(11, "The new ship's name, up to 8 letters, digits, _ and -" +
                                           (offered.empty() ? std::string(":") : " (Enter alone: " + offered + "):"),
                                   int(ship_name_length));
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (name.empty()) name = offered;
    const std::string fault = name_fault(name);
    if (!fault.empty()) {
        refuse(fault);
        return;
    }
    const std::string sprite_name = name + ".EBL", definition_name = name + ".DEF";
    if ((platform::file_exists(sprite_name) || platform::file_exists(definition_name)) &&
        !ask_yes_no(name + " is a ship here already: replace its .EBL and .DEF (Y/N)?"))
        return;
    std::string reason;
    if (!platform::replace_file(sprite_name, sprite::sprite_bytes(picture), reason)) {
        refuse(sprite_name + " could not be written: " + reason);
        return;
    }
    formats::ShipDefinition definition;
    definition.name = name;
    const formats::FileStatus written = formats::write_ship_definition(definition_name, definition);
    if (!written.ok()) {
        refuse(definition_name + " could not be written: " + written.reason);
        return;
    }
    import_into_list(platform::find_file(sprite_name));
    state.message = "Made " + sprite_name + " and " + definition_name + ": the ship editor loads them (its Define Ship " +
                    "sets the name, class and play values).";
}

}  // namespace kit
