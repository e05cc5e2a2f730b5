// The player's ship: reading the controls (keyboard and joystick), moving, being hit, and the
// explosion of a lost ship.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/gameport.h"
#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"

namespace runner {

namespace {

// The two-byte codes of the cursor block and keypad stand for the digit of their keypad place.
std::string keypad_digit(const std::string& key) {
    if (key.size() != 2 || key[0] != '\0') return key;
    switch (static_cast<uint8_t>(key[1])) {
    case 72: return "8";
    case 80: return "2";
    case 75: return "4";
    case 77: return "6";
    case 76: return "5";
    case 71: return "7";
    case 73: return "9";
    case 79: return "1";
    case 81: return "3";
    default: return key;
    }
}

// The stick's direction from its offset, with a dead zone of 20 units either way.
int16_t stick_direction(int jx, int jy, int cx, int cy) {
    bool left = jx < cx - 20, right = jx > cx + 20, up = jy < cy - 20, down = jy > cy + 20;
    if (left && up) return 7;
    if (left && down) return 1;
    if (right && up) return 9;
    if (right && down) return 3;
    if (left) return 4;
    if (right) return 6;
    if (up) return 8;
    if (down) return 2;
    return 5;
}

}  // namespace

void read_controls() {
    state.last_key.clear();
    std::string key = platform::read_key();
    if (!key.empty()) {
        // Every byte in a..z is raised, the scan code of an extended key included.
        for (char& c : key)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        key = keypad_digit(key);
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') state.direction = int16_t(key[0] - '0');
        if (key == "J" && state.joystick_present == 1) recentre_joystick();
        state.last_key = key;
    }
    if (state.joystick_present == 1) {
        // The fire button replaces whatever key was taken, so Q does not quit while it is held.
        if (platform::joystick_button(0) == 1) state.last_key.assign(1, ' ');
        platform::joystick_button(1);
        int16_t jx = platform::joystick_axis(0);
        int16_t jy = platform::joystick_axis(1);
        state.direction = stick_direction(jx, jy, state.joystick_centre_x, state.joystick_centre_y);
    }
}

void move_player() {
    const int v = state.player_speed;
    int x = state.player_x, y = state.player_y;
    switch (state.direction) {
    case 1: x -= v; y += v; break;
    case 2: y += v; break;
    case 3: x += v; y += v; break;
    case 4: x -= v; break;
    case 6: x += v; break;
    case 7: x -= v; y -= v; break;
    case 8: y -= v; break;
    case 9: x += v; y -= v; break;
    default: return;  // no movement, and no clamping either
    }
    if (x < 0) x = 0;
    if (x > 294) x = 294;
    if (y < 20) y = 20;
    if (y > 173) y = 173;
    state.player_x = int16_t(x);
    state.player_y = int16_t(y);
}

void damage_player() {
    platform::set_clipping(1);
    state.explosion_sound = 1;
    draw_rings(int16_t(state.player_x + 13), int16_t(state.player_y + 13), 1, 4, {15, 14, 12}, 11);
    state.player_hit = 0;
    state.shields = held_int16(state.shields - 50);
    if (state.shields < 0) state.ship_lost = 1;
    if (state.ship_lost == 1) {
        state.ships = int16_t(state.ships - 1);
        player_explosion();
        // The next ship starts afresh, rapid fire lost, and the rest of the wave is dropped.
        if (state.ships >= 0) fresh_ship();
    }
    platform::set_clipping(0);
}

void fresh_ship() {
    state.shields = 100;
    state.fire_delay = 6;
    state.player_x = 147;
    state.player_y = 160;
    state.fire_count = 0;
    state.direction = 0;
    empty_slots();
}

void player_explosion() {
    platform::set_clipping(1);
    const int16_t burst_x[3] = {3, 23, 13};
    const int16_t burst_y[3] = {5, 5, 20};
    // The bursts are drawn over the frame under construction and over each other.
    for (int i = 0; i < 3; ++i) {
        play_sound("Explosion");
        draw_rings(int16_t(state.player_x + burst_x[i]), int16_t(state.player_y + burst_y[i]), 1, 7, {15, 14, 12}, 11);
        draw_status();
        show_frame();
        platform::delay_ms(100);
    }
    play_sound("OFF");
    platform::delay_ms(1000);
    platform::set_clipping(0);
}

}  // namespace runner
