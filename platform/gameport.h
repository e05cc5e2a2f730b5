// The game port: stick readings on the 0..511 scale of the DOS timing loop. Called by the runner.
#pragma once
#include <cstdint>

namespace platform {

int16_t joystick_axis(int16_t n);    // 0..511, 0 when no stick answers, -1 for n outside 0..3
int16_t joystick_button(int16_t n);  // 1 pressed, 0 not, -1 for n outside 0..3

}  // namespace platform
