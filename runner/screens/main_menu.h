// The main menu's small rules, shared with the tests: the highlight's colour cycle, the frame's
// half width and the best-score line.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "runner/core/state.h"

namespace runner {

// The next highlight colour: one up, one more when that is the frame's fill colour, 0 after 15.
int16_t next_highlight_colour(int16_t colour, int16_t fill_colour);
// Half the frame width: 4 pixels a character of the longest entry, and 8 more.
int16_t menu_half_width(const std::array<std::string, menu_entry_count>& entries);
// "High Score:" and the score as signed decimal, a blank in place of a plus sign.
std::string high_score_text(int32_t best_score);

// One frame of the menu on page 1, shown: the stars when zeb_m.dat asks for them, the title, the best
// score, the frame and the entries, the highlight box about entry selection in highlight_colour.
// The kit's texts editor previews a menu with it.
void draw_menu_frame(int16_t half_width, int16_t selection, int16_t highlight_colour);

}  // namespace runner
