// Packing a member and writing its level 1 header: size, checksum, method, packed and original
// sizes, DOS time, attribute, level, name, CRC, OS id, then the extension headers, each ending in
// the size of the next. A level 1 header counts its extensions in the packed size.
#include "archivers/lharc/lzh_member.h"

#include <time.h>

#include <algorithm>

#include "archivers/lharc/crc16.h"
#include "archivers/lharc/lh5_encoder.h"

namespace archive {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

constexpr uint8_t unix_os_id = 'U';
constexpr uint8_t unix_mode_extension = 0x50;
constexpr uint8_t archive_attribute = 0x20;

}  // namespace

uint32_t dos_time_of(int64_t moment_s) {
    const time_t moment = static_cast<time_t>(moment_s);
    tm local{};
    if (localtime_r(&moment, &local) == nullptr || local.tm_year < 80) return (1u << 5 | 1u) << 16;
    const uint32_t time = uint32_t(local.tm_hour) << 11 | uint32_t(local.tm_min) << 5 | uint32_t(local.tm_sec / 2);
    const uint32_t date = uint32_t(std::min(local.tm_year - 80, 127)) << 9 | uint32_t(local.tm_mon + 1) << 5 |
                          uint32_t(local.tm_mday);
    return date << 16 | time;
}

LzhMember pack_member(const std::string& name, const std::vector<uint8_t>& data, int64_t modified_s, unsigned mode) {
    LzhMember member;
    member.name = name;
    member.original_size = static_cast<uint32_t>(data.size());
    member.crc = crc16(data.data(), data.size());
    member.dos_time = dos_time_of(modified_s);
    member.unix_mode = static_cast<uint16_t>(mode & 07777);
    member.packed = lh5_encode(data.data(), data.size());
    if (member.packed.size() >= data.size()) {
        member.method = "-lh0-";
        member.packed = data;
    }
    return member;
}

std::vector<uint8_t> member_bytes(const LzhMember& member) {
    // The extension: its type, the mode, and the size of the next one (none); its own size counts
    // all three.
    std::vector<uint8_t> extension;
    extension.push_back(unix_mode_extension);
    put16(extension, member.unix_mode);
    put16(extension, 0);

    std::vector<uint8_t> out;
    out.push_back(0);  // header size, filled in below
    out.push_back(0);  // checksum
    out.insert(out.end(), member.method.begin(), member.method.end());
    put32(out, static_cast<uint32_t>(member.packed.size() + extension.size()));
    put32(out, member.original_size);
    put32(out, member.dos_time);
    out.push_back(archive_attribute);
    out.push_back(1);  // header level
    out.push_back(static_cast<uint8_t>(member.name.size()));
    out.insert(out.end(), member.name.begin(), member.name.end());
    put16(out, member.crc);
    out.push_back(unix_os_id);
    put16(out, static_cast<uint32_t>(extension.size()));  // size of the first extension
    out[0] = static_cast<uint8_t>(out.size() - 2);
    unsigned sum = 0;
    for (size_t i = 2; i < out.size(); ++i) sum += out[i];
    out[1] = static_cast<uint8_t>(sum);
    out.insert(out.end(), extension.begin(), extension.end());
    out.insert(out.end(), member.packed.begin(), member.packed.end());
    return out;
}

}  // namespace archive
