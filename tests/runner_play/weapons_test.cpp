// The twin lasers: each beam hits the lowest ship in its column above the player, both targets are
// chosen before either hit is applied, and the beams are drawn to their targets or the status bar.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

using play_test::pixel;
using play_test::place_enemy;
using runner::state;

class Lasers : public play_test::PlayTest {};

TEST_F(Lasers, EachBeamHitsTheLowestShipInItsColumn) {
    // Player at x 147: the left beam runs at x 148, the right one at 171.
    struct Case {
        const char* what;
        struct Ship { int16_t x, y; } ships[3];
        int16_t expected_hits[3];
    };
    const Case cases[] = {
        {"two ships in the left column: the lower one", {{140, 40}, {140, 90}, {0, 0}}, {0, 1, 0}},
        {"a ship on each beam", {{123, 50}, {171, 60}, {0, 0}}, {1, 1, 0}},
        {"left edge on the left beam: the right beam, 23 further, covers it too", {{148, 50}, {0, 0}, {0, 0}}, {2, 0, 0}},
        {"a beam 26 right of the edge misses", {{122, 50}, {0, 0}, {0, 0}}, {0, 0, 0}},
        {"one ship under both beams takes two hits", {{146, 70}, {0, 0}, {0, 0}}, {2, 0, 0}},
        {"the same y: the lower slot wins", {{140, 70}, {145, 70}, {0, 0}}, {1, 0, 0}},
        {"y = -1 cannot be hit, y = 0 can", {{140, -1}, {165, 0}, {0, 0}}, {0, 1, 0}},
        {"level with the player is missed", {{140, 160}, {0, 0}, {0, 0}}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        play_test::fresh_game();
        for (int i = 0; i < 3; ++i) {
            if (c.ships[i].x == 0 && c.ships[i].y == 0) continue;
            auto& e = place_enemy(i, c.ships[i].x, c.ships[i].y, 5);
            e.hits = 10;  // none is destroyed, so the hits can be counted
        }
        state.last_slot = 5;
        runner::fire_lasers();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(state.slots[size_t(i)].hits_taken, c.expected_hits[i]) << c.what << ", slot " << i;
    }
}

TEST_F(Lasers, TheRightBeamScoresAShipTheLeftOneDestroyed) {
    auto& e = place_enemy(0, 146, 70, 2);  // value 300, destroyed by its first hit
    state.last_slot = 5;
    runner::fire_lasers();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.hits_taken, 2);
    EXPECT_EQ(state.score, 600);
    EXPECT_EQ(state.explosion_sound, 1);
    EXPECT_EQ(state.laser_sound, 1);
}

TEST_F(Lasers, HitsAreCountedAgainstHitsPlusOne) {
    struct Case { int16_t hits; int shots_to_destroy; };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {-5, 1}};
    for (const auto& c : cases) {
        play_test::fresh_game();
        auto& e = place_enemy(0, 146, 70, 0);  // under both beams
        e.hits = c.hits;
        state.last_slot = 5;
        int shots = 0;
        while (e.active && shots < 10) {
            runner::fire_lasers();
            ++shots;
        }
        EXPECT_EQ(shots, c.shots_to_destroy) << "hits " << c.hits;
        EXPECT_EQ(state.explosion_sound, 1);
    }
}

TEST_F(Lasers, OnlySlotsUpToTheLastInUseAreTargets) {
    place_enemy(3, 140, 50, 0);
    state.last_slot = 0;
    runner::fire_lasers();
    EXPECT_EQ(state.slots[3].hits_taken, 0);
}

TEST_F(Lasers, BeamsRunToTheirTargetOrTheStatusBar) {
    place_enemy(0, 140, 40, 0).hits = 10;
    place_enemy(1, 140, 90, 0).hits = 10;
    state.last_slot = 5;
    platform::clear_page(0, 1);
    runner::fire_lasers();
    // The left beam stops at the lower ship's centre line, y 102; the right one reaches row 20.
    EXPECT_EQ(pixel(148, 161), 0);
    EXPECT_EQ(pixel(148, 160), 14);
    EXPECT_EQ(pixel(148, 130), 14);
    EXPECT_EQ(pixel(148, 70), 0);
    EXPECT_EQ(pixel(148, 41), 0);
    EXPECT_EQ(pixel(171, 160), 14);
    EXPECT_EQ(pixel(171, 20), 14);
    EXPECT_EQ(pixel(171, 19), 0);
    // Rings about the hit ship's centre (152, 102): the outer one, radius 15, in colour 4.
    EXPECT_EQ(pixel(152, 102 - 15), 4);
    EXPECT_EQ(pixel(152, 102 - 7), 12);
}

}  // namespace
