// lharc_sfx: the program at the front of a self-extracting LZH archive. Run by path in any
// directory, it extracts every member of the archive behind it there; -y answers yes to every
// "Overwrite" question. It decodes with our own -lh5- decoder, so it needs no archive library.
#include <string>

#include "archivers/lharc/lzh_extract.h"
#include "archivers/lharc/lzh_program.h"
#include "archivers/sfx/stub_run.h"

int main(int argc, char** argv) {
    archive::ExtractOptions options;
    if (!archive::read_stub_arguments(argc, argv, options)) return 1;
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
    return archive::end_stub(argv[0], ok, result, reason);
}
