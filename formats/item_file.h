// Item files: items separated by commas or line ends, texts optionally in double quotes, decimal
// numbers; read one item after the other whatever the line layout. Also whole-line reads and the
// record form the programs write.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace formats {

// A missing file, a file that ends early or an item of the wrong kind. The message names the file
// and what is wrong, ready for the one-line report.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An open item file: its whole text, read from the position on.
struct ItemFile {
    std::string name;      // the name as the program gave it, for reports
    std::string text;
    size_t position = 0;
    int items_read = 0;
    bool open = false;
};

// Opens the file (found without regard to case); throws FileError when it is missing.
void open_item_file(ItemFile& file, const std::string& name);
// Opens text already in memory, named for the reports (tests and fuzzing).
void open_item_text(ItemFile& file, const std::string& name, std::string text);
void close_item_file(ItemFile& file);
bool at_end(const ItemFile& file);  // nothing but blanks and line ends left

// Each throws FileError when the file ends before the item, or the item is not a number or does
// not fit the type. Blanks and line ends before an item are skipped; the separator after it (a
// comma or one line end) is taken, so a read_line after a line's last item reads the next line.
// An unquoted text runs to the next comma or line end, trailing blanks dropped; a number ends at a
// blank too, and an empty item (two commas) reads as 0 or "". Reports count lines and items alike.
std::string read_text(ItemFile& file);
int16_t read_int16(ItemFile& file);
int32_t read_int32(ItemFile& file);
// One number item split off the way read_int16 splits it (a blank ends it), its characters given
// unchecked: an item that a program reads as a number and ignores, or keeps only to write it back.
// A quoted item (no number begins with a quote) is read as a text.
std::string read_number_text(ItemFile& file);
// The first item of the named file as a text (dosname.dat's game name); throws FileError as
// open_item_file and read_text do.
std::string read_first_text(const std::string& name);
// The rest of the current line up to the line end, commas and quotes included.
std::string read_line(ItemFile& file);

// The written record form: fields separated by one comma, texts in double quotes, numbers
// without blanks, the line ended by carriage return and line feed.
// A quoted text cannot hold a double quote (the reader would end the text there), so quoted()
// writes each " as ' and each carriage return or line feed as a blank, keeping one record a line,
// and the end-of-file mark 0x1A as a blank too, since the reader stops at it.
std::string quoted(const std::string& text);
std::string record(const std::vector<std::string>& fields);
// An item kept for the kit's tools, written back as read: a number stays bare, anything else is
// written as a text.
std::string tool_field(const std::string& item);

}  // namespace formats
