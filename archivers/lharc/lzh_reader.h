// Reading LZH archives, for lharc and the self-extracting program alike: the members one after the
// other, their headers read from the file as they come, their data decoded a piece at a time into
// a MemberOutput and checked against its CRC. Memory stays the same whatever the sizes.
#pragma once
#include <cstdint>
#include <string>

#include "archivers/lharc/lzh_header.h"
#include "archivers/sfx/member_output.h"

namespace archive {

struct ArchiveReader {
    std::string path;
    int fd = -1;
    uint64_t file_size = 0;
    uint64_t start = 0;        // where the archive starts in the file
    uint64_t members_end = 0;  // the end of the last member read
    int members_read = 0;
    bool decoded = false;      // the current member's data has been read
    bool not_an_archive = false;  // no member header at the start, nor one inside
};

// Opens path with the archive starting at start_offset (0, or the stub's size in one of our
// self-extracting programs). A file that does not start with a member header (another system's
// self-extracting program) is searched for one in its first 64 KiB. False with a reason when it
// cannot be read.
bool open_archive(ArchiveReader& reader, const std::string& path, uint64_t start_offset, std::string& reason);
void close_archive(ArchiveReader& reader);
// The next member; false at the end, and false with a reason when the archive is damaged or
// truncated (the reason is then not empty).
bool next_member(ArchiveReader& reader, ArchiveEntry& entry, std::string& reason);
// The current member's data, decoded into output; false with a reason when its method is not
// known here, it is damaged or short, its CRC fails, or output cannot take it (output.error).
bool read_member(ArchiveReader& reader, const ArchiveEntry& entry, MemberOutput& output, std::string& reason);

}  // namespace archive
