// The command line and the end of a self-extracting program, the same whatever archive follows
// the stub: -y answers yes to every "Overwrite" question; a failure, or members left out, is one
// line and status 1.
#pragma once
#include <string>

#include "archivers/sfx/extract_file.h"

namespace archive {

// Reads the stub's arguments into options; false, after a usage line, for any other word.
bool read_stub_arguments(int argc, char** argv, ExtractOptions& options);
// Prints the summary (or the reason, on standard error) and gives the program's exit status.
int end_stub(const char* program, bool ok, const ExtractResult& result, const std::string& reason);
// A file size limit makes a write fail (as a full disk does) instead of ending the program with a
// half-written temporary file left behind.
void fail_writes_past_size_limit();

}  // namespace archive
