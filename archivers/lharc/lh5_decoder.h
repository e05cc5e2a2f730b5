// The -lh5- decompressor of the self-extracting program: table-driven canonical Huffman decoding
// over a 64-bit bit buffer. It is strict: a block of no symbols, a code that is incomplete or
// over-full, a code length over 16, a match reaching before the start of the data, a stream that
// ends early or runs past the member's size are each a damaged stream, never a read or a write
// out of bounds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace archive {

// Decodes the -lh5- stream packed[0, packed_size) of a member of original_size bytes into out.
// False when the stream is damaged or truncated; out then holds what was decoded.
bool lh5_decode(const uint8_t* packed, size_t packed_size, uint64_t original_size, std::vector<uint8_t>& out);

}  // namespace archive
