// A new game directory: the template game's data files and the kit's programs beside them, so the
// directory plays, edits and packs on its own.
#include <filesystem>
#include <system_error>

#include "kit/routines.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

// The programs a game directory needs: the menu, the three it starts, the archivers the packer runs.
const char* const kit_programs[] = {"zeb", "zebrun", "zebhull", "zebwrap", "lharc", "pkzip", "zip2exe"};
// The packer makes the game's own program by copying the runner under this name.
const char* const packed_runner_name = "the\xFFgame.dat";

}  // namespace

std::string program_directory() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

std::string template_directory(const std::string& program_dir) {
    // Installed, the template lies in share/zeb/ beside bin/; the build lays it out the same way.
    const fs::path beside = fs::path(program_dir) / ".." / "share" / "zeb" / "template";
    std::error_code error;
    if (fs::is_directory(beside, error)) return fs::weakly_canonical(beside, error).string();
    // A copy of zeb inside a game directory still finds the installed kit's template.
    const fs::path installed = ZEB_TEMPLATE_DIR;
    if (fs::is_directory(installed, error)) return installed.string();
    return "";
}

std::string new_game(const std::string& directory, const std::string& program_dir) {
    const std::string template_dir = template_directory(program_dir);
    if (template_dir.empty()) return "The template game is not installed (looked in " + program_dir + "/../share/zeb).";
    const fs::path target = directory;
    std::error_code error;
    if (fs::exists(target, error) && !(fs::is_directory(target, error) && fs::is_empty(target, error)))
        return directory + " already exists and is not an empty directory.";
    fs::create_directories(target, error);
    if (error) return directory + ": cannot be made: " + error.message();

    for (const fs::directory_entry& entry : fs::directory_iterator(template_dir, error)) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), target / entry.path().filename(), error);
        if (error) return (target / entry.path().filename()).string() + ": cannot be written: " + error.message();
    }
    if (error) return template_dir + ": cannot be read: " + error.message();

    for (const char* program : kit_programs) {
        const fs::path source = fs::path(program_dir) / program;
        if (!fs::is_regular_file(source, error)) continue;
        fs::copy_file(source, target / program, error);
        if (error) return (target / program).string() + ": cannot be written: " + error.message();
    }
    // The kit's own copy of the runner for players when it has one, else the runner itself.
    fs::path runner = fs::path(program_dir) / packed_runner_name;
    if (!fs::is_regular_file(runner, error)) runner = fs::path(program_dir) / "zebrun";
    if (fs::is_regular_file(runner, error)) {
        fs::copy_file(runner, target / packed_runner_name, error);
        if (error) return (target / packed_runner_name).string() + ": cannot be written: " + error.message();
    }
    // The runner for browsers that the menu's Web page fills, where the kit has one (make web).
    const std::string web_runner = web_runner_path(program_dir);
    if (!web_runner.empty()) {
        fs::copy_file(web_runner, target / "zebrun.html", error);
        if (error) return (target / "zebrun.html").string() + ": cannot be written: " + error.message();
    }
    return "";
}

}  // namespace kit
