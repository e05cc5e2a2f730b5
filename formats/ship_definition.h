// The ship definition: a ship's name, class, description and play values, and its 13-line file
// (".DEF") that the editor writes and the editor and the runner read.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formats/file_status.h"

namespace formats {

struct ShipDefinition {
    std::string name = "No name";
    std::string ship_class = "No class";
    std::array<std::string, 4> description{"Not defined", "", "", ""};
    int16_t speed = 4;           // speed class 1..7; 5 is as fast as the player's ship
    int16_t reserved_1 = 13;     // never edited, written back as read
    int16_t reserved_2 = 25;
    int16_t shoot_rate = 25;     // shoots about 1 time out of shoot_rate
    int16_t value = 25;          // points for destroying the ship
    int16_t hits_minus_one = 0;  // destroyed by hit number hits_minus_one + 1
};

// The first line of every definition file we write; readers skip the first line unseen.
extern const char* const ship_definition_notice;

void reset_ship_definition(ShipDefinition& definition);

// The 13 lines, each ended by carriage return and line feed.
std::string ship_definition_text(const ShipDefinition& definition);
// Creates or replaces the file by rename: 61 when the disk is full, 57 for another failure, 64 for
// a name that is not plain.
FileStatus write_ship_definition(const std::string& name, const ShipDefinition& definition);

// Reads the lines field by field in file order: line 1 skipped, six whole lines (commas and quotes
// kept), then six integer items. On an error the fields read before it keep their new values and
// the rest keep their old ones: 62 when the text ends early, 13 for an item that is not a 16-bit
// number. name is only used in the reasons.
FileStatus read_ship_definition_text(const std::string& name, const std::string& text,
                                     ShipDefinition& definition);
// The same from the file found without regard to case: 53 when it is missing, 64 for a name that is
// not plain, 57 when it cannot be read.
FileStatus read_ship_definition(const std::string& name, ShipDefinition& definition);

// "Extremly Slow" .. "Extremly Fast" for 1..7, "Unknown" for any other speed.
std::string speed_word(int16_t speed);

// The definition file of a ship list item: the item up to its first "." but at most 8 characters,
// then ".def" ("FIGHTER12.EBL" gives "FIGHTER1.def").
std::string ship_definition_name(const std::string& item);
// What makes a ship.lst item unusable as a sprite file name and the source of a definition name
// ("" when nothing): empty, not a plain name of the current directory, or nothing before its ".".
std::string ship_list_item_fault(const std::string& item);
// The one rule every program of the kit holds a ship.lst item to ("" when nothing is wrong): what
// the runner refuses, and, as the packer puts each item on an archiver's command line as one word
// and the kit's menu writes it as an item, a blank, a double quote or a control character.
std::string ship_item_fault(const std::string& item);

}  // namespace formats
