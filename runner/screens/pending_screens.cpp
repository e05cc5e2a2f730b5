// Temporary placeholders for the end-of-game sequences and the menu's information screens: each
// returns at once until the screens themselves replace this file.
#include <string>

#include "runner/core/routines.h"

namespace runner {

void game_over() {}
void victory_sequence() {}
void high_score_step() {}
void show_text_file(const std::string&) {}
void information_sequence() {}
void controls_screen() {}
void options_screen() {}

}  // namespace runner
