// Member headers. Levels 0 and 1: byte 0 the header size (less 2), byte 1 its checksum, the
// method, packed and original sizes, DOS time, attribute, level, name and CRC; level 0 may end in
// a Unix area, level 1 in the OS id and the size of its first extension, whose bytes stand before
// the data and count in the packed size. Level 2: a 2-byte total header size, Unix time, CRC, OS
// id and the extensions, all inside the header.
#include "archivers/lharc/lzh_header.h"

#include <time.h>

namespace archive {

namespace {

unsigned raw16(const uint8_t* p) { return p[0] | unsigned(p[1]) << 8; }
uint32_t raw32(const uint8_t* p) { return raw16(p) | uint32_t(raw16(p + 2)) << 16; }

constexpr uint8_t file_name_extension = 0x01;
constexpr uint8_t directory_name_extension = 0x02;
constexpr uint8_t unix_mode_extension = 0x50;
constexpr uint8_t unix_time_extension = 0x54;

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

void finish_entry(ArchiveEntry& entry, const uint8_t* header, const HeaderExtensions& extensions) {
    entry.method.assign(reinterpret_cast<const char*>(header + 2), 5);
    entry.original_size = raw32(header + 11);
    entry.name = stored_name(extensions);
    if (extensions.has_mode) entry.has_mode = true, entry.mode = extensions.mode;
    if (extensions.has_time) entry.modified_s = extensions.time_s;
    entry.directory = is_directory_method(entry.method);
}

}  // namespace

size_t read_extensions(const uint8_t* raw, size_t raw_size, size_t offset, unsigned size, HeaderExtensions& extensions) {
    size_t taken = 0;
    while (size >= 3 && offset + size <= raw_size) {
        const uint8_t* block = raw + offset;
        const size_t data_size = size - 3;
        const uint8_t* data = block + 1;
        if (block[0] == file_name_extension) extensions.file.assign(reinterpret_cast<const char*>(data), data_size);
        if (block[0] == directory_name_extension)
            extensions.directory = data_size == 0 ? std::string("/") : std::string(reinterpret_cast<const char*>(data), data_size);
        if (block[0] == unix_mode_extension && data_size >= 2) extensions.has_mode = true, extensions.mode = raw16(data);
        if (block[0] == unix_time_extension && data_size >= 4)
            extensions.has_time = true, extensions.time_s = static_cast<int32_t>(raw32(data));
        offset += size;
        taken += size;
        size = raw16(block + size - 2);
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

HeaderRead read_member_header(const uint8_t* bytes, size_t size, size_t offset, ArchiveEntry& entry) {
    entry = ArchiveEntry{};
    entry.header_offset = offset;
    if (offset >= size || bytes[offset] == 0) return HeaderRead::end;
    const uint8_t* header = bytes + offset;
    const size_t left = size - offset;
    if (left < 22) return HeaderRead::truncated;
    if (!is_method(header + 2)) return HeaderRead::damaged;
    const unsigned level = header[20];
    HeaderExtensions extensions;
    if (level <= 1) {
        const size_t header_size = size_t(header[0]) + 2;
        if (header_size > left) return HeaderRead::truncated;
        unsigned sum = 0;
        for (size_t i = 2; i < header_size; ++i) sum += header[i];
        const size_t name_length = header[21];
        if ((sum & 0xFF) != header[1] || 24 + name_length + (level == 1 ? 3 : 0) > header_size) return HeaderRead::damaged;
        extensions.file.assign(reinterpret_cast<const char*>(header + 22), name_length);
        entry.crc = static_cast<uint16_t>(raw16(header + 22 + name_length));
        entry.modified_s = time_of_dos(raw32(header + 15));
        uint64_t packed = raw32(header + 7);
        size_t data_start = header_size;
        if (level == 0 && header_size >= 24 + name_length + 12 && header[24 + name_length] == 'U') {
            const uint8_t* area = header + 24 + name_length;
            extensions.has_time = true;
            extensions.time_s = static_cast<int32_t>(raw32(area + 2));
            extensions.has_mode = true;
            extensions.mode = raw16(area + 6);
        }
        if (level == 1) {
            // The extensions stand between the header and the data, counted in the packed size.
            const unsigned first = raw16(header + header_size - 2);
            const size_t taken = read_extensions(header, left, header_size, first, extensions);
            if (first != 0 && taken == 0) return left < header_size + first ? HeaderRead::truncated : HeaderRead::damaged;
            if (taken > packed) return HeaderRead::damaged;
            data_start += taken;
            packed -= taken;
        }
        entry.packed_size = packed;
        entry.end_offset = offset + data_start + packed;
    } else if (level == 2) {
        const size_t header_size = raw16(header);
        if (header_size < 26) return HeaderRead::damaged;
        if (header_size > left) return HeaderRead::truncated;
        entry.crc = static_cast<uint16_t>(raw16(header + 21));
        entry.modified_s = static_cast<int32_t>(raw32(header + 15));
        read_extensions(header, header_size, 26, raw16(header + 24), extensions);
        entry.packed_size = raw32(header + 7);
        entry.end_offset = offset + header_size + entry.packed_size;
    } else {
        return HeaderRead::damaged;
    }
    finish_entry(entry, header, extensions);
    return HeaderRead::member;
}

}  // namespace archive
