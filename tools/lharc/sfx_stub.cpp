// lharc_sfx: the program at the front of a self-extracting archive. Run by path in any
// directory, it extracts every member of the archive behind it there; -y answers yes to every
// "Overwrite" question.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/lharc/lzh_extract.h"
#include "tools/lharc/lzh_program.h"

int main(int argc, char** argv) {
    archive::ExtractOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-y") == 0 || std::strcmp(argv[i], "/y") == 0) {
            options.assume_yes = true;
        } else {
            std::fprintf(stderr, "usage: %s [-y]  (extracts the files here; -y overwrites without asking)\n", argv[0]);
            return 1;
        }
    }
    const std::string self = "/proc/self/exe";
    const uint64_t start = archive::program_image_size(self);
    archive::ArchiveReader reader;
    archive::ExtractResult result;
    std::string reason;
    bool ok = start > 0 && archive::open_archive(reader, self, start, reason);
    if (start == 0) reason = "cannot read the program's own file";
    if (ok) {
        ok = archive::extract_archive(reader, ".", options, result, reason);
        archive::close_archive(reader);
    }
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", argv[0], reason.c_str());
        return 1;
    }
    std::printf("%s\n", archive::extract_summary(result).c_str());
    return 0;
}
