// The PC speaker as the runner drives it: timer channel 2 (ports 0x42, 0x43) and the gate bits of
// port 0x61. While bits 0 and 1 are both set the speaker sounds 1193182 / divisor Hz.
#pragma once
#include <cstdint>

namespace platform {

void port_out(uint16_t port, uint8_t value);
uint8_t port_in(uint16_t port);

}  // namespace platform
