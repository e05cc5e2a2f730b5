// The four wizard screens: method, kind, floppy and confirm. A key a screen does not offer beeps and
// draws the screen again; at the drive question it only beeps.
#include "packer/screens.h"

#include "packer/names.h"
#include "packer/state.h"
#include "platform/console.h"

namespace packer {

namespace {

// Shows the packer's menus and turns single keys into the choices held in the shared wizard
// record. Each screen function draws its page, waits for a key, stores what that key chose and
// returns the Step that the loop in zebwrap_main runs next. Later screens print what earlier ones
// stored, so a first pass has to go through method, kind, floppy and confirm in that order. The
// confirm screen only reads the record.
constexpr const char* title_bar = " ZEB Ver 1.1 - The Game Packer";
// Its 75 characters fit the 80-column bottom row; more than 80 would wrap there and scroll the
// screen.
constexpr const char* maker_notice = " ZEB construction kit: the packer of the ZEB project, free to use and share";

void line(const std::string& text = "") { platform::text_print_line(text); }

void method_selected_line() { line(wizard.method + " compression method selected."); }

void make_line() {
    if (wizard.kind == archive_file) {
        line("Make " + wizard.method + " archive file.");
    } else {
        line("Make " + wizard.method + " self-extracting file.");
    }
}

void archive_filename_line() {
    // Uses the game name that floppy_screen read last; confirm_screen shows it without reading
    // again.
    line("Archive filename: " + final_name(wizard.game_name, wizard.method, wizard.kind));
}

// The drive question: only A or B answers it; any other key beeps and the question stays as it is.
void ask_drive() {
    // The menu's prompt still holds the cursor on row 15, so this ends that row, leaves row 16
    // blank and puts the question on row 17.
    empty_line();
    floppy_prompt(" Use floppy drive <A> or <B>? ");
    for (;;) {
        const std::string key = read_choice();
        if (key == "A" || key == "B") {
            // The colon is stored too, so "b" typed here becomes "B:" in the record.
            wizard.drive = key + ":";
            return;
        }
        platform::console_bell();
    }
}

}  // namespace

void draw_header() {
    // Clearing fills the cells with the current colours, which is why both prompts must put back 7
    // on 0 before the next screen is drawn.
    platform::text_clear();
    platform::text_color(8, 0);
    platform::text_locate(25, 1);
    platform::text_print(maker_notice);
    platform::text_locate(1, 1);
    platform::text_color(15, 1);
    std::string bar = title_bar;
    // The title's 30 characters are padded with 48 blanks, because only printed cells take the
    // bar's colours.
    bar.resize(78, ' ');
    line(bar);
    platform::text_color(7, 0);
    line();
}

void selection_prompt(const std::string& text) {
    platform::text_color(15, 1);
    platform::text_print(text);
    // Cells keep the colours they were printed with, so this changes only what is printed
    // afterwards.
    platform::text_color(7, 0);
}

void floppy_prompt(const std::string& text) {
    platform::text_color(15, 4);
    platform::text_print(text);
    platform::text_color(7, 0);
}

void empty_line() {
    // A prompt leaves the cursor on its row: that row is ended first.
    if (platform::text_column() != 1) line();
    line();
}

// Folds a to z in place, so "q" comes back as "Q" and the screens need to test capitals only. They
// compare whole strings: an empty key or one of several characters matches no choice.
std::string read_choice() {
    std::string key = platform::wait_key();
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return key;
}

Step method_screen() {
    for (;;) {
        draw_header();
        line("A) Use LZH (compression utility files that come with the ZEB)");
        line("B) Use ZIP (requires PKZIP.EXE & ZIP2EXE.EXE in current sub-directory)");
        line("Q) Quit and return to the ZEB main menu.");
        empty_line();
        selection_prompt(" Select <A>, <B> or <Q> ");
        const std::string key = read_choice();
        if (key == "A" || key == "B") {
            // The string itself is the choice: it is printed in later screens and passed to
            // final_name, so its spelling matters.
            wizard.method = key == "A" ? "LZH" : "ZIP";
            return Step::kind;
        }
        if (key == "Q") return Step::quit;
        platform::console_bell();
    }
}

Step kind_screen() {
    for (;;) {
        draw_header();
        method_selected_line();
        empty_line();
        line("A) Make " + wizard.method + " archive file.");
        line("B) Make " + wizard.method + " self-extracting file.");
        line("C) Re-select compression method.");
        line("Q) Quit and return to the ZEB main menu.");
        empty_line();
        selection_prompt(" Select <A> thru <C> or <Q> ");
        const std::string key = read_choice();
        if (key == "A" || key == "B") {
            wizard.kind = key == "A" ? archive_file : self_extracting_file;
            return Step::floppy;
        }
        if (key == "C") return Step::method;
        if (key == "Q") return Step::quit;
        platform::console_bell();
    }
}

Step floppy_screen() {
    for (;;) {
        // Read inside the loop, so every redraw, also after a wrong key, shows the current name;
        // it must come before archive_filename_line.
        read_game_name();
        draw_header();
        method_selected_line();
        make_line();
        archive_filename_line();
        empty_line();
        line("Note: To change the file name, return to ZEB and use the Title Maker feature.");
        empty_line();
        line("A) Copy final archive to floppy and REMOVE from hard drive.");
        line("B) Copy final archive to floppy and LEAVE ON hard drive.");
        line("C) Don't copy final archive to floppy.");
        line("D) Re-select compression method.");
        line("Q) Quit and return to the ZEB main menu.");
        empty_line();
        selection_prompt(" Select <A> thru <D> or <Q> ");
        const std::string key = read_choice();
        if (key == "A" || key == "B") {
            wizard.floppy_choice = key == "A" ? copy_and_remove : copy_and_leave;
            ask_drive();
            return Step::confirm;
        }
        if (key == "C") {
            // The drive keeps its earlier value here, so floppy_choice has to be tested before
            // drive is used.
            wizard.floppy_choice = no_copy;
            return Step::confirm;
        }
        if (key == "D") return Step::method;
        if (key == "Q") return Step::quit;
        platform::console_bell();
    }
}

Step confirm_screen() {
    for (;;) {
        draw_header();
        method_selected_line();
        make_line();
        archive_filename_line();
        if (wizard.floppy_choice == no_copy) {
            line("Archive will NOT be copied to floppy.");
        } else {
            line("Archive will be copied to floppy drive " + wizard.drive);
        }
        // A separate test from the one above: copy_and_leave prints "copied" and then "NOT
        // removed", while no_copy prints both NOT lines.
        if (wizard.floppy_choice == copy_and_remove) {
            line("Archive will be REMOVED from hard drive when done.");
        } else {
            line("Archive will NOT be removed from hard drive when done.");
        }
        empty_line();
        line("A) Pack game now (above options are correct).");
        line("B) Re-select compression method.");
        line("Q) Quit and return to the ZEB main menu.");
        empty_line();
        selection_prompt(" Select <A>, <B> or <Q> ");
        const std::string key = read_choice();
        // Nothing is packed here: the wizard loop calls pack_game on this step and then returns to
        // the method screen.
        if (key == "A") return Step::pack;
        if (key == "B") return Step::method;
        if (key == "Q") return Step::quit;
        platform::console_bell();
    }
}

}  // namespace packer
