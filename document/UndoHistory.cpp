#include "document/UndoHistory.h"

#include <utility>

namespace curvix {

void UndoHistory::Reset(DocumentState state) {
    steps.clear();
    done = 0;
    heldBytes = 0;
    lastIsOpen = false;
    current = std::make_shared<const DocumentState>(std::move(state));
    saved = current;
}

bool UndoHistory::Record(const std::string& label, DocumentState state, Merge merge) {
    if (state.content == current->content)
        return false;
    StateRef after = std::make_shared<const DocumentState>(std::move(state));
    if (merge == Merge::WithSameLast && MergeWithLast(label, after))
        return true;
    Push({label, current, after, std::nullopt, std::nullopt});
    current = std::move(after);
    lastIsOpen = true;
    return true;
}

bool UndoHistory::MergeWithLast(const std::string& label, StateRef state) {
    if (!lastIsOpen)
        return false;
    UndoStep& last = steps.back();
    if (last.label != label || last.viewBefore)
        return false;
    heldBytes -= BytesOf(last);
    last.after = state;
    current = std::move(state);
    if (last.after->content == last.before->content) {
        steps.pop_back();
        done = steps.size();
        lastIsOpen = false;
    } else {
        heldBytes += BytesOf(last);
    }
    return true;
}

bool UndoHistory::RecordView(const std::string& label, const ViewPosition& before,
                             const ViewPosition& after) {
    if (SameView(before, after))
        return false;
    Push({label, current, current, before, after});
    lastIsOpen = false;
    return true;
}

std::size_t UndoHistory::BytesOf(const UndoStep& step) {
    // The first step's before is the only content no step has as its after; it is left out,
    // which keeps the count a step's own.
    return step.label.size() + (step.after == step.before ? 0 : step.after->content.size());
}

void UndoHistory::Push(UndoStep step) {
    for (std::size_t i = done; i < steps.size(); ++i)
        heldBytes -= BytesOf(steps[i]);
    steps.resize(done);
    heldBytes += BytesOf(step);
    steps.push_back(std::move(step));
    std::size_t forgotten = 0;
    while (steps.size() - forgotten > 1 &&
           (steps.size() - forgotten > kMostSteps || heldBytes > mostBytes)) {
        heldBytes -= BytesOf(steps[forgotten]);
        ++forgotten;
    }
    steps.erase(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(forgotten));
    done = steps.size();
}

void UndoHistory::MarkSaved() {
    saved = current;
    lastIsOpen = false;
}

bool UndoHistory::AtSavedContent() const {
    return current == saved || current->content == saved->content;
}

std::string UndoHistory::UndoLabel() const {
    return CanUndo() ? steps[done - 1].label : std::string();
}

std::string UndoHistory::RedoLabel() const {
    return CanRedo() ? steps[done].label : std::string();
}

const UndoStep& UndoHistory::Undo() {
    const UndoStep& step = steps[--done];
    current = step.before;
    lastIsOpen = false;
    return step;
}

const UndoStep& UndoHistory::Redo() {
    const UndoStep& step = steps[done++];
    current = step.after;
    lastIsOpen = false;
    return step;
}

} // namespace curvix
