// Files of the current directory as DOS saw them: names matched without regard to case, whole-file
// reads, writes that replace the old file by rename, deletion and directory search by pattern.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/machine.h"

namespace platform {

namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string join_path(const std::string& directory, const std::string& name) {
    if (directory.empty() || directory == ".") return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

bool is_kind(const std::string& path, bool want_directory) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    return want_directory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

bool glob_match(const char* pattern, const char* name) {
    // Iterative matching with one remembered star: linear enough for file names, no recursion.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern != '\0' && fold(*pattern) == fold(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

std::string error_reason(int error) {
    if (error == ENOSPC || error == EDQUOT) return "disk full";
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

}  // namespace

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

bool plain_name(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string find_in_directory(const std::string& directory, const std::string& name, bool want_directory) {
    if (!plain_name(name)) return "";
    if (is_kind(join_path(directory, name), want_directory)) return name;
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return "";
    // Two names differing only in case cannot both exist on DOS; here the first in byte order wins,
    // so the choice does not depend on the order the directory happens to list them in.
    std::string best;
    while (dirent* entry = readdir(dir)) {
        std::string candidate = entry->d_name;
        if (!same_name(candidate, name)) continue;
        if (!is_kind(join_path(directory, candidate), want_directory)) continue;
        if (best.empty() || candidate < best) best = candidate;
    }
    closedir(dir);
    return best;
}

bool dos_pattern_match(const std::string& pattern, const std::string& name) {
    if (glob_match(pattern.c_str(), name.c_str())) return true;
    return name.find('.') == std::string::npos && glob_match(pattern.c_str(), (name + ".").c_str());
}

std::string find_file(const std::string& name) { return find_in_directory(".", name, false); }

bool file_exists(const std::string& name) { return !find_file(name).empty(); }

namespace {

bool read_path(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (got < sizeof buffer) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace

bool read_file(const std::string& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::string found = find_file(name);
    if (found.empty()) return false;
    return read_path(found, bytes);
}

bool read_drive_file(const std::string& drive, const std::string& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    bool is_drive = drive.size() == 2 && drive[1] == ':' && fold(drive[0]) >= 'A' && fold(drive[0]) <= 'Z';
    if (!is_drive) return false;
    std::string directory = find_in_directory(".", drive, true);
    if (directory.empty()) return false;
    std::string found = find_in_directory(directory, name, false);
    if (found.empty()) return false;
    return read_path(join_path(directory, found), bytes);
}

bool read_text_file(const std::string& name, std::string& text) {
    std::vector<uint8_t> bytes;
    bool ok = read_file(name, bytes);
    text.assign(bytes.begin(), bytes.end());
    return ok;
}

bool write_replacing(const std::string& directory, const std::string& name, const std::vector<uint8_t>& bytes,
                     unsigned mode, std::string& reason) {
    if (!plain_name(name)) {
        reason = "not a plain file name";
        return false;
    }
    if (machine.settings.disk_full) {
        reason = "disk full";
        return false;
    }
    if (!find_in_directory(directory, name, true).empty()) {
        reason = "is a directory";
        return false;
    }
    std::string existing = find_in_directory(directory, name, false);
    std::string target = join_path(directory, existing.empty() ? name : existing);
    struct stat old_info {};
    bool had_file = !existing.empty() && stat(target.c_str(), &old_info) == 0;

    static unsigned counter = 0;
    std::string temp = join_path(directory, ".zeb" + std::to_string(getpid()) + "_" + std::to_string(++counter) + ".tmp");
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, had_file ? 0600 : mode_t(mode));
    if (fd < 0) {
        reason = error_reason(errno);
        return false;
    }
    int error = 0;
    bool ok = write_all(fd, bytes.data(), bytes.size(), error);
    if (ok && had_file && fchmod(fd, old_info.st_mode & 07777) != 0) error = errno, ok = false;
    if (ok && fsync(fd) != 0) error = errno, ok = false;
    if (close(fd) != 0 && ok) error = errno, ok = false;
    if (ok && rename(temp.c_str(), target.c_str()) != 0) error = errno, ok = false;
    if (!ok) {
        unlink(temp.c_str());
        reason = error_reason(error);
        return false;
    }
    // The rename itself must reach the disk too, or a crash could bring back the old file.
    int dir_fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        fsync(dir_fd);
        close(dir_fd);
    }
    return true;
}

bool replace_file(const std::string& name, const std::vector<uint8_t>& bytes, std::string& reason) {
    return write_replacing(".", name, bytes, 0666, reason);
}

bool replace_file(const std::string& name, const std::string& text, std::string& reason) {
    return write_replacing(".", name, std::vector<uint8_t>(text.begin(), text.end()), 0666, reason);
}

bool delete_file(const std::string& name) {
    std::string found = find_file(name);
    return !found.empty() && unlink(found.c_str()) == 0;
}

std::vector<std::string> find_files(const std::string& pattern) {
    std::vector<std::string> names;
    if (pattern.empty() || pattern.find_first_of("/\\") != std::string::npos) return names;
    DIR* dir = opendir(".");
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (dos_pattern_match(pattern, name) && is_kind(name, false)) names.push_back(name);
    }
    closedir(dir);
    // By name without regard to case, as a DOS listing of upper-case names read; ties by bytes.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i)
            if (fold(a[i]) != fold(b[i])) return uint8_t(fold(a[i])) < uint8_t(fold(b[i]));
        if (a.size() != b.size()) return a.size() < b.size();
        return a < b;
    });
    return names;
}

}  // namespace platform
