// The machine instance and its heartbeat: the program's clock, the sync point every poll and delay
// passes through, waiting on either clock, the keyboard buffer's intake and the trace.
#include "platform/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/harness/harness.h"
#include "platform/program.h"

namespace platform {

Machine machine;

namespace {

using std::chrono::steady_clock;

bool virtual_clock() { return machine.settings.clock == ClockKind::virtual_clock; }

uint64_t real_elapsed_us() {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(steady_clock::now() - machine.real_start)
                        .count());
}

// The time limit guards headless runs and scripted pages: a person at a window may take as long as
// they like.
void enforce_time_limit(uint32_t now_ms) {
    if (!time_limited() || now_ms <= machine.settings.time_limit_ms) return;
    std::fputs("time limit reached\n", stderr);
    // The screen and the sound so far stay readable: the last snapshot and a complete WAV file.
    harness.finished = true;
    write_snapshot("last");
    audio_stop();
    if (harness.trace) std::fflush(harness.trace);
    std::fflush(stdout);
    std::_Exit(3);
}

void report_close() {
    if (machine.close_requested && !machine.close_reported) {
        machine.close_reported = true;
        throw CloseRequested{};
    }
}

// Everything a sync point does once the clock stands at its new time.
bool settle(uint32_t now_ms) {
    enforce_time_limit(now_ms);
    bool input = apply_due_events(now_ms);
    backend_pump();
    backend_present();
    audio_advance(now_ms);
    return input;
}

}  // namespace

bool time_limited() {
    const HarnessSettings& s = machine.settings;
    return s.video == Backend::headless || (s.video == Backend::web && s.time_limit_given);
}

uint32_t clock_now_ms() {
    if (virtual_clock()) return machine.virtual_ms;
    return uint32_t(real_elapsed_us() / 1000);
}

void sync_point(uint32_t advance_ms) {
    if (virtual_clock()) {
        uint64_t now = uint64_t(machine.virtual_ms) + advance_ms;
        machine.virtual_ms = now > UINT32_MAX ? UINT32_MAX : uint32_t(now);
    } else if (advance_ms > 0) {
        // On the real clock a poll costs its millisecond too: polls come at most one a
        // millisecond, so a program that polls in a loop sleeps between them instead of spinning.
        uint64_t now_us = real_elapsed_us();
        uint64_t due_us = machine.last_poll_us + uint64_t(advance_ms) * 1000;
        if (machine.last_poll_us != 0 && now_us < due_us) {
            backend_sleep_us(due_us - now_us);
            now_us = real_elapsed_us();
        }
        machine.last_poll_us = std::max<uint64_t>(now_us, 1);
    }
    settle(clock_now_ms());
    report_close();
}

void wait_ms(uint32_t ms, bool wake_on_input) {
    size_t keys_before = machine.keys.size();
    int16_t buttons_before = machine.mouse_button_bits;
    int16_t x_before = machine.mouse_x, y_before = machine.mouse_y;
    auto input_came = [&] {
        return machine.keys.size() > keys_before || machine.mouse_button_bits != buttons_before ||
               machine.mouse_x != x_before || machine.mouse_y != y_before || machine.mouse_buttons_pressed != 0 ||
               machine.mouse_buttons_released != 0 ||
               machine.close_requested;
    };

    if (virtual_clock()) {
        // The clock jumps from event to event: what the program sees is the same as if it had
        // ticked through every millisecond in between.
        uint64_t target = uint64_t(machine.virtual_ms) + ms;
        for (;;) {
            uint64_t step = std::min<uint64_t>(target, next_event_time());
            uint64_t limit = uint64_t(machine.settings.time_limit_ms) + 1;
            if (time_limited()) step = std::min(step, limit);
            step = std::max<uint64_t>(step, machine.virtual_ms);
            machine.virtual_ms = uint32_t(std::min<uint64_t>(step, UINT32_MAX));
            bool input = settle(machine.virtual_ms);
            report_close();
            if (machine.virtual_ms >= target) return;
            if (wake_on_input && (input || input_came())) return;
            if (machine.settings.video != Backend::headless) {
                // A window with a virtual clock still has a person at it: give them real time.
                backend_sleep(1, wake_on_input);
            }
        }
    }

    // The real clock: sleep in the backend until about a millisecond before the next thing due
    // (the end of the wait, a script event or the time limit), then finish with a fine sleep.
    uint64_t target_us = real_elapsed_us() + uint64_t(ms) * 1000;
    for (;;) {
        uint64_t now_us = real_elapsed_us();
        bool input = settle(uint32_t(now_us / 1000));
        report_close();
        if (wake_on_input && (input || input_came())) return;
        now_us = real_elapsed_us();
        if (now_us >= target_us) return;
        uint64_t until_us = target_us - now_us;
        uint32_t event_ms = next_event_time();
        if (event_ms != UINT32_MAX) {
            uint64_t event_us = uint64_t(event_ms) * 1000;
            until_us = event_us > now_us ? std::min(until_us, event_us - now_us) : 0;
        }
        if (time_limited()) {
            uint64_t limit_us = (uint64_t(machine.settings.time_limit_ms) + 1) * 1000;
            until_us = limit_us > now_us ? std::min(until_us, limit_us - now_us) : 0;
        }
        // The backend sleeps in whole milliseconds and may wake late by one: the last stretch
        // is one fine sleep of its own (the kernel wakes within some 60 us of it). A wait that
        // no input ends is one sleep to the microsecond where the backend can take it so.
        if (!wake_on_input && until_us > 0 && backend_pause_us(until_us)) {
            continue;
        } else if (until_us > 2000) {
            backend_sleep(uint32_t(until_us / 1000 - 1), wake_on_input);
        } else if (until_us > 0) {
            backend_sleep_us(until_us);
        }
    }
}

void push_key(const std::string& key_text) {
    if (key_text.empty() || machine.keys.size() >= keyboard_buffer_size) return;
    machine.keys.push_back(key_text);
}

bool tracing() { return harness.trace != nullptr; }

void trace_event(const std::string& event) {
    if (!harness.trace) return;
    std::fprintf(harness.trace, "%u %s\n", unsigned(clock_now_ms()), event.c_str());
    std::fflush(harness.trace);
}

}  // namespace platform
