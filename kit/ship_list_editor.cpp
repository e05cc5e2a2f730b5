// The ship list editor: the seven entries of ship.lst, each one of the directory's sprite files,
// with the name and class its ship definition gives, and a mark on every entry a program of the
// kit would refuse.
#include <algorithm>
#include <cctype>

#include "formats/image_file.h"
#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "kit/comforts.h"
#include "kit/routines.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace kit {

namespace {

// Lets the author step through the sprite files for the seven entries of ship.lst, undo those
// choices and write the list back. The loop waits for a key, turns it into a command, changes the
// shared state record and draws the whole screen again from it. Opening empties the undo history,
// finds the sprite files and loads the list before the first key is taken. The marks drawn and the
// questions saving asks come from one check of an entry against the files on disk. Unsaved changes
// are found by comparing the list with the copy kept at the last load or save.
constexpr int16_t list_row = 6;
constexpr int16_t details_row = 14;  // the current entry's mark in full
// Indexed like state.ship_list, so the order here is the order of the entries in ship.lst. The
// names also go into the undo texts: a change in row 3 is later reported as "Undone: Enemy type
// 2's sprite file."
const char* const ship_roles[ship_list_count] = {"Player's ship", "Enemy type 0", "Enemy type 1", "Enemy type 2",
                                                 "Enemy type 3",  "Enemy type 4", "Enemy type 5"};

const char* const key_hints[] = {
    "Up/Down: choose a ship   Left/Right or Space: the sprite file before/after",
    "Ctrl+Z/Ctrl+Y: undo/redo   F2 or Ctrl+S: save ship.lst   Esc: back to the main menu",
    "F5: the ships' pictures   F3: import a PNG or text art as a new ship   F1: help",
};
// The three hints take rows 17 to 19; rows 23 and 24 belong to the message, so at most six hints
// fit.
constexpr int16_t hints_row = 17;

// F1, F3 and F5 have no command of their own: they come out as none, and ship_list_key tests for
// them before it beeps.
enum class ShipListCommand { none, up, down, sprite_before, sprite_after, undo, redo, save, leave };

ShipListCommand ship_list_command(const std::string& key) {
    namespace k = platform::key;
    static const KeyCommand<ShipListCommand> keys[] = {
        {k::up, ShipListCommand::up},
        {k::down, ShipListCommand::down},
        {k::left, ShipListCommand::sprite_before},
        {k::right, ShipListCommand::sprite_after},
        {" ", ShipListCommand::sprite_after},
        {k::control('Z'), ShipListCommand::undo},
        {k::control('Y'), ShipListCommand::redo},
        {k::function(2), ShipListCommand::save},
        {k::control('S'), ShipListCommand::save},
        {k::escape, ShipListCommand::leave},
    };
    return command_of(key, keys, ShipListCommand::none);
}

// Equal without regard to case, so an entry typed as fox.ebl still matches FOX.EBL in the
// directory.
bool same_text(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char above 127 can
               // be; hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The sprite files every program of the kit takes by their names. The ship editor's own screen
// file is none of them.
void find_sprite_files() {
    // The directory is read once per opening of the editor; import_ship adds the file it makes to
    // this list itself.
    state.sprite_files.clear();
    for (const std::string& name : platform::find_files("*.ebl"))
        if (formats::ship_item_fault(name).empty() && !same_text(name, "temp.ebl")) state.sprite_files.push_back(name);
}

void load_ship_list() {
    // Blank entries are the starting point, so whatever cannot be read below stays blank.
    state.ship_list.fill("");
    state.message.clear();
    state.ship_list_unreadable.clear();
    std::string text;
    const platform::ReadResult result = platform::read_data_file("ship.lst", text);
    if (result == platform::ReadResult::missing) {
        state.message = "There is no ship.lst yet: saving makes one.";
    } else if (result != platform::ReadResult::ok) {
        // Kept apart from the message, which the next change of a sprite clears: may_save still
        // needs the reason when it asks.
        state.ship_list_unreadable = platform::read_result_reason(result);
        state.message = "ship.lst " + state.ship_list_unreadable + ": saving asks before replacing it.";
    } else {
        formats::ItemFile file;
        formats::open_item_text(file, "ship.lst", text);
        try {
            // An error leaves the loop with the earlier entries in place: if reading fails at the
            // fourth item, entries 0 to 2 are kept and 3 to 6 stay blank.
            for (std::string& item : state.ship_list) item = formats::read_text(file);
        } catch (const formats::FileError& e) {
            state.message = std::string(e.what()) + "; the entries read are shown.";
        }
    }
    // Taken after every outcome, a missing file included, so leaving without a change asks
    // nothing.
    state.saved_ship_list = state.ship_list;
}

// An empty mark is the test for a sound entry, both for the colour in the list and for the count
// in may_save.
struct Details {
    std::string shown;  // what the list shows beside the sprite file
    std::string mark;   // why a program of the kit would refuse the entry, or ""
};

// Adds a mark to the details: shown in the list, and said in full under it.
void add_mark(Details& details, const std::string& shown, const std::string& said) {
    // The shown texts are joined without a space, so a caller that may add a second one ends the
    // first with a blank.
    details.shown += shown;
    details.mark += (details.mark.empty() ? "" : " ") + said;
}

// The ship's name and class from its definition, or the marks of what is wrong with the entry.
Details ship_details(const std::string& item) {
    Details details;
    if (item.empty()) {
        add_mark(details, "(no sprite file chosen)", "No sprite file is chosen for this ship.");
        return details;
    }
    // The name is judged before it is used to open a file.
    const std::string name_fault = formats::ship_item_fault(item);
    if (!name_fault.empty()) {
        add_mark(details, "(a name the kit refuses)", "The name " + name_fault + ".");
        return details;
    }
    if (!platform::file_exists(item)) {
        // A missing sprite file does not end the check: the definition is still read, so the entry
        // can show the ship's name beside this mark, or carry two marks.
        add_mark(details, "(the sprite file is missing) ", "The sprite file is missing.");
    } else {
        // The picture itself is not used here; reading it whole shows whether the file is a sprite
        // file.
        formats::BlockBuffer sprite = formats::make_sprite_buffer();
        const formats::FileStatus read = formats::read_sprite_file(item, sprite);
        if (!read.ok()) {
            add_mark(details, "(not a sprite file)", read.reason + ".");
            return details;
        }
    }
    formats::ShipDefinition definition;
    // The definition's file name is derived from the entry, so choosing another sprite file also
    // changes the name and class shown.
    const std::string def_name = formats::ship_definition_name(item);
    const formats::FileStatus status = formats::read_ship_definition(def_name, definition);
    if (status.code == formats::error_file_not_found) add_mark(details, "(no " + def_name + ")", "There is no " + def_name + ".");
    else if (!status.ok()) add_mark(details, "(" + status.reason + ")", status.reason + ".");
    else details.shown += padded(definition.name, 22) + " " + definition.ship_class;
    return details;
}

void draw_ship_list() {
    // Each pass reads the entry's files again, so a file added or removed meanwhile shows at the
    // next key.
    for (int i = 0; i < ship_list_count; ++i) {
        const bool current = i == state.ship_row;
        const std::string& item = state.ship_list[size_t(i)];
        const Details details = ship_details(item);
        put_text(int16_t(list_row + i), 2, padded(ship_roles[i], 15));
        // The blank and 14 columns of name fill columns 17 to 31, and the details start at 33
        // under their heading.
        put_text(int16_t(list_row + i), 17, " " + padded(item, 14), current ? 15 : 7, current ? 1 : 0);
        put_text(int16_t(list_row + i), 33, padded(details.shown, 47), details.mark.empty() ? 7 : 12, 0);
    }
    const std::string mark = ship_details(state.ship_list[size_t(state.ship_row)]).mark;
    put_text(details_row, 2, padded(mark.empty() ? "" : "! " + mark, 78), 12, 0);
    // The comparison is by contents: undoing back to the saved names takes the note away again.
    put_text(15, 2, padded("Sprite files here: " + std::to_string(state.sprite_files.size()) +
                               (state.ship_list != state.saved_ship_list ? "   (changed, not saved)" : ""),
                           78));
}

void draw_ship_list_screen() {
    draw_header("Ship list");
    put_text(3, 2, "The seven ships of ship.lst: the player's ship, then the six enemy types.");
    put_text(5, 2, "Ship");
    put_text(5, 18, "Sprite file");
    put_text(5, 33, "Name                   Class");
    int16_t row = hints_row;
    for (const char* hint : key_hints) put_text(row++, 2, hint);
    draw_message();
    draw_ship_list();
}

// What one undo step keeps: the names and the cursor row. The saved copy stays out of it, so
// undoing past a save makes the list count as changed again.
ShipListEdit held_now() { return ShipListEdit{state.ship_list, state.ship_row}; }

void put_back(const ShipListEdit& edit) {
    state.ship_list = edit.ship_list;
    state.ship_row = edit.ship_row;
}

void change_sprite(int step) {
    if (state.sprite_files.empty()) {
        refuse("There are no sprite files (.EBL) here: draw one with the ship editor.");
        return;
    }
    const auto count = int(state.sprite_files.size());
    const std::string& item = state.ship_list[size_t(state.ship_row)];
    // Stays -1 when the entry is blank or names a file that is not in the list.
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (same_text(state.sprite_files[size_t(i)], item)) at = i;
    // Steps wrap at both ends: with 5 files, left from 0 gives (0 - 1 + 5) % 5 = 4, and right from
    // 4 gives 0. An entry not found starts at the first file going right and at the last going
    // left.
    at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    // The step has to be remembered before the assignment below, or undo would bring back the new
    // name.
    remember_edit(state.ship_list_history, held_now(), std::string(ship_roles[state.ship_row]) + "'s sprite file");
    state.ship_list[size_t(state.ship_row)] = state.sprite_files[size_t(at)];
    state.message.clear();
}

void undo_or_redo(UndoStepKind kind) {
    // Goes in as the present list and comes back as the one to show; when there is no step to
    // take, nothing is put back.
    ShipListEdit held = held_now();
    std::string what;
    if (!step_edit(state.ship_list_history, kind, held, what)) {
        refuse(kind == UndoStepKind::undo ? "Nothing to undo: the list is as ship.lst was opened." : "Nothing to redo.");
        return;
    }
    put_back(held);
    state.message = (kind == UndoStepKind::undo ? "Undone: " : "Redone: ") + what + ".";
}

// Entries are written in list order and load_ship_list reads them in the same order: position
// alone says which ship an entry belongs to.
std::string ship_list_text() {
    std::string text;
    // An item is written as it is; the rule it keeps leaves nothing a reader would take apart but
    // a comma, so a name holding one is quoted.
    for (const std::string& item : state.ship_list)
        text += formats::record({item.find(',') == std::string::npos ? item : formats::quoted(item)});
    return text;
}

// The author's yes to saving over a file that could not be read, and to a list with marked entries.
bool may_save() {
    // This question comes first, and a no ends the save before the entries are checked.
    if (!state.ship_list_unreadable.empty() &&
        !ask_yes_no("Replace the ship.lst that cannot be read (Y/N)?", "ship.lst " + state.ship_list_unreadable + "."))
        return false;
    // The question gives the number of marked entries, while the line under it names just the
    // first one with its reasons.
    int marked = 0, first = -1;
    for (int i = 0; i < ship_list_count; ++i)
        if (!ship_details(state.ship_list[size_t(i)]).mark.empty()) {
            ++marked;
            if (first < 0) first = i;
        }
    if (marked == 0) return true;
    return ask_yes_no(std::string(marked == 1 ? "One entry is" : std::to_string(marked) + " entries are") +
                          " marked: the game cannot be played or packed so. Save (Y/N)?",
                      std::string(ship_roles[first]) + ": " + ship_details(state.ship_list[size_t(first)]).mark);
}

bool save_ship_list() {
    // A blank entry is refused outright. It would also be marked, and without this test a yes in
    // may_save would let it through.
    for (const std::string& item : state.ship_list)
        if (item.empty()) {
            refuse("Every ship needs a sprite file before ship.lst can be saved.");
            return false;
        }
    if (!may_save()) {
        state.message = "Not saved: ship.lst is as it was.";
        return false;
    }
    std::string reason;
    if (!platform::replace_file("ship.lst", ship_list_text(), reason)) {
        refuse("ship.lst could not be written: " + reason);
        return false;
    }
    // Reached only after the file was written, so a failed save leaves the list counted as
    // changed.
    state.saved_ship_list = state.ship_list;
    state.ship_list_unreadable.clear();
    state.message = "Saved ship.lst.";
    return true;
}

bool leave_ship_list() {
    if (state.ship_list == state.saved_ship_list) return true;
    // No leaves and drops the changes, since the next opening loads the file afresh. After a yes
    // the editor is left only if the save succeeds.
    if (!ask_yes_no("Save changes (Y/N)?")) return true;
    return save_ship_list();
}

// One key; true when the editor is left.
bool ship_list_key(const std::string& key) {
    switch (ship_list_command(key)) {
    case ShipListCommand::up:
    case ShipListCommand::down: {
        // Up and down share this case and the key itself gives the direction, so another key
        // mapped to up in the table would have to be tested here too.
        const int row = state.ship_row + (key == platform::key::up ? -1 : 1);
        // The cursor stops at both ends with a beep, which keeps the row a valid index for the
        // list and the role names.
        if (row < 0 || row >= ship_list_count) platform::console_bell();
        else state.ship_row = row;
        break;
    }
    case ShipListCommand::sprite_before: change_sprite(-1); break;
    case ShipListCommand::sprite_after: change_sprite(1); break;
    case ShipListCommand::undo: undo_or_redo(UndoStepKind::undo); break;
    case ShipListCommand::redo: undo_or_redo(UndoStepKind::redo); break;
    case ShipListCommand::save: save_ship_list(); break;
    case ShipListCommand::leave: return leave_ship_list();
    case ShipListCommand::none:
        if (key == platform::key::function(5)) ship_pictures();
        else if (key == platform::key::function(3)) import_ship();
        else if (key == platform::key::function(1)) show_help(HelpTopic::ship_list);
        else {
            platform::console_bell();
            break;
        }
        draw_ship_list_screen();
        break;
    }
    return false;
}

}  // namespace

void ship_list_editor() {
    state.screen = Screen::ship_list;
    // Set before anything is drawn, because drawing indexes the list with this row.
    state.ship_row = 0;
    forget_edits(state.ship_list_history);
    find_sprite_files();
    load_ship_list();
    draw_ship_list_screen();
    // A request to close the window can arrive while a key is awaited, also inside the pictures
    // screen, which returns to text mode before passing it on, so the question about changes can
    // be read.
    try {
        for (;;) {
            if (ship_list_key(platform::wait_key())) break;
            draw_ship_list_screen();
        }
    } catch (const platform::CloseRequested&) {
        (void)leave_ship_list();
        // Closing goes on whatever was answered, even when the save failed.
        throw;
    }
    state.screen = Screen::menu;
    state.message.clear();
}

}  // namespace kit
