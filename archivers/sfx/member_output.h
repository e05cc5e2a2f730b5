// Where a member's data goes as it is unpacked, a piece at a time, so that memory stays the same
// whatever the member's size: a file (the temporary file an extracted member is written to),
// nowhere (a test of the CRC), or memory (the decoders' own tests).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace archive {

struct MemberOutput {
    int fd = -1;                          // the file written, or -1
    std::vector<uint8_t>* kept = nullptr;  // memory, when not null
    uint64_t written = 0;                 // the bytes handed on so far
    int error = 0;                        // errno of the write that failed; nothing more is written then
};

// Hands a piece on; false when the file cannot take it (a full disk), with output.error set.
bool put_piece(MemberOutput& output, const uint8_t* data, size_t size);

// The size of the pieces the readers decode and copy in: the memory a member costs.
constexpr size_t member_piece_size = 65536;

}  // namespace archive
