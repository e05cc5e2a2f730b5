// The comforts of the kit's editors, each in a file of its own: the wave picture and its flight,
// trying a wave in the runner, the ship pictures and the picture import, the texts editor and the
// help screens. The editors call them from their key dispatch.
#pragma once
#include <string>

namespace kit {

// The current wave in the graphics mode: each slot's ship, its flight path by the runner's own
// pattern step, the bonus items' fall and the player's zone (F5); or flown frame by frame as the
// runner flies it, without the player (F6). Any other key returns; F5 and F6 switch between them.
// Both leave the text screen to be drawn again.
void wave_picture(bool fly);

// Plays the game from the current wave in the runner's own code, in a scratch copy of the game,
// and comes back to the wave editor. "" when played, else why it could not be.
std::string try_wave();

// The ship list's seven entries with their pictures, in the graphics mode (Up and Down choose).
void ship_pictures();
// Reads a PNG or text art file through the picture converter's reader and makes it a new ship:
// NAME.EBL and a default NAME.DEF. Asks on the message line; reports on it.
void import_ship();

// The texts editor of the menu: story.txt, victory.txt, readme.txt and the labels of zeb_m.dat
// and zeb_i.dat.
void texts_editor();

// What the keys of the screen shown do and what its current field means, until a key.
enum class HelpTopic { menu, waves, wave_picture, ship_list, ship_pictures, title_maker, texts_choice, text_lines, labels };
void show_help(HelpTopic topic);

}  // namespace kit
