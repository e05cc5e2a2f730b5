// Fuzzes the LZH reader lharc and the self-extracting program share: any bytes as an archive (or
// another system's self-extracting program, searched for one), every header read and every
// member's data decoded to nothing. Nothing is read or written out of bounds, a member that reads
// back gives no more than its size, and the reading ends.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "archivers/lharc/lzh_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const int fd = memfd_create("lzh", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (size > 0 && write(fd, bytes, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    archive::ArchiveReader reader;
    std::string reason;
    if (archive::open_archive(reader, "/proc/self/fd/" + std::to_string(fd), 0, reason)) {
        archive::ArchiveEntry entry;
        int members = 0;
        while (archive::next_member(reader, entry, reason)) {
            // Every member ends past its header, so the walk ends within the file's size.
            if (entry.end_offset <= entry.header_offset || ++members > int(size)) std::abort();
            // A member claiming more than 16 MiB is a second of decoding to nothing: its header is
            // fuzzed all the same.
            if (entry.original_size > (16u << 20)) continue;
            archive::MemberOutput nowhere;
            if (archive::read_member(reader, entry, nowhere, reason) && nowhere.written > entry.original_size) std::abort();
        }
        archive::close_archive(reader);
    }
    close(fd);
    return 0;
}
