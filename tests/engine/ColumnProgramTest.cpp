// The accumulator program that runs compiled code must behave exactly like the postfix code it
// was made from: the same values, error flags and variables after every evaluation, also for
// definitions that carry state, call each other or recurse.

#include <gtest/gtest.h>

#include <cstring>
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

bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0 || (std::isnan(a) && std::isnan(b));
}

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
                EXPECT_TRUE(SameBits(found->second, value))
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
