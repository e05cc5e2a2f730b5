// The enemy ships in play: moving, drawing and firing them, their shots, and ramming the player.
// Also the drawing of a ship and of explosion rings, which the player's routines share.
#include "platform/clock.h"
#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"

namespace runner {

void draw_ship(const platform::ImageBuffer& mask, const platform::ImageBuffer& picture, int16_t x, int16_t y) {
    platform::put_image(mask, 1, x, y, 1);
    platform::put_image(picture, 3, x, y, 1);
}

void draw_rings(int16_t cx, int16_t cy, int16_t first_r, int16_t last_r, RingColours colours, int16_t outer_gap) {
    for (int16_t r = first_r; r <= last_r; r += 3) {
        platform::set_color(colours.inner);
        platform::draw_circle(cx, cy, r, 1);
        platform::set_color(colours.middle);
        platform::draw_circle(cx, cy, int16_t(r + 6), 1);
        platform::set_color(colours.outer);
        platform::draw_circle(cx, cy, int16_t(r + outer_gap), 1);
    }
}

void add_score(int32_t points) {
    state.score = held_int32(int64_t(state.score) + points);
}

namespace {

// The ship is gone once it is this far outside the screen.
bool beyond_play_area(int x, int y) { return x < -180 || x > 499 || y < -180 || y > 200; }

void move_ship(EnemySlot& slot) {
    PatternStep step = pattern_step(slot.pattern, slot.speed, slot.x, slot.y, state.player_x);
    slot.x = held_int16(step.x);
    slot.y = held_int16(step.y);
    if (beyond_play_area(step.x, step.y)) {
        slot.active = 0;
        return;
    }
    // Only a ship whose corner lies on the screen is drawn, so one entering from the top or a
    // side appears whole while one leaving at the bottom is cut off by the edge.
    if (slot.x >= 0 && slot.x <= 294 && slot.y >= 0 && slot.y <= 199) {
        int picture = slot.type >= 1 && slot.type <= 5 ? slot.type : 0;
        draw_ship(state.enemy_mask[size_t(picture)], state.enemy_picture[size_t(picture)], slot.x, slot.y);
    }
}

void move_shot(EnemySlot& slot) {
    state.shot_colour = int16_t(state.shot_colour >= 15 ? 1 : state.shot_colour + 1);
    // The shot keeps its slot's speed after the ship is gone.
    int shot_y = nearest_even(slot.shot_y + 1.5 * slot.speed);
    slot.shot_y = held_int16(shot_y);
    platform::set_color(state.shot_colour);
    platform::set_clipping(1);
    platform::draw_box(slot.shot_x, slot.shot_y, int16_t(slot.shot_x + 1), held_int16(shot_y + 5), 1);
    platform::set_clipping(0);
    if (point_in_ship(slot.shot_x, held_int16(shot_y + 5), state.player_x, state.player_y)) {
        state.player_hit = 1;
        slot.shot_active = 0;
        slot.shot_y = 300;
    } else if (shot_y >= 200) {
        slot.shot_active = 0;
    } else if (slot.speed < 0 && shot_y + 5 < 0) {
        // A ship of negative speed shoots upwards: once off the top the shot can never come back.
        slot.shot_active = 0;
    }
}

}  // namespace

void move_enemies() {
    for (int i = 0; i <= state.last_slot; ++i) {
        EnemySlot& slot = state.slots[size_t(i)];
        if (slot.active) move_ship(slot);
        // Every condition of the test is evaluated, as BASIC's IF did: the draw is made for every
        // slot in every frame, whether or not the ship may fire, and so moves the random sequence.
        const bool may_fire = can_fire(slot.active, slot.shot_active, slot.y) == 1 && slot.x > 0 && slot.x < 294;
        const bool draws_zero = platform::random_below(slot.fire_rate) == 0;
        if (may_fire && draws_zero) {
            slot.shot_active = 1;
            slot.shot_x = int16_t(slot.x + slot.gun_dx);
            slot.shot_y = int16_t(slot.y + slot.gun_dy);
            state.missile_sound = 1;
        }
        if (slot.shot_active) move_shot(slot);
    }
}

void check_ramming() {
    for (int i = 0; i <= state.last_slot; ++i) {
        EnemySlot& slot = state.slots[size_t(i)];
        if (!boxes_overlap(slot.active, slot.x, slot.y, state.player_x, state.player_y)) continue;
        draw_rings(int16_t(slot.x + 12), int16_t(slot.y + 12), 0, 6, {14, 12, 4}, 12);
        slot.active = 0;
        add_score(slot.value);
        state.shields = held_int16(state.shields - 50);
        state.player_hit = 1;
        return;  // at most one ship rams in a frame
    }
}

}  // namespace runner
