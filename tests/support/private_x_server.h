// An X server of a test's own (Xvfb, 1280 x 1024 in true colour), on a display numbered from the
// given base and the test program's process id. While it runs, DISPLAY names it; display() is
// empty when there is no Xvfb, or it did not come up.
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

class PrivateXServer {
public:
    explicit PrivateXServer(int base) {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
        const int number = base + int(::getpid() % 300);
        const std::string name = ":" + std::to_string(number);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
            ::_exit(127);
        }
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!std::filesystem::exists(socket)) return;
        display_ = name;
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~PrivateXServer() {
        if (pid_ <= 0) return;
        if (!display_.empty()) unsetenv("DISPLAY");
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace test_support
