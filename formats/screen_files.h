// zeb_m.dat and zeb_i.dat, the main menu's and the information screens' files: their texts and
// colours, and the items the kit's tools keep for themselves. Read by the runner, read and written
// by the kit's texts editor.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formats/item_file.h"

namespace formats {

constexpr int menu_entry_total = 7;

// zeb_m.dat, 19 items.
struct MenuFile {
    std::array<std::string, 2> tool_texts{"ZEB Ver 1.1", "main menu"};  // items 1 and 2
    int16_t frame_flag = 1;       // item 3: 1 draws the three boxes
    int16_t inner_fill = 1;       // item 4: the highlight skips this colour
    int16_t inner_outline = 9;    // item 5
    int16_t middle_outline = 11;  // item 6
    int16_t outer_outline = 3;    // item 7
    int16_t edge_flag = 1;        // item 8: 1 draws an edge pass first
    int16_t text_face = 15;       // item 9
    int16_t text_edge = 8;        // item 10
    std::array<std::string, menu_entry_total> entries{};  // items 11 to 17
    int16_t star_flag = 1;        // item 18: 1 draws the stars behind the menu
    std::string last_tool_item = "0";  // item 19
};

// zeb_i.dat, 10 items.
struct InfoFile {
    std::array<std::string, 2> tool_texts{"ZEB Ver 1.1", "information screens"};  // items 1 and 2
    std::string heading;          // item 3: large at the top of every page of story.txt
    std::string heading_tool_item = "0";  // item 4
    int16_t heading_face = 14;    // item 5 (also of the VICTORY heading)
    int16_t heading_edge = 4;     // item 6
    std::string text_tool_item = "0";     // item 7
    int16_t text_face = 15;       // item 8: the lines of all three text files
    int16_t text_edge = 1;        // item 9
    std::string last_tool_text;   // item 10
};

// Read in item order; throw FileError when an item is missing or a colour or flag is no number.
MenuFile read_menu_file(ItemFile& file);
InfoFile read_info_file(ItemFile& file);
// The files as the tools write them: one record a line, texts quoted, numbers bare, CR LF.
std::string menu_file_text(const MenuFile& menu);
std::string info_file_text(const InfoFile& info);

}  // namespace formats
