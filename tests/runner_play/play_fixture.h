// The fixture of the play tests: the platform started headless on the virtual clock, page 1 the
// drawing page, and the runner's state as a new game leaves it, with ships drawn as plain squares.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "formats/item_file.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"
#include "support/headless_platform.h"

namespace play_test {

// The colours of the square pictures: the player's ship, then enemy types 0 to 5.
constexpr int player_colour = 2;
inline int enemy_colour(int type) { return 3 + type; }
constexpr int status_colour = 9;

inline void start_headless() {
    static bool started = [] {
        test_support::start_headless_platform("test_runner_play");
        return true;
    }();
    (void)started;
}

// A 26 x 26 square picture of one colour and its mask.
inline void make_square(platform::ImageBuffer& picture, platform::ImageBuffer& mask, int colour) {
    ASSERT_EQ(platform::create_buffer(0, picture, 2, 26, 26), 0);
    ASSERT_EQ(platform::create_buffer(0, mask, 2, 26, 26), 0);
    platform::set_buffer_pixels(picture, std::vector<uint8_t>(26 * 26, uint8_t(colour)));
    platform::set_buffer_pixels(mask, std::vector<uint8_t>(26 * 26, 0));
}

// The state of a new game, with the player's ship and the six enemy types loaded.
inline void fresh_game() {
    start_headless();
    platform::reset_graphics_state();
    platform::machine.keys.clear();
    platform::machine.stick_connected = false;
    platform::machine.stick_axis = {};
    platform::machine.stick_button = {};
    platform::set_display_mode(1);
    for (int16_t page = 0; page < 8; ++page) platform::clear_page(0, page);
    platform::show_page(0);
    platform::set_draw_page(1);
    platform::set_clip_window(0, 0, 319, 199);
    platform::set_text_justify(2, 2);

    runner::state = runner::RunnerState{};
    runner::RunnerState& s = runner::state;
    ASSERT_EQ(platform::create_buffer(1, s.status_image, 2, 320, 20), 0);
    platform::set_buffer_pixels(s.status_image, std::vector<uint8_t>(320 * 20, status_colour));
    make_square(s.player_picture, s.player_mask, player_colour);
    for (int t = 0; t < runner::type_count; ++t) {
        make_square(s.enemy_picture[size_t(t)], s.enemy_mask[size_t(t)], enemy_colour(t));
        s.type_speed[size_t(t)] = int16_t(t + 1);
        s.type_fire_rate[size_t(t)] = 20;
        s.type_value[size_t(t)] = int16_t(100 * (t + 1));
        s.type_hits[size_t(t)] = 0;
    }
    s.star_count = -1;
    s.sound_device = "No Sound";
    s.score = 0;
    s.ships = 3;
    s.shields = 100;
    s.player_x = 147;
    s.player_y = 160;
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_game(); }
};

inline int pixel(int x, int y, int page = 1) { return platform::page_pixels(int16_t(page))[y * 320 + x]; }

// Puts an active enemy of the given type into a slot.
inline runner::EnemySlot& place_enemy(int slot, int16_t x, int16_t y, int16_t type = 0, int16_t pattern = 1) {
    runner::EnemySlot& e = runner::state.slots[size_t(slot)];
    e.active = 1;
    e.x = x;
    e.y = y;
    e.pattern = pattern;
    e.type = type;
    e.speed = runner::state.type_speed[size_t(type)];
    e.fire_rate = runner::state.type_fire_rate[size_t(type)];
    e.value = runner::state.type_value[size_t(type)];
    e.hits = runner::state.type_hits[size_t(type)];
    e.hits_taken = 0;
    e.gun_dx = 13;
    e.gun_dy = 25;
    return e;
}

}  // namespace play_test
