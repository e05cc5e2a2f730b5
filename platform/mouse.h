// The mouse driver and the kit's cursor. Called by the editor.
#pragma once
#include <cstdint>

namespace platform {

int16_t mouse_start();                    // negative without a mouse; arrow cursor, colour 15, centred
int16_t mouse_stop();
int16_t mouse_track(int16_t on);          // 1: the drawn cursor follows the mouse
int16_t mouse_show(int16_t show);         // nested: shown when every hide has been matched
int16_t mouse_buttons();                  // bit 0 left, bit 1 right, bit 2 middle
int16_t mouse_position(int16_t& x, int16_t& y);
int16_t mouse_cursor(int16_t shape, int16_t colour);  // 0 arrow, 2 crosshair, 8 hourglass

// Not an operation of the driver: sleeps up to timeout_ms, waking early at a key, a button change,
// pointer movement or a closed window. A loop that polls the mouse calls it after a pass that found
// nothing, so that waiting for the person costs no CPU; what the loop then sees is the same.
void wait_for_input(uint32_t timeout_ms);

}  // namespace platform
