// The collision tests: ship boxes, points in a ship, whether an enemy may fire, beam targets.
#include <gtest/gtest.h>

#include "runner/core/routines.h"

namespace {

using runner::beam_target;
using runner::boxes_overlap;
using runner::can_fire;
using runner::point_in_ship;

// Both positions are top left corners of boxes 25 pixels wide and high: ex, ey for the enemy and
// px, py for the player.
struct OverlapCase {
    int16_t flag, ex, ey, px, py;
    int16_t expected;
    const char* why;
};

// An overlap needs a left or right enemy edge strictly between the player's sides and also a top
// or bottom edge strictly between the player's top and bottom. Two ships in exactly the same place
// therefore do not collide.
TEST(BoxesOverlap, OnlyEnemyEdgesInsideThePlayerBoxCount) {
    // For the enemy at (110, 40), the left edge 110 lies between 100 and 125 and the bottom edge
    // 40 + 25 = 65 between 50 and 75, so it counts.
    const OverlapCase cases[] = {
        {1, 100, 50, 100, 50, 0, "the same place: no edge lies strictly inside"},
        {1, 101, 51, 100, 50, 1, "one pixel down and right"},
        {1, 125, 51, 100, 50, 0, "left edge on the player's right edge"},
        {1, 124, 51, 100, 50, 1, "left edge one inside the right edge"},
        {1, 76, 51, 100, 50, 1, "right edge one inside the left edge"},
        {1, 75, 51, 100, 50, 0, "right edge on the player's left edge"},
        {1, 101, 25, 100, 50, 0, "bottom edge on the player's top edge"},
        {1, 101, 26, 100, 50, 1, "bottom edge one inside"},
        {1, 101, 74, 100, 50, 1, "top edge one above the player's bottom edge"},
        {1, 101, 75, 100, 50, 0, "top edge on the player's bottom edge"},
        {1, 100, 60, 100, 50, 0, "same column: edges coincide horizontally"},
        {1, 110, 50, 100, 50, 0, "same row: edges coincide vertically"},
        {1, 110, 40, 100, 50, 1, "crossing the top edge"},
        {0, 101, 51, 100, 50, 0, "flag 0"},
        {2, 101, 51, 100, 50, 0, "flag other than 1"},
        {1, 150, 51, 20, 20, 0, "far apart"},
        {1, 147, -4, 147, 20, 0, "above the top of the play field, same column"},
        {1, 148, -4, 147, 20, 1, "y = -4 still rams a player at the top of the play field"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boxes_overlap(c.flag, c.ex, c.ey, c.px, c.py), c.expected) << c.why;
}

TEST(PointInShip, StrictlyInsideTheBox) {
    struct Case { int16_t qx, qy, px, py, expected; };
    // With the ship at (100, 50) the inside is 101 to 124 by 51 to 74; a point on any of the four
    // edges is outside.
    const Case cases[] = {
        {112, 75, 100, 50, 0}, {112, 74, 100, 50, 1}, {112, 50, 100, 50, 0}, {112, 51, 100, 50, 1},
        {100, 60, 100, 50, 0}, {101, 60, 100, 50, 1}, {124, 60, 100, 50, 1}, {125, 60, 100, 50, 0},
        {-5, -5, 100, 50, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(point_in_ship(c.qx, c.qy, c.px, c.py), c.expected) << c.qx << "," << c.qy;
}

TEST(CanFire, ActiveWithoutAShotAndBelowTheTop) {
    struct Case { int16_t active, shot_active, y, expected; };
    // The height must be above 0, so a ship at y 0 holds its fire and one at y 1 may shoot.
    const Case cases[] = {
        {1, 0, 0, 0}, {1, 0, 1, 1}, {1, 0, 199, 1}, {1, 1, 50, 0}, {0, 0, 50, 0}, {1, 0, -4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(can_fire(c.active, c.shot_active, c.y), c.expected) << c.active << c.shot_active << " y " << c.y;
}

// Returns the slot number i when this ship is a better target than the best so far, otherwise -1.
// Unlike the box tests, both side edges count here.
TEST(BeamTarget, BothEndsOfTheColumnAndTheTopCount) {
    struct Case { int16_t i, best_y, active, x, y, bx, py, expected; const char* why; };
    // A starting best of -10 lets a ship at y 0 win, but y -1 also exceeds -10, so the top of the
    // screen needs its own test. In the last row 90 is lower than the best 40 and still above the
    // player at 160, and 110 lies within 100 to 125, so slot 2 is returned.
    const Case cases[] = {
        {3, -10, 1, 100, 0, 125, 160, 3, "y = 0 and bx = x + 25 both count"},
        {3, 0, 1, 100, 0, 125, 160, -1, "not lower than the best so far"},
        {3, -10, 1, 100, 40, 100, 160, 3, "bx on the left edge"},
        {3, -10, 1, 100, 40, 99, 160, -1, "bx left of the ship"},
        {3, -10, 1, 100, 40, 126, 160, -1, "bx right of x + 25"},
        {3, -10, 1, 100, -1, 110, 160, -1, "above the top of the screen"},
        {3, -10, 1, 100, 159, 110, 160, 3, "just above the player"},
        {3, -10, 1, 100, 160, 110, 160, -1, "level with the player"},
        {3, -10, 0, 100, 40, 110, 160, -1, "not active"},
        {2, 40, 1, 100, 90, 110, 160, 2, "lower than the best"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(beam_target(c.i, c.best_y, c.active, c.x, c.y, c.bx, c.py), c.expected) << c.why;
}

}  // namespace
