// The BLASTER setting of the sound card ("A220 I5 D1 T3"): which fields are read and when the
// setting is good enough to find the card.
#pragma once
#include <cstdint>

namespace platform::sound {

struct BlasterSettings {
    uint16_t port = 0;      // A, hexadecimal: 0x210..0x280
    int16_t irq = -1;       // I, -1 when not given
    int16_t dma = -1;       // D
    int16_t dma16 = -1;     // H
    int16_t type = -1;      // T
    uint16_t midi_port = 0; // P, hexadecimal
};

// Reads the setting. It is valid when the base port is given and is one a card could sit at, and
// every other known field that is given holds a value such a card could use. Fields are a letter
// (either case) and a number, separated by blanks, in any order; letters we do not use are skipped.
bool parse_blaster(const char* text, BlasterSettings& settings);

}  // namespace platform::sound
