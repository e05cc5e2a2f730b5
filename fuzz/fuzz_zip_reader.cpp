// Fuzzes the ZIP reader as the stub meets its own file: any bytes, read for the central directory
// and then every member, stored or deflated. A member that reads back must match its CRC-32.
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "archivers/zip2exe/zip_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const int fd = memfd_create("zip", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (size > 0 && write(fd, bytes, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    archive::ZipArchive zip;
    std::string reason;
    if (archive::open_zip(zip, "/proc/self/fd/" + std::to_string(fd), reason)) {
        for (const archive::ZipEntry& entry : zip.entries) {
            std::vector<uint8_t> data;
            archive::MemberOutput output;
            output.kept = &data;
            if (!archive::read_zip_member(zip, entry, output, reason)) continue;
            if (data.size() != entry.original_size || crc32(0, data.data(), uInt(data.size())) != entry.crc) std::abort();
        }
    }
    archive::close_zip(zip);
    close(fd);
    return 0;
}
