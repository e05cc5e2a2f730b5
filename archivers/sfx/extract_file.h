// Placing extracted files, for both self-extracting programs (LZH and ZIP) and `lharc e`: the check
// that a stored name is a plain file name, the "Overwrite" question, the member unpacked into a
// temporary file renamed into place, the line a file, the members left out and the closing summary.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archivers/sfx/member_output.h"

namespace archive {

struct ExtractOptions {
    bool assume_yes = false;   // answer yes to every "Overwrite" question
    FILE* answers = stdin;     // where the answers are read
    FILE* out = stdout;        // a line a file and the summary
};

struct ExtractResult {
    int extracted = 0;
    int skipped = 0;
    int left_out = 0;             // members not extracted
    std::string left_out_lines;  // "NAME: why" for each of them, NAME shown escaped, joined by "; "
    std::string written;         // the files written in this run, as named in the directory, each
                                 // followed by a NUL (which no name written holds)
};

// What is kept of a member beside its data.
struct ExtractedFile {
    std::string name;       // the name as stored, byte for byte
    bool has_mode = false;  // the archive holds the Unix mode (run bits)
    unsigned mode = 0;
    int64_t modified_s = 0;  // Unix time
};

// A file being extracted: its data goes to output, a temporary file beside the target.
struct FileInProgress {
    std::string target;    // the file it becomes
    std::string temp;      // the temporary file
    std::string replaces;  // a file written before in this run whose name differs only in case
    MemberOutput output;
};

// A name that may be written in the extraction directory: not empty, no directory part ("/",
// "\\"), no "..", no drive, no NUL.
bool member_name_is_safe(const std::string& name);
// The same check giving the one-line reason that refuses the member.
bool member_name_allowed(const std::string& name, std::string& reason);
// A stored name as reports show it: bytes outside printable ASCII as \xNN.
std::string shown_name(const std::string& name);
// A directory entry holds no data: it is passed over with a line.
void skip_directory_entry(const std::string& name, const ExtractOptions& options, ExtractResult& result);
// A member that is not extracted (refused name, unknown method, damaged data): a line now, and
// it is named again at the end.
void leave_out(const std::string& name, const std::string& why, const ExtractOptions& options, ExtractResult& result);

enum class Placing { write, skip, fail };
// Starts writing file.name in directory: asks first when a file of that name is there (a no skips
// it), or one written before in this run whose name differs only in case (the one extracted later
// then takes its place, the way `lharc a` keeps one of them). fail comes with a one-line reason.
Placing begin_file(const std::string& directory, const ExtractedFile& file, const ExtractOptions& options,
                   ExtractResult& result, FileInProgress& progress, std::string& reason);
// Gives the file its mode and time and renames it into place, with its line.
bool finish_file(const ExtractedFile& file, FileInProgress& progress, const ExtractOptions& options,
                 ExtractResult& result, std::string& reason);
// Removes the temporary file: nothing is left of a member that was not finished.
void abandon_file(FileInProgress& progress);

// One member of the extraction loop, in two halves around the reading of its data into
// progress.output. start_member passes over a directory entry and leaves out a refused name
// (both skip), then begins the file. end_member finishes it when it was read, or leaves it out
// with why; false, with reason, when nothing more can be written (a full disk).
Placing start_member(const std::string& directory, const ExtractedFile& file, bool directory_entry,
                     const ExtractOptions& options, ExtractResult& result, FileInProgress& progress, std::string& reason);
bool end_member(bool read, const std::string& why, const ExtractedFile& file, FileInProgress& progress,
                const ExtractOptions& options, ExtractResult& result, std::string& reason);

// The summary line: "3 files extracted" and the skipped ones.
std::string extract_summary(const ExtractResult& result);
// The members left out, for the closing error line: "" when there are none.
std::string left_out_report(const ExtractResult& result);

}  // namespace archive
