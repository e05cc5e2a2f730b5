// Shared by the -lh5- parser and block writer: the parsed symbols and the bit writer.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace archive {

// One parsed symbol: a literal byte (code 0..255), or a match of length code - 253 whose
// position is its distance minus 1.
struct Lh5Symbol {
    uint16_t code = 0;
    uint16_t position = 0;
};

constexpr int lh5_literal_codes = 510;   // 256 literals, lengths 3..256
constexpr int lh5_position_codes = 14;   // bit lengths of positions 0..8191
constexpr int lh5_length_codes = 19;     // the pre-tree over the literal tree's code lengths
// The bits that give each tree's count of lengths (or its one symbol, in the zero-length form).
constexpr int lh5_literal_count_bits = 9;
constexpr int lh5_length_count_bits = 5;
constexpr int lh5_position_count_bits = 4;

// Bits written most significant first into out, the last byte padded with zero bits by finish.
struct BitWriter {
    std::vector<uint8_t>& out;
    uint64_t pending = 0;
    int pending_bits = 0;
};

inline void put_bits(BitWriter& writer, int bits, uint32_t value) {
    writer.pending = (writer.pending << bits) | (value & ((uint64_t(1) << bits) - 1));
    writer.pending_bits += bits;
    while (writer.pending_bits >= 8) {
        writer.pending_bits -= 8;
        writer.out.push_back(static_cast<uint8_t>(writer.pending >> writer.pending_bits));
    }
}

inline void finish_bits(BitWriter& writer) {
    if (writer.pending_bits > 0) put_bits(writer, 8 - writer.pending_bits, 0);
}

// What each symbol cost in the last block written, in bits: the parser's guess at what it will
// cost in the next. Before the first block every literal is taken at 8 bits.
struct Lh5Costs {
    std::array<uint8_t, lh5_literal_codes> literal_bits = filled(8);
    std::array<uint8_t, lh5_position_codes> position_bits{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

    static constexpr std::array<uint8_t, lh5_literal_codes> filled(uint8_t bits) {
        std::array<uint8_t, lh5_literal_codes> a{};
        for (auto& b : a) b = bits;
        return a;
    }
};

// Writes one block: its symbol count, the three trees and the coded symbols; costs takes the
// block's code lengths.
void write_lh5_block(BitWriter& writer, const std::vector<Lh5Symbol>& symbols, Lh5Costs& costs);

}  // namespace archive
