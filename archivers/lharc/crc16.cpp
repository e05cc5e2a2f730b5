// CRC-16 of member data, eight bytes at a time through eight tables: table k gives the CRC of a
// byte followed by k zero bytes, so a word's bytes are folded in at once; the rest a byte at a time.
#include "archivers/lharc/crc16.h"

#include <array>

namespace archive {

namespace {

using CrcTables = std::array<std::array<uint16_t, 256>, 8>;

constexpr CrcTables make_tables() {
    CrcTables tables{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t value = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? static_cast<uint16_t>((value >> 1) ^ 0xA001) : value >> 1;
        tables[0][i] = value;
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (unsigned i = 0; i < 256; ++i)
            tables[k][i] = static_cast<uint16_t>((tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF]);
    return tables;
}

constexpr CrcTables crc_tables = make_tables();

}  // namespace

uint16_t crc16(const uint8_t* data, size_t size, uint16_t crc) {
    const auto& t = crc_tables;
    for (; size >= 8; data += 8, size -= 8) {
        const unsigned low = (crc ^ data[0]) & 0xFF, high = ((crc >> 8) ^ data[1]) & 0xFF;
        crc = static_cast<uint16_t>(t[7][low] ^ t[6][high] ^ t[5][data[2]] ^ t[4][data[3]] ^ t[3][data[4]] ^
                                    t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]]);
    }
    for (; size > 0; ++data, --size) crc = static_cast<uint16_t>((crc >> 8) ^ t[0][(crc ^ *data) & 0xFF]);
    return crc;
}

}  // namespace archive
