// The Title Maker: the game's file name in dosname.dat, the title screen's texts and colours in
// zeb_t.dat, and a preview of the title screen drawn by the runner's own title frame.
#include "formats/item_file.h"
#include "formats/title_file.h"
#include "kit/comforts.h"
#include "kit/routines.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "runner/core/routines.h"
#include "runner/core/startup.h"
#include "runner/core/state.h"
#include "runner/screens/game_data.h"

namespace kit {

namespace {

// Rows are addressed by number throughout: 0 is the file name, 1 to 5 are texts and 6 is the star
// switch. Adding or moving a row means changing row_labels, columns_of, text_of, colour_of and
// row_help together, as well as the tests for row 6 in draw_cell and title_key.
constexpr int title_rows = 7;
constexpr int16_t form_row = 5;      // the file name's row; the lines follow a row lower
constexpr int16_t text_column = 18;
constexpr int16_t face_column = 62;
constexpr int16_t edge_column = 70;

enum class TitleCommand { none, up, down, left, right, preview, undo, redo, save, leave };

// A key outside the table gives none, which title_key then sorts out itself: F1 opens the help,
// Enter passes quietly and the rest ring the bell.
TitleCommand title_command(const std::string& key) {
    namespace k = platform::key;
    static const KeyCommand<TitleCommand> keys[] = {
        {k::up, TitleCommand::up},
        {k::down, TitleCommand::down},
        {k::left, TitleCommand::left},
        {k::right, TitleCommand::right},
        {k::function(5), TitleCommand::preview},
        {k::control('Z'), TitleCommand::undo},
        {k::control('Y'), TitleCommand::redo},
        {k::function(2), TitleCommand::save},
        {k::control('S'), TitleCommand::save},
        {k::escape, TitleCommand::leave},
    };
    return command_of(key, keys, TitleCommand::none);
}

const char* const row_labels[title_rows] = {"Game file name", "Title",         "Line at y 91", "Line at y 101",
                                            "Bottom line 1",  "Bottom line 2", "Stars"};

// The columns a row has: text only, or text and its face and edge colours.
int columns_of(int row) { return row >= 1 && row <= 4 ? 3 : 1; }

// Row 0 sits apart at screen row 3, the headings take row 5, and rows 1 to 6 follow on screen rows
// 6 to 11.
int16_t screen_row(int row) { return int16_t(row == 0 ? form_row - 2 : form_row + row); }

// Hands out a reference into the state, so take_entry writes through it. The default also catches
// row 6, which has no text, so callers must turn the star row aside first, as draw_cell and
// title_key do.
std::string& text_of(int row) {
    formats::TitleFile& t = state.title;
    switch (row) {
    case 0: return state.game_name;
    case 1: return t.title.text;
    case 2: return t.line_91.text;
    case 3: return t.line_101.text;
    case 4: return t.line_181;
    default: return t.line_191;
    }
}

// Column 1 means the face and any other column the edge, so column 0 must not be passed. The
// default serves row 4, whose pair of colours also covers the second bottom line; that is why row
// 5 has no colour cells.
int16_t& colour_of(int row, int column) {
    formats::TitleFile& t = state.title;
    const bool face = column == 1;
    switch (row) {
    case 1: return face ? t.title.face : t.title.edge;
    case 2: return face ? t.line_91.face : t.line_91.edge;
    case 3: return face ? t.line_101.face : t.line_101.edge;
    default: return face ? t.bottom_face : t.bottom_edge;
    }
}

std::string row_help() {
    switch (state.title_row) {
    case 0: return "The packed game's file name: up to 8 characters a DOS name allows.";
    case 1: return "The title in large letters; it also heads the menu and the high scores.";
    case 5: return "The second bottom line, in the colours of the first.";
    case 6: return "Space or Enter switches the moving stars behind the title on or off.";
    default: return state.title_column == 0 ? "A line of the title screen, up to 40 characters."
                                            : "Colours 0..15: the face is drawn over the edge, one pixel right.";
    }
}

// Starts from an empty title and lays over it what the two files give. A missing or malformed
// zeb_t.dat leaves a fresh title that can be saved without a question, while one that could not be
// read leaves its reason behind, and may_replace asks because of it.
void load_title() {
    state.message.clear();
    state.title = formats::TitleFile{};
    state.title_file_unreadable.clear();
    state.name_file_unreadable.clear();
    std::string text;
    const platform::ReadResult title_read = platform::read_data_file("zeb_t.dat", text);
    const std::string fresh = ": a fresh title is shown; saving writes a new zeb_t.dat.";
    if (title_read == platform::ReadResult::missing) {
        state.message = "zeb_t.dat: file not found" + fresh;
    } else if (title_read == platform::ReadResult::ok) {
        try {
            formats::ItemFile file;
            formats::open_item_text(file, "zeb_t.dat", text);
            state.title = formats::read_title_file(file);
        } catch (const formats::FileError& e) {
            state.title = formats::TitleFile{};
            state.message = e.what() + fresh;
        }
    } else {
        state.title_file_unreadable = platform::read_result_reason(title_read);
        state.message = "zeb_t.dat " + state.title_file_unreadable + ": a fresh title is shown.";
    }
    // A missing or empty dosname.dat leaves the name empty, which save_title takes to mean that
    // there is no name file to write.
    state.game_name.clear();
    const platform::ReadResult name_read = platform::read_data_file("dosname.dat", text);
    if (name_read == platform::ReadResult::ok) {
        try {
            formats::ItemFile file;
            formats::open_item_text(file, "dosname.dat", text);
            state.game_name = formats::read_text(file);
        } catch (const formats::FileError&) {
            // An empty dosname.dat: the author gives the name.
        }
    } else if (name_read != platform::ReadResult::missing) {
        state.name_file_unreadable = platform::read_result_reason(name_read);
        // Added to the message, not put in its place, so that news about zeb_t.dat from the first
        // half is still shown.
        state.message += (state.message.empty() ? "" : " ") + std::string("dosname.dat ") + state.name_file_unreadable +
                         ": no file name is shown.";
    }
    if (!state.title_file_unreadable.empty() || !state.name_file_unreadable.empty())
        state.message += " Saving asks before replacing what cannot be read.";
    // These copies are what title_changed compares with, so they are taken once both files are in.
    // The history is emptied along with them, so undo cannot reach back to a title from an earlier
    // visit.
    state.saved_title = state.title;
    state.saved_game_name = state.game_name;
    forget_edits(state.title_history);
}

// The cursor's cell is kept along with the contents, so an undo or redo also brings the author
// back to the field it concerns.
TitleEdit held_now() { return TitleEdit{state.title, state.game_name, state.title_row, state.title_column}; }

void put_back(const TitleEdit& edit) {
    state.title = edit.title;
    state.game_name = edit.game_name;
    state.title_row = edit.title_row;
    state.title_column = edit.title_column;
}

// Names the current cell for the undo and redo messages: row 2, column 1 gives "Line at y 91 face
// colour".
std::string field_name() {
    const std::string row = row_labels[state.title_row];
    return state.title_column == 1 ? row + " face colour" : state.title_column == 2 ? row + " edge colour" : row;
}

// Call this before the field is altered, since it stores the state as it stands at that moment.
// Called afterwards, it would record the new value and undo would change nothing.
void note_edit() { remember_edit(state.title_history, held_now(), field_name()); }

// The present state goes into step_edit in held, and the same variable supplies the state to put
// back. When there is no step to take, the function returns before put_back and the title stays as
// it is.
void undo_or_redo(UndoStepKind kind) {
    TitleEdit held = held_now();
    std::string what;
    if (!step_edit(state.title_history, kind, held, what)) {
        refuse(kind == UndoStepKind::undo ? "Nothing to undo: the title is as it was opened." : "Nothing to redo.");
        return;
    }
    put_back(held);
    state.message = (kind == UndoStepKind::undo ? "Undone: " : "Redone: ") + what + ".";
}

// Compares values and does not count edits, so undoing back to the saved title makes it unchanged
// again. Text still being typed is not seen here until take_entry stores it.
bool title_changed() { return state.title != state.saved_title || state.game_name != state.saved_game_name; }

// 0xDB is the solid block of the PC's code page 437, so two of them show as a bar in the
// foreground colour.
std::string swatch() { return std::string(1, char(0xDB)) + char(0xDB); }

void draw_cell(int row, int column) {
    const bool current = row == state.title_row && column == state.title_column;
    const int16_t foreground = current ? 15 : 7, background = current ? 1 : 0;
    const int16_t screen = screen_row(row);
    if (row == 6) {
        put_text(screen, text_column, padded(state.title.star_flag == 1 ? " Yes" : " No", 6), foreground, background);
        return;
    }
    if (column == 0) {
        // While a field is being typed in, its cell shows the entry; the stored value stays
        // untouched until take_entry accepts the entry.
        std::string text = current && state.typing ? state.entry : text_of(row);
        put_text(screen, text_column, " " + padded(text, size_t(title_text_length + 1)), foreground, background);
        return;
    }
    const int16_t colour = colour_of(row, column);
    const int16_t place = column == 1 ? face_column : edge_column;
    std::string text = current && state.typing ? state.entry : std::to_string(colour);
    put_text(screen, place, right_aligned(text, 3) + " ", foreground, background);
    // The mask keeps a value from the file within the sixteen text colours: 17 is drawn in colour
    // 1, though the number beside it still reads 17.
    put_text(screen, int16_t(place + 4), swatch(), int16_t(colour & 15), colour == 0 ? 7 : 0);
}

void draw_title_form() {
    for (int row = 0; row < title_rows; ++row) {
        put_text(screen_row(row), 2, row_labels[row]);
        for (int column = 0; column < columns_of(row); ++column) draw_cell(row, column);
    }
    put_text(15, 2, padded(row_help(), 78));
    // The blank is as long as the notice, 20 characters, so it wipes the notice once the title
    // matches the saved one.
    put_text(13, 2, title_changed() ? "(changed, not saved)" : padded("", 20));
    if (state.typing) {
        // A text begins one cell after text_column, so with "ZEB" typed the cursor goes to 18 + 1
        // + 3 = 22. Colours are right-aligned in three cells, so there the cursor stays just
        // behind the last digit.
        const int16_t column = state.title_column == 0 ? int16_t(text_column + 1 + state.entry.size())
                               : state.title_column == 1 ? int16_t(face_column + 3)
                                                         : int16_t(edge_column + 3);
        platform::text_locate(screen_row(state.title_row), column);
    }
    platform::text_cursor(state.typing);
}

// Draws the fixed parts and then the form. The main loop repeats only the form and the message, so
// whatever takes over the whole screen, such as the help or the preview, has to be followed by a
// call to this.
void draw_title_screen() {
    draw_header("Title Maker");
    put_text(3, 62, "(dosname.dat)");
    put_text(form_row, 2, "Line");
    put_text(form_row, text_column + 1, "Text (zeb_t.dat)");
    put_text(form_row, face_column, "Face");
    put_text(form_row, edge_column, "Edge");
    put_text(17, 2, "Cursor keys move. Type to replace a field, Enter to change it; Enter takes it.");
    put_text(18, 2, "F5: preview the title screen   Ctrl+Z/Ctrl+Y: undo/redo");
    put_text(19, 2, "F2 or Ctrl+S: save   Esc: back to the main menu   F1: help");
    draw_message();
    draw_title_form();
}

// What the Title Maker takes for a file name: DOS's characters, but none past ASCII, which the
// keyboard of a modern machine would bring in some other code page.
bool dos_name_character(char c) { return static_cast<unsigned char>(c) < 128 && platform::dos_name_character(c); }

// A typed character for the current field, or why it is refused.
std::string typed_fault(char& c) {
    if (state.title_row == 0) {
        // The character comes in by reference, so title_key appends the capital and not the letter
        // as typed.
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (!dos_name_character(c))
            return std::string("A DOS file name holds letters, digits and ") + platform::dos_name_symbols + " only.";
        // Only the first character is tested: "A-B" is accepted, "-AB" is not.
        if (c == '-' && state.entry.empty()) return "A file name starting with - would read as an option to the archivers.";
        if (state.entry.size() >= size_t(game_name_length)) return "The file name has at most 8 characters.";
        return "";
    }
    if (state.title_column != 0) {
        if (c < '0' || c > '9') return "Colours are numbers from 0 to 15.";
        // Two digits still let 16 to 99 through; take_entry refuses those when the field is left.
        if (state.entry.size() >= 2) return "Colours are numbers from 0 to 15.";
        return "";
    }
    if (c == '"') return "zeb_t.dat cannot keep a double quote in a text.";
    if (state.entry.size() >= size_t(title_text_length)) return "The title screen shows at most 40 characters a line.";
    return "";
}

// Moves the typed entry into the title or the name. False means it was refused: typing stays on
// with the entry intact, and the caller must not carry out the key that led here. With nothing
// being typed it returns true at once.
bool take_entry() {
    if (!state.typing) return true;
    if (state.title_row == 0 && state.entry.empty()) {
        refuse("The game needs a file name.");
        return false;
    }
    if (state.title_column != 0) {
        // An emptied colour field becomes -1, which the range test below refuses; std::stoi would
        // throw on an empty string.
        const int colour = state.entry.empty() ? -1 : std::stoi(state.entry);
        if (colour < 0 || colour > 15) {
            refuse("Colours are numbers from 0 to 15.");
            return false;
        }
        int16_t& field = colour_of(state.title_row, state.title_column);
        // Only a real change is noted, so retyping the same value adds no undo step: "07" over a
        // stored 7 leaves the history alone.
        if (field != colour) {
            note_edit();
            field = int16_t(colour);
        }
    } else {
        std::string& field = text_of(state.title_row);
        if (field != state.entry) {
            note_edit();
            field = state.entry;
        }
    }
    state.typing = false;
    state.entry.clear();
    state.message.clear();
    return true;
}

// The author's yes to replacing a file that could not be read.
bool may_replace() {
    if (!state.title_file_unreadable.empty() &&
        !ask_yes_no("Replace the zeb_t.dat that cannot be read (Y/N)?", "zeb_t.dat " + state.title_file_unreadable + "."))
        return false;
    // With an empty name save_title does not write dosname.dat, so there is nothing to ask about.
    // A no to the first question ends the matter before this one is put.
    if (!state.name_file_unreadable.empty() && !state.game_name.empty() &&
        !ask_yes_no("Replace the dosname.dat that cannot be read (Y/N)?",
                    "dosname.dat " + state.name_file_unreadable + "."))
        return false;
    return true;
}

// Both files, or neither: the name and the title belong to one game.
bool save_title() {
    if (!may_replace()) {
        state.message = "Not saved: zeb_t.dat and dosname.dat are as they were.";
        return false;
    }
    std::vector<std::pair<std::string, std::string>> files = {{"zeb_t.dat", formats::title_file_text(state.title)}};
    // An empty name leaves dosname.dat out of the list, so an existing file is not overwritten
    // with a blank record.
    if (!state.game_name.empty()) files.emplace_back("dosname.dat", formats::record({state.game_name}));
    std::string reason;
    if (!platform::replace_files(files, reason)) {
        refuse("Not saved: " + reason + "; zeb_t.dat and dosname.dat are as they were.");
        return false;
    }
    // The saved copies move on only after the files are replaced, so after a failed save the title
    // still counts as changed.
    state.saved_title = state.title;
    state.saved_game_name = state.game_name;
    state.title_file_unreadable.clear();
    // If the name was not written, the unreadable dosname.dat is still there, and the reason is
    // kept so that a later save with a name asks first.
    if (!state.game_name.empty()) state.name_file_unreadable.clear();
    state.message = state.game_name.empty() ? "Saved zeb_t.dat; the game still needs a file name."
                                            : "Saved zeb_t.dat and dosname.dat.";
    return true;
}

// The title screen as the game shows it, drawn by the runner, until a key.
void preview_title() {
    if (platform::select_display(2) != 0 || platform::set_display_mode(1) != 0) {
        refuse("The preview needs the EGA graphics mode, which this display refuses.");
        return;
    }
    platform::set_draw_op(0);
    platform::set_clipping(0);
    platform::select_font(3, 1);
    platform::set_text_justify(2, 2);
    platform::show_page(0);
    // Drawing begins on page 1 while page 0 is shown, so the first frame is not seen half drawn.
    platform::set_draw_page(1);
    // The runner's own title state is overwritten with the title being edited, unsaved changes
    // included. title_key has already called take_entry, so a field just typed is in it too.
    runner::state.title = runner::title_data(state.title);
    runner::state.star_count = 20;
    runner::place_stars();
    // Keys still waiting are dropped, or one of them would end the preview as soon as it began.
    platform::flush_keyboard();
    try {
        if (state.title.star_flag != 1) {
            // Nothing moves: one frame, then the wait costs nothing.
            runner::draw_title_frame();
            runner::show_frame();
            (void)platform::wait_key();
        } else {
            for (;;) {
                // The frame's start is taken before drawing and pace_frame comes last, so the
                // pacing can count the drawing time. A key ends the loop before that wait.
                runner::state.frame_start = platform::get_time_ms();
                runner::draw_title_frame();
                runner::show_frame();
                if (!platform::read_key().empty()) break;
                runner::pace_frame();
            }
        }
    } catch (const platform::CloseRequested&) {
        // The question about unsaved changes is asked on the text screen.
        platform::set_display_mode(0);
        draw_title_screen();
        throw;
    }
    // This restores text mode only; title_key redraws the form after the call.
    platform::set_display_mode(0);
}

// Moves by one row or one column. A step off the form rings the bell and leaves the cursor in
// place.
void move_cell(int rows, int columns) {
    const int row = state.title_row + rows;
    if (row < 0 || row >= title_rows) {
        platform::console_bell();
        return;
    }
    int column = state.title_column + columns;
    if (column < 0 || column >= columns_of(row)) {
        if (columns != 0) {
            platform::console_bell();
            return;
        }
        // Reached only by moving up or down into a row with fewer columns: from the edge colour of
        // row 4, down lands on column 0 of row 5.
        column = columns_of(row) - 1;
    }
    state.title_row = row;
    state.title_column = column;
}

// True means the Title Maker may be left. Answering no drops the changes and leaves, while a save
// that fails or is declined returns false and keeps the author here with the title intact.
bool leave_title() {
    if (!title_changed()) return true;
    if (!ask_yes_no("Save changes (Y/N)?")) return true;
    return save_title();
}

// One key; true when the Title Maker is left.
bool title_key(const std::string& key) {
    if (state.title_row == 6 && !state.typing && (key == " " || key == platform::key::enter)) {
        note_edit();
        // Any flag other than 1 counts as off, as in draw_cell, so the first switch always gives
        // 1.
        state.title.star_flag = state.title.star_flag == 1 ? 0 : 1;
        return false;
    }
    // The cast to unsigned lets bytes from 128 up through, so typed_fault decides on them; a
    // signed char would make them negative and fail the test.
    const bool printable = key.size() == 1 && uint8_t(key[0]) >= 32 && key[0] != 127;
    if (printable && state.title_row != 6) {
        char c = key[0];
        // The first character typed replaces the old value, and the entry is emptied before
        // typed_fault because its length checks look at it. If the character is refused, typing
        // stays off and the field keeps its value.
        if (!state.typing) state.entry.clear();
        const std::string fault = typed_fault(c);
        if (!fault.empty()) {
            refuse(fault);
            return false;
        }
        state.typing = true;
        state.entry += c;
        return false;
    }
    if (key == platform::key::backspace && state.typing) {
        if (!state.entry.empty()) state.entry.pop_back();
        return false;
    }
    // The first Esc only drops the typing; another one is needed to leave.
    if (key == platform::key::escape && state.typing) {
        state.typing = false;
        state.entry.clear();
        state.message.clear();
        return false;
    }
    if (key == platform::key::enter && !state.typing && state.title_row != 6) {
        // Change the field: typing goes on from what it holds.
        state.typing = true;
        state.entry = state.title_column == 0 ? text_of(state.title_row)
                                              : std::to_string(colour_of(state.title_row, state.title_column));
        return false;
    }
    const TitleCommand command = title_command(key);
    // Ctrl+Z undoes the typing itself.
    if (state.typing && command == TitleCommand::undo) {
        state.typing = false;
        state.entry.clear();
        state.message = "The typing was dropped.";
        return false;
    }
    // Every command, and Enter too, first stores what was typed. If the entry is refused the
    // command is skipped, so the cursor cannot leave a field with a bad value.
    if (!take_entry()) return false;
    switch (command) {
    case TitleCommand::up: move_cell(-1, 0); break;
    case TitleCommand::down: move_cell(1, 0); break;
    case TitleCommand::left: move_cell(0, -1); break;
    case TitleCommand::right: move_cell(0, 1); break;
    case TitleCommand::preview:
        preview_title();
        draw_title_screen();
        break;
    case TitleCommand::undo: undo_or_redo(UndoStepKind::undo); break;
    case TitleCommand::redo: undo_or_redo(UndoStepKind::redo); break;
    case TitleCommand::save: save_title(); break;
    case TitleCommand::leave: return leave_title();
    case TitleCommand::none:
        if (key == platform::key::function(1)) {
            show_help(HelpTopic::title_maker);
            draw_title_screen();
        } else if (key != platform::key::enter) {
            platform::console_bell();
        }
        break;
    }
    return false;
}

}  // namespace

// Runs the screen until title_key reports that it is left, redrawing the message and the form
// after each key.
void title_maker() {
    state.screen = Screen::title_maker;
    state.title_row = 0;
    state.title_column = 0;
    state.typing = false;
    load_title();
    draw_title_screen();
    try {
        for (;;) {
            if (title_key(platform::wait_key())) break;
            draw_message();
            draw_title_form();
        }
    } catch (const platform::CloseRequested&) {
        (void)take_entry();
        (void)leave_title();
        // The close request travels on to the caller once the typed entry has been taken and the
        // question about saving put. Both results are ignored, so a refused entry is lost and a
        // failed save does not stop the closing.
        throw;
    }
    state.screen = Screen::menu;
    // Cleared so that the last message from here does not appear on the menu.
    state.message.clear();
}

}  // namespace kit
