#pragma once
// The changes made to the open document, undone and redone one step at a time. A step keeps the
// document's content before and after it (ContentSnapshot), so undoing gives back exactly what
// was there, whatever kind of change it was; a step of the plot settings, which changes the view
// alone, also keeps the view before and after it. The history knows which content was last saved
// or loaded, so that undoing back to it can tell the document is unchanged again.
//
// Neighbouring steps share the content between them, so a long history of a large document
// holds each content once; the oldest steps are forgotten beyond a number of steps and beyond a
// number of bytes of content, the newest step always kept.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plot/ViewHistory.h"

namespace curvix {

using ContentBytes = std::shared_ptr<const std::string>;

struct UndoStep {
    // What the step did, as the Edit menu names it: "Delete f2".
    std::string label;
    ContentBytes before;
    ContentBytes after;
    std::optional<ViewPosition> viewBefore;
    std::optional<ViewPosition> viewAfter;
};

class UndoHistory {
public:
    static constexpr std::size_t kMostSteps = 1000;
    static constexpr std::size_t kMostBytes = std::size_t{64} << 20;

    explicit UndoHistory(std::size_t mostBytes = kMostBytes) : mostBytes(mostBytes) {}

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
    // The content the history holds now was saved.
    void MarkSaved();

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
    const std::string& Content() const { return *current; }
    bool AtSavedContent() const;
    // The bytes of content the steps hold, each content counted once.
    std::size_t HeldBytes() const { return heldBytes; }

private:
    // Drops the steps that could be redone, adds this one as done, then forgets the oldest
    // steps beyond the bounds.
    void Push(UndoStep step);
    static std::size_t BytesOf(const UndoStep& step);

    std::size_t mostBytes;
    std::vector<UndoStep> steps;
    // How many of the steps are done; the rest can be redone.
    std::size_t done = 0;
    std::size_t heldBytes = 0;
    ContentBytes current = std::make_shared<const std::string>();
    ContentBytes saved = current;
};

} // namespace curvix
