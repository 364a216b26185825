// The function registry: default names, texts and colours, lookup by name, and the
// recompilation that follows every construction, deletion, rename and new text.

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

// The constants as the language knows them: double-precision values held in extended reals.
constexpr long double kDoublePi = 3.141592653589793;
constexpr long double kDoubleE = 2.718281828459045;

class Registry : public EngineTest {};

TEST_F(Registry, NewFunctionHasTheDefaultAttributes) {
    auto f1 = std::make_unique<MathFunc>();
    EXPECT_EQ(f1->name, "f1");
    EXPECT_EQ(f1->text, "// Function 1\r\n\r\ny=x");
    EXPECT_EQ(Disassemble(f1->code), "0 name y\n1 name x\n2 operator 1 =\n");
    EXPECT_EQ(f1->colour, 0xFF0000u);
    EXPECT_TRUE(f1->errorLine);
    EXPECT_EQ(f1->plotWhere, pwEntireLine);
    EXPECT_EQ(f1->domainMin, -100.0L);
    EXPECT_EQ(f1->domainMax, 100.0L);
    EXPECT_EQ(f1->plotModifier, pmNone);
    EXPECT_EQ(f1->constantC, 0.0L);
    EXPECT_FALSE(f1->busy);
    ASSERT_NE(functionRegistry, nullptr);
    EXPECT_EQ(*functionRegistry, std::vector<MathFunc*>{f1.get()});
    EXPECT_EQ(functionsCreated, 1);
    EXPECT_EQ(f1->vars.Get("pi"), kDoublePi);
    EXPECT_EQ(f1->vars.Get("e"), kDoubleE);
    EXPECT_EQ(globalVars.Get("pi"), kDoublePi);
    EXPECT_EQ(globalVars.Get("e"), kDoubleE);
}

TEST_F(Registry, DefaultTextOfLaterFunctionsMultipliesByTheirNumber) {
    auto f1 = std::make_unique<MathFunc>();
    auto f2 = std::make_unique<MathFunc>();
    auto f3 = std::make_unique<MathFunc>();
    EXPECT_EQ(f3->name, "f3");
    EXPECT_EQ(f3->text, "// Function 3\r\n\r\ny=3*x");
    EXPECT_EQ(Disassemble(f3->code),
              "0 name y\n1 number 3\n2 name x\n3 operator 4 *\n4 operator 1 =\n");
    EXPECT_TRUE(SameOutcome(At(*f3, 2), 6));
}

TEST_F(Registry, DefaultNameTakesTheFirstFreeNumber) {
    auto f1 = std::make_unique<MathFunc>();
    auto f2 = std::make_unique<MathFunc>();
    auto f3 = std::make_unique<MathFunc>();
    f2.reset();
    auto again = std::make_unique<MathFunc>();
    EXPECT_EQ(again->name, "f2");
    EXPECT_EQ(again->text, "// Function 2\r\n\r\ny=2*x");
    auto fourth = std::make_unique<MathFunc>();
    EXPECT_EQ(fourth->name, "f4");
    EXPECT_EQ(*functionRegistry,
              (std::vector<MathFunc*>{f1.get(), f3.get(), again.get(), fourth.get()}));
}

TEST_F(Registry, DefaultNameSkipsNamesTakenInAnyCase) {
    auto first = std::make_unique<MathFunc>();
    first->SetName("F1");
    auto second = std::make_unique<MathFunc>();
    EXPECT_EQ(second->name, "f2");
    first->SetName("f10");
    auto third = std::make_unique<MathFunc>();
    EXPECT_EQ(third->name, "f1");
    EXPECT_EQ(third->text, "// Function 1\r\n\r\ny=x");
}

TEST_F(Registry, FirstFunctionIsBlueAndLaterOnesTakeThreeRandomValues) {
    auto f1 = std::make_unique<MathFunc>();
    SeedRandom(2);
    auto f2 = std::make_unique<MathFunc>();
    auto f3 = std::make_unique<MathFunc>();
    EXPECT_EQ(f1->colour, 0xFF0000u);
    EXPECT_EQ(f2->colour, 0xB4E273u);
    EXPECT_EQ(f3->colour, 0xB01115u);
}

TEST_F(Registry, GeneratorFollowsItsRecurrence) {
    SeedRandom(2);
    // state = 2 * 0x15A00004E35 + 1; the upper 32 bits with the top bit cleared.
    EXPECT_EQ(NextRandom(), 0x2B4);
    SeedRandom(0xFFFFFFFFu);
    std::uint64_t state = 0xFFFFFFFFull * 0x0000015A00004E35ull + 1;
    EXPECT_EQ(NextRandom(), static_cast<std::int32_t>((state >> 32) & 0x7FFFFFFF));
    for (int i = 0; i < 1000; ++i)
        EXPECT_GE(NextRandom(), 0);
}

TEST_F(Registry, ColourCountRestartsWhenTheRegistryEmpties) {
    {
        auto f1 = std::make_unique<MathFunc>();
        auto f2 = std::make_unique<MathFunc>();
        EXPECT_EQ(functionsCreated, 2);
    }
    EXPECT_EQ(functionRegistry, nullptr);
    EXPECT_EQ(functionsCreated, 0);
    auto again = std::make_unique<MathFunc>();
    EXPECT_EQ(again->colour, 0xFF0000u);
}

TEST_F(Registry, ColourCountResetByHandMakesTheNextFunctionBlue) {
    auto f1 = std::make_unique<MathFunc>();
    auto f2 = std::make_unique<MathFunc>();
    functionsCreated = 0;
    auto f3 = std::make_unique<MathFunc>();
    EXPECT_EQ(f3->colour, 0xFF0000u);
    EXPECT_EQ(functionsCreated, 1);
}

TEST_F(Registry, FindFunctionIgnoresCaseAndPrefersTheEarliest) {
    EXPECT_EQ(FindFunction("f1"), nullptr) << "no registry";
    auto lower = std::make_unique<MathFunc>();
    auto upper = std::make_unique<MathFunc>();
    upper->SetName("G");
    EXPECT_EQ(FindFunction("F1"), lower.get());
    EXPECT_EQ(FindFunction("g"), upper.get());
    EXPECT_EQ(FindFunction("G"), upper.get());
    EXPECT_EQ(FindFunction("f"), nullptr);
    EXPECT_EQ(FindFunction(""), nullptr);
    upper->SetName("F1");
    EXPECT_EQ(FindFunction("f1"), lower.get()) << "duplicates resolve to the earliest";
    lower.reset();
    EXPECT_EQ(FindFunction("f1"), upper.get());
}

TEST_F(Registry, DeletingACalleeDisablesItsCallersUntilTheNameReturns) {
    auto f1 = std::make_unique<MathFunc>();
    auto f2 = std::make_unique<MathFunc>();
    f1->SetText("y=f2(x)");
    f2->SetText("y=x+1");
    EXPECT_TRUE(SameOutcome(At(*f1, 1), 2));
    f2.reset();
    EXPECT_EQ(f1->code.count, 0);
    EXPECT_EQ(At(*f1, 1), std::nullopt);
    auto replacement = std::make_unique<MathFunc>();
    EXPECT_EQ(replacement->name, "f2");
    EXPECT_TRUE(SameOutcome(At(*f1, 1), 2)) << "f2's default text is y=2*x";
    ASSERT_EQ(f1->code.count, 4);
    EXPECT_EQ(f1->code[2].callee, replacement.get());
}

TEST_F(Registry, RenameRecompilesEveryFunction) {
    auto f1 = Make("y=g(x)*10");
    auto f2 = Make("y=x+1");
    EXPECT_EQ(At(*f1, 1), std::nullopt) << "no function named g yet";
    f2->SetName("g");
    EXPECT_TRUE(SameOutcome(At(*f1, 1), 20));
    f2->SetName("h");
    EXPECT_EQ(At(*f1, 1), std::nullopt);
}

TEST_F(Registry, SetTextRecompilesTheOthersToo) {
    auto f1 = Make("y=f2(x)");
    auto f2 = Make("y=x+1");
    f1->code.count = 0; // as if it had been disabled
    f2->SetText("y=x+2");
    EXPECT_TRUE(SameOutcome(At(*f1, 1), 3));
}

TEST_F(Registry, SetTextClearsOnlyTheOwnVariables) {
    auto f1 = Make("a=x; _b=x");
    At(*f1, 4);
    f1->vars.Set("pi", 3);
    f1->SetText("y=a+_b+pi");
    EXPECT_EQ(f1->vars.Find("a"), nullptr);
    EXPECT_EQ(f1->vars.Find("x"), nullptr);
    EXPECT_TRUE(SameOutcome(At(*f1, 0), 4 + kDoublePi));
}

TEST_F(Registry, DeletingTheLastFunctionDeletesTheRegistry) {
    auto f1 = std::make_unique<MathFunc>();
    f1.reset();
    EXPECT_EQ(functionRegistry, nullptr);
    EXPECT_EQ(FindFunction("f1"), nullptr);
    RecompileAll();
    EXPECT_EQ(functionRegistry, nullptr);
}

TEST_F(Registry, DestructionInAnyOrderKeepsCallsValid) {
    auto f1 = Make("y=f2(x)+f3(x)");
    auto f2 = Make("y=f3(x)");
    auto f3 = Make("y=x");
    EXPECT_TRUE(SameOutcome(At(*f1, 2), 4));
    f3.reset();
    EXPECT_EQ(At(*f1, 2), std::nullopt);
    EXPECT_EQ(At(*f2, 2), std::nullopt);
    f1.reset();
    EXPECT_EQ(At(*f2, 2), std::nullopt);
    f2.reset();
}

} // namespace
} // namespace curvix::testing
