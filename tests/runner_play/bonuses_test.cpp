// Bonus items: the five effects with their limits, the fall and the window in which an item is drawn
// and can be taken, the ring's pulse, and the message shown after the frame.
#include <gtest/gtest.h>

#include <set>

#include "play_fixture.h"

namespace {

using play_test::pixel;
using runner::state;

// The counters a bonus may change, compared as a whole so that an effect which also disturbs a
// second counter fails its row.
struct Counters {
    int32_t score;
    int16_t ships, shields, fire_delay;
    bool operator==(const Counters&) const = default;
};

// GoogleTest finds this operator by the argument's type; without it a failed comparison would
// print the raw bytes of both structs.
std::ostream& operator<<(std::ostream& out, const Counters& c) {
    return out << "score " << c.score << " ships " << c.ships << " shields " << c.shields << " fire_delay "
               << c.fire_delay;
}

class Bonuses : public play_test::PlayTest {};

TEST_F(Bonuses, EffectsAndTheirLimits) {
    struct Case { int16_t kind; Counters before, after; int16_t message; const char* what; };
    // A bonus that can add nothing more pays 100 points instead. Shields of 850 + 50 reach 900
    // exactly and pay nothing; 880 + 50 would be 930, so they stop at 900 and the points are paid.
    // The score is held at 999999 even when the bonus itself pays no points, as the row starting
    // at 1000040 shows.
    const Case cases[] = {
        {1, {0, 3, 100, 6}, {0, 3, 100, 2}, 1, "rapid fire"},
        {1, {500, 3, 100, 2}, {600, 3, 100, 2}, 1, "rapid fire already on: 100 points"},
        {2, {0, 3, 100, 6}, {0, 3, 150, 6}, 2, "shield"},
        {2, {0, 3, 850, 6}, {0, 3, 900, 6}, 2, "shield up to exactly 900"},
        {2, {0, 3, 880, 6}, {100, 3, 900, 6}, 2, "shield past 900: held there, 100 points"},
        {2, {0, 3, 900, 6}, {100, 3, 900, 6}, 2, "shield at 900"},
        {3, {1234, 3, 100, 6}, {2468, 3, 100, 6}, 3, "double score"},
        {3, {600000, 3, 100, 6}, {999999, 3, 100, 6}, 3, "double score past the limit"},
        {3, {-50, 3, 100, 6}, {-100, 3, 100, 6}, 3, "double a negative score"},
        {4, {0, 3, 100, 6}, {0, 4, 100, 6}, 4, "extra ship"},
        {4, {0, 8, 100, 6}, {0, 9, 100, 6}, 4, "extra ship up to 9"},
        {4, {0, 9, 100, 6}, {100, 9, 100, 6}, 4, "extra ship at 9: 100 points"},
        {4, {999950, 9, 100, 6}, {999999, 9, 100, 6}, 4, "those points past the limit"},
        {2, {1000040, 3, 100, 6}, {999999, 3, 150, 6}, 2, "a score that kills took past the limit"},
        {1, {999999, 3, 100, 2}, {999999, 3, 100, 2}, 1, "points at the limit"},
    };
    for (const auto& c : cases) {
        // Each row sets all four counters, because the game is not started afresh between rows and
        // the last effect would carry over.
        state.score = c.before.score;
        state.ships = c.before.ships;
        state.shields = c.before.shields;
        state.fire_delay = c.before.fire_delay;
        int16_t message = runner::apply_bonus(c.kind);
        // The extra parentheses are needed: the preprocessor would split the macro's arguments at
        // the commas inside the braces.
        EXPECT_EQ((Counters{state.score, state.ships, state.shields, state.fire_delay}), c.after) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
}

// For kind 5 the returned message is the number of points itself. With 25 as the smallest draw it
// cannot be confused with messages 1 to 4, which name a bonus.
TEST_F(Bonuses, MysteryPointsAre25To1000) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        state.score = 1000;
        int16_t message = runner::apply_bonus(5);
        ASSERT_GE(message, 25);
        ASSERT_LE(message, 1000);
        EXPECT_EQ(state.score, 1000 + message);
        seen.insert(message);
    }
    EXPECT_GT(seen.size(), 100u);  // drawn, not fixed
    // Even the smallest draw passes the limit from here, 999990 + 25 = 1000015, so the result does
    // not depend on the random number.
    state.score = 999990;
    runner::apply_bonus(5);
    EXPECT_EQ(state.score, 999999);
}

TEST(BonusTexts, NamedBonusesAndPoints) {
    const std::pair<int16_t, const char*> cases[] = {
        {1, "RAPID FIRE BONUS"}, {2, "SHIELD BONUS"}, {3, "DOUBLE SCRORE BONUS"}, {4, "EXTRA SHIP BONUS"},
        {25, " 25 BONUS POINTS "}, {1000, " 1000 BONUS POINTS "},
    };
    for (auto [message, text] : cases) EXPECT_EQ(runner::bonus_message_text(message), text);
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
    // addresses.
    EXPECT_STREQ(runner::bonus_letter(1), "R");
    EXPECT_STREQ(runner::bonus_letter(5), "M");
}

// Whether anything is drawn on page 1 within 8 pixels of (x, y).
bool drawn_near(int x, int y) {
    // The search box reaches 8 rows up and down and 9 columns to each side. Callers clear page 1
    // first, or drawing left from an earlier frame would count.
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -9; dx <= 9; ++dx) {
            int px = x + dx, py = y + dy;
            // Points off the screen are skipped, so an item still above the top counts as not
            // drawn.
            if (px >= 0 && px < 320 && py >= 0 && py < 200 && pixel(px, py) != 0) return true;
        }
    return false;
}

struct FallCase {
    int16_t start_y;
    std::vector<bool> drawn;     // after each frame
    int frames_to_fall_out;      // the frame after which the item is gone
};

TEST_F(Bonuses, ItemsFallFourPixelsAndShowOnlyBetween25And195) {
    // An item is gone on the first frame that brings it to 196 or more: from 20 that takes (196 -
    // 20) / 4 = 44 frames, from -100 it takes 296 / 4 = 74.
    const FallCase cases[] = {
        {20, {false, true, true}, 44},   // 24 is not drawn, 28 is; 196 falls out
        {192, {false}, 1},               // 196 is not below 196: never drawn
        {191, {true, false}, 2},         // 195 drawn, 199 gone
        {-100, {false, false}, 74},      // unseen until it gets down
    };
    for (const auto& c : cases) {
        play_test::fresh_game();
        // The ship waits in the top left corner, far from column 200, so the item can only leave
        // by falling out.
        state.player_x = 0;
        state.player_y = 20;
        auto& slot = state.slots[2];
        slot.bonus_kind = 3;
        slot.bonus_x = 200;
        slot.bonus_y = c.start_y;
        int frames = 0;
        // The cap ends the loop if an item never falls out; the frame count below then fails
        // instead of the test hanging.
        while (slot.bonus_kind != 0 && frames < 400) {
            platform::clear_page(0, 1);
            runner::update_bonuses();
            if (size_t(frames) < c.drawn.size()) {
                EXPECT_EQ(drawn_near(200, slot.bonus_y), c.drawn[size_t(frames)])
                    << "from " << c.start_y << " frame " << frames + 1;
            }
            ++frames;
            // This holds on the last frame too: emptying the slot clears the kind but leaves the
            // final position in place.
            EXPECT_EQ(slot.bonus_y, c.start_y + 4 * frames);
        }
        EXPECT_EQ(frames, c.frames_to_fall_out) << "from " << c.start_y;
        EXPECT_EQ(state.bonus_message, 0);
    }
}

TEST_F(Bonuses, LetterAndRingInTheCyclingColour) {
    state.player_x = 0;
    state.player_y = 20;
    // Starting at 14 brings the wrap into three frames: 15, then 1. Colour 0 is skipped, as it
    // would be invisible on the cleared page.
    state.bonus_colour = 14;
    auto& slot = state.slots[0];
    slot.bonus_kind = 1;
    slot.bonus_x = 200;
    slot.bonus_y = 96;
    for (int expected_colour : {15, 1, 2}) {
        platform::clear_page(0, 1);
        runner::update_bonuses();
        EXPECT_EQ(state.bonus_colour, expected_colour);
        std::set<int> colours;
        // The area covers the item at all three heights, 100, 104 and 108. A single colour in the
        // set means letter and ring were drawn alike.
        for (int y = 80; y < 130; ++y)
            for (int x = 180; x < 220; ++x)
                if (pixel(x, y) != 0) colours.insert(pixel(x, y));
        EXPECT_EQ(colours, std::set<int>{expected_colour});
    }
}

TEST_F(Bonuses, TheRingPulsesLikeATurningCoin) {
    // The cycle is 15 frames long, 7 down to 0 and back to 7, so 7 comes twice in a row where it
    // restarts. No item is placed: the pulse runs on without one.
    const int expected[] = {7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 7, 6};
    for (int width : expected) {
        runner::update_bonuses();
        EXPECT_EQ(state.ring_width, width);
        EXPECT_EQ(state.ring_height, 7);
    }
}

TEST_F(Bonuses, TakingAnItemStopsTheSlotsAboveItForTheFrame) {
    state.player_x = 147;
    state.player_y = 160;
    auto& taken = state.slots[1];
    taken.bonus_kind = 4;
    taken.bonus_x = 160;
    taken.bonus_y = 157;  // 161 after the fall: inside the player's box
    // Slots are handled in ascending order, so slot 0 has already moved and been drawn when slot 1
    // is taken.
    auto& lower = state.slots[0];
    lower.bonus_kind = 2;
    lower.bonus_x = 60;
    lower.bonus_y = 100;
    auto& higher = state.slots[2];
    higher.bonus_kind = 2;
    higher.bonus_x = 250;
    higher.bonus_y = 100;
    platform::clear_page(0, 1);
    runner::update_bonuses();
    EXPECT_EQ(taken.bonus_kind, 0);
    EXPECT_EQ(state.ships, 4);
    EXPECT_EQ(state.bonus_message, 4);
    EXPECT_EQ(lower.bonus_y, 104);
    EXPECT_TRUE(drawn_near(60, 104));
    EXPECT_EQ(higher.bonus_y, 100);  // neither moved nor drawn in this frame
    EXPECT_FALSE(drawn_near(250, 100));
    // The taken slot is now empty, so nothing stops the pass before slot 2 and its item falls
    // again.
    runner::update_bonuses();
    EXPECT_EQ(higher.bonus_y, 104);
}

TEST_F(Bonuses, TakenOnlyWithTheCentreStrictlyInsideTheShip) {
    struct Case { int16_t bx, by_after_fall; bool taken; };
    // Player at (147, 160): the box's inside is 148..171 by 161..184.
    const Case cases[] = {{160, 161, true}, {160, 160, false}, {148, 170, true}, {147, 170, false},
                          {171, 184, true}, {172, 170, false}, {160, 185, false}};
    for (const auto& c : cases) {
        // A fresh game puts the ship back at (147, 160) and the shields at 100, which both the box
        // and the shield check rely on.
        play_test::fresh_game();
        auto& slot = state.slots[0];
        slot.bonus_kind = 2;
        slot.bonus_x = c.bx;
        // The item falls 4 pixels before it is tested against the ship, so it starts that much
        // higher.
        slot.bonus_y = int16_t(c.by_after_fall - 4);
        runner::update_bonuses();
        EXPECT_EQ(slot.bonus_kind == 0, c.taken) << c.bx << "," << c.by_after_fall;
        EXPECT_EQ(state.shields, c.taken ? 150 : 100);
    }
}

}  // namespace
