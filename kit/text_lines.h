// The texts editor's two parts, shared between their files: the line editor of story.txt,
// victory.txt and readme.txt, and the labels of zeb_m.dat and zeb_i.dat.
#pragma once
#include <string>
#include <vector>

namespace kit {

// Edits the text file until Esc; asks before dropping changes.
void edit_text_lines(const std::string& name);
// Edits the menu's labels (menu true) or the information screens' (false) until Esc.
void edit_labels(bool menu);
// The text file's lines split as the runner reads them, and the file made of lines again, each
// ended by CR LF; an end-of-file mark and what follows it is kept as tail.
struct TextFile {
    std::vector<std::string> lines;
    std::string tail;
};
TextFile split_text(const std::string& name, const std::string& bytes);
std::string joined_text(const TextFile& file);

}  // namespace kit
