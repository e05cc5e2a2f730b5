// The SDL window's input: keys to DOS key texts in the keyboard buffer, the mouse through the
// letterbox, the hot-plugged stick on the game port, the window closing, and sleeping on events.
#include <algorithm>
#include <limits>
#include <thread>

#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_mapping.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_x11_frame.h"

namespace platform {

namespace {

void release_held_key() {
    sdl.held_scancode = SDL_SCANCODE_UNKNOWN;
    typematic_release(sdl.typematic);
}

// The repeats of the held key that are due by now; true when one was put into the buffer.
bool repeat_held_key() { return typematic_repeat(sdl.typematic, sdl_now_us()); }

bool take_key_down(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) {
        // Our own typematic repeats the key; the text input of this repeat is dropped too.
        sdl.drop_repeat_text = true;
        return false;
    }
    sdl.drop_repeat_text = false;
    sdl.keypad_text.clear();
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (alt && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)) {
        sdl_toggle_fullscreen();
        return false;
    }
    const std::string text = key_text_for_key_down(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
    // The key pressed last is the one that repeats (a printable key's text comes with its text input).
    sdl.held_scancode = key.keysym.scancode;
    typematic_hold(sdl.typematic, text, sdl_now_us());
    if (text.empty()) return false;
    // The keypad's digits come here so that they arrive without text input too; the text input
    // that follows for the same key is dropped.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') sdl.keypad_text = text;
    push_key(text);
    return true;
}

bool take_text(const SDL_TextInputEvent& input) {
    std::string text = input.text;
    if (sdl.drop_repeat_text) {
        sdl.drop_repeat_text = false;
        return false;
    }
    if (!sdl.keypad_text.empty()) {
        const bool echo = text == sdl.keypad_text;
        sdl.keypad_text.clear();
        if (echo) return false;
    }
    const std::string characters = cp437_for_utf8(text.c_str());
    for (char ch : characters) push_key(std::string(1, ch));
    if (characters.size() == 1 && sdl.typematic.text.empty() && sdl.held_scancode != SDL_SCANCODE_UNKNOWN) {
        sdl.typematic.text = characters;
    }
    return !characters.empty();
}

void take_key_up(const SDL_KeyboardEvent& key) {
    if (key.keysym.scancode == sdl.held_scancode) release_held_key();
}

void move_mouse(int window_x, int window_y) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sdl.window, &w, &h);
    if (sdl.real_w > 0) {
        w = std::min(w, sdl.real_w);
        h = std::min(h, sdl.real_h);
    }
    const ScreenPoint point = window_to_screen(window_x, window_y, w, h);
    machine.mouse_x = point.x;
    machine.mouse_y = point.y;
}

int16_t button_bit(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

void open_stick(int device_index) {
    if (sdl.controller != nullptr || sdl.joystick != nullptr) return;  // the first one keeps the port
    if (SDL_IsGameController(device_index)) {
        sdl.controller = SDL_GameControllerOpen(device_index);
        if (sdl.controller != nullptr) sdl.joystick = SDL_GameControllerGetJoystick(sdl.controller);
    } else {
        sdl.joystick = SDL_JoystickOpen(device_index);
    }
    sdl.stick_id = sdl.joystick != nullptr ? SDL_JoystickInstanceID(sdl.joystick) : -1;
}

void open_first_stick() {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count && sdl.joystick == nullptr; ++i) open_stick(i);
}

void stick_removed(SDL_JoystickID id) {
    if (id != sdl.stick_id) return;
    sdl_close_stick();
    open_first_stick();  // another one still connected takes the port over
}

}  // namespace

void sdl_close_stick() {
    const bool was_open = sdl.joystick != nullptr;
    if (sdl.controller != nullptr) {
        SDL_GameControllerClose(sdl.controller);
    } else if (sdl.joystick != nullptr) {
        SDL_JoystickClose(sdl.joystick);
    }
    sdl.controller = nullptr;
    sdl.joystick = nullptr;
    sdl.stick_id = -1;
    if (was_open) {
        machine.stick_connected = false;
        machine.stick_axis.fill(0);
        machine.stick_button.fill(false);
    }
}

void sdl_read_stick() {
    if (!sdl.sticks_open) return;
    if (sdl.joystick == nullptr) open_first_stick();
    // Without a device the machine's stick is left to the script's joy lines.
    if (sdl.joystick == nullptr) return;
    machine.stick_connected = true;
    if (sdl.controller != nullptr) {
        constexpr std::array<SDL_GameControllerAxis, 4> axes{SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY,
                                                             SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY};
        constexpr std::array<SDL_GameControllerButton, 4> buttons{SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                                  SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
        for (int i = 0; i < 4; ++i) {
            machine.stick_axis[i] = stick_reading(SDL_GameControllerGetAxis(sdl.controller, axes[i]));
            machine.stick_button[i] = SDL_GameControllerGetButton(sdl.controller, buttons[i]) != 0;
        }
        return;
    }
    const int axis_count = SDL_JoystickNumAxes(sdl.joystick);
    const int button_count = SDL_JoystickNumButtons(sdl.joystick);
    for (int i = 0; i < 4; ++i) {
        // An axis the stick lacks reads as no stick, as an unwired one-shot did.
        machine.stick_axis[i] = i < axis_count ? stick_reading(SDL_JoystickGetAxis(sdl.joystick, i)) : 0;
        machine.stick_button[i] = i < button_count && SDL_JoystickGetButton(sdl.joystick, i) != 0;
    }
}

bool sdl_take_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        machine.close_requested = true;
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: machine.close_requested = true; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button or key let go in another window never comes back here as released.
            machine.mouse_button_bits = 0;
            machine.mouse_buttons_pressed = 0;
            release_held_key();
            return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED: sdl.size_unsure = true; sdl.redraw_needed = true; return false;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: sdl.redraw_needed = true; return false;
        default: return false;
        }
    case SDL_KEYDOWN: return take_key_down(event.key);
    case SDL_KEYUP: take_key_up(event.key); return false;
    case SDL_TEXTINPUT: return take_text(event.text);
    case SDL_MOUSEMOTION:
        move_mouse(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
        move_mouse(event.button.x, event.button.y);
        // A tap whose release comes in the same batch of events still shows as pressed once.
        take_mouse_buttons(static_cast<int16_t>(machine.mouse_button_bits | button_bit(event.button.button)));
        return true;
    case SDL_MOUSEBUTTONUP:
        move_mouse(event.button.x, event.button.y);
        take_mouse_buttons(static_cast<int16_t>(machine.mouse_button_bits & ~button_bit(event.button.button)));
        return true;
    case SDL_JOYDEVICEADDED: open_stick(event.jdevice.which); return false;
    case SDL_JOYDEVICEREMOVED: stick_removed(event.jdevice.which); return false;
    case SDL_JOYBUTTONDOWN:
    case SDL_CONTROLLERBUTTONDOWN: return true;
    case SDL_SYSWMEVENT:
        if (event.syswm.msg != nullptr) x11_frame_take_event(*event.syswm.msg);
        return false;
    default: return false;
    }
}

namespace {

// The sticks' subsystems open once the first picture is shown (or a program that shows none
// has run a quarter of a second): a stick plugged in at start is there from the first frame of
// play, and the picture does not wait for the devices to be looked through.
void open_sticks_when_due() {
    if (sdl.sticks_open || !sdl.started) return;
    if (!machine.first_frame_shown && sdl_now_us() - sdl.started_us < 250000) return;
    sdl.sticks_open = true;
    // Sticks are optional: without the subsystems the game port simply has none.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    open_first_stick();
}

// The sticks' state, and their comings and goings as events; without a stick open, looking for
// one plugged in is done once a second, not at every poll.
void update_sticks() {
    open_sticks_when_due();
    if (!sdl.sticks_open) return;
    const uint64_t now = sdl_now_us();
    if (sdl.joystick == nullptr && now - sdl.sticks_looked_us < 1000000) return;
    sdl.sticks_looked_us = now;
    SDL_JoystickUpdate();
}

}  // namespace

void sdl_pump() {
    if (!sdl.started) return;
    update_sticks();
    // Asking the window system for its events takes a handful of calls into the kernel; a
    // program passes several sync points a millisecond apart in each frame. What SDL has queued
    // is taken at every one; the window system is asked again after 2 ms.
    constexpr uint64_t ask_interval_us = 2000;
    const uint64_t now = sdl_now_us();
    if (now - sdl.events_asked_us >= ask_interval_us) {
        sdl.events_asked_us = now;
        SDL_PumpEvents();
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) sdl_take_event(event);
    repeat_held_key();
    sdl_read_stick();
}

namespace {

// Waits until the deadline on the steady clock, presenting what is due meanwhile; input ends the
// wait when wake_on_input.
void sleep_until(uint64_t deadline, bool wake_on_input) {
    bool unasked = !wake_on_input;
    for (;;) {
        sdl_present();
        const uint64_t now = sdl_now_us();
        if (now >= deadline) break;
        uint64_t wait_us = std::min(deadline - now, sdl_us_until_present());
        wait_us = std::min(wait_us, typematic_us_until_repeat(sdl.typematic, now));
        bool input = repeat_held_key();
        SDL_Event event;
        if (unasked) {
            // Nothing that comes can end this wait: its first frame's time (a frame's pace, most
            // often the whole wait) is slept to the microsecond with the window system left
            // unasked, so that its word on the last present does not wake the program. A longer
            // wait goes on below, waking for the window system's events.
            constexpr uint64_t unasked_us = 100000;
            std::this_thread::sleep_for(std::chrono::microseconds(std::min(wait_us, unasked_us)));
            unasked = false;
            if (sdl_now_us() < deadline) SDL_PumpEvents();
            while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) sdl_take_event(event);
        } else if (wait_us < 1000) {
            // Below SDL's millisecond: take what is there and sleep the fraction.
            while (SDL_PollEvent(&event)) input = sdl_take_event(event) || input;
            if (!input) std::this_thread::sleep_for(std::chrono::microseconds(wait_us));
        } else if (SDL_WaitEventTimeout(&event, static_cast<int>(wait_us / 1000))) {
            input = sdl_take_event(event);
            while (SDL_PollEvent(&event)) input = sdl_take_event(event) || input;
        }
        if ((input && wake_on_input) || machine.close_requested) break;
    }
    sdl_read_stick();
}

}  // namespace

void sdl_sleep(uint32_t ms, bool wake_on_input) {
    if (!sdl.started) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    sleep_until(sdl_now_us() + static_cast<uint64_t>(ms) * 1000, wake_on_input);
    if (wake_on_input) sdl.events_asked_us = sdl_now_us();  // the wait has just asked
}

void sdl_pause_us(uint64_t us) {
    if (!sdl.started) {
        std::this_thread::sleep_for(std::chrono::microseconds(us));
        return;
    }
    sleep_until(sdl_now_us() + us, false);
}

}  // namespace platform
