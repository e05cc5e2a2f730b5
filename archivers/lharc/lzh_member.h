// LZH members as this archiver writes them: -lh5- (or -lh0- when packing would not shrink the
// file) behind a level 1 header with the DOS name and time and the Unix permission extension.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace archive {

struct LzhMember {
    std::string name;              // the stored name, a plain file name
    std::string method = "-lh5-";  // "-lh5-" or "-lh0-"
    std::vector<uint8_t> packed;   // the member's data as stored
    uint32_t original_size = 0;
    uint16_t crc = 0;              // CRC-16 of the original data
    uint32_t dos_time = 0;         // DOS time in the low half, DOS date in the high half
    uint16_t unix_mode = 0644;
};

// Packs data under name: -lh5-, or -lh0- when that would not be smaller.
LzhMember pack_member(const std::string& name, const std::vector<uint8_t>& data, int64_t modified_s, unsigned mode);
// The DOS time and date of a moment, in local time; moments before 1980 give 1 January 1980.
uint32_t dos_time_of(int64_t moment_s);
// The member's header followed by its data, as it stands in an archive.
std::vector<uint8_t> member_bytes(const LzhMember& member);
// The byte that ends an archive.
constexpr uint8_t archive_end_mark = 0x00;

}  // namespace archive
