// Reading an LZH archive read whole into memory, with our own decoder (-lh5- and -lh0-): the
// self-extracting program's reader, which needs no liblhasa. It reads what the liblhasa reader
// reads and fails with the same reasons.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "archivers/lharc/lzh_header.h"

namespace archive {

struct ArchiveImage {
    std::vector<uint8_t> bytes;  // the file from start on
    uint64_t start = 0;          // where bytes starts in the file
    uint64_t members_end = 0;    // the end of the last member read, from the file's start
    int members_read = 0;
    bool decoded = false;        // the current member's data has been read
};

bool open_archive(ArchiveImage& image, const std::string& path, uint64_t start_offset, std::string& reason);
void close_archive(ArchiveImage& image);
// The next member; false at the end, and false with a reason when the archive is damaged or
// truncated (the reason is then not empty).
bool next_member(ArchiveImage& image, ArchiveEntry& entry, std::string& reason);
// The current member's data, decoded; false with a reason when it is short or its CRC fails.
bool read_member(ArchiveImage& image, const ArchiveEntry& entry, std::vector<uint8_t>& data, std::string& reason);

}  // namespace archive
