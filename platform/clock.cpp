// The kit's millisecond clock on the program's clock (real or virtual), and its random numbers.
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/machine.h"

namespace platform {

namespace {

// The random generator's state: a 32-bit xorshift, never 0.
uint32_t random_state = 1;

uint32_t next_random() {
    uint32_t x = random_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random_state = x;
    return x;
}

}  // namespace

int16_t init_timer(int16_t) {
    machine.timer_reference_ms = clock_now_ms();
    return 0;
}

uint32_t get_time_ms() { return clock_now_ms() - machine.timer_reference_ms; }

uint32_t elapsed_ms(uint32_t start) {
    uint32_t now = get_time_ms();
    // The DOS timer counted from midnight and went back to 0 at the next one.
    if (now < start) return now + one_day_ms - start;
    return now - start;
}

int16_t delay_ms(uint32_t milliseconds) {
    sync_point(0);  // what was drawn shows before the wait
    wait_ms(milliseconds, false);
    return 0;
}

int16_t random_below(int16_t n) {
    // A draw of 0..32767 scaled to 0..n: n itself only when the draw is 32767.
    int32_t k = int32_t(next_random() >> 17);
    return int16_t(k * int32_t(n) / 32767);
}

void seed_random(uint32_t seed) {
    // Spread the seed so that neighbouring seeds start far apart; 0 would stick the generator.
    uint32_t x = seed * 2654435761u + 0x9E3779B9u;
    random_state = x == 0 ? 1 : x;
    for (int i = 0; i < 8; ++i) next_random();
}

uint32_t time_of_day_seed() {
    if (machine.settings.seed_given) return machine.settings.seed;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return uint32_t(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace platform
