// The self-extracting programs' command line and closing line.
#include "archivers/sfx/stub_run.h"

#include <csignal>
#include <cstdio>
#include <cstring>

namespace archive {

// Frames a self-extracting program's run: arguments first, closing line and exit status last.
// read_stub_arguments also sets the signal handling, so it has to run before a file is written.
bool read_stub_arguments(int argc, char** argv, ExtractOptions& options) {
    fail_writes_past_size_limit();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-y") == 0 || std::strcmp(argv[i], "/y") == 0) {
            options.assume_yes = true;
        } else {
            std::fprintf(stderr, "usage: %s [-y]  (extracts the files here; -y overwrites without asking)\n", argv[0]);
            return false;
        }
    }
    return true;
}

int end_stub(const char* program, bool ok, const ExtractResult& result, const std::string& reason) {
    if (!ok) {
        // Buffered standard output goes first, so the error line follows the members' lines when
        // both streams share a terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", program, reason.c_str());
        return 1;
    }
    std::printf("%s\n", extract_summary(result).c_str());
    if (result.left_out == 0) return 0;
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", program, left_out_report(result).c_str());
    return 1;
}

// With the signal ignored, write returns EFBIG instead, which put_piece records like any other
// failed write.
void fail_writes_past_size_limit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace archive
