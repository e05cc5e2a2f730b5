// LZH member headers of levels 0 to 3, read straight from the archive's bytes, for lharc and the
// self-extracting program alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace archive {

struct ArchiveEntry {
    std::string name;       // the name as stored, directory part included, comment left off
    std::string method;     // "-lh5-", "-lh0-", ...
    uint64_t packed_size = 0;
    uint64_t original_size = 0;
    uint16_t crc = 0;
    int64_t modified_s = 0;
    bool has_mode = false;
    unsigned mode = 0;
    bool directory = false;      // a directory or link entry, which holds no data
    unsigned level = 0;          // the header level, 0 to 3
    char os_id = 0;              // the system that wrote it ('M' DOS, 'U' Unix, 'm' Macintosh, ...)
    uint64_t header_offset = 0;  // where its header starts in the file
    uint64_t data_offset = 0;    // where its packed data starts
    uint64_t end_offset = 0;     // where its data ends
};

// What the extension headers say (types 0x01 file name, 0x02 directory name, 0x42 64-bit sizes,
// 0x50 Unix mode, 0x54 Unix time).
struct HeaderExtensions {
    std::string file;
    std::string directory;  // parts separated by 0xFF; "/" for an empty one
    bool has_mode = false;
    unsigned mode = 0;
    bool has_time = false;
    int64_t time_s = 0;
    bool has_sizes = false;
    uint64_t packed_size = 0;
    uint64_t original_size = 0;
};

// Walks a chain of extension headers whose sizes take size_bytes (2, or 4 at level 3), the first
// at raw[offset] and size bytes long, each ending in the size of the next; it stops at a size of
// 0, or at one that leaves raw (past_end is then set). Gives the bytes the chain took.
size_t read_extensions(const uint8_t* raw, size_t raw_size, size_t offset, uint64_t size, HeaderExtensions& extensions,
                       bool& past_end, int size_bytes = 2);
// The stored name: directory part ("/" between parts) and file name.
std::string stored_name(const HeaderExtensions& extensions);

enum class HeaderRead {
    member,     // entry holds the member (offsets from the header's start)
    end,        // the archive's end mark, or the file's end
    damaged,    // not a member header
    truncated,  // the header runs past the bytes given
};

// Reads the member header at the start of bytes (size of them, the rest of the file or a part).
HeaderRead read_member_header(const uint8_t* bytes, size_t size, ArchiveEntry& entry);
// A header's first bytes as a reader looking for an archive inside another file finds them: the
// method's dashes and a level it knows.
bool looks_like_header(const uint8_t* bytes, size_t size);

}  // namespace archive
