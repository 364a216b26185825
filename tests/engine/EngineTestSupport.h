#pragma once
// Shared by the engine's tests: a fixture that keeps the process-wide engine state isolated
// between tests, the calling protocol of the curve drawing, and comparisons of extended reals
// whose failure messages show every digit.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Function.h"

namespace curvix::testing {

struct BugReport {
    std::string text;
    std::string caption;
};

// "%.21Lg", or "undefined" for an empty optional: every bit of an extended real is visible.
std::string Describe(std::optional<long double> value);

// Exact equality of two outcomes (both undefined, or the same bits; any two NaNs are equal).
::testing::AssertionResult SameOutcome(std::optional<long double> actual,
                                       std::optional<long double> expected);
// Both defined and within a relative distance (absolute below 1) of each other.
::testing::AssertionResult NearValue(std::optional<long double> actual, long double expected,
                                     long double relative);

// Every test starts with no function alive and an empty global store, records "Bug Found"
// reports instead of printing them, and must end with no function alive: the registry is
// process-wide, so a leaked function would change the names, colours and calls of later tests.
// Code changed by hand after it was compiled: every number becomes value, then the list itself
// changes (a Push and a Pop), from which on the items run as they stand.
void SetEveryNumberByHand(MathFunc& function, long double value);

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new registered function whose text is set to `text`.
    static std::unique_ptr<MathFunc> Make(const std::string& text);
    // The function at x as the curve drawing asks for it: set "x", Evaluate, test evalError,
    // read "y".
    static std::optional<long double> At(MathFunc& function, long double x);

public:
    static std::vector<BugReport>& Reports();

private:
    BugReporter savedReporter = nullptr;
};

} // namespace curvix::testing
