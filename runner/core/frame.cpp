// One frame of play, in its fixed order: the field is drawn from scratch on page 1, the status bar
// last over everything, at most one sound effect starts, and the frame is paced to 100 ms.
#include "platform/clock.h"
#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"

namespace runner {

namespace {

void clear_sound_requests() {
    state.explosion_sound = 0;
    state.laser_sound = 0;
    state.missile_sound = 0;
}

// An explosion goes before a laser before an enemy shot; the others of the frame are dropped.
void dispatch_sound() {
    if (state.sound_on == 1) play_sound("OFF");
    if (state.explosion_sound == 1) {
        play_sound("Explosion");
        clear_sound_requests();
    }
    if (state.laser_sound == 1) {
        play_sound("LaserWeapon");
        clear_sound_requests();
    }
    if (state.missile_sound == 1) {
        play_sound("MissleAway");
        clear_sound_requests();
    }
}

}  // namespace

void play_frame() {
    state.frame_start = platform::get_time_ms();
    read_controls();
    state.player_hit = 0;
    platform::clear_page(0, 1);
    draw_stars();
    move_player();
    move_enemies();
    check_ramming();
    update_bonuses();
    draw_ship(state.player_mask, state.player_picture, state.player_x, state.player_y);
    if (state.player_hit == 1) {
        damage_player();
        // A lost ship ends the frame at once: its explosion has already been shown.
        if (state.ship_lost == 1) return;
    }
    state.fire_count = int16_t(state.fire_count + 1);
    if (state.fire_count > 32000) state.fire_count = 0;
    if (state.last_key == " " && state.fire_count >= state.fire_delay) {
        fire_lasers();
        state.fire_count = 0;
    }
    draw_status();
    dispatch_sound();
    pace_frame();
    show_frame();
    if (state.bonus_message > 0) show_bonus_message();
}

}  // namespace runner
