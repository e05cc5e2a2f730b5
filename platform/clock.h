// The kit's millisecond clock and random numbers. Real or virtual time, as the harness chose.
#pragma once
#include <cstdint>

namespace platform {

constexpr uint32_t one_day_ms = 86400000u;

int16_t init_timer(int16_t mode);        // sets the reference instant; the runner passes 0
uint32_t get_time_ms();                  // milliseconds since the reference instant
uint32_t elapsed_ms(uint32_t start);     // now - start; one day is added when now < start
int16_t delay_ms(uint32_t milliseconds); // waits (sleeps, never spins), presenting the screen first
int16_t random_below(int16_t n);         // 0..n; n itself about once in 32768 draws
void seed_random(uint32_t seed);
// Seconds since midnight as DOS TIMER gives them; the seed of ZEB_SEED stands for it when set.
uint32_t time_of_day_seed();

}  // namespace platform
