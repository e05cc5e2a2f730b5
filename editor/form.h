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

// The console question for a play value: the prompt, "? " and one 16-bit integer, asked again after
// "Redo from start" until the entry is one; an empty entry counts as 0.
int16_t numeric_question(const std::string& prompt);
// The whole line typed after the question (no "? ", commas kept), for a description line.
std::string line_question(const std::string& question);

// The edit screens of the form's letters, each on a cleared text screen, changing the definition
// in place: A the name, B the class, C the four description lines, D the speed, E the shooting rate,
// F the score value, G the hits.
void edit_name(formats::ShipDefinition& definition);
void edit_class(formats::ShipDefinition& definition);
void edit_description(formats::ShipDefinition& definition);
void edit_speed(formats::ShipDefinition& definition);
void edit_shoot_rate(formats::ShipDefinition& definition);
void edit_value(formats::ShipDefinition& definition);
void edit_hits(formats::ShipDefinition& definition);

}  // namespace editor
