// The main menu's rules and the start-up's choices: the highlight's colour cycle, the frame's
// size, the best-score line, the sound device and the star field.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "runner/core/startup.h"
#include "runner/screens/main_menu.h"
#include "spine_fixture.h"

namespace {

// Each case walks the rule from colour 0, the entry colour here even when the fill is 0. The rule
// adds 1, steps over the fill, and goes back to 0 after the last colour: with fill 1, 0 gives 2;
// with fill 15, 14 gives 0. Each list runs far enough to show the wrap.
TEST(MenuHighlight, CyclesThroughSixteenColoursSkippingTheFill) {
    const struct {
        int16_t fill;
        std::vector<int16_t> colours;  // from entry on, one a frame
    } cases[] = {
        // Fill 0: reached only by the wrap, never by adding 1, so black stays in the cycle.
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}},
        {15, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1}},
        {1, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 2}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 0, 1}},
        // A fill outside the palette is never met.
        {20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        int16_t colour = 0;
        for (size_t frame = 0; frame < c.colours.size(); ++frame) {
            // The check comes before the step, so the first entry of a list is the colour of the
            // first frame, not the result of the first call.
            EXPECT_EQ(colour, c.colours[frame]) << "frame " << frame;
            colour = runner::next_highlight_colour(colour, c.fill);
        }
    }
}

TEST(MenuFrame, IsSizedByTheLongestEntry) {
    using Entries = std::array<std::string, runner::menu_entry_count>;
    const struct {
        Entries entries;
        // Four pixels for each character of the longest entry, plus 8. Nothing but empty entries
        // gives 8, "Play" gives 4 * 4 + 8 = 24, 17 characters give 76 and 30 give 128. The last
        // case has its only text in the last slot, so a loop that stops early fails.
        int16_t half_width;
    } cases[] = {
        {Entries{}, 8},
        {Entries{"Play", "Quit", "", "", "", "", ""}, 24},
        {Entries{"a", "bb", "ccc", std::string(30, 'x'), "dd", "e", ""}, 128},
        {Entries{"", "", "", "", "", "", std::string(17, 'z')}, 76},
    };
    for (const auto& c : cases) {
        int16_t half = runner::menu_half_width(c.entries);
        EXPECT_EQ(half, c.half_width);
    }
    // 30 characters: the outer box runs from x = 31 to 288.
    int16_t half = runner::menu_half_width(cases[2].entries);
    EXPECT_EQ(159 - half, 31);
    EXPECT_EQ(160 + half, 288);
}

// The column after the colon belongs to the sign: a blank for zero and above, the minus below
// zero. So -50 follows the colon directly, and 1500 has one blank before it. The last score is the
// largest an int32_t holds.
TEST(MenuBestScore, ReadsAsSignedDecimalWithABlankForPlus) {
    const struct {
        int32_t score;
        const char* text;
    } cases[] = {{1500, "High Score: 1500"}, {0, "High Score: 0"}, {-50, "High Score:-50"},
                 {999999, "High Score: 999999"}, {2147483647, "High Score: 2147483647"}};
    for (const auto& c : cases) EXPECT_EQ(runner::high_score_text(c.score), c.text);
}

// A found card overrides the saved choice, even a saved "No Sound". Without a card just the saved
// text "SoundBlaster" is replaced; other text passes through unchanged, known device or not.
TEST(SoundDevice, AFoundCardWinsAndAMissingOneFallsBackToTheSpeaker) {
    const struct {
        int16_t fm_found;
        const char* saved;
        const char* used;
    } cases[] = {
        {1, "No Sound", "SoundBlaster"},      {1, "PC Speaker", "SoundBlaster"},
        {1, "SoundBlaster", "SoundBlaster"},  {0, "SoundBlaster", "PC Speaker"},
        {0, "No Sound", "No Sound"},          {0, "PC Speaker", "PC Speaker"},
        {0, "soundblaster", "soundblaster"},  // only the exact text counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " / " + std::to_string(c.fm_found));
        EXPECT_EQ(runner::resolved_sound_device(c.fm_found, c.saved), c.used);
    }
}

class StarField : public SpineTest {};

TEST_F(StarField, AllTwentyOneStarsArePlacedWithinTheirRanges) {
    runner::state.star_count = -1;  // even with the star field off
    // The bounds start outside the legal ranges and on the wrong side of each other, so the first
    // star placed replaces all four of them.
    int16_t low_x = 1000, high_x = -1000, low_y = 1000, high_y = -1000;
    std::set<int16_t> speeds;
    for (int round = 0; round < 200; ++round) {
        runner::place_stars();
        for (size_t i = 0; i < runner::star_total; ++i) {
            speeds.insert(runner::state.star_speed[i]);
            low_x = std::min(low_x, runner::state.star_x[i]);
            high_x = std::max(high_x, runner::state.star_x[i]);
            low_y = std::min(low_y, runner::state.star_y[i]);
            high_y = std::max(high_y, runner::state.star_y[i]);
        }
    }
    // Comparing the whole set proves two things at once: no speed falls outside 2 to 5, and each
    // of the four turns up.
    EXPECT_EQ(speeds, (std::set<int16_t>{2, 3, 4, 5}));
    EXPECT_GE(low_x, 1);
    EXPECT_LE(high_x, 320);
    EXPECT_GE(low_y, 1);
    EXPECT_LE(high_y, 200);
    // 4200 draws spread over the whole screen, not bunched.
    EXPECT_LE(low_x, 5);
    // With an even spread over 320 columns, the chance that 4200 draws all miss the five at one
    // edge is (315/320)^4200, less than one in 10^28. These four limits therefore don't fail by
    // bad luck.
    EXPECT_GE(high_x, 315);
    EXPECT_LE(low_y, 5);
    EXPECT_GE(high_y, 195);
}

class NewGame : public SpineTest {};

TEST_F(NewGame, StartsFromTheSameValuesWhateverTheLastGameLeft) {
    // A reference, not a copy: the checks after start_new_game must read the live state.
    runner::RunnerState& s = runner::state;
    // The leftovers below differ from the values expected later, so a field that is not reset
    // shows up. Two are there to survive: bonus_colour and the best score.
    s.score = 4000;
    s.ships = -1;
    s.shields = -20;
    s.player_x = 3;
    s.player_y = 20;
    s.fire_delay = 2;
    s.fire_count = 300;
    s.direction = 9;
    s.ship_lost = 1;
    s.game_won = 1;
    s.shot_colour = 12;
    s.ring_width = 2;
    s.ring_growing = false;
    s.explosion_sound = s.laser_sound = s.missile_sound = 1;
    s.bonus_colour = 6;
    s.high_scores[0].score = 900;
    for (runner::EnemySlot& slot : s.slots) {
        slot.active = slot.shot_active = 1;
        slot.bonus_kind = 3;
        slot.shot_x = slot.shot_y = 77;
        // This one is meant to stay. It shows that the slots are reset field by field and not
        // replaced by fresh ones.
        slot.x = 55;
    }
    // Page 1 is filled with colour 9 first, so the zeros read at the end prove that the new game
    // cleared it.
    platform::clear_page(9, 1);
    runner::start_new_game();
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.ships, 3);
    EXPECT_EQ(s.shields, 100);
    EXPECT_EQ(s.player_x, 147);
    EXPECT_EQ(s.player_y, 160);
    EXPECT_EQ(s.player_speed, 5);
    EXPECT_EQ(s.fire_delay, 6);
    EXPECT_EQ(s.fire_count, 0);
    EXPECT_EQ(s.direction, 0);
    EXPECT_EQ(s.ship_lost, 0);
    EXPECT_EQ(s.game_won, 0);
    EXPECT_EQ(s.shot_colour, 1);
    EXPECT_EQ(s.ring_width, 7);
    EXPECT_EQ(s.ring_height, 7);
    EXPECT_TRUE(s.ring_growing);
    // All three were set to 1, so one left unreset raises the sum above 0.
    EXPECT_EQ(s.explosion_sound + s.laser_sound + s.missile_sound, 0);
    EXPECT_EQ(s.bonus_colour, 6) << "the bonus letters' colours run on from game to game";
    EXPECT_EQ(s.high_scores[0].score, 900);
    for (const runner::EnemySlot& slot : s.slots) {
        EXPECT_EQ(slot.active + slot.shot_active + slot.bonus_kind + slot.shot_x + slot.shot_y, 0);
        EXPECT_EQ(slot.x, 55) << "only the fields a new game names are reset";
    }
    EXPECT_EQ(platform::current_draw_page(), 1);
    EXPECT_EQ(platform::page_pixels(1)[0], 0);
    // The first and last of the page's 64000 pixels stand for the whole page; a clear that stops
    // short misses this one.
    EXPECT_EQ(platform::page_pixels(1)[320 * 200 - 1], 0);
}

}  // namespace
