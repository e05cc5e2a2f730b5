// Placing an extracted file: unpacked into a temporary file in the target directory and renamed
// into place, so a member that cannot be written never leaves a partial file.
#include "archivers/sfx/extract_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/shown_text.h"

namespace archive {

namespace {

// Turns archive members into files one at a time. start_member sorts out entries that become no
// file and begin_file opens the temporary file; the caller then fills progress.output, and
// end_member either renames the result into place through finish_file or removes it through
// abandon_file. Only Placing::write leaves a file in progress, so end_member belongs after that
// answer alone. One ExtractResult is shared by the whole run: its counts feed the closing reports,
// and its list of written names lets begin_file notice names that differ only in case.
std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty() || directory == ".") return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The first character that is not a blank decides: "  yes" is a yes, while an empty line or the
// end of the input is a no, so nothing is overwritten without an answer.
bool asked_yes(const std::string& name, const ExtractOptions& options) {
    if (options.assume_yes) return true;
    std::fprintf(options.out, "Overwrite %s (Y/N)? ", shown_name(name).c_str());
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
    // The mask can be read only by setting one, so a passing value goes in and the second call
    // puts the old one back.
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

// Names compared as DOS compared them: ASCII letters without regard to case.
bool same_without_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // 32 is the distance between the cases in ASCII: 'a' (97) becomes 'A' (65). Bytes outside
        // a to z are compared as they are, whatever the locale.
        const char x = a[i] >= 'a' && a[i] <= 'z' ? char(a[i] - 32) : a[i];
        const char y = b[i] >= 'a' && b[i] <= 'z' ? char(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool member_name_is_safe(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    // The length 3 is given because the set ends in a NUL, which a plain literal would lose as its
    // terminator.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool member_name_allowed(const std::string& name, std::string& reason) {
    if (member_name_is_safe(name)) return true;
    reason = shown_name(name) + ": refused, the name is not a plain file name";
    return false;
}

std::string shown_name(const std::string& name) { return platform::shown_text(name); }

void skip_directory_entry(const std::string& name, const ExtractOptions& options, ExtractResult& result) {
    std::fprintf(options.out, "Skipped %s (a directory entry)\n", shown_name(name).c_str());
    ++result.skipped;
}

void leave_out(const std::string& name, const std::string& why, const ExtractOptions& options, ExtractResult& result) {
    std::fprintf(options.out, "Not extracted %s: %s\n", shown_name(name).c_str(), why.c_str());
    // The count is tested before it grows, so the separator appears from the second member on.
    if (result.left_out++ > 0) result.left_out_lines += "; ";
    result.left_out_lines += shown_name(name) + ": " + why;
}

Placing begin_file(const std::string& directory, const ExtractedFile& file, const ExtractOptions& options,
                   ExtractResult& result, FileInProgress& progress, std::string& reason) {
    progress = FileInProgress{};
    std::string name = file.name;
    // Walks the NUL-terminated names in result.written. On a match the earlier spelling becomes
    // the target: "Readme" after "README" is written to README, which keeps one file instead of
    // two. An exact repeat is no match here and meets the overwrite question below like any
    // existing file.
    for (size_t at = 0, end; (end = result.written.find('\0', at)) != std::string::npos; at = end + 1) {
        const std::string earlier(result.written.data() + at, end - at);
        if (earlier != file.name && same_without_case(earlier, file.name)) progress.replaces = name = earlier;
    }
    progress.target = join(directory, name);
    // lstat looks at a symbolic link itself, so even a dangling one counts as a file in the way;
    // the later rename replaces the link and leaves what it points to alone.
    struct stat info {};
    if (lstat(progress.target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            reason = shown_name(file.name) + ": a directory of that name is in the way";
            return Placing::fail;
        }
        if (!asked_yes(name, options)) {
            if (progress.replaces.empty()) std::fprintf(options.out, "Skipped %s\n", shown_name(file.name).c_str());
            else
                std::fprintf(options.out, "Skipped %s (%s kept: the names differ only in case)\n",
                             shown_name(file.name).c_str(), shown_name(name).c_str());
            ++result.skipped;
            return Placing::skip;
        }
    }
    // The temporary file lies in the target's directory because rename cannot cross file systems.
    // mkstemp writes the final name over the X's, hence the writable data().
    progress.temp = join(directory, ".unpack_XXXXXX");
    progress.output.fd = mkstemp(progress.temp.data());
    if (progress.output.fd < 0) {
        reason = shown_name(file.name) + ": cannot write: " + std::strerror(errno);
        // No file was made, so the name is cleared and abandon_file has nothing to remove.
        progress.temp.clear();
        return Placing::fail;
    }
    return Placing::write;
}

bool finish_file(const ExtractedFile& file, FileInProgress& progress, const ExtractOptions& options,
                 ExtractResult& result, std::string& reason) {
    const int fd = progress.output.fd;
    int error = 0;
    // mkstemp creates the file for its owner alone and fchmod takes no notice of the umask, so it
    // is applied by hand: 0666 under a umask of 022 gives 0644. The 0777 drops set-user-ID,
    // set-group-ID and sticky bits from a stored mode.
    const unsigned mode = (file.has_mode ? file.mode : 0666) & 0777 & ~current_umask();
    if (fchmod(fd, mode) != 0) error = errno;
    if (error == 0) {
        // The times are set once the data is written, since a later write would move them again. A
        // failure here does not stop the file from being placed.
        const timespec times[2] = {{file.modified_s, 0}, {file.modified_s, 0}};
        futimens(fd, times);
    }
    // Cleared before the close, whatever its result, so that a later abandon_file cannot close the
    // descriptor number a second time.
    progress.output.fd = -1;
    // Some file systems report a failed write only at close, so this is checked before the rename;
    // an earlier error is kept as the one reported.
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(progress.temp.c_str(), progress.target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(progress.temp.c_str());
        reason = shown_name(file.name) + ": cannot write: " + std::strerror(error);
        return false;
    }
    std::fprintf(options.out, "Extracted %-14s %10llu bytes", shown_name(file.name).c_str(),
                 static_cast<unsigned long long>(progress.output.written));
    if (!progress.replaces.empty())
        std::fprintf(options.out, ", in place of %s (the names differ only in case: the later one wins)",
                     shown_name(progress.replaces).c_str());
    std::fprintf(options.out, "\n");
    // A replaced file is in the list already under the spelling on disk; adding the new one would
    // record a name that does not exist there.
    if (progress.replaces.empty()) result.written += file.name + '\0';
    ++result.extracted;
    return true;
}

// Both marks are reset, so a second call, or one after a failed begin_file, does nothing.
void abandon_file(FileInProgress& progress) {
    if (progress.output.fd >= 0) close(progress.output.fd);
    progress.output.fd = -1;
    if (!progress.temp.empty()) unlink(progress.temp.c_str());
    progress.temp.clear();
}

Placing start_member(const std::string& directory, const ExtractedFile& file, bool directory_entry,
                     const ExtractOptions& options, ExtractResult& result, FileInProgress& progress, std::string& reason) {
    // The directory test comes before the name check: a stored name such as "DOCS/" would
    // otherwise be refused for its slash and counted as left out, which makes the program end with
    // status 1.
    if (directory_entry) {
        skip_directory_entry(file.name, options, result);
        return Placing::skip;
    }
    if (!member_name_is_safe(file.name)) {
        leave_out(file.name, "refused, the name is not a plain file name", options, result);
        return Placing::skip;
    }
    return begin_file(directory, file, options, result, progress, reason);
}

bool end_member(bool read, const std::string& why, const ExtractedFile& file, FileInProgress& progress,
                const ExtractOptions& options, ExtractResult& result, std::string& reason) {
    if (read) return finish_file(file, progress, options, result, reason);
    abandon_file(progress);
    // A failed write would hit the next members too, so it ends the run. With output.error still 0
    // the member's own data is at fault: it is left out and the caller can go on.
    if (progress.output.error != 0) {
        reason = shown_name(file.name) + ": " + why;
        return false;
    }
    leave_out(file.name, why, options, result);
    return true;
}

std::string extract_summary(const ExtractResult& result) {
    std::string line = std::to_string(result.extracted) + (result.extracted == 1 ? " file" : " files") + " extracted";
    if (result.skipped > 0) line += ", " + std::to_string(result.skipped) + " skipped";
    if (result.left_out > 0) line += ", " + std::to_string(result.left_out) + " not extracted";
    return line;
}

std::string left_out_report(const ExtractResult& result) {
    // One member reads "A.TXT: CRC error, not extracted"; two or more are led by their count.
    if (result.left_out == 0) return "";
    if (result.left_out == 1) return result.left_out_lines + ", not extracted";
    return std::to_string(result.left_out) + " files not extracted: " + result.left_out_lines;
}

}  // namespace archive
