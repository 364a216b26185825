// The undo history on its own: steps recorded only for real changes, undone and redone in turn,
// the saved content recognised again, and its bounds in steps and in bytes.

#include <gtest/gtest.h>

#include <string>

#include "document/UndoHistory.h"

namespace curvix {
namespace {

TEST(UndoHistoryTest, RecordsOnlyWhatChangesTheContent) {
    UndoHistory history;
    history.Reset("A");
    EXPECT_FALSE(history.Record("Nothing", "A"));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.Record("Make B", "B"));
    EXPECT_EQ(history.UndoLabel(), "Make B");
    EXPECT_FALSE(history.AtSavedContent());
}

TEST(UndoHistoryTest, UndoesAndRedoesInTurnAndKnowsTheSavedContent) {
    UndoHistory history;
    history.Reset("A");
    history.Record("Make B", "B");
    history.Record("Make C", "C");
    history.MarkSaved();
    EXPECT_EQ(*history.Undo().before, "B");
    EXPECT_FALSE(history.AtSavedContent());
    EXPECT_EQ(*history.Undo().before, "A");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.RedoLabel(), "Make B");
    EXPECT_EQ(*history.Redo().after, "B");
    EXPECT_EQ(*history.Redo().after, "C");
    EXPECT_TRUE(history.AtSavedContent());
    EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistoryTest, ANewStepDropsTheStepsThatCouldBeRedone) {
    UndoHistory history;
    history.Reset("A");
    history.Record("Make B", "B");
    history.Undo();
    history.Record("Make D", "D");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo().label, "Make D");
    EXPECT_FALSE(history.CanUndo());
}

TEST(UndoHistoryTest, AViewStepKeepsTheContentAndBothViews) {
    UndoHistory history;
    history.Reset("A");
    ViewPosition before;
    ViewPosition after;
    after.scaleX = 250;
    EXPECT_FALSE(history.RecordView("Plot Settings", before, before));
    ASSERT_TRUE(history.RecordView("Plot Settings", before, after));
    const UndoStep& step = history.Undo();
    EXPECT_EQ(*step.before, "A");
    ASSERT_TRUE(step.viewBefore);
    EXPECT_TRUE(SameView(*step.viewBefore, before));
    EXPECT_TRUE(SameView(*history.Redo().viewAfter, after));
    EXPECT_TRUE(history.AtSavedContent());
}

TEST(UndoHistoryTest, KeepsTheNewestStepsUpToItsBound) {
    UndoHistory history;
    history.Reset("0");
    const int count = static_cast<int>(UndoHistory::kMostSteps) + 3;
    for (int i = 1; i <= count; ++i)
        history.Record("Step", std::to_string(i));
    int steps = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<int>(UndoHistory::kMostSteps));
    EXPECT_EQ(history.Content(), "3");
}

TEST(UndoHistoryTest, ForgetsTheOldestStepsBeyondItsBytesButKeepsTheNewest) {
    const std::size_t contentSize = 1000;
    UndoHistory history(10 * contentSize);
    history.Reset(std::string(contentSize, '0'));
    const std::string later = "123456789abcde";
    for (char c : later)
        history.Record("Step", std::string(contentSize, c));
    EXPECT_LE(history.HeldBytes(), 10 * contentSize);
    // Nine steps of a thousand bytes and their labels fit in ten thousand bytes, ten do not:
    // the steps share the content between them, or fewer would fit.
    int steps = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++steps;
    }
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(history.Content(), std::string(contentSize, later[later.size() - 1 - 9]));

    UndoHistory tiny(10);
    tiny.Reset("A");
    tiny.Record("Huge", std::string(100, 'B'));
    ASSERT_TRUE(tiny.CanUndo());
    EXPECT_EQ(tiny.Undo().label, "Huge");
    EXPECT_EQ(tiny.Content(), "A");
}

TEST(UndoHistoryTest, StepsThatCouldBeRedoneNoLongerCountOnceDropped) {
    UndoHistory history(100);
    history.Reset("");
    history.Record("Big", std::string(60, 'x'));
    history.Undo();
    history.Record("Other", std::string(60, 'y'));
    EXPECT_EQ(history.HeldBytes(), 60 + std::string("Other").size());
    history.Undo();
    EXPECT_EQ(history.Content(), "");
}

} // namespace
} // namespace curvix
