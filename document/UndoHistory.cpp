#include "document/UndoHistory.h"

#include <utility>

namespace curvix {

void UndoHistory::Reset(std::string content) {
    steps.clear();
    done = 0;
    saved = content;
    current = std::move(content);
}

bool UndoHistory::Record(const std::string& label, std::string content) {
    if (content == current)
        return false;
    Push({label, current, content, std::nullopt, std::nullopt});
    current = std::move(content);
    return true;
}

bool UndoHistory::RecordView(const std::string& label, const ViewPosition& before,
                             const ViewPosition& after) {
    if (SameView(before, after))
        return false;
    Push({label, current, current, before, after});
    return true;
}

void UndoHistory::Push(UndoStep step) {
    steps.resize(done);
    if (steps.size() == kMostSteps)
        steps.erase(steps.begin());
    steps.push_back(std::move(step));
    done = steps.size();
}

void UndoHistory::MarkSaved(std::string content) {
    saved = std::move(content);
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
    return step;
}

const UndoStep& UndoHistory::Redo() {
    const UndoStep& step = steps[done++];
    current = step.after;
    return step;
}

} // namespace curvix
