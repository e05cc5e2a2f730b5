// Reading LZH archives through liblhasa: the members one after the other, each with its stored
// name and place in the file, and its data decoded and checked against its CRC.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archivers/lharc/lzh_header.h"

struct _LHAInputStream;
struct _LHAReader;

namespace archive {

// The byte source under liblhasa, counting the bytes it hands out.
struct ArchiveSource {
    FILE* file = nullptr;
    uint64_t position = 0;
    bool ended = false;  // a read came up short: the file is used up
};

struct ArchiveReader {
    std::string path;
    ArchiveSource source;
    _LHAInputStream* stream = nullptr;
    _LHAReader* reader = nullptr;
    uint64_t members_end = 0;  // the end of the last member read
    int members_read = 0;
    bool decoded = false;      // the current member's data has been read
};

// Opens path with the archive starting at start_offset (0, or the stub's size in a
// self-extracting program). False with a reason when it cannot be read.
bool open_archive(ArchiveReader& reader, const std::string& path, uint64_t start_offset, std::string& reason);
void close_archive(ArchiveReader& reader);
// The next member; false at the end, and false with a reason when the archive is damaged or
// truncated (the reason is then not empty).
bool next_member(ArchiveReader& reader, ArchiveEntry& entry, std::string& reason);
// The current member's data, decoded; false with a reason when it is short or its CRC fails.
bool read_member(ArchiveReader& reader, const ArchiveEntry& entry, std::vector<uint8_t>& data, std::string& reason);

}  // namespace archive
