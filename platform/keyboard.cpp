// The keyboard as a DOS program saw it: polls that never wait and never echo, and a wait for a key
// that sleeps instead of spinning.
#include <algorithm>

#include "platform/console.h"
#include "platform/harness/harness.h"
#include "platform/machine.h"

namespace platform {

std::string read_key() {
    sync_point(1);
    if (machine.keys.empty()) return "";
    std::string key_text = machine.keys.front();
    machine.keys.pop_front();
    return key_text;
}

bool key_waiting() {
    sync_point(1);
    return !machine.keys.empty();
}

void flush_keyboard() { machine.keys.clear(); }

std::string wait_key() {
    for (;;) {
        std::string key_text = read_key();
        if (!key_text.empty()) return key_text;
        if (machine.settings.clock == ClockKind::virtual_clock) {
            // Each poll costs 1 ms of the virtual clock. No key can come before the next script
            // event, so the polls up to the millisecond before it are skipped in one step: the
            // next read_key then stands at that event's time, exactly as polling 1 ms at a time
            // would have found it.
            uint32_t next = next_event_time();
            if (time_limited()) {
                uint32_t limit = machine.settings.time_limit_ms;
                if (next == UINT32_MAX || next > limit) next = limit == UINT32_MAX ? limit : limit + 1;
            }
            if (next != UINT32_MAX && next > machine.virtual_ms + 1) {
                wait_ms(next - 1 - machine.virtual_ms, false);
            } else if (machine.settings.video != Backend::headless) {
                backend_sleep(1, true);
            }
        } else {
            // Sleep in the backend until input, the next script event or a while has passed.
            uint32_t now = clock_now_ms();
            uint32_t next = next_event_time();
            uint32_t sleep_ms = 100;
            if (next != UINT32_MAX) sleep_ms = next > now ? std::min<uint32_t>(sleep_ms, next - now) : 0;
            if (time_limited() && machine.settings.time_limit_ms >= now)
                sleep_ms = std::min<uint32_t>(sleep_ms, machine.settings.time_limit_ms - now + 1);
            if (sleep_ms > 0) backend_sleep(sleep_ms, true);
        }
    }
}

}  // namespace platform
