// The wave editor: the wave file one wave a screen, its six slot records as a grid of seven
// numbers, each value held to what the runner plays, saved by rename.
#include <climits>

#include "formats/ship_definition.h"
#include "formats/wave_file.h"
#include "kit/routines.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace kit {

namespace {

constexpr int16_t grid_row = 6;     // slot 0's row
constexpr int16_t grid_column = 11; // the first item's column
constexpr int16_t cell_width = 9;
constexpr size_t entry_length = 6;  // "-32768"

const char* const item_names[formats::wave_item_count] = {"X", "Y", "Pattern", "Type", "Bonus", "Bonus X", "Bonus Y"};
const char* const bonus_names[6] = {"none", "R rapid fire", "S shield", "D double score", "E extra ship", "M mystery"};

int16_t cell_column(int item) { return int16_t(grid_column + item * cell_width); }

formats::WaveSlot& current_slot() {
    return state.waves[size_t(state.wave_index)].slots[size_t(state.slot_row)];
}

// The names of the enemy types, from the definitions of ship list entries 2 to 7.
void read_enemy_names() {
    state.enemy_names.fill("");
    try {
        formats::ItemFile file;
        formats::open_item_file(file, "ship.lst");
        (void)formats::read_text(file);  // the player's ship
        for (std::string& name : state.enemy_names) {
            formats::ShipDefinition definition;
            if (formats::read_ship_definition(formats::ship_definition_name(formats::read_text(file)), definition).ok())
                name = definition.name;
        }
    } catch (const formats::FileError&) {
        // No ship list, or a short one: the types go unnamed.
    }
}

void load_waves() {
    state.waves.clear();
    std::string text;
    if (!platform::read_text_file(formats::wave_file_name, text)) {
        state.message = "There is no wave file yet: saving makes one.";
    } else {
        std::string fault;
        state.waves = formats::read_waves(text, fault);
        if (!fault.empty())
            state.message = "The wave file stops at " + fault + "; the waves before it are shown.";
        else
            state.message = "";
    }
    if (state.waves.empty()) state.waves.push_back(formats::Wave{});
    state.wave_index = 0;
    state.slot_row = 0;
    state.item_column = 0;
    state.typing = false;
    state.entry.clear();
    state.changed = false;
}

// What the current item means, and what the value under the cursor does.
std::string item_help() {
    const formats::WaveSlot& slot = current_slot();
    const int16_t value = formats::wave_item(slot, state.item_column);
    switch (state.item_column) {
    case 0: return value == formats::no_ship_x ? "X 999: no ship in this slot; its bonus item still falls."
                                               : "X: where the ship's left edge starts (0..294 is on the screen).";
    case 1: return "Y: where the ship's top edge starts; below 0 it comes from above the screen.";
    case 2: return value >= 1 && value <= 31 ? "Pattern " + std::to_string(value) + " of the 31 movement patterns."
                                             : "Pattern: 1..31; 0 and 32..255 fly as pattern 1.";
    case 3: {
        std::string name = value >= 0 && value <= 5 ? state.enemy_names[size_t(value)] : "";
        return "Type: enemy type 0..5 (ship list entries 2..7)" + (name.empty() ? std::string(".") : ": " + name + ".");
    }
    case 4: return "Bonus: 0..5, the item the slot drops: " +
                   std::string(value >= 0 && value <= 5 ? bonus_names[value] : "?") + ".";
    case 5: return "Bonus X: where the bonus letter's centre starts.";
    default: return "Bonus Y: where the bonus letter's centre starts.";
    }
}

void draw_cell(int row, int item) {
    const formats::Wave& wave = state.waves[size_t(state.wave_index)];
    const bool current = row == state.slot_row && item == state.item_column;
    std::string text = std::to_string(formats::wave_item(wave.slots[size_t(row)], item));
    if (current && state.typing) text = state.entry;
    put_text(int16_t(grid_row + row), cell_column(item), right_aligned(text, size_t(cell_width - 1)) + " ",
             current ? 15 : 7, current ? 1 : 0);
}

void draw_grid() {
    const formats::Wave& wave = state.waves[size_t(state.wave_index)];
    for (int row = 0; row < formats::wave_slot_count; ++row) {
        const bool empty = wave.slots[size_t(row)].x == formats::no_ship_x;
        put_text(int16_t(grid_row + row), 2, "Slot " + std::to_string(row) + (empty ? " -" : "  "));
        for (int item = 0; item < formats::wave_item_count; ++item) draw_cell(row, item);
    }
    put_text(13, 2, padded(item_help(), 78));
    if (state.typing) {
        platform::text_locate(int16_t(grid_row + state.slot_row), int16_t(cell_column(state.item_column) + cell_width - 1));
    }
    platform::text_cursor(state.typing);
}

void draw_wave_screen() {
    draw_header("Waves");
    put_text(3, 2, "Wave " + std::to_string(state.wave_index + 1) + " of " + std::to_string(state.waves.size()) +
                       (state.changed ? "   (changed, not saved)" : ""));
    for (int item = 0; item < formats::wave_item_count; ++item)
        put_text(5, cell_column(item), right_aligned(item_names[item], size_t(cell_width - 1)));
    put_text(16, 2, "Cursor keys move. Digits and - type a value; Enter takes it, Esc drops it.");
    put_text(17, 2, "PgUp/PgDn: wave before/after   Ins: add a wave after this   Del: remove this");
    put_text(18, 2, "F2: save the wave file   Esc: back to the main menu");
    put_text(19, 2, "A slot marked - has no ship (X 999); its bonus item still falls.");
    draw_message();
    draw_grid();
}

// Takes the typed value into the slot when the runner plays the slot with it. False, with the
// reason shown, when it is refused; the typing then goes on.
bool take_entry() {
    if (!state.typing) return true;
    const std::string& entry = state.entry;
    long value = 0;
    bool number = !entry.empty() && entry != "-";
    for (size_t i = 0; i < entry.size() && number; ++i)
        if (!(entry[i] >= '0' && entry[i] <= '9') && !(i == 0 && entry[i] == '-')) number = false;
    if (number) value = std::stol(entry);
    const std::string name = item_names[state.item_column];
    if (!number || value < INT16_MIN || value > INT16_MAX) {
        refuse(name + " must be a number from -32768 to 32767.");
        return false;
    }
    formats::WaveSlot slot = current_slot();
    formats::set_wave_item(slot, state.item_column, int16_t(value));
    const std::string fault = formats::wave_slot_fault(slot);
    if (!fault.empty()) {
        refuse("Refused: the runner cannot play a slot whose " + fault + ".");
        return false;
    }
    if (formats::wave_item(current_slot(), state.item_column) != value) state.changed = true;
    current_slot() = slot;
    state.typing = false;
    state.entry.clear();
    state.message.clear();
    return true;
}

bool save_waves() {
    std::string reason;
    if (!platform::replace_file(formats::wave_file_name, formats::wave_file_text(state.waves), reason)) {
        refuse("The wave file could not be written: " + reason);
        return false;
    }
    state.changed = false;
    state.message = "Saved " + std::to_string(state.waves.size()) + (state.waves.size() == 1 ? " wave." : " waves.");
    return true;
}

void move_cursor(int rows, int items) {
    const int row = state.slot_row + rows, item = state.item_column + items;
    if (row < 0 || row >= formats::wave_slot_count || item < 0 || item >= formats::wave_item_count) {
        platform::console_bell();
        return;
    }
    state.slot_row = row;
    state.item_column = item;
}

void change_wave(int step) {
    const int wave = state.wave_index + step;
    if (wave < 0 || wave >= int(state.waves.size())) {
        refuse(step < 0 ? "This is the first wave." : "This is the last wave: Ins adds one after it.");
        return;
    }
    state.wave_index = wave;
    state.message.clear();
}

void remove_wave() {
    if (state.waves.size() == 1) {
        refuse("A game needs at least one wave.");
        return;
    }
    if (!ask_yes_no("Remove wave " + std::to_string(state.wave_index + 1) + " (Y/N)?")) return;
    state.waves.erase(state.waves.begin() + state.wave_index);
    if (state.wave_index >= int(state.waves.size())) state.wave_index = int(state.waves.size()) - 1;
    state.changed = true;
    state.message = "Wave removed.";
}

// Leaving: unsaved waves are saved or dropped as the author says. False when a save failed.
bool leave_waves() {
    if (!state.changed) return true;
    draw_grid();
    if (!ask_yes_no("Save changes (Y/N)?")) return true;
    return save_waves();
}

// One key of the editor. True when the editor is left.
bool wave_key(const std::string& key) {
    const bool typed = key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == '-');
    if (typed) {
        if (!state.typing) {
            state.typing = true;
            state.entry.clear();
        }
        if (state.entry.size() >= entry_length || (key[0] == '-' && !state.entry.empty())) {
            platform::console_bell();
            return false;
        }
        state.entry += key;
        return false;
    }
    if (key == platform::key::backspace && state.typing) {
        if (!state.entry.empty()) state.entry.pop_back();
        return false;
    }
    if (key == platform::key::escape && state.typing) {
        state.typing = false;
        state.entry.clear();
        state.message.clear();
        return false;
    }
    // Every other key takes a typed value first; a refused value keeps the cursor where it is.
    if (!take_entry()) return false;
    if (key == platform::key::enter) return false;
    if (key == platform::key::up) move_cursor(-1, 0);
    else if (key == platform::key::down) move_cursor(1, 0);
    else if (key == platform::key::left) move_cursor(0, -1);
    else if (key == platform::key::right) move_cursor(0, 1);
    else if (key == platform::key::page_up) change_wave(-1);
    else if (key == platform::key::page_down) change_wave(1);
    else if (key == platform::key::insert) {
        state.waves.insert(state.waves.begin() + state.wave_index + 1, formats::Wave{});
        state.wave_index += 1;
        state.changed = true;
        state.message = "A new wave with every slot empty.";
    } else if (key == platform::key::del) remove_wave();
    else if (key == platform::key::function(2)) save_waves();
    else if (key == platform::key::escape) return leave_waves();
    else platform::console_bell();
    return false;
}

}  // namespace

void wave_editor() {
    state.screen = Screen::waves;
    load_waves();
    read_enemy_names();
    draw_wave_screen();
    try {
        for (;;) {
            const std::string key = platform::wait_key();
            const int wave_before = state.wave_index;
            const bool changed_before = state.changed;
            if (wave_key(key)) break;
            if (state.wave_index != wave_before || state.changed != changed_before || key == platform::key::del) {
                draw_wave_screen();
            } else {
                draw_message();
                draw_grid();
            }
        }
    } catch (const platform::CloseRequested&) {
        // The window closed: the waves are not lost unasked.
        (void)take_entry();
        (void)leave_waves();
        throw;
    }
    state.screen = Screen::menu;
    state.message.clear();
}

}  // namespace kit
