// Fuzzes the BLASTER setting's parser: any text is read without a fault, and a setting taken as
// valid names a base port a card could sit at.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sound/blaster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An environment variable: a short text without NUL bytes.
    std::string text(reinterpret_cast<const char*>(data), size < 256 ? size : 256);
    text = text.substr(0, text.find('\0'));
    platform::sound::BlasterSettings settings;
    if (platform::sound::parse_blaster(text.c_str(), settings)) {
        if (settings.port < 0x210 || settings.port > 0x280) std::abort();
    }
    return 0;
}
