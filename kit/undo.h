// Undo and redo for the menu's editors: each edit keeps what the editor held before it, so Ctrl+Z
// steps back through the edits since the file was opened and Ctrl+Y forward again.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// How many edits are kept. Past it the oldest but one is let go: the first step, back to the
// file as opened, is always kept.
constexpr size_t undo_depth = 1000;

template <typename Snapshot>
struct UndoStep {
    Snapshot held;     // what the editor held on the other side of the edit
    std::string what;  // the edit in a few words, for the message line ("X of slot 2, wave 3")
};

template <typename Snapshot>
struct UndoHistory {
    std::vector<UndoStep<Snapshot>> done;    // before each edit, oldest first
    std::vector<UndoStep<Snapshot>> undone;  // after each undone edit, the latest undone last
};

template <typename Snapshot>
void forget_edits(UndoHistory<Snapshot>& history) {
    history.done.clear();
    history.undone.clear();
}

// Called before an edit with what the editor holds then; a new edit ends what could be redone.
template <typename Snapshot>
void remember_edit(UndoHistory<Snapshot>& history, const Snapshot& before, const std::string& what) {
    history.done.push_back({before, what});
    if (history.done.size() > undo_depth) history.done.erase(history.done.begin() + 1);
    history.undone.clear();
}

enum class UndoStepKind { undo, redo };

// Undo puts back what the editor held before the latest edit, redo what it held after the latest
// edit undone; current then holds it, and what names the edit. False when there is no such step.
template <typename Snapshot>
bool step_edit(UndoHistory<Snapshot>& history, UndoStepKind kind, Snapshot& current, std::string& what) {
    auto& from = kind == UndoStepKind::undo ? history.done : history.undone;
    auto& to = kind == UndoStepKind::undo ? history.undone : history.done;
    if (from.empty()) return false;
    UndoStep<Snapshot> step = std::move(from.back());
    from.pop_back();
    what = step.what;
    to.push_back({std::move(current), step.what});
    current = std::move(step.held);
    return true;
}

}  // namespace kit
