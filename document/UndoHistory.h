#pragma once
// The changes made to the open document, undone and redone one step at a time. A step keeps the
// document's content before and after it (ContentSnapshot), so undoing gives back exactly what
// was there, whatever kind of change it was; a step of the plot settings, which changes the view
// alone, also keeps the view before and after it. The history knows which content was last saved
// or loaded, so that undoing back to it can tell the document is unchanged again.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plot/ViewHistory.h"

namespace curvix {

struct UndoStep {
    // What the step did, as the Edit menu names it: "Delete f2".
    std::string label;
    std::string before;
    std::string after;
    std::optional<ViewPosition> viewBefore;
    std::optional<ViewPosition> viewAfter;
};

class UndoHistory {
public:
    // The oldest steps are forgotten beyond this many.
    static constexpr std::size_t kMostSteps = 1000;

    // A fresh history of a document whose content, new or just loaded, is this; it is also the
    // content last saved.
    void Reset(std::string content);
    // The content is now this after a change called label: a step, when it differs from the
    // content the history holds, and then the steps that could be redone are dropped. Answers
    // whether a step was made.
    bool Record(const std::string& label, std::string content);
    // The view changed from before to after while the content stayed: a step, unless they are
    // the same view.
    bool RecordView(const std::string& label, const ViewPosition& before,
                    const ViewPosition& after);
    // The content was saved.
    void MarkSaved(std::string content);

    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < steps.size(); }
    // The label of the step that Undo (Redo) would take back (do again); empty when none.
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    // Steps back over the last step done and answers it: its before is now the content. Only
    // while CanUndo.
    const UndoStep& Undo();
    // Does the next step again and answers it: its after is now the content. Only while CanRedo.
    const UndoStep& Redo();

    // The content as the history holds it now.
    const std::string& Content() const { return current; }
    bool AtSavedContent() const { return current == saved; }

private:
    // Drops the steps that could be redone, then adds this one as done.
    void Push(UndoStep step);

    std::vector<UndoStep> steps;
    // How many of the steps are done; the rest can be redone.
    std::size_t done = 0;
    std::string current;
    std::string saved;
};

} // namespace curvix
