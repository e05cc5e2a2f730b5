// posix_spawnp with an argument vector, optionally with a pipe for the program's output.
#include "archivers/pkzip/info_zip.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos_internal.h"

// Starts other programs from a word list and adapts file names for their command lines.
// run_program and run_capturing both go through spawn and then wait_for, so 127 stands for a
// program that could not be started as well as one that could not be waited for. The path
// functions work on the text alone, except existing_file, which looks the name up in its
// directory.
extern char** environ;

namespace info_zip {

namespace {

// Folds both endings into one number as shells do: an exit status is returned as it is, and a
// death by signal 9 gives 128 + 9 = 137. A wait interrupted by a signal is taken up again.
int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 127;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int spawn(const std::vector<std::string>& words, int output_fd, pid_t& pid) {
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must stay unchanged until posix_spawnp
    // returns.
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output_fd >= 0) posix_spawn_file_actions_adddup2(&actions, output_fd, 1);
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) std::fprintf(stderr, "cannot run %s: %s\n", words[0].c_str(), std::strerror(error));
    return error;
}

}  // namespace

int run_program(const std::vector<std::string>& words) {
    // Our buffered text goes out first, or it would appear after the output of the program, which
    // writes to the same descriptor.
    std::fflush(stdout);
    pid_t pid = 0;
    if (spawn(words, -1, pid) != 0) return 127;
    return wait_for(pid);
}

int run_capturing(const std::vector<std::string>& words, std::string& output) {
    output.clear();
    int fds[2];
    if (pipe(fds) != 0) return 127;
    pid_t pid = 0;
    const int error = spawn(words, fds[1], pid);
    // Our copy of the write end has to go before the reading starts: while it is open, read never
    // reports the end of the output.
    close(fds[1]);
    if (error == 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0) output.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    // The wait comes after the pipe is drained; the other way round, a program with more output
    // than the pipe holds would block forever.
    return error == 0 ? wait_for(pid) : 127;
}

std::string existing_file(const std::string& given, const std::string& extension) {
    const size_t slash = given.rfind('/');
    // A slash at position 0 is kept as the directory: "/A.ZIP" splits into "/" and "A.ZIP", where
    // an empty directory would mean a name without a path.
    const std::string directory = slash == std::string::npos ? "" : given.substr(0, slash == 0 ? 1 : slash);
    std::string name = slash == std::string::npos ? given : given.substr(slash + 1);
    if (!extension.empty() && name.find('.') == std::string::npos) name += extension;
    const std::string found = platform::find_in_directory(directory, name, false);
    if (found.empty()) return "";
    return directory.empty() ? found : (directory == "/" ? "/" : directory + "/") + found;
}

std::string as_argument(const std::string& path) {
    if (path.empty() || path[0] != '-') return path;
    std::string argument = "./";
    argument += path;
    return argument;
}

std::string with_extension(const std::string& path, const std::string& extension) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "v1.2/GAME" becomes "v1.2/GAME.EXE", not
    // "v1.EXE".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
    return path.substr(0, dot) + extension;
}

}  // namespace info_zip
