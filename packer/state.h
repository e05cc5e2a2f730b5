// The packer's one state record: the wizard's choices, kept in memory from screen to screen until
// they are made again, and the game name as last read from dosname.dat.
#pragma once
#include <cstdint>
#include <string>

namespace packer {

// kind
constexpr int16_t archive_file = 0;
constexpr int16_t self_extracting_file = 1;
// floppy_choice
constexpr int16_t copy_and_remove = 0;
constexpr int16_t copy_and_leave = 1;
constexpr int16_t no_copy = 2;

struct WizardState {
    std::string method;         // "LZH" or "ZIP": the archiver family and the archive's extension
    int16_t kind = archive_file;
    int16_t floppy_choice = no_copy;
    std::string drive;          // "A:" or "B:", asked only when copying to a floppy
    std::string game_name;      // NAME8: at most 8 characters, upper case
};

extern WizardState wizard;

}  // namespace packer
