// The small rules of the end-of-game and menu screens that the tests reach: how a typed name is
// kept, how a high-score line reads, the options screen's sound cycle, the controls screen's lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runner/core/state.h"

namespace runner {

// The longest name the high-score table keeps.
constexpr size_t name_length = 25;

// A typed name as the table keeps it: its first 25 characters, each double quote turned into an
// apostrophe, since Game.CFG writes names in double quotes.
std::string entered_name(const std::string& typed);
// "name - score": the name, " -", the score with a blank in place of a plus sign.
std::string high_score_line(const HighScore& entry);

// The device that "S" on the options screen turns sound_device into. An unknown setting counts as
// "No Sound", as the sound effects treat it.
std::string next_sound_device(const std::string& device, int16_t fm_found);

// One line of the controls screen: drawn with draw_edged_text in the small font.
struct ControlsLine {
    int16_t y = 0;
    int16_t edge = 0;
    int16_t face = 0;
    std::string text;
};
// The seven steps of the controls screen, each a list of lines in drawing order.
const std::vector<std::vector<ControlsLine>>& controls_steps();

}  // namespace runner
