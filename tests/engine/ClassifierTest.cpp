// ClassifyToken: the operator codes of the language, and users' function names before them.

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

struct CodeCase {
    std::string token;
    int code;
};

TEST(ClassifyToken, GivesTheCodeOfEveryOperatorAndBuiltin) {
    const CodeCase cases[] = {
        {"=", 1},        {"+", 2},        {"-", 3},         {"*", 4},        {"/", 5},
        {"^", 6},        {"@", 8},        {"atan2", 7},     {"sin", 11},     {"cos", 12},
        {"tan", 13},     {"cosec", 14},   {"sec", 15},      {"cot", 16},     {"arcsin", 17},
        {"arccos", 18},  {"arctan", 19},  {"arccosec", 20}, {"arcsec", 21},  {"arccot", 22},
        {"sinh", 23},    {"cosh", 24},    {"tanh", 25},     {"cosech", 26},  {"sech", 27},
        {"coth", 28},    {"arcsinh", 29}, {"arccosh", 30},  {"arctanh", 31}, {"arccosech", 32},
        {"arcsech", 33}, {"arccoth", 34}, {"sqrt", 35},     {"exp", 36},     {"ln", 37},
        {"log10", 38},   {"log2", 39},    {"abs", 40},      {"floor", 41},   {"box", 41},
        {"sign", 42},    {"ceil", 43},    {"frac", 44},     {"x", 0},        {"y", 0},
        {"", 0},         {"(", 0},        {")", 0},         {",", 0},        {"2", 0},
        {"sinx", 0},     {"log", 0},      {"arc", 0},       {"_sin", 0},     {"f1", 0},
    };
    for (const CodeCase& row : cases) {
        SCOPED_TRACE("token \"" + row.token + "\"");
        MathFunc* callee = nullptr;
        EXPECT_EQ(ClassifyToken(row.token, callee), row.code);
        EXPECT_EQ(callee, nullptr);
    }
}

class ClassifyUserFunction : public EngineTest {};

TEST_F(ClassifyUserFunction, NameIsACallOfThatFunction) {
    auto f1 = Make("y=x");
    auto f2 = Make("y=2*x");
    MathFunc* callee = nullptr;
    EXPECT_EQ(ClassifyToken("f2", callee), opCall);
    EXPECT_EQ(callee, f2.get());
}

TEST_F(ClassifyUserFunction, StoredNameIsMatchedWithoutRegardToCase) {
    auto f1 = Make("y=x");
    f1->SetName("Gauss");
    MathFunc* callee = nullptr;
    EXPECT_EQ(ClassifyToken("gauss", callee), opCall);
    EXPECT_EQ(callee, f1.get());
}

TEST_F(ClassifyUserFunction, UserFunctionHidesBuiltinOfTheSameName) {
    auto f1 = Make("y=x");
    f1->SetName("SIN");
    MathFunc* callee = nullptr;
    EXPECT_EQ(ClassifyToken("sin", callee), opCall);
    EXPECT_EQ(callee, f1.get());
    callee = nullptr;
    EXPECT_EQ(ClassifyToken("cos", callee), opCos);
}

TEST_F(ClassifyUserFunction, FunctionWithEmptyNameIsNeverTheEndOfAStatement) {
    auto f1 = Make("y=x");
    f1->SetName("");
    MathFunc* callee = nullptr;
    EXPECT_EQ(ClassifyToken("", callee), opNone);
    auto f2 = Make("y=x+1");
    EXPECT_TRUE(SameOutcome(At(*f2, 2), 3));
}

TEST_F(ClassifyUserFunction, SymbolsComeBeforeFunctionNames) {
    auto f1 = Make("y=x");
    f1->SetName("+");
    MathFunc* callee = nullptr;
    EXPECT_EQ(ClassifyToken("+", callee), opAdd);
}

} // namespace
} // namespace curvix::testing
