// Placing an extracted file: through a temporary file in the target directory renamed into place,
// so a member that cannot be written never leaves a partial file.
#include "archivers/sfx/extract_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace archive {

namespace {

std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty() || directory == ".") return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

bool asked_yes(const std::string& name, const ExtractOptions& options) {
    if (options.assume_yes) return true;
    std::fprintf(options.out, "Overwrite %s (Y/N)? ", name.c_str());
    std::fflush(options.out);
    char line[256];
    if (std::fgets(line, sizeof line, options.answers) == nullptr) {
        std::fprintf(options.out, "\n");
        return false;
    }
    for (const char* c = line; *c; ++c) {
        if (*c == ' ' || *c == '\t') continue;
        return *c == 'y' || *c == 'Y';
    }
    return false;
}

unsigned current_umask() {
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

bool write_through_temporary(const std::string& target, const std::string& directory, const std::vector<uint8_t>& data,
                             const ExtractedFile& file, std::string& reason) {
    std::string temp = join(directory, ".unpack_XXXXXX");
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = true;
    int error = 0;
    for (size_t done = 0; ok && done < data.size();) {
        const ssize_t wrote = write(fd, data.data() + done, data.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) error = wrote < 0 ? errno : ENOSPC, ok = false;
        else done += static_cast<size_t>(wrote);
    }
    const unsigned mode = (file.has_mode ? file.mode : 0666) & 0777 & ~current_umask();
    if (ok && fchmod(fd, mode) != 0) error = errno, ok = false;
    if (ok) {
        const timespec times[2] = {{file.modified_s, 0}, {file.modified_s, 0}};
        futimens(fd, times);
    }
    if (close(fd) != 0 && ok) error = errno, ok = false;
    if (ok && rename(temp.c_str(), target.c_str()) != 0) error = errno, ok = false;
    if (!ok) {
        unlink(temp.c_str());
        reason = std::strerror(error);
    }
    return ok;
}

}  // namespace

bool member_name_is_safe(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool member_name_allowed(const std::string& name, std::string& reason) {
    if (member_name_is_safe(name)) return true;
    reason = name + ": refused, the name is not a plain file name";
    return false;
}

void skip_directory_entry(const std::string& name, const ExtractOptions& options, ExtractResult& result) {
    std::fprintf(options.out, "Skipped %s (a directory entry)\n", name.c_str());
    ++result.skipped;
}

bool place_file(const std::string& directory, const ExtractedFile& file, const std::vector<uint8_t>& data,
                const ExtractOptions& options, ExtractResult& result, std::string& reason) {
    const std::string target = join(directory, file.name);
    struct stat info {};
    if (lstat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            reason = file.name + ": a directory of that name is in the way";
            return false;
        }
        if (!asked_yes(file.name, options)) {
            std::fprintf(options.out, "Skipped %s\n", file.name.c_str());
            ++result.skipped;
            return true;
        }
    }
    if (!write_through_temporary(target, directory, data, file, reason)) {
        reason = file.name + ": cannot write: " + reason;
        return false;
    }
    std::fprintf(options.out, "Extracted %-14s %10llu bytes\n", file.name.c_str(),
                 static_cast<unsigned long long>(data.size()));
    ++result.extracted;
    return true;
}

std::string extract_summary(const ExtractResult& result) {
    std::string line = std::to_string(result.extracted) + (result.extracted == 1 ? " file" : " files") + " extracted";
    if (result.skipped > 0) line += ", " + std::to_string(result.skipped) + " skipped";
    return line;
}

}  // namespace archive
