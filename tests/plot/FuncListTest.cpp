#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlotTestSupport.h"

namespace curvix::testing {
namespace {

class FunctionList : public PlotTest {
protected:
    // The value of the function at x by the calling protocol, or NaN when undefined.
    static long double ValueAt(MathFunc* function, long double x) {
        function->vars.Set("x", x);
        function->Evaluate();
        return evalError ? std::numeric_limits<long double>::quiet_NaN() : function->vars.Get("y");
    }
};

TEST_F(FunctionList, DeletingAFunctionUnregistersItAndRecompilesItsCallers) {
    std::vector<MathFunc*> functions = UseFunctions({"y=f2(x)+1", "y=x*x"});
    FuncList& list = *plotter->functions;
    EXPECT_EQ(ValueAt(functions[0], 3), 10.0L);
    list.Delete(1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(FindFunction("f2"), nullptr);
    EXPECT_TRUE(std::isnan(ValueAt(functions[0], 3))) << "the call now names nothing";
    list.Add(new MathFunc()); // named f2 again, y=2*x
    EXPECT_EQ(ValueAt(functions[0], 3), 7.0L);
}

TEST_F(FunctionList, InsertMoveAndIndexOfKeepPlottingOrder) {
    std::vector<MathFunc*> functions = UseFunctions({"y=1", "y=2", "y=3"});
    FuncList& list = *plotter->functions;
    auto* inserted = new MathFunc();
    list.Insert(1, inserted);
    list.Move(3, 0);
    const std::vector<MathFunc*> order(list.begin(), list.end());
    EXPECT_EQ(order, (std::vector<MathFunc*>{functions[2], functions[0], inserted, functions[1]}));
    EXPECT_EQ(list.IndexOf(inserted), 2);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST_F(FunctionList, ClearDeletesEveryFunctionAndTheRegistryWithThem) {
    UseFunctions({"y=f2(x)", "y=f1(x)", "y=x"});
    plotter->functions->Clear();
    EXPECT_EQ(plotter->functions->Count(), 0);
    EXPECT_EQ(functionRegistry, nullptr);
    EXPECT_EQ(functionsCreated, 0);
}

TEST_F(FunctionList, LoadMakesFunctionsAsANewListWould) {
    UseFunctions({"y=1", "y=2"});
    ByteWriter writer;
    plotter->functions->Save(writer);
    SeedRandom(2);
    ByteReader reader(writer.Bytes());
    ASSERT_TRUE(plotter->functions->Load(reader));
    // The old functions went first, so the first loaded one took no random colour and the
    // second took three values: the next function gets the generator's third colour.
    auto* next = new MathFunc();
    plotter->functions->Add(next);
    SeedRandom(2);
    for (int i = 0; i < 3; ++i)
        NextRandom();
    const std::uint32_t blue = static_cast<std::uint32_t>(NextRandom()) % 256;
    const std::uint32_t green = static_cast<std::uint32_t>(NextRandom()) % 256;
    const std::uint32_t red = static_cast<std::uint32_t>(NextRandom()) % 256;
    EXPECT_EQ(next->colour, (blue << 16) + (green << 8) + red);
    EXPECT_EQ(next->name, "f3");
}

} // namespace
} // namespace curvix::testing
