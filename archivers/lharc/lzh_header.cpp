// Member headers. Levels 0 and 1: byte 0 the header size (less 2), byte 1 its checksum, the
// method, packed and original sizes, DOS time, attribute, level, name and CRC; level 0 may end in
// a Unix area, level 1 in the OS id and the size of its first extension, whose bytes stand before
// the data and count in the packed size. Level 2: a 2-byte total header size, Unix time, CRC, OS
// id and the extensions, all inside the header. Level 3: the same with 4-byte sizes.
#include "archivers/lharc/lzh_header.h"

#include <time.h>

namespace archive {

namespace {

unsigned raw16(const uint8_t* p) { return p[0] | unsigned(p[1]) << 8; }
uint32_t raw32(const uint8_t* p) { return raw16(p) | uint32_t(raw16(p + 2)) << 16; }
uint64_t raw64(const uint8_t* p) { return raw32(p) | uint64_t(raw32(p + 4)) << 32; }

constexpr uint8_t file_name_extension = 0x01;
constexpr uint8_t directory_name_extension = 0x02;
constexpr uint8_t sizes_extension = 0x42;
constexpr uint8_t unix_mode_extension = 0x50;
constexpr uint8_t unix_time_extension = 0x54;
// Level 3 headers may be large, but not past this: anything longer is damage.
constexpr uint64_t most_header_bytes = 1 << 20;
// No file holds a member of 2^48 bytes or more.
constexpr uint64_t most_member_bytes = uint64_t(1) << 48;

int64_t time_of_dos(uint32_t dos) {
    tm local{};
    local.tm_year = int(dos >> 25) + 80;
    local.tm_mon = int(dos >> 21 & 15) - 1;
    local.tm_mday = int(dos >> 16 & 31);
    local.tm_hour = int(dos >> 11 & 31);
    local.tm_min = int(dos >> 5 & 63);
    local.tm_sec = int(dos & 31) * 2;
    local.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&local));
}

// A method is five characters between dashes; the directory entry's is "-lhd-" (spelt out at run
// time, so that the stub's bytes hold no method name for a reader looking for a header).
bool is_method(const uint8_t* p) { return p[0] == '-' && p[4] == '-'; }
bool is_directory_method(const std::string& method) {
    return method.size() == 5 && method[1] == 'l' && method[2] == 'h' && method[3] == 'd';
}

// Amiga and MorphOS LHA keep a file's comment in the name field after a NUL, where other readers
// stop: the name is what comes before it.
std::string name_before_comment(const uint8_t* bytes, size_t length) {
    size_t n = 0;
    while (n < length && bytes[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(bytes), n);
}

void finish_entry(ArchiveEntry& entry, const uint8_t* header, const HeaderExtensions& extensions) {
    entry.method.assign(reinterpret_cast<const char*>(header + 2), 5);
    entry.original_size = raw32(header + 11);
    entry.name = stored_name(extensions);
    if (extensions.has_mode) entry.has_mode = true, entry.mode = extensions.mode;
    if (extensions.has_time) entry.modified_s = extensions.time_s;
    // MorphOS LHA writes a file of 4 GiB or more with its sizes in an extension; the fields then
    // hold only their low bits.
    if (extensions.has_sizes && entry.level >= 2) {
        entry.end_offset += extensions.packed_size - entry.packed_size;
        entry.packed_size = extensions.packed_size;
        entry.original_size = extensions.original_size;
    }
    // An empty -lh0- member whose name ends in "/" is a directory that an Amiga LHA wrote as a file.
    entry.directory = is_directory_method(entry.method) ||
                      (entry.original_size == 0 && !entry.name.empty() && entry.name.back() == '/');
}

}  // namespace

size_t read_extensions(const uint8_t* raw, size_t raw_size, size_t offset, uint64_t size, HeaderExtensions& extensions,
                       bool& past_end, int size_bytes) {
    size_t taken = 0;
    past_end = false;
    while (size != 0) {
        if (size < uint64_t(1 + size_bytes) || offset > raw_size || size > raw_size - offset) {
            past_end = size >= uint64_t(1 + size_bytes);
            break;
        }
        const uint8_t* block = raw + offset;
        const size_t data_size = size_t(size) - 1 - size_t(size_bytes);
        const uint8_t* data = block + 1;
        if (block[0] == file_name_extension) extensions.file = name_before_comment(data, data_size);
        if (block[0] == directory_name_extension)
            extensions.directory = data_size == 0 ? std::string("/") : std::string(reinterpret_cast<const char*>(data), data_size);
        if (block[0] == sizes_extension && data_size >= 16)
            extensions.has_sizes = true, extensions.packed_size = raw64(data), extensions.original_size = raw64(data + 8);
        if (block[0] == unix_mode_extension && data_size >= 2) extensions.has_mode = true, extensions.mode = raw16(data);
        if (block[0] == unix_time_extension && data_size >= 4)
            extensions.has_time = true, extensions.time_s = static_cast<int32_t>(raw32(data));
        offset += size_t(size);
        taken += size_t(size);
        size = size_bytes == 4 ? raw32(block + size - 4) : raw16(block + size - 2);
    }
    return taken;
}

std::string stored_name(const HeaderExtensions& extensions) {
    std::string directory = extensions.directory;
    if (directory.empty()) return extensions.file;
    for (char& c : directory)
        if (c == '\xFF') c = '/';
    if (directory.back() != '/') directory += '/';
    return directory + extensions.file;
}

bool looks_like_header(const uint8_t* bytes, size_t size) {
    return size >= 22 && is_method(bytes + 2) && bytes[3] != '-' && bytes[20] <= 3;
}

HeaderRead read_member_header(const uint8_t* header, size_t left, ArchiveEntry& entry) {
    entry = ArchiveEntry{};
    if (left == 0 || header[0] == 0) return HeaderRead::end;
    if (left < 22) return HeaderRead::truncated;
    if (!is_method(header + 2)) return HeaderRead::damaged;
    const unsigned level = header[20];
    entry.level = level;
    HeaderExtensions extensions;
    bool past_end = false;
    if (level <= 1) {
        const size_t header_size = size_t(header[0]) + 2;
        if (header_size > left) return HeaderRead::truncated;
        unsigned sum = 0;
        for (size_t i = 2; i < header_size; ++i) sum += header[i];
        const size_t name_length = header[21];
        if ((sum & 0xFF) != header[1] || 24 + name_length + (level == 1 ? 3 : 0) > header_size) return HeaderRead::damaged;
        extensions.file = name_before_comment(header + 22, name_length);
        entry.crc = static_cast<uint16_t>(raw16(header + 22 + name_length));
        entry.modified_s = time_of_dos(raw32(header + 15));
        uint64_t packed = raw32(header + 7);
        size_t data_start = header_size;
        if (level == 0 && header_size >= 24 + name_length + 12 && header[24 + name_length] == 'U') {
            const uint8_t* area = header + 24 + name_length;
            entry.os_id = 'U';
            extensions.has_time = true;
            extensions.time_s = static_cast<int32_t>(raw32(area + 2));
            extensions.has_mode = true;
            extensions.mode = raw16(area + 6);
        }
        if (level == 1) {
            // The extensions stand between the header and the data, counted in the packed size.
            entry.os_id = static_cast<char>(header[24 + name_length]);
            const size_t taken = read_extensions(header, left, header_size, raw16(header + header_size - 2), extensions, past_end);
            if (past_end) return HeaderRead::truncated;
            if (taken > packed) return HeaderRead::damaged;
            data_start += taken;
            packed -= taken;
        }
        entry.packed_size = packed;
        entry.data_offset = data_start;
    } else if (level == 2 || level == 3) {
        const size_t base = level == 2 ? 26 : 32;
        if (left < base) return HeaderRead::truncated;
        uint64_t header_size = level == 2 ? raw16(header) : raw32(header + 24);
        if (header_size < base || header_size > most_header_bytes || (level == 3 && raw16(header) != 4))
            return HeaderRead::damaged;
        if (header_size > left) return HeaderRead::truncated;
        entry.crc = static_cast<uint16_t>(raw16(header + 21));
        entry.os_id = static_cast<char>(header[23]);
        entry.modified_s = static_cast<int32_t>(raw32(header + 15));
        const uint64_t first = level == 2 ? raw16(header + 24) : raw32(header + 28);
        read_extensions(header, size_t(header_size), base, first, extensions, past_end, level == 2 ? 2 : 4);
        // OS-9/68k LHA leaves two bytes out of a level 2 header's size: its extensions then end two
        // bytes past it, and the data starts there.
        if (past_end && level == 2 && header_size + 2 <= left) {
            HeaderExtensions longer;
            const size_t taken = read_extensions(header, size_t(header_size) + 2, base, first, longer, past_end);
            if (!past_end && base + taken == header_size + 2) {
                extensions = longer;
                header_size += 2;
            }
        }
        entry.packed_size = raw32(header + 7);
        entry.data_offset = size_t(header_size);
    } else {
        return HeaderRead::damaged;
    }
    entry.end_offset = entry.data_offset + entry.packed_size;
    finish_entry(entry, header, extensions);
    // 64-bit sizes past any file are damage: the next header must come after this one.
    if (entry.packed_size > most_member_bytes || entry.original_size > most_member_bytes) return HeaderRead::damaged;
    return HeaderRead::member;
}

}  // namespace archive
