// zip2exe [-j] ARCHIVE: writes BASE.EXE beside BASE.ZIP, Info-ZIP's unzipsfx stub followed by the
// archive, its offsets then fixed by zip -A; mode 755. -j is accepted as the packer gives it.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_internal.h"
#include "tools/pkzip/info_zip.h"

namespace {

// Builds the program in memory, the stub's bytes and then the archive's, and touches the disk only
// once both have been read. The file is then written, given its mode and handed to zip, in that
// order, since the later steps work on the finished file by its path. Each check that fails goes
// through fail, whose 1 main returns as the exit status.
int fail(const std::string& message) {
    std::fprintf(stderr, "zip2exe: %s\n", message.c_str());
    return 1;
}

bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Appends to what bytes already holds, which is how main joins the archive to the stub with
    // two calls.
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    std::string given;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word.size() >= 2 && (word[0] == '-' || word[0] == '/') && given.empty()) {
            for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (word.substr(1) == "j") continue;
            return fail("option " + std::string(argv[i]) + " is not supported");
        }
        if (!given.empty()) return fail("usage: zip2exe [-j] ARCHIVE");
        given = word;
    }
    if (given.empty()) return fail("usage: zip2exe [-j] ARCHIVE");
    const std::string archive = info_zip::existing_file(given, ".ZIP");
    if (archive.empty()) return fail(given + ": archive not found");
    const std::string stub = info_zip::find_on_path("unzipsfx");
    if (stub.empty()) return fail("unzipsfx not found (it comes with unzip)");

    std::vector<uint8_t> bytes;
    if (!read_whole_file(stub, bytes)) return fail(stub + ": cannot be read");
    if (!read_whole_file(archive, bytes)) return fail(archive + ": cannot be read");
    const std::string program = info_zip::with_extension(archive, ".EXE");
    const size_t slash = program.rfind('/');
    // For "/A.EXE" the slash is at 0 and is kept, giving "/" and not an empty directory; "x/A.EXE"
    // gives "x".
    const std::string directory = slash == std::string::npos ? "" : program.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    std::string reason;
    if (!platform::write_replacing(directory, name, bytes, 0777, reason) || chmod(program.c_str(), 0755) != 0)
        return fail(program + ": cannot write: " + (reason.empty() ? "cannot set its mode" : reason));
    // The stub moves all of the archive along: with a stub of 1000 bytes, an entry that was at 0
    // is now at 1000. The status of zip becomes this program's own.
    const int status = info_zip::run_program({"zip", "-A", info_zip::as_argument(program)});
    if (status == 0) std::printf("zip2exe: %s made\n", program.c_str());
    return status;
}
