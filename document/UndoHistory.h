#pragma once
// The changes made to the open document, undone and redone one step at a time. A step keeps the
// document's state before and after it: its content (ContentSnapshot), so undoing gives back
// exactly what was there, whatever kind of change it was, and the values the free globals had
// (a free global without a stored parameter draws with the value it was last given). A step of
// the plot settings, which changes the view alone, also keeps the view before and after it. The
// history knows which content was last saved or loaded, so that undoing back to it can tell the
// document is unchanged again.
//
// Neighbouring steps share the state between them, so a long history of a large document holds
// each content once; the oldest steps are forgotten beyond a number of steps and beyond a number
// of bytes of content, the newest step always kept.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plot/ViewHistory.h"

namespace curvix {

struct GlobalValue {
    // As definitions write it, with the "_".
    std::string name;
    long double value = 0.0L;
};

struct DocumentState {
    std::string content;
    std::vector<GlobalValue> globals{}; // may be left out where no free global has a value
};

using StateRef = std::shared_ptr<const DocumentState>;

struct UndoStep {
    // What the step did, as the Edit menu names it: "Delete f2".
    std::string label;
    StateRef before;
    StateRef after;
    std::optional<ViewPosition> viewBefore;
    std::optional<ViewPosition> viewAfter;
};

// Whether a change joins the step before it: the positions of one slider drag or of one sweep
// are one step, as long as nothing else came between them.
enum class Merge { No, WithSameLast };

class UndoHistory {
public:
    static constexpr std::size_t kMostSteps = 1000;
    static constexpr std::size_t kMostBytes = std::size_t{64} << 20;

    explicit UndoHistory(std::size_t mostBytes = kMostBytes) : mostBytes(mostBytes) {}

    // A fresh history of a document whose state, new or just loaded, is this; its content is
    // also the content last saved.
    void Reset(DocumentState state);
    // The document is now in this state after a change called label: a step, when its content
    // differs from the content the history holds, and then the steps that could be redone are
    // dropped. With Merge::WithSameLast, a change that follows a step of the same label, with
    // nothing undone or saved since, becomes part of that step; a step that thereby comes back
    // to its own content goes. Answers whether the steps changed.
    bool Record(const std::string& label, DocumentState state, Merge merge = Merge::No);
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
    // Steps back over the last step done and answers it: its before is now the state. Only
    // while CanUndo.
    const UndoStep& Undo();
    // Does the next step again and answers it: its after is now the state. Only while CanRedo.
    const UndoStep& Redo();

    // The content as the history holds it now.
    const std::string& Content() const { return current->content; }
    bool AtSavedContent() const;
    // The bytes of content the steps hold, each content counted once.
    std::size_t HeldBytes() const { return heldBytes; }

private:
    // Drops the steps that could be redone, adds this one as done, then forgets the oldest
    // steps beyond the bounds.
    void Push(UndoStep step);
    bool MergeWithLast(const std::string& label, StateRef state);
    static std::size_t BytesOf(const UndoStep& step);

    std::size_t mostBytes;
    std::vector<UndoStep> steps;
    // How many of the steps are done; the rest can be redone.
    std::size_t done = 0;
    std::size_t heldBytes = 0;
    // The newest step is done and may still take in changes of its own label: nothing has been
    // undone, redone or saved since it was made.
    bool lastIsOpen = false;
    StateRef current = std::make_shared<const DocumentState>();
    StateRef saved = current;
};

} // namespace curvix
