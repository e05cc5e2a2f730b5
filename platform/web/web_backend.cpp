// The web backend chosen at build time: the machine's screen on the page's canvas, the page's keys,
// pointer and game pad, and waits that give the browser its turn, so that a waiting program
// costs the page almost nothing and the page stays responsive while it runs.
#include <algorithm>
#include <limits>

#include "platform/machine.h"
#include "platform/program.h"
#include "platform/web/web_page.h"
#include "platform/web/web_state.h"

namespace platform {

WebState web;

namespace {

// The most the program runs without giving the browser a turn: the page still draws and takes keys.
constexpr uint64_t longest_turn_us = 12000;

bool present_due() { return web_us_until_present() == 0; }

}  // namespace

uint64_t web_now_us() { return uint64_t(zeb_web_now_us()); }

uint64_t web_us_until_present() {
    if (!web.started) return std::numeric_limits<uint64_t>::max();
    const uint64_t now = web_now_us();
    if (web.redraw_needed || picture_change_pending(web.picture, now)) {
        const uint64_t since = now - web.last_present_us;
        return since >= web.refresh_interval_us ? 0 : web.refresh_interval_us - since;
    }
    return picture_us_until_blink(now);
}

void web_render() {
    const uint64_t now = web_now_us();
    const int width = picture_width();
    const int height = picture_height();
    const bool whole = web.redraw_needed || width != web.shown_width || height != web.shown_height;
    picture_take(web.picture, now, whole);
    // One band from the first changed row to the last: the rows between are the same pixels again,
    // and one copy to the canvas costs less than several.
    const auto& changed = web.picture.row_changed;
    const auto first = std::find(changed.begin(), changed.begin() + height, true);
    if (first != changed.begin() + height) {
        const auto last = std::find(std::make_reverse_iterator(changed.begin() + height), changed.rend(), true);
        zeb_web_draw(web.picture.pixels.data(), width, height, int(first - changed.begin()),
                     int(changed.rend() - last));
    }
    web.shown_width = width;
    web.shown_height = height;
    web.redraw_needed = false;
    web.last_present_us = now;
}

Backend display_backend() { return Backend::web; }

void backend_start() {
    web = WebState{};
    web.started = true;
    web.last_turn_us = web_now_us();
    web_read_gamepad();
    web_render();
    // The empty screen shown at once does not hold back the program's first picture.
    web.last_present_us = 0;
}

void backend_pump() {
    if (!web.started) return;
    web_take_events();
    web_repeat_held_key();
    web_read_gamepad();
    if (web_now_us() - web.last_turn_us > longest_turn_us) {
        backend_present();
        zeb_web_yield();
        web.last_turn_us = web_now_us();
        web_take_events();
    }
}

void backend_present() {
    if (!web.started) return;
    picture_follow_pointer(web.picture);
    if (present_due()) web_render();
}

void backend_sleep(uint32_t ms, bool wake_on_input) {
    if (!web.started) return;
    const uint64_t deadline = web_now_us() + uint64_t(ms) * 1000;
    for (;;) {
        backend_present();
        const uint64_t now = web_now_us();
        if (now >= deadline) break;
        uint64_t wait_us = std::min({deadline - now, web_us_until_present(), web_us_until_repeat()});
        bool input = web_repeat_held_key();
        if (!input) {
            const int woke = zeb_web_sleep(double(wait_us) / 1000.0, wake_on_input ? 1 : 0);
            (void)woke;
        }
        web.last_turn_us = web_now_us();
        input = web_take_events() || input;
        if ((input && wake_on_input) || machine.close_requested) break;
    }
    web_read_gamepad();
}

bool backend_pause_us(uint64_t) { return false; }  // the browser's timers count milliseconds

void backend_sleep_us(uint64_t us) {
    // The browser's timers count whole milliseconds: half a millisecond or more is one timer's
    // wait, less is one turn for the browser, and the caller's loop looks at the clock again. A
    // wait that ends in turns after turns would keep the page busy for nothing.
    if (us >= 500) {
        zeb_web_sleep(1.0, 0);
    } else {
        zeb_web_yield();
    }
    web.last_turn_us = web_now_us();
}

void set_window_title(const std::string& title) {
    if (!title.empty()) zeb_web_set_title(title.c_str());
}

void backend_stop() {
    if (!web.started) return;
    // What the program showed last stays on the canvas for the page's closing screen.
    if (present_due() || picture_change_pending(web.picture, web_now_us())) web_render();
    web = WebState{};
}

}  // namespace platform
