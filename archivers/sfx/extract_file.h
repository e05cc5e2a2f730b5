// Placing extracted files, for both self-extracting programs (LZH and ZIP) and `lharc e`: the check
// that a stored name is a plain file name, the "Overwrite" question, the write through a temporary
// renamed into place, the line a file and the closing summary.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace archive {

struct ExtractOptions {
    bool assume_yes = false;   // answer yes to every "Overwrite" question
    FILE* answers = stdin;     // where the answers are read
    FILE* out = stdout;        // a line a file and the summary
};

struct ExtractResult {
    int extracted = 0;
    int skipped = 0;
};

// What is kept of a member beside its data, its data already checked against its CRC.
struct ExtractedFile {
    std::string name;       // the name as stored, byte for byte
    bool has_mode = false;  // the archive holds the Unix mode (run bits)
    unsigned mode = 0;
    int64_t modified_s = 0;  // Unix time
};

// A name that may be written in the extraction directory: not empty, no directory part ("/",
// "\\"), no "..", no drive.
bool member_name_is_safe(const std::string& name);
// The same check giving the one-line reason that refuses the member.
bool member_name_allowed(const std::string& name, std::string& reason);
// A directory entry holds no data: it is passed over with a line.
void skip_directory_entry(const std::string& name, const ExtractOptions& options, ExtractResult& result);
// Writes data as file.name in directory, asking first when a file of that name is there (a no
// skips it). False with a one-line reason naming the member when it cannot be written; nothing
// is then left of it.
bool place_file(const std::string& directory, const ExtractedFile& file, const std::vector<uint8_t>& data,
                const ExtractOptions& options, ExtractResult& result, std::string& reason);
// The summary line: "3 files extracted" and the skipped ones.
std::string extract_summary(const ExtractResult& result);

}  // namespace archive
