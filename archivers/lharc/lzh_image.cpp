// The in-memory archive reader: headers by read_member_header, data by lh5_decode or copied.
#include "archivers/lharc/lzh_image.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archivers/lharc/crc16.h"
#include "archivers/lharc/lh5_decoder.h"

namespace archive {

namespace {

// The two methods, told by their fourth character: "-lh5-" and "-lh0-" (the names are never
// spelt out whole, so that the stub's bytes hold none for a reader looking for a header).
bool is_lh_method(const std::string& method, char kind) {
    // The length test comes first, so the five indexes that follow stay within the string; an
    // empty or shorter method simply does not match.
    return method.size() == 5 && method[0] == '-' && method[1] == 'l' && method[2] == 'h' && method[3] == kind &&
           method[4] == '-';
}

}  // namespace

// On failure image is still reset, so nothing of an earlier archive survives. A failed seek skips
// the reading but still reaches the fclose.
bool open_archive(ArchiveImage& image, const std::string& path, uint64_t start_offset, std::string& reason) {
    image = ArchiveImage{};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = start_offset == 0 || fseeko(file, static_cast<off_t>(start_offset), SEEK_SET) == 0;
    if (!ok) reason = "cannot find the archive";
    // Read in one go to the size the file has; a file that grows while it is read is read on.
    struct stat info {};
    // A failed fstat counts as size 0; the loop below then reads the whole file in 64 KiB steps.
    const uint64_t size = fstat(fileno(file), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    image.bytes.resize(ok && size > start_offset ? size - start_offset : 0);
    size_t have = ok ? std::fread(image.bytes.data(), 1, image.bytes.size(), file) : 0;
    // Goes on only while the buffer came back full. With 100 bytes expected and read, it grows to
    // 65636; a read of 0 ends it at 100, a read of 10 makes have 110, which no longer equals the
    // buffer size. The resize after the loop cuts off the unused tail.
    for (size_t got = 0; ok && have == image.bytes.size(); have += got) {
        image.bytes.resize(have + 65536);
        got = std::fread(image.bytes.data() + have, 1, 65536, file);
        if (got == 0) break;
    }
    image.bytes.resize(have);
    // errno is turned into text before fclose, which may change it.
    if (ok && std::ferror(file)) reason = std::strerror(errno), ok = false;
    std::fclose(file);
    image.start = start_offset;
    image.members_end = start_offset;
    return ok;
}

// Only the bytes go; the positions and the member count stay until open_archive resets them.
void close_archive(ArchiveImage& image) { image.bytes = {}; }

// Moves past a member whether or not read_member was called for it, so callers may skip data.
// Clearing decoded allows one read_member call for the new entry.
bool next_member(ArchiveImage& image, ArchiveEntry& entry, std::string& reason) {
    reason.clear();
    image.decoded = false;
    const uint64_t size = image.start + image.bytes.size();
    // The last member may claim an end beyond the file. That is caught here, before an offset
    // outside the bytes is handed on.
    const HeaderRead read =
        image.members_end > size
            ? HeaderRead::truncated
            : read_member_header(image.bytes.data(), image.bytes.size(), image.members_end - image.start, entry);
    if (read == HeaderRead::member) {
        // Offsets within bytes become file positions: with start 1000, an end of 300 is kept as
        // 1300, and the next call subtracts start again.
        entry.header_offset += image.start;
        entry.end_offset += image.start;
        image.members_end = entry.end_offset;
        ++image.members_read;
        return true;
    }
    // The order matters: an empty file is told apart before the quiet end, and a bad first header
    // means no archive at all rather than a damaged one.
    if (image.members_end > size) reason = "the archive is truncated";
    else if (size == 0) reason = "not an LZH archive (empty file)";
    else if (read == HeaderRead::end) reason.clear();
    else if (image.members_read == 0) reason = "not an LZH archive";
    else if (read == HeaderRead::truncated) reason = "the archive is truncated";
    else reason = "damaged archive (bad header at byte " + std::to_string(image.members_end) + ")";
    return false;
}

bool read_member(ArchiveImage& image, const ArchiveEntry& entry, std::vector<uint8_t>& data, std::string& reason) {
    data.clear();
    if (image.decoded) {
        reason = "already read";
        return false;
    }
    // Set before any check, so a failed attempt also uses up the one read.
    image.decoded = true;
    if (entry.directory) return true;
    const uint64_t end = entry.end_offset - image.start;
    // The second test keeps the unsigned end - packed_size from wrapping: an end of 500 with 600
    // packed bytes is refused.
    if (end > image.bytes.size() || entry.packed_size > end) {
        reason = "data damaged or truncated";
        return false;
    }
    const uint8_t* packed = image.bytes.data() + (end - entry.packed_size);
    bool ok = false;
    if (is_lh_method(entry.method, '5')) {
        ok = lh5_decode(packed, entry.packed_size, entry.original_size, data);
    } else if (is_lh_method(entry.method, '0')) {
        ok = entry.packed_size == entry.original_size;
        if (ok) data.assign(packed, packed + entry.packed_size);
    } else {
        reason = "method " + entry.method + " is not supported";
        return false;
    }
    if (!ok) {
        reason = "data damaged or truncated";
        return false;
    }
    // The CRC covers the decoded bytes, which remain in data when it does not match.
    if (crc16(data.data(), data.size()) != entry.crc) {
        reason = "CRC error";
        return false;
    }
    return true;
}

}  // namespace archive
