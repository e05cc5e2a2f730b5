// The packing run: the game program, the settings reset, the archiver once per file, the
// self-extracting step, the floppy copy and the end message.
#pragma once
#include <string>

namespace packer {

// Packs the game with the wizard's choices, then waits for a key; the wizard goes on at the method screen.
void pack_game();

}  // namespace packer
