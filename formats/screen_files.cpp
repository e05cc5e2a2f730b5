// zeb_m.dat and zeb_i.dat read item by item and written record by record, the items of the
// tools kept as read.
#include "formats/screen_files.h"

namespace formats {

// Moves the items of the two files between an ItemFile and plain structs, and back into records.
// Items have no names in the file, so the order of the reads is the format, and each writer must
// list its fields in the same order. Errors thrown by the item readers pass straight through, so a
// caller gets a whole struct or none.
MenuFile read_menu_file(ItemFile& file) {
    MenuFile m;
    for (std::string& text : m.tool_texts) text = read_text(file);
    m.frame_flag = read_int16(file);
    m.inner_fill = read_int16(file);
    m.inner_outline = read_int16(file);
    m.middle_outline = read_int16(file);
    m.outer_outline = read_int16(file);
    m.edge_flag = read_int16(file);
    m.text_face = read_int16(file);
    m.text_edge = read_int16(file);
    for (std::string& entry : m.entries) entry = read_text(file);
    m.star_flag = read_int16(file);
    // Kept as characters, so 1.5 does not throw here. tool_field then writes it in quotes, and the
    // next read gives 1.5 again.
    m.last_tool_item = read_number_text(file);
    return m;
}

InfoFile read_info_file(ItemFile& file) {
    InfoFile i;
    for (std::string& text : i.tool_texts) text = read_text(file);
    i.heading = read_text(file);
    i.heading_tool_item = read_number_text(file);
    i.heading_face = read_int16(file);
    i.heading_edge = read_int16(file);
    i.text_tool_item = read_number_text(file);
    i.text_face = read_int16(file);
    i.text_edge = read_int16(file);
    i.last_tool_text = read_text(file);
    return i;
}

std::string menu_file_text(const MenuFile& m) {
    std::string text = record({quoted(m.tool_texts[0]), quoted(m.tool_texts[1])});
    text += record({std::to_string(m.frame_flag), std::to_string(m.inner_fill), std::to_string(m.inner_outline),
                    std::to_string(m.middle_outline), std::to_string(m.outer_outline)});
    text += record({std::to_string(m.edge_flag), std::to_string(m.text_face), std::to_string(m.text_edge)});
    // Quotes keep an empty entry in its place. Written bare it would be a blank line, which the
    // reader skips, shifting every later item.
    for (const std::string& entry : m.entries) text += record({quoted(entry)});
    text += record({std::to_string(m.star_flag), tool_field(m.last_tool_item)});
    return text;
}

std::string info_file_text(const InfoFile& i) {
    // Four records of 2, 4, 3 and 1 items.
    return record({quoted(i.tool_texts[0]), quoted(i.tool_texts[1])}) +
           record({quoted(i.heading), tool_field(i.heading_tool_item), std::to_string(i.heading_face),
                   std::to_string(i.heading_edge)}) +
           record({tool_field(i.text_tool_item), std::to_string(i.text_face), std::to_string(i.text_edge)}) +
           record({quoted(i.last_tool_text)});
}

}  // namespace formats
