// The polling loops' sleep: wait_for_input ends at the first key, button change, pointer movement
// or closed window, and otherwise at its timeout, on either clock.
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "platform/clock.h"
#include "platform/mouse.h"

namespace {

using namespace platform;

TEST(InputWait, EndsAtTheFirstInputOrTheTimeout) {
    const struct {
        const char* script;
        uint32_t ends_ms;  // on the virtual clock, from 0
    } cases[] = {
        {"", 100},
        {"at 30 mouse 5 5\n", 30},
        {"at 40 key a\n", 40},
        {"at 25 close\n", 25},
        {"at 500 mouse 5 5\n", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        zeb_test::start_headless();
        zeb_test::feed(c.script);
        const uint32_t start = clock_now_ms();
        try {
            wait_for_input(100);
        } catch (const CloseRequested&) {
        }
        EXPECT_EQ(clock_now_ms() - start, c.ends_ms);
    }
}

TEST(InputWait, OnTheRealClockItSleepsUntilThePointerMoves) {
    zeb_test::start_headless({{"ZEB_CLOCK", "real"}});
    zeb_test::feed("at 60 mouse 10 10\n");
    const uint32_t start = clock_now_ms();
    wait_for_input(1000);
    const uint32_t waited = clock_now_ms() - start;
    EXPECT_GE(waited, 55u);
    EXPECT_LT(waited, 400u);
    EXPECT_EQ(machine.mouse_x, 10);
}

}  // namespace
