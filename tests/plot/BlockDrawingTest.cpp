// Drawing a function a block of columns at a time must give exactly the drawing calls, and leave
// exactly the variables, of evaluating its postfix code one column at a time.

#include <cstring>
#include <map>

#include "PlotTestSupport.h"

namespace curvix::testing {
namespace {

struct Drawing {
    std::vector<CanvasCall> calls;
    std::map<std::string, long double> variables;
    bool lastError = false;
};

class BlockDrawingTest : public PlotTest {
protected:
    Drawing DrawAll(const std::vector<MathFunc*>& functions, bool postfixOnly) {
        globalVars.Clear();
        for (MathFunc* function : functions)
            function->SetText(function->text);
        if (postfixOnly) {
            // A change of the code list after compilation leaves only the postfix items to run.
            for (MathFunc* function : functions) {
                function->code.Push();
                function->code.Pop();
            }
        }
        Drawing drawing;
        drawing.calls = Record();
        for (MathFunc* function : functions)
            for (const Variable* variable : function->vars.Variables())
                drawing.variables[function->name + "." + variable->name] = variable->value;
        for (const Variable* variable : globalVars.Variables())
            drawing.variables["_" + variable->name] = variable->value;
        drawing.lastError = evalError;
        return drawing;
    }

    void ExpectSameDrawing(const std::vector<MathFunc*>& functions, const std::string& label) {
        const Drawing blocks = DrawAll(functions, false);
        const Drawing columns = DrawAll(functions, true);
        EXPECT_EQ(blocks.calls, columns.calls) << label;
        EXPECT_EQ(blocks.lastError, columns.lastError) << label;
        ASSERT_EQ(blocks.variables.size(), columns.variables.size()) << label;
        for (const auto& [name, value] : columns.variables) {
            const long double got = blocks.variables.at(name);
            EXPECT_TRUE(std::memcmp(&got, &value, 10) == 0 || (got != got && value != value))
                << label << ": " << name;
        }
    }
};

TEST_F(BlockDrawingTest, EveryModifierAndDomainDrawsAsColumnByColumn) {
    struct Case {
        const char* label;
        const char* text;
        std::int32_t plotWhere;
        std::int32_t modifier;
    };
    const Case cases[] = {
        {"quotient with its hole", "y=sin(x)/x", pwEntireLine, pmNone},
        {"half circle in a domain", "y=sqrt(1-x^2)", pwDomain, pmNone},
        {"derivative of a square", "y=x^2", pwEntireLine, pmDifferentiate},
        {"derivative undefined at a pole", "y=1/x", pwEntireLine, pmDifferentiate},
        {"derivative near a domain edge", "y=sqrt(x)", pwEntireLine, pmDifferentiate},
        {"integral with gaps", "y=ln(x)", pwEntireLine, pmIntegrate},
        {"integral in a domain", "y=exp(-x^2)", pwDomain, pmIntegrate},
        {"poles of tan", "y=tan(x*3)", pwEntireLine, pmNone},
        {"stateful, in order", "n=n+1; y=n*x/100", pwEntireLine, pmNone},
        {"reads its last value", "y=y/2+x", pwEntireLine, pmDifferentiate},
    };
    MakePlotter(431, 300); // more columns than fit in three blocks
    for (const Case& c : cases) {
        std::vector<MathFunc*> functions = UseFunctions({c.text});
        functions[0]->plotWhere = c.plotWhere;
        functions[0]->plotModifier = c.modifier;
        functions[0]->domainMin = -0.93L;
        functions[0]->domainMax = 1.27L;
        ExpectSameDrawing(functions, c.label);
    }
}

TEST_F(BlockDrawingTest, FunctionsThatCallEachOtherDrawAsColumnByColumn) {
    std::vector<MathFunc*> functions =
        UseFunctions({"a=x+1; y=f2(a)*2", "y=x^2-1/x", "_w=x; y=_w", "y=_w*x"});
    functions[1]->plotModifier = pmIntegrate;
    functions[1]->constantC = 0.25L;
    plotter->SetScale(37.5L, 80.0L);
    plotter->SetCentre(-40.0L, 15.0L);
    ExpectSameDrawing(functions, "calls, a global passed on, and an integral");
}

} // namespace
} // namespace curvix::testing
