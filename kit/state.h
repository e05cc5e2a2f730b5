// The kit menu's one state record: the screen shown, the line under it, the cell being typed, and
// what each of the three editors of the menu holds while it runs.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/title_file.h"
#include "formats/wave_file.h"
#include "kit/undo.h"

namespace kit {

constexpr int ship_list_count = 7;  // the player's ship, then enemy types 0 to 5
constexpr int game_name_length = 8;
constexpr int title_text_length = 40;  // what the 320-pixel title screen shows of a line

enum class Screen { menu, waves, ship_list, title_maker };

// What each editor holds, as undo keeps it: the edited contents and where the cursor stood.
struct WaveEdit {
    std::vector<formats::Wave> waves;
    int wave_index = 0;
    int slot_row = 0;
    int item_column = 0;
};
struct ShipListEdit {
    std::array<std::string, ship_list_count> ship_list{};
    int ship_row = 0;
};
struct TitleEdit {
    formats::TitleFile title;
    std::string game_name;
    int title_row = 0;
    int title_column = 0;
};

struct KitState {
    Screen screen = Screen::menu;
    std::string message;           // the line under a screen: what happened, or why a key was refused

    // The cell being typed into, in whichever editor runs.
    bool typing = false;
    std::string entry;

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

    // ---- The files as opened: what saving would replace, and what leaving unsaved keeps ----
    std::vector<formats::Wave> saved_waves;           // the waves as read or last saved
    std::string wave_file_fault;                      // where and why the wave file stopped being read
    int waves_after_fault = 0;                        // the waves (whole or cut short) saving would drop
    int first_lost_wave = 0;                          // the first of them
    std::string wave_file_unreadable;                 // why a wave file that is there cannot be read
    std::array<std::string, ship_list_count> saved_ship_list{};
    std::string ship_list_unreadable;                 // why a ship.lst that is there cannot be read
    formats::TitleFile saved_title;
    std::string saved_game_name;
    std::string title_file_unreadable;                // why a zeb_t.dat that is there cannot be read
    std::string name_file_unreadable;                 // why a dosname.dat that is there cannot be read

    // ---- Undo and redo (Ctrl+Z, Ctrl+Y): each editor's edits since its file was opened ----
    UndoHistory<WaveEdit> wave_history;
    UndoHistory<ShipListEdit> ship_list_history;
    UndoHistory<TitleEdit> title_history;

    // ---- The wave editor's clipboard (Ctrl+C, Ctrl+V): a slot record, kept while zeb runs ----
    std::optional<formats::WaveSlot> copied_slot;
};

extern KitState state;

}  // namespace kit
