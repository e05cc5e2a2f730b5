// The status line's values, the star field's motion and colours, and edged text.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "play_fixture.h"

namespace {

using play_test::pixel;
using runner::state;

TEST(StatusNumber, LeadingBlankOrMinus) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, " 0"}, {123, " 123"}, {-5, "-5"}, {1000040, " 1000040"}, {999999, " 999999"}};
    for (auto [value, text] : cases) EXPECT_EQ(runner::status_number(value), text);
}

// The columns of page 1's rows 0..19 between x1 and x2 that hold the value colour 14.
std::vector<int> yellow_columns(int x1, int x2) {
    std::vector<int> columns;
    for (int x = x1; x <= x2; ++x)
        for (int y = 0; y < 20; ++y)
            if (pixel(x, y) == 14) {
                columns.push_back(x);
                break;
            }
    return columns;
}

std::vector<uint8_t> region(int x1, int x2) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 20; ++y)
        for (int x = x1; x <= x2; ++x) pixels.push_back(uint8_t(pixel(x, y)));
    return pixels;
}

class Status : public play_test::PlayTest {};

TEST_F(Status, ValuesCentredOnTheirPlaces) {
    struct Case { int32_t score; int16_t ships, shields; int score_left, score_right; };
    // " 0" is 16 pixels centred on 80: the digit takes 80..87. " 123456": digits 60..107.
    const Case cases[] = {{0, 3, 100, 80, 87}, {123456, 3, 100, 60, 107}, {-5, 3, 100, 72, 87}};
    for (const auto& c : cases) {
        state.score = c.score;
        state.ships = c.ships;
        state.shields = c.shields;
        platform::clear_page(0, 1);
        runner::draw_status();
        auto score = yellow_columns(0, 150);
        ASSERT_FALSE(score.empty());
        EXPECT_GE(score.front(), c.score_left) << c.score;
        EXPECT_LE(score.back(), c.score_right) << c.score;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 320; ++x) {
                int p = pixel(x, y);
                ASSERT_TRUE(p == play_test::status_colour || p == 14) << x << "," << y;
            }
        for (int y = 7; y < 15; ++y) EXPECT_NE(pixel(60, y), 14);  // rows 7..14 hold the text
    }
}

TEST_F(Status, CountersBelowZeroReadAsZero) {
    state.ships = 0;
    state.shields = 0;
    runner::draw_status();
    auto ships_zero = region(160, 215), shields_zero = region(260, 319);
    EXPECT_FALSE(yellow_columns(160, 215).empty());
    state.ships = -1;
    state.shields = -50;
    platform::clear_page(0, 1);
    runner::draw_status();
    EXPECT_EQ(region(160, 215), ships_zero);
    EXPECT_EQ(region(260, 319), shields_zero);
    state.ships = 3;
    runner::draw_status();
    EXPECT_NE(region(160, 215), ships_zero);
}

TEST_F(Status, StarsFallByTheirSpeedPlusOneAndStartAgainUnderTheBar) {
    struct Star { int16_t x, y, speed; int colour; int16_t y_after; };
    const Star stars[] = {
        {10, 50, 2, 13, 53},
        {20, 194, 3, 14, 198},   // 198 is not yet past the bottom
        {30, 100, 5, 0, 106},    // speed 5: colour 16, whose low four bits are 0
        {40, 194, 4, 15, 20},    // 199: again at 20, just under the status bar
        {320, 80, 2, -1, 83},    // x 320 lies off the screen
        {50, 60, 2, 0, 60},      // beyond the star count: neither drawn nor moved
    };
    state.star_count = 4;
    for (size_t i = 0; i < 6; ++i) {
        state.star_x[i] = stars[i].x;
        state.star_y[i] = stars[i].y;
        state.star_speed[i] = stars[i].speed;
    }
    runner::draw_stars();
    for (size_t i = 0; i < 6; ++i) {
        if (stars[i].colour >= 0) {
            EXPECT_EQ(pixel(stars[i].x, stars[i].y), stars[i].colour) << "star " << i;
        }
        EXPECT_EQ(state.star_y[i], stars[i].y_after) << "star " << i;
    }
    EXPECT_EQ(pixel(319, 80), 0);

    state.star_count = -1;  // the star field off
    runner::draw_stars();
    EXPECT_EQ(state.star_y[0], 53);
}

// The pixels of page 1 in one colour.
std::set<std::pair<int, int>> pixels_of(int colour) {
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (pixel(x, y) == colour) found.insert({x, y});
    return found;
}

TEST_F(Status, EdgedTextIsAFaceOverItsEdgeOffsetOnePixel) {
    struct Case { int16_t large; int height, dy; };
    const Case cases[] = {{0, 8, 0}, {1, 14, 1}};
    for (const auto& c : cases) {
        platform::clear_page(0, 1);
        runner::draw_edged_text(100, 4, 14, "HI", c.large);
        auto edge = pixels_of(4), face = pixels_of(14);
        ASSERT_FALSE(face.empty());
        ASSERT_FALSE(edge.empty());
        // The face pass, centred on x 161 (and one lower for large text), covers the edge pass.
        int left = 1000, right = -1, top = 1000, bottom = -1;
        for (auto [x, y] : face) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            EXPECT_EQ(face.count({x - 1, y - c.dy}) + edge.count({x - 1, y - c.dy}), 1u);
        }
        EXPECT_GE(left, 153);
        EXPECT_LE(right, 168);
        EXPECT_GE(top, 100 - c.height / 2 + c.dy);
        EXPECT_LE(bottom, 100 - c.height / 2 + c.dy + c.height - 1);
        EXPECT_GT(bottom - top, c.height / 2) << "large " << c.large;
        // Every edge pixel is a pixel of the text, so the face shows one further on.
        for (auto [x, y] : edge) EXPECT_EQ(face.count({x + 1, y + c.dy}), 1u);
        // Afterwards the 8 x 8 font is selected again.
        platform::clear_page(0, 1);
        platform::set_color(7);
        platform::move_to(160, 100);
        platform::draw_text("HI");
        int lowest = 0, highest = 200;
        for (auto [x, y] : pixels_of(7)) {
            lowest = std::max(lowest, y);
            highest = std::min(highest, y);
        }
        EXPECT_LE(lowest - highest, 7) << "large " << c.large;
    }
}

}  // namespace
