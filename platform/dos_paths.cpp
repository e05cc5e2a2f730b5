// Paths outside the game directory, for the kit's menu and the command interpreter: where the
// running program lies and where an installed kit keeps its packer's programs, a path typed with
// a leading "~", and a whole file copied between two paths.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace platform {

namespace {

bool is_directory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string program_directory() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string self(path, size_t(length));
    const size_t slash = self.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : self.substr(0, slash);
}

std::string kit_library_directory() {
    const std::string directory = program_directory() + "/../lib/zeb";
    if (!is_directory(directory)) return "";
    char resolved[PATH_MAX];
    return realpath(directory.c_str(), resolved) != nullptr ? std::string(resolved) : directory;
}

std::string expand_home(const std::string& path) {
    if (path.empty() || path[0] != '~') return path;
    const size_t slash = path.find('/');
    const std::string user = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash);
    std::string home;
    if (user.empty()) {
        const char* variable = std::getenv("HOME");
        if (variable != nullptr && *variable != '\0') home = variable;
    }
    if (home.empty()) {
        // As a shell does: without HOME the user's own entry; "~name" is name's home.
        const passwd* entry = user.empty() ? getpwuid(getuid()) : getpwnam(user.c_str());
        if (entry == nullptr || entry->pw_dir == nullptr) return path;  // an unknown user: kept as typed
        home = entry->pw_dir;
    }
    if (!rest.empty())
        while (!home.empty() && home.back() == '/') home.pop_back();
    return home + rest;
}

bool copy_path(const std::string& source_path, const std::string& target_path, std::string& reason) {
    struct stat info {};
    if (stat(source_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = source_path + ": is not a file";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!read_whole_path(source_path, bytes)) {
        reason = source_path + ": cannot be read";
        return false;
    }
    const size_t slash = target_path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : target_path.substr(0, slash);
    const std::string name = slash == std::string::npos ? target_path : target_path.substr(slash + 1);
    if (!write_exact(directory, name, bytes, info.st_mode & 0777, reason)) {
        reason = target_path + ": cannot be written: " + reason;
        return false;
    }
    return true;
}

}  // namespace platform
