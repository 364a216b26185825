// The undo history on its own: steps recorded only for real changes, undone and redone in turn,
// the saved content recognised again, and its bounds in steps and in bytes.

#include <gtest/gtest.h>

#include <string>

#include "document/UndoHistory.h"

namespace curvix {
namespace {

TEST(UndoHistoryTest, RecordsOnlyWhatChangesTheContent) {
    UndoHistory history;
    history.Reset({"A"});
    EXPECT_FALSE(history.Record("Nothing", {"A"}));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.Record("Make B", {"B"}));
    EXPECT_EQ(history.UndoLabel(), "Make B");
    EXPECT_FALSE(history.AtSavedContent());
}

TEST(UndoHistoryTest, UndoesAndRedoesInTurnAndKnowsTheSavedContent) {
    UndoHistory history;
    history.Reset({"A"});
    history.Record("Make B", {"B"});
    history.Record("Make C", {"C"});
    history.MarkSaved();
    EXPECT_EQ(history.Undo().before->content, "B");
    EXPECT_FALSE(history.AtSavedContent());
    EXPECT_EQ(history.Undo().before->content, "A");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.RedoLabel(), "Make B");
    EXPECT_EQ(history.Redo().after->content, "B");
    EXPECT_EQ(history.Redo().after->content, "C");
    EXPECT_TRUE(history.AtSavedContent());
    EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistoryTest, ANewStepDropsTheStepsThatCouldBeRedone) {
    UndoHistory history;
    history.Reset({"A"});
    history.Record("Make B", {"B"});
    history.Undo();
    history.Record("Make D", {"D"});
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo().label, "Make D");
    EXPECT_FALSE(history.CanUndo());
}

TEST(UndoHistoryTest, AViewStepKeepsTheContentAndBothViews) {
    UndoHistory history;
    history.Reset({"A"});
    ViewPosition before;
    ViewPosition after;
    after.scaleX = 250;
    EXPECT_FALSE(history.RecordView("Plot Settings", before, before));
    ASSERT_TRUE(history.RecordView("Plot Settings", before, after));
    const UndoStep& step = history.Undo();
    EXPECT_EQ(step.before->content, "A");
    ASSERT_TRUE(step.viewBefore);
    EXPECT_TRUE(SameView(*step.viewBefore, before));
    EXPECT_TRUE(SameView(*history.Redo().viewAfter, after));
    EXPECT_TRUE(history.AtSavedContent());
}

TEST(UndoHistoryTest, KeepsTheNewestStepsUpToItsBound) {
    UndoHistory history;
    history.Reset({"0"});
    const int count = static_cast<int>(UndoHistory::kMostSteps) + 3;
    for (int i = 1; i <= count; ++i)
        history.Record("Step", {std::to_string(i)});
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
    history.Reset({std::string(contentSize, '0')});
    const std::string later = "123456789abcde";
    for (char c : later)
        history.Record("Step", {std::string(contentSize, c)});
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
    tiny.Reset({"A"});
    tiny.Record("Huge", {std::string(100, 'B')});
    ASSERT_TRUE(tiny.CanUndo());
    EXPECT_EQ(tiny.Undo().label, "Huge");
    EXPECT_EQ(tiny.Content(), "A");
}

TEST(UndoHistoryTest, StepsThatCouldBeRedoneNoLongerCountOnceDropped) {
    UndoHistory history(100);
    history.Reset({""});
    history.Record("Big", {std::string(60, 'x')});
    history.Undo();
    history.Record("Other", {std::string(60, 'y')});
    EXPECT_EQ(history.HeldBytes(), 60 + std::string("Other").size());
    history.Undo();
    EXPECT_EQ(history.Content(), "");
}

TEST(UndoHistoryTest, ChangesMergedWithTheSameLastStepAreOneStepUntilSomethingComesBetween) {
    const Merge merge = Merge::WithSameLast;
    UndoHistory history;
    history.Reset({"0"});
    history.Record("Slide _k", {"1"}, merge);
    history.Record("Slide _k", {"2"}, merge);
    history.Record("Slide _k", {"3"}, merge);
    EXPECT_EQ(history.Undo().before->content, "0");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Redo().after->content, "3");

    // Undone and redone, a step takes nothing more in; nor after another label or a save.
    history.Record("Slide _k", {"4"}, merge);
    history.Record("Slide _a", {"5"}, merge);
    history.Record("Slide _k", {"6"}, merge);
    history.MarkSaved();
    history.Record("Slide _k", {"7"}, merge);
    history.Record("Slide _k", {"8"}, Merge::No);
    const char* const before[] = {"7", "6", "5", "4", "3", "0"};
    for (const char* content : before)
        EXPECT_EQ(history.Undo().before->content, content);
    EXPECT_FALSE(history.CanUndo());
}

TEST(UndoHistoryTest, AMergedStepThatComesBackToItsStartGoes) {
    UndoHistory history;
    history.Reset({"A"});
    history.Record("Make B", {"B"});
    history.Record("Slide _k", {"C"}, Merge::WithSameLast);
    history.Record("Slide _k", {"B"}, Merge::WithSameLast);
    EXPECT_EQ(history.UndoLabel(), "Make B");
    EXPECT_EQ(history.Content(), "B");
    // The step that went is no step to merge with either.
    history.Record("Slide _k", {"D"}, Merge::WithSameLast);
    history.Record("Slide _k", {"E"}, Merge::WithSameLast);
    EXPECT_EQ(history.Undo().before->content, "B");
    EXPECT_EQ(history.Undo().before->content, "A");
}

TEST(UndoHistoryTest, AStateKeepsTheValuesOfTheFreeGlobals) {
    UndoHistory history;
    history.Reset({"A", {{"_k", 0.5L}}});
    history.Record("Slide _k", {"B", {{"_k", 2.0L}}}, Merge::WithSameLast);
    history.Record("Slide _k", {"C", {{"_k", 3.0L}}}, Merge::WithSameLast);
    const UndoStep& step = history.Undo();
    ASSERT_EQ(step.before->globals.size(), 1u);
    EXPECT_EQ(step.before->globals[0].name, "_k");
    EXPECT_EQ(step.before->globals[0].value, 0.5L);
    EXPECT_EQ(history.Redo().after->globals[0].value, 3.0L);
}

} // namespace
} // namespace curvix
