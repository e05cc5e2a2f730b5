// zip2exe [-j] ARCHIVE: writes BASE.EXE beside BASE.ZIP, our stub zip_sfx followed by the archive,
// its offsets then fixed by zip -A so that ZIP readers take the program for the archive; mode 755.
// -j is accepted as the packer gives it.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_internal.h"
#include "archivers/pkzip/info_zip.h"
#include "archivers/sfx/embedded_stub.h"
#include "archivers/sfx/extract_file.h"
#include "archivers/zip2exe/zip_reader.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "zip2exe: %s\n", message.c_str());
    return 1;
}

bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The archive as the stub will read it: a member the stub cannot extract is refused here, before
// a program that would stop at it is handed out.
bool check_archive(const std::string& archive, std::string& reason) {
    archive::ZipArchive zip;
    bool ok = archive::open_zip(zip, archive, reason);
    if (ok && zip.entries.empty()) reason = "holds no files", ok = false;
    for (size_t i = 0; ok && i < zip.entries.size(); ++i) {
        const archive::ZipEntry& entry = zip.entries[i];
        if (!archive::zip_member_supported(entry, reason)) reason = entry.name + ": " + reason;
        else if (!archive::member_name_is_safe(entry.name)) reason = entry.name + ": not a plain file name";
        ok = reason.empty();
    }
    archive::close_zip(zip);
    return ok;
}

// zip -A's output without the line it gives every program of ours: the stub in front of the
// archive shifts every offset, and correcting them is what it is run for.
void show_offset_fix_output(const std::string& output) {
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        end = end == std::string::npos ? output.size() : end + 1;
        const std::string line = output.substr(at, end - at);
        if (line.rfind("Zip entry offsets appear off by ", 0) != 0) std::fwrite(line.data(), 1, line.size(), stdout);
        at = end;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string given;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // An option is a letter after "-" or "/"; a longer word is the archive, whatever its first
        // character (a path from the root, a game name that starts with "-").
        if (word.size() == 2 && (word[0] == '-' || word[0] == '/')) {
            if (word[1] == 'j' || word[1] == 'J') continue;
            return fail("option " + word + " is not supported");
        }
        if (!given.empty()) return fail("usage: zip2exe [-j] ARCHIVE");
        given = word;
    }
    if (given.empty()) return fail("usage: zip2exe [-j] ARCHIVE");
    const std::string archive = info_zip::existing_file(given, ".ZIP");
    if (archive.empty()) return fail(given + ": archive not found");
    std::string reason;
    if (!check_archive(archive, reason)) return fail(archive + ": " + reason);

    std::vector<uint8_t> bytes(sfx_stub, sfx_stub_end);
    const size_t stub_size = bytes.size();
    if (!read_whole_file(archive, bytes)) return fail(archive + ": cannot be read");
    if (bytes.size() >= stub_size + 4 && std::equal(bytes.begin(), bytes.begin() + 4, bytes.begin() + long(stub_size)))
        return fail(archive + ": is already a self-extracting program");
    const std::string program = info_zip::with_extension(archive, ".EXE");
    const size_t slash = program.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : program.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    if (!platform::write_replacing(directory, name, bytes, 0777, reason) || chmod(program.c_str(), 0755) != 0)
        return fail(program + ": cannot write: " + (reason.empty() ? "cannot set its mode" : reason));
    std::string output;
    const int status = info_zip::run_capturing({"zip", "-A", info_zip::as_argument(program)}, output);
    show_offset_fix_output(output);
    if (status != 0) {
        // A program whose offsets zip could not fix is no program to hand out.
        std::remove(program.c_str());
        return fail(program + ": not made: zip -A ended with status " + std::to_string(status));
    }
    std::printf("zip2exe: %s made\n", program.c_str());
    return 0;
}
