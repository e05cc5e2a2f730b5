// The pure rules of the SDL window: keys to DOS key texts, code page 437 for typed characters, the
// 4:3 letterbox with its mouse mapping, and stick readings on the game port scale.
#include "platform/sdl/sdl_mapping.h"

#include "platform/harness/harness.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

std::string extended(uint8_t scan_code) {
    return std::string(1, '\0') + static_cast<char>(scan_code);
}

// The keypad's keys as the BIOS gave them without Num Lock, and the digit with it; 0 for keys that
// are not on the number block.
struct KeypadKey {
    SDL_Scancode scancode;
    uint8_t scan_code;
    char digit;
};

constexpr std::array<KeypadKey, 11> keypad_keys{{
    {SDL_SCANCODE_KP_7, 71, '7'},
    {SDL_SCANCODE_KP_8, 72, '8'},
    {SDL_SCANCODE_KP_9, 73, '9'},
    {SDL_SCANCODE_KP_4, 75, '4'},
    {SDL_SCANCODE_KP_5, 76, '5'},
    {SDL_SCANCODE_KP_6, 77, '6'},
    {SDL_SCANCODE_KP_1, 79, '1'},
    {SDL_SCANCODE_KP_2, 80, '2'},
    {SDL_SCANCODE_KP_3, 81, '3'},
    {SDL_SCANCODE_KP_0, 82, '0'},
    {SDL_SCANCODE_KP_PERIOD, 83, 0},  // its character with Num Lock depends on the layout: text input
}};

}  // namespace

std::string key_text_for_key_down(SDL_Keycode sym, SDL_Scancode scancode, uint16_t modifiers) {
    const bool num_lock = (modifiers & KMOD_NUM) != 0;
    for (const KeypadKey& key : keypad_keys) {
        if (key.scancode != scancode) continue;
        if (!num_lock) return extended(key.scan_code);
        return key.digit != 0 ? std::string(1, key.digit) : std::string();
    }
    // Ctrl with a letter gives its control character (Ctrl+A 1 .. Ctrl+Z 26), by the letter the
    // layout puts on the key; with Alt as well it is AltGr, whose character comes as text input.
    const bool ctrl = (modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0;
    if (ctrl && sym >= SDLK_a && sym <= SDLK_z) return std::string(1, static_cast<char>(sym - SDLK_a + 1));
    switch (scancode) {
    case SDL_SCANCODE_KP_ENTER: return "\r";
    case SDL_SCANCODE_UP: return extended(72);
    case SDL_SCANCODE_DOWN: return extended(80);
    case SDL_SCANCODE_LEFT: return extended(75);
    case SDL_SCANCODE_RIGHT: return extended(77);
    case SDL_SCANCODE_HOME: return extended(71);
    case SDL_SCANCODE_END: return extended(79);
    case SDL_SCANCODE_PAGEUP: return extended(ctrl ? 132 : 73);
    case SDL_SCANCODE_PAGEDOWN: return extended(ctrl ? 118 : 81);
    case SDL_SCANCODE_INSERT: return extended(82);
    case SDL_SCANCODE_DELETE: return extended(83);
    default: break;
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        return extended(static_cast<uint8_t>(59 + (scancode - SDL_SCANCODE_F1)));
    }
    // The control keys go by what the key means in the layout, as their text does.
    switch (sym) {
    case SDLK_RETURN: return "\r";
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_BACKSPACE: return "\b";
    case SDLK_TAB: return (modifiers & KMOD_SHIFT) != 0 ? extended(15) : "\t";
    default: return "";
    }
}

int cp437_for_code_point(uint32_t code_point) {
    if (code_point < 0x20 || code_point == 0x7F) return -1;
    const int byte = cp437_byte(code_point);
    // The glyphs below the blank and the house at 127 share their bytes with control keys.
    return byte >= 0x20 && byte != 0x7F ? byte : -1;
}

std::string cp437_for_utf8(const char* text) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        uint32_t code_point = 0;
        int more = 0;
        if (*p < 0x80) {
            code_point = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            code_point = *p & 0x1F;
            more = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            code_point = *p & 0x0F;
            more = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            code_point = *p & 0x07;
            more = 3;
        } else {
            ++p;  // a stray continuation byte: skip it
            continue;
        }
        ++p;
        bool whole = true;
        for (int i = 0; i < more; ++i) {
            if ((*p & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            code_point = code_point << 6 | (*p & 0x3F);
            ++p;
        }
        if (!whole) continue;
        const int ch = cp437_for_code_point(code_point);
        if (ch >= 0) out.push_back(static_cast<char>(ch));
    }
    return out;
}

ViewRect letterbox(int window_w, int window_h) {
    ViewRect rect;
    if (window_w <= 0 || window_h <= 0) return rect;
    if (static_cast<int64_t>(window_w) * 3 >= static_cast<int64_t>(window_h) * 4) {
        rect.h = window_h;
        rect.w = window_h * 4 / 3;
    } else {
        rect.w = window_w;
        rect.h = window_w * 3 / 4;
    }
    rect.x = (window_w - rect.w) / 2;
    rect.y = (window_h - rect.h) / 2;
    return rect;
}

ScreenPoint window_to_screen(int window_x, int window_y, int window_w, int window_h) {
    const ViewRect rect = letterbox(window_w, window_h);
    if (rect.w <= 0 || rect.h <= 0) return {};
    const int x = std::clamp(window_x - rect.x, 0, rect.w - 1);
    const int y = std::clamp(window_y - rect.y, 0, rect.h - 1);
    return {static_cast<int16_t>(static_cast<int64_t>(x) * 320 / rect.w),
            static_cast<int16_t>(static_cast<int64_t>(y) * 200 / rect.h)};
}

int start_scale(int desktop_w, int desktop_h) {
    return std::clamp(std::min(desktop_w / 320, desktop_h / 240), 1, 3);
}

int16_t stick_reading(int16_t sdl_value) {
    return static_cast<int16_t>(1 + (static_cast<int32_t>(sdl_value) + 32768) * 510 / 65535);
}

}  // namespace platform
