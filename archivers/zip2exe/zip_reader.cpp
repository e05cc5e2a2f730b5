// The ZIP reader: the end record found from the end of the file, the central directory read whole,
// each member's data found through its local header and inflated by zlib (raw deflate).
#include "archivers/zip2exe/zip_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace archive {

namespace {

// Reads a ZIP archive from its end backwards. open_zip finds the end record, checks it, loads the
// central directory and turns it into entries whose offsets already include whatever lies in front
// of the archive. read_zip_member then takes one entry, finds its data behind the local header and
// passes it through unpack_member to a MemberOutput, checking size and CRC. Sizes, method and CRC
// come from the central directory, not from the local header. Reads give their own offset, so
// members can be read in any order while the descriptor is open.
constexpr uint32_t end_signature = 0x06054b50;
constexpr uint32_t zip64_locator_signature = 0x07064b50;
constexpr uint32_t central_signature = 0x02014b50;
constexpr uint32_t local_signature = 0x04034b50;
// These sizes cover the fixed part of each record; names, extra fields and comments of variable
// length follow it.
constexpr size_t end_record_size = 22;
constexpr size_t central_header_size = 46;
constexpr size_t local_header_size = 30;
constexpr unsigned host_unix = 3;
constexpr uint16_t extended_time_tag = 0x5455;  // "UT": the modification time as Unix time

// ZIP numbers are stored low byte first. Building them from bytes works on any host and at odd
// addresses: the bytes 34 12 give 0x1234.
unsigned get16(const uint8_t* p) { return p[0] | unsigned(p[1]) << 8; }
uint32_t get32(const uint8_t* p) { return get16(p) | uint32_t(get16(p + 2)) << 16; }

bool read_at(int fd, uint64_t offset, size_t size, std::vector<uint8_t>& bytes) {
    bytes.resize(size);
    for (size_t done = 0; done < size;) {
        const ssize_t got = pread(fd, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        // A result of 0 is the end of the file before size bytes were there, so a short read fails
        // as an error does.
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// DOS time and date, local time, to Unix time.
int64_t from_dos_time(unsigned time, unsigned date) {
    std::tm when{};
    // DOS counts years from 1980 and tm from 1900, hence 80. Months are stored from 1 and wanted
    // from 0, and seconds are stored in halves: 29 stands for 58.
    when.tm_year = int(date >> 9) + 80;
    when.tm_mon = int((date >> 5) & 15) - 1;
    when.tm_mday = int(date & 31);
    when.tm_hour = int(time >> 11);
    when.tm_min = int((time >> 5) & 63);
    when.tm_sec = int(time & 31) * 2;
    // A negative value leaves it to mktime to find out whether daylight saving time applied.
    when.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&when);
    return seconds == std::time_t(-1) ? 0 : int64_t(seconds);
}

// The Unix modification time of an extended time field in the central header's extra data.
bool extended_time(const uint8_t* extra, size_t size, int64_t& modified_s) {
    // Each field is a two-byte tag, a two-byte length and that many bytes. One that claims to
    // reach past the end stops the search, and the caller falls back to the DOS time.
    for (size_t at = 0; at + 4 <= size;) {
        const unsigned tag = get16(extra + at), length = get16(extra + at + 2);
        if (at + 4 + length > size) break;
        // Bit 0 of the flag byte says that the modification time is present; 5 is that byte and
        // the four of the time.
        if (tag == extended_time_tag && length >= 5 && (extra[at + 4] & 1) != 0) {
            // The value is signed, so times before 1970 stay negative: 0xFFFFFFFF is -1, one
            // second before the epoch.
            modified_s = int32_t(get32(extra + at + 5));
            return true;
        }
        at += 4 + length;
    }
    return false;
}

// The end record: the last signature whose comment reaches exactly to the end of the file.
bool find_end_record(const ZipArchive& archive, uint64_t& at, std::vector<uint8_t>& record, std::string& reason) {
    // The comment's length is a 16-bit number, so the record starts at most 22 + 65535 = 65557
    // bytes before the end of the file.
    const uint64_t tail_size = std::min<uint64_t>(archive.file_size, end_record_size + 65535);
    std::vector<uint8_t> tail;
    if (!read_at(archive.fd, archive.file_size - tail_size, size_t(tail_size), tail)) {
        reason = "cannot be read";
        return false;
    }
    // Runs backwards from the last place a whole record fits. The unsigned index is tested before
    // it is lowered, so 0 is still tried: a tail of 22 bytes starts at 1 and looks at 0, and a
    // shorter one is not searched.
    for (size_t i = tail.size() >= end_record_size ? tail.size() - end_record_size + 1 : 0; i-- > 0;) {
        // The comment length must account for the rest of the file, which rules out signature
        // bytes that merely occur in data or in a comment.
        if (get32(&tail[i]) != end_signature || i + end_record_size + get16(&tail[i + 20]) != tail.size()) continue;
        at = archive.file_size - tail_size + i;
        record.assign(tail.begin() + long(i), tail.begin() + long(i + end_record_size));
        // The ZIP64 locator is 20 bytes long and stands directly before the end record.
        if (i >= 20 && get32(&tail[i - 20]) == zip64_locator_signature) {
            reason = "a ZIP64 archive, not supported";
            return false;
        }
        return true;
    }
    reason = "no ZIP archive found";
    return false;
}

// The member's packed bytes a piece at a time, raw deflate inflated or stored ones copied, each
// piece checked into the CRC-32 and handed on. True when the data ends exactly at the member's size.
bool unpack_member(const ZipArchive& archive, const ZipEntry& entry, uint64_t data_at, MemberOutput& output,
                   uint32_t& crc) {
    z_stream stream{};
    // Negative window bits tell zlib to expect raw deflate, without its own header and checksum;
    // 15 is the largest window. The zeroed stream selects zlib's default allocator.
    if (entry.method == 8 && inflateInit2(&stream, -15) != Z_OK) return false;
    std::vector<uint8_t> packed(member_piece_size), piece(member_piece_size);
    uint64_t read = 0, have = 0;
    int status = Z_OK;
    bool ok = true;
    while (ok) {
        // A stored member reads a new piece each round. A deflated one reads again only when
        // inflate has used up its input, since one packed piece can fill the output buffer several
        // times.
        if (entry.method == 0 || stream.avail_in == 0) {
            // A packed size of 70000 is read as 65536 and then 4464 bytes; after that next is 0,
            // which ends a stored member.
            const size_t next = size_t(std::min<uint64_t>(member_piece_size, entry.packed_size - read));
            if (next > 0 && !read_at(archive.fd, data_at + read, next, packed)) ok = false;
            read += next;
            stream.next_in = packed.data();
            stream.avail_in = uInt(next);
            if (!ok || (entry.method == 0 && next == 0)) break;
        }
        size_t got = 0;
        if (entry.method == 0) {
            got = stream.avail_in;
            std::memcpy(piece.data(), packed.data(), got);
            stream.avail_in = 0;
        } else {
            stream.next_out = piece.data();
            stream.avail_out = uInt(piece.size());
            status = inflate(&stream, Z_NO_FLUSH);
            got = piece.size() - stream.avail_out;
            if (status != Z_OK && status != Z_STREAM_END) ok = false;
            // With the packed bytes used up and nothing produced, no further round can reach the
            // stream's end, so the data was cut short.
            if (status == Z_OK && got == 0 && stream.avail_in == 0 && read == entry.packed_size) ok = false;
        }
        // One byte past the size is a member that runs long: it is not handed on.
        if (have + got > entry.original_size) ok = false;
        if (ok && got > 0) {
            // The CRC covers the unpacked bytes and is carried from piece to piece, starting from
            // the caller's 0.
            crc = uint32_t(crc32(crc, piece.data(), uInt(got)));
            if (!put_piece(output, piece.data(), got)) ok = false;
        }
        have += got;
        if (status == Z_STREAM_END) break;
    }
    if (entry.method == 8) inflateEnd(&stream);
    // A stored member has no end mark, so its size alone decides; a deflated one must also have
    // reached the end of its stream.
    return ok && have == entry.original_size && (entry.method == 0 || status == Z_STREAM_END);
}

}  // namespace

// A failure after the open leaves the descriptor in archive.fd, so close_zip is due whatever the
// result, as check_archive does. The reset forgets an earlier descriptor, so an archive still open
// must be closed first.
bool open_zip(ZipArchive& archive, const std::string& path, std::string& reason) {
    archive = ZipArchive{};
    archive.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (archive.fd < 0 || fstat(archive.fd, &info) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    archive.file_size = uint64_t(info.st_size);
    uint64_t end_at = 0;
    std::vector<uint8_t> end;
    if (!find_end_record(archive, end_at, end, reason)) return false;
    const unsigned disk = get16(&end[4]), directory_disk = get16(&end[6]);
    const unsigned count_here = get16(&end[8]), count = get16(&end[10]);
    const uint32_t directory_size = get32(&end[12]), directory_offset = get32(&end[16]);
    // All bits set in one of these fields is ZIP64's sign that the true value is kept in its own
    // records.
    if (count == 0xFFFF || directory_size == 0xFFFFFFFF || directory_offset == 0xFFFFFFFF) {
        reason = "a ZIP64 archive, not supported";
        return false;
    }
    if (disk != 0 || directory_disk != 0 || count_here != count) {
        reason = "an archive on several disks, not supported";
        return false;
    }
    // The directory ends where the end record starts. Anything in front of the archive (the stub)
    // shifts every offset by the same amount, unless zip -A has already added it.
    if (directory_size > end_at || directory_offset > end_at - directory_size) {
        reason = "damaged archive (the central directory is not where it says)";
        return false;
    }
    const uint64_t directory_at = end_at - directory_size;
    // The check above keeps both subtractions from going below zero. With 20000 bytes in front, a
    // directory of 100 bytes said to be at 500 and an end record at 20600, directory_at is 20500
    // and shift 20000; once zip -A has changed the offset to 20500, shift is 0.
    const uint64_t shift = directory_at - directory_offset;
    std::vector<uint8_t> directory;
    if (!read_at(archive.fd, directory_at, directory_size, directory)) {
        reason = "cannot be read";
        return false;
    }
    size_t at = 0;
    for (unsigned i = 0; i < count; ++i) {
        const uint8_t* h = directory.data() + at;
        // The bounds are tested first, because get32 would otherwise read beyond the directory.
        if (at + central_header_size > directory.size() || get32(h) != central_signature) {
            reason = "damaged archive (bad central header " + std::to_string(i + 1) + ")";
            return false;
        }
        const size_t name_size = get16(h + 28), extra_size = get16(h + 30), comment_size = get16(h + 32);
        // The variable parts must fit as well. This bounds the name and extra data read below and
        // keeps at from passing the end of the directory.
        if (at + central_header_size + name_size + extra_size + comment_size > directory.size()) {
            reason = "damaged archive (bad central header " + std::to_string(i + 1) + ")";
            return false;
        }
        ZipEntry entry;
        entry.name.assign(reinterpret_cast<const char*>(h + central_header_size), name_size);
        const unsigned flags = get16(h + 8);
        entry.method = get16(h + 10);
        entry.crc = get32(h + 16);
        entry.packed_size = get32(h + 20);
        entry.original_size = get32(h + 24);
        const uint32_t local_offset = get32(h + 42);
        if (entry.packed_size == 0xFFFFFFFF || entry.original_size == 0xFFFFFFFF || local_offset == 0xFFFFFFFF ||
            get16(h + 34) == 0xFFFF) {
            reason = entry.name + ": a ZIP64 member, not supported";
            return false;
        }
        entry.header_offset = shift + local_offset;
        // Bit 0: encrypted; bit 6: strong encryption; method 99: AES.
        entry.encrypted = (flags & 0x41) != 0 || entry.method == 99;
        const uint32_t external = get32(h + 38);
        // The high byte of the version field names the system that made the entry; for Unix the
        // mode is in the upper half of the attributes: 0x81ED0000 gives 0755. An upper half of 0
        // counts as no mode, and finish_file then starts from 0666.
        if (get16(h + 4) >> 8 == host_unix && external >> 16 != 0) {
            entry.has_mode = true;
            entry.mode = (external >> 16) & 07777;
        }
        // Either the DOS directory attribute or a trailing slash marks a directory, as not all
        // archivers set both.
        entry.directory = (external & 0x10) != 0 || (!entry.name.empty() && entry.name.back() == '/');
        // The extended time is preferred because it is independent of the time zone, while the DOS
        // time is read as local time.
        if (!extended_time(h + central_header_size + name_size, extra_size, entry.modified_s))
            entry.modified_s = from_dos_time(get16(h + 12), get16(h + 14));
        archive.entries.push_back(entry);
        at += central_header_size + name_size + extra_size + comment_size;
    }
    return true;
}

void close_zip(ZipArchive& archive) {
    if (archive.fd >= 0) close(archive.fd);
    archive.fd = -1;
}

// On success reason is left untouched; check_archive relies on that when it takes an empty reason
// for a good entry.
bool zip_member_supported(const ZipEntry& entry, std::string& reason) {
    if (entry.encrypted) reason = "encryption is not supported";
    else if (entry.method != 0 && entry.method != 8)
        reason = "compression method " + std::to_string(entry.method) + " is not supported";
    else return true;
    return false;
}

bool read_zip_member(const ZipArchive& archive, const ZipEntry& entry, MemberOutput& output, std::string& reason) {
    if (!zip_member_supported(entry, reason)) return false;
    std::vector<uint8_t> header;
    if (entry.header_offset + local_header_size > archive.file_size ||
        !read_at(archive.fd, entry.header_offset, local_header_size, header) || get32(header.data()) != local_signature) {
        reason = "data damaged or truncated";
        return false;
    }
    // The lengths are taken from the local header because its extra field may differ in size from
    // the central one. A name of 9 and an extra field of 28 bytes put the data 30 + 9 + 28 = 67
    // bytes after the header's start.
    const uint64_t data_at = entry.header_offset + local_header_size + get16(&header[26]) + get16(&header[28]);
    if ((entry.method == 0 && entry.packed_size != entry.original_size) || data_at + entry.packed_size > archive.file_size) {
        reason = "data damaged or truncated";
        return false;
    }
    uint32_t crc = 0;
    const bool whole = unpack_member(archive, entry, data_at, output, crc);
    // Tested before whole, since a failed write also makes unpack_member return false and a full
    // disk would be reported as damaged data.
    if (output.error != 0) {
        reason = std::string("cannot write: ") + std::strerror(output.error);
        return false;
    }
    if (!whole) {
        reason = "data damaged or truncated";
        return false;
    }
    // The data has already been handed on when the CRC is known, so after a false the caller has
    // to discard what output received.
    if (crc != entry.crc) {
        reason = "CRC error";
        return false;
    }
    return true;
}

}  // namespace archive
