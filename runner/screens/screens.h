// The small rules of the end-of-game and menu screens that the tests reach: how a typed name is
// kept, how a high-score line reads, the options screen's sound cycle, the controls screen's lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/item_file.h"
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

// The pages the text viewer makes of an open text file: 18 lines a page, a line "*" ending its page
// early (kept as an empty line). The kit's texts editor shows the same page breaks.
std::vector<std::vector<std::string>> text_file_pages(formats::ItemFile& file);
// One page on page 1 as the viewer draws it: the heading the file's name calls for (story.txt the
// heading of zeb_i.dat, victory.txt "VICTORY", readme.txt none), then the lines centred.
void draw_text_page(const std::string& name, const std::vector<std::string>& lines);

}  // namespace runner
