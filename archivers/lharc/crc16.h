// The CRC-16 every LZH member carries: the reflected polynomial 0xA001 from 0 ("123456789" gives
// 0xBB3D). Runs over a member in pieces: feed each piece the CRC of the ones before it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace archive {

uint16_t crc16(const uint8_t* data, size_t size, uint16_t crc = 0);

}  // namespace archive
