// Reading a ZIP archive from its central directory at the end of a file, the archive alone or
// behind a self-extracting program's stub (its offsets fixed by zip -A or not): the members with
// their stored names byte for byte, and their data, stored or deflated, checked against its CRC-32.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "archivers/sfx/member_output.h"

namespace archive {

struct ZipEntry {
    std::string name;        // as stored, byte for byte
    unsigned method = 0;     // 0 stored, 8 deflated
    uint32_t crc = 0;
    uint64_t packed_size = 0;
    uint64_t original_size = 0;
    uint64_t header_offset = 0;  // its local header, from the start of the file
    bool has_mode = false;       // made on Unix, with the mode in the external attributes
    unsigned mode = 0;
    int64_t modified_s = 0;
    bool directory = false;
    bool encrypted = false;
};

struct ZipArchive {
    int fd = -1;
    uint64_t file_size = 0;
    std::vector<ZipEntry> entries;
};

// Opens path and reads its central directory. False with a one-line reason when the file holds no
// ZIP archive, a damaged one, or one of the kinds not read here (ZIP64, several disks).
bool open_zip(ZipArchive& archive, const std::string& path, std::string& reason);
void close_zip(ZipArchive& archive);
// A member of a kind read here: not encrypted, stored or deflated; false with the reason.
bool zip_member_supported(const ZipEntry& entry, std::string& reason);
// The member's data, unpacked a piece at a time into output; false with a reason when it is
// encrypted, packed by another method, damaged or truncated, its CRC fails, or output cannot take
// it (output.error).
bool read_zip_member(const ZipArchive& archive, const ZipEntry& entry, MemberOutput& output, std::string& reason);

}  // namespace archive
