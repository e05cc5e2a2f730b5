// Test support: runs a built program headless in a directory of its own with a script, and reads
// back what it left (snapshots, trace, files). Header-only, shared by the end-to-end tests.
#pragma once
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;          // the exit status, or -1 when it did not exit normally
    std::string out;          // standard output
    std::string err;          // standard error
    fs::path dir;             // the directory it ran in
    fs::path snapshots;       // ZEB_SNAPSHOTS
    fs::path trace;           // ZEB_TRACE
};

inline std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_all(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A fresh, empty directory under the build tree for one test.
inline fs::path fresh_dir(const std::string& name) {
    fs::path dir = fs::path(ZEB_BUILD_DIR) / "test-runs" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A fresh copy of the demo kit as the build lays it out (build/kit-test/: the game files and the
// programs) for one test to run in. Tests never use build/kit/, where a person plays and keeps
// high scores.
inline fs::path fresh_kit(const std::string& name) {
    const fs::path pristine = fs::path(ZEB_BUILD_DIR) / "kit-test";
    fs::path dir = fresh_dir(name);
    if (fs::exists(pristine / "ship.lst")) fs::copy(pristine, dir, fs::copy_options::recursive);
    return dir;
}

// The built program's path, e.g. program_path("zebrun").
inline fs::path program_path(const std::string& name) {
    for (const char* sub : {"runner", "editor", "packer", "menu", "tools/gxdemo", "."}) {
        fs::path p = fs::path(ZEB_BUILD_DIR) / sub / name;
        if (fs::exists(p)) return p;
    }
    return fs::path(ZEB_BUILD_DIR) / name;
}

// Runs program in dir, headless, with the script and extra variables (an empty value unsets one).
inline RunResult run_program(const fs::path& program, const fs::path& dir, const std::string& script,
                             const std::map<std::string, std::string>& env = {}) {
    RunResult r;
    r.dir = dir;
    r.snapshots = dir / "snaps";
    r.trace = dir / "trace.txt";
    fs::remove_all(r.snapshots);
    fs::remove(r.trace);
    write_all(dir / "script.txt", script);
    fs::path out_file = dir / "stdout.txt", err_file = dir / "stderr.txt";

    std::map<std::string, std::string> vars = {
        {"ZEB_VIDEO", "headless"},
        {"ZEB_INPUT", (dir / "script.txt").string()},
        {"ZEB_SNAPSHOTS", r.snapshots.string()},
        {"ZEB_TRACE", r.trace.string()},
        {"ZEB_TIME_LIMIT", "600000"},
        {"BLASTER", ""},
    };
    for (const auto& [k, v] : env) vars[k] = v;

    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (const auto& [k, v] : vars) {
            if (v.empty()) unsetenv(k.c_str()); else setenv(k.c_str(), v.c_str(), 1);
        }
        if (!freopen(out_file.c_str(), "w", stdout) || !freopen(err_file.c_str(), "w", stderr)) _exit(126);
        if (!freopen("/dev/null", "r", stdin)) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = read_all(out_file);
    r.err = read_all(err_file);
    return r;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The trace without its clock column ("fm_note_on 2 62 64").
inline std::vector<std::string> trace_events(const fs::path& trace) {
    std::vector<std::string> events;
    for (const auto& line : lines_of(read_all(trace))) {
        auto blank = line.find(' ');
        events.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
    }
    return events;
}

// A 320 x 200 snapshot read back as EGA colour indexes (-1 for a colour not in the palette).
struct Picture {
    int width = 0, height = 0;
    std::vector<int> index;
    int at(int x, int y) const { return index[size_t(y) * width + x]; }
};

inline int ega_index(int r, int g, int b) {
    static const std::array<unsigned, 16> palette = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    unsigned rgb = unsigned(r) << 16 | unsigned(g) << 8 | unsigned(b);
    for (int i = 0; i < 16; ++i)
        if (palette[i] == rgb) return i;
    return -1;
}

inline bool read_picture(const fs::path& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.index.resize(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < picture.index.size(); ++i)
        picture.index[i] = ega_index(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return true;
}

}  // namespace test_support
