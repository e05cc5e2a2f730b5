// The end of an ELF file image: the furthest of its section header table and its segments.
#include "archivers/lharc/lzh_program.h"

#include <elf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace archive {

// Takes the largest end offset named by the ELF header and the program headers, without measuring
// the file itself. A file that cannot be opened, is too short for the header or is not 64-bit ELF
// gives 0.
uint64_t program_image_size(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return 0;
    Elf64_Ehdr header{};
    uint64_t end = 0;
    if (std::fread(&header, sizeof header, 1, file) == 1 && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
        header.e_ident[EI_CLASS] == ELFCLASS64) {
        // A table at 9000 with 30 entries of 64 bytes ends at 10920. The header's own size is the
        // minimum.
        end = std::max<uint64_t>(sizeof header, header.e_shoff + uint64_t(header.e_shnum) * header.e_shentsize);
        for (unsigned i = 0; i < header.e_phnum; ++i) {
            Elf64_Phdr segment{};
            // An unreadable program header ends the walk, keeping the furthest end found so far.
            if (fseeko(file, static_cast<off_t>(header.e_phoff + uint64_t(i) * header.e_phentsize), SEEK_SET) != 0 ||
                std::fread(&segment, sizeof segment, 1, file) != 1)
                break;
            end = std::max<uint64_t>(end, segment.p_offset + segment.p_filesz);
        }
    }
    std::fclose(file);
    return end;
}

}  // namespace archive
