// lharc: the kit's LZH archiver. a adds files, s makes the self-extracting program, l lists,
// t tests every CRC, e extracts. Commands and switches in either case, as on DOS.
#include <sys/stat.h>
#include <time.h>

#include <cctype>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/dos_internal.h"
#include "archivers/lharc/lharc_commands.h"
#include "archivers/lharc/lzh_extract.h"
#include "archivers/lharc/lzh_program.h"
#include "archivers/lharc/lzh_reader.h"
#include "archivers/sfx/embedded_stub.h"
#include "archivers/sfx/stub_run.h"

namespace lharc {

// Turns a command line into a Request and runs one command on it; the command's return value
// becomes the exit status. The commands that read an archive open it with open_given, which
// resolves the path and fills an ArchiveReader, then walk the members with next_member and close
// the reader. next_member returns false both at the end and on a damaged header, so reason has to
// be looked at after the loop: empty means the end was reached. The path helpers here also serve
// the command that adds files.
std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
}

// The other half of directory_of's split: "/A.LZH" gives "/" and "A.LZH", a bare "A.LZH" gives ""
// and itself, and a path ending in a slash gives an empty name.
std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int report_error(const std::string& message) {
    std::fprintf(stderr, "lharc: %s\n", message.c_str());
    return 1;
}

std::string archive_path(const std::string& given) {
    const std::string directory = directory_of(given);
    std::string name = name_of(given);
    // Only the last component is searched for a dot, so "v1.2/KIT" still becomes "v1.2/KIT.LZH".
    if (name.find('.') == std::string::npos) name += ".LZH";
    // The lookup must follow the extension, or "kit" would not find "KIT.LZH". Without a match the
    // name stays as typed, which is how add_files names a new archive.
    const std::string existing = platform::find_in_directory(directory, name, false);
    if (!existing.empty()) name = existing;
    // The root already ends in its slash; any other directory needs one added.
    return directory.empty() ? name : (directory == "/" ? "/" : directory + "/") + name;
}

namespace {

// Opens the archive, or the archive behind a self-extracting program's stub.
bool open_given(const Request& request, std::string& path, archive::ArchiveReader& reader) {
    // Set before the first check, so that callers can name the path in their own messages. A
    // failure is reported here, and they only return 1.
    path = archive_path(request.archive);
    std::string reason;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        report_error(path + ": archive not found");
        return false;
    }
    // The program's image size is the offset at which the archive starts, and make_self_extractor
    // later tells the two kinds apart by it.
    if (!archive::open_archive(reader, path, archive::program_image_size(path), reason)) {
        report_error(path + ": " + reason);
        return false;
    }
    return true;
}

std::string date_text(int64_t moment_s) {
    const time_t moment = static_cast<time_t>(moment_s);
    tm local{};
    char text[32] = "";
    // A time that cannot be converted leaves text empty, so the date column is blank.
    if (localtime_r(&moment, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

double ratio_percent(uint64_t packed, uint64_t original) {
    // An empty member counts as 100%, which avoids dividing by zero; 30 bytes packed from 120 give
    // 25.0.
    return original == 0 ? 100.0 : 100.0 * double(packed) / double(original);
}

}  // namespace

int list_archive(const Request& request) {
    std::string path, reason;
    archive::ArchiveReader reader;
    if (!open_given(request, path, reader)) return 1;
    std::printf("Name             Original     Packed  Ratio  Method  Date\n");
    std::printf("-------------- ---------- ---------- ------  ------  ----------------\n");
    archive::ArchiveEntry entry;
    uint64_t original = 0, packed = 0;
    int count = 0;
    while (archive::next_member(reader, entry, reason)) {
        std::printf("%-14s %10llu %10llu %5.1f%%  %-6s  %s\n", archive::shown_name(entry.name).c_str(),
                    static_cast<unsigned long long>(entry.original_size), static_cast<unsigned long long>(entry.packed_size),
                    ratio_percent(entry.packed_size, entry.original_size), entry.method.c_str(),
                    date_text(entry.modified_s).c_str());
        original += entry.original_size;
        packed += entry.packed_size;
        ++count;
    }
    archive::close_archive(reader);
    std::printf("-------------- ---------- ---------- ------\n");
    std::printf("%-14s %10llu %10llu %5.1f%%\n", (std::to_string(count) + (count == 1 ? " file" : " files")).c_str(),
                static_cast<unsigned long long>(original), static_cast<unsigned long long>(packed),
                ratio_percent(packed, original));
    // The totals above cover the members reached, even when a damaged header ended the loop early;
    // the error then follows them and sets the status.
    return reason.empty() ? 0 : report_error(path + ": " + reason);
}

int test_archive(const Request& request) {
    std::string path, reason;
    archive::ArchiveReader reader;
    if (!open_given(request, path, reader)) return 1;
    archive::ArchiveEntry entry;
    int tested = 0, failed = 0;
    while (archive::next_member(reader, entry, reason)) {
        ++tested;
        // Decoded to nothing: only the CRC is kept.
        archive::MemberOutput nowhere;
        std::string why;
        const std::string name = archive::shown_name(entry.name);
        // A member that fails is counted and the loop goes on to the next, while a damaged header
        // ends the loop.
        if (archive::read_member(reader, entry, nowhere, why)) {
            std::printf("Tested %-14s OK\n", name.c_str());
        } else {
            std::printf("Tested %-14s %s\n", name.c_str(), why.c_str());
            ++failed;
        }
    }
    archive::close_archive(reader);
    // Comes before the failure count, because members after a damaged header were not tested and a
    // count would look complete.
    if (!reason.empty()) return report_error(path + ": " + reason);
    if (failed > 0) return report_error(path + ": " + std::to_string(failed) + " of " + std::to_string(tested) + " files failed");
    std::printf("%d %s tested, all OK\n", tested, tested == 1 ? "file" : "files");
    return 0;
}

int extract_files(const Request& request) {
    if (request.files.size() > 1) return report_error("e takes one directory to extract into");
    const std::string directory = request.files.empty() ? "." : request.files[0];
    struct stat info {};
    // Checked before the archive is opened, so a wrong directory costs no reading and leaves no
    // reader to close.
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return report_error(directory + ": no such directory");
    std::string path, reason;
    archive::ArchiveReader reader;
    if (!open_given(request, path, reader)) return 1;
    archive::ExtractOptions options;
    options.assume_yes = request.assume_yes;
    archive::ExtractResult result;
    const bool ok = archive::extract_archive(reader, directory, options, result, reason);
    // Closed before ok is looked at, so both outcomes release the reader.
    archive::close_archive(reader);
    if (!ok) return report_error(reason);
    std::printf("%s\n", archive::extract_summary(result).c_str());
    // Members left out still make the status 1, although the others have been extracted and
    // counted in the summary.
    if (result.left_out > 0) return report_error(archive::left_out_report(result));
    return 0;
}

namespace {

// What the self-extracting program would not extract: members of a method it does not decode,
// names it refuses, damaged data. A program that would leave them out is not made.
std::string stub_refusals(archive::ArchiveReader& reader, int& count, std::string& reason) {
    std::string refusals;
    archive::ArchiveEntry entry;
    while (archive::next_member(reader, entry, reason)) {
        ++count;
        if (entry.directory) continue;
        const std::string name = archive::shown_name(entry.name);
        std::string why;
        const bool own_method = entry.method == std::string("-lh0-") || entry.method == std::string("-lh5-");
        archive::MemberOutput nowhere;
        // The first ground found is the one reported. The data is decoded only when method and
        // name have passed, and read_member fills why itself, so its branch has nothing left to
        // do.
        if (!own_method) why = "packed with " + entry.method + ", which the self-extracting program cannot unpack";
        else if (!archive::member_name_is_safe(entry.name)) why = "not a plain file name";
        else if (!archive::read_member(reader, entry, nowhere, why)) {}
        if (!why.empty()) refusals += (refusals.empty() ? "" : "; ") + name + ": " + why;
    }
    return refusals;
}

}  // namespace

int make_self_extractor(const Request& request) {
    if (!request.files.empty()) return report_error("s takes only the archive");
    std::string path, reason;
    archive::ArchiveReader reader;
    if (!open_given(request, path, reader)) return 1;
    // A start above 0 means a program image already stands before the members; going on would put
    // a second stub in front of it.
    if (reader.start > 0) {
        archive::close_archive(reader);
        return report_error(path + ": is already a self-extracting program");
    }
    int count = 0;
    const std::string refusals = stub_refusals(reader, count, reason);
    archive::close_archive(reader);
    // Tested before refusals, since a damaged header means that the members after it were not
    // checked.
    if (!reason.empty()) return report_error(path + ": " + reason);
    if (!refusals.empty()) return report_error(path + ": no self-extracting program made: " + refusals);

    std::ifstream in(path, std::ios::binary);
    // The stub goes first and the whole archive file follows unchanged, so the archive begins
    // where the stub's bytes end.
    std::vector<uint8_t> bytes(sfx_stub, sfx_stub_end);
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::string name = name_of(path);
    // Only the last extension is replaced: "KIT.LZH" becomes "KIT.EXE" and "A.B.LZH" becomes
    // "A.B.EXE".
    const size_t dot = name.rfind('.');
    name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".EXE";
    const std::string directory = directory_of(path);
    const std::string program = directory.empty() ? name : (directory == "/" ? "/" : directory + "/") + name;
    // chmod runs only once the write has succeeded, and sets 0755 whatever the umask. reason is
    // empty at this point, so if it is still empty on failure, it was chmod that failed.
    if (!platform::write_replacing(directory, name, bytes, 0777, reason) || chmod(program.c_str(), 0755) != 0)
        return report_error(program + ": cannot write: " + (reason.empty() ? "cannot set its mode" : reason));
    std::printf("%s: a self-extracting program of %d %s, %zu bytes\n", program.c_str(), count, count == 1 ? "file" : "files",
                bytes.size());
    return 0;
}

}  // namespace lharc

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: lharc a ARCHIVE FILE...   add files, replacing members of the same name\n"
                 "       lharc s [/x] ARCHIVE      make the self-extracting program ARCHIVE.EXE\n"
                 "       lharc l ARCHIVE           list the members\n"
                 "       lharc t ARCHIVE           test every member's CRC\n"
                 "       lharc e [-y] ARCHIVE [DIR] extract (into DIR); -y overwrites without asking\n");
    // Returned so that main can end with "return usage()" and a failing status.
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    archive::fail_writes_past_size_limit();
    if (argc < 3) return usage();
    std::string command = argv[1];
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char above 127 may have.
    for (char& c : command) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lharc::Request request;
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        // A switch is a letter after "/" or "-", anywhere on the line; longer words are names.
        if (word.size() == 2 && (word[0] == '/' || word[0] == '-')) {
            // Only the copy is lowered; the error below quotes argv[i] as it was typed.
            for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The packer asks for the self-extracting program as "s /x"; there is only the one kind.
            if (word.substr(1) == "x" && command == "s") continue;
            if (word.substr(1) == "y" && command == "e") {
                request.assume_yes = true;
                continue;
            }
            // A two-character name such as "-a" is taken for a switch too; "./-a" is longer and
            // passes as a name.
            return lharc::report_error("switch " + std::string(argv[i]) + " is not supported with " + command);
        }
        // The first word that is not a switch is the archive, the rest are files: "e KIT -y OUT"
        // gives archive "KIT" and files {"OUT"}.
        if (request.archive.empty()) request.archive = word;
        else request.files.push_back(word);
    }
    // Reached with switches alone, as in "s /x", which has enough words to pass the argc test.
    if (request.archive.empty()) return usage();
    if (command == "a") return lharc::add_files(request);
    if (command == "s") return lharc::make_self_extractor(request);
    if (command == "l" || command == "v") return lharc::list_archive(request);
    if (command == "t") return lharc::test_archive(request);
    if (command == "e" || command == "x") return lharc::extract_files(request);
    return usage();
}
