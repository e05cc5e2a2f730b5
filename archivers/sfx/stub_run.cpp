// The self-extracting programs' command line and closing line.
#include "archivers/sfx/stub_run.h"

#include <cstdio>
#include <cstring>

namespace archive {

bool read_stub_arguments(int argc, char** argv, ExtractOptions& options) {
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
        std::fprintf(stderr, "%s: %s\n", program, reason.c_str());
        return 1;
    }
    std::printf("%s\n", extract_summary(result).c_str());
    return 0;
}

}  // namespace archive
