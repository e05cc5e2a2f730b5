// The editor's one state record.
#include "editor/state.h"

namespace editor {

EditorState state;

}  // namespace editor
