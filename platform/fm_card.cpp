// The sound card's low level: the BLASTER setting and the probe of the (emulated) FM chip.
#include <cstdlib>

#include "platform/fm.h"
#include "platform/machine.h"
#include "platform/sound/blaster.h"

namespace platform {

namespace {
bool settings_valid = false;  // the last reading of BLASTER found a card's port

// A DOS machine with a card had BLASTER set by its start-up file; the window's machine comes the
// same way, so there an unset BLASTER is the card at its usual place. A set one is taken as it is
// (empty: no card); headless runs keep unset as no card, so scripted runs stay the same anywhere.
const char* blaster_setting() {
    const char* text = std::getenv("BLASTER");
    if (text == nullptr && machine.settings.video != Backend::headless) return "A220 I5 D1 T3";
    return text;
}
}  // namespace

int16_t sb_read_settings() {
    sound::BlasterSettings settings;
    const char* text = blaster_setting();
    settings_valid = text && sound::parse_blaster(text, settings);
    if (!text) return -1;
    return settings_valid ? 0 : -2;
}

int16_t sb_detect() {
    // The emulated chip answers at whatever base port the setting names.
    return settings_valid ? 2 : 0;
}

}  // namespace platform
