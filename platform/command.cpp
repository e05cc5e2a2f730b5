// Our command interpreter for the packer's command lines: words split on blanks, "copy" done here,
// every other program searched for and run directly with the words as its arguments. No shell is
// ever involved, so ";", "|", ">" and the like are plain characters of a word.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/machine.h"

namespace platform {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Blanks separate words; double quotes group blanks into a word and are dropped.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool in_quotes = false;
    for (char c : line) {
        if (c == '"') {
            in_quotes = !in_quotes;
            in_word = true;
        } else if (is_blank(c) && !in_quotes) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else if (c == '\r' || c == '\n') {
            // A line end closes the command as on the DOS prompt; anything after it is dropped.
            break;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

int copy_failed(const std::string& message) {
    text_print_line(message);
    text_print_line("        0 file(s) copied");
    return 1;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// copy SOURCE [DESTINATION]: the destination is a file name, a directory of the current directory,
// or a drive "A:" (optionally with a file name, "A:NAME"), which is the directory named "A:" here:
// a mount point or a link to one stands for the floppy.
int copy_command(const std::vector<std::string>& words) {
    std::vector<std::string> names;
    for (size_t i = 1; i < words.size(); ++i)
        if (words[i].empty() || words[i][0] != '/') names.push_back(words[i]);  // /B, /V, /Y change nothing here
    if (names.empty()) return copy_failed("Required parameter missing");
    if (names.size() > 2) return copy_failed("Too many parameters - " + names[2]);

    const std::string& source_given = names[0];
    if (!plain_name(source_given)) return copy_failed("Not a plain file name - " + source_given);
    std::string source = find_file(source_given);
    if (source.empty()) return copy_failed("File not found - " + source_given);

    std::string directory = ".";
    std::string target = source;
    if (names.size() == 2) {
        std::string destination = names[1];
        bool drive = destination.size() >= 2 && destination[1] == ':' &&
                     ((destination[0] >= 'A' && destination[0] <= 'Z') || (destination[0] >= 'a' && destination[0] <= 'z'));
        if (drive) {
            std::string drive_name = destination.substr(0, 2);
            directory = find_in_directory(".", drive_name, true);
            if (directory.empty()) {
                return copy_failed("Not ready reading drive " + std::string(1, char(destination[0] & ~0x20)));
            }
            destination = destination.substr(2);
        }
        if (!destination.empty()) {
            if (!plain_name(destination)) return copy_failed("Not a plain file name - " + names[1]);
            std::string subdirectory = drive ? "" : find_in_directory(".", destination, true);
            if (!subdirectory.empty()) {
                directory = subdirectory;
            } else {
                target = destination;
            }
        }
    }
    std::string existing = find_in_directory(directory, target, false);
    if (!existing.empty() && same_file(source, directory + "/" + existing))
        return copy_failed("File cannot be copied onto itself");

    std::vector<uint8_t> bytes;
    struct stat info {};
    if (!read_file(source, bytes) || stat(source.c_str(), &info) != 0)
        return copy_failed("Read fault reading " + source_given);
    std::string reason;
    if (!write_replacing(directory, target, bytes, info.st_mode & 0777, reason)) {
        return copy_failed(reason == "disk full" ? "Insufficient disk space" : "Cannot write " + target + ": " + reason);
    }
    text_print_line("        1 file(s) copied");
    return 0;
}

// The program for a command word: in the current directory, then where an installed kit keeps the
// packer's archivers (lib/zeb beside the running program's bin/, out of the user's PATH), then in
// each directory of PATH.
std::string find_program(const std::string& word) {
    if (!plain_name(word)) return "";
    std::string found = find_program_in(".", word);
    if (!found.empty()) return found;
    const std::string kit_library = kit_library_directory();
    if (!kit_library.empty()) found = find_program_in(kit_library, word);
    if (!found.empty()) return found;
    const char* path = std::getenv("PATH");
    if (path == nullptr) return "";
    std::string list = path;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string directory = list.substr(start, end - start);
        if (!directory.empty()) {
            found = find_program_in(directory, word);
            if (!found.empty()) return found;
        }
        start = end + 1;
    }
    return "";
}

// What a program writes is shown on our console, as DOS programs wrote to the one screen.
void show_output(const char* data, size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i)
        if (data[i] != '\r') text += data[i];
    if (!text.empty()) text_print(text);
    // The window shows it as the program goes, not only at the next key poll after it ends.
    backend_pump();
    backend_present();
}

int run_program(const std::string& path, const std::vector<std::string>& words) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        text_print_line(std::string("Cannot run ") + words[0] + ": " + std::strerror(errno));
        return 1;
    }
    std::vector<std::string> arguments = words;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Made before the fork: the child may only make async-signal-safe calls until exec.
    std::string refused = "Cannot run " + words[0] + " (not a program for this system)\n";
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    if (child < 0) {
        close(output[0]);
        close(output[1]);
        text_print_line(std::string("Cannot run ") + words[0] + ": " + std::strerror(errno));
        return 1;
    }
    if (child == 0) {
        int nothing = open("/dev/null", O_RDONLY);
        if (nothing >= 0) dup2(nothing, 0);
        dup2(output[1], 1);
        dup2(output[1], 2);
        execv(path.c_str(), argv.data());
        (void)!write(2, refused.data(), refused.size());
        _exit(127);
    }
    close(output[1]);
    char buffer[4096];
    for (;;) {
        ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        show_output(buffer, size_t(got));
    }
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return 1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace

int run_command(const std::string& line) {
    trace_event("command " + line);
    std::vector<std::string> words = split_words(line);
    if (words.empty()) return 0;
    if (same_name(words[0], "copy")) return copy_command(words);
    std::string program = find_program(words[0]);
    if (program.empty()) {
        text_print_line("Bad command or file name");
        return 1;
    }
    return run_program(program, words);
}

}  // namespace platform
