// The variable stores: defaults of absent names, exact lookup, order, Clear, and the scoped
// access that sends underscored names to the global store.

#include <cmath>

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

struct DefaultCase {
    std::string name;
    long double value;
};

TEST(UserVars, AbsentNameReadsItsNumericPrefixOrZero) {
    const DefaultCase cases[] = {
        {"q", 0},
        {"2.5e-1", 0.25L},
        {".5q", 0.5L},
        {"2", 2},
        {"17abc", 17},
        {"1e3", 1000},
        {"1e", 1},
        {"1e-", 1},
        {".", 0},
        {"", 0},
        {"x2", 0},
        {"-1", 0},
        {"+1", 0},
        {" 1", 0},
        {"1.5.5", 1.5L},
        {"007", 7},
        {"1e5000", HUGE_VALL},
    };
    UserVars store;
    for (const DefaultCase& row : cases) {
        SCOPED_TRACE("name \"" + row.name + "\"");
        EXPECT_TRUE(SameOutcome(store.Get(row.name), row.value));
        EXPECT_EQ(store.Find(row.name), nullptr) << "Get must not create a variable";
    }
    EXPECT_EQ(store.Count(), 0u);
}

TEST(UserVars, SetVariableHidesTheDefault) {
    UserVars store;
    for (const char* name : {"q", "2.5e-1", ".5q"})
        store.Set(name, -3);
    EXPECT_EQ(store.Get("q"), -3.0L);
    EXPECT_EQ(store.Get("2.5e-1"), -3.0L);
    EXPECT_EQ(store.Get(".5q"), -3.0L);
    EXPECT_EQ(store.Get("2.5e-10"), 2.5e-10L);
}

TEST(UserVars, FindMatchesByteForByte) {
    UserVars store;
    store.Set("x", 1);
    ASSERT_NE(store.Find("x"), nullptr);
    EXPECT_EQ(store.Find("x")->name, "x");
    EXPECT_EQ(store.Find("x")->value, 1.0L);
    EXPECT_EQ(store.Find("X"), nullptr);
    EXPECT_EQ(store.Find("x "), nullptr);
    EXPECT_EQ(store.Find(""), nullptr);
    store.Set("", 4);
    ASSERT_NE(store.Find(""), nullptr);
    EXPECT_EQ(store.Get(""), 4.0L);
    std::string withZero("a\0b", 3);
    store.Set(withZero, 5);
    EXPECT_EQ(store.Get("a"), 0.0L);
    EXPECT_EQ(store.Get(withZero), 5.0L);
}

TEST(UserVars, SetChangesInPlaceAndKeepsTheOrderOfCreation) {
    UserVars store;
    store.Set("b", 1);
    store.Set("a", 2);
    store.Set("c", 3);
    Variable* a = store.Find("a");
    store.Set("a", 20);
    EXPECT_EQ(store.Find("a"), a);
    EXPECT_EQ(a->value, 20.0L);
    ASSERT_EQ(store.Count(), 3u);
    const auto& order = store.Variables();
    EXPECT_EQ(order[0]->name, "b");
    EXPECT_EQ(order[1]->name, "a");
    EXPECT_EQ(order[2]->name, "c");
}

TEST(UserVars, ClearEmptiesTheStore) {
    UserVars store;
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    store.Set("x", 7);
    store.Set("2", 9);
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.Find("x"), nullptr);
    EXPECT_EQ(store.Get("x"), 0.0L);
    EXPECT_EQ(store.Get("2"), 2.0L) << "after Clear the name reads as its number again";
    store.Set("x", 1);
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.Get("x"), 1.0L);
}

TEST(UserVars, SlotsSurviveClearAndReadTheDefault) {
    UserVars store;
    Variable* slot = store.Slot("3q");
    EXPECT_EQ(store.Find("3q"), nullptr) << "a slot is not a variable until it is set";
    EXPECT_EQ(store.Get("3q"), 3.0L);
    UserVars::Assign(slot, 8);
    EXPECT_EQ(store.Find("3q"), slot);
    store.Clear();
    EXPECT_EQ(store.Get("3q"), 3.0L);
    EXPECT_EQ(slot->value, 3.0L) << "compiled code reads the slot directly";
    store.Set("3q", 1);
    EXPECT_EQ(slot->value, 1.0L);
    EXPECT_EQ(store.Slot("3q"), slot);
}

class ScopedVariables : public EngineTest {};

TEST_F(ScopedVariables, UnderscoreSelectsTheGlobalStore) {
    auto f1 = Make("y=x");
    SetScoped(f1.get(), "_a", 5);
    SetScoped(f1.get(), "a", 6);
    EXPECT_EQ(globalVars.Get("a"), 5.0L);
    EXPECT_EQ(f1->vars.Get("a"), 6.0L);
    EXPECT_EQ(GetScoped(f1.get(), "_a"), 5.0L);
    EXPECT_EQ(GetScoped(f1.get(), "a"), 6.0L);
    EXPECT_EQ(f1->vars.Find("_a"), nullptr);
    EXPECT_EQ(GetScoped(f1.get(), "_2"), 2.0L);
    EXPECT_EQ(GetScoped(f1.get(), "_"), 0.0L);
    SetScoped(f1.get(), "_", 9);
    EXPECT_EQ(globalVars.Get(""), 9.0L);
    EXPECT_EQ(GetScoped(f1.get(), "__b"), 0.0L);
    SetScoped(f1.get(), "__b", 3);
    EXPECT_EQ(globalVars.Get("_b"), 3.0L);
}

TEST_F(ScopedVariables, DefinitionReadingUnderscoreDigitGetsTheNumber) {
    auto f1 = Make("y=_2*x");
    EXPECT_TRUE(SameOutcome(At(*f1, 3), 6));
    EXPECT_EQ(globalVars.Find("2"), nullptr);
}

TEST_F(ScopedVariables, VariableAssignedByOneFunctionIsReadByAnother) {
    auto f1 = Make("_a=x");
    auto f2 = Make("y=_a");
    EXPECT_TRUE(SameOutcome(At(*f2, 0), 0));
    At(*f1, 5);
    EXPECT_TRUE(SameOutcome(At(*f2, 0), 5));
}

} // namespace
} // namespace curvix::testing
