// How a program ends: the one-line error report, the normal end, and starting another program
// (zeb.exe) in place of this one. Also the program search the command interpreter shares.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/harness/harness.h"
#include "platform/machine.h"
#include "platform/shown_text.h"

namespace platform {

namespace {

void report(const std::string& message) {
    const std::string text = machine.program_name.empty() ? message : machine.program_name + ": " + message;
    // One line whatever the message holds, so a report can be read and matched as one.
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\r') line += ' ';
        else append_shown(line, c);
    }
    line += '\n';
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

bool ends_with_extension(const std::string& name, const std::string& extension) {
    return name.size() > extension.size() && same_name(name.substr(name.size() - extension.size()), extension);
}

bool is_executable_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// DOS ran NAME.COM or NAME.EXE for NAME; programs here have no extension, so a name given with one
// also finds the file without it, and a bare name finds one with it.
std::vector<std::string> program_candidates(const std::string& program) {
    std::vector<std::string> candidates{program};
    if (ends_with_extension(program, ".exe") || ends_with_extension(program, ".com")) {
        candidates.push_back(program.substr(0, program.size() - 4));
    } else if (program.find('.') == std::string::npos) {
        candidates.push_back(program + ".com");
        candidates.push_back(program + ".exe");
    }
    return candidates;
}

}  // namespace

bool program_file_here(const std::string& program) {
    for (const std::string& candidate : program_candidates(program))
        if (!find_in_directory(".", candidate, false).empty()) return true;
    return false;
}

std::string find_program_in(const std::string& directory, const std::string& program) {
    for (const std::string& candidate : program_candidates(program)) {
        std::string found = find_in_directory(directory, candidate, false);
        if (found.empty()) continue;
        std::string path = (directory.empty() || directory == ".") ? "./" + found
                           : directory.back() == '/'                ? directory + found
                                                                    : directory + "/" + found;
        if (is_executable_file(path)) return path;
    }
    return "";
}

bool program_exists(const std::string& program) {
    return plain_name(program) && !find_program_in(".", program).empty();
}

std::string report_text(const std::string& text, size_t most_characters) {
    std::string out;
    const size_t shown = std::min(text.size(), most_characters);
    for (size_t i = 0; i < shown; ++i) append_shown(out, text[i]);
    if (shown < text.size()) out += "...";
    return out;
}

void fail(const std::string& message) {
    // Inside the kit, the runner's fatal reports go back to the editor that started its game.
    if (failures_trapped()) throw Failed{message};
    report(message);
    finish_platform();
    std::exit(1);
}

void end_program(int status) {
    finish_platform();
    std::exit(status);
}

void start_in_place(const std::string& program) {
    // A packed game on a player's machine has no kit menu beside it: without one the program
    // simply ends. A file of that name that cannot be started is still a fault.
    if (plain_name(program) && !program_file_here(program)) end_program(0);
    std::string path = plain_name(program) ? find_program_in(".", program) : "";
    if (path.empty()) fail("cannot start " + program + ": not a program that can be run");
    trace_event("start " + program);
    if (!machine.settings.input.empty()) {
        // The program started goes on with the script from here, on a clock that counts on.
        std::string taken = std::to_string(harness.taken_before + harness.next_event);
        std::string clock = std::to_string(uint64_t(harness.clock_offset_ms) + clock_now_ms());
        setenv(script_taken_variable, taken.c_str(), 1);
        setenv(script_clock_variable, clock.c_str(), 1);
    }
    finish_platform();
    std::fflush(stdout);
    std::fflush(stderr);
    std::string argument0 = path.substr(2);
    char* arguments[] = {argument0.data(), nullptr};
    execv(path.c_str(), arguments);
    // The platform is finished already (finishing twice does nothing): report and leave.
    report("cannot start " + program + ": " + std::strerror(errno));
    std::exit(1);
}

}  // namespace platform
