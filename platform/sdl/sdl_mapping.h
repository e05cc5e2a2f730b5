// The pure rules of the SDL window: keys to DOS key texts, the letterbox and the mouse mapping
// through it, stick readings on the game port scale. No display is needed to use them.
#pragma once
#include <SDL2/SDL_keyboard.h>
#include <cstdint>
#include <string>

namespace platform {

// The DOS key text of a key-down, or "" when the key gives none here: printable characters arrive
// by text input instead (layout and Shift applied there), and so do keypad digits with Num Lock.
// Ctrl with a letter gives the control character (1..26) here, as no text input comes for it.
std::string key_text_for_key_down(SDL_Keycode sym, SDL_Scancode scancode, uint16_t modifiers);

// The code page 437 character of one Unicode code point, or -1 when it has none (control
// characters included: those keys come by key-down).
int cp437_for_code_point(uint32_t code_point);

// The key texts of one text-input event (UTF-8), one character each, unmappable ones left out.
std::string cp437_for_utf8(const char* text);

struct ViewRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The screen as 4:3 in the middle of a window of w x h pixels, as large as it fits.
ViewRect letterbox(int window_w, int window_h);

struct ScreenPoint {
    int16_t x = 0;
    int16_t y = 0;
};

// A window position to the screen pixel under it (0..319, 0..199), clamped to the screen's edges
// when the pointer is over the bars.
ScreenPoint window_to_screen(int window_x, int window_y, int window_w, int window_h);

// The largest whole multiple of 320 x 240 up to 3 (960 x 720) that fits the desktop, at least 1.
int start_scale(int desktop_w, int desktop_h);

// An SDL axis value (-32768..32767) on the game port scale 1..511, the centre at 256.
int16_t stick_reading(int16_t sdl_value);

}  // namespace platform
