// The labels of the menu (zeb_m.dat) and of the story pages (zeb_i.dat) as a form: each field with
// its limits, written as the runner reads the files, undone and redone step by step, previewed by
// the runner's own menu frame and text page.
#include <vector>

#include "formats/item_file.h"
#include "formats/screen_files.h"
#include "formats/title_file.h"
#include "kit/comforts.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "kit/text_lines.h"
#include "kit/undo.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "runner/core/routines.h"
#include "runner/core/startup.h"
#include "runner/core/state.h"
#include "runner/screens/game_data.h"
#include "runner/screens/main_menu.h"
#include "runner/screens/screens.h"

namespace kit {

namespace {

// The longest entry whose frame still fits the screen: the frame reaches 4 pixels a character and
// 8 more either side of x 160.
constexpr size_t entry_length = 37;
// The limit for typing a heading, and also the width of the value column in the form for both
// files.
constexpr size_t heading_length = 40;
// The menu's 16 fields take rows 4 to 19, which leaves row 21 free for the line of limits.
constexpr int16_t form_row = 4;

// Decides how a row is edited: a text and a colour are typed and then taken, a flag is switched at
// once.
enum class Kind { text, colour, flag };

// Holds both files' values although one visit edits only one of them. That way a single history
// type and the same field functions serve both forms.
struct Labels {
    formats::MenuFile menu;
    formats::InfoFile info;
};

// One visit to the form. The value being typed is not kept here but in the kit's shared
// state.typing and state.entry, and it reaches the document only through take_entry.
struct LabelsEditor {
    // True for zeb_m.dat, false for zeb_i.dat; the functions below choose their fields, limits and
    // file format by it.
    bool menu = true;
    std::string file_name;
    Labels document;
    // The document as last loaded or saved; changed() compares against it.
    Labels opened;
    UndoHistory<Labels> history;
    // The current field, kept within 0 and field_count() - 1 by the Up and Down keys.
    int row = 0;
};

LabelsEditor labels;

// The menu has seven entries and nine numbers, the story heading one text and four colours.
int field_count() { return labels.menu ? 16 : 5; }

// The row numbers here, in label_of, in text_of and in number_of describe the same form; a field
// added or moved must change in all four.
Kind kind_of(int row) {
    if (labels.menu) {
        if (row < 7) return Kind::text;
        return row == 7 || row == 12 || row == 15 ? Kind::flag : Kind::colour;
    }
    return row == 0 ? Kind::text : Kind::colour;
}

std::string label_of(int row) {
    static const char* const menu_labels[16] = {
        "Entry 0: story, ships, bonuses", "Entry 1: controls",   "Entry 2: options",     "Entry 3: new game",
        "Entry 4: leave the game",        "Entry 5: readme.txt", "Entry 6: high scores", "Frame of three boxes",
        "Inside fill colour",             "Inside outline",      "Middle outline",       "Outer outline",
        "Entries edged",                  "Entries face colour", "Entries edge colour",  "Stars behind the menu"};
    static const char* const info_labels[5] = {"Story heading", "Heading face colour", "Heading edge colour",
                                               "Lines face colour", "Lines edge colour"};
    return labels.menu ? menu_labels[row] : info_labels[row];
}

// For text rows only: rows 0 to 6 of the menu, which are its entry numbers, or row 0 of the story
// heading.
std::string& text_of(Labels& d, int row) { return labels.menu ? d.menu.entries[size_t(row)] : d.info.heading; }

// Gives a reference into the document passed in, so the same function reads a number and changes
// it. The last field of each form is the default case, and a text row would end up there too:
// callers look at kind_of first.
int16_t& number_of(Labels& d, int row) {
    formats::MenuFile& m = d.menu;
    formats::InfoFile& i = d.info;
    if (!labels.menu) {
        switch (row) {
        case 1: return i.heading_face;
        case 2: return i.heading_edge;
        case 3: return i.text_face;
        default: return i.text_edge;
        }
    }
    switch (row) {
    case 7: return m.frame_flag;
    case 8: return m.inner_fill;
    case 9: return m.inner_outline;
    case 10: return m.middle_outline;
    case 11: return m.outer_outline;
    case 12: return m.edge_flag;
    case 13: return m.text_face;
    case 14: return m.text_edge;
    default: return m.star_flag;
    }
}

std::string limits_of(int row) {
    switch (kind_of(row)) {
    case Kind::text: return "up to " + std::to_string(labels.menu ? entry_length : heading_length) + " characters";
    case Kind::colour: return "0..15";
    default: return "Space: Yes/No";
    }
}

// The text that saving writes. It also serves as the test of equality between two documents, so
// only differences that would reach the file count as changes.
std::string file_text(const Labels& d) {
    return labels.menu ? formats::menu_file_text(d.menu) : formats::info_file_text(d.info);
}

// Because contents are compared, undoing back to the opened values, or typing them in again,
// leaves nothing to save. A value still being typed does not count until it is taken.
bool changed() { return file_text(labels.document) != file_text(labels.opened); }

// While a field is being typed its row shows the typed text, and the document keeps the old value
// until the entry is taken.
std::string shown_value(int row) {
    Labels& d = labels.document;
    if (state.typing && row == labels.row) return state.entry;
    switch (kind_of(row)) {
    case Kind::text: return text_of(d, row);
    case Kind::colour: return std::to_string(number_of(d, row));
    default: {
        // The runner draws the thing only for 1; any other value read is kept until changed.
        const int16_t flag = number_of(d, row);
        // For example, a flag of 5 read from the file is shown as "No (5)".
        return flag == 1 ? "Yes" : flag == 0 ? "No" : "No (" + std::to_string(flag) + ")";
    }
    }
}

// Redraws the rows in place without clearing the screen; the padding wipes out what a longer
// earlier value left behind.
void draw_form() {
    for (int row = 0; row < field_count(); ++row) {
        const bool current = row == labels.row;
        const int16_t screen_row = int16_t(form_row + row);
        put_text(screen_row, 2, padded(label_of(row), 31));
        put_text(screen_row, 33, " " + padded(shown_text(shown_value(row)), heading_length + 1), current ? 15 : 7,
                 current ? 1 : 0);
        if (kind_of(row) == Kind::colour) {
            const int16_t colour = number_of(labels.document, row);
            // A sample of the colour beside its number. The mask keeps a number from the file that
            // lies beyond 15 within the palette: 18 is shown as colour 2 while the field still
            // says 18.
            put_text(screen_row, 76, std::string(2, char(0xDB)), int16_t(colour & 15), colour == 0 ? 7 : 0);
        }
    }
    put_text(21, 2, padded(label_of(labels.row) + ": " + limits_of(labels.row) + (changed() ? "   (changed, not saved)" : ""), 78));
    // The value begins in column 34, after the blank in column 33, so with five characters typed
    // the cursor stands in column 39.
    if (state.typing) platform::text_locate(int16_t(form_row + labels.row), int16_t(34 + state.entry.size()));
    platform::text_cursor(state.typing);
}

void draw_labels_screen() {
    draw_header(labels.menu ? "Texts: menu labels (zeb_m.dat)" : "Texts: story heading (zeb_i.dat)");
    put_text(2, 2, "F1 help  F2 save  F5 preview  Ctrl+Z undo  Ctrl+Y redo  Esc back", 7, 0);
    draw_message();
    draw_form();
}

// Starts a new visit. It gives false only when the file exists but cannot be opened; a missing
// file and one that cannot be read through both open the form with fresh values and a message.
bool load_labels(bool menu) {
    // A fresh editor also empties the history, so undo cannot bring the values of an earlier visit
    // into this file.
    labels = LabelsEditor{};
    labels.menu = menu;
    labels.file_name = menu ? "zeb_m.dat" : "zeb_i.dat";
    state.typing = false;
    state.entry.clear();
    state.message.clear();
    formats::ItemFile file;
    try {
        formats::open_item_file(file, labels.file_name);
    } catch (const formats::FileError&) {
        // Opening fails alike for a missing and an unreadable file. The unreadable one is turned
        // away here, so that a save cannot replace contents that were never shown.
        if (platform::file_exists(labels.file_name)) {
            refuse(labels.file_name + " cannot be read: it is not edited here.");
            return false;
        }
        state.message = "There is no " + labels.file_name + " yet: saving makes one.";
        labels.opened = labels.document;
        return true;
    }
    try {
        // If the reader throws, the assignment does not happen and the document keeps its default
        // values, not a part of the file.
        if (menu) labels.document.menu = formats::read_menu_file(file);
        else labels.document.info = formats::read_info_file(file);
    } catch (const formats::FileError& e) {
        // A short file is shown with fresh values; the runner could not read it either.
        state.message = std::string(e.what()) + ": fresh values are shown; saving writes the whole file.";
    }
    // Fresh values shown in place of a short file count as unchanged, so leaving without an edit
    // asks nothing and leaves the file as it was.
    labels.opened = labels.document;
    return true;
}

// Writes the document only. A value still being typed is not in it, so take_entry has to come
// first, as it does in labels_key and when the program closes.
bool save_labels() {
    std::string reason;
    if (!platform::replace_file(labels.file_name, file_text(labels.document), reason)) {
        refuse(labels.file_name + " could not be written: " + reason);
        return false;
    }
    // Moved forward only after the file is written; after a failure the document still counts as
    // changed and the user is asked again on leaving.
    labels.opened = labels.document;
    state.message = "Saved " + labels.file_name + ".";
    return true;
}

// Judges one character before it is added to the entry: "" lets it in, anything else is the
// message to show.
std::string typed_fault(char c) {
    if (kind_of(labels.row) == Kind::colour) {
        // Two digits still allow 16 to 99; those are refused by take_entry, when the number is
        // complete.
        if (c < '0' || c > '9' || state.entry.size() >= 2) return "Colours are numbers from 0 to 15.";
        return "";
    }
    if (c == '"') return labels.file_name + " cannot keep a double quote in a text.";
    const size_t most = labels.menu ? entry_length : heading_length;
    // Tests growth only: a longer text read from the file can be opened with Enter and shortened,
    // but not added to.
    if (state.entry.size() >= most)
        return labels.menu ? "An entry of more than 37 characters would push the menu's frame off the screen."
                           : "The heading shows at most 40 characters.";
    return "";
}

// Ends typing by putting the entry into the document. On a refusal it gives false and leaves the
// typing open, so the user can correct the value; with nothing being typed it succeeds at once.
bool take_entry() {
    if (!state.typing) return true;
    // The change is made on a copy, so the old document is still whole for the comparison and for
    // the history.
    Labels after = labels.document;
    if (kind_of(labels.row) == Kind::colour) {
        // An empty colour becomes -1 and is refused with the numbers above 15; "07" is taken as 7.
        // An empty text, by contrast, is accepted.
        const int colour = state.entry.empty() ? -1 : std::stoi(state.entry);
        if (colour < 0 || colour > 15) {
            refuse("Colours are numbers from 0 to 15.");
            return false;
        }
        number_of(after, labels.row) = int16_t(colour);
    } else {
        text_of(after, labels.row) = state.entry;
    }
    // Taking the value a field already had adds no step to the history.
    if (file_text(after) != file_text(labels.document)) {
        // The history needs the document as it was before the edit, so this comes before the
        // assignment.
        remember_edit(labels.history, labels.document, label_of(labels.row));
        labels.document = after;
    }
    state.typing = false;
    state.entry.clear();
    state.message.clear();
    return true;
}

// Runs the runner's menu on the labels as edited, saved or not, together with the title and
// configuration files of the game. It relies on preview() having entered the graphics mode and
// reset the runner's state.
void preview_menu() {
    runner::state.menu = runner::menu_data(labels.document.menu);
    try {
        formats::ItemFile title;
        formats::open_item_file(title, "zeb_t.dat");
        runner::state.title = runner::title_data(formats::read_title_file(title));
    } catch (const formats::FileError&) {
        // No title yet: the menu is drawn without one.
    }
    try {
        runner::load_game_config();
    } catch (const formats::FileError&) {
        // No Game.CFG: the best score is 0.
    }
    runner::state.star_count = 20;
    runner::place_stars();
    platform::set_fill_style(0, runner::state.menu.inner_fill, 0);
    // Measured once, as the entries cannot change while the preview is shown.
    const int16_t half_width = runner::menu_half_width(runner::state.menu.entries);
    int16_t selection = 0, colour = 0;
    // The highlight cycles ten times a second as in the game; Up and Down move it.
    for (;;) {
        runner::state.frame_start = platform::get_time_ms();
        runner::draw_menu_frame(half_width, selection, colour);
        colour = runner::next_highlight_colour(colour, runner::state.menu.inner_fill);
        runner::pace_frame();
        // Looks for a key without waiting for one; an empty result goes on to the next frame,
        // which keeps the highlight cycling.
        const std::string key = platform::read_key();
        if (key.empty()) continue;
        // The seven entries form a ring: Up from 0 goes to 6 and Down from 6 goes to 0. Any key
        // other than these two ends the preview.
        if (key == platform::key::up) selection = int16_t(selection == 0 ? 6 : selection - 1);
        else if (key == platform::key::down) selection = int16_t(selection == 6 ? 0 : selection + 1);
        else break;
    }
}

// Shows the first page of story.txt in the edited colours. If the file cannot be read or yields no
// page, the single line below stands in, so there is always text to judge the colours by.
void preview_story() {
    runner::state.info = runner::info_data(labels.document.info);
    std::string bytes;
    std::vector<std::string> page{"The story's first page, in these colours."};
    if (platform::read_data_file("story.txt", bytes) == platform::ReadResult::ok) {
        formats::ItemFile file;
        formats::open_item_text(file, "story.txt", bytes);
        const std::vector<std::vector<std::string>> pages = runner::text_file_pages(file);
        if (!pages.empty()) page = pages[0];
    }
    platform::clear_page(0, 1);
    runner::draw_text_page("story.txt", page);
    runner::show_frame();
    (void)platform::wait_key();
}

// Borrows the runner's global state for the preview and resets it before and after, so nothing of
// the preview stays in it. On a normal return the screen is back in text mode but not redrawn;
// that is left to the caller.
void preview() {
    if (!enter_picture_mode()) {
        refuse("The preview needs the EGA graphics mode, which this display refuses.");
        return;
    }
    runner::state = runner::RunnerState{};
    try {
        if (labels.menu) preview_menu();
        else preview_story();
    } catch (const platform::CloseRequested&) {
        // A close request passes through here on its way to edit_labels, which may still ask
        // whether to save. That question needs the text screen, so the mode and the form are
        // restored before the request is thrown on.
        platform::set_display_mode(0);
        runner::state = runner::RunnerState{};
        draw_labels_screen();
        throw;
    }
    platform::set_display_mode(0);
    runner::state = runner::RunnerState{};
}

// True when the form may be left: nothing changed, the user declined to save, or the save worked.
// A failed save gives false, so after Esc the form stays open with the edits.
bool leave_labels() {
    if (!changed()) return true;
    if (!ask_yes_no("Save changes (Y/N)?")) return true;
    return save_labels();
}

// One key of the form; true when it is left.
bool labels_key(const std::string& key) {
    // The cast matters for the characters from 128 up, which are negative in a signed char and
    // would otherwise fail the test against 32.
    const bool printable = key.size() == 1 && uint8_t(key[0]) >= 32 && key[0] != 127;
    if (kind_of(labels.row) == Kind::flag && !state.typing && (key == " " || key == platform::key::enter)) {
        remember_edit(labels.history, labels.document, label_of(labels.row));
        int16_t& flag = number_of(labels.document, labels.row);
        // A value other than 1 becomes 1, so a flag of 5 goes to 1 at the first press and to 0 at
        // the second.
        flag = flag == 1 ? 0 : 1;
        return false;
    }
    if (printable && kind_of(labels.row) != Kind::flag) {
        const std::string fault = typed_fault(key[0]);
        // The first character typed on a field replaces its old value; to change the old value
        // instead, Enter opens it below.
        if (!state.typing) state.entry.clear();
        if (!fault.empty()) {
            refuse(fault);
            return false;
        }
        state.typing = true;
        state.entry += key;
        return false;
    }
    if (key == platform::key::backspace && state.typing) {
        if (!state.entry.empty()) state.entry.pop_back();
        return false;
    }
    // Ctrl+Z while typing drops the typing, as in the other editors, and undoes nothing else.
    if ((key == platform::key::escape || key == platform::key::control('Z')) && state.typing) {
        state.typing = false;
        state.entry.clear();
        state.message.clear();
        return false;
    }
    // Enter on a field that is not being typed brings its present value into the entry, ready to
    // be added to or shortened.
    if (key == platform::key::enter && !state.typing) {
        state.typing = true;
        state.entry = kind_of(labels.row) == Kind::text ? text_of(labels.document, labels.row)
                                                        : std::to_string(number_of(labels.document, labels.row));
        return false;
    }
    // The keys below act on the whole document, so a value still being typed is taken first: F2
    // then saves it and F5 shows it. If it is refused, the key has no further effect and the
    // typing goes on.
    if (!take_entry()) return false;
    // Enter that ends typing has done its work in take_entry.
    if (key == platform::key::enter) return false;
    if (key == platform::key::control('Z') || key == platform::key::control('Y')) {
        const bool undo = key == platform::key::control('Z');
        std::string what;
        // Steps the document itself back or forward and gets the label that was remembered with
        // the edit, for the message; false means there is no step in that direction.
        if (!step_edit(labels.history, undo ? UndoStepKind::undo : UndoStepKind::redo, labels.document, what))
            refuse(undo ? "Nothing to undo: the labels are as they were opened." : "Nothing to redo.");
        else state.message = (undo ? "Undone: " : "Redone: ") + what + ".";
    } else if (key == platform::key::up || key == platform::key::down) {
        // The rows do not wrap round: a step past the first or last field only rings the bell.
        const int row = labels.row + (key == platform::key::up ? -1 : 1);
        if (row < 0 || row >= field_count()) platform::console_bell();
        else labels.row = row;
    } else if (key == platform::key::function(1)) {
        show_help(HelpTopic::labels);
        draw_labels_screen();
    } else if (key == platform::key::function(2) || key == platform::key::control('S')) {
        save_labels();
    } else if (key == platform::key::function(5)) {
        preview();
        draw_labels_screen();
    } else if (key == platform::key::escape) {
        return leave_labels();
    } else {
        platform::console_bell();
    }
    return false;
}

}  // namespace

// Runs the form until labels_key says it is left. A file that load_labels refuses ends the visit
// before anything is drawn.
void edit_labels(bool menu) {
    if (!load_labels(menu)) return;
    draw_labels_screen();
    // When the program is asked to close while the form waits for a key, a typed value is taken if
    // it is valid and the question about saving is asked. Both results are ignored, since the
    // closing goes ahead either way.
    try {
        for (;;) {
            if (labels_key(platform::wait_key())) break;
            draw_message();
            draw_form();
        }
    } catch (const platform::CloseRequested&) {
        (void)take_entry();
        (void)leave_labels();
        // Passed on so that the callers can close down in their turn.
        throw;
    }
    // These belong to the kit's shared state and would otherwise outlast the form.
    state.typing = false;
    state.entry.clear();
    state.message.clear();
}

}  // namespace kit
