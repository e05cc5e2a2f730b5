// The backend chosen once at start: every backend operation goes to the SDL window or to memory.
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/sdl/sdl_backend.h"

namespace platform {

void backend_start() {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_start(); break;
    case Backend::headless: break;  // nothing to open: the machine is all it has
    }
}

void backend_pump() {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_pump(); break;
    case Backend::headless: break;  // the script is applied by the sync point
    }
}

void backend_present() {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_present(); break;
    case Backend::headless: break;  // snapshots read the pages directly
    }
}

void backend_sleep(uint32_t ms, bool wake_on_input) {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_sleep(ms, wake_on_input); break;
    case Backend::headless: headless_sleep(ms); break;
    }
}

void set_window_title(const std::string& title) {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_set_title(title); break;
    case Backend::headless: break;
    }
}

void backend_stop() {
    switch (machine.settings.video) {
    case Backend::sdl: sdl_stop(); break;
    case Backend::headless: break;
    }
}

}  // namespace platform
