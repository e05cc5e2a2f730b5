// The game port: the stick's axes and buttons as the machine holds them, filled by the window's
// joysticks and game controllers or by the script's joy lines.
#include "platform/gameport.h"

#include "platform/machine.h"

namespace platform {

int16_t joystick_axis(int16_t n) {
    if (n < 0 || n > 3) return -1;
    sync_point(1);
    if (!machine.stick_connected) return 0;  // the one-shot never ends: no stick answers
    return machine.stick_axis[n];
}

int16_t joystick_button(int16_t n) {
    if (n < 0 || n > 3) return -1;
    sync_point(1);
    return machine.stick_connected && machine.stick_button[n] ? 1 : 0;
}

}  // namespace platform
