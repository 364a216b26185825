// Evaluate: values and undefined points of single definitions, calls between functions,
// variables that persist, globals, and the internal consistency checks.

#include <cmath>
#include <limits>

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

constexpr long double kPi = 3.141592653589793;
constexpr long double kE = 2.718281828459045;
constexpr std::optional<long double> kUndefined = std::nullopt;

struct ValueCase {
    const char* name;
    std::string text;
    long double x;
    std::optional<long double> expected;
};

class Evaluator : public EngineTest {
protected:
    void ExpectValues(const std::vector<ValueCase>& cases) {
        auto f1 = Make("");
        for (const ValueCase& row : cases) {
            SCOPED_TRACE(std::string(row.name) + ": " + row.text + " at " + Describe(row.x));
            f1->SetText(row.text);
            std::optional<long double> value = At(*f1, row.x);
            EXPECT_TRUE(SameOutcome(value, row.expected));
            if (!row.expected) {
                EXPECT_EQ(f1->vars.Get("y"), 0.0L) << "y after an undefined evaluation";
            }
        }
    }
};

TEST_F(Evaluator, WorkedExample) {
    auto f1 = Make("y=x^2");
    EXPECT_TRUE(SameOutcome(At(*f1, 3), 9));
    EXPECT_FALSE(evalError);
    EXPECT_EQ(f1->stack.count, 0);
}

TEST_F(Evaluator, ComputesTheLanguage) {
    ExpectValues({
        {"identity", "y=x", 1.25L, 1.25L},
        {"right-assoc power", "y=2^3^2", 0, 512},
        {"unary minus below power", "y=-x^2", 3, -9},
        {"prefix function before power", "y=sin x^2", 0.5L, std::sin(0.5L) * std::sin(0.5L)},
        {"parenthesised unary minus", "y=2*(-x)", 3, -6},
        {"plus unary minus", "y=2+-x", 3, -1},
        {"two minus signs cancel", "y=--x", 3, 3},
        {"negation of negation", "y=-(-x)", 3, 3},
        {"positive exponent is a sum", "y=1e+3", 0, 4},
        {"exponent needs a leading digit", "y=.5e-3", 0, -2.5L},
        {"digit-led token", "y=2x", 7, 2},
        {"square after", "y=x@", 3, 9},
        {"square before", "y=@x", -3, 9},
        {"minus after square", "y=x@-1", 3, 8},
        {"left-assoc division", "y=8/x/2", 2, 2},
        {"two arguments in order", "y=atan2(1, 0)", 0, std::atan2(1.0L, 0.0L)},
        {"second argument an expression", "y=atan2(0, x-1)", 0, std::atan2(0.0L, -1.0L)},
        {"case-insensitive", "Y=SIN(X)", 1, std::sin(1.0L)},
        {"statements run in order", "a=x+1; b=a*a\r\ny=b-a", 2, 6},
        {"later assignment wins", "y=1; y=y+x", 2, 3},
        {"own pi", "y=pi", 0, kPi},
        {"own e", "y=e", 0, kE},
        {"global pi", "y=_pi", 0, kPi},
        {"global e", "y=_E", 0, kE},
        {"global pi ignores own pi", "pi=3; y=_pi", 0, kPi},
        {"unset name reads 0", "y=q+1", 0, 1},
        {"unset global reads 0", "y=_q", 0, 0},
        {"global digit name reads its number", "y=_2", 0, 2},
        {"global name with numeric prefix", "y=_.5q", 0, 0.5L},
        {"huge literal flows", "y=1e5000", 0, HUGE_VALL},
        {"tiny literal is zero", "y=1e-4999", 0, 0},
        {"product overflow flows as infinity", "y=x*x", 1e3000L, HUGE_VALL},
        {"sum overflow flows as infinity", "y=x+x", std::numeric_limits<long double>::max(),
         HUGE_VALL},
        {"division of infinity", "y=1/x", HUGE_VALL, 0},
        {"empty text", "", 1, kUndefined},
        {"comments only", "// y=x\r\n", 1, kUndefined},
        {"compile failure", "y=2 x", 1, kUndefined},
        {"division by zero", "y=1/x", 0, kUndefined},
        {"division by negative zero", "y=1/x", -0.0L, kUndefined},
        {"division elsewhere", "y=1/x", 4, 0.25L},
        {"half power of a negative", "y=x^0.5", -1, kUndefined},
        {"half power of zero", "y=x^0.5", 0, 0},
        {"whole power of a negative", "y=x^3", -2, -8},
        {"parenthesised negative base", "y=(-2)^3", 0, -8},
        {"parenthesised negative exponent", "y=2^(-1)", 0, 0.5L},
        {"zero to a negative power", "y=0^x", -1, kUndefined},
        {"zero to the zero", "y=0^x", 0, kUndefined},
        {"zero to a positive power", "y=0^x", 2, 0},
        {"anything to the zero", "y=x^0", -7, 1},
        {"unary minus exponent without parentheses", "y=x^-1", 2, kUndefined},
        {"assignment to a number", "y=sin -x", 1, kUndefined},
        {"error in a later statement", "y=x; a=1/0", 3, kUndefined},
        {"domain error of a built-in", "y=sqrt x", -1, kUndefined},
        {"not a number flows on", "y=x-x", HUGE_VALL,
         std::numeric_limits<long double>::quiet_NaN()},
    });
}

TEST_F(Evaluator, UndefinedEvaluationLeavesYZeroAndEndsAtTheFault) {
    auto f1 = Make("y=5; a=1/x; b=7");
    EXPECT_EQ(At(*f1, 0), kUndefined);
    EXPECT_EQ(f1->vars.Get("y"), 0.0L);
    EXPECT_EQ(f1->vars.Find("b"), nullptr) << "statements after the fault must not run";
    EXPECT_TRUE(SameOutcome(At(*f1, 2), 5));
    EXPECT_EQ(f1->vars.Get("b"), 7.0L);
}

TEST_F(Evaluator, VariablesPersistUntilTheTextIsSetAgain) {
    auto f1 = Make("n=n+1; y=n");
    for (int expected = 1; expected <= 4; ++expected)
        EXPECT_TRUE(SameOutcome(At(*f1, 0), expected));
    f1->SetText("n=n+1; y=n");
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 1)) << "SetText clears the variables";
}

TEST_F(Evaluator, RecompilationKeepsTheVariables) {
    auto f1 = Make("n=n+1; y=n");
    auto f2 = Make("y=x");
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 1));
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 2));
    f1->SetName("counter");
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 3)) << "a rename recompiles but keeps the variables";
    f2->SetText("y=2*x");
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 4)) << "another function's new text too";
    f2.reset();
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 5)) << "and another function's deletion";
}

TEST_F(Evaluator, NameReadBeforeAssignmentSeesThePreviousEvaluation) {
    auto f1 = Make("y=last; last=x");
    EXPECT_TRUE(SameOutcome(At(*f1, 3), 0));
    EXPECT_TRUE(SameOutcome(At(*f1, 5), 3));
    EXPECT_TRUE(SameOutcome(At(*f1, 8), 5));
}

TEST_F(Evaluator, GlobalsAreSharedBetweenFunctions) {
    auto f1 = Make("_a=x");
    auto f2 = Make("y=_a");
    At(*f1, 5);
    EXPECT_TRUE(SameOutcome(At(*f2, 0), 5));
    EXPECT_EQ(globalVars.Get("a"), 5.0L);
    EXPECT_EQ(f2->vars.Find("_a"), nullptr);
    EXPECT_EQ(f2->vars.Find("a"), nullptr);
}

TEST_F(Evaluator, GlobalsSurviveSetText) {
    auto f1 = Make("_keep=x");
    At(*f1, 42);
    f1->SetText("y=_keep");
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 42));
}

TEST_F(Evaluator, NamesAreReadWhenTheOperatorTakesThem) {
    // f2 changes _g while a name _g may be waiting on the stack: a name is read when its operator
    // runs, a value computed from it before the call keeps the old value.
    struct LazyCase {
        const char* name;
        std::string text;
        long double expected;
    };
    const long double x = 2;
    const LazyCase cases[] = {
        {"sum", "_g=1; y=_g+f2(x)", 100 + x},
        {"difference", "_g=1; y=_g-f2(x)", 100 - x},
        {"product", "_g=1; y=_g*f2(x)", 100 * x},
        {"quotient", "_g=1; y=_g/f2(x)", 100 / x},
        {"power", "_g=1; y=_g^f2(x)", 10000},
        {"atan2", "_g=1; y=atan2(_g, f2(x))", std::atan2(100.0L, x)},
        {"name after the call", "_g=1; y=f2(x)+_g", x + 100},
        {"computed before the call", "_g=1; y=(_g+0)+f2(x)", 1 + x},
        {"negated before the call", "_g=1; y=-_g+f2(x)", -1 + x},
        {"built-in before the call", "_g=1; y=abs _g+f2(x)", 1 + x},
        {"waiting through two operators", "_g=1; y=_g*f2(x)+_g", 100 * x + 100},
        {"assigned to itself", "_g=1; _g=_g+f2(x); y=_g", 100 + x},
        {"argument read before the call", "_g=1; y=f2(_g)", 1},
    };
    auto f1 = Make("");
    auto f2 = Make("_g=100; y=x");
    for (const LazyCase& row : cases) {
        SCOPED_TRACE(std::string(row.name) + ": " + row.text);
        f1->SetText(row.text);
        EXPECT_TRUE(SameOutcome(At(*f1, x), row.expected));
    }
}

TEST_F(Evaluator, DefinitionsTooLongForAProgramRunTheirItems) {
    // Longer than any program is made for, and deeper than the stack first grows: the items run
    // as they are, and a name waiting at the bottom is still read when its operator takes it.
    auto nested = [](const std::string& inner, int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "1-(";
        return text + inner + std::string(static_cast<std::size_t>(depth), ')');
    };
    std::string sum = "y=x";
    for (int i = 0; i < 50000; ++i)
        sum += "+x";
    struct LongCase {
        const char* name;
        std::string text;
        long double expected; // at x = 0.5
    };
    const LongCase cases[] = {
        {"a long sum", sum, 25000.5L},
        {"deeply nested, even", "y=" + nested("x", 40000), 0.5L},
        {"deeply nested, odd", "y=" + nested("x*3", 40001), -0.5L},
        {"a name waiting under the nesting", "_g=1; y=_g+(" + nested("f2(x)", 40000) + ")", 100.5L},
    };
    auto f1 = Make("");
    auto f2 = Make("_g=100; y=x");
    for (const LongCase& row : cases) {
        SCOPED_TRACE(row.name);
        f1->SetText(row.text);
        ASSERT_GT(f1->code.count, 65536);
        EXPECT_TRUE(SameOutcome(At(*f1, 0.5L), row.expected));
    }
}

TEST_F(Evaluator, CallsRunInTheOrderOfTheText) {
    struct OrderCase {
        std::string text;
        long double expected;
    };
    // f2 counts its calls in _n: its first call returns 1, the second 2.
    const OrderCase cases[] = {
        {"_n=0; y=f2(x)*10+f2(x)", 12},
        {"_n=0; y=f2(x)-f2(x)", -1},
        {"_n=0; y=f2(x)/f2(x)", 0.5L},
        {"_n=0; y=f2(x)^f2(x)", 1},
        {"_n=0; y=atan2(f2(x), f2(x))", std::atan2(1.0L, 2.0L)},
        {"_n=0; y=(f2(x)+f2(x))*f2(x)", 9},
        {"_n=0; y=f2(f2(x))*10+_n", 22},
    };
    auto f1 = Make("");
    auto f2 = Make("_n=_n+1; y=_n");
    for (const OrderCase& row : cases) {
        SCOPED_TRACE(row.text);
        f1->SetText(row.text);
        EXPECT_TRUE(SameOutcome(At(*f1, 0), row.expected));
    }
}

TEST_F(Evaluator, DeepExpressionsKeepEveryPendingValue) {
    auto f1 = Make("y=(x+1)*((x+2)*((x+3)*((x+4)-(x+5)/(x+6))))-(x-1)^(x-2)");
    const long double x = 3;
    EXPECT_TRUE(SameOutcome(
        At(*f1, x), (x + 1) * ((x + 2) * ((x + 3) * ((x + 4) - (x + 5) / (x + 6)))) - (x - 1)));
}

class Calls : public EngineTest {};

TEST_F(Calls, ValueOfTheCalleeAtTheArgument) {
    auto f1 = Make("y=f2(x)+1");
    auto f2 = Make("y=sqrt(x)");
    EXPECT_TRUE(SameOutcome(At(*f1, 4), 3));
    EXPECT_EQ(f2->vars.Get("x"), 4.0L);
    EXPECT_EQ(f2->vars.Get("y"), 2.0L);
}

TEST_F(Calls, UndefinedCalleeMakesTheCallerUndefined) {
    auto f1 = Make("y=f2(x)+1");
    auto f2 = Make("y=sqrt(x)");
    At(*f2, 9);
    EXPECT_EQ(At(*f1, -1), kUndefined);
    EXPECT_EQ(f1->vars.Get("y"), 0.0L);
    EXPECT_EQ(f2->vars.Get("y"), 0.0L);
    EXPECT_TRUE(SameOutcome(At(*f1, 9), 4)) << "both stay usable";
}

TEST_F(Calls, CallerKeepsItsOwnY) {
    auto f1 = Make("y=7; a=f2(x); y=y+a");
    auto f2 = Make("y=10*x");
    EXPECT_TRUE(SameOutcome(At(*f1, 2), 27));
    EXPECT_EQ(f2->vars.Get("y"), 20.0L);
}

TEST_F(Calls, CallerThatNeverAssignsYKeepsItsOldY) {
    auto f1 = Make("a=f2(x)");
    auto f2 = Make("y=x+1");
    f1->vars.Set("y", 11);
    EXPECT_TRUE(SameOutcome(At(*f1, 2), 11));
    EXPECT_EQ(f1->vars.Get("a"), 3.0L);
}

TEST_F(Calls, NestedCallsThroughThreeFunctions) {
    auto f1 = Make("y=f2(x)*f2(x+1)");
    auto f2 = Make("y=f3(x)+1");
    auto f3 = Make("y=x*x");
    EXPECT_TRUE(SameOutcome(At(*f1, 2), 50));
}

TEST_F(Calls, MutualRecursionIsUndefinedEverywhere) {
    auto f1 = Make("y=f2(x)");
    auto f2 = Make("y=f1(x)");
    for (long double x : {-1.0L, 0.0L, 3.0L}) {
        EXPECT_EQ(At(*f1, x), kUndefined);
        EXPECT_EQ(At(*f2, x), kUndefined);
    }
    EXPECT_FALSE(f1->busy);
    EXPECT_FALSE(f2->busy);
}

TEST_F(Calls, DirectRecursionIsUndefinedAndLeavesTheFunctionUsable) {
    auto f1 = Make("y=f1(x-1)");
    EXPECT_EQ(At(*f1, 3), kUndefined);
    EXPECT_FALSE(f1->busy);
    f1->SetText("y=x+1");
    EXPECT_TRUE(SameOutcome(At(*f1, 3), 4));
}

TEST_F(Calls, UserFunctionNamedLikeAVariableOrBuiltinTakesPrecedence) {
    // Once a function is named x, every x of every definition is a call of it, so neither
    // callee mentions x.
    auto f1 = Make("y=sin(2)+x(3)");
    auto f2 = Make("y=5");
    auto f3 = Make("y=7");
    f2->SetName("SIN");
    f3->SetName("x");
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 12));
    EXPECT_EQ(f2->vars.Get("x"), 2.0L);
    EXPECT_EQ(f3->vars.Get("x"), 3.0L);
}

class ConsistencyChecks : public EngineTest {
protected:
    static void AppendName(CFuncObjList& code, const std::string& name) {
        code.Push()->SetName(name);
    }
    static void AppendNumber(CFuncObjList& code, long double value) {
        CFuncObj* item = code.Push();
        item->kind = kindNumber;
        item->value = value;
    }
    static void AppendOperator(CFuncObjList& code, std::uint8_t op) {
        CFuncObj* item = code.Push();
        item->kind = kindOperator;
        item->op = op;
        item->callee = nullptr;
    }
};

TEST_F(ConsistencyChecks, HandBuiltCodeRuns) {
    auto f1 = Make("");
    f1->code.count = 0;
    AppendName(f1->code, "y");
    AppendName(f1->code, "x");
    AppendNumber(f1->code, 3);
    AppendOperator(f1->code, opMultiply);
    AppendName(f1->code, "_h");
    AppendOperator(f1->code, opAdd);
    AppendOperator(f1->code, opAssign);
    globalVars.Set("h", 0.5L);
    EXPECT_TRUE(SameOutcome(At(*f1, 2), 6.5L));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ConsistencyChecks, UnhandledOperatorIsReportedAndDisablesTheFunction) {
    for (std::uint8_t op : {std::uint8_t{0}, std::uint8_t{45}, std::uint8_t{255}}) {
        SCOPED_TRACE("operator " + std::to_string(op));
        Reports().clear();
        auto f1 = Make("");
        f1->code.count = 0;
        AppendName(f1->code, "y");
        AppendNumber(f1->code, 1);
        AppendOperator(f1->code, op);
        AppendNumber(f1->code, 2);
        AppendOperator(f1->code, opAssign);
        // The evaluation goes on with the next item, so this one still assigns y.
        EXPECT_TRUE(SameOutcome(At(*f1, 0), 2));
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0].text, "Unhandled function encountered.\nPlease contact author.");
        EXPECT_EQ(Reports()[0].caption, "Bug Found");
        EXPECT_EQ(f1->code.count, 0);
        EXPECT_EQ(At(*f1, 0), kUndefined) << "disabled until the next recompilation";
        EXPECT_EQ(Reports().size(), 1u);
        f1->SetText("y=x");
        EXPECT_TRUE(SameOutcome(At(*f1, 5), 5)) << "recompiling restores it";
    }
}

TEST_F(ConsistencyChecks, ValueLeftOnTheStackIsReportedAndDisablesTheFunction) {
    auto f1 = Make("");
    f1->code.count = 0;
    AppendName(f1->code, "y");
    AppendNumber(f1->code, 4);
    AppendOperator(f1->code, opAssign);
    AppendNumber(f1->code, 9);
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 4));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].text,
              "Calculation stack not empty after function evaluation.\nPlease contact author.");
    EXPECT_EQ(Reports()[0].caption, "Bug Found");
    EXPECT_EQ(f1->code.count, 0);
    EXPECT_EQ(At(*f1, 0), kUndefined);
    EXPECT_EQ(Reports().size(), 1u);
    f1->SetText("y=x");
    EXPECT_TRUE(SameOutcome(At(*f1, 5), 5));
}

TEST_F(ConsistencyChecks, CodeChangedThroughTheListRunsAsItNowStands) {
    // Compiled code runs in a form made when it was compiled; once the list itself has changed
    // (a Push or Pop), an evaluation runs the items as they now stand.
    auto f1 = Make("y=x+1");
    EXPECT_TRUE(SameOutcome(At(*f1, 2), 3));
    ASSERT_EQ(Disassemble(f1->code),
              "0 name y\n1 name x\n2 number 1\n3 operator 2 +\n4 operator 1 =\n");
    f1->code.Push();
    f1->code.Pop();
    f1->code[2].value = 5;
    EXPECT_TRUE(SameOutcome(At(*f1, 2), 7));
    f1->code[3].op = 45;
    EXPECT_TRUE(SameOutcome(At(*f1, 2), 2)) << "the unknown operator takes 5, then y=x";
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].text, "Unhandled function encountered.\nPlease contact author.");
    EXPECT_EQ(f1->code.count, 0);
}

TEST_F(ConsistencyChecks, AssignmentToANumberIsUndefinedWithoutAReport) {
    auto f1 = Make("");
    f1->code.count = 0;
    AppendNumber(f1->code, 1);
    AppendNumber(f1->code, 2);
    AppendOperator(f1->code, opAssign);
    EXPECT_EQ(At(*f1, 0), kUndefined);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(f1->code.count, 3) << "an undefined point does not disable the function";
}

TEST_F(ConsistencyChecks, HandBuiltCallOfAnotherFunction) {
    auto f1 = Make("");
    auto f2 = Make("y=x*x");
    f1->code.count = 0;
    AppendName(f1->code, "y");
    AppendName(f1->code, "x");
    AppendOperator(f1->code, opCall);
    f1->code[2].callee = f2.get();
    AppendOperator(f1->code, opAssign);
    EXPECT_TRUE(SameOutcome(At(*f1, 3), 9));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Evaluator, OverflowingBuiltinLeavesTheFunctionUsable) {
    auto f1 = Make("y=exp(x)-exp(x)");
    At(*f1, 1e6L);
    EXPECT_FALSE(f1->busy);
    EXPECT_TRUE(SameOutcome(At(*f1, 1), 0));
    f1->SetText("y=sinh(x)*cosh(x)");
    At(*f1, 1e5L);
    EXPECT_TRUE(NearValue(At(*f1, 0.5L), std::sinh(0.5L) * std::cosh(0.5L), 1e-18L));
}

} // namespace
} // namespace curvix::testing
