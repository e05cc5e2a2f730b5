// Starts a program for bench/sdl_window.sh and reports what the kernel counted for it.
// Usage: window_launch PIDFILE PROGRAM [ARGS...]. The child stamps the moment just before its exec
// in ZEB_BENCH_EXEC_NS (CLOCK_MONOTONIC nanoseconds) and its pid goes to PIDFILE; once it has
// ended, one line "peak_kb K status S" on standard output (K the largest resident set).
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: window_launch PIDFILE PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        setenv("ZEB_BENCH_EXEC_NS", std::to_string(int64_t(now.tv_sec) * 1000000000 + now.tv_nsec).c_str(), 1);
        execv(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    if (FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%d\n", int(child));
        std::fclose(out);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("peak_kb %ld status %d\n", usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    return 0;
}
