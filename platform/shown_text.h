// How a text taken from a file (a name, a line) is shown in a report: printable ASCII as it is,
// every other byte as \xNN, so that a report stays one line and a terminal obeys nothing in it.
// Header only: the self-extracting programs' stubs use it without the platform library.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

inline void append_shown(std::string& out, char c) {
    const uint8_t byte = uint8_t(c);
    if (byte >= 0x20 && byte < 0x7F) {
        out += c;
        return;
    }
    static const char hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0x0F];
}

inline std::string shown_text(const std::string& text) {
    std::string out;
    for (char c : text) append_shown(out, c);
    return out;
}

}  // namespace platform
