// The archive reader: headers by read_member_header from a window of the file at each member,
// data by our -lh5- decoder, copied for -lh0-, or by the other methods' decoders.
#include "archivers/lharc/lzh_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "archivers/lharc/lh5_decoder.h"
#include "archivers/lharc/lzh_methods.h"

namespace archive {

namespace {

// How far into a file another system's self-extracting program may put its archive.
constexpr uint64_t search_size = 65536;
// The first look at a header; a longer one is read again whole.
constexpr size_t first_window = 4096;
constexpr size_t most_window = (1 << 20) + 65536;

// The two methods, told by their fourth character: "-lh5-" and "-lh0-" (the names are never
// spelt out whole, so that the stub's bytes hold none for a reader looking for a header).
bool is_lh_method(const std::string& method, char kind) {
    return method.size() == 5 && method[0] == '-' && method[1] == 'l' && method[2] == 'h' && method[3] == kind &&
           method[4] == '-';
}

bool read_window(const ArchiveReader& reader, uint64_t at, size_t size, std::vector<uint8_t>& bytes) {
    size = size_t(std::min<uint64_t>(size, at < reader.file_size ? reader.file_size - at : 0));
    bytes.resize(size);
    PackedInput input;
    input.fd = reader.fd;
    input.offset = at;
    input.left = size;
    return read_packed(input, bytes.data(), size) == size;
}

// The header at the offset, read through a window that grows until the header fits in it.
HeaderRead header_at(const ArchiveReader& reader, uint64_t at, ArchiveEntry& entry) {
    std::vector<uint8_t> bytes;
    for (size_t window = first_window;; window = std::min(window * 16, most_window)) {
        if (!read_window(reader, at, window, bytes)) return HeaderRead::truncated;
        const HeaderRead read = read_member_header(bytes.data(), bytes.size(), entry);
        const bool whole = at + bytes.size() >= reader.file_size;
        if (read != HeaderRead::truncated || whole || window >= most_window) return read;
    }
}

// Where the members from at on chain up to an end (the archive's end mark, or the file's end), as
// an archive's do; 0 when they do not.
uint64_t chain_end(const ArchiveReader& reader, uint64_t at) {
    ArchiveEntry entry;
    for (;;) {
        const HeaderRead read = at > reader.file_size ? HeaderRead::truncated : header_at(reader, at, entry);
        if (read == HeaderRead::end) return at;
        if (read != HeaderRead::member) return 0;
        at += entry.end_offset;
    }
}

// Where the archive inside another system's self-extracting program starts. Such a program may
// carry a member of its own (its help text) before the archive appended to it: the archive is the
// chain of members that reaches furthest into the file.
bool find_archive(const ArchiveReader& reader, uint64_t& start) {
    std::vector<uint8_t> bytes;
    if (!read_window(reader, 0, size_t(search_size + 22), bytes)) return false;
    uint64_t furthest = 0;
    for (size_t at = 1; at + 22 <= bytes.size() && at < search_size; ++at) {
        if (!looks_like_header(bytes.data() + at, bytes.size() - at)) continue;
        const uint64_t end = chain_end(reader, at);
        if (end > furthest) furthest = end, start = at;
        if (furthest + 1 >= reader.file_size) break;  // no chain can reach further
    }
    return furthest > 0;
}

}  // namespace

bool open_archive(ArchiveReader& reader, const std::string& path, uint64_t start_offset, std::string& reason) {
    reader = ArchiveReader{};
    reader.path = path;
    reader.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (reader.fd < 0 || fstat(reader.fd, &info) != 0) {
        reason = std::strerror(errno);
        close_archive(reader);
        return false;
    }
    reader.file_size = uint64_t(info.st_size);
    if (start_offset > reader.file_size) {
        reason = "cannot find the archive";
        close_archive(reader);
        return false;
    }
    reader.start = start_offset;
    std::vector<uint8_t> first;
    if (start_offset == 0 && read_window(reader, 0, 22, first) && first.size() == 22 &&
        !looks_like_header(first.data(), first.size()))
        reader.not_an_archive = !find_archive(reader, reader.start);
    reader.members_end = reader.start;
    return true;
}

void close_archive(ArchiveReader& reader) {
    if (reader.fd >= 0) close(reader.fd);
    reader.fd = -1;
}

bool next_member(ArchiveReader& reader, ArchiveEntry& entry, std::string& reason) {
    reason.clear();
    reader.decoded = false;
    const uint64_t size = reader.file_size;
    const HeaderRead read = reader.members_end > size || reader.not_an_archive ? HeaderRead::truncated
                                                                              : header_at(reader, reader.members_end, entry);
    if (read == HeaderRead::member) {
        entry.header_offset = reader.members_end;
        entry.data_offset += reader.members_end;
        entry.end_offset += reader.members_end;
        reader.members_end = entry.end_offset;
        ++reader.members_read;
        return true;
    }
    if (reader.members_end > size) reason = "the archive is truncated";
    else if (size == 0) reason = "not an LZH archive (empty file)";
    else if (reader.not_an_archive) reason = "not an LZH archive";
    else if (read == HeaderRead::end) reason.clear();
    else if (reader.members_read == 0) reason = "not an LZH archive";
    else if (read == HeaderRead::truncated) reason = "the archive is truncated";
    else reason = "damaged archive (bad header at byte " + std::to_string(reader.members_end) + ")";
    return false;
}

bool read_member(ArchiveReader& reader, const ArchiveEntry& entry, MemberOutput& output, std::string& reason) {
    if (reader.decoded) {
        reason = "already read";
        return false;
    }
    reader.decoded = true;
    if (entry.directory) return true;
    const bool stored = is_lh_method(entry.method, '0'), lh5 = is_lh_method(entry.method, '5');
    if (!stored && !lh5 && !other_method_known(entry.method)) {
        reason = "method " + entry.method + " is not supported";
        return false;
    }
    PackedInput input;
    input.fd = reader.fd;
    input.offset = entry.data_offset;
    input.left = entry.packed_size;
    DecodedData data;
    data.output = &output;
    data.may_be_mac_binary = entry.os_id == 'm';
    data.member_size = entry.original_size;
    Decoded result = Decoded::damaged;
    if (entry.end_offset > reader.file_size) {
        result = Decoded::damaged;
    } else if (stored) {
        if (entry.packed_size == entry.original_size) {
            std::vector<uint8_t> piece(member_piece_size);
            result = Decoded::ok;
            while (result == Decoded::ok && input.left > 0) {
                const size_t got = read_packed(input, piece.data(), piece.size());
                if (got == 0) result = Decoded::damaged;
                else if (!put_decoded(data, piece.data(), got)) result = Decoded::output_failed;
            }
        }
    } else if (lh5) {
        result = lh5_decode(input, entry.original_size, data);
    } else {
        result = decode_other_method(entry.method, input, entry.original_size, data);
    }
    if (result == Decoded::ok && !finish_decoded(data)) result = Decoded::output_failed;
    if (result == Decoded::output_failed) {
        reason = std::string("cannot write: ") + std::strerror(output.error);
        return false;
    }
    if (result != Decoded::ok || data.decoded != entry.original_size) {
        reason = "data damaged or truncated";
        return false;
    }
    if (data.crc != entry.crc) {
        reason = "CRC error";
        return false;
    }
    return true;
}

}  // namespace archive
