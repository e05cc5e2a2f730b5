// Test support for the kit's menu: a kit directory of a test's own, laid out from the template game
// and the programs as built (never from the played build/kit), and runs of zeb in it.
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "formats/item_file.h"
#include "formats/title_file.h"
#include "support/run_program.h"

namespace e2e_kit {

namespace fs = std::filesystem;

inline const fs::path template_game = fs::path(ZEB_BUILD_DIR) / "share" / "zeb" / "template";
inline const std::string wave_file_name = "wave.\xFF\xFF\xFF";
inline const char* const kit_programs[] = {"zeb", "zebrun", "zebhull", "zebwrap"};

inline bool program_built(const std::string& name) { return fs::exists(test_support::program_path(name)); }

inline void copy_programs(const fs::path& dir) {
    for (const char* program : kit_programs)
        if (program_built(program))
            fs::copy_file(test_support::program_path(program), dir / program, fs::copy_options::overwrite_existing);
}

// The template game and every kit program built.
inline fs::path kit_dir(const std::string& test_name) {
    fs::path dir = test_support::fresh_dir(test_name);
    for (const auto& entry : fs::directory_iterator(template_game)) fs::copy_file(entry.path(), dir / entry.path().filename());
    copy_programs(dir);
    return dir;
}

// A program that only ends, standing in for one the menu starts.
inline void stand_in(const fs::path& dir, const std::string& program) {
    test_support::write_all(dir / program, "#!/bin/sh\nexit 0\n");
    fs::permissions(dir / program, fs::perms::owner_all);
}

inline test_support::RunResult run_zeb(const fs::path& dir, const std::string& script,
                                       const std::map<std::string, std::string>& env = {}) {
    return test_support::run_program(dir / "zeb", dir, script, env);
}

// A wave file line: x, y, pattern, type, bonus kind, bonus x, bonus y, as the editor writes it.
inline std::string slot_line(int x, int y, int pattern, int type, int bonus = 0, int bx = 0, int by = 0) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(pattern) + "," + std::to_string(type) +
           "," + std::to_string(bonus) + "," + std::to_string(bx) + "," + std::to_string(by) + "\r\n";
}

inline std::string text_line(const std::string& screen, int row) {
    const auto lines = test_support::lines_of(screen);
    return row >= 1 && size_t(row) <= lines.size() ? lines[size_t(row - 1)] : "";
}

// A text screen line as the snapshot holds it: the text and blanks to the width.
inline std::string padded_line(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The menu's message, rows 23 and 24 joined, without the blanks around it.
inline std::string message_of(const std::string& screen) {
    auto trimmed = [](std::string line) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) return std::string();
        return line.substr(first, line.find_last_not_of(' ') - first + 1);
    };
    const std::string first = trimmed(text_line(screen, 23)), second = trimmed(text_line(screen, 24));
    return second.empty() ? first : first + " " + second;
}

// zeb_t.dat as the runner reads it.
inline formats::TitleFile title_of(const fs::path& file) {
    formats::ItemFile items;
    formats::open_item_text(items, "zeb_t.dat", test_support::read_all(file));
    return formats::read_title_file(items);
}

inline int count_of(const std::vector<std::string>& events, const std::string& event) {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
}

}  // namespace e2e_kit
