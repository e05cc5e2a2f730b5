// Replacing a file by rename: the new contents go to a temporary file of ours in the same directory,
// reach the disk, and are renamed over the old file, so a crash or a full disk never leaves a
// half-written file. Temporaries a crashed program left behind are cleared the next time.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/machine.h"

namespace platform {

namespace {

constexpr const char* temp_prefix = ".zeb";
constexpr const char* temp_suffix = ".tmp";
constexpr int temp_attempts = 100;

std::string error_reason(int error) {
    if (error == ENOSPC || error == EDQUOT) return disk_full_reason;
    return std::strerror(error);
}

bool write_all(int fd, const uint8_t* data, size_t size, int& error) {
    while (size > 0) {
        ssize_t done = write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += done;
        size -= size_t(done);
    }
    return true;
}

// Digits only, at least one, as a number that fits a process id.
bool read_digits(const std::string& text, long& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The process id in a name of our pattern ".zeb<pid>_<n>.tmp", or -1 for any other name.
long temp_owner(const std::string& name) {
    const size_t prefix = std::strlen(temp_prefix), suffix = std::strlen(temp_suffix);
    if (name.size() <= prefix + suffix || name.compare(0, prefix, temp_prefix) != 0 ||
        name.compare(name.size() - suffix, suffix, temp_suffix) != 0)
        return -1;
    const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    const size_t underscore = middle.find('_');
    long pid = 0, counter = 0;
    if (underscore == std::string::npos || !read_digits(middle.substr(0, underscore), pid) ||
        !read_digits(middle.substr(underscore + 1), counter) || pid <= 0)
        return -1;
    return pid;
}

// A temporary of ours is stale when the process that made it is gone. One with our own id was
// left by an earlier program of this id (a program started in place keeps it): this one writes
// one file at a time and never leaves its own behind.
bool temp_is_stale(long pid) {
    if (pid == long(getpid())) return true;
    return kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void remove_stale_temps(const std::string& directory) {
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const long pid = temp_owner(name);
        if (pid < 0 || !temp_is_stale(pid)) continue;
        // Only a plain file of our own user: never a link, a directory or another user's file.
        const std::string path = join_path(directory, name);
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
        unlink(path.c_str());
    }
    closedir(dir);
}

// The next name of our temporary pattern in directory.
std::string next_temp_name(const std::string& directory) {
    static unsigned counter = 0;
    return join_path(directory, temp_prefix + std::to_string(getpid()) + "_" + std::to_string(++counter) + temp_suffix);
}

// Creates a fresh temporary in directory: a name taken already (by a live program, or a stale
// file that could not be removed) is passed over for the next.
int create_temp(const std::string& directory, mode_t mode, std::string& temp, int& error) {
    for (int attempt = 0; attempt < temp_attempts; ++attempt) {
        temp = next_temp_name(directory);
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        error = errno;
        if (error != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

namespace {

// New contents written to a temporary of ours beside the file and flushed to the disk, waiting
// for the rename that puts them in the file's place.
struct Prepared {
    std::string temp;
    std::string target;
    bool had_file = false;
};

// The checks of the file's place, then the temporary written, its mode set and flushed. The
// caller clears stale temporaries first: this one may be the second of several of our own.
bool prepare_exact(const std::string& directory, const std::string& file_name, const std::vector<uint8_t>& bytes,
                   unsigned mode, Prepared& prepared, std::string& reason) {
    if (machine.settings.disk_full) {
        reason = disk_full_reason;
        return false;
    }
    prepared.target = host_name(join_path(directory, file_name));
    struct stat old_info {};
    prepared.had_file = stat(prepared.target.c_str(), &old_info) == 0;
    if (prepared.had_file && S_ISDIR(old_info.st_mode)) {
        reason = "is a directory";
        return false;
    }
    // A device or a pipe in the file's place is left alone: the rename would put a file there.
    if (prepared.had_file && !S_ISREG(old_info.st_mode)) {
        reason = "is not a file";
        return false;
    }
    int error = 0;
    int fd = create_temp(directory, prepared.had_file ? 0600 : mode_t(mode), prepared.temp, error);
    if (fd < 0) {
        reason = error_reason(error);
        return false;
    }
    bool ok = write_all(fd, bytes.data(), bytes.size(), error);
    if (ok && prepared.had_file && fchmod(fd, old_info.st_mode & 07777) != 0) error = errno, ok = false;
    if (ok && fsync(fd) != 0) error = errno, ok = false;
    if (close(fd) != 0 && ok) error = errno, ok = false;
    if (!ok) {
        unlink(prepared.temp.c_str());
        reason = error_reason(error);
    }
    return ok;
}

// The renames must reach the disk too, or a crash could bring back the old file.
void sync_directory(const std::string& directory) {
    int dir_fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        fsync(dir_fd);
        close(dir_fd);
    }
}

}  // namespace

bool write_exact(const std::string& directory, const std::string& file_name, const std::vector<uint8_t>& bytes,
                 unsigned mode, std::string& reason) {
    remove_stale_temps(directory);
    Prepared prepared;
    if (!prepare_exact(directory, file_name, bytes, mode, prepared, reason)) return false;
    if (rename(prepared.temp.c_str(), prepared.target.c_str()) != 0) {
        reason = error_reason(errno);
        unlink(prepared.temp.c_str());
        return false;
    }
    sync_directory(directory);
    return true;
}

namespace {

// The name in directory that a write of name replaces: a file of the name in another case, or a
// pipe or device, to be refused; name itself when there is none. "" with a reason when refused.
std::string replaced_name(const std::string& directory, const std::string& name, std::string& reason) {
    if (!plain_name(name)) {
        reason = "not a plain file name";
        return "";
    }
    if (machine.settings.disk_full) {
        reason = disk_full_reason;
        return "";
    }
    if (!find_in_directory(directory, name, true).empty()) {
        reason = "is a directory";
        return "";
    }
    std::string existing = find_in_directory(directory, name, false);
    // The rename would replace a read-only file as easily as any other; DOS refused to write one.
    if (!existing.empty() && read_only_path(join_path(directory, existing))) {
        reason = access_denied_reason;
        return "";
    }
    if (existing.empty()) existing = find_any_in_directory(directory, name);
    return existing.empty() ? name : existing;
}

}  // namespace

bool write_replacing(const std::string& directory, const std::string& name, const std::vector<uint8_t>& bytes,
                     unsigned mode, std::string& reason) {
    const std::string exact = replaced_name(directory, name, reason);
    return !exact.empty() && write_exact(directory, exact, bytes, mode, reason);
}

bool replace_files(const std::vector<std::pair<std::string, std::string>>& files, std::string& reason) {
    remove_stale_temps(".");
    std::vector<Prepared> prepared;
    for (const auto& [name, text] : files) {
        Prepared file;
        const std::string exact = replaced_name(".", name, reason);
        if (exact.empty() ||
            !prepare_exact(".", exact, std::vector<uint8_t>(text.begin(), text.end()), 0666, file, reason)) {
            reason = name + ": " + reason;
            for (const Prepared& done : prepared) unlink(done.temp.c_str());
            return false;
        }
        prepared.push_back(file);
    }
    // Every new file is on the disk. The old ones stay linked under names of ours until every
    // rename is done, so a rename that fails puts back those before it.
    std::vector<std::string> kept(prepared.size());
    for (size_t i = 0; i < prepared.size(); ++i) {
        if (!prepared[i].had_file) continue;
        kept[i] = next_temp_name(".");
        if (link(prepared[i].target.c_str(), kept[i].c_str()) != 0) kept[i].clear();
    }
    for (size_t i = 0; i < prepared.size(); ++i) {
        if (rename(prepared[i].temp.c_str(), prepared[i].target.c_str()) == 0) continue;
        reason = files[i].first + ": " + error_reason(errno);
        for (size_t j = 0; j < i; ++j) {
            if (!kept[j].empty()) rename(kept[j].c_str(), prepared[j].target.c_str());
            else if (!prepared[j].had_file) unlink(prepared[j].target.c_str());
        }
        for (size_t j = i; j < prepared.size(); ++j) unlink(prepared[j].temp.c_str());
        for (size_t j = i; j < kept.size(); ++j)
            if (!kept[j].empty()) unlink(kept[j].c_str());
        return false;
    }
    for (const std::string& name : kept)
        if (!name.empty()) unlink(name.c_str());
    sync_directory(".");
    return true;
}

bool replace_file(const std::string& name, const std::vector<uint8_t>& bytes, std::string& reason) {
    return write_replacing(".", name, bytes, 0666, reason);
}

bool replace_file(const std::string& name, const std::string& text, std::string& reason) {
    return write_replacing(".", name, std::vector<uint8_t>(text.begin(), text.end()), 0666, reason);
}

bool replace_path(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) {
    // A device or a pipe named on purpose (/dev/stdout) is written straight through, every write
    // checked: /dev/full reports a full disk.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        int error = errno;
        bool ok = fd >= 0 && write_all(fd, bytes.data(), bytes.size(), error);
        if (fd >= 0 && close(fd) != 0 && ok) error = errno, ok = false;
        if (!ok) reason = error_reason(error);
        return ok;
    }
    std::string real = path;
    // Through a link to the file it names, so the link stays a link.
    struct stat link_info {};
    if (lstat(path.c_str(), &link_info) == 0 && S_ISLNK(link_info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr) real = resolved;
    }
    const size_t slash = real.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : real.substr(0, slash);
    const std::string name = slash == std::string::npos ? real : real.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        reason = "is a directory";
        return false;
    }
    return write_exact(directory, name, bytes, 0666, reason);
}

}  // namespace platform
