// Start-up rules that the tests reach: the sound device chosen from the saved setting and the card,
// the star field's placing, and the values a new game starts from.
#pragma once
#include <cstdint>
#include <string>

namespace runner {

// A found FM chip wins over any saved setting; a saved "SoundBlaster" without one falls back to
// "PC Speaker"; anything else stays as saved.
std::string resolved_sound_device(int16_t fm_found, const std::string& saved);
// The window's title: the game's name, the first item of dosname.dat; "" without a readable one.
std::string window_title_of_game();
// All 21 stars get a speed of 2..5 and a place of 1..320 by 1..200, whatever the star count.
void place_stars();
// The counters, flags and slots a game starts with; the draw page 1 cleared.
void start_new_game();
// One frame of the title screen on page 1: the stars when zeb_t.dat asks for them, the title and
// the four lines centred, with the text justified to the centre as title_screen sets it. The kit's
// Title Maker previews a title with it.
void draw_title_frame();

}  // namespace runner
