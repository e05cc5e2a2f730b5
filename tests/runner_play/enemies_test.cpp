// Enemy firing and shots, and the 16-bit limits: values a file can give must not wrap round into
// the play area or end the game by themselves.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "play_fixture.h"

namespace {

using play_test::pixel;
using play_test::place_enemy;
using runner::state;

class EnemyFire : public play_test::PlayTest {};

// A ship of speed 0 stays where it is put; fire rate 0 makes it fire whenever it may.
runner::EnemySlot& standing_ship(int16_t x, int16_t y) {
    auto& e = place_enemy(0, x, y, 0);
    e.speed = 0;
    e.fire_rate = 0;
    state.last_slot = 5;
    return e;
}

TEST_F(EnemyFire, OnlyBelowTheTopAndStrictlyWithinTheSides) {
    struct Case { int16_t x, y; bool fires, flies; };
    const Case cases[] = {
        {100, 0, false, false}, {100, 1, true, true}, {100, 5, true, true}, {100, -4, false, false},
        {294, 100, false, false}, {293, 100, true, true}, {0, 100, false, false}, {1, 100, true, true},
        {-10, 100, false, false}, {100, 174, true, true},
        {100, 199, true, false},  // the shot starts at y 224, below the screen, and is done at once
    };
    for (const auto& c : cases) {
        play_test::fresh_game();
        auto& e = standing_ship(c.x, c.y);
        runner::move_enemies();
        EXPECT_EQ(state.missile_sound, c.fires ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(e.shot_active == 1, c.flies) << c.x << "," << c.y;
        if (c.fires) {
            EXPECT_EQ(e.shot_x, c.x + 13);
            EXPECT_EQ(e.shot_y, c.y + 25);  // fired and moved in the same frame, at speed 0
        }
    }
}

TEST_F(EnemyFire, NoSecondShotWhileOneFlies) {
    auto& e = standing_ship(100, 50);
    runner::move_enemies();
    e.shot_y = 120;
    runner::move_enemies();
    EXPECT_EQ(e.shot_y, 120);
    EXPECT_EQ(e.shot_x, 113);
}

TEST_F(EnemyFire, AShotFliesOnAfterItsShipIsGoneAtTheSlotsSpeed) {
    auto& e = place_enemy(0, 100, 50, 3);  // speed 4: the shot falls 6 a frame
    e.active = 0;
    e.shot_active = 1;
    e.shot_x = 60;
    e.shot_y = 170;
    state.last_slot = 5;
    const int expected[] = {176, 182, 188, 194};
    for (int y : expected) {
        platform::clear_page(0, 1);
        runner::move_enemies();
        EXPECT_EQ(e.shot_y, y);
        EXPECT_EQ(e.shot_active, 1);
        // A 2 x 6 outline in the shot colour.
        EXPECT_EQ(pixel(60, y), state.shot_colour);
        EXPECT_EQ(pixel(61, y + 5), state.shot_colour);
        EXPECT_EQ(pixel(62, y), 0);
        EXPECT_EQ(pixel(60, y + 6), 0);
    }
    runner::move_enemies();
    EXPECT_EQ(e.shot_y, 200);
    EXPECT_EQ(e.shot_active, 0);
}

TEST_F(EnemyFire, HalfPixelsOfTheShotRoundToEven) {
    // Speed 1: 1.5 a frame from 100 gives 101.5 -> 102, 103.5 -> 104, 105.5 -> 106.
    auto& e = place_enemy(0, 0, 0, 0);
    e.active = 0;
    e.shot_active = 1;
    e.shot_x = 50;
    e.shot_y = 100;
    state.last_slot = 5;
    for (int y : {102, 104, 106}) {
        runner::move_enemies();
        EXPECT_EQ(e.shot_y, y);
    }
}

TEST_F(EnemyFire, TheShotColourCyclesOncePerShotInFlight) {
    state.shot_colour = 14;
    for (int i : {0, 1}) {
        auto& e = state.slots[size_t(i)];
        e.shot_active = 1;
        e.shot_x = int16_t(30 + 40 * i);
        e.shot_y = 50;
        e.speed = 1;
    }
    state.last_slot = 5;
    runner::move_enemies();
    EXPECT_EQ(state.shot_colour, 1);  // 14 -> 15 -> 1
}

// How many draws of the random sequence a call made: the sequence after it is compared with the
// sequence seeded alike and moved on by 0, 1, 2, ... draws.
template <typename Call>
int draws_made(Call call) {
    auto next_four = [] {
        std::vector<int16_t> v;
        for (int i = 0; i < 4; ++i) v.push_back(platform::random_below(32767));
        return v;
    };
    platform::seed_random(77);
    call();
    const std::vector<int16_t> after = next_four();
    for (int k = 0; k <= 12; ++k) {
        platform::seed_random(77);
        for (int i = 0; i < k; ++i) platform::random_below(1);
        if (next_four() == after) return k;
    }
    return -1;
}

TEST_F(EnemyFire, EveryExaminedSlotDrawsForItsShotEvenWhenItCannotFire) {
    struct Case { const char* what; int16_t last_slot; void (*setup)(); int draws; };
    const Case cases[] = {
        {"six empty slots", 5, [] {}, 6},
        {"only slot 0 before the first wave", 0, [] {}, 1},
        {"ships that may not fire", 5,
         [] {
             place_enemy(0, 100, -4, 0).fire_rate = 32767;   // above the top
             place_enemy(1, 294, 100, 0, 3).fire_rate = 32767;  // moves to 295: past the side
             auto& e = place_enemy(2, 100, 50, 0);
             e.fire_rate = 32767;
             e.shot_active = 1;  // a shot already flying
             e.shot_x = 10;
             e.shot_y = 100;
         },
         6},
        {"a ship that is gone this frame", 5, [] { place_enemy(3, 100, 200, 0).fire_rate = 32767; }, 6},
    };
    for (const auto& c : cases) {
        play_test::fresh_game();
        state.last_slot = c.last_slot;
        c.setup();
        EXPECT_EQ(draws_made([] { runner::move_enemies(); }), c.draws) << c.what;
        EXPECT_EQ(state.missile_sound, 0) << c.what;
    }
}

class SixteenBitLimits : public play_test::PlayTest {};

TEST_F(SixteenBitLimits, AShipFarOutsideNeverWrapsIntoThePlayArea) {
    struct Case { int16_t x, y, pattern, speed; };
    const Case cases[] = {
        {32767, 100, 3, 32767},   // 65534 would wrap to -2
        {-32768, 100, 2, 32767},  // -65535 would wrap to 1
        {100, 32767, 1, 32767},
        {100, -32768, 8, 32767},
        {100, 32000, 7, 32767},   // y + half of the speed
    };
    for (const auto& c : cases) {
        play_test::fresh_game();
        auto& e = place_enemy(0, c.x, c.y, 0, c.pattern);
        e.speed = c.speed;
        e.fire_rate = 0;
        state.last_slot = 5;
        runner::move_enemies();
        EXPECT_EQ(e.active, 0) << c.x << "," << c.y << " pattern " << c.pattern;
        EXPECT_EQ(e.shot_active, 0);
    }
}

TEST_F(SixteenBitLimits, ABonusItemAtTheBottomOfTheRangeFallsOut) {
    state.slots[0].bonus_kind = 2;
    state.slots[0].bonus_y = 32767;
    runner::update_bonuses();
    EXPECT_EQ(state.slots[0].bonus_kind, 0);
    EXPECT_EQ(state.shields, 100);
}

TEST_F(SixteenBitLimits, AShipOfMostHitsIsStillDestroyedByTheLastOne) {
    auto& e = place_enemy(0, 146, 70, 0);
    e.hits = 32767;
    e.hits_taken = 32766;
    state.last_slot = 5;
    runner::fire_lasers();  // the left beam makes 32767, the right one 32768: more than 32767
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(state.score, 100);
}

TEST_F(SixteenBitLimits, TheScoreIsHeldAtTheEndsOfItsRange) {
    state.score = std::numeric_limits<int32_t>::max() - 10;
    runner::add_score(100);
    EXPECT_EQ(state.score, std::numeric_limits<int32_t>::max());
    state.score = std::numeric_limits<int32_t>::min() + 10;
    runner::add_score(-100);
    EXPECT_EQ(state.score, std::numeric_limits<int32_t>::min());
    state.score = std::numeric_limits<int32_t>::min() + 10;
    runner::apply_bonus(3);
    EXPECT_EQ(state.score, std::numeric_limits<int32_t>::min());
}

TEST_F(SixteenBitLimits, AShotFlyingUpwardsEndsOnceOffTheTop) {
    // A negative speed from a definition file: the shot climbs 1.5 x 4 = 6 a frame.
    auto& e = state.slots[0];
    e.shot_active = 1;
    e.shot_x = 100;
    e.shot_y = 10;
    e.speed = -4;
    state.last_slot = 5;
    runner::move_enemies();
    EXPECT_EQ(e.shot_y, 4);
    EXPECT_EQ(e.shot_active, 1);  // its bottom is still on the screen
    runner::move_enemies();
    EXPECT_EQ(e.shot_y, -2);
    EXPECT_EQ(e.shot_active, 1);
    runner::move_enemies();
    EXPECT_EQ(e.shot_y, -8);
    EXPECT_EQ(e.shot_active, 0);
}

}  // namespace
