// An X server of a test's own (Xvfb, 1280 x 1024 in true colour), on a display numbered from the
// given base and the test program's process id; DISPLAY names it while it runs.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace test_support {

// Whether Xvfb is there to start.
inline bool x_server_available() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

class PrivateXServer {
public:
    explicit PrivateXServer(int base) : number_(base + int(::getpid() % 300)) {
        const std::string display = ":" + std::to_string(number_);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
            ::_exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
        for (int i = 0; i < 300 && !std::filesystem::exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~PrivateXServer() {
        unsetenv("DISPLAY");
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

private:
    int number_ = 0;
    pid_t pid_ = -1;
};

}  // namespace test_support
