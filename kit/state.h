// The kit menu's one state record: the screen shown, the line under it, the cell being typed, and
// what each of the three editors of the menu holds while it runs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/title_file.h"
#include "formats/wave_file.h"

namespace kit {

constexpr int ship_list_count = 7;  // the player's ship, then enemy types 0 to 5
constexpr int game_name_length = 8;
constexpr int title_text_length = 40;  // what the 320-pixel title screen shows of a line

enum class Screen { menu, waves, ship_list, title_maker };

struct KitState {
    Screen screen = Screen::menu;
    std::string message;           // the line under a screen: what happened, or why a key was refused

    // The cell being typed into, in whichever editor runs.
    bool typing = false;
    std::string entry;
    bool changed = false;          // the editor holds edits not saved yet

    // The wave editor: the waves of the wave file, the wave shown and the cell of its grid.
    std::vector<formats::Wave> waves;
    int wave_index = 0;
    int slot_row = 0;              // 0..5
    int item_column = 0;           // 0..6, the items of a slot record
    std::array<std::string, 6> enemy_names{};  // the names of enemy types 0..5, from their definitions

    // The ship list: the seven sprite file names and the sprite files the directory holds.
    std::array<std::string, ship_list_count> ship_list{};
    std::vector<std::string> sprite_files;
    int ship_row = 0;

    // The Title Maker: zeb_t.dat, the game's file name of dosname.dat and the cell of the form.
    formats::TitleFile title;
    std::string game_name;
    int title_row = 0;             // 0 file name, 1..5 the five lines, 6 the stars
    int title_column = 0;          // 0 text, 1 face colour, 2 edge colour
};

extern KitState state;

}  // namespace kit
