// The file dialog's list of sprite files: listing, the Shell sort and the 12-character entries.
#include "editor/file_list.h"

#include "platform/dos.h"

namespace editor {

namespace {

// Ascending by character codes; a free entry sorts after every name.
bool sorts_after(const std::string& a, const std::string& b) {
    if (a.empty()) return !b.empty();
    if (b.empty()) return false;
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

}  // namespace

void sort_file_list(FileList& list) {
    constexpr size_t first = 1, last = file_list_size - 1;
    for (size_t gap : {127, 63, 31, 15, 7, 3, 1}) {
        for (size_t i = first + gap; i <= last; ++i) {
            std::string moving = std::move(list.entries[i]);
            size_t j = i;
            while (j >= first + gap && sorts_after(list.entries[j - gap], moving)) {
                list.entries[j] = std::move(list.entries[j - gap]);
                j -= gap;
            }
            list.entries[j] = std::move(moving);
        }
    }
}

FileList list_sprite_files() {
    FileList list;
    size_t stored = 0;
    for (const std::string& name : platform::find_files("*.ebl")) {
        // A DOS name always fitted the entry; a longer one here could not be paired with its
        // definition file by the eight-character rule, so it is not offered.
        if (name.size() > file_entry_width) continue;
        if (stored == file_list_size - 1) break;
        list.entries[++stored] = name;
    }
    sort_file_list(list);
    list.entries[file_list_size - 1] = end_of_list;
    for (std::string& entry : list.entries) entry.resize(file_entry_width, ' ');
    return list;
}

std::string listed_file_name(const std::string& entry) {
    if (entry == end_of_list) return "";
    size_t end = entry.find_last_not_of(' ');
    return end == std::string::npos ? "" : entry.substr(0, end + 1);
}

}  // namespace editor
