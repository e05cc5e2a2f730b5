// zip_sfx: the program at the front of a self-extracting ZIP archive. Run by path in any directory,
// it reads the central directory at the end of its own file and extracts every member there, each
// name byte for byte (the wave file's 0xFF bytes kept); -y answers yes to every "Overwrite" question.
// A member it cannot extract is left out with a line and named again at the end.
#include <string>

#include "archivers/sfx/stub_run.h"
#include "archivers/zip2exe/zip_reader.h"

namespace {

bool extract_zip(const archive::ZipArchive& zip, const archive::ExtractOptions& options, archive::ExtractResult& result,
                 std::string& reason) {
    for (const archive::ZipEntry& entry : zip.entries) {
        const archive::ExtractedFile file{entry.name, entry.has_mode, entry.mode, entry.modified_s};
        archive::FileInProgress progress;
        const archive::Placing placing =
            archive::start_member(".", file, entry.directory, options, result, progress, reason);
        if (placing == archive::Placing::skip) continue;
        if (placing == archive::Placing::fail) return false;
        std::string why;
        const bool read = archive::read_zip_member(zip, entry, progress.output, why);
        if (!archive::end_member(read, why, file, progress, options, result, reason)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    archive::ExtractOptions options;
    if (!archive::read_stub_arguments(argc, argv, options)) return 1;
    archive::ZipArchive zip;
    archive::ExtractResult result;
    std::string reason;
    bool ok = archive::open_zip(zip, "/proc/self/exe", reason);
    if (ok) ok = extract_zip(zip, options, result, reason);
    archive::close_zip(zip);
    return archive::end_stub(argv[0], ok, result, reason);
}
