// Parsing the BLASTER setting.
#include "platform/sound/blaster.h"

#include <cctype>
#include <string>

namespace platform::sound {

namespace {

// The digits of one field in the given base; false for an empty or malformed value.
bool read_number(const std::string& digits, int base, long& value) {
    // Five digits at most keep the sum well inside a long: the largest, FFFFF in base 16, is
    // 1048575. On this return value is left untouched.
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (char c : digits) {
        // A hex letter counts only in base 16, so 'f' gives 15 there and -1 in base 10; a sign or
        // an "0x" prefix is rejected too.
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
              : (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) ? std::toupper(c) - 'A' + 10
              : -1;
        if (d < 0) return false;
        // "220" in base 16 goes 2, 34, 544, which is 0x220.
        value = value * base + d;
    }
    return true;
}

bool one_of(long v, std::initializer_list<long> allowed) {
    for (long a : allowed) {
        if (v == a) return true;
    }
    return false;
}

}  // namespace

// Fields are stored as they are read, so a false return can leave some of them set. A repeated
// letter overwrites the earlier value.
bool parse_blaster(const char* text, BlasterSettings& settings) {
    settings = BlasterSettings{};
    if (!text) return false;
    bool port_given = false;
    std::string s(text);
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
            continue;
        }
        // s[i] is not blank here, so end lies past i and the length below cannot go negative. A
        // lone letter yields empty digits, which read_number refuses.
        size_t end = s.find_first_of(" \t", i);
        if (end == std::string::npos) end = s.size();
        char letter = char(std::toupper(static_cast<unsigned char>(s[i])));
        std::string digits = s.substr(i + 1, end - i - 1);
        i = end;
        long v = 0;
        switch (letter) {
        case 'A':
            // The port must be a multiple of 16: 220 passes, 225 does not.
            if (!read_number(digits, 16, v) || v < 0x210 || v > 0x280 || v % 0x10 != 0) return false;
            settings.port = uint16_t(v);
            port_given = true;
            break;
        case 'I':
            if (!read_number(digits, 10, v) || !one_of(v, {2, 3, 5, 7, 9, 10, 11, 12, 15})) return false;
            settings.irq = int16_t(v);
            break;
        case 'D':
            if (!read_number(digits, 10, v) || !one_of(v, {0, 1, 3})) return false;
            settings.dma = int16_t(v);
            break;
        case 'H':
            if (!read_number(digits, 10, v) || !one_of(v, {5, 6, 7})) return false;
            settings.dma16 = int16_t(v);
            break;
        case 'T':
            if (!read_number(digits, 10, v) || v < 1 || v > 6) return false;
            settings.type = int16_t(v);
            break;
        case 'P':
            if (!read_number(digits, 16, v) || v < 0x200 || v > 0x3FF) return false;
            settings.midi_port = uint16_t(v);
            break;
        default:
            // What follows an unused letter is not checked, but a field starting with a digit or
            // sign fails the whole setting.
            if (!std::isalpha(static_cast<unsigned char>(letter))) return false;
            break;  // E, M and others name parts of the card we do not emulate
        }
    }
    return port_given;
}

}  // namespace platform::sound
