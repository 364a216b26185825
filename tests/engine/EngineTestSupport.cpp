#include "EngineTestSupport.h"

#include <cmath>
#include <cstdio>

namespace curvix::testing {
namespace {

void RecordBug(const std::string& text, const std::string& caption) {
    EngineTest::Reports().push_back({text, caption});
}

} // namespace

std::vector<BugReport>& EngineTest::Reports() {
    static std::vector<BugReport> reports;
    return reports;
}

std::string Describe(std::optional<long double> value) {
    if (!value)
        return "undefined";
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", *value);
    return text;
}

::testing::AssertionResult SameOutcome(std::optional<long double> actual,
                                       std::optional<long double> expected) {
    bool same = actual.has_value() == expected.has_value();
    if (same && actual) {
        bool bothNaN = std::isnan(*actual) && std::isnan(*expected);
        same =
            bothNaN || (*actual == *expected && std::signbit(*actual) == std::signbit(*expected));
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << Describe(actual) << ", expected " << Describe(expected);
}

::testing::AssertionResult NearValue(std::optional<long double> actual, long double expected,
                                     long double relative) {
    if (!actual)
        return ::testing::AssertionFailure() << "got undefined, expected " << Describe(expected);
    long double scale = std::fabs(expected) > 1.0L ? std::fabs(expected) : 1.0L;
    if (std::fabs(*actual - expected) <= relative * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Describe(actual) << ", expected "
                                         << Describe(expected) << " within " << Describe(relative);
}

void EngineTest::SetUp() {
    ASSERT_EQ(functionRegistry, nullptr) << "a previous test left functions alive";
    globalVars.Clear();
    evalError = false;
    Reports().clear();
    savedReporter = bugReporter;
    bugReporter = RecordBug;
}

void EngineTest::TearDown() {
    bugReporter = savedReporter;
    EXPECT_EQ(functionRegistry, nullptr) << "the test left functions alive";
    EXPECT_EQ(functionsCreated, 0);
}

std::unique_ptr<MathFunc> EngineTest::Make(const std::string& text) {
    auto function = std::make_unique<MathFunc>();
    function->SetText(text);
    return function;
}

void SetEveryNumberByHand(MathFunc& function, long double value) {
    for (std::int32_t i = 0; i < function.code.count; ++i)
        if (function.code[i].kind == kindNumber)
            function.code[i].value = value;
    function.code.Push();
    function.code.Pop();
}

std::optional<long double> EngineTest::At(MathFunc& function, long double x) {
    function.vars.Set("x", x);
    function.Evaluate();
    if (evalError)
        return std::nullopt;
    return function.vars.Get("y");
}

} // namespace curvix::testing
