// Many functions, many variables, long chains of calls and deep nesting go through indexes and
// counters instead of searches: the names, the registry's order, every look-up and every value
// must stay exactly what the searches gave.

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

class LargeDocument : public EngineTest {
protected:
    std::vector<MathFunc*> Registered() const { return *functionRegistry; }
};

TEST_F(LargeDocument, DefaultNamesFillTheGapsThatABatchLeaves) {
    std::vector<std::unique_ptr<MathFunc>> functions;
    {
        DeferredRecompilation once;
        for (int i = 0; i < 6; ++i)
            functions.push_back(std::make_unique<MathFunc>());
        functions[1].reset(); // f2
        functions[3].reset(); // f4
        functions.push_back(std::make_unique<MathFunc>());
        EXPECT_EQ(functions.back()->name, "f2");
        functions.push_back(std::make_unique<MathFunc>());
        EXPECT_EQ(functions.back()->name, "f4");
        functions.push_back(std::make_unique<MathFunc>());
        EXPECT_EQ(functions.back()->name, "f7");
        functions[6]->SetName("other"); // the new f2 gives its number back
        functions.push_back(std::make_unique<MathFunc>());
        EXPECT_EQ(functions.back()->name, "f2");
    }
    std::vector<MathFunc*> expected;
    for (const auto& function : functions)
        if (function)
            expected.push_back(function.get());
    EXPECT_EQ(Registered(), expected) << "the registry keeps the order of construction";
    functions[2].reset(); // f3, outside a batch
    EXPECT_EQ(std::make_unique<MathFunc>()->name, "f3");
    EXPECT_EQ(FindFunction("F5"), functions[4].get());
}

TEST_F(LargeDocument, OnlyNamesThatADefaultNameEqualsTakeItsNumber) {
    // Each of these names is f1 in no case, so the new function is still f1.
    for (const char* name : {"f01", "f0", "f", "f1x", "f 1", "f-1", "f1.0", "f99999999999999999"}) {
        SCOPED_TRACE(name);
        auto named = std::make_unique<MathFunc>();
        named->SetName(name);
        EXPECT_EQ(std::make_unique<MathFunc>()->name, "f1");
    }
    auto upper = std::make_unique<MathFunc>();
    upper->SetName("F1");
    auto large = std::make_unique<MathFunc>();
    large->SetName("f999999999");
    EXPECT_EQ(std::make_unique<MathFunc>()->name, "f2");
}

TEST_F(LargeDocument, ManyFunctionsOfOneNameResolveToTheEarliestLeft) {
    std::vector<std::unique_ptr<MathFunc>> functions;
    {
        DeferredRecompilation once;
        for (int i = 0; i < 300; ++i) {
            functions.push_back(std::make_unique<MathFunc>());
            functions.back()->SetName(i % 2 == 0 ? "" : "Twin");
        }
    }
    auto caller = Make("y=twin(x)+1");
    functions[1]->SetText("y=x*10");
    EXPECT_TRUE(SameOutcome(At(*caller, 2), 21));
    functions[1].reset();
    functions[3]->SetText("y=x*100");
    EXPECT_TRUE(SameOutcome(At(*caller, 2), 201)) << "the next twin in registry order";
    EXPECT_EQ(FindFunction(""), functions[0].get());
    functions[0].reset();
    EXPECT_EQ(FindFunction(""), functions[2].get());
    functions[5]->SetName("twin2");
    functions[3]->SetName("TWIN2");
    EXPECT_EQ(FindFunction("twin2"), functions[3].get()) << "registered before the other";
    DeferredRecompilation once;
    functions.clear();
}

TEST_F(LargeDocument, ManyVariablesKeepTheirValuesAndTheirDefaults) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "v" + std::to_string(i) + "=x+" + std::to_string(i) + "\r\n";
    text += "y=v2999-v7+1.5e1q+_3+n;n=n+1";
    auto function = Make(text);
    EXPECT_TRUE(SameOutcome(At(*function, 10), (10 + 2999) - (10 + 7) + 15 + 3 + 0));
    EXPECT_TRUE(SameOutcome(At(*function, 10), 2992 + 15 + 3 + 1)) << "n carries over";
    ASSERT_NE(function->vars.Find("v1234"), nullptr);
    EXPECT_EQ(function->vars.Find("v1234")->value, 10 + 1234);
    EXPECT_EQ(function->vars.Find("V1234"), nullptr) << "the store itself is case-sensitive";
    EXPECT_EQ(function->vars.Find("1.5e1q"), nullptr) << "read, never assigned";
    EXPECT_EQ(function->vars.Get("1.5e1q"), 15);
    EXPECT_EQ(function->vars.Variables().front()->name, "pi");
    EXPECT_EQ(function->vars.Variables()[3]->name, "v0") << "order of creation";
}

TEST_F(LargeDocument, LongCallChainGivesTheValueOfEveryLink) {
    const int count = 1000;
    std::vector<std::unique_ptr<MathFunc>> chain;
    {
        DeferredRecompilation once;
        for (int i = 0; i < count; ++i) {
            chain.push_back(std::make_unique<MathFunc>());
            chain.back()->SetName("g" + std::to_string(i));
            chain.back()->SetText(i + 1 < count ? "y=g" + std::to_string(i + 1) + "(x)+1" : "y=x");
        }
    }
    EXPECT_TRUE(SameOutcome(At(*chain[0], 0.5L), count - 1 + 0.5L));
    EXPECT_TRUE(SameOutcome(At(*chain[count - 10], 2), 11));
    EXPECT_TRUE(chain[count - 10]->CanEvaluateBlock()) << "a short chain is still inlined";
    chain[count - 1]->SetText("y=sqrt(x)");
    EXPECT_EQ(At(*chain[0], -1), std::nullopt);
    EXPECT_TRUE(SameOutcome(At(*chain[0], 4), count - 1 + 2));
    DeferredRecompilation once; // as a document is closed: one recompilation, not one per link
    chain.clear();
}

TEST_F(LargeDocument, DeeplyNestedOperandsWaitInTemporaries) {
    // x-(x-(...-(x-x))) is 0 with an odd number of parentheses and x with an even one, while
    // a*b waits all the way down.
    for (int depth : {1, 2, 5000, 5001}) {
        SCOPED_TRACE(depth);
        std::string text = "a=2;b=3;y=a*b-";
        for (int i = 0; i < depth; ++i)
            text += "(x-";
        text += "x" + std::string(static_cast<std::size_t>(depth), ')');
        auto function = Make(text);
        EXPECT_TRUE(SameOutcome(At(*function, 0.25L), depth % 2 == 0 ? 6 - 0.25L : 6.0L));
    }
}

} // namespace
} // namespace curvix::testing
