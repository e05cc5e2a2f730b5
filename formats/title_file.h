// zeb_t.dat, the title screen file: 22 items, the game title and four lines with their colours,
// the star flag, and the items the kit's tools keep for themselves. Read by the runner, read and
// written by the kit's Title Maker.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formats/item_file.h"

namespace formats {

// A line with one item of the tools' before its face and edge colours.
struct TitleLine {
    std::string text;
    std::string tool_item = "0";
    int16_t face = 15;
    int16_t edge = 0;
    friend bool operator==(const TitleLine&, const TitleLine&) = default;
};

struct TitleFile {
    std::array<std::string, 3> tool_texts{"ZEB Ver 1.1", "title screen", ""};  // items 1 to 3
    TitleLine title;           // items 4 to 7: large at y = 41
    TitleLine line_101;        // items 8 to 11
    TitleLine line_91;         // items 12 to 15: drawn above the line read before it
    std::string line_181;      // item 16
    std::string line_191;      // item 17
    std::string bottom_tool_item = "0";  // item 18
    int16_t bottom_face = 15;  // item 19: face of items 16 and 17
    int16_t bottom_edge = 0;   // item 20
    int16_t star_flag = 0;     // item 21: 1 draws the stars behind the title
    std::string last_tool_item = "0";  // item 22
    friend bool operator==(const TitleFile&, const TitleFile&) = default;
};

// Reads the 22 items in order; throws FileError when one is missing or a colour is no number.
TitleFile read_title_file(ItemFile& file);
// The file as the tools write it: one record a line, texts quoted, numbers bare, CR LF.
std::string title_file_text(const TitleFile& title);

}  // namespace formats
