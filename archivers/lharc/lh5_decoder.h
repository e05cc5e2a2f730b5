// The -lh5- decompressor of lharc and the self-extracting program: table-driven canonical Huffman
// decoding over a 64-bit bit buffer, the packed data read and the decoded data handed on a piece
// at a time. It is strict: a block of no symbols, a code that is incomplete or over-full, a code
// length over 16, a match reaching before the start of the data, a stream that ends early or runs
// past the member's size are each a damaged stream, never a read or a write out of bounds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "archivers/lharc/lzh_data.h"

namespace archive {

// Decodes the -lh5- stream of input (all its bytes) of a member of original_size bytes into out.
Decoded lh5_decode(PackedInput& input, uint64_t original_size, DecodedData& out);
// The same from memory into memory, for the tests: false when the stream is damaged or truncated;
// out then holds what was decoded.
bool lh5_decode(const uint8_t* packed, size_t packed_size, uint64_t original_size, std::vector<uint8_t>& out);

}  // namespace archive
