// The file dialog's list: the sprite files of the current directory, sorted, in 256 entries of 12
// characters with "end of list " in the last.
#pragma once
#include <array>
#include <string>

namespace editor {

constexpr size_t file_list_size = 256;
constexpr size_t file_entry_width = 12;
inline const std::string end_of_list = "end of list ";

struct FileList {
    // Entry 0 is never shown; 1 to 254 hold names, 255 reads "end of list "; a free entry is 12 blanks.
    std::array<std::string, file_list_size> entries{};
};

// Lists "*.ebl" into entries 1, 2, ... as the directory gives them (names longer than an entry are
// left out; at most 255 are kept), sorts them and closes the list with "end of list ".
FileList list_sprite_files();
// The Shell sort of entries 1 to 255 by character codes, free entries after every name.
void sort_file_list(FileList& list);
// The name to open for an entry: the entry without its trailing blanks; "" for a free entry and
// for "end of list ".
std::string listed_file_name(const std::string& entry);

}  // namespace editor
