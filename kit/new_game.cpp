// A new game directory: the template game's data files and the kit's programs beside them, and a
// copy of the template in it, so the directory plays, edits, packs and makes the next game on its
// own. A game that cannot be laid out whole leaves nothing behind.
#include <filesystem>
#include <system_error>
#include <vector>

#include "kit/routines.h"
#include "platform/dos.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

// The programs a game directory needs: the menu and the three it starts.
const char* const kit_programs[] = {"zeb", "zebrun", "zebhull", "zebwrap"};
// The archivers the packer runs; an installed kit keeps them in lib/zeb, out of the user's PATH.
const char* const packer_programs[] = {"lharc", "pkzip", "zip2exe"};
// The runner as players get it (stripped): the packer makes the game's program from this copy.
const char* const packed_runner_name = "the\xFFgame.dat";
// The template's own copy in a new game (and in the build's kit), for its G to make the next one.
const char* const carried_template = "template";

// Where make install put the template, for a copy of zeb that has none of its own beside it.
std::string installed_template() { return ZEB_TEMPLATE_DIR; }

// The first of the places that holds a regular file of this name, or "".
fs::path first_file(const std::vector<fs::path>& places, const std::string& name) {
    std::error_code error;
    for (const fs::path& place : places)
        if (!place.empty() && fs::is_regular_file(place / name, error)) return place / name;
    return {};
}

// What new_game has made so far, to take away again when it cannot finish.
struct Laying {
    fs::path target;
    fs::path made_from;  // the highest directory it created ("" when target was there, empty)
};

void take_away(const Laying& laying) {
    std::error_code error;
    if (!laying.made_from.empty()) {
        fs::remove_all(laying.made_from, error);
        return;
    }
    // The directory was there and empty: it is emptied again.
    for (const fs::directory_entry& entry : fs::directory_iterator(laying.target, error)) fs::remove_all(entry.path(), error);
}

// Copies the template's files into directory. "" when done, else why not.
std::string copy_template(const std::string& template_dir, const fs::path& directory) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(template_dir, error)) {
        if (!entry.is_regular_file(error)) continue;
        std::string reason;
        if (!platform::copy_path(entry.path().string(), (directory / entry.path().filename()).string(), reason))
            return reason;
    }
    if (error) return template_dir + ": cannot be read: " + error.message();
    return "";
}

std::string lay_out(const std::string& template_dir, const std::string& program_dir, const fs::path& target) {
    std::string why = copy_template(template_dir, target);
    if (!why.empty()) return why;
    std::error_code error;
    fs::create_directory(target / carried_template, error);
    if (error) return (target / carried_template).string() + ": cannot be made: " + error.message();
    why = copy_template(template_dir, target / carried_template);
    if (!why.empty()) return why;

    const std::vector<fs::path> beside = {program_dir};
    // An installed kit keeps them in lib/zeb beside bin/.
    const std::vector<fs::path> packer_places = {program_dir, fs::path(program_dir) / ".." / "lib" / "zeb"};
    std::string reason;
    for (const char* program : kit_programs) {
        const fs::path source = first_file(beside, program);
        if (!source.empty() && !platform::copy_path(source.string(), (target / program).string(), reason)) return reason;
    }
    for (const char* program : packer_programs) {
        const fs::path source = first_file(packer_places, program);
        if (!source.empty() && !platform::copy_path(source.string(), (target / program).string(), reason)) return reason;
    }
    // The players' copy of the runner when the kit has one, else the runner itself.
    fs::path runner = first_file(packer_places, packed_runner_name);
    if (runner.empty()) runner = first_file(beside, "zebrun");
    if (!runner.empty() && !platform::copy_path(runner.string(), (target / packed_runner_name).string(), reason))
        return reason;
    // The runner for browsers that the menu's Web page fills, where the kit has one (make web).
    const std::string web_runner = web_runner_path(program_dir);
    if (!web_runner.empty() && !platform::copy_path(web_runner, (target / "zebrun.html").string(), reason)) return reason;
    return "";
}

}  // namespace

std::string template_directory(const std::string& program_dir) {
    std::error_code error;
    // A game made by zeb --new, or the build's kit, carries the template beside its programs.
    const fs::path carried = fs::path(program_dir) / carried_template;
    if (fs::is_directory(carried, error)) return fs::weakly_canonical(carried, error).string();
    // Installed, the template lies in share/zeb/ beside bin/; the build lays it out the same way.
    const fs::path beside = fs::path(program_dir) / ".." / "share" / "zeb" / "template";
    if (fs::is_directory(beside, error)) return fs::weakly_canonical(beside, error).string();
    // A copy of zeb elsewhere still finds the installed kit's template.
    const fs::path installed = installed_template();
    if (fs::is_directory(installed, error)) return installed.string();
    return "";
}

std::string new_game(const std::string& directory, const std::string& program_dir) {
    const std::string template_dir = template_directory(program_dir);
    if (template_dir.empty())
        return "The template game is not installed: looked in " + program_dir + "/" + carried_template + ", " + program_dir +
               "/../share/zeb/template and " + installed_template() + ".";
    Laying laying;
    laying.target = directory;
    std::error_code error;
    if (fs::exists(laying.target, error) && !(fs::is_directory(laying.target, error) && fs::is_empty(laying.target, error)))
        return directory + " already exists and is not an empty directory.";
    for (fs::path up = fs::absolute(laying.target, error).lexically_normal(); !up.empty() && !fs::exists(up, error); up = up.parent_path()) {
        laying.made_from = up;
        if (up == up.parent_path()) break;
    }
    fs::create_directories(laying.target, error);
    if (error) return directory + ": cannot be made: " + error.message();

    const std::string why = lay_out(template_dir, program_dir, laying.target);
    if (why.empty()) return "";
    take_away(laying);
    return why + "; nothing of the new game is left.";
}

}  // namespace kit
