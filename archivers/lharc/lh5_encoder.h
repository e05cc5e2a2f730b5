// The -lh5- compressor: LZSS over an 8 KiB window (matches of 3 to 256 bytes found through hash
// chains, with lazy matching), coded in blocks of static Huffman trees.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace archive {

constexpr size_t lh5_window_bytes = 8192;
constexpr size_t lh5_min_match = 3;
constexpr size_t lh5_max_match = 256;
// Symbols (literals and matches) per block; a larger input is coded in several blocks.
constexpr size_t lh5_block_symbols = 16384;

// The compressed stream for data (less than 4 GiB), ending in a byte padded with zero bits. Empty
// data gives an empty stream.
std::vector<uint8_t> lh5_encode(const uint8_t* data, size_t size);

}  // namespace archive
