// The game's name from dosname.dat, the names of the files made from it, and the ship list's items.
#include "packer/names.h"

#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "platform/dos.h"

namespace packer {

namespace {

// Turns the first item of dosname.dat into a checked base of one to eight characters, from which
// the other functions build file names by joining strings, with no checks of their own. Archive
// and final name are the same unless the kind is self-extracting; then they share a shortened base
// and differ in extension. Unusable names and ship items end in platform::fail, not in a return
// value.
constexpr const char* name_file = "dosname.dat";

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

WizardState wizard;

std::string read_game_name() {
    std::string name = formats::read_first_text(name_file);
    for (char& c : name) c = upper(c);
    // Cut before the check, so a bad character in ninth place or later does not matter.
    if (name.size() > 8) name.resize(8);
    bool usable = !name.empty();
    for (char c : name) usable = usable && platform::dos_name_character(c);
    if (!usable) {
        platform::fail(std::string(name_file) + ": the game name \"" + platform::report_text(name) +
                       "\" is not a DOS file name");
    }
    wizard.game_name = name;
    return name;
}

// Leaves room for an underscore within eight characters: ZEBRAMAN gives ZEBRAMA, while ZEB stays
// whole.
std::string name7(const std::string& name8) { return name8.substr(0, 7); }

std::string game_program_name(const std::string& name8) { return name8 + ".exe"; }

std::string archive_name(const std::string& name8, const std::string& method, int16_t kind) {
    // With LZH, ZEBRAMAN gives ZEBRAMA_.LZH here, against ZEBRAMAN.LZH below.
    if (kind == self_extracting_file) return name7(name8) + "_." + method;
    return name8 + "." + method;
}

std::string self_extracting_name(const std::string& name8) { return name7(name8) + "_.EXE"; }

std::string final_name(const std::string& name8, const std::string& method, int16_t kind) {
    if (kind == self_extracting_file) return self_extracting_name(name8);
    return archive_name(name8, method, kind);
}

std::array<std::string, 7> read_ship_items() {
    formats::ItemFile file;
    formats::open_item_file(file, "ship.lst");
    std::array<std::string, 7> items;
    // All items are read before the first is checked, so a short list is reported ahead of a bad
    // item.
    for (std::string& item : items) item = formats::read_text(file);
    formats::close_item_file(file);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string fault = formats::ship_item_fault(items[i]);
        if (!fault.empty()) {
            platform::fail("ship.lst: item " + std::to_string(i + 1) + " \"" + platform::report_text(items[i]) + "\" " +
                           fault);
        }
    }
    return items;
}

}  // namespace packer
