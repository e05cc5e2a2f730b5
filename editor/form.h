// The ship parameters form: the 80 x 25 text screen on which the author edits the ship's name,
// class, description and play values, with one edit screen for each of the letters A to G.
#pragma once
#include <cstdint>
#include <string>

#include "formats/ship_definition.h"

namespace editor {

// Switches the display to text mode, runs the form until Q and returns in text mode; the caller
// switches back to graphics and restores its screen. Any of A to G clears saved. Preview shows the
// ship data screen with the picture of the editor's sprite buffer, captured when the command was chosen.
void ship_parameters_form(formats::ShipDefinition& definition, bool& saved);

// The text question with a default, for the name and the class: value is both the default shown and
// the result, cut to max_length characters; an empty entry keeps it.
void prompt_with_default(const std::string& title, const std::string& prompt, std::string& value,
                         int16_t max_length);

}  // namespace editor
