// The texts editor: a choice of the author's three text files and the labels of the menu and the
// information screens, and the line editor of the text files in code page 437, which marks the
// page breaks the runner's text viewer will make and previews a page as the game shows it.
#include <algorithm>

#include "formats/item_file.h"
#include "formats/screen_files.h"
#include "kit/comforts.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "kit/text_lines.h"
#include "kit/undo.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"
#include "runner/screens/game_data.h"
#include "runner/screens/screens.h"

namespace kit {

namespace {

constexpr size_t line_width = 40;        // what the 320-pixel screen shows of a line in the 8 x 8 font
constexpr int16_t view_row = 3;          // the first row of the lines
constexpr int16_t view_rows = 18;
constexpr int16_t text_column = 12;      // where a line's first character stands
constexpr char end_of_file_mark = '\x1a';

const char* const text_names[3] = {"story.txt", "victory.txt", "readme.txt"};

// The document of the line editor: its lines and the cursor, which an undo puts back too.
struct Lines {
    std::vector<std::string> lines{""};
    int row = 0;
    int column = 0;
};

struct LineEditor {
    std::string name;
    Lines document;
    TextFile opened;           // as read, to say whether anything changed
    UndoHistory<Lines> history;
    bool typing_run = false;   // the last step typed at the cursor: the next character joins it
    int top = 0;               // the first display row shown
};

LineEditor editor;

TextFile current_file() {
    TextFile file;
    file.lines = editor.document.lines;
    // An editor always holds a line; a text of one empty line is the empty file.
    if (file.lines.size() == 1 && file.lines[0].empty()) file.lines.clear();
    file.tail = editor.opened.tail;
    return file;
}

bool changed() { return current_file().lines != editor.opened.lines; }

// The runner's pages of the document: for each line, its page (from 0) and its place on it.
struct Place {
    int page = 0;
    int line = 0;
};
std::vector<Place> page_places(std::vector<int>& page_sizes) {
    formats::ItemFile file;
    formats::open_item_text(file, editor.name, joined_text(current_file()));
    const std::vector<std::vector<std::string>> pages = runner::text_file_pages(file);
    std::vector<Place> places;
    page_sizes.clear();
    for (size_t p = 0; p < pages.size(); ++p) {
        page_sizes.push_back(int(pages[p].size()));
        for (size_t l = 0; l < pages[p].size(); ++l) places.push_back({int(p), int(l)});
    }
    while (places.size() < editor.document.lines.size()) places.push_back({int(pages.size()), 0});
    return places;
}

// The display: a rule before each page, then its lines. Each display row is a line (>= 0) or the
// rule before a page (-1 - page).
std::vector<int> display_rows(const std::vector<Place>& places) {
    std::vector<int> rows;
    for (size_t i = 0; i < editor.document.lines.size(); ++i) {
        if (places[i].line == 0) rows.push_back(-1 - places[i].page);
        rows.push_back(int(i));
    }
    return rows;
}

void draw_lines() {
    std::vector<int> page_sizes;
    const std::vector<Place> places = page_places(page_sizes);
    const std::vector<int> rows = display_rows(places);
    const Lines& d = editor.document;
    int cursor_display = 0;
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r] == d.row) cursor_display = int(r);
    if (cursor_display < editor.top + 1) editor.top = std::max(0, cursor_display - 1);
    if (cursor_display >= editor.top + view_rows) editor.top = cursor_display - view_rows + 1;
    for (int16_t r = 0; r < view_rows; ++r) {
        const int16_t screen_row = int16_t(view_row + r);
        const size_t at = size_t(editor.top + r);
        if (at >= rows.size()) {
            put_text(screen_row, 1, padded("", 80));
            continue;
        }
        if (rows[at] < 0) {
            const int page = -1 - rows[at];
            const std::string size =
                size_t(page) < page_sizes.size() ? std::to_string(page_sizes[size_t(page)]) + " lines" : "";
            const std::string rule = std::string(10, char(0xC4)) + " page " + std::to_string(page + 1) + " " + size + " ";
            put_text(screen_row, 1, padded(rule + std::string(50, char(0xC4)), 80), 8, 0);
            continue;
        }
        const std::string& line = d.lines[size_t(rows[at])];
        const Place place = places[size_t(rows[at])];
        put_text(screen_row, 1, right_aligned(std::to_string(place.line + 1), 3) + "       ", 8, 0);
        const std::string text = shown_text(line);
        put_text(screen_row, text_column, padded(text.substr(0, std::min(text.size(), line_width)), line_width), 15, 1);
        // What runs off the screen in the game shows in red.
        const std::string rest = text.size() > line_width ? text.substr(line_width) : "";
        put_text(screen_row, int16_t(text_column + line_width), padded(rest, 80 - text_column - line_width + 1), 12, 0);
        if (line == "*") put_text(screen_row, 5, "end", 14, 0);
    }
    const Place here = places[size_t(d.row)];
    put_text(22, 2, padded("Line " + std::to_string(d.row + 1) + " of " + std::to_string(d.lines.size()) + ", page " +
                               std::to_string(here.page + 1) + " line " + std::to_string(here.line + 1) + ", column " +
                               std::to_string(d.column + 1) + (changed() ? "   (changed, not saved)" : ""),
                           78));
    // The cursor: the cell where the next character goes, shown steady in dark on grey. A blinking
    // text cursor would have the window drawn anew at every blink while the author reads.
    const std::string& line = d.lines[size_t(d.row)];
    const std::string under = size_t(d.column) < line.size() ? shown_text(line.substr(size_t(d.column), 1)) : " ";
    put_text(int16_t(view_row + cursor_display - editor.top), int16_t(text_column + d.column), under, 0, 7);
    platform::text_cursor(false);
}

void draw_editor_screen() {
    draw_header("Texts: " + editor.name);
    put_text(2, 2, "F1 help  F2 save  F4 character  F5 preview  Ctrl+Z undo  Ctrl+Y redo  Esc back", 7, 0);
    draw_message();
    draw_lines();
}

bool load_text(const std::string& name) {
    editor = LineEditor{};
    editor.name = name;
    std::string bytes;
    const platform::ReadResult result = platform::read_data_file(name, bytes);
    if (result == platform::ReadResult::missing) {
        state.message = "There is no " + name + " yet: saving makes one.";
    } else if (result != platform::ReadResult::ok) {
        // Never replaced unasked: the author mends it first.
        refuse(name + " " + platform::read_result_reason(result) + ": it cannot be edited here.");
        return false;
    } else {
        state.message.clear();
    }
    editor.opened = split_text(name, bytes);
    if (!editor.opened.lines.empty()) editor.document.lines = editor.opened.lines;
    return true;
}

bool save_text() {
    std::string reason;
    const TextFile file = current_file();
    if (!platform::replace_file(editor.name, joined_text(file), reason)) {
        refuse(editor.name + " could not be written: " + reason);
        return false;
    }
    editor.opened = file;
    state.message = "Saved " + editor.name + ".";
    return true;
}

// A step about to change the document: the document before it goes to the history, unless the
// step goes on typing where the last one typed.
void step(bool typing) {
    if (!(typing && editor.typing_run)) remember_edit(editor.history, editor.document, typing ? "typing" : "an edit");
    editor.typing_run = typing;
}

void move_to_line(int row) {
    Lines& d = editor.document;
    d.row = std::clamp(row, 0, int(d.lines.size()) - 1);
    d.column = std::min(d.column, int(d.lines[size_t(d.row)].size()));
}

void type_character(char c) {
    Lines& d = editor.document;
    std::string& line = d.lines[size_t(d.row)];
    if (line.size() >= line_width) {
        refuse("A line shows 40 characters across the screen: Enter starts a new one.");
        return;
    }
    step(true);
    line.insert(size_t(d.column), 1, c);
    d.column += 1;
    state.message.clear();
}

void split_line() {
    step(false);
    Lines& d = editor.document;
    std::string& line = d.lines[size_t(d.row)];
    const std::string rest = line.substr(size_t(d.column));
    line.erase(size_t(d.column));
    d.lines.insert(d.lines.begin() + d.row + 1, rest);
    d.row += 1;
    d.column = 0;
}

void backspace() {
    Lines& d = editor.document;
    if (d.column == 0 && d.row == 0) {
        platform::console_bell();
        return;
    }
    step(false);
    if (d.column > 0) {
        d.lines[size_t(d.row)].erase(size_t(d.column - 1), 1);
        d.column -= 1;
        return;
    }
    const std::string line = d.lines[size_t(d.row)];
    d.lines.erase(d.lines.begin() + d.row);
    d.row -= 1;
    d.column = int(d.lines[size_t(d.row)].size());
    d.lines[size_t(d.row)] += line;
}

void delete_forward() {
    Lines& d = editor.document;
    std::string& line = d.lines[size_t(d.row)];
    if (size_t(d.column) >= line.size() && size_t(d.row) + 1 >= d.lines.size()) {
        platform::console_bell();
        return;
    }
    step(false);
    if (size_t(d.column) < line.size()) {
        line.erase(size_t(d.column), 1);
        return;
    }
    line += d.lines[size_t(d.row + 1)];
    d.lines.erase(d.lines.begin() + d.row + 1);
}

void remove_line() {
    step(false);
    Lines& d = editor.document;
    d.lines.erase(d.lines.begin() + d.row);
    if (d.lines.empty()) d.lines.push_back("");
    move_to_line(d.row);
    d.column = 0;
}

// F4: a character by its code page 437 number, for the letters a modern keyboard does not type.
void ask_character() {
    put_text(23, 1, padded("", 80));
    put_text(24, 1, padded("", 80));
    put_text(23, 2, "Code page 437 character number (32..255, Enter alone cancels):");
    platform::text_locate(23, 67);
    platform::text_cursor(true);
    const std::string typed = platform::input_line(3);
    state.message.clear();
    if (typed.empty()) return;
    int number = -1;
    if (typed.find_first_not_of("0123456789") == std::string::npos) number = std::stoi(typed);
    if (number < 32 || number > 255 || number == 127) {
        refuse("Characters 32 to 255 (but 127) are what a text line shows.");
        return;
    }
    type_character(char(number));
    editor.typing_run = false;
}

// F5: the page of the cursor as the runner's text viewer shows it; PgUp and PgDn turn the pages.
void preview_page() {
    if (!enter_picture_mode()) {
        refuse("The preview needs the EGA graphics mode, which this display refuses.");
        return;
    }
    runner::state = runner::RunnerState{};
    try {
        formats::ItemFile info;
        formats::open_item_file(info, "zeb_i.dat");
        runner::state.info = runner::info_data(formats::read_info_file(info));
    } catch (const formats::FileError&) {
        runner::state.info = runner::info_data(formats::InfoFile{});
    }
    formats::ItemFile file;
    formats::open_item_text(file, editor.name, joined_text(current_file()));
    const std::vector<std::vector<std::string>> pages = runner::text_file_pages(file);
    std::vector<int> sizes;
    int page = page_places(sizes)[size_t(editor.document.row)].page;
    try {
        for (;;) {
            platform::clear_page(0, 1);
            if (size_t(page) < pages.size()) runner::draw_text_page(editor.name, pages[size_t(page)]);
            runner::show_frame();
            const std::string key = platform::wait_key();
            if (key == platform::key::page_up && page > 0) --page;
            else if (key == platform::key::page_down && size_t(page) + 1 < pages.size()) ++page;
            else if (key != platform::key::page_up && key != platform::key::page_down) break;
        }
    } catch (const platform::CloseRequested&) {
        // The question about unsaved changes is asked on the text screen.
        platform::set_display_mode(0);
        runner::state = runner::RunnerState{};
        draw_editor_screen();
        throw;
    }
    platform::set_display_mode(0);
    runner::state = runner::RunnerState{};
}

bool leave_text() {
    if (!changed()) return true;
    platform::text_cursor(false);
    if (!ask_yes_no("Save changes (Y/N)?")) return true;
    return save_text();
}

// One key of the line editor; true when it is left.
bool line_key(const std::string& key) {
    Lines& d = editor.document;
    const bool printable = key.size() == 1 && uint8_t(key[0]) >= 32 && key[0] != 127;
    if (printable) {
        type_character(key[0]);
        return false;
    }
    if (key != platform::key::escape) editor.typing_run = false;
    if (key == platform::key::control('Z') || key == platform::key::control('Y')) {
        const bool undo = key == platform::key::control('Z');
        std::string what;
        if (!step_edit(editor.history, undo ? UndoStepKind::undo : UndoStepKind::redo, d, what))
            refuse(undo ? "Nothing to undo: the text is as it was opened." : "Nothing to redo.");
        else state.message = (undo ? "Undone: " : "Redone: ") + what + ".";
    } else if (key == platform::key::up) move_to_line(d.row - 1);
    else if (key == platform::key::down) move_to_line(d.row + 1);
    else if (key == platform::key::page_up) move_to_line(d.row - view_rows);
    else if (key == platform::key::page_down) move_to_line(d.row + view_rows);
    else if (key == platform::key::left) {
        if (d.column > 0) d.column -= 1;
        else if (d.row > 0) move_to_line(d.row - 1), d.column = int(d.lines[size_t(d.row)].size());
    } else if (key == platform::key::right) {
        if (size_t(d.column) < d.lines[size_t(d.row)].size()) d.column += 1;
        else if (size_t(d.row) + 1 < d.lines.size()) move_to_line(d.row + 1), d.column = 0;
    } else if (key == platform::key::home) d.column = 0;
    else if (key == platform::key::end) d.column = int(d.lines[size_t(d.row)].size());
    else if (key == platform::key::enter) split_line();
    else if (key == platform::key::backspace) backspace();
    else if (key == platform::key::del) delete_forward();
    else if (key == platform::key::control('K')) remove_line();
    else if (key == platform::key::function(1)) show_help(HelpTopic::text_lines), draw_editor_screen();
    else if (key == platform::key::function(2) || key == platform::key::control('S')) save_text();
    else if (key == platform::key::function(4)) ask_character();
    else if (key == platform::key::function(5)) preview_page(), draw_editor_screen();
    else if (key == platform::key::escape) return leave_text();
    else platform::console_bell();
    return false;
}

void draw_choice_screen() {
    draw_header("Texts");
    put_text(3, 2, "The words of the game: its three texts and the labels of its menu and story pages.");
    const char* const lines[5] = {"1) story.txt    the story, before the enemies are shown",
                                  "2) victory.txt  after the last wave", "3) readme.txt   menu entry 5",
                                  "4) Menu labels  zeb_m.dat: the seven entries, the frame, the colours",
                                  "5) Story heading and text colours  zeb_i.dat"};
    for (int16_t i = 0; i < 5; ++i) put_text(int16_t(6 + i), 4, lines[i]);
    put_text(12, 4, " Select <1> thru <5>, F1 help, Esc back ", 15, 1);
    draw_message();
}

}  // namespace

TextFile split_text(const std::string& name, const std::string& bytes) {
    TextFile file;
    const size_t mark = bytes.find(end_of_file_mark);
    if (mark != std::string::npos) file.tail = bytes.substr(mark);
    // The runner's own line reader, so a line is what the viewer will show.
    formats::ItemFile item_file;
    formats::open_item_text(item_file, name, bytes);
    while (item_file.position < item_file.text.size()) file.lines.push_back(formats::read_line(item_file));
    return file;
}

std::string joined_text(const TextFile& file) {
    std::string text;
    for (const std::string& line : file.lines) text += line + "\r\n";
    return text + file.tail;
}

void edit_text_lines(const std::string& name) {
    if (!load_text(name)) return;
    draw_editor_screen();
    try {
        for (;;) {
            if (line_key(platform::wait_key())) break;
            draw_message();
            draw_lines();
        }
    } catch (const platform::CloseRequested&) {
        (void)leave_text();
        throw;
    }
    platform::text_cursor(false);
    state.message.clear();
}

void texts_editor() {
    state.message.clear();
    draw_choice_screen();
    for (;;) {
        const std::string key = platform::wait_key();
        if (key == "1" || key == "2" || key == "3") edit_text_lines(text_names[key[0] - '1']);
        else if (key == "4" || key == "5") edit_labels(key == "4");
        else if (key == platform::key::function(1)) show_help(HelpTopic::texts_choice);
        else if (key == platform::key::escape) break;
        else {
            refuse("Choose 1 to 5, or Esc.");
            continue;
        }
        draw_choice_screen();
    }
    state.message.clear();
}

}  // namespace kit
