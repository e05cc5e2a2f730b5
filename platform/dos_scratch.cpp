// Scratch directories for copies a program plays with (the kit's "try this wave" game), the
// current directory, and the trap that turns a fatal report into an exception while another
// program's routines run inside the kit.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace platform {

namespace {

constexpr const char* scratch_prefix = "zeb-scratch-";

int trap_depth = 0;

}  // namespace

FailureTrap::FailureTrap() { ++trap_depth; }
FailureTrap::~FailureTrap() { --trap_depth; }

bool failures_trapped() { return trap_depth > 0; }

std::string make_scratch_directory(std::string& reason) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + scratch_prefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        reason = std::strerror(errno);
        return "";
    }
    return pattern;
}

void remove_scratch_directory(const std::string& path) {
    // Only a directory this module made: its name says so.
    const std::filesystem::path dir(path);
    if (dir.filename().string().rfind(scratch_prefix, 0) != 0) return;
    std::error_code error;
    std::filesystem::remove_all(dir, error);
}

std::string current_directory() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string(".") : here.string();
}

bool change_directory(const std::string& path, std::string& reason) {
    if (chdir(path.c_str()) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace platform
