// The headless backend: no window and no devices. The pages and the text screen stay in memory,
// input comes from the script, and only the real clock makes it sleep.
#include "platform/headless/headless_backend.h"

#include <chrono>
#include <thread>

#include "platform/machine.h"

namespace platform {

void headless_sleep(uint32_t ms) {
    if (machine.settings.clock == ClockKind::real) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
