// A click whose press and release reach the window in one batch of events (a touchpad's tap): the
// button reads as pressed once, and a program sleeping for input wakes for it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_state.h"

namespace platform {
namespace {

class QuickClick : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        machine = Machine{};
        machine.program_name = "zebtest";
        machine.settings.video = Backend::sdl;
        machine.settings.clock = ClockKind::real;
        machine.graphics_mode = true;
        sdl_start();
        ASSERT_NE(sdl.window, nullptr);
        ASSERT_EQ(mouse_start(), 0);
    }
    void TearDown() override { sdl_stop(); }

    static void tap(uint8_t button) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = button;
            event.button.x = 480;
            event.button.y = 360;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
    }
};

TEST_F(QuickClick, ATapReadsAsPressedOnceThenReleased) {
    const struct {
        uint8_t button;
        int16_t bits;
    } cases[] = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 4}};
    for (const auto& c : cases) {
        tap(c.button);
        EXPECT_EQ(mouse_buttons(), c.bits);
        EXPECT_EQ(mouse_buttons(), 0);
    }
    // A held button reads as held for as long as it is.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&down);
    EXPECT_EQ(mouse_buttons(), 1);
    EXPECT_EQ(mouse_buttons(), 1);
}

TEST_F(QuickClick, ASleepForInputWakesForATap) {
    EXPECT_EQ(mouse_buttons(), 0);
    tap(SDL_BUTTON_LEFT);
    const auto start = std::chrono::steady_clock::now();
    wait_for_input(2000);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(500));
    EXPECT_EQ(mouse_buttons(), 1);
}

}  // namespace
}  // namespace platform
