// The runner's routines that more than one file calls, by family. Each family's file defines them.
#pragma once
#include <cstdint>
#include <string>

#include "platform/edged_text.h"

namespace runner {

// Start-up and the game cycle.
int zebrun_main();            // the whole run; returns the exit status
// Everything between the display check and the title screen: the graphics mode, the data files,
// the devices, the image buffers and the ships. The kit's "try this wave" starts a game with it too.
void prepare_game();
// The fifteen image buffers; a refusal ends the program with the out-of-memory report.
void create_image_buffers();
void title_screen();
void game_cycle();
// One game: waves until the ships run out, the player quits or the wave file ends.
void play_game();
void release_resources();
void show_frame();            // copy page 1 to the shown page 0
void pace_frame();            // wait out the rest of 100 ms since frame_start
void wait_for_key();          // empty key, poll without echo until a key comes, discard it

// Waves and the frame.
void open_wave_file();
void next_wave();
void play_frame();
void move_enemies();
void check_ramming();

// The player's ship and weapons.
void read_controls();
void move_player();
void fire_lasers();
void damage_player();
void player_explosion();

// Collision tests and joystick.
int16_t boxes_overlap(int16_t flag, int16_t ex, int16_t ey, int16_t px, int16_t py);
int16_t point_in_ship(int16_t qx, int16_t qy, int16_t px, int16_t py);
int16_t can_fire(int16_t active, int16_t shot_active, int16_t y);
int16_t beam_target(int16_t i, int16_t best_y, int16_t active, int16_t x, int16_t y, int16_t bx, int16_t py);
void recentre_joystick();
void detect_devices();
void detect_sound_blaster();  // the Sound Blaster half of detect_devices, with the sound effects

// Bonuses, score, status line, stars, edged text.
void update_bonuses();
void show_bonus_message();
void draw_status();
void draw_stars();
using platform::draw_edged_text;

// Sound effects.
void play_sound(const std::string& name);
void speaker_tone(int16_t frequency, int16_t wait_ms);
void fm_note(int16_t channel, int16_t key, int16_t program);

// Game over and victory.
void game_over();
void victory_sequence();

// Data files and ships.
void load_game_data();
void save_game_config();
void load_ships();
void read_ship_list();        // ship.lst's seven items into the ship list

// Menu and screens.
int16_t main_menu();          // 1 when the player chose to quit
void high_score_step();
void show_text_file(const std::string& name);
void information_sequence();
void controls_screen();
void options_screen();

}  // namespace runner
