// The headless backend: no window, no devices; the pages and text screen live in memory.
#pragma once
#include <cstdint>

namespace platform {

void headless_sleep(uint32_t ms);  // real clock only: a plain sleep

}  // namespace platform
