// Running Info-ZIP's programs for pkzip and zip2exe: directly, with their words as arguments,
// never through a shell.
#pragma once
#include <string>
#include <vector>

namespace info_zip {

// Runs the program (found on PATH) with the arguments, its output on ours; returns its exit
// status, or 127 with a line on standard error when it cannot be started.
int run_program(const std::vector<std::string>& words);
// The same with its standard output collected into output.
int run_capturing(const std::vector<std::string>& words, std::string& output);
// The file given, with its name's case taken from an existing file matching it without regard
// to case; "" when there is none. with_extension is added to a name without a dot first.
std::string existing_file(const std::string& given, const std::string& with_extension = "");
// A path as an argument that zip cannot take for an option: "./" before one that starts with "-".
std::string as_argument(const std::string& path);
// The name with its extension (from the last dot) replaced by extension.
std::string with_extension(const std::string& path, const std::string& extension);

}  // namespace info_zip
