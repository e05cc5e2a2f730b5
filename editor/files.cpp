// Save and Save as: the sprite file and its ship definition file written as a pair under the
// current names, the question before overwriting, the typed base name and the error display.
#include "editor/routines.h"
#include "editor/state.h"
#include "formats/image_file.h"
#include "formats/ship_definition.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"

namespace editor {

namespace {

constexpr size_t typed_name_limit = 8;

bool name_character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// DOS found no file by an empty name or one with nothing before its dot: "Bad file name" (64).
bool usable_file_name(const std::string& name) {
    return platform::plain_name(name) && name.front() != '.';
}

void draw_typed_name(const std::string& typed, int16_t colour) { show_message(typed, colour); }

}  // namespace

void show_file_error(int16_t code) {
    // Every file of the editor is opened, read or written and closed within one operation, so
    // none is left open here.
    const std::string text = "ERROR: " + std::to_string(code);
    show_message(text, 12);
    wait_key();
    erase_message(text);
}

void save_ship() {
    // A ship that has no name yet (a fresh editor) is given one first, as Save as asks for it.
    if (state.sprite_file_name.empty()) {
        save_as();
        return;
    }
    const std::string& sprite_name = state.sprite_file_name;
    if (!usable_file_name(sprite_name)) {
        show_file_error(formats::error_bad_file_name);
        return;
    }
    if (platform::file_exists(sprite_name)) {
        show_message("Overwrite file (Y/N)?", 15);
        wait_key();
        erase_message("Overwrite file (Y/N)?");
        platform::set_color(15);
        if (state.key == "N") return;
        state.key.clear();
    }
    // DOS refused to write a read-only file. Both files are looked at before either is written,
    // so a refusal never leaves a new picture beside an old definition.
    if (platform::file_read_only(sprite_name) || platform::file_read_only(state.definition_file_name)) {
        show_file_error(formats::error_access_denied);
        return;
    }
    formats::capture_block(35, 35, 60, 60, state.sprite_buffer);
    formats::FileStatus status =
        formats::write_image_file(sprite_name, state.sprite_buffer, uint16_t(formats::sprite_block_size));
    if (status.ok()) {
        status = usable_file_name(state.definition_file_name)
                     ? formats::write_ship_definition(state.definition_file_name, state.definition)
                     : formats::FileStatus{formats::error_bad_file_name, ""};
    }
    if (!status.ok()) {
        show_file_error(status.code);
        return;
    }
    state.saved = true;
    platform::set_color(15);
    state.key.clear();
}

void type_file_name() {
    const std::string old_sprite_name = state.sprite_file_name;
    const std::string old_definition_name = state.definition_file_name;
    state.sprite_file_name.clear();
    state.definition_file_name.clear();
    std::string typed;
    try {
        // The old name is drawn again in the panel's blue, which takes it away.
        draw_centred(270, 145, old_sprite_name, 1);
        show_message("Type <filename>", 15);
        show_message("      filename ", 11);
        wait_key();
        erase_message("Type <filename>");
        platform::set_color(15);
        while (state.key != platform::key::escape) {
            const std::string& key = state.key;
            if (key == platform::key::enter) {
                draw_typed_name(typed, 0);
                state.sprite_file_name = typed + ".EBL";
                state.definition_file_name = typed + ".DEF";
                draw_file_name(15);
                platform::set_color(state.current_colour);
                return;
            }
            if (key == platform::key::backspace || key == "\x0e") {
                draw_typed_name(typed, 0);
                if (!typed.empty()) typed.pop_back();
                draw_typed_name(typed, 15);
            } else if (key.size() == 1 && name_character(key[0])) {
                draw_typed_name(typed, 0);
                if (typed.size() >= typed_name_limit) {
                    platform::console_bell();
                } else {
                    typed += key;
                }
                draw_typed_name(typed, 15);
            } else {
                platform::console_bell();
            }
            wait_key();
        }
    } catch (const platform::CloseRequested&) {
        // A window closed in the middle of typing leaves the names as they were, as Esc does.
        state.sprite_file_name = old_sprite_name;
        state.definition_file_name = old_definition_name;
        draw_file_name(15);
        throw;
    }
    state.sprite_file_name = old_sprite_name;
    state.definition_file_name = old_definition_name;
    draw_typed_name(typed, 0);
    draw_file_name(15);
    platform::set_color(state.current_colour);
    state.key.clear();
}

void save_as() {
    type_file_name();
    if (state.key == platform::key::enter && !state.sprite_file_name.empty()) save_ship();
    state.key.clear();
}

}  // namespace editor
