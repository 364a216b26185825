// Analysis must not change the next picture: functions that keep state are refused, and every
// variable the analysed functions can reach holds afterwards exactly what it held before.

#include "AnalysisFixture.h"
#include "analysis/PicturePoints.h"
#include "analysis/ValueTable.h"

namespace curvix::testing {
namespace {

// Every variable of the stores, set or not, in the order the stores list them.
std::string VariablesOf(const std::vector<MathFunc*>& functions) {
    std::string text;
    auto list = [&](const std::string& owner, const UserVars& store) {
        for (const Variable* variable : store.Variables())
            text += owner + "." + variable->name + "=" + Digits(variable->value) + "\n";
        text += owner + " has " + std::to_string(store.Count()) + "\n";
    };
    for (const MathFunc* function : functions)
        list(function->name, function->vars);
    list("global", globalVars);
    return text;
}

void AnalyseEverything(MathFunc& first, MathFunc& second, std::vector<std::string>& refusals) {
    auto note = [&](const std::optional<std::string>& refusal) {
        if (refusal)
            refusals.push_back(*refusal);
    };
    note(analysis::FindRootsAndExtrema(first, -3, 3).refusal);
    note(analysis::FindIntersections(first, second, -3, 3).refusal);
    note(analysis::Integrate(first, -3, 3).refusal);
    note(analysis::TabulateAsPlotted(first, {-1, 0.5L, 2}, {0.01L, -3}).refusal);
    note(analysis::PointsForPicture(first, {&first, &second}, -3, 3).refusal);
}

TEST_F(AnalysisTest, StatefulFunctionIsRefusedWithItsVariablesUnchanged) {
    std::vector<MathFunc*> functions = Make(std::vector<std::string>{"n=n+1; y=n*x", "y=x"});
    for (long double x : {1.0L, 2.0L, 5.0L}) {
        UserVars::Assign(functions[0]->XSlot(), x);
        functions[0]->Evaluate();
    }
    const std::string before = VariablesOf(functions);
    std::vector<std::string> refusals;
    AnalyseEverything(*functions[0], *functions[1], refusals);
    ASSERT_EQ(refusals.size(), 5u);
    EXPECT_NE(refusals[0].find("f1 is not analysed"), std::string::npos) << refusals[0];
    EXPECT_NE(refusals[0].find("earlier evaluations"), std::string::npos) << refusals[0];
    EXPECT_EQ(VariablesOf(functions), before);
    EXPECT_EQ(functions[0]->vars.Get("n"), 3);
}

TEST_F(AnalysisTest, ReaderOfAnotherFunctionsGlobalIsRefused) {
    std::vector<MathFunc*> functions = Make(std::vector<std::string>{"y=_a*x", "_a=x; y=x"});
    EXPECT_TRUE(analysis::RefusalOf(*functions[0]));
    EXPECT_TRUE(analysis::RefusalOf(*functions[1])); // its global reaches the other's picture
    const std::string before = VariablesOf(functions);
    std::vector<std::string> refusals;
    AnalyseEverything(*functions[1], *functions[0], refusals);
    EXPECT_EQ(refusals.size(), 5u);
    EXPECT_EQ(VariablesOf(functions), before);
}

TEST_F(AnalysisTest, StatelessFunctionsLeaveEveryVariableAsItWas) {
    // f1 calls f2, which writes a global nobody reads and has a variable of its own; f3 has
    // never been evaluated, so its "x" and "y" are not even set.
    std::vector<MathFunc*> functions =
        Make(std::vector<std::string>{"y=f2(x)+_k", "t=x*2; _w=t; y=sin(t)", "y=cos(x)"});
    UserVars::Assign(functions[0]->XSlot(), 0.25L);
    functions[0]->Evaluate();
    evalError = true;
    const std::string before = VariablesOf(functions);
    ASSERT_EQ(globalVars.Find("k"), nullptr);
    std::vector<std::string> refusals;
    AnalyseEverything(*functions[0], *functions[2], refusals);
    EXPECT_TRUE(analysis::ValueAt(*functions[2], 1));
    EXPECT_TRUE(refusals.empty()) << refusals.front();
    EXPECT_EQ(VariablesOf(functions), before);
    EXPECT_EQ(functions[2]->vars.Find("x"), nullptr);
    EXPECT_TRUE(evalError);
}

TEST_F(AnalysisTest, DefinitionThatCompiledToNothingIsUndefinedNotRefused) {
    MathFunc& function = Make("y=2^");
    EXPECT_FALSE(analysis::RefusalOf(function));
    EXPECT_TRUE(analysis::FindRootsAndExtrema(function, -1, 1).points.empty());
    EXPECT_FALSE(analysis::Integrate(function, -1, 1).value);
}

} // namespace
} // namespace curvix::testing
