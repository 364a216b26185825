#pragma once
// Shared by the analysis tests: functions made from definition texts and deleted with the test,
// and comparisons of extended reals in units in the last place, with every digit in the message.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "engine/Function.h"

namespace curvix::testing {

inline std::string Digits(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", value);
    return text;
}

// The distance of actual from expected in units in the last place of expected.
inline long double UlpsApart(long double actual, long double expected) {
    const long double ulp = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
    return std::fabs(actual - expected) / ulp;
}

inline ::testing::AssertionResult WithinUlps(long double actual, long double expected,
                                             long double ulps) {
    if (UlpsApart(actual, expected) <= ulps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << Digits(actual) << ", expected " << Digits(expected) << " within "
           << Digits(ulps) << " ulp (" << Digits(UlpsApart(actual, expected)) << " apart)";
}

inline ::testing::AssertionResult WithinRelative(long double actual, long double expected,
                                                 long double relative) {
    const long double scale = std::fmax(std::fabs(expected), 1e-300L);
    if (std::fabs(actual - expected) <= relative * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << Digits(actual) << ", expected " << Digits(expected) << " within "
           << Digits(relative) << " relative";
}

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(functionRegistry, nullptr) << "a previous test left functions alive";
        globalVars.Clear();
        evalError = false;
    }
    void TearDown() override {
        functions.clear();
        EXPECT_EQ(functionRegistry, nullptr);
    }

    // A new function named f1, f2, ... in order; all exist before any text is set, so each
    // may call the others.
    std::vector<MathFunc*> Make(const std::vector<std::string>& texts) {
        std::vector<MathFunc*> made;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            functions.push_back(std::make_unique<MathFunc>());
            made.push_back(functions.back().get());
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            made[i]->SetText(texts[i]);
        return made;
    }
    MathFunc& Make(const std::string& text) { return *Make(std::vector<std::string>{text})[0]; }

private:
    std::vector<std::unique_ptr<MathFunc>> functions;
};

} // namespace curvix::testing
