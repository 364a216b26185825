// The accumulator program that runs compiled code must behave exactly like the postfix code it
// was made from: the same values, error flags and variables after every evaluation, also for
// definitions that carry state, call each other or recurse.

#include <gtest/gtest.h>

#include <map>

#include "DefinitionGenerator.h"
#include "EngineTestSupport.h"
#include "engine/Function.h"

namespace curvix::testing {
namespace {

struct Observation {
    std::optional<long double> value;
    std::map<std::string, long double> variables; // every function's and the globals
};

class ColumnProgramTest : public EngineTest {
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

    static void ExpectSame(const std::vector<std::unique_ptr<MathFunc>>& functions,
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

TEST_F(ColumnProgramTest, DocumentedShapesBehaveAsThePostfixCode) {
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
    for (const auto& texts : cases) {
        std::vector<std::unique_ptr<MathFunc>> functions;
        for (const char* text : texts)
            functions.push_back(Make(text));
        ExpectSame(functions, texts.front());
    }
}

// Shapes where the accumulator program could read a name too early or too late, or put the
// operands of a two-sided operation the wrong way round: a call between the reading of a global
// and the operator that takes it, calls on either side of "^" and atan2, the callee called
// twice, assignments to x and y, and callees renamed to built-in and variable names.
TEST_F(ColumnProgramTest, OrderSensitiveShapesBehaveAsThePostfixCode) {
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
        std::vector<std::unique_ptr<MathFunc>> functions;
        for (const char* text : c.texts)
            functions.push_back(Make(text));
        if (c.calleeName != nullptr)
            functions.back()->SetName(c.calleeName);
        ExpectSame(functions, c.label);
    }
}

TEST_F(ColumnProgramTest, GeneratedDefinitionsBehaveAsThePostfixCode) {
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
