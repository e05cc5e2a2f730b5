// The 31 movement patterns of the enemy ships, and the integer rules of the play's 16-bit fields:
// rounding halves to even, and holding values at the ends of their range instead of wrapping.
#include <cmath>
#include <cstdint>
#include <limits>

#include "runner/core/play.h"

namespace runner {

int nearest_even(double v) {
    // The default rounding mode of the machine rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(v));
}

int16_t held_int16(int64_t v) {
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(v);
}

int32_t held_int32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// Patterns 12 to 23 turn sideways below a line; 24 to 29 descend until one more step would pass
// it, then fly along it.
int pattern_turn_line(int16_t pattern) {
    if (pattern < 12 || pattern > 29) return -1;
    switch ((pattern - 12) % 6) {
    case 0: case 1: return 60;
    case 2: case 3: return 100;
    default: return 140;
    }
}

PatternStep pattern_step(int16_t pattern, int16_t speed, int x, int y, int16_t player_x) {
    const int s = speed;
    const double half = s / 2.0;
    // The even patterns of each group of two go left, the odd ones right.
    const int side = pattern % 2 == 0 ? -s : s;
    switch (pattern) {
    case 2: x -= s; break;
    case 3: x += s; break;
    case 4: x -= s; y += s; break;
    case 5: x += s; y += s; break;
    case 6: x -= s; y = nearest_even(y + half); break;
    case 7: x += s; y = nearest_even(y + half); break;
    case 8: x -= s; y -= s; break;
    case 9: x += s; y -= s; break;
    case 10: x -= s; y = nearest_even(y - half); break;
    case 11: x += s; y = nearest_even(y - half); break;
    case 12: case 13: case 14: case 15: case 16: case 17:
        y += s;
        if (y > pattern_turn_line(pattern)) x += side;
        break;
    case 18: case 19: case 20: case 21: case 22: case 23:
        y -= s;
        if (y > pattern_turn_line(pattern)) x += side;
        break;
    case 24: case 25: case 26: case 27: case 28: case 29:
        y += s;
        if (y > pattern_turn_line(pattern)) {
            y -= s;
            x += side;
        }
        break;
    case 30:
        // Steers towards the player's column at full speed.
        y += s;
        if (x > player_x) x -= s;
        else if (x < player_x) x += s;
        break;
    case 31:
        // Drifts away from the player's column at half speed.
        y += s;
        if (x > player_x) x = nearest_even(x + half);
        else if (x < player_x) x = nearest_even(x - half);
        break;
    default:  // 1, and 0 and 32..255, which move like it
        y += s;
        break;
    }
    return {x, y};
}

}  // namespace runner
