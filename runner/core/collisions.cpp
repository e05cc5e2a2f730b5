// Collision tests of the play: ship boxes, points in a ship, whether an enemy may fire, and which
// ship a laser beam hits. A ship's box is 25 pixels from its top-left corner, and every test is
// strict, so touching edges never collide.
#include "runner/core/routines.h"

namespace runner {

namespace {
constexpr int box_size = 25;
}

int16_t boxes_overlap(int16_t flag, int16_t ex, int16_t ey, int16_t px, int16_t py) {
    if (flag != 1) return 0;
    // Only the enemy box's edges are tried against the inside of the player box: two boxes at the
    // same place do not overlap.
    bool vertical = (py < ey + box_size && ey + box_size < py + box_size) || (py < ey && ey < py + box_size);
    bool horizontal = (px < ex && ex < px + box_size) || (px < ex + box_size && ex + box_size < px + box_size);
    return vertical && horizontal ? 1 : 0;
}

int16_t point_in_ship(int16_t qx, int16_t qy, int16_t px, int16_t py) {
    return px < qx && qx < px + box_size && py < qy && qy < py + box_size ? 1 : 0;
}

int16_t can_fire(int16_t active, int16_t shot_active, int16_t y) {
    return active == 1 && shot_active == 0 && y > 0 ? 1 : 0;
}

// Both ends of the beam's horizontal range count; a ship must be lower than the best so far.
int16_t beam_target(int16_t i, int16_t best_y, int16_t active, int16_t x, int16_t y, int16_t bx, int16_t py) {
    if (active == 1 && y < py && y >= 0 && x <= bx && bx <= x + box_size && y > best_y) return i;
    return -1;
}

}  // namespace runner
