// The packing run. The command lines go to the platform's command interpreter and run to the end;
// their results are not looked at: what the archivers and copy print is all the user sees of them.
// Only before removing the packed file is the floppy looked at, for the copy itself.
#include "packer/packing.h"

#include <vector>

#include "formats/game_config.h"
#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "packer/names.h"
#include "packer/screens.h"
#include "packer/state.h"
#include "platform/console.h"
#include "platform/dos.h"

namespace packer {

namespace {

// The runner as the kit's directory holds it: "the", the byte 0xFF, "game.dat".
const std::string runner_file = "the\xFFgame.dat";
const std::string wave_file = "wave.\xFF\xFF\xFF";

// The fixed files 2 to 10, each with the blank that goes before it on the command line.
const std::string fixed_files[] = {" " + wave_file, " game.cfg",    " zeb_t.dat",  " zeb_i.dat", " zeb_m.dat",
                                   " story.txt",     " victory.txt", " readme.txt", " ship.lst"};

void line(const std::string& text) { platform::text_print_line(text); }

void add_file(const std::string& archive, const std::string& blank_and_file) {
    if (wizard.method == "LZH") {
        platform::run_command("Lharc a " + archive + blank_and_file);
    } else {
        platform::run_command("Pkzip -ex " + archive + blank_and_file);
    }
}

void delete_or_fail(const std::string& name) {
    if (!platform::delete_file(name)) platform::fail(name + ": cannot be deleted: file not found");
}

void reset_game_config() {
    std::string reason;
    // By rename over the author's file, whatever the case of its name.
    if (!platform::replace_file("game.cfg", formats::default_game_config(), reason))
        platform::fail("game.cfg: cannot be written: " + reason);
}

// The copy really happened when the drive holds the file with the same bytes as the hard disk's.
bool copied_to_floppy(const std::string& final_file) {
    std::vector<uint8_t> here, there;
    return platform::read_file(final_file, here) && platform::read_drive_file(wizard.drive, final_file, there) &&
           here == there;
}

void copy_to_floppy(const std::string& final_file, const std::string& archive) {
    platform::console_bell();
    draw_header();
    floppy_prompt(" Insert floppy disk to receive archive file in floppy drive " + wizard.drive + " ");
    empty_line();
    line("Press any key to start copy procedure...");
    platform::flush_keyboard();
    platform::wait_key();
    empty_line();
    line("Copying...");
    platform::run_command("copy " + final_file + " " + wizard.drive);
    if (wizard.floppy_choice != copy_and_remove) return;
    if (!platform::file_exists(final_file)) platform::fail(final_file + ": cannot be deleted: file not found");
    // Only a copy that is really on the floppy lets the hard disk's go: a failed copy would otherwise
    // lose the only one.
    if (!copied_to_floppy(final_file)) {
        empty_line();
        line("The copy on floppy drive " + wizard.drive + " is missing or differs:");
        line("archive file kept on hard drive.");
        return;
    }
    delete_or_fail(final_file);
    if (wizard.kind == self_extracting_file) delete_or_fail(archive);
    empty_line();
    line("Archive file removed from hard drive.");
}

}  // namespace

void pack_game() {
    // Every name of the ship list is checked before the first command: a refusal half-way would
    // leave a partial archive under the real archive's name.
    const std::array<std::string, 7> items = read_ship_items();
    std::string name8 = read_game_name();
    draw_header();
    line("Making final game EXE file...");
    platform::run_command("copy " + runner_file + " " + game_program_name(name8));

    reset_game_config();

    draw_header();
    line("Paking game...please be patient...");

    name8 = read_game_name();
    const std::string archive = archive_name(name8, wizard.method, wizard.kind);
    const std::string game_program = game_program_name(name8);

    draw_header();
    add_file(archive, " " + game_program);
    delete_or_fail(game_program);

    for (const std::string& file : fixed_files) {
        draw_header();
        add_file(archive, file);
    }

    for (const std::string& item : items) {
        draw_header();
        add_file(archive, " " + item);
    }
    for (const std::string& item : items) {
        const std::string definition = formats::ship_definition_name(item);
        draw_header();
        add_file(archive, " " + definition);
    }

    if (wizard.kind == self_extracting_file) {
        platform::text_clear();
        if (wizard.method == "LZH") {
            platform::run_command("Lharc s /x " + archive);
        } else {
            platform::run_command("zip2exe -j " + archive);
        }
    }

    name8 = read_game_name();
    const std::string final_file = final_name(name8, wizard.method, wizard.kind);
    if (wizard.floppy_choice != no_copy) copy_to_floppy(final_file, archive);

    platform::console_bell();
    empty_line();
    line("Game packing complete! Press any key...");
    platform::flush_keyboard();
    platform::wait_key();
}

}  // namespace packer
