// The wave editor's own routines, shared by its files: the screen and its keys (wave_editor.cpp),
// the edits and their undo (wave_edits.cpp), the wave file read and written (wave_files.cpp).
#pragma once
#include <string>

#include "formats/wave_file.h"
#include "kit/undo.h"

namespace kit {

// The item names of a slot record, in file order, as the grid's heading shows them.
extern const char* const wave_item_names[formats::wave_item_count];

formats::WaveSlot& current_slot();

// The wave file. load_waves reads it afresh, saying on the message line what kept it from being
// read whole. save_waves asks first when saving would drop waves the file holds after a fault, or
// replace a file that could not be read; false when not saved.
void load_waves();
bool save_waves();
bool waves_changed();  // the waves differ from the file as read or last saved

// Typing a value: a digit or "-" is taken into the cell being typed unless no value it could still
// become is one the runner plays; then the bell rings and the reason is shown. take_entry puts the
// typed value into the slot (an edit); false when it is refused, the reason shown, and the typing
// stays until a cursor key, Esc or Ctrl+Z drops it.
void type_into_cell(char c);
std::string entry_fault();  // why take_entry would refuse the text typed, or ""
bool take_entry();
void drop_entry();

// The edits of whole slots and waves; each one can be undone.
void copy_slot();
void paste_slot();
void add_wave();
void duplicate_wave();
void remove_wave();
void move_wave(int step);  // -1 earlier, +1 later
void undo_or_redo_wave_edit(UndoStepKind kind);

}  // namespace kit
