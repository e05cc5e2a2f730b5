// The wave editor's file: read whole or up to a fault, and written by rename only after the author
// has said yes to whatever the save would lose.
#include "formats/item_file.h"
#include "formats/wave_file.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "kit/wave_editor.h"
#include "platform/dos.h"

namespace kit {

namespace {

constexpr int items_per_wave = formats::wave_slot_count * formats::wave_item_count;

// How many waves the text holds, counting one cut short, by its items whatever they hold.
int waves_in(const std::string& text) {
    formats::ItemFile file;
    formats::open_item_text(file, formats::wave_report_name, text);
    int items = 0;
    try {
        while (!formats::at_end(file)) {
            (void)formats::read_number_text(file);
            ++items;
        }
    } catch (const formats::FileError&) {
        // An item that cannot even be split off ends the count.
    }
    return (items + items_per_wave - 1) / items_per_wave;
}

std::string waves_text(int count) { return std::to_string(count) + (count == 1 ? " wave" : " waves"); }

// The author's yes to what saving loses of the file as it is on disk; true when nothing is lost.
bool may_replace_file() {
    if (!state.wave_file_unreadable.empty()) {
        return ask_yes_no("Replace the wave file that cannot be read (Y/N)?",
                          "The wave file " + state.wave_file_unreadable + "; saving puts the " +
                              waves_text(int(state.waves.size())) + " shown in its place.");
    }
    if (state.waves_after_fault > 0) {
        return ask_yes_no("Save, and lose the " + waves_text(state.waves_after_fault) + " from wave " +
                              std::to_string(state.first_lost_wave) + " on (Y/N)?",
                          "The wave file stops at " + state.wave_file_fault + ".");
    }
    return true;
}

}  // namespace

void load_waves() {
    state.waves.clear();
    state.wave_file_fault.clear();
    state.wave_file_unreadable.clear();
    state.waves_after_fault = 0;
    state.first_lost_wave = 0;
    state.message.clear();
    std::string text;
    const platform::ReadResult result = platform::read_data_file(formats::wave_file_name, text);
    if (result == platform::ReadResult::missing) {
        state.message = "There is no wave file yet: saving makes one.";
    } else if (result != platform::ReadResult::ok) {
        state.wave_file_unreadable = platform::read_result_reason(result);
        state.message = "The wave file " + state.wave_file_unreadable +
                        ": an empty wave is shown, and saving asks before replacing the file.";
    } else {
        state.waves = formats::read_waves(text, state.wave_file_fault);
        if (!state.wave_file_fault.empty()) {
            state.first_lost_wave = int(state.waves.size()) + 1;
            state.waves_after_fault = waves_in(text) - int(state.waves.size());
            state.message = "The wave file stops at " + state.wave_file_fault + "; the waves before it are shown";
            state.message += state.waves_after_fault > 0
                                 ? ", not the " + waves_text(state.waves_after_fault) + " from there on."
                                 : ".";
        }
    }
    if (state.waves.empty()) state.waves.push_back(formats::Wave{});
    state.saved_waves = state.waves;
    state.wave_index = 0;
    state.slot_row = 0;
    state.item_column = 0;
    state.typing = false;
    state.entry.clear();
    forget_edits(state.wave_history);
}

bool waves_changed() { return state.waves != state.saved_waves; }

bool save_waves() {
    if (!may_replace_file()) {
        state.message = "Not saved: the wave file is as it was.";
        return false;
    }
    std::string reason;
    if (!platform::replace_file(formats::wave_file_name, formats::wave_file_text(state.waves), reason)) {
        refuse("The wave file could not be written: " + reason);
        return false;
    }
    state.saved_waves = state.waves;
    state.wave_file_fault.clear();
    state.wave_file_unreadable.clear();
    state.waves_after_fault = 0;
    state.first_lost_wave = 0;
    state.message = "Saved " + waves_text(int(state.waves.size())) + ".";
    return true;
}

}  // namespace kit
