// The BIOS repeat of the held key: half a second, then 10.9 repeats a second.
#include "platform/typematic.h"

#include <algorithm>
#include <limits>

#include "platform/machine.h"

namespace platform {

namespace {

constexpr uint64_t typematic_delay_us = 500000;    // half a second before the first repeat
constexpr uint64_t typematic_interval_us = 91743;  // 10.9 repeats a second

}  // namespace

void typematic_hold(Typematic& typematic, const std::string& text, uint64_t now_us) {
    typematic.text = text;
    typematic.next_repeat_us = now_us + typematic_delay_us;
}

void typematic_release(Typematic& typematic) { typematic.text.clear(); }

bool typematic_repeat(Typematic& typematic, uint64_t now_us) {
    if (typematic.text.empty() || now_us < typematic.next_repeat_us) return false;
    const uint64_t due = (now_us - typematic.next_repeat_us) / typematic_interval_us + 1;
    for (uint64_t i = 0; i < std::min<uint64_t>(due, keyboard_buffer_size); ++i) push_key(typematic.text);
    typematic.next_repeat_us += due * typematic_interval_us;
    return true;
}

uint64_t typematic_us_until_repeat(const Typematic& typematic, uint64_t now_us) {
    if (typematic.text.empty()) return std::numeric_limits<uint64_t>::max();
    return typematic.next_repeat_us > now_us ? typematic.next_repeat_us - now_us : 0;
}

}  // namespace platform
