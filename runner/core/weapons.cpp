// The player's twin lasers: both beams choose their targets before either hits, then each draws
// its beam and applies its hit.
#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"

namespace runner {

namespace {

struct Beam {
    int16_t bx = 0;
    int16_t target = -1;  // -1: none
    int16_t best_y = -10;
};

void fire_beam(const Beam& beam) {
    platform::set_color(14);
    if (beam.target < 0) {
        platform::draw_line(beam.bx, state.player_y, beam.bx, 20);  // up to the status bar
        return;
    }
    EnemySlot& ship = state.slots[size_t(beam.target)];
    platform::draw_line(beam.bx, state.player_y, beam.bx, int16_t(ship.y + 12));
    draw_rings(int16_t(ship.x + 12), int16_t(ship.y + 12), 1, 4, {14, 12, 4}, 11);
    int hits_taken = ship.hits_taken + 1;
    ship.hits_taken = held_int16(hits_taken);
    // The right beam still hits and scores a ship that the left beam has just destroyed.
    if (hits_taken > ship.hits) {
        ship.active = 0;
        add_score(ship.value);
        state.explosion_sound = 1;
    }
}

}  // namespace

void fire_lasers() {
    state.laser_sound = 1;
    Beam left{int16_t(state.player_x + 1)};
    Beam right{int16_t(state.player_x + 24)};
    for (int16_t i = 0; i <= state.last_slot; ++i) {
        const EnemySlot& slot = state.slots[size_t(i)];
        for (Beam* beam : {&left, &right}) {
            if (beam_target(i, beam->best_y, slot.active, slot.x, slot.y, beam->bx, state.player_y) == i) {
                beam->target = i;
                beam->best_y = slot.y;
            }
        }
    }
    // Clipping stays on after the shot.
    platform::set_clipping(1);
    fire_beam(left);
    fire_beam(right);
}

}  // namespace runner
