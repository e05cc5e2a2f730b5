// The wizard's text screens and the pieces the packing run shares with them: the header, the
// prompts, the empty line and the reading of a choice.
#pragma once
#include <string>

namespace packer {

// Where the wizard goes next.
enum class Step { method, kind, floppy, confirm, pack, quit };

// Clears the screen, prints the maker's notice on the bottom row and the title bar on row 1; the
// texts of a screen follow from row 3.
void draw_header();
// A selection prompt (15 on 1) or a floppy prompt (15 on 4), left on its row; the colours go back
// to 7 on 0.
void selection_prompt(const std::string& text);
void floppy_prompt(const std::string& text);
// One empty row, below whatever the cursor's row holds.
void empty_line();
// Empties the key, waits for one and gives it in upper case.
std::string read_choice();

Step method_screen();
Step kind_screen();
Step floppy_screen();
Step confirm_screen();

}  // namespace packer
