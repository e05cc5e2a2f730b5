// The sound card's low level: the BLASTER setting and the probe of the (emulated) FM chip.
#include <cstdlib>

#include "platform/fm.h"
#include "platform/sound/blaster.h"

namespace platform {

namespace {
bool settings_valid = false;  // the last reading of BLASTER found a card's port
}  // namespace

int16_t sb_read_settings() {
    sound::BlasterSettings settings;
    const char* text = std::getenv("BLASTER");
    settings_valid = text && sound::parse_blaster(text, settings);
    if (!text) return -1;
    return settings_valid ? 0 : -2;
}

int16_t sb_detect() {
    // The emulated chip answers at whatever base port the setting names.
    return settings_valid ? 2 : 0;
}

}  // namespace platform
