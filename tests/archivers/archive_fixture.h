// Archiver tests: a fresh directory per test, and the archivers (ours and the independent readers
// lhasa, 7zz, unzip) run there with their words as arguments and standard input given.
#pragma once
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/shown_text.h"
#include "support/run_program.h"

namespace archive_test {

namespace fs = std::filesystem;
using test_support::read_all;
using test_support::write_all;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The built tools by name: lharc, lharc_sfx, pkzip, zip2exe; other names are found on PATH.
inline std::string tool(const std::string& name) {
    for (const char* folder : {"archivers/lharc", "archivers/pkzip", "archivers/zip2exe"}) {
        const fs::path path = fs::path(ZEB_BUILD_DIR) / folder / name;
        if (fs::exists(path)) return path.string();
    }
    return name;
}

// Runs words[0] (a path, or a name on PATH) in dir with input on its standard input, its files
// limited to file_limit bytes (0: no limit) as a full disk would stop them; the files that carry
// its input and output are kept in io_dir. peak_kib, when given, receives its peak memory (the
// resident set, KiB).
inline Outcome run_limited(const fs::path& io_dir, const fs::path& dir, const std::vector<std::string>& words,
                           const std::string& input, uint64_t file_limit, long* peak_kib) {
    const fs::path in_file = io_dir / "stdin.txt", out_file = io_dir / "stdout.txt", err_file = io_dir / "stderr.txt";
    write_all(in_file, input);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        if (!freopen(in_file.c_str(), "r", stdin) || !freopen(out_file.c_str(), "w", stdout) ||
            !freopen(err_file.c_str(), "w", stderr))
            _exit(126);
        if (file_limit > 0) {
            const rlimit limit{file_limit, file_limit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int wstatus = 0;
    rusage usage{};
    wait4(pid, &wstatus, 0, &usage);
    if (peak_kib != nullptr) *peak_kib = usage.ru_maxrss;
    Outcome run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.out = read_all(out_file);
    run.err = read_all(err_file);
    return run;
}

inline Outcome run_in(const fs::path& io_dir, const fs::path& dir, const std::vector<std::string>& words,
                      const std::string& input = "") {
    return run_limited(io_dir, dir, words, input, 0, nullptr);
}

inline unsigned mode_of(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

inline size_t count_of(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// Each test works in root/work; root also holds the runs' standard input and output files.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = test_support::fresh_dir("archivers/" + name);
        dir_ = root_ / "work";
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root_);
    }

    void write(const std::string& name, const std::string& bytes, unsigned mode = 0644) {
        write_all(dir_ / name, bytes);
        chmod((dir_ / name).c_str(), mode);
    }
    std::string read(const std::string& name) const { return read_all(dir_ / name); }
    Outcome run(const std::vector<std::string>& words, const std::string& input = "") const {
        return run_in(root_, dir_, words, input);
    }
    fs::path make_dir(const std::string& name) const {
        fs::create_directories(dir_ / name);
        return dir_ / name;
    }

    fs::path root_, dir_;
};

}  // namespace archive_test
