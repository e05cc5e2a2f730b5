// The runner's one state record: the game state shared by the routines of play, the devices, the
// settings of Game.CFG, the presentation texts, the ship list and the image buffers.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formats/item_file.h"
#include "platform/graphics.h"

namespace runner {

constexpr int slot_count = 6;
constexpr int star_total = 21;
constexpr int ship_total = 7;     // the player's ship and six enemy types
constexpr int type_count = 6;
constexpr int high_score_count = 10;
constexpr int menu_entry_count = 7;

// One enemy slot: a ship, at most one shot of it and one bonus item, independent once read.
struct EnemySlot {
    int16_t active = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t pattern = 0;
    int16_t type = 0;
    int16_t speed = 0;
    int16_t fire_rate = 0;
    int16_t value = 0;
    int16_t hits = 0;
    int16_t hits_taken = 0;
    int16_t shot_active = 0;
    int16_t shot_x = 0;
    int16_t shot_y = 0;
    int16_t gun_dx = 13;
    int16_t gun_dy = 25;
    int16_t bonus_kind = 0;  // 0 none, 1 R, 2 S, 3 D, 4 E, 5 M
    int16_t bonus_x = 0;
    int16_t bonus_y = 0;
};

struct HighScore {
    int32_t score = 0;
    std::string name;
};

// A line of text with the two colours of draw_edged_text.
struct EdgedLine {
    std::string text;
    int16_t face = 15;
    int16_t edge = 0;
};

// zeb_t.dat: the title screen.
struct TitleData {
    EdgedLine title;     // item 4, face 6, edge 7: large at y = 41
    EdgedLine line_101;  // item 8, face 10, edge 11
    EdgedLine line_91;   // item 12, face 14, edge 15
    std::string line_181;  // item 16
    std::string line_191;  // item 17
    int16_t bottom_face = 15;  // item 19
    int16_t bottom_edge = 0;   // item 20
    int16_t star_flag = 0;     // item 21: 1 draws the stars
};

// zeb_m.dat: the main menu.
struct MenuData {
    int16_t frame_flag = 0;    // item 3
    int16_t inner_fill = 0;    // item 4: the highlight skips this colour
    int16_t inner_outline = 0; // item 5
    int16_t middle_outline = 0;// item 6
    int16_t outer_outline = 0; // item 7
    int16_t edge_flag = 0;     // item 8
    int16_t text_face = 15;    // item 9
    int16_t text_edge = 0;     // item 10
    std::array<std::string, menu_entry_count> entries{};  // items 11 to 17
    int16_t star_flag = 0;     // item 18
};

// zeb_i.dat: the information screens.
struct InfoData {
    std::string heading;       // item 3
    int16_t heading_face = 15; // item 5
    int16_t heading_edge = 0;  // item 6
    int16_t text_face = 15;    // item 8
    int16_t text_edge = 0;     // item 9
};

struct RunnerState {
    // Player and game counters.
    int32_t score = 0;
    int16_t ships = 0;
    int16_t shields = 0;
    int16_t player_x = 0;
    int16_t player_y = 0;
    int16_t direction = 0;
    int16_t player_speed = 5;
    int16_t fire_delay = 6;
    int16_t fire_count = 0;

    // Flags and cycles shared by the routines of one frame.
    int16_t player_hit = 0;
    int16_t ship_lost = 0;
    int16_t game_won = 0;
    int16_t last_slot = 0;
    int16_t shot_colour = 1;
    int16_t bonus_colour = 0;
    int16_t ring_width = 7;
    int16_t ring_height = 7;
    bool ring_growing = true;
    int16_t bonus_message = 0;
    int16_t explosion_sound = 0;
    int16_t laser_sound = 0;
    int16_t missile_sound = 0;
    int16_t sound_on = 0;
    std::string last_key;
    uint32_t frame_start = 0;
    formats::ItemFile wave_file;
    int32_t wave_number = 0;  // waves read so far, for reports naming the wave

    // Devices.
    int16_t fm_found = 0;
    int16_t joystick_present = 0;
    int16_t joystick_centre_x = 0;
    int16_t joystick_centre_y = 0;

    // Enemy slots, ship type table, star field.
    std::array<EnemySlot, slot_count> slots{};
    std::array<int16_t, type_count> type_speed{};
    std::array<int16_t, type_count> type_fire_rate{};
    std::array<int16_t, type_count> type_value{};
    std::array<int16_t, type_count> type_hits{};
    std::array<int16_t, star_total> star_x{};
    std::array<int16_t, star_total> star_y{};
    std::array<int16_t, star_total> star_speed{};

    // Settings of Game.CFG.
    std::array<HighScore, high_score_count> high_scores{};
    std::string sound_device = "No Sound";
    int16_t star_count = 20;

    // Presentation files.
    TitleData title;
    MenuData menu;
    InfoData info;

    // The ship list: sprite file names, entry 0 the player's ship.
    std::array<std::string, ship_total> ship_list{};

    // The fifteen image buffers, in creation order.
    platform::ImageBuffer status_image;
    platform::ImageBuffer player_picture;
    std::array<platform::ImageBuffer, type_count> enemy_picture{};
    platform::ImageBuffer player_mask;
    std::array<platform::ImageBuffer, type_count> enemy_mask{};
    int16_t mask_colour = 15;
};

// The one instance, shared by every routine of the runner.
extern RunnerState state;

}  // namespace runner
