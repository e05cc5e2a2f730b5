// The wave editor's edits: values typed into the grid and held as they are typed to what the runner
// plays, slot copy and paste, waves added, copied, removed and moved, and the undo of each.
#include <climits>

#include "kit/screen.h"
#include "kit/state.h"
#include "kit/wave_editor.h"
#include "platform/console.h"

namespace kit {

namespace {

// The limit also keeps the arithmetic small: six characters give at most 999999, which std::stol
// and the scaling in could_become hold in a long without overflow.
constexpr size_t entry_length = 6;  // "-32768"

// Both ends belong to the range. They are long so that typed numbers beyond 16 bits, such as
// 40000, can be compared before anything is narrowed.
struct Range {
    long low = INT16_MIN;
    long high = INT16_MAX;
};

// The values of an item the runner plays with the rest of the slot as it is. The slot held is
// always one it plays, so only the item's own rule and a ship's type and pattern can refuse.
Range playable_range(const formats::WaveSlot& slot, int item) {
    // Without a ship the pattern and type are free, but the bonus keeps to 0..5 either way, since
    // it falls even from an empty slot.
    const bool ship = slot.x != formats::no_ship_x;
    switch (item) {
    case 0: {
        // A ship needs a type and a pattern the runner has: a slot without one may only stay empty.
        formats::WaveSlot with_ship = slot;
        // Zero stands for any X that means a ship. If the slot is at fault with it, the range
        // shrinks to 999 alone, so the type or pattern has to be put right before a ship can be
        // placed.
        with_ship.x = 0;
        if (!formats::wave_slot_fault(with_ship).empty()) return {formats::no_ship_x, formats::no_ship_x};
        return {};
    }
    case 2: return ship ? Range{0, 255} : Range{};
    case 3: return ship ? Range{0, 5} : Range{};
    case 4: return {0, 5};
    default: return {};
    }
}

// could_become asks for at most five more digits, so the result stays at or below 100000.
long power_of_ten(size_t n) {
    long p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// True when typing more digits after entry ("-", "1", "-20") can still give a value in range.
bool could_become(const std::string& entry, Range range) {
    // With the range 999..999, "99" passes because one more digit gives 990..999. "98" fails: 98,
    // 980..989, 9800..9899 and so on all miss 999.
    const bool negative = entry[0] == '-';
    const std::string digits = negative ? entry.substr(1) : entry;
    const long value = digits.empty() ? 0 : std::stol(digits);
    const size_t room = entry_length - entry.size();
    // Each round takes one more digit and tests the whole span it can reach. A lone "-" is no
    // number yet, so it starts at one digit.
    for (size_t more = digits.empty() ? 1 : 0; more <= room; ++more) {
        const long scale = power_of_ten(more);
        long low = value * scale, high = value * scale + scale - 1;
        // Below zero the span is mirrored and its ends change places: "-2" with one more digit
        // covers -29..-20.
        if (negative) {
            const long swap = low;
            low = -high;
            high = -swap;
        }
        if (low <= range.high && high >= range.low) return true;
    }
    return false;
}

// Why the typed text cannot become a value the runner plays, in its own words, or "".
std::string typed_fault(const std::string& entry) {
    // For a ship's type, "7" is refused at once, as neither 7 nor 70..79 nor any longer number
    // meets 0..5. The fault is then worded by trying the value in a copy of the slot.
    const formats::WaveSlot& slot = current_slot();
    const Range range = playable_range(slot, state.item_column);
    // "-0" is no way to write 0: a minus sign means a value below 0.
    const bool minus_refused = entry[0] == '-' && range.low >= 0;
    if (!minus_refused && could_become(entry, range)) return "";
    const std::string name = wave_item_names[state.item_column];
    // std::stol throws on a bare "-", so -1 is tried as an example of what the sign would lead to.
    const long value = entry == "-" ? -1 : std::stol(entry);
    if (value < INT16_MIN || value > INT16_MAX) return name + " must be a number from -32768 to 32767.";
    formats::WaveSlot tried = slot;
    formats::set_wave_item(tried, state.item_column, int16_t(value));
    return "Refused: the runner cannot play a slot whose " + formats::wave_slot_fault(tried) + ".";
}

// Slots are counted from 0 and waves from 1, as on the screen: row 2 of wave index 2 reads "slot
// 2, wave 3".
std::string slot_place() {
    return "slot " + std::to_string(state.slot_row) + ", wave " + std::to_string(state.wave_index + 1);
}

// A full copy of all the waves together with the cursor's place, so that an undo also returns to
// where the edit was made.
WaveEdit held_now() { return WaveEdit{state.waves, state.wave_index, state.slot_row, state.item_column}; }

// The waves are moved out of the edit, so its list is not to be used afterwards.
void put_back(WaveEdit& edit) {
    state.waves = std::move(edit.waves);
    state.wave_index = edit.wave_index;
    state.slot_row = edit.slot_row;
    state.item_column = edit.item_column;
}

// Must be called before the waves change, or the step would hold the result of the edit. It also
// ends what could be redone, so callers first turn away edits that are refused or change nothing.
void note_edit(const std::string& what) { remember_edit(state.wave_history, held_now(), what); }

}  // namespace

// The order has to match the item numbers used by wave_item and set_wave_item.
const char* const wave_item_names[formats::wave_item_count] = {"X",     "Y",       "Pattern", "Type",
                                                                "Bonus", "Bonus X", "Bonus Y"};

// The reference points into the list of waves, so it must not be kept across an edit that inserts,
// removes or puts back waves. Neither index is tested here.
formats::WaveSlot& current_slot() { return state.waves[size_t(state.wave_index)].slots[size_t(state.slot_row)]; }

void type_into_cell(char c) {
    // The first character starts a new text instead of adding to the number in the cell. The
    // longer text is tested before it is stored, so a refused character leaves the earlier typing
    // as it was.
    const std::string entry = (state.typing ? state.entry : std::string()) + c;
    if (entry.size() > entry_length || (c == '-' && entry.size() > 1)) {
        platform::console_bell();
        return;
    }
    const std::string fault = typed_fault(entry);
    if (!fault.empty()) {
        refuse(fault);
        return;
    }
    state.typing = true;
    state.entry = entry;
}

std::string entry_fault() {
    if (!state.typing) return "";
    const std::string& entry = state.entry;
    // A text that was fine while typing may not be a value yet: "-", or nothing at all after
    // Backspace. This test comes before std::stol, which would throw on either.
    bool number = !entry.empty() && entry != "-";
    for (size_t i = 0; i < entry.size() && number; ++i)
        if (!(entry[i] >= '0' && entry[i] <= '9') && !(i == 0 && entry[i] == '-')) number = false;
    const long value = number ? std::stol(entry) : 0;
    if (!number || value < INT16_MIN || value > INT16_MAX)
        return std::string(wave_item_names[state.item_column]) + " must be a number from -32768 to 32767.";
    // The whole slot is judged with the new value in a copy, because what X, type and pattern may
    // be depends on one another.
    formats::WaveSlot slot = current_slot();
    formats::set_wave_item(slot, state.item_column, int16_t(value));
    const std::string fault = formats::wave_slot_fault(slot);
    return fault.empty() ? "" : "Refused: the runner cannot play a slot whose " + fault + ".";
}

// True also when nothing is being typed, so callers can go on without asking first.
bool take_entry() {
    if (!state.typing) return true;
    const std::string fault = entry_fault();
    if (!fault.empty()) {
        refuse(fault);
        return false;
    }
    formats::WaveSlot slot = current_slot();
    formats::set_wave_item(slot, state.item_column, int16_t(std::stol(state.entry)));
    // Typing the number that is already there makes no undo step and leaves the redo steps alone.
    if (!(slot == current_slot())) {
        const std::string name = wave_item_names[state.item_column];
        note_edit(name + " of " + slot_place());
        current_slot() = slot;
    }
    drop_entry();
    state.message.clear();
    return true;
}

// Leaves the slot untouched, so the cell shows its stored number again. take_entry calls this only
// after it has read the text.
void drop_entry() {
    state.typing = false;
    state.entry.clear();
}

void copy_slot() {
    // A copy of the values, so later edits of the slot do not reach it. Copying changes no wave
    // and makes no undo step.
    state.copied_slot = current_slot();
    state.message = "Copied " + slot_place() + ": Ctrl+V pastes it over the slot under the cursor.";
}

void paste_slot() {
    if (!state.copied_slot) {
        refuse("Nothing is copied yet: Ctrl+C copies the slot under the cursor.");
        return;
    }
    if (*state.copied_slot == current_slot()) {
        state.message = "This slot holds the copied one already.";
        return;
    }
    note_edit("the paste over " + slot_place());
    current_slot() = *state.copied_slot;
    state.message = "Pasted over " + slot_place() + ".";
}

// From wave 3, at index 2, the new wave goes in at index 3 and is shown as wave 4; the waves after
// it each move up by one.
void add_wave() {
    note_edit("the wave added after wave " + std::to_string(state.wave_index + 1));
    state.waves.insert(state.waves.begin() + state.wave_index + 1, formats::Wave{});
    state.wave_index += 1;
    state.message = "A new wave with every slot empty.";
}

void duplicate_wave() {
    note_edit("the copy of wave " + std::to_string(state.wave_index + 1));
    const formats::Wave copy = state.waves[size_t(state.wave_index)];
    state.waves.insert(state.waves.begin() + state.wave_index + 1, copy);
    state.wave_index += 1;
    // The index has moved on already, so it now equals the original's number: index 3 gives "Wave
    // 4 is a copy of wave 3".
    state.message = "Wave " + std::to_string(state.wave_index + 1) + " is a copy of wave " +
                    std::to_string(state.wave_index) + ".";
}

void remove_wave() {
    // current_slot and the drawing need a wave to show, so the list may never become empty.
    if (state.waves.size() == 1) {
        refuse("A game needs at least one wave.");
        return;
    }
    // Asked before the edit is noted, so that a no leaves the undo and redo steps as they were.
    if (!ask_yes_no("Remove wave " + std::to_string(state.wave_index + 1) + " (Y/N)?")) return;
    note_edit("the removal of wave " + std::to_string(state.wave_index + 1));
    state.waves.erase(state.waves.begin() + state.wave_index);
    // The wave that followed takes the removed one's index. After the last there is none: removing
    // the fifth of five leaves four, and index 4 drops to 3.
    if (state.wave_index >= int(state.waves.size())) state.wave_index = int(state.waves.size()) - 1;
    state.message = "Wave removed: Ctrl+Z brings it back.";
}

void move_wave(int step) {
    const int to = state.wave_index + step;
    if (to < 0 || to >= int(state.waves.size())) {
        refuse(step < 0 ? "This is the first wave: it cannot move earlier." : "This is the last wave: it cannot move later.");
        return;
    }
    note_edit("the move of wave " + std::to_string(state.wave_index + 1) + (step < 0 ? " earlier" : " later"));
    // Changes places with the neighbour, and the index follows, so the same wave stays on the
    // screen.
    std::swap(state.waves[size_t(state.wave_index)], state.waves[size_t(to)]);
    state.wave_index = to;
    state.message = "Moved: this is wave " + std::to_string(to + 1) + " now.";
}

void undo_or_redo_wave_edit(UndoStepKind kind) {
    // Goes into step_edit as the present state, kept for the opposite step, and comes out as the
    // state to put back. When there is no step, nothing has changed.
    WaveEdit held = held_now();
    std::string what;
    if (!step_edit(state.wave_history, kind, held, what)) {
        refuse(kind == UndoStepKind::undo ? "Nothing to undo: the waves are as the wave file was opened."
                                          : "Nothing to redo.");
        return;
    }
    put_back(held);
    // Counted after the step was taken off. Zero means the waves are as opened even after very
    // many edits, because remember_edit never lets go of the first step.
    const size_t left = state.wave_history.done.size();
    if (kind == UndoStepKind::redo) state.message = "Redone: " + what + ".";
    else if (left == 0) state.message = "Undone: " + what + " (the waves are as opened).";
    else state.message = "Undone: " + what + " (" + std::to_string(left) + " more to undo).";
}

}  // namespace kit
