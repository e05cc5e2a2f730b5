// pkzip -ex ARCHIVE FILE...: adds the files to the ZIP archive, or replaces members of the same
// name (without regard to case, as PKZIP saw names), with maximum compression, through zip.
#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_internal.h"
#include "archivers/pkzip/info_zip.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "pkzip: %s\n", message.c_str());
    return 1;
}

std::string base_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return fail("usage: pkzip -ex ARCHIVE FILE...  (add or replace files, maximum compression)");
    std::string option = argv[1];
    for (char& c : option) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (option != "-ex" && option != "/ex")
        return fail("option " + std::string(argv[1]) + " is not supported; only -ex (add with maximum compression) is");
    if (argc < 4) return fail("usage: pkzip -ex ARCHIVE FILE...");

    std::string archive = info_zip::existing_file(argv[2], ".ZIP");
    const bool archive_exists = !archive.empty();
    if (!archive_exists) {
        archive = argv[2];
        if (base_name(archive).find('.') == std::string::npos) archive += ".ZIP";
    }
    std::vector<std::string> files;
    for (int i = 3; i < argc; ++i) {
        const std::string file = info_zip::existing_file(argv[i]);
        if (file.empty()) return fail(std::string(argv[i]) + ": file not found");
        files.push_back(file);
    }

    // zip itself replaces only a member of exactly the same name: one that differs in case goes first.
    if (archive_exists) {
        std::string listing;
        if (info_zip::run_capturing({"unzip", "-Z1", info_zip::as_argument(archive)}, listing) == 0) {
            std::istringstream lines(listing);
            std::string member;
            while (std::getline(lines, member)) {
                for (const std::string& file : files) {
                    const std::string name = base_name(file);
                    if (member != name && member[0] != '-' && platform::same_name(member, name)) {
                        const int status = info_zip::run_program({"zip", "-q", "-d", info_zip::as_argument(archive), member});
                        if (status != 0) return status;
                    }
                }
            }
        }
    }
    // Names go over as they are, never taken for options.
    std::vector<std::string> words = {"zip", "-9", "-j", info_zip::as_argument(archive)};
    for (const std::string& file : files) words.push_back(info_zip::as_argument(file));
    return info_zip::run_program(words);
}
