// The browser page's keyboard rules: keys by their physical code where DOS named them by position
// (cursor block, keypad, function keys), by their meaning in the layout for characters.
#include "platform/web/web_keys.h"

#include <array>
#include <cstdint>

#include "platform/harness/harness.h"

namespace platform {

namespace {

std::string extended(uint8_t scan_code) { return std::string(1, '\0') + char(scan_code); }

struct NamedKey {
    const char* code;
    uint8_t scan_code;
};

// The cursor block and the keypad's keys without Num Lock, as the BIOS gave them.
constexpr std::array<NamedKey, 21> named_keys{{
    {"ArrowUp", 72},  {"ArrowDown", 80}, {"ArrowLeft", 75}, {"ArrowRight", 77}, {"Home", 71},
    {"End", 79},      {"PageUp", 73},    {"PageDown", 81},  {"Insert", 82},     {"Delete", 83},
    {"Numpad7", 71},  {"Numpad8", 72},   {"Numpad9", 73},   {"Numpad4", 75},    {"Numpad5", 76},
    {"Numpad6", 77},  {"Numpad1", 79},   {"Numpad2", 80},   {"Numpad3", 81},    {"Numpad0", 82},
    {"NumpadDecimal", 83},
}};

// The one Unicode code point a key's text holds, or -1 when it holds a name ("Enter") or more.
int32_t single_code_point(const std::string& text) {
    if (text.empty()) return -1;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    int32_t code_point = 0;
    size_t length = 0;
    if (p[0] < 0x80) code_point = p[0], length = 1;
    else if ((p[0] & 0xE0) == 0xC0) code_point = p[0] & 0x1F, length = 2;
    else if ((p[0] & 0xF0) == 0xE0) code_point = p[0] & 0x0F, length = 3;
    else if ((p[0] & 0xF8) == 0xF0) code_point = p[0] & 0x07, length = 4;
    else return -1;
    if (text.size() != length) return -1;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return -1;
        code_point = code_point << 6 | (p[i] & 0x3F);
    }
    return code_point;
}

bool numpad_key(const std::string& code) { return code.rfind("Numpad", 0) == 0; }

}  // namespace

std::string web_key_text(const WebKey& key) {
    // The keypad's digits and point give their character with Num Lock (the browser then reports the
    // character as the key), their cursor key without it.
    if (numpad_key(key.code)) {
        if (key.code == "NumpadEnter") return "\r";
        const int32_t ch = single_code_point(key.key);
        if (ch >= 0x20 && ch < 0x7F) {
            const bool digit_or_point = key.code.size() == 7 || key.code == "NumpadDecimal";
            if (digit_or_point) return std::string(1, char(ch));
        }
    }
    for (const NamedKey& named : named_keys)
        if (key.code == named.code) return extended(named.scan_code);
    if (key.code.size() >= 2 && key.code[0] == 'F' && key.code.size() <= 3) {
        const std::string number = key.code.substr(1);
        if (number.find_first_not_of("0123456789") == std::string::npos) {
            const int n = std::stoi(number);
            if (n >= 1 && n <= 10) return extended(uint8_t(58 + n));
            return "";
        }
    }
    if (key.key == "Enter") return "\r";
    if (key.key == "Escape") return "\x1b";
    if (key.key == "Backspace") return "\b";
    if (key.key == "Tab") return key.shift ? extended(15) : "\t";
    // A character as the layout gives it: not with Ctrl, Alt or the system key, except both Ctrl
    // and Alt together, which is how some systems report AltGr.
    const bool alt_gr = key.control && key.alt;
    if ((key.control || key.alt || key.meta) && !alt_gr) return "";
    const int32_t ch = single_code_point(key.key);
    if (ch < 0x20 || ch == 0x7F) return "";
    const int byte = cp437_byte(uint32_t(ch));
    // The glyphs below the blank and the house at 127 share their bytes with control keys.
    if (byte < 0x20 || byte == 0x7F) return "";
    return std::string(1, char(byte));
}

}  // namespace platform
