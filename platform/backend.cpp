// The backend chosen once at start: every backend operation goes to the SDL window or to memory.
// The browser build has its own file in this one's place (platform/web/web_backend.cpp).
#include <chrono>
#include <thread>

#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/sdl/sdl_backend.h"

namespace platform {

Backend display_backend() { return Backend::sdl; }

void backend_start() {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_start(); break;
    case Backend::headless: break;  // nothing to open: the machine is all it has
    case Backend::web: break;       // not in this build
    }
}

void backend_pump() {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_pump(); break;
    case Backend::headless: break;  // the script is applied by the sync point
    case Backend::web: break;
    }
}

void backend_present() {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_present(); break;
    case Backend::headless: break;  // snapshots read the pages directly
    case Backend::web: break;
    }
}

void backend_sleep(uint32_t ms, bool wake_on_input) {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_sleep(ms, wake_on_input); break;
    case Backend::headless: headless_sleep(ms); break;
    case Backend::web: break;
    }
}

bool backend_pause_us(uint64_t us) {
    if (machine.settings.video != Backend::sdl) return false;
    sdl_pause_us(us);
    return true;
}

void backend_sleep_us(uint64_t us) {
    // The kernel wakes within some 60 us of it.
    std::this_thread::sleep_for(std::chrono::microseconds(us));
}

void set_window_title(const std::string& title) {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_set_title(title); break;
    case Backend::headless: break;
    case Backend::web: break;
    }
}

void backend_stop() {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_stop(); break;
    case Backend::headless: break;
    case Backend::web: break;
    }
}

}  // namespace platform
