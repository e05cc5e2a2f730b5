// The kit's clock and random numbers: the timer's reference, the one-day rule of elapsed_ms, what
// moves the virtual clock, and the range and spread of random_below.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>

#include "machine_fixture.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/mouse.h"
#include "platform/gameport.h"

using namespace platform;

namespace {

using Clock = zeb_test::MachineTest;

TEST_F(Clock, ElapsedAcrossMidnight) {
    struct Case {
        uint32_t now, start, expected;
    };
    const std::vector<Case> cases = {
        {1000, 400, 600},
        {400, 400, 0},
        {100, 86399900, 200},        // the day turned over since start
        {0, 86399999, 1},
        {5, 4294967295u, 86400006u},  // a start beyond any day still adds one day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " since " << c.start);
        machine.virtual_ms = c.now + 77;
        machine.timer_reference_ms = 77;
        EXPECT_EQ(get_time_ms(), c.now);
        EXPECT_EQ(elapsed_ms(c.start), c.expected);
    }
}

TEST_F(Clock, TimerCountsFromItsReference) {
    EXPECT_EQ(clock_now_ms(), 0u);
    delay_ms(250);
    EXPECT_EQ(get_time_ms(), 250u);
    init_timer(0);
    EXPECT_EQ(get_time_ms(), 0u);
    delay_ms(40);
    EXPECT_EQ(get_time_ms(), 40u);
    EXPECT_EQ(clock_now_ms(), 290u);
}

TEST_F(Clock, EveryPollCostsOneMillisecond) {
    int16_t x = 0, y = 0;
    read_key();
    key_waiting();
    mouse_buttons();
    mouse_position(x, y);
    joystick_axis(0);
    joystick_button(1);
    EXPECT_EQ(clock_now_ms(), 6u);
    // Neither drawing nor the keyboard flush nor looking at the clock moves it.
    flush_keyboard();
    get_time_ms();
    text_print("x");
    EXPECT_EQ(clock_now_ms(), 6u);
    delay_ms(0);
    EXPECT_EQ(clock_now_ms(), 6u);
}

TEST_F(Clock, WaitingForAKeyEndsWhereOneMillisecondPollsWouldEnd) {
    // A wait that jumps to the next event must stand at the same time as one that polls.
    const std::string script = "at 0 key a\nat 37 snap nothing\nat 500 mouse 3 4\nat 1234 key b\nat 1234 key c\n";
    std::vector<uint32_t> polled, waited;
    zeb_test::feed(script);
    for (int n = 0; n < 3; ++n) {
        while (read_key().empty()) {
        }
        polled.push_back(clock_now_ms());
    }
    zeb_test::start_headless();
    zeb_test::feed(script);
    for (int n = 0; n < 3; ++n) {
        wait_key();
        waited.push_back(clock_now_ms());
    }
    EXPECT_EQ(polled, (std::vector<uint32_t>{1, 1234, 1235}));
    EXPECT_EQ(waited, polled);
}

TEST_F(Clock, DelayAppliesEventsOnTheWay) {
    zeb_test::feed("at 30 key a\nat 60 key b\nat 101 key c\n");
    delay_ms(100);
    EXPECT_EQ(clock_now_ms(), 100u);
    EXPECT_EQ(machine.keys, (std::deque<std::string>{"a", "b"}));
}

TEST_F(Clock, RandomRangeAndSpread) {
    seed_random(7);
    const std::vector<int16_t> limits = {0, 1, 6, 100, 32767};
    for (int16_t n : limits) {
        SCOPED_TRACE(n);
        const int draws = 32768 * 40;
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            int16_t r = random_below(n);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, n);
            ++counts[r];
        }
        if (n == 0) {
            EXPECT_EQ(counts[0], draws);
            continue;
        }
        // n itself about once in 32768 draws (40 expected here), 0 about once in n.
        EXPECT_GE(counts[n], 15);
        EXPECT_LE(counts[n], 75);
        double zero_share = double(counts[0]) / draws;
        if (n < 32767) {
            EXPECT_NEAR(zero_share, 1.0 / n, 0.15 / n + 0.001);
        }
    }
}

TEST_F(Clock, SeedsRepeatTheirSequence) {
    auto sequence = [](uint32_t seed) {
        seed_random(seed);
        std::vector<int16_t> s;
        for (int i = 0; i < 20; ++i) s.push_back(random_below(1000));
        return s;
    };
    EXPECT_EQ(sequence(1), sequence(1));
    EXPECT_NE(sequence(1), sequence(2));
    EXPECT_NE(sequence(0), sequence(1));
}

TEST(ClockSeed, TimeOfDayStandsInForTheSeed) {
    zeb_test::start_headless({{"ZEB_SEED", "4711"}});
    EXPECT_EQ(time_of_day_seed(), 4711u);
    zeb_test::start_headless();
    EXPECT_EQ(time_of_day_seed(), 1u);  // headless default
    zeb_test::start_headless({{"ZEB_SEED", "-1"}});
    EXPECT_EQ(time_of_day_seed(), 4294967295u);
    // Without a seed and with a window, the time of day: seconds since midnight.
    machine.settings.seed_given = false;
    EXPECT_LT(time_of_day_seed(), 86400u);
}

TEST(ClockReal, DelaySleepsRealTime) {
    zeb_test::start_headless({{"ZEB_CLOCK", "real"}});
    auto before = std::chrono::steady_clock::now();
    uint32_t start = get_time_ms();
    delay_ms(30);
    double took_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    EXPECT_GE(took_ms, 30.0);
    EXPECT_LT(took_ms, 250.0);  // a loaded machine may wake it late, never early
    EXPECT_GE(elapsed_ms(start), 30u);
}

TEST(ClockReal, PollsComeAtMostOneAMillisecond) {
    // A program polling in a loop sleeps a millisecond a poll instead of spinning.
    zeb_test::start_headless({{"ZEB_CLOCK", "real"}});
    read_key();
    auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) read_key();
    double took_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    EXPECT_GE(took_ms, 50.0);
    EXPECT_LT(took_ms, 500.0);
    // A poll long after the last one costs nothing: the quickest of a few tries, so that a busy
    // machine taking the core away for a moment does not count.
    double poll_ms = 1e9;
    for (int trial = 0; trial < 5; ++trial) {
        delay_ms(20);
        before = std::chrono::steady_clock::now();
        key_waiting();
        poll_ms = std::min(poll_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    EXPECT_LT(poll_ms, 0.9);
}

TEST(ClockLimit, PassingTheTimeLimitEndsWithStatus3) {
    EXPECT_EXIT(
        {
            zeb_test::start_headless({{"ZEB_TIME_LIMIT", "500"}});
            delay_ms(500);  // at the limit: still running
            read_key();     // past it
        },
        testing::ExitedWithCode(3), "time limit reached");
    EXPECT_EXIT(
        {
            zeb_test::start_headless({{"ZEB_TIME_LIMIT", "2000"}});
            wait_key();  // nothing will ever come
        },
        testing::ExitedWithCode(3), "time limit reached");
}

}  // namespace
