// The mouse driver as the kit drove it: start and stop, nested show and hide, tracking, the button
// and position polls and the choice of cursor (the window draws it over the shown page).
#include "platform/mouse.h"

#include "platform/graphics.h"
#include "platform/machine.h"

namespace platform {

namespace {

void mark_if_shown() {
    if (machine.mouse_started && machine.mouse_show_level >= 0) machine.dirty = true;
}

}  // namespace

int16_t mouse_start() {
    if (machine.settings.no_mouse) return -1;
    // The driver's reset: pointer in the middle of the screen, cursor hidden, the kit's arrow.
    mark_if_shown();
    machine.mouse_started = true;
    machine.mouse_buttons_pressed = 0;
    machine.mouse_buttons_released = 0;
    machine.mouse_buttons_reported = 0;
    machine.mouse_x = screen_width / 2;
    machine.mouse_y = screen_height / 2;
    machine.mouse_show_level = -1;
    machine.mouse_tracking = false;
    machine.mouse_cursor_shape = 0;
    machine.mouse_cursor_colour = 15;
    return gx_success;
}

int16_t mouse_stop() {
    if (!machine.mouse_started) return -1;
    mark_if_shown();
    machine.mouse_started = false;
    machine.mouse_show_level = -1;
    machine.mouse_tracking = false;
    return gx_success;
}

int16_t mouse_track(int16_t on) {
    if (!machine.mouse_started) return -1;
    machine.mouse_tracking = on == 1;
    mark_if_shown();
    return gx_success;
}

int16_t mouse_show(int16_t show) {
    if (!machine.mouse_started) return -1;
    bool was_shown = machine.mouse_show_level >= 0;
    // As the driver counted: each hide takes one step down, each show one step up, never past 0.
    if (show == 1) {
        if (machine.mouse_show_level < 0) ++machine.mouse_show_level;
    } else {
        --machine.mouse_show_level;
    }
    if (was_shown != (machine.mouse_show_level >= 0)) machine.dirty = true;
    return gx_success;
}

int16_t mouse_buttons() {
    sync_point(1);
    if (!machine.mouse_started) return 0;
    // Each look moves a button at most one step from what the look before reported, so every press
    // and every release between looks is seen once. A button pressed and let go again between two
    // looks (a touchpad's tap comes as both at once) reads as pressed this once; one let go and
    // pressed again (a script's second click a millisecond after the first) reads as released
    // this once and pressed at the next look.
    const int16_t bounced = int16_t(machine.mouse_buttons_reported & machine.mouse_buttons_released);
    const int16_t bits = int16_t((machine.mouse_button_bits | machine.mouse_buttons_pressed) & ~bounced & 7);
    machine.mouse_buttons_pressed = int16_t(machine.mouse_buttons_pressed & bounced);
    machine.mouse_buttons_released = int16_t(bits & ~machine.mouse_button_bits);
    machine.mouse_buttons_reported = bits;
    return bits;
}

int16_t mouse_position(int16_t& x, int16_t& y) {
    sync_point(1);
    x = machine.mouse_x;
    y = machine.mouse_y;
    return machine.mouse_started ? gx_success : int16_t(-1);
}

int16_t mouse_cursor(int16_t shape, int16_t colour) {
    if (!machine.mouse_started) return -1;
    if (shape != 0 && shape != 2 && shape != 8) return gx_bad_argument;
    machine.mouse_cursor_shape = shape;
    machine.mouse_cursor_colour = int16_t(colour & 0x0f);
    mark_if_shown();
    return gx_success;
}

void take_mouse_buttons(int16_t bits) {
    bits = int16_t(bits & 7);
    machine.mouse_buttons_pressed = int16_t(machine.mouse_buttons_pressed | (bits & ~machine.mouse_button_bits));
    machine.mouse_buttons_released = int16_t(machine.mouse_buttons_released | (machine.mouse_button_bits & ~bits));
    machine.mouse_button_bits = bits;
}

void wait_for_input(uint32_t timeout_ms) { wait_ms(timeout_ms, true); }

}  // namespace platform
