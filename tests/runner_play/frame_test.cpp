// One frame of play as a whole: its order (the status bar over everything), its pacing, firing on a
// held key, hits and the lost ship; and next_wave's drain, reading and end of file.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/console.h"
#include "play_fixture.h"

namespace {

using play_test::pixel;
using play_test::place_enemy;
using runner::state;

class Frame : public play_test::PlayTest {};

TEST_F(Frame, LastsOneHundredMillisecondsAndShowsPageOne) {
    uint32_t start = platform::get_time_ms();
    runner::play_frame();
    EXPECT_EQ(platform::get_time_ms() - start, 100u);
    EXPECT_EQ(state.frame_start, start);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, y, 0), pixel(x, y, 1)) << x << "," << y;
    // The player's ship at (147, 160) and the status bar.
    EXPECT_EQ(pixel(160, 170, 0), play_test::player_colour);
    EXPECT_EQ(pixel(5, 5, 0), play_test::status_colour);
}

TEST_F(Frame, TheStatusBarCoversWhatFliesUnderIt) {
    auto& e = place_enemy(0, 100, 4, 0);  // drawn at y 5, its top 15 rows under the bar
    e.fire_rate = 32767;
    state.last_slot = 5;
    runner::play_frame();
    std::set<int> bar_colours;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 320; ++x) bar_colours.insert(pixel(x, y, 0));
    EXPECT_EQ(bar_colours, (std::set<int>{play_test::status_colour, 14}));
    EXPECT_EQ(pixel(110, 20, 0), play_test::enemy_colour(0));
    EXPECT_EQ(pixel(110, 30, 0), play_test::enemy_colour(0));
}

TEST_F(Frame, HoldingFireShootsOnceEveryFireDelayFrames) {
    for (int16_t delay : {6, 2}) {
        play_test::fresh_game();
        state.fire_delay = delay;
        std::vector<int> shots;
        for (int frame = 1; frame <= 13; ++frame) {
            platform::push_key(" ");
            runner::play_frame();
            if (pixel(148, 100, 0) == 14) shots.push_back(frame);  // the left beam
        }
        std::vector<int> expected;
        for (int f = delay; f <= 13; f += delay) expected.push_back(f);
        EXPECT_EQ(shots, expected) << "fire delay " << delay;
    }
}

TEST_F(Frame, AShotOnTheBoxEdgeMissesAndOneInsideHits) {
    // The shot's bottom point moves 1.5 x speed; type 1 flies 2 pixels a frame: 3 per frame.
    struct Case { int16_t shot_x, shot_y; bool hit; };
    // Player box inside: x 148..171, y 161..184. After the move the bottom point is shot_y + 3 + 5.
    const Case cases[] = {{150, 150, false}, {150, 153, true}, {147, 160, false}, {148, 160, true},
                          {172, 160, false}, {150, 176, true}, {150, 177, false}};
    for (const auto& c : cases) {
        play_test::fresh_game();
        auto& slot = state.slots[0];
        slot.shot_active = 1;
        slot.shot_x = c.shot_x;
        slot.shot_y = c.shot_y;
        slot.speed = 2;
        runner::play_frame();
        EXPECT_EQ(state.shields, c.hit ? 50 : 100) << c.shot_x << "," << c.shot_y;
        EXPECT_EQ(slot.shot_active, c.hit ? 0 : 1) << c.shot_x << "," << c.shot_y;
        EXPECT_EQ(state.player_hit, 0);
        if (c.hit) {
            EXPECT_EQ(slot.shot_y, 300);
        }
    }
}

TEST_F(Frame, RammingCostsOneHundredAndScores) {
    auto& e = place_enemy(0, 150, 150, 4);  // value 500, speed 5: down to y 155
    e.fire_rate = 32767;
    state.last_slot = 5;
    runner::play_frame();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(state.score, 500);
    EXPECT_EQ(state.shields, 0);
    EXPECT_EQ(state.ship_lost, 0);
}

TEST_F(Frame, OnlyOneShipRamsInAFrame) {
    place_enemy(0, 150, 150, 0).fire_rate = 32767;
    place_enemy(1, 140, 150, 0).fire_rate = 32767;
    state.last_slot = 5;
    runner::play_frame();
    EXPECT_EQ(state.slots[0].active, 0);
    EXPECT_EQ(state.slots[1].active, 1);
    EXPECT_EQ(state.shields, 0);
}

struct DamageCase {
    int16_t shields, ships;
    int16_t shields_after, ships_after, lost;
    bool reset;
};

TEST_F(Frame, DamageAndTheLostShip) {
    const DamageCase cases[] = {
        {100, 3, 50, 3, 0, false},
        {50, 3, 0, 3, 0, false},
        {0, 3, 100, 2, 1, true},   // below 0: a ship is lost and the next starts afresh
        {0, 0, -50, -1, 1, false}, // the last ship: nothing is reset
    };
    for (const auto& c : cases) {
        play_test::fresh_game();
        state.shields = c.shields;
        state.ships = c.ships;
        state.player_x = 20;
        state.player_y = 30;
        state.fire_delay = 2;
        state.fire_count = 4;
        state.direction = 9;
        state.player_hit = 1;
        place_enemy(4, 200, 100, 0);
        state.slots[2].bonus_kind = 3;
        state.slots[3].shot_active = 1;
        state.slots[3].shot_y = 90;
        uint32_t start = platform::get_time_ms();
        runner::damage_player();
        EXPECT_EQ(state.shields, c.shields_after);
        EXPECT_EQ(state.ships, c.ships_after);
        EXPECT_EQ(state.ship_lost, c.lost);
        EXPECT_EQ(state.player_hit, 0);
        EXPECT_EQ(state.explosion_sound, 1);
        // The explosion: three bursts of 100 ms and a second's pause.
        EXPECT_EQ(platform::get_time_ms() - start, c.lost ? 1300u : 0u);
        bool reset = state.player_x == 147 && state.player_y == 160;
        EXPECT_EQ(reset, c.reset) << "shields " << c.shields << " ships " << c.ships;
        if (c.reset) {
            EXPECT_EQ(state.fire_delay, 6);
            EXPECT_EQ(state.fire_count, 0);
            EXPECT_EQ(state.direction, 0);
            for (const auto& slot : state.slots) {
                EXPECT_EQ(slot.active, 0);
                EXPECT_EQ(slot.bonus_kind, 0);
                EXPECT_EQ(slot.shot_active, 0);
                EXPECT_EQ(slot.shot_y, 0);
            }
        } else {
            EXPECT_EQ(state.slots[4].active, 1);
            EXPECT_EQ(state.slots[2].bonus_kind, 3);
        }
    }
}

TEST_F(Frame, ALostShipEndsTheFrameAtOnce) {
    state.shields = 0;
    auto& slot = state.slots[0];
    slot.shot_active = 1;
    slot.shot_x = 150;
    slot.shot_y = 153;
    slot.speed = 2;
    state.fire_count = 7;
    uint32_t start = platform::get_time_ms();
    runner::play_frame();
    EXPECT_EQ(state.ship_lost, 1);
    EXPECT_EQ(state.fire_count, 0);  // reset with the new ship, not counted on
    // One key poll, the explosion, and no pacing after it.
    EXPECT_EQ(platform::get_time_ms() - start, 1301u);
    EXPECT_EQ(state.explosion_sound, 1);  // not dispatched in this frame
}

TEST_F(Frame, ABonusMessageFollowsTheShownFrame) {
    auto& slot = state.slots[0];
    slot.bonus_kind = 1;
    slot.bonus_x = 160;
    slot.bonus_y = 166;
    uint32_t start = platform::get_time_ms();
    runner::play_frame();
    EXPECT_EQ(state.fire_delay, 2);
    EXPECT_EQ(state.bonus_message, 0);
    // The frame, then 100 ms with the message and the five notes' waits.
    EXPECT_EQ(platform::get_time_ms() - start, 100u + 900u);
    // "RAPID FIRE BONUS" centred on (161, 100) in white on the shown page.
    int white = 0;
    for (int y = 96; y < 104; ++y)
        for (int x = 97; x < 225; ++x) white += pixel(x, y, 0) == 15;
    EXPECT_GT(white, 60);
    EXPECT_EQ(pixel(90, 100, 0), 0);
}

class NextWave : public play_test::PlayTest {
protected:
    void open_waves(const std::string& text) {
        formats::open_item_text(state.wave_file, runner::wave_report_name, text);
    }
    static std::string empty_wave() {
        std::string text;
        for (int i = 0; i < 6; ++i) text += "999,0,1,0,0,0,0\r\n";
        return text;
    }
};

TEST_F(NextWave, PlaysAFrameThenReadsTheWave) {
    open_waves("100,30,1,2,0,0,0\r\n" + empty_wave().substr(17) + "\r\n\r\n");
    uint32_t start = platform::get_time_ms();
    runner::next_wave();
    EXPECT_EQ(platform::get_time_ms() - start, 100u);
    EXPECT_EQ(state.last_slot, 5);
    EXPECT_EQ(state.slots[0].active, 1);
    EXPECT_EQ(state.slots[0].speed, 3);
    EXPECT_EQ(state.game_won, 0);
    // Trailing line ends are the end of the file.
    for (auto& slot : state.slots) slot.active = 0;
    runner::next_wave();
    EXPECT_EQ(state.game_won, 1);
    EXPECT_FALSE(state.wave_file.open);
}

TEST_F(NextWave, BonusItemsAndShotsDrainBeforeTheNextWave) {
    // A wave of empty slots whose one bonus item falls from y 100: out after 24 frames.
    std::string bonus_wave = "999,0,1,0,0,0,0\r\n999,0,1,0,0,0,0\r\n999,0,1,0,3,20,100\r\n" + empty_wave().substr(51);
    open_waves(bonus_wave + "10,-50,1,0,0,0,0\r\n" + empty_wave().substr(17));
    runner::next_wave();
    EXPECT_EQ(state.slots[2].bonus_kind, 3);
    for (const auto& slot : state.slots) EXPECT_EQ(slot.active, 0);
    uint32_t start = platform::get_time_ms();
    runner::next_wave();
    EXPECT_EQ(platform::get_time_ms() - start, 24u * 100u);
    EXPECT_EQ(state.slots[0].active, 1);
    EXPECT_EQ(state.wave_number, 2);

    // A shot still flying holds the next wave back too.
    for (auto& slot : state.slots) slot.active = 0;
    state.slots[5].shot_active = 1;
    state.slots[5].shot_x = 10;
    state.slots[5].shot_y = 180;
    state.slots[5].speed = 4;  // 6 a frame: at 204 after 4 frames
    start = platform::get_time_ms();
    runner::next_wave();
    EXPECT_EQ(platform::get_time_ms() - start, 4u * 100u);
    EXPECT_EQ(state.game_won, 1);
}

TEST_F(NextWave, BeforeTheFirstWaveOnlySlotZeroIsLookedAt) {
    open_waves(empty_wave());
    state.last_slot = 0;
    state.slots[3].bonus_kind = 2;
    state.slots[3].bonus_y = 30;
    runner::next_wave();
    EXPECT_EQ(state.wave_number, 1);
    EXPECT_EQ(state.slots[3].bonus_kind, 0);  // emptied with the rest before the wave was read
}

TEST_F(NextWave, ReturnsAtOnceWithoutShipsAndAfterALostShip) {
    open_waves(empty_wave());
    state.ships = -1;
    uint32_t start = platform::get_time_ms();
    runner::next_wave();
    EXPECT_EQ(platform::get_time_ms(), start);
    EXPECT_EQ(state.wave_number, 0);

    // The last ship lost in the drain: the wave is not read and the game is not won.
    play_test::fresh_game();
    open_waves("");
    state.ships = 0;
    state.shields = 0;
    state.slots[0].shot_active = 1;
    state.slots[0].shot_x = 150;
    state.slots[0].shot_y = 153;
    state.slots[0].speed = 2;
    runner::next_wave();
    EXPECT_EQ(state.ships, -1);
    EXPECT_EQ(state.game_won, 0);
    EXPECT_TRUE(state.wave_file.open);
}

TEST_F(NextWave, KeysPressedInTheDrainAreReadAndDropped) {
    open_waves(empty_wave());
    platform::push_key("q");
    runner::next_wave();
    EXPECT_EQ(state.last_key, "Q");  // read by the drain frame; the game cycle's loop decides
    EXPECT_TRUE(platform::machine.keys.empty());
}

}  // namespace
