// Files of the current directory as DOS saw them: names matched without regard to case, whole-file
// reads (data files within their size limit), deletion and directory search by pattern.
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

// Finds names in the host's directories the DOS way and reads, deletes or lists what is found. A
// request by name goes through find_entry, which gives back the spelling that exists on disk; the
// callers then use that spelling, not the one asked for, for the actual open or unlink. Data files
// and tool paths share read_bounded, which checks the kind and size of the opened file before
// reading it, while read_file and read_drive_file take any size through read_whole_path. Nothing
// is remembered between calls, so each lookup sees the directory as it is then.
char fold(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

enum class EntryKind { file, directory, anything };

// stat follows symbolic links, so a link counts as what it points to, and a link to nothing fails
// every kind, even anything.
bool is_kind(const std::string& path, EntryKind kind) {
    struct stat info {};
    if (stat(host_name(path).c_str(), &info) != 0) return false;
    switch (kind) {
    case EntryKind::file: return S_ISREG(info.st_mode);
    case EntryKind::directory: return S_ISDIR(info.st_mode);
    case EntryKind::anything: return true;
    }
    return false;
}

// The result is the bare entry name, without the directory, so callers outside the current
// directory must join it again. A name that is not plain is refused before the host sees it, which
// keeps the search inside directory.
std::string find_entry(const std::string& directory, const std::string& name, EntryKind kind) {
    if (!plain_name(name)) return "";
    if (is_kind(join_path(directory, name), kind)) return name;
    DIR* dir = opendir(directory.empty() ? "." : host_name(directory).c_str());
    if (dir == nullptr) return "";
    // Two names differing only in case cannot both exist on DOS; here the first in byte order wins,
    // so the choice does not depend on the order the directory happens to list them in.
    std::string best;
    while (dirent* entry = readdir(dir)) {
        std::string candidate = dos_name_of_host(entry->d_name);
        if (!same_name(candidate, name)) continue;
        // The kind is tested before the candidate competes, so a directory DATA does not hide a
        // file data.
        if (!is_kind(join_path(directory, candidate), kind)) continue;
        if (best.empty() || candidate < best) best = candidate;
    }
    closedir(dir);
    return best;
}

// Only the latest star needs remembering, since an earlier one can gain nothing by taking more.
// With "*.ebl" on "a.b.ebl", the first dot matches but 'e' fails on 'b'; the star then takes one
// character more at a time until ".ebl" is left, which matches to the end.
bool glob_match(const char* pattern, const char* name) {
    // Iterative matching with one remembered star: linear enough for file names, no recursion.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != '\0') {
        // The star is tested before the literal comparison; otherwise a '*' within the name would
        // use it up as an ordinary character.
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
    // What is left of the pattern may only be stars: "a*" matches "a", "a?" does not.
    return *pattern == '\0';
}

}  // namespace

std::string join_path(const std::string& directory, const std::string& name) {
    if (directory.empty() || directory == ".") return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

bool plain_name(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    // The explicit length 3 puts the zero byte into the set; without it the string would end at
    // the backslash. A name holding a zero byte would be cut short at c_str(). A colon passes,
    // which read_drive_file needs to look up "A:".
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string find_in_directory(const std::string& directory, const std::string& name, bool want_directory) {
    return find_entry(directory, name, want_directory ? EntryKind::directory : EntryKind::file);
}

std::string find_any_in_directory(const std::string& directory, const std::string& name) {
    return find_entry(directory, name, EntryKind::anything);
}

bool dos_name_character(char c) {
    if (static_cast<unsigned char>(c) >= 128) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminating zero, so '\0' has to be excluded first.
    return c != '\0' && std::strchr(dos_name_symbols, c) != nullptr;
}

bool dos_pattern_match(const std::string& pattern, const std::string& name) {
    if (glob_match(pattern.c_str(), name.c_str())) return true;
    return name.find('.') == std::string::npos && glob_match(pattern.c_str(), (name + ".").c_str());
}

std::string find_file(const std::string& name) { return find_in_directory(".", name, false); }

bool file_exists(const std::string& name) { return !find_file(name).empty(); }

bool read_only_path(const std::string& path) {
    struct stat info {};
    if (stat(host_name(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // The mode bits come first because access grants the superuser writing even when no write bit
    // is set. access then covers a file that is writable for others but not for this user.
    return (info.st_mode & 0222) == 0 || access(host_name(path).c_str(), W_OK) != 0;
}

bool file_read_only(const std::string& name) {
    const std::string found = find_file(name);
    return !found.empty() && read_only_path(found);
}

bool read_whole_path(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    FILE* file = std::fopen(host_name(path).c_str(), "rb");
    if (file == nullptr) return false;
    uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.insert(bytes.end(), buffer, buffer + got);
        // A short count means either the end or an error, and ferror tells which. A file of
        // exactly 65536 bytes takes a second round that reads nothing.
        if (got < sizeof buffer) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!ok) bytes.clear();
    return ok;
}

bool read_file(const std::string& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::string found = find_file(name);
    if (found.empty()) return false;
    return read_whole_path(found, bytes);
}

bool read_drive_file(const std::string& drive, const std::string& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // The length is checked first, so the two index accesses stay within the string.
    bool is_drive = drive.size() == 2 && drive[1] == ':' && fold(drive[0]) >= 'A' && fold(drive[0]) <= 'Z';
    if (!is_drive) return false;
    std::string directory = find_in_directory(".", drive, true);
    if (directory.empty()) return false;
    std::string found = find_in_directory(directory, name, false);
    if (found.empty()) return false;
    return read_whole_path(join_path(directory, found), bytes);
}

bool read_text_file(const std::string& name, std::string& text) {
    std::vector<uint8_t> bytes;
    bool ok = read_file(name, bytes);
    text.assign(bytes.begin(), bytes.end());
    return ok;
}

ReadResult read_bounded(const std::string& path, std::string& text, ReadableKind kind) {
    text.clear();
    // Not blocking at the open: a pipe with no writer, put in a data file's place or named as a
    // tool's input, must not hang the program.
    const bool pipes_taken = kind == ReadableKind::anything_but_a_directory;
    int fd = open(host_name(path).c_str(), O_RDONLY | O_CLOEXEC | (pipes_taken ? 0 : O_NONBLOCK));
    if (fd < 0) return errno == ENOENT ? ReadResult::missing : ReadResult::unreadable;
    struct stat info {};
    ReadResult result = ReadResult::ok;
    // info is captured by reference because fstat fills it only later; calling this before fstat
    // would judge a zeroed mode.
    const auto taken = [kind, &info] {
        if (S_ISREG(info.st_mode)) return true;
        if (S_ISDIR(info.st_mode)) return false;
        if (kind == ReadableKind::file_or_device) return S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
        return kind == ReadableKind::anything_but_a_directory;
    };
    // The checks use the open descriptor rather than the path, so they hold for the very file that
    // is read even if the name is replaced meanwhile.
    if (fstat(fd, &info) != 0) result = ReadResult::unreadable;
    else if (!taken()) result = ReadResult::not_a_file;
    else if (S_ISREG(info.st_mode) && uint64_t(info.st_size) > data_file_limit_bytes) result = ReadResult::too_large;
    // A device named on purpose is read as it answers (a terminal waits for its typing).
    if (result == ReadResult::ok && !pipes_taken && !S_ISREG(info.st_mode)) fcntl(fd, F_SETFL, 0);
    // The size has passed the limit by now, so the reservation cannot exceed it.
    if (result == ReadResult::ok && S_ISREG(info.st_mode)) text.reserve(size_t(info.st_size));
    char buffer[65536];
    while (result == ReadResult::ok) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result = ReadResult::unreadable;
        if (got <= 0) break;
        // A file that grows while it is read (or a pipe) is held to the same limit.
        if (text.size() + size_t(got) > data_file_limit_bytes) result = ReadResult::too_large;
        else text.append(buffer, size_t(got));
    }
    close(fd);
    // A read that fails or passes the limit midway has already gathered text, which must not reach
    // the caller.
    if (result != ReadResult::ok) text.clear();
    return result;
}

ReadResult read_data_file(const std::string& name, std::string& text) {
    text.clear();
    if (!plain_name(name)) return ReadResult::missing;
    std::string found = find_file(name);
    // The second search, for any kind, tells a directory or pipe of that name from no entry at
    // all.
    if (found.empty()) return find_any_in_directory(".", name).empty() ? ReadResult::missing : ReadResult::not_a_file;
    return read_bounded(found, text, ReadableKind::plain_file);
}

ReadResult read_path(const std::string& path, std::string& text) {
    return read_bounded(path, text, ReadableKind::file_or_device);
}

std::string read_result_reason(ReadResult result) {
    switch (result) {
    case ReadResult::ok: return "";
    case ReadResult::missing: return "file not found";
    case ReadResult::not_a_file: return "is not a file";
    case ReadResult::too_large:
        return "is larger than the " + std::to_string(data_file_limit_bytes / (1024 * 1024)) +
               " MB a data file may hold";
    case ReadResult::unreadable: return "cannot be read";
    }
    return "cannot be read";
}

bool delete_file(const std::string& name) {
    std::string found = find_file(name);
    return !found.empty() && unlink(host_name(found).c_str()) == 0;
}

std::vector<std::string> find_files(const std::string& pattern) {
    std::vector<std::string> names;
    if (pattern.empty() || pattern.find_first_of("/\\") != std::string::npos) return names;
    DIR* dir = opendir(".");
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = dos_name_of_host(entry->d_name);
        if (name == "." || name == "..") continue;
        // The pattern is tested first, so only matching names cost a stat.
        if (dos_pattern_match(pattern, name) && is_kind(name, EntryKind::file)) names.push_back(name);
    }
    closedir(dir);
    // By name without regard to case, as a DOS listing of upper-case names read; ties by bytes.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i)
            if (fold(a[i]) != fold(b[i])) return uint8_t(fold(a[i])) < uint8_t(fold(b[i]));
        // When one name begins the other, the shorter comes first. Names equal but for case fall
        // to the byte comparison, so "A" precedes "a" whatever order readdir gave.
        if (a.size() != b.size()) return a.size() < b.size();
        return a < b;
    });
    return names;
}

}  // namespace platform
