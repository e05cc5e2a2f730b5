// The editor's one state record: the ship being edited, its file names, the drawing settings, the
// command key of the current pass and the two image block buffers.
#pragma once
#include <cstdint>
#include <string>

#include "formats/image_file.h"
#include "formats/ship_definition.h"

namespace editor {

struct EditorState {
    formats::ShipDefinition definition;     // name, class, description and play values
    std::string sprite_file_name;           // what Save writes; shown in the menu panel
    std::string definition_file_name;
    int16_t current_colour = 14;            // the painting colour
    bool grid_shown = true;                 // the enlarged view shows its grid
    bool border_shown = true;               // the frame around the actual-size view
    bool saved = true;                      // nothing changed since the last save
    bool crosshair_pointer = false;         // Pointer chose the crosshair cursor
    std::string key;                        // the command key of the current pass, upper case
    int16_t file_list_top = 1;              // the file dialog's first row, kept between openings

    // The coordinates readout: the last pointer position seen, the last cell computed and the
    // text on the screen.
    int16_t pointer_x = 0;
    int16_t pointer_y = 0;
    int16_t cell_column = 0;
    int16_t cell_row = 0;
    std::string readout = " 0, 0";

    // The sprite picture captured when View Data or Define Ship was chosen (a 26 x 26 block), and the
    // whole screen around those commands.
    formats::BlockBuffer sprite_buffer = formats::make_sprite_buffer();
    formats::BlockBuffer screen_buffer = formats::make_screen_buffer();
};

// The one instance, shared by every routine of the editor.
extern EditorState state;

}  // namespace editor
