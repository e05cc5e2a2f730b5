// Reading the controls (one key a frame, the keypad codes, the joystick's dead zone) and moving
// the player's ship within its limits.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "play_fixture.h"

namespace {

using runner::state;

class Controls : public play_test::PlayTest {};

TEST_F(Controls, KeysBecomeTextsAndDirections) {
    namespace key = platform::key;
    struct Case { std::string key; std::string last_key; int16_t direction; };
    // The direction before each key is 0.
    const Case cases[] = {
        {"5", "5", 5}, {"1", "1", 1}, {"9", "9", 9}, {"0", "0", 0},
        {key::up, "8", 8}, {key::down, "2", 2}, {key::left, "4", 4}, {key::right, "6", 6},
        {key::keypad_5, "5", 5}, {key::home, "7", 7}, {key::page_up, "9", 9}, {key::end, "1", 1},
        {key::page_down, "3", 3},
        {"q", "Q", 0}, {"Q", "Q", 0}, {"j", "J", 0}, {" ", " ", 0}, {"*", "*", 0},
        {key::insert, key::insert, 0}, {key::function(1), key::function(1), 0},
        // Every byte from a to z is raised, a scan code too: Ctrl+Left (115) reads as Del (83).
        {key::extended(115), key::del, 0},
        // Raised before the keypad codes are looked up: Alt+F1 (104, "h") becomes cursor up.
        {key::extended(104), "8", 8}, {key::extended(113), "3", 3},
    };
    for (const auto& c : cases) {
        state.direction = 0;
        platform::push_key(c.key);
        runner::read_controls();
        EXPECT_EQ(state.last_key, c.last_key) << "key of " << c.key.size() << " bytes, last " << int(uint8_t(c.key.back()));
        EXPECT_EQ(state.direction, c.direction) << "key ending in " << int(uint8_t(c.key.back()));
    }
}

TEST_F(Controls, OneKeyAFrameAndNoneIsEmpty) {
    platform::push_key("4");
    platform::push_key("6");
    runner::read_controls();
    EXPECT_EQ(state.last_key, "4");
    EXPECT_EQ(state.direction, 4);
    runner::read_controls();
    EXPECT_EQ(state.last_key, "6");
    runner::read_controls();
    EXPECT_EQ(state.last_key, "");
    EXPECT_EQ(state.direction, 6);  // the ship keeps the last direction given
}

void connect_stick(int16_t x, int16_t y, bool button0 = false) {
    platform::machine.stick_connected = true;
    platform::machine.stick_axis = {x, y, 0, 0};
    platform::machine.stick_button = {button0, false, false, false};
}

TEST_F(Controls, StickDirectionsWithADeadZoneOf20) {
    state.joystick_present = 1;
    state.joystick_centre_x = 256;
    state.joystick_centre_y = 300;
    struct Case { int16_t x, y, direction; };
    const Case cases[] = {
        {256, 300, 5}, {236, 300, 5}, {235, 300, 4}, {276, 300, 5}, {277, 300, 6},
        {256, 280, 5}, {256, 279, 8}, {256, 320, 5}, {256, 321, 2},
        {235, 279, 7}, {235, 321, 1}, {277, 279, 9}, {277, 321, 3},
        {235, 280, 4}, {277, 320, 6}, {1, 511, 1},
    };
    for (const auto& c : cases) {
        connect_stick(c.x, c.y);
        runner::read_controls();
        EXPECT_EQ(state.direction, c.direction) << c.x << "," << c.y;
    }
}

TEST_F(Controls, TheStickOverridesKeysAndItsButtonReplacesTheKey) {
    state.joystick_present = 1;
    state.joystick_centre_x = 256;
    state.joystick_centre_y = 256;
    connect_stick(256, 256);
    platform::push_key(platform::key::left);
    runner::read_controls();
    EXPECT_EQ(state.last_key, "4");
    EXPECT_EQ(state.direction, 5);  // a centred stick stops the ship whatever the keys say

    connect_stick(256, 256, true);
    platform::push_key("q");
    runner::read_controls();
    EXPECT_EQ(state.last_key, " ");  // Q does not quit while the fire button is held
    runner::read_controls();
    EXPECT_EQ(state.last_key, " ");
}

TEST_F(Controls, JRecentresOnlyWithAStick) {
    connect_stick(300, 200);
    state.joystick_present = 0;
    state.joystick_centre_x = 256;
    state.joystick_centre_y = 256;
    platform::push_key("j");
    runner::read_controls();
    EXPECT_EQ(state.joystick_centre_x, 256);
    EXPECT_EQ(state.joystick_centre_y, 256);

    state.joystick_present = 1;
    platform::push_key("J");
    runner::read_controls();
    EXPECT_EQ(state.joystick_centre_x, 300);
    EXPECT_EQ(state.joystick_centre_y, 200);
    EXPECT_EQ(state.direction, 5);  // measured against the new centre
}

TEST_F(Controls, DetectDevicesFindsAStickOnlyWhenBothAxesAnswer) {
    struct Case { bool connected; int16_t x, y; int16_t present; };
    const Case cases[] = {{false, 0, 0, 0}, {true, 250, 260, 1}, {true, 0, 260, 0}, {true, 250, 0, 0}};
    for (const auto& c : cases) {
        platform::machine.stick_connected = c.connected;
        platform::machine.stick_axis = {c.x, c.y, 0, 0};
        runner::detect_devices();
        EXPECT_EQ(state.joystick_present, c.present) << c.connected << " " << c.x << "," << c.y;
        EXPECT_EQ(state.joystick_centre_x, c.connected ? c.x : 0);
        EXPECT_EQ(state.joystick_centre_y, c.connected ? c.y : 0);
    }
}

TEST_F(Controls, MovePlayerByDirectionWithinItsLimits) {
    struct Case { int16_t direction, x, y, x_after, y_after; };
    const Case cases[] = {
        {1, 100, 100, 95, 105}, {2, 100, 100, 100, 105}, {3, 100, 100, 105, 105}, {4, 100, 100, 95, 100},
        {6, 100, 100, 105, 100}, {7, 100, 100, 95, 95}, {8, 100, 100, 100, 95}, {9, 100, 100, 105, 95},
        {5, 100, 100, 100, 100}, {0, 100, 100, 100, 100},
        // At the left edge, up-left slides straight up.
        {7, 0, 100, 0, 95}, {7, 3, 22, 0, 20}, {3, 292, 171, 294, 173}, {2, 100, 173, 100, 173},
        // Without a move there is no clamping either.
        {5, -10, 190, -10, 190}, {0, 300, 5, 300, 5}, {4, 300, 5, 294, 20},
    };
    for (const auto& c : cases) {
        state.direction = c.direction;
        state.player_x = c.x;
        state.player_y = c.y;
        runner::move_player();
        EXPECT_EQ(state.player_x, c.x_after) << "direction " << c.direction << " from " << c.x << "," << c.y;
        EXPECT_EQ(state.player_y, c.y_after) << "direction " << c.direction << " from " << c.x << "," << c.y;
    }
}

}  // namespace
