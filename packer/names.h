// The game's name from dosname.dat and the file names built from it.
#pragma once
#include <array>
#include <string>

#include "packer/state.h"

namespace packer {

// Reads the first item of dosname.dat afresh, raised to upper case and cut to 8 characters, into
// wizard.game_name, and returns it. A missing file, or a name that is not a DOS file name, ends the
// program with a report.
std::string read_game_name();

std::string name7(const std::string& name8);
std::string game_program_name(const std::string& name8);                                   // NAME8.exe
std::string archive_name(const std::string& name8, const std::string& method, int16_t kind);  // what the archiver builds
std::string self_extracting_name(const std::string& name8);                                // NAME7_.EXE
// What is handed out, and the name the floppy and confirm screens show.
std::string final_name(const std::string& name8, const std::string& method, int16_t kind);

// The seven items of ship.lst, in list order; a missing or short list ends the program.
std::array<std::string, 7> read_ship_items();

}  // namespace packer
