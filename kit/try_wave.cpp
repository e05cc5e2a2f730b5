// Try this wave: the game played from the wave shown, by the runner's own start-up and game, in a
// scratch copy of the game whose wave file starts at that wave, so that neither the author's files
// nor the high scores change; then back to the wave editor with its edits as they were.
#include <vector>

#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "formats/wave_file.h"
#include "kit/comforts.h"
#include "kit/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace kit {

namespace {

// The files the runner reads besides the ships and the wave file.
const char* const game_files[] = {"Game.CFG",  "zeb_t.dat",   "zeb_m.dat",  "zeb_i.dat",  "dosname.dat",
                                  "story.txt", "victory.txt", "readme.txt", "ship.lst"};

// The sprite files of ship.lst and their definitions; what cannot be named is left for the
// runner to report.
std::vector<std::string> ship_files() {
    std::vector<std::string> names;
    try {
        formats::ItemFile file;
        formats::open_item_file(file, "ship.lst");
        for (int i = 0; i < ship_list_count; ++i) {
            const std::string item = formats::read_text(file);
            if (!formats::ship_list_item_fault(item).empty()) continue;
            names.push_back(item);
            names.push_back(formats::ship_definition_name(item));
        }
    } catch (const formats::FileError&) {
        // A missing or short ship list: the runner says so.
    }
    return names;
}

// Copies the game's data files into the scratch directory; a file that is not there is left out
// (the runner then names it). "" when done.
std::string copy_game(const std::string& scratch) {
    std::vector<std::string> names(std::begin(game_files), std::end(game_files));
    for (const std::string& name : ship_files()) names.push_back(name);
    for (const std::string& name : names) {
        std::string text;
        if (platform::read_data_file(name, text) != platform::ReadResult::ok) continue;
        std::string reason;
        if (!platform::replace_path(scratch + "/" + name, std::vector<uint8_t>(text.begin(), text.end()), reason))
            return name + " could not be copied for the game: " + reason;
    }
    std::vector<formats::Wave> waves(state.waves.begin() + state.wave_index, state.waves.end());
    const std::string wave_text = formats::wave_file_text(waves);
    std::string reason;
    if (!platform::replace_path(scratch + "/" + formats::wave_file_name,
                                std::vector<uint8_t>(wave_text.begin(), wave_text.end()), reason))
        return "The waves could not be copied for the game: " + reason;
    return "";
}

// The runner's game in the current directory, as zebrun plays it after its menu's new game. Its
// fatal reports come back as the reason.
std::string play_here() {
    runner::state = runner::RunnerState{};
    platform::seed_random(platform::time_of_day_seed());
    platform::FailureTrap trap;
    std::string why;
    try {
        runner::prepare_game();
        platform::flush_keyboard();
        runner::play_game();
    } catch (const platform::Failed& failed) {
        why = failed.message;
    } catch (const formats::FileError& error) {
        why = error.what();
    }
    runner::release_resources();
    return why;
}

// Whatever ends the game, the kit goes on in the author's directory, in the text mode, with none of
// the game's keys left over.
void come_back(const std::string& home, const std::string& scratch) {
    platform::set_display_mode(0);
    std::string ignored;
    (void)platform::change_directory(home, ignored);
    platform::remove_scratch_directory(scratch);
    runner::state = runner::RunnerState{};
    platform::flush_keyboard();
}

}  // namespace

std::string try_wave() {
    if (platform::select_display(2) != 0) return "Trying a wave needs the EGA graphics mode, which this display refuses.";
    std::string reason;
    const std::string scratch = platform::make_scratch_directory(reason);
    if (scratch.empty()) return "No scratch directory for the game: " + reason;
    const std::string home = platform::current_directory();
    std::string why = copy_game(scratch);
    if (why.empty() && !platform::change_directory(scratch, reason)) why = "The game's copy cannot be entered: " + reason;
    if (!why.empty()) {
        platform::remove_scratch_directory(scratch);
        return why;
    }
    try {
        why = play_here();
    } catch (const platform::CloseRequested&) {
        runner::release_resources();
        come_back(home, scratch);
        throw;
    }
    come_back(home, scratch);
    if (!why.empty()) return "The game stopped: " + why;
    return "";
}

}  // namespace kit
