// Extracting an archive into a directory, for `lharc e` and the self-extracting program: every
// member checked against its CRC before anything is written, asked about before an existing file
// is replaced, its run bit and time restored.
#pragma once
#include <cstdio>
#include <string>

#include "tools/lharc/lzh_reader.h"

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

// Extracts every member of the open archive into directory. False with a one-line reason (naming
// the member) at the first member that cannot be extracted; the members before it stay written.
bool extract_archive(ArchiveReader& reader, const std::string& directory, const ExtractOptions& options,
                     ExtractResult& result, std::string& reason);
// The summary line: "3 files extracted" and the skipped ones.
std::string extract_summary(const ExtractResult& result);

}  // namespace archive
