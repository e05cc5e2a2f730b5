// The wave editor: the wave file one wave a screen, its six slot records as a grid of seven
// numbers, and the keys of the editor, each naming one command.
#include "formats/ship_definition.h"
#include "formats/wave_file.h"
#include "kit/comforts.h"
#include "kit/routines.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "kit/wave_editor.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace kit {

namespace {

// Slot n is drawn on row 6 + n, so the six slots fill rows 6 to 11, above the item help on row 13
// and the key hints from row 15.
constexpr int16_t grid_row = 6;     // slot 0's row
constexpr int16_t grid_column = 11; // the first item's column
// Eight places for right-aligned text and one blank after it, which leaves room for "-32768" and
// for the heading "Bonus X".
constexpr int16_t cell_width = 9;

// Indexed by a slot's bonus value. item_help tests for 0..5 before it looks here.
const char* const bonus_names[6] = {"none", "R rapid fire", "S shield", "D double score", "E extra ship", "M mystery"};

// The keys under the grid, the most used first.
const char* const key_hints[] = {
    "Cursor keys move. Digits and - type a value; Enter takes it, Esc drops it.",
    "PgUp/PgDn: wave before/after   Ins: add a wave after this   Del: remove this",
    "Ctrl+D: copy this wave after it   Ctrl+PgUp/PgDn or < >: move it earlier/later",
    "Ctrl+C/Ctrl+V: copy/paste a slot   Ctrl+Z/Ctrl+Y: undo/redo",
    "F2 or Ctrl+S: save the wave file   Esc: back to the main menu",
    "F5/F6: the wave's picture/flight   F9: try this wave in the game   F1: help",
};
constexpr int16_t hints_row = 15;

// What a key asks of wave_key. Keys without an entry in wave_command's table come out as none, and
// wave_key sorts those out by the key itself.
enum class WaveCommand {
    none,
    up,
    down,
    left,
    right,
    wave_before,
    wave_after,
    add_wave,
    remove_wave,
    duplicate_wave,
    move_earlier,
    move_later,
    copy_slot,
    paste_slot,
    undo,
    redo,
    save,
    leave,
};

// Two keys may name one command, as "<" and Ctrl+PgUp do. Digits and "-" never get here, because
// wave_key takes them as typing first. Enter, F1, F5, F6 and F9 are left out of the table on
// purpose of wave_key's none case, which handles them.
WaveCommand wave_command(const std::string& key) {
    namespace k = platform::key;
    static const KeyCommand<WaveCommand> keys[] = {
        {k::up, WaveCommand::up},
        {k::down, WaveCommand::down},
        {k::left, WaveCommand::left},
        {k::right, WaveCommand::right},
        {k::page_up, WaveCommand::wave_before},
        {k::page_down, WaveCommand::wave_after},
        {k::insert, WaveCommand::add_wave},
        {k::del, WaveCommand::remove_wave},
        {k::control('D'), WaveCommand::duplicate_wave},
        {"<", WaveCommand::move_earlier},
        {k::control_page_up, WaveCommand::move_earlier},
        {">", WaveCommand::move_later},
        {k::control_page_down, WaveCommand::move_later},
        {k::control('C'), WaveCommand::copy_slot},
        {k::control('V'), WaveCommand::paste_slot},
        {k::control('Z'), WaveCommand::undo},
        {k::control('Y'), WaveCommand::redo},
        {k::function(2), WaveCommand::save},
        {k::control('S'), WaveCommand::save},
        {k::escape, WaveCommand::leave},
    };
    return command_of(key, keys, WaveCommand::none);
}

// The cursor keys leave a cell whose typed value is refused, dropping the text.
bool leaves_refused_cell(WaveCommand command) {
    // These four only move within the wave. Any other command waits until the typed value is
    // mended or dropped.
    switch (command) {
    case WaveCommand::up:
    case WaveCommand::down:
    case WaveCommand::left:
    case WaveCommand::right: return true;
    default: return false;
    }
}

// Item 3, for example, starts at column 11 + 3 * 9 = 38.
int16_t cell_column(int item) { return int16_t(grid_column + item * cell_width); }

// The names of the enemy types, from the definitions of ship list entries 2 to 7.
void read_enemy_names() {
    // Cleared first, so that a type whose definition cannot be read shows no name instead of one
    // from an earlier visit.
    state.enemy_names.fill("");
    try {
        formats::ItemFile file;
        formats::open_item_file(file, "ship.lst");
        (void)formats::read_text(file);  // the player's ship
        // The list is read in order, so the player's entry has to be taken off before this loop. A
        // definition that is not ok leaves its own name empty and the loop goes on; a FileError
        // ends the loop, and the names found up to then stay.
        for (std::string& name : state.enemy_names) {
            formats::ShipDefinition definition;
            if (formats::read_ship_definition(formats::ship_definition_name(formats::read_text(file)), definition).ok())
                name = definition.name;
        }
    } catch (const formats::FileError&) {
        // No ship list, or a short one: the types go unnamed.
    }
}

// What the current item means, and what the value under the cursor does.
std::string item_help() {
    // The help goes by the value held in the slot. While a number is being typed it still
    // describes the old value, until take_entry stores the new one.
    const formats::WaveSlot& slot = current_slot();
    const int16_t value = formats::wave_item(slot, state.item_column);
    // The values are tested before they are used as an index or named, since a slot without a ship
    // may hold any pattern or type: type 9 in an empty slot gets the plain sentence with no name.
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

// While a value is typed, the cell under the cursor shows the typed text in place of the slot's
// number, which has not changed yet.
void draw_cell(int row, int item) {
    const formats::Wave& wave = state.waves[size_t(state.wave_index)];
    const bool current = row == state.slot_row && item == state.item_column;
    std::string text = std::to_string(formats::wave_item(wave.slots[size_t(row)], item));
    if (current && state.typing) text = state.entry;
    // The text is filled out to the whole cell width, so a short number wipes out a longer one
    // drawn there before.
    put_text(int16_t(grid_row + row), cell_column(item), right_aligned(text, size_t(cell_width - 1)) + " ",
             current ? 15 : 7, current ? 1 : 0);
}

// Filled out to 78 places, so that the "changed" remark disappears from the screen once the waves
// are saved.
void draw_wave_line() {
    put_text(3, 2, padded("Wave " + std::to_string(state.wave_index + 1) + " of " + std::to_string(state.waves.size()) +
                              (waves_changed() ? "   (changed, not saved)" : ""),
                          78));
}

// Needs wave_index to name an existing wave, as the waves are indexed without a test. leave_waves
// also calls this alone, to bring the numbers up to date before its question.
void draw_grid() {
    draw_wave_line();
    const formats::Wave& wave = state.waves[size_t(state.wave_index)];
    for (int row = 0; row < formats::wave_slot_count; ++row) {
        const bool empty = wave.slots[size_t(row)].x == formats::no_ship_x;
        put_text(int16_t(grid_row + row), 2, "Slot " + std::to_string(row) + (empty ? " -" : "  "));
        for (int item = 0; item < formats::wave_item_count; ++item) draw_cell(row, item);
    }
    put_text(13, 2, padded(item_help(), 78));
    if (state.typing) {
        // The blank just after the number: for item 0 the digits end in column 18 and the cursor
        // stands in column 19. It is placed after all the text has been drawn.
        platform::text_locate(int16_t(grid_row + state.slot_row), int16_t(cell_column(state.item_column) + cell_width - 1));
    }
    platform::text_cursor(state.typing);
}

// The grid comes last because draw_grid also sets the text cursor, which must end up in the cell
// being typed.
void draw_wave_screen() {
    draw_header("Waves");
    for (int item = 0; item < formats::wave_item_count; ++item)
        put_text(5, cell_column(item), right_aligned(wave_item_names[item], size_t(cell_width - 1)));
    // The six hints take rows 15 to 20. The row counter then stands at 21, and the remark on empty
    // slots goes to row 22, with one row free between.
    int16_t row = hints_row;
    for (const char* hint : key_hints) put_text(row++, 2, hint);
    put_text(int16_t(row + 1), 2, "A slot marked - has no ship (X 999); its bonus item still falls.");
    draw_message();
    draw_grid();
}

// The cursor does not wrap round. A step off the grid rings the bell and leaves both row and item
// as they were, so the indexes used by current_slot stay in range.
void move_cursor(int rows, int items) {
    const int row = state.slot_row + rows, item = state.item_column + items;
    if (row < 0 || row >= formats::wave_slot_count || item < 0 || item >= formats::wave_item_count) {
        platform::console_bell();
        return;
    }
    state.slot_row = row;
    state.item_column = item;
}

// The slot and item under the cursor are kept, so the same number can be followed from wave to
// wave. At either end nothing moves and the reason is shown.
void change_wave(int step) {
    const int wave = state.wave_index + step;
    if (wave < 0 || wave >= int(state.waves.size())) {
        refuse(step < 0 ? "This is the first wave." : "This is the last wave: Ins adds one after it.");
        return;
    }
    state.wave_index = wave;
    state.message.clear();
}

// Leaving: unsaved waves are saved or dropped as the author says. False when a save failed or
// was not wanted after all.
bool leave_waves() {
    // Without changes there is no question. Answering no also returns true: the edits are still in
    // memory then, but load_waves reads the file afresh when the editor is next entered.
    if (!waves_changed()) return true;
    draw_grid();
    if (!ask_yes_no("Save changes (Y/N)?")) return true;
    return save_waves();
}

// One key of the editor. True when the editor is left.
bool wave_key(const std::string& key) {
    // Typing is handled before the command table. type_into_cell decides whether the character is
    // accepted, and no undo step is made until the whole value is taken.
    if (key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == '-')) {
        type_into_cell(key[0]);
        return false;
    }
    // Deleting the last character leaves an empty text that is still being typed, which
    // entry_fault refuses. With nothing being typed, Backspace falls through to the unknown keys
    // and the bell.
    if (key == platform::key::backspace && state.typing) {
        if (!state.entry.empty()) state.entry.pop_back();
        return false;
    }
    const WaveCommand command = wave_command(key);
    // Esc and Ctrl+Z undo the typing itself.
    if (state.typing && (command == WaveCommand::leave || command == WaveCommand::undo)) {
        // Returning here keeps one key press to one step back: Esc does not also leave the editor,
        // and Ctrl+Z does not also undo the edit before the typing.
        drop_entry();
        state.message = command == WaveCommand::undo ? "The typing was dropped." : "";
        return false;
    }
    // Every other key takes a typed value first. A refused one stays for mending, but the cursor
    // keys leave it behind.
    if (state.typing && leaves_refused_cell(command) && !entry_fault().empty()) {
        // With only "-" typed, cursor down drops it and still moves, while Ctrl+S goes to
        // take_entry, which shows the reason and keeps the text, and nothing is saved.
        drop_entry();
        state.message = "The refused value was dropped.";
    } else if (!take_entry()) {
        return false;
    }
    // From here on no typing is pending, so a save, a copy, a trial game or a move to another wave
    // works with the value just typed.
    switch (command) {
    case WaveCommand::up: move_cursor(-1, 0); break;
    case WaveCommand::down: move_cursor(1, 0); break;
    case WaveCommand::left: move_cursor(0, -1); break;
    case WaveCommand::right: move_cursor(0, 1); break;
    case WaveCommand::wave_before: change_wave(-1); break;
    case WaveCommand::wave_after: change_wave(1); break;
    case WaveCommand::add_wave: add_wave(); break;
    case WaveCommand::remove_wave: remove_wave(); break;
    case WaveCommand::duplicate_wave: duplicate_wave(); break;
    case WaveCommand::move_earlier: move_wave(-1); break;
    case WaveCommand::move_later: move_wave(1); break;
    case WaveCommand::copy_slot: copy_slot(); break;
    case WaveCommand::paste_slot: paste_slot(); break;
    case WaveCommand::undo: undo_or_redo_wave_edit(UndoStepKind::undo); break;
    case WaveCommand::redo: undo_or_redo_wave_edit(UndoStepKind::redo); break;
    // The result can be ignored, since the editor stays open whether or not the file was written.
    case WaveCommand::save: save_waves(); break;
    // The one command that can end the editor. It returns false when the save did not happen, so
    // the edits stay on the screen.
    case WaveCommand::leave: return leave_waves();
    case WaveCommand::none:
        if (key == platform::key::function(5) || key == platform::key::function(6)) {
            // One routine serves both keys; the argument is true for F6, the flight.
            wave_picture(key == platform::key::function(6));
        } else if (key == platform::key::function(9)) {
            // The game gets the waves in memory from this one to the last, unsaved edits included.
            // An empty answer means that it ended without a fault.
            const std::string why = try_wave();
            state.message = why.empty() ? "Back from trying wave " + std::to_string(state.wave_index + 1) + "." : why;
        } else if (key == platform::key::function(1)) {
            show_help(HelpTopic::waves);
        } else {
            // Enter has done its work in take_entry above, so it stays silent.
            if (key != platform::key::enter) platform::console_bell();
            break;
        }
        draw_wave_screen();
        break;
    }
    return false;
}

}  // namespace

// The waves must be loaded before the first drawing, which indexes them. After that each key is
// handled by wave_key and followed by a redraw, until a key leaves the editor.
void wave_editor() {
    state.screen = Screen::waves;
    load_waves();
    read_enemy_names();
    draw_wave_screen();
    try {
        for (;;) {
            const std::string key = platform::wait_key();
            if (wave_key(key)) break;
            // A question on the message line may have covered the hints: the whole screen again.
            draw_wave_screen();
        }
    } catch (const platform::CloseRequested&) {
        // The window closed: the waves are not lost unasked.
        (void)take_entry();
        (void)leave_waves();
        // Passed on so that the program still closes after the author has been asked. The results
        // of taking the value and of saving are ignored, because closing goes on either way.
        throw;
    }
    // Reached only by leaving with a key; a closing window takes the way through the handler
    // instead.
    state.screen = Screen::menu;
    state.message.clear();
}

}  // namespace kit
