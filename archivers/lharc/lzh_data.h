// A member's data on its way from the archive to a MemberOutput: the packed bytes read from the
// file a piece at a time, and the decoded ones counted, checked by their CRC-16 and, for a member
// from a Macintosh, taken out of their MacBinary wrapping.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "archivers/sfx/member_output.h"

namespace archive {

// The packed data: from the archive's file (fd), or from memory when fd is -1.
struct PackedInput {
    int fd = -1;
    const uint8_t* memory = nullptr;
    uint64_t offset = 0;  // the next byte, in the file or in memory
    uint64_t left = 0;    // the packed bytes not read yet
    int error = 0;        // errno of a read that failed
};

// Up to size bytes of the packed data; fewer only at its end or when a read fails (error set).
size_t read_packed(PackedInput& input, uint8_t* to, size_t size);

enum class Decoded { ok, damaged, output_failed };

struct DecodedData {
    MemberOutput* output = nullptr;
    uint16_t crc = 0;      // of every decoded byte
    uint64_t decoded = 0;  // the bytes decoded
    // MacLHA stores a file as MacBinary: a 128-byte header, the data fork and the resource fork.
    // Only the data fork is written, as other readers do; the CRC covers the whole.
    bool may_be_mac_binary = false;
    std::array<uint8_t, 128> head{};
    size_t head_have = 0;
    bool head_done = false;
    uint64_t data_fork_left = 0;  // the bytes of the data fork still to hand on, once it is known
    bool unwrapping = false;
    uint64_t member_size = 0;  // what the header says, to check the MacBinary sizes against
};

// Takes decoded bytes; false when the output cannot take them.
bool put_decoded(DecodedData& data, const uint8_t* bytes, size_t size);
// After the last piece: hands on what was held back; false when the output cannot take it.
bool finish_decoded(DecodedData& data);

}  // namespace archive
