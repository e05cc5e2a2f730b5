// The kit's main menu: the choices of a game directory, the programs started in the menu's place
// (each of them starts zeb again when it ends), and the editors the menu runs itself.
#include <filesystem>

#include "formats/item_file.h"
#include "kit/comforts.h"
#include "kit/routines.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace kit {

namespace {

// Draws the menu, waits for a key and acts on it until Quit. zeb_main starts the platform and
// enters main_menu, which turns each key into a Choice through the same table that draw_menu
// prints. Separate programs go through start_program, while editors, the new game and the web page
// run here and are followed by a fresh draw_menu. Results and refusals travel in state.message,
// which draw_menu shows at the bottom of the screen.
enum class Choice { play, ship_editor, waves, ship_list, title_maker, texts, pack, new_game, web_page, quit, none };

// One row of the menu. The program name here only feeds the display and its "not in this
// directory" note; what is started is named again in main_menu's switch, so the two must agree.
struct MenuLine {
    const char* key;
    Choice choice;
    const char* text;
    const char* program;  // "" for the menu's own screens
};

const MenuLine menu_lines[] = {
    {"A", Choice::play, "Play the game", "zebrun"},
    {"B", Choice::ship_editor, "Ship editor", "zebhull"},
    {"C", Choice::waves, "Waves", ""},
    {"D", Choice::ship_list, "Ship list", ""},
    {"E", Choice::title_maker, "Title Maker", ""},
    {"F", Choice::pack, "Pack the game", "zebwrap"},
    {"G", Choice::new_game, "New game from the template", ""},
    {"T", Choice::texts, "Texts: story, victory, readme, menu labels", ""},
    {"W", Choice::web_page, "Web page", ""},
    {"Q", Choice::quit, "Quit", ""},
};

// The ten choices fill rows 7 to 16 and the prompt lands on row 18, after a blank row. More lines
// push the prompt down towards the message rows, 23 and 24.
constexpr int16_t first_choice_row = 7;

// An unreadable file counts as an empty name, so the menu can still be drawn in a directory
// without one.
std::string first_item(const std::string& file_name) {
    try {
        return formats::read_first_text(file_name);
    } catch (const formats::FileError&) {
        return "";
    }
}

void draw_menu() {
    draw_header("Main Menu");
    const std::string title = game_title();
    const std::string name = first_item("dosname.dat");
    put_text(3, 2, "Game:      " + (title.empty() ? std::string("(no title yet: see the Title Maker)") : title));
    put_text(4, 2, "File name: " + (name.empty() ? std::string("(none yet: see the Title Maker)") : name));
    int16_t row = first_choice_row;
    for (const MenuLine& line : menu_lines) {
        std::string text = std::string(line.key) + ") " + line.text;
        if (*line.program) {
            // Padding to 32 puts the program names in one column, at 34. It would also cut a
            // longer text, so a choice with a program needs a label of at most 29 characters after
            // its "A) ".
            text = padded(text, 32) + line.program;
            if (!platform::program_exists(line.program)) text += " (not in this directory)";
        }
        put_text(row++, 2, text);
    }
    put_text(int16_t(row + 1), 2, " Select <A> thru <G>, <T>, <W> or <Q>; F1 help ", 15, 1);
    draw_message();
}

// The match is exact and the table holds capitals, so the caller passes the key through upper_key
// first.
Choice choice_of(const std::string& key) {
    for (const MenuLine& line : menu_lines)
        if (key == line.key) return line.choice;
    return Choice::none;
}

// The program in the menu's place; it starts zeb again when it ends.
void start_program(const std::string& program) {
    // Checked before the screen is cleared, so a refusal leaves the menu standing and changes only
    // the message rows.
    if (!platform::program_exists(program)) {
        refuse(program + " is not in this directory, so it cannot be started.");
        return;
    }
    platform::text_color(7, 0);
    platform::text_clear();
    platform::text_print_line("One moment please...");
    platform::start_in_place(program);
}

void ask_new_game() {
    put_text(23, 1, padded("", 80));
    put_text(24, 1, padded("", 80));
    put_text(23, 2, "Directory for the new game (Enter alone to cancel):");
    platform::text_locate(24, 2);
    platform::text_cursor(true);
    // What is typed is a path as a shell would take it: "~/games/next" lies in the home directory.
    const std::string directory = platform::expand_home(platform::input_line(78));
    platform::text_cursor(false);
    if (directory.empty()) {
        // Drops any earlier message, or the redraw after a cancel would show it again.
        state.message.clear();
        return;
    }
    const std::string why = new_game(directory, platform::program_directory());
    if (!why.empty()) {
        platform::console_bell();
        state.message = why;
        return;
    }
    state.message = "A new game is laid out in " + directory + ": start zeb there to make it yours.";
}

// The game as one web page in the game directory, or the one line that says why not.
void write_web_page() {
    // An empty output name makes the export use NAME.html, which is why the message below takes
    // its name from web_page_name.
    const std::string why = export_web_page("", platform::program_directory());
    if (!why.empty()) {
        platform::console_bell();
        state.message = why;
        return;
    }
    state.message = "Wrote " + web_page_name() + ": the game in one page for any web browser.";
}

}  // namespace

std::string game_title() {
    try {
        formats::ItemFile file;
        formats::open_item_file(file, "zeb_t.dat");
        return formats::read_title_file(file).title.text;
    } catch (const formats::FileError&) {
        return "";
    }
}

void main_menu() {
    draw_menu();
    for (;;) {
        const std::string key = platform::wait_key();
        const Choice choice = choice_of(upper_key(key));
        switch (choice) {
        case Choice::play: start_program("zebrun"); break;
        case Choice::ship_editor: start_program("zebhull"); break;
        case Choice::pack: start_program("zebwrap"); break;
        case Choice::waves: wave_editor(); draw_menu(); break;
        case Choice::ship_list: ship_list_editor(); draw_menu(); break;
        case Choice::title_maker: title_maker(); draw_menu(); break;
        case Choice::texts: texts_editor(); draw_menu(); break;
        case Choice::new_game: ask_new_game(); draw_menu(); break;
        case Choice::web_page: write_web_page(); draw_menu(); break;
        case Choice::quit: return;
        case Choice::none:
            // F1 is not in the table, so it arrives here as none; it is compared as the key came,
            // before upper_key.
            if (key == platform::key::function(1)) {
                show_help(HelpTopic::menu);
                draw_menu();
                break;
            }
            refuse("Choose one of the letters shown.");
            break;
        }
    }
}

int zeb_main() {
    platform::start_platform("zeb");
    try {
        main_menu();
    } catch (const platform::CloseRequested&) {
        // A closed window leaves the way Quit does.
    }
    // Both ways out, Quit and a closed window, meet here, so the colours and screen are reset in
    // either case.
    platform::text_color(7, 0);
    platform::text_clear();
    platform::end_program(0);
}

}  // namespace kit
