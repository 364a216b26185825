// The program that runs compiled code must behave exactly like the postfix code it was made
// from: the same values, error flags and variables after every evaluation, also for definitions
// that carry state, call each other or recurse. Every comparison is made twice: with the
// programs translated into machine code where the machine allows it, and with the interpreter.

#include <gtest/gtest.h>

#include <map>

#include "DefinitionGenerator.h"
#include "EngineTestSupport.h"
#include "engine/Function.h"
#include "engine/NativeBlockKernel.h"

namespace curvix::testing {
namespace {

struct Observation {
    std::optional<long double> value;
    std::map<std::string, long double> variables; // every function's and the globals
};

class ProgramTest : public EngineTest {
protected:
    // A change of the code list after compilation sends evaluation back to the postfix items.
    static void UsePostfixItems(MathFunc& function) {
        function.code.Push();
        function.code.Pop();
    }

    static std::vector<Observation> Observe(const std::vector<std::unique_ptr<MathFunc>>& functions,
                                            bool postfix) {
        globalVars.Clear(); // both runs start from the same globals; SetText restores pi and e
        for (const auto& function : functions)
            function->SetText(function->text);
        if (postfix)
            for (const auto& function : functions)
                UsePostfixItems(*function);
        std::vector<Observation> observations;
        for (long double x : {-2.0L, -1.0L, -0.5L, 0.0L, 0.5L, 1.0L, 2.0L, 1e4000L, -0.0L}) {
            // Stores emptied between evaluations: every variable is assigned for the first time
            // again.
            if (x == 1e4000L)
                for (const auto& function : functions)
                    function->vars.Clear();
            Observation observation;
            observation.value = At(*functions.front(), x);
            for (const auto& function : functions)
                for (const Variable* variable : function->vars.Variables())
                    observation.variables[function->name + "." + variable->name] = variable->value;
            for (const Variable* variable : globalVars.Variables())
                observation.variables["_" + variable->name] = variable->value;
            observations.push_back(observation);
        }
        return observations;
    }

    // f1, f2, ... made from texts in turn.
    static std::vector<std::unique_ptr<MathFunc>> MakeAll(const std::vector<const char*>& texts) {
        std::vector<std::unique_ptr<MathFunc>> functions;
        for (const char* text : texts)
            functions.push_back(Make(text));
        return functions;
    }

    static void ExpectSame(const std::vector<std::unique_ptr<MathFunc>>& functions,
                           const std::string& label) {
        for (bool native : {true, false}) {
            SetNativeKernelsEnabled(native);
            ExpectSameOnce(functions, label + (native ? " (machine code)" : " (interpreter)"));
        }
        SetNativeKernelsEnabled(true);
    }

    static void ExpectSameOnce(const std::vector<std::unique_ptr<MathFunc>>& functions,
                               const std::string& label) {
        const auto program = Observe(functions, false);
        const auto postfix = Observe(functions, true);
        for (std::size_t i = 0; i < program.size(); ++i) {
            EXPECT_TRUE(SameOutcome(program[i].value, postfix[i].value))
                << label << ", evaluation " << i;
            ASSERT_EQ(program[i].variables.size(), postfix[i].variables.size()) << label;
            for (const auto& [name, value] : postfix[i].variables) {
                auto found = program[i].variables.find(name);
                ASSERT_NE(found, program[i].variables.end()) << label << ": " << name;
                EXPECT_TRUE(SameOutcome(found->second, value))
                    << label << ": " << name << " is " << Describe(found->second) << " instead of "
                    << Describe(value) << " after evaluation " << i;
            }
        }
    }
};

TEST_F(ProgramTest, DocumentedShapesBehaveAsThePostfixCode) {
    const std::vector<std::vector<const char*>> cases = {
        {"y=x^2+3*x-1"},
        {"n=n+1; y=n*x"},
        {"y=y+x"},
        {"a=x+1; y=f2(a)*2", "y=x^2"},
        {"y=f2(x)", "y=f1(x)"},
        {"y=f2(x)+y", "y=sqrt(x)"},
        {"_g=_g+1; y=_g+f2(x)", "_g=_g*2; y=_g"},
        {"y=sin -x"},
        {"y=2^3^2+(2-x)^(-1)+x^0+(-2)^x"},
        {"y=atan2(x, 1)+atan2(1, x)+atan2(x, x)"},
        {"y=(x+1)/(x-1)/(2/x)"},
        {"a=x; b=a@; c=@b; y=-c-(-a)"},
        {"y=x; q=ln(x)"},
        {""},
    };
    for (const auto& texts : cases)
        ExpectSame(MakeAll(texts), texts.front());
}

// Shapes where the program could read a name too early or too late, or put the operands of a
// two-sided operation the wrong way round: a call between the reading of a global
// and the operator that takes it, calls on either side of "^" and atan2, the callee called
// twice, assignments to x and y, and callees renamed to built-in and variable names.
TEST_F(ProgramTest, OrderSensitiveShapesBehaveAsThePostfixCode) {
    struct Case {
        const char* label;
        std::vector<const char*> texts;
        const char* calleeName; // given to f2 afterwards, or null
    };
    const std::vector<Case> cases = {
        {"global read on both sides of a call", {"y=_g+f2(x)+_g", "_g=_g+x; y=_g"}, nullptr},
        {"global assigned, then changed by a call",
         {"_g=1; y=_g*f2(x)-_g", "_g=x*2; y=1"},
         nullptr},
        {"atan2 with a call on either side",
         {"y=atan2(_g, f2(x))+atan2(f2(x), _g)", "_g=x; y=x+1"},
         nullptr},
        {"atan2 of two calls", {"y=atan2(f2(x), f2(x+1))", "y=x@"}, nullptr},
        {"atan2 with constants and the argument",
         {"y=atan2(x, 0)+atan2(0, x)+atan2(1, 1)"},
         nullptr},
        {"power with calls as base and exponent", {"y=f2(x)^f2(x)+x^f2(x)", "y=x-1"}, nullptr},
        {"power chain ending in a call", {"y=2^_g^f2(x)", "_g=x; y=0.5"}, nullptr},
        {"power with a zero base from a call", {"y=0^f2(x)", "y=-x"}, nullptr},
        {"whole exponents at the edges",
         {"y=x^2147483647+x^2147483648+(x+0.5)^3000000000; a=(0*x)^(-1)"},
         nullptr},
        {"negative zero as base", {"y=(-0)^3+(-0*x)^2+x^0"}, nullptr},
        {"x assigned before the call", {"x=x+1; y=f2(x)+x", "x=x*2; y=x"}, nullptr},
        {"y read before it is written", {"a=y; y=f2(x); b=y", "y=1/x"}, nullptr},
        {"y passed through the callee", {"y=x; y=f2(y)", "y=sqrt(x)"}, nullptr},
        {"callee counts its calls", {"y=f2(x)+f2(x)", "_c=_c+1; y=_c"}, nullptr},
        {"statement after the value fails", {"y=f2(x); q=ln(x)", "y=x"}, nullptr},
        {"callee renamed to a built-in", {"y=sin(x)+sin x", "y=x+1"}, "sin"},
        {"callee renamed to x", {"y=x(2)", "y=x 1"}, "x"},
        {"callee calls itself", {"y=f2(x)", "y=f2(x)"}, nullptr},
    };
    for (const Case& c : cases) {
        const auto functions = MakeAll(c.texts);
        if (c.calleeName != nullptr)
            functions.back()->SetName(c.calleeName);
        ExpectSame(functions, c.label);
    }
}

// The tests that the machine code makes inline, each on both sides of its edge: divisors that are
// zero, negative zero or NaN, as numbers of the code and as computed values; roots of negative
// zero, negative numbers and NaN; squares that overflow and squares of infinities; numbers of
// the code that a double holds, that it does not, 0 and 1, on either side of an operator; callees
// built into their caller's code, ending with "y" or with another variable, or never assigning
// "y".
TEST_F(ProgramTest, InlineTestsAndOperandsBehaveAsThePostfixCode) {
    const std::vector<std::vector<const char*>> cases = {
        {"y=x/0+1"},
        {"y=x/(x-x)"},
        {"y=1/x; a=2.5/x"},
        {"y=x/(0*x-0)"},
        {"a=x*1e4000*1e4000; b=sin(a); y=x/b+1/b"},
        {"y=sqrt(-0*x)+sqrt(x)"},
        {"y=sqrt(-x)"},
        {"y=sqrt(sin(x*1e4000*1e4000))"},
        {"y=x^2+(x*1e4000)^2"},
        {"y=(x*1e4000*1e4000)^2"},
        {"y=(2.5-x)*(x-2.5)/(x/2.5)+2.5/(x+0.5)"},
        {"y=(0.1-x)*(x-0.1)/(x/0.1)+0.1/(x+0.1)"},
        {"y=(x+1e-4000)*(1e-4000-x)/1e-4000+1e-4000/(x-1)"},
        {"y=(0-x)+(x-0)+(1-x)*(x-1)/1+1/(x+1)+0/(x+3)"},
        {"a=x; b=a+1; a=b*a; y=a-b"},
        {"y=f2(x)+f2(-x)*x", "y=1/x"},
        {"a=f2(x); y=a", "a=x+1"},
        {"a=f2(x)", "y=x+1"},
        {"y=f2(x)+1", "y=x*2; a=y+1"},
        {"y=f2(x)+f2(x+1)", "a=y; y=x*a"},
        {"y=abs(x-1)+abs(-0*x)"},
    };
    for (const auto& texts : cases)
        ExpectSame(MakeAll(texts), texts.front());
}

// The comparisons above only mean something if the machine code runs: the programs of these
// definitions, stateful ones and calls included, and most generated ones, run as machine code
// where it can be made.
TEST_F(ProgramTest, CompiledProgramsRunAsMachineCode) {
    if (!NativeBlockKernelsAvailable())
        GTEST_SKIP() << "no machine code on this machine";
    auto function = Make("");
    auto callee = Make("y=x^2");
    ASSERT_EQ(callee->name, "f2");
    for (const char* text : {"y=sin(x)/x", "n=n+1; y=n*x", "a=x+1; y=f2(a)*2", "y=y+f2(x)",
                             "y=exp(-x^2)*cos(5*x)", "y=x^3+x^(-2)+2^x+atan2(x, 1)",
                             "_g=_g+1; y=_g*f2(x)-_g", "y=sin -x", "x=x+1; a=x; y=a*x"}) {
        function->SetText(text);
        EXPECT_TRUE(function->EvaluatesNatively()) << text;
    }
    DefinitionGenerator generator(4711);
    int native = 0;
    for (int i = 0; i < 200; ++i) {
        function->SetText(generator.Definition(true));
        native += function->EvaluatesNatively() ? 1 : 0;
    }
    EXPECT_GT(native, 150);
}

// A callee built into its caller's program may be changed afterwards without the caller being
// compiled again; the caller must then see the callee as it is now, and so must the callee's own
// evaluation, which kept its way to the machine code from the evaluation before.
TEST_F(ProgramTest, CallerSeesItsCalleeChangedAfterItRan) {
    struct Case {
        const char* label;
        void (*change)(MathFunc& callee);
        std::optional<long double> expected;       // f1 at 3 afterwards
        std::optional<long double> calleeExpected; // f2 at 3 afterwards
    };
    const std::vector<Case> cases = {
        {"a number changed, then the list",
         [](MathFunc& callee) { SetEveryNumberByHand(callee, 5); }, 16.0L, 8.0L},
        {"the count set to 0", [](MathFunc& callee) { callee.code.count = 0; }, std::nullopt,
         std::nullopt},
        {"a new text", [](MathFunc& callee) { callee.SetText("y=x-1"); }, 4.0L, 2.0L},
    };
    for (bool native : {true, false}) {
        SetNativeKernelsEnabled(native);
        for (const Case& c : cases) {
            auto caller = Make("y=f2(x)*2");
            auto callee = Make("y=x+1");
            ASSERT_TRUE(SameOutcome(At(*caller, 3), 8.0L)) << c.label;
            ASSERT_TRUE(SameOutcome(At(*callee, 3), 4.0L)) << c.label;
            c.change(*callee);
            const char* way = native ? " (machine code)" : " (interpreter)";
            EXPECT_TRUE(SameOutcome(At(*caller, 3), c.expected)) << c.label << way;
            EXPECT_TRUE(SameOutcome(At(*callee, 3), c.calleeExpected)) << c.label << way;
        }
    }
    SetNativeKernelsEnabled(true);
}

TEST_F(ProgramTest, GeneratedDefinitionsBehaveAsThePostfixCode) {
    DefinitionGenerator generator(8128);
    for (int i = 0; i < 300 && !HasFailure(); ++i) {
        std::vector<std::unique_ptr<MathFunc>> functions;
        functions.push_back(Make(generator.Definition(true)));
        functions.push_back(Make(generator.Definition(true)));
        ExpectSame(functions, functions[0]->text + " | f2: " + functions[1]->text);
    }
}

} // namespace
} // namespace curvix::testing
