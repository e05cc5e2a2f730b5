// Code lengths and canonical codes for the -lh5- trees: lengths at most 16 bits whose Kraft sum is
// exactly 1, because strict readers refuse an incomplete or over-full tree.
#pragma once
#include <cstdint>
#include <vector>

namespace archive {

constexpr int lh5_max_code_bits = 16;

// Fills lengths (one per symbol, 0 for unused) from the frequencies. Returns the number of used
// symbols: with fewer than 2 every length is 0 and the tree is written in its one-symbol form.
int build_code_lengths(const std::vector<uint32_t>& frequencies, std::vector<uint8_t>& lengths);
// Canonical codes for the lengths: shorter codes first, equal lengths in symbol order.
void build_codes(const std::vector<uint8_t>& lengths, std::vector<uint16_t>& codes);

}  // namespace archive
