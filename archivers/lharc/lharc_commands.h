// The commands of lharc, one routine each; each returns the program's exit status.
#pragma once
#include <string>
#include <vector>

namespace lharc {

struct Request {
    std::string archive;             // as given
    std::vector<std::string> files;  // a: the files to add; e: the directory, when given
    bool assume_yes = false;         // e: overwrite without asking
};

int add_files(const Request& request);
int make_self_extractor(const Request& request);
int list_archive(const Request& request);
int test_archive(const Request& request);
int extract_files(const Request& request);

// The archive's path with ".LZH" added to a name without an extension, and the name's case taken
// from an existing file that matches it without regard to case.
std::string archive_path(const std::string& given);
std::string directory_of(const std::string& path);
std::string name_of(const std::string& path);
int report_error(const std::string& message);  // "lharc: message" on standard error; returns 1

}  // namespace lharc
