// The ship data screen: the ship's picture and its name, class, speed, value, hits and description
// as the player sees them, shown by View Data and by the form's Preview.
#pragma once
#include "formats/image_file.h"
#include "formats/ship_definition.h"

namespace editor {

// Clears the graphics screen, draws the data of definition and the picture held in sprite_buffer
// (a 26 x 26 block), then waits for a key. The caller restores its own screen afterwards.
void view_ship_data(const formats::ShipDefinition& definition, const formats::BlockBuffer& sprite_buffer);

}  // namespace editor
