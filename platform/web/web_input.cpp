// The page's input: browser keys to DOS key texts in the keyboard buffer with the BIOS repeat, the
// pointer over the canvas, the page losing the focus, and the first game pad on the game port.
#include <algorithm>
#include <array>

#include "platform/machine.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace platform {

namespace {

enum EventKind { no_event = 0, key_down = 1, key_up = 2, text_typed = 3, pointer_moved = 4,
                 button_pressed = 5, button_released = 6, focus_lost = 7 };
enum KeyFlags { shift_flag = 1, control_flag = 2, alt_flag = 4, meta_flag = 8 };

void release_held_key() {
    web.held_code.clear();
    typematic_release(web.typematic);
}

bool take_key_down(const std::string& code, const std::string& key, int flags) {
    WebKey browser_key{code, key, (flags & shift_flag) != 0, (flags & control_flag) != 0, (flags & alt_flag) != 0,
                       (flags & meta_flag) != 0};
    const std::string text = web_key_text(browser_key);
    // The key pressed last is the one that repeats, even one that gives no text (a Shift pressed
    // during a held arrow stops the arrow's repeat, as the BIOS did).
    web.held_code = code;
    typematic_hold(web.typematic, text, web_now_us());
    if (text.empty()) return false;
    push_key(text);
    return true;
}

void take_key_up(const std::string& code) {
    if (code == web.held_code) release_held_key();
}

bool take_text(const std::string& text) {
    // Characters typed on a device's own keyboard (a phone's): each one as its key text.
    bool any = false;
    size_t i = 0;
    while (i < text.size()) {
        size_t length = 1;
        const auto lead = uint8_t(text[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        const std::string character = text.substr(i, length);
        i += length;
        const std::string key_text = web_key_text(WebKey{"", character});
        if (key_text.empty()) continue;
        push_key(key_text);
        any = true;
    }
    return any;
}

}  // namespace

bool web_repeat_held_key() { return typematic_repeat(web.typematic, web_now_us()); }

uint64_t web_us_until_repeat() { return typematic_us_until_repeat(web.typematic, web_now_us()); }

bool web_take_events() {
    bool input = false;
    std::array<int32_t, 4> fields{};
    std::array<char, 256> text{};
    for (;;) {
        const int kind = zeb_web_take_event(fields.data(), text.data(), int(text.size()));
        if (kind == no_event) break;
        const std::string words = text.data();
        switch (kind) {
        case key_down: {
            const size_t tab = words.find('\t');
            input = take_key_down(words.substr(0, tab), tab == std::string::npos ? "" : words.substr(tab + 1),
                                  fields[0]) || input;
            break;
        }
        case key_up: take_key_up(words); break;
        case text_typed: input = take_text(words) || input; break;
        case pointer_moved:
        case button_pressed:
        case button_released: {
            machine.mouse_x = int16_t(std::clamp(fields[1], 0, 319));
            machine.mouse_y = int16_t(std::clamp(fields[2], 0, 199));
            const auto bit = int16_t(fields[3]);
            if (kind == button_pressed) {
                machine.mouse_button_bits = int16_t(machine.mouse_button_bits | bit);
                // A tap whose release comes in the same batch of events still shows as pressed once.
                machine.mouse_buttons_pressed = int16_t(machine.mouse_buttons_pressed | bit);
            } else if (kind == button_released) {
                machine.mouse_button_bits = int16_t(machine.mouse_button_bits & ~bit);
            }
            input = true;
            break;
        }
        case focus_lost:
            // A key or button let go elsewhere never comes back here as released.
            machine.mouse_button_bits = 0;
            machine.mouse_buttons_pressed = 0;
            release_held_key();
            break;
        default: break;
        }
    }
    return input;
}

void web_read_gamepad() {
    std::array<int32_t, 4> axes{};
    std::array<int32_t, 4> buttons{};
    const bool connected = zeb_web_read_gamepad(axes.data(), buttons.data()) != 0;
    if (!connected) {
        // Without a pad the machine's stick is left to the script's joy lines.
        if (web.pad_connected) {
            machine.stick_connected = false;
            machine.stick_axis.fill(0);
            machine.stick_button.fill(false);
        }
        web.pad_connected = false;
        return;
    }
    web.pad_connected = true;
    machine.stick_connected = true;
    for (size_t i = 0; i < 4; ++i) {
        // The game port's scale, 1..511 with the centre at 256.
        const int32_t value = std::clamp(axes[i], -32768, 32767);
        machine.stick_axis[i] = int16_t(1 + (value + 32768) * 510 / 65535);
        machine.stick_button[i] = buttons[i] != 0;
    }
}

}  // namespace platform
