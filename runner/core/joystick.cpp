// The joystick's centre: measured once at start-up (with the sound card's detection) and again
// whenever the player presses J.
#include "platform/gameport.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

void recentre_joystick() {
    state.joystick_centre_x = platform::joystick_axis(0);
    state.joystick_centre_y = platform::joystick_axis(1);
}

void detect_devices() {
    detect_sound_blaster();
    // The stick must be centred when the runner starts: these readings are its centre.
    state.joystick_present = 0;
    recentre_joystick();
    if (state.joystick_centre_x != 0 && state.joystick_centre_y != 0) state.joystick_present = 1;
}

}  // namespace runner
