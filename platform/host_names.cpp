// File names between the DOS programs and the host's file system. On Linux a name is its bytes. In
// the browser a file name is text: each byte past ASCII (a code page character, like the wave
// file's three 0xFF) stands for the Unicode character of the same number, and back.
#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace platform {

std::string name_as_text(const std::string& name) {
    std::string text;
    for (char c : name) {
        const auto byte = uint8_t(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += char(0xC0 | byte >> 6);
            text += char(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

#if defined(__EMSCRIPTEN__)

std::string host_name(const std::string& name) { return name_as_text(name); }

std::string dos_name_of_host(const std::string& host) {
    std::string name;
    for (size_t i = 0; i < host.size(); ++i) {
        const auto byte = uint8_t(host[i]);
        if ((byte == 0xC2 || byte == 0xC3) && i + 1 < host.size() && (uint8_t(host[i + 1]) & 0xC0) == 0x80) {
            name += char((byte & 0x03) << 6 | (uint8_t(host[i + 1]) & 0x3F));
            ++i;
        } else {
            name += host[i];  // a name the page did not make: as it is
        }
    }
    return name;
}

#else

std::string host_name(const std::string& name) { return name; }

std::string dos_name_of_host(const std::string& host) { return host; }

#endif

}  // namespace platform
