// The movement patterns, frame by frame, with the halves that round to the even neighbour; and the
// enemy ships' life in move_enemies: where they are drawn, when they are gone.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "play_fixture.h"

namespace {

using play_test::pixel;
using play_test::place_enemy;
using Position = std::pair<int, int>;

struct PatternCase {
    int16_t pattern, speed;
    int x, y;
    int16_t player_x;
    std::vector<Position> after;  // the position after each frame
};

TEST(PatternStep, EachPatternFrameByFrame) {
    const PatternCase cases[] = {
        {1, 3, 100, 10, 147, {{100, 13}, {100, 16}}},
        {2, 4, 100, 10, 147, {{96, 10}, {92, 10}}},
        {3, 4, 100, 10, 147, {{104, 10}, {108, 10}}},
        {4, 2, 100, 10, 147, {{98, 12}, {96, 14}}},
        {5, 2, 100, 10, 147, {{102, 12}, {104, 14}}},
        // 11.5, 13.5, 15.5 go to the even neighbour: two pixels a frame, not one and a half.
        {6, 3, 100, 10, 147, {{97, 12}, {94, 14}, {91, 16}}},
        {7, 5, 100, 10, 147, {{105, 12}, {110, 14}, {115, 16}}},
        // Half of speed 1 is lost every frame from an even y, and gained once from an odd one.
        {7, 1, 100, 10, 147, {{101, 10}, {102, 10}}},
        {7, 1, 100, 11, 147, {{101, 12}, {102, 12}}},
        {8, 2, 100, 100, 147, {{98, 98}, {96, 96}}},
        {9, 2, 100, 100, 147, {{102, 98}, {104, 96}}},
        {10, 3, 100, 100, 147, {{97, 98}, {94, 96}, {91, 94}}},
        {11, 3, 100, 101, 147, {{103, 100}, {106, 98}, {109, 96}}},
        // Below the line (strictly) the ship also moves sideways.
        {12, 5, 100, 50, 147, {{100, 55}, {100, 60}, {95, 65}, {90, 70}}},
        {13, 5, 100, 50, 147, {{100, 55}, {100, 60}, {105, 65}, {110, 70}}},
        {14, 5, 100, 90, 147, {{100, 95}, {100, 100}, {95, 105}}},
        {15, 5, 100, 90, 147, {{100, 95}, {100, 100}, {105, 105}}},
        {16, 5, 100, 130, 147, {{100, 135}, {100, 140}, {95, 145}}},
        {17, 5, 100, 130, 147, {{100, 135}, {100, 140}, {105, 145}}},
        // Climbing, the sideways part ends when the line is reached.
        {18, 5, 100, 75, 147, {{95, 70}, {90, 65}, {90, 60}, {90, 55}}},
        {19, 5, 100, 75, 147, {{105, 70}, {110, 65}, {110, 60}}},
        {20, 5, 100, 110, 147, {{95, 105}, {95, 100}, {95, 95}}},
        {21, 5, 100, 110, 147, {{105, 105}, {105, 100}}},
        {22, 5, 100, 150, 147, {{95, 145}, {95, 140}}},
        {23, 5, 100, 150, 147, {{105, 145}, {105, 140}}},
        // Descend until one more step would pass the line, then fly along it.
        {24, 5, 100, 50, 147, {{100, 55}, {100, 60}, {95, 60}, {90, 60}}},
        {24, 7, 100, 50, 147, {{100, 57}, {93, 57}, {86, 57}}},
        {25, 7, 100, 50, 147, {{100, 57}, {107, 57}, {114, 57}}},
        {26, 5, 100, 90, 147, {{100, 95}, {100, 100}, {95, 100}}},
        {27, 5, 100, 90, 147, {{100, 95}, {100, 100}, {105, 100}}},
        {28, 5, 100, 130, 147, {{100, 135}, {100, 140}, {95, 140}}},
        {29, 5, 100, 130, 147, {{100, 135}, {100, 140}, {105, 140}}},
        // Towards the player's column at full speed, overshooting by whole steps.
        {30, 4, 100, 10, 110, {{104, 14}, {108, 18}, {112, 22}, {108, 26}}},
        {30, 4, 110, 10, 110, {{110, 14}, {110, 18}}},
        // Away from it at half speed: 98.5, 96.5, 94.5 and 121.5, 123.5 round to even.
        {31, 3, 100, 10, 110, {{98, 13}, {96, 16}, {94, 19}}},
        {31, 3, 120, 10, 110, {{122, 13}, {124, 16}}},
        {31, 3, 110, 10, 110, {{110, 13}}},
        // 0 and 32..255 move like pattern 1.
        {0, 2, 100, 10, 147, {{100, 12}, {100, 14}}},
        {32, 2, 100, 10, 147, {{100, 12}}},
        {255, 2, 100, 10, 147, {{100, 12}}},
        // A speed the editor does not allow is used as read.
        {6, -3, 100, 10, 147, {{103, 8}, {106, 6}}},
    };
    for (const auto& c : cases) {
        int x = c.x, y = c.y;
        for (size_t frame = 0; frame < c.after.size(); ++frame) {
            runner::PatternStep step = runner::pattern_step(c.pattern, c.speed, x, y, c.player_x);
            x = step.x;
            y = step.y;
            EXPECT_EQ(Position(x, y), c.after[frame])
                << "pattern " << c.pattern << " speed " << c.speed << " from (" << c.x << ", " << c.y
                << ") frame " << frame + 1;
        }
    }
}

TEST(NearestEven, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{11.5, 12}, {12.5, 12}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
    for (auto [v, expected] : cases) EXPECT_EQ(runner::nearest_even(v), expected) << v;
}

class EnemyMovement : public play_test::PlayTest {};

TEST_F(EnemyMovement, AShipFlyingLeftIsDroppedPastMinus180WithoutPoints) {
    auto& e = place_enemy(0, 300, 50, 3, 2);  // type 3 flies 4 pixels a frame
    e.fire_rate = 32767;
    int frames = 0;
    while (e.active && frames < 200) {
        runner::move_enemies();
        ++frames;
    }
    // 300 - 4 * 120 = -180 is still in play; the next step leaves it.
    EXPECT_EQ(frames, 121);
    EXPECT_EQ(e.x, -184);
    EXPECT_EQ(runner::state.score, 0);
}

TEST_F(EnemyMovement, GoneLimitsOnEverySide) {
    struct Case { int16_t x, y, pattern; bool active_after; };
    // Speed 1 (type 0): one step from the limit.
    const Case cases[] = {
        {-179, 50, 2, true}, {-180, 50, 2, false}, {498, 50, 3, true}, {499, 50, 3, false},
        {100, 199, 1, true}, {100, 200, 1, false}, {100, -179, 8, true}, {100, -180, 8, false},
    };
    for (const auto& c : cases) {
        play_test::fresh_game();
        auto& e = place_enemy(0, c.x, c.y, 0, c.pattern);
        e.fire_rate = 32767;
        runner::move_enemies();
        EXPECT_EQ(e.active == 1, c.active_after) << "from (" << c.x << ", " << c.y << ") pattern " << c.pattern;
    }
}

TEST_F(EnemyMovement, DrawnOnlyWithItsCornerOnTheScreen) {
    struct Case { int16_t x, y; bool drawn; };
    // Pattern 2 with speed 1 moves to (x - 1, y): the position tested below.
    const Case cases[] = {
        {295, 100, true}, {296, 100, false}, {1, 100, true}, {0, 100, false},
        {100, 199, true}, {100, 200, false}, {100, 0, true}, {100, -1, false},
    };
    for (const auto& c : cases) {
        play_test::fresh_game();
        auto& e = place_enemy(0, c.x, c.y, 0, 2);
        e.fire_rate = 32767;
        platform::clear_page(0, 1);
        runner::move_enemies();
        int drawn_x = c.x - 1, drawn_y = c.y;
        bool corner_lit = drawn_x >= 0 && drawn_y >= 0 && drawn_y <= 199 && pixel(drawn_x, drawn_y) == play_test::enemy_colour(0);
        bool any_lit = false;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) any_lit = any_lit || pixel(x, y) != 0;
        EXPECT_EQ(corner_lit, c.drawn) << c.x << "," << c.y;
        EXPECT_EQ(any_lit, c.drawn) << c.x << "," << c.y;
    }
}

TEST_F(EnemyMovement, TypesPickTheirPicturesAndOthersTakeTheFirst) {
    for (int16_t type : {0, 1, 5, 6, -1}) {
        play_test::fresh_game();
        auto& e = place_enemy(0, 100, 100, 0, 2);
        e.type = type;
        e.fire_rate = 32767;
        runner::move_enemies();
        int expected = type >= 1 && type <= 5 ? play_test::enemy_colour(type) : play_test::enemy_colour(0);
        EXPECT_EQ(pixel(99 + 12, 100 + 12), expected) << "type " << type;
    }
}

}  // namespace
