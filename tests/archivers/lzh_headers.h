// LZH members written byte by byte, with the header features other systems' archivers give them
// and lharc a never writes: levels 0 to 3, an OS id, a comment after the name, a directory part,
// the OS-9/68k header size. The data is stored (-lh0-) or packed by our -lh5- encoder; any other
// method name is written over stored bytes.
#pragma once
#include <string>
#include <vector>

#include "archivers/lharc/crc16.h"
#include "archivers/lharc/lh5_encoder.h"
#include "archivers/lharc/lzh_member.h"

namespace archive_test {

struct RawMember {
    unsigned level = 1;
    std::string method = "-lh0-";
    std::string name;       // the name field (levels 0 and 1) or the name extension (2 and 3), as stored
    std::string directory;  // the directory extension, parts ended by 0xFF; none when empty
    char os_id = 'U';
    std::string data;       // what the member unpacks to
    bool short_header_size = false;  // level 2: the size two bytes short, as OS-9/68k LHA writes it
};

inline void put_le(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

inline std::string raw_member(const RawMember& m) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(m.data.data());
    std::string packed = m.data;
    if (m.method == "-lh5-") {
        const std::vector<uint8_t> p = archive::lh5_encode(bytes, m.data.size());
        packed.assign(p.begin(), p.end());
    }
    const uint16_t crc = archive::crc16(bytes, m.data.size());
    const int size_bytes = m.level == 3 ? 4 : 2;
    // The extensions, each followed by the size of the next.
    std::vector<std::string> blocks;
    if (m.level >= 2) blocks.push_back(std::string(1, '\x01') + m.name);
    if (!m.directory.empty()) blocks.push_back(std::string(1, '\x02') + m.directory);
    std::string chain;
    for (size_t i = 0; i < blocks.size(); ++i) {
        chain += blocks[i];
        put_le(chain, i + 1 < blocks.size() ? blocks[i + 1].size() + size_t(size_bytes) : 0, size_bytes);
    }
    const uint64_t first = blocks.empty() ? 0 : blocks[0].size() + size_t(size_bytes);
    std::string h;
    if (m.level <= 1) {
        h = "..";
        h += m.method;
        put_le(h, packed.size() + (m.level == 1 ? chain.size() : 0), 4);
        put_le(h, m.data.size(), 4);
        put_le(h, archive::dos_time_of(1700000000), 4);
        h += '\x20';
        h += static_cast<char>(m.level);
        h += static_cast<char>(m.name.size());
        h += m.name;
        put_le(h, crc, 2);
        if (m.level == 1) h += m.os_id, put_le(h, first, 2);
        h[0] = static_cast<char>(h.size() - 2);
        unsigned sum = 0;
        for (size_t i = 2; i < h.size(); ++i) sum += static_cast<uint8_t>(h[i]);
        h[1] = static_cast<char>(sum);
        if (m.level == 1) h += chain;
    } else {
        h = m.level == 2 ? std::string(2, '\0') : std::string("\x04\x00", 2);
        h += m.method;
        put_le(h, packed.size(), 4);
        put_le(h, m.data.size(), 4);
        put_le(h, 1700000000, 4);
        h += '\x20';
        h += static_cast<char>(m.level);
        put_le(h, crc, 2);
        h += m.os_id;
        if (m.level == 3) put_le(h, 0, 4);  // the header size, filled in below
        put_le(h, first, size_bytes);
        h += chain;
        const uint64_t size = h.size() - (m.short_header_size ? 2 : 0);
        if (m.level == 2) h[0] = static_cast<char>(size), h[1] = static_cast<char>(size >> 8);
        else for (int i = 0; i < 4; ++i) h[24 + i] = static_cast<char>(size >> (8 * i));
    }
    return h + packed;
}

inline std::string raw_archive(const std::vector<RawMember>& members) {
    std::string out;
    for (const RawMember& m : members) out += raw_member(m);
    return out + '\0';
}

}  // namespace archive_test
