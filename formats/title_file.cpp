// zeb_t.dat read item by item and written record by record.
#include "formats/title_file.h"

namespace formats {

namespace {

// Reads the title screen's items into a TitleFile and writes them back in the same order. Each
// read takes the next item from the shared ItemFile, so the order of the statements is the file
// format, and swapping two of them would misplace values. The tools' own items stay text on the
// way through.
TitleLine read_title_line(ItemFile& file) {
    TitleLine line;
    line.text = read_text(file);
    line.tool_item = read_number_text(file);
    line.face = read_int16(file);
    line.edge = read_int16(file);
    return line;
}

std::string line_record(const TitleLine& line) {
    return record({quoted(line.text), tool_field(line.tool_item), std::to_string(line.face), std::to_string(line.edge)});
}

}  // namespace

TitleFile read_title_file(ItemFile& file) {
    TitleFile t;
    for (std::string& text : t.tool_texts) text = read_text(file);
    t.title = read_title_line(file);
    t.line_101 = read_title_line(file);
    t.line_91 = read_title_line(file);
    t.line_181 = read_text(file);
    t.line_191 = read_text(file);
    t.bottom_tool_item = read_number_text(file);
    t.bottom_face = read_int16(file);
    t.bottom_edge = read_int16(file);
    t.star_flag = read_int16(file);
    t.last_tool_item = read_number_text(file);
    return t;
}

std::string title_file_text(const TitleFile& t) {
    // Six records of 3, 4, 4, 4, 5 and 2 items make up the 22 that read_title_file takes one after
    // another.
    return record({quoted(t.tool_texts[0]), quoted(t.tool_texts[1]), quoted(t.tool_texts[2])}) +
           line_record(t.title) + line_record(t.line_101) + line_record(t.line_91) +
           record({quoted(t.line_181), quoted(t.line_191), tool_field(t.bottom_tool_item),
                   std::to_string(t.bottom_face), std::to_string(t.bottom_edge)}) +
           record({std::to_string(t.star_flag), tool_field(t.last_tool_item)});
}

}  // namespace formats
