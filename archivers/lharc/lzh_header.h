// LZH member headers of levels 0, 1 and 2, read straight from the archive's bytes: what the
// self-extracting program needs without liblhasa, and the stored name for the liblhasa reader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace archive {

struct ArchiveEntry {
    std::string name;       // the name as stored, directory part included
    std::string method;     // "-lh5-", "-lh0-", ...
    uint64_t packed_size = 0;
    uint64_t original_size = 0;
    uint16_t crc = 0;
    int64_t modified_s = 0;
    bool has_mode = false;
    unsigned mode = 0;
    bool directory = false;  // a directory or link entry, which holds no data
    uint64_t header_offset = 0;  // where its header starts in the file
    uint64_t end_offset = 0;     // where its data ends
};

// What the extension headers say (types 0x01 file name, 0x02 directory name, 0x50 Unix mode,
// 0x54 Unix time).
struct HeaderExtensions {
    std::string file;
    std::string directory;  // parts separated by 0xFF; "/" for an empty one
    bool has_mode = false;
    unsigned mode = 0;
    bool has_time = false;
    int64_t time_s = 0;
};

// Walks a chain of extension headers with 2-byte sizes, the first at raw[offset] and size bytes
// long, each ending in the size of the next; it stops at a size of 0 or one that leaves raw.
// Gives the bytes the chain took.
size_t read_extensions(const uint8_t* raw, size_t raw_size, size_t offset, unsigned size, HeaderExtensions& extensions);
// The stored name: directory part ("/" between parts) and file name.
std::string stored_name(const HeaderExtensions& extensions);

enum class HeaderRead {
    member,     // entry holds the member; its data ends at entry.end_offset
    end,        // the archive's end mark, or the file's end
    damaged,    // not a member header
    truncated,  // the header runs past the file's end
};

// Reads the member header at bytes[offset] of a file of size bytes.
HeaderRead read_member_header(const uint8_t* bytes, size_t size, size_t offset, ArchiveEntry& entry);

}  // namespace archive
