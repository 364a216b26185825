// Look-up by name goes through an index kept by SetName and by the registry itself, and batches
// of changes may defer their recompilation: neither may change what any look-up or any compiled
// call resolves to.

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

class RegistryIndex : public EngineTest {};

TEST_F(RegistryIndex, RenamesIntoAndOutOfASharedNameKeepTheRegistryOrder) {
    auto first = std::make_unique<MathFunc>();
    auto second = std::make_unique<MathFunc>();
    auto third = std::make_unique<MathFunc>();
    third->SetName("Shared");
    EXPECT_EQ(FindFunction("shared"), third.get());
    first->SetName("SHARED"); // created earlier, so it wins even though it joined later
    EXPECT_EQ(FindFunction("Shared"), first.get());
    second->SetName("shared");
    EXPECT_EQ(FindFunction("shared"), first.get());
    first->SetName("other");
    EXPECT_EQ(FindFunction("shared"), second.get());
    EXPECT_EQ(FindFunction("f1"), nullptr) << "the old name is gone from the index";
    EXPECT_EQ(FindFunction("OTHER"), first.get());
    second.reset();
    EXPECT_EQ(FindFunction("shared"), third.get());
    third.reset();
    EXPECT_EQ(FindFunction("shared"), nullptr);
    EXPECT_EQ(FindFunction("other"), first.get());
}

TEST_F(RegistryIndex, DeferredRecompilationResolvesCallsOnceAllFunctionsExist) {
    std::vector<std::unique_ptr<MathFunc>> functions;
    {
        DeferredRecompilation once;
        // f1 calls f2 before f2 exists, and f3 calls f1 under a name given later.
        functions.push_back(std::make_unique<MathFunc>());
        functions[0]->SetText("y=f2(x)*10");
        functions.push_back(std::make_unique<MathFunc>());
        functions[1]->SetText("y=x+1");
        functions.push_back(std::make_unique<MathFunc>());
        functions[2]->SetText("y=Base(x)-1");
        functions[0]->SetName("base");
    }
    EXPECT_TRUE(SameOutcome(At(*functions[0], 2), 30));
    EXPECT_TRUE(SameOutcome(At(*functions[2], 2), 29));
    // The same definitions made one change at a time compile to the same code.
    std::vector<std::string> listings;
    for (const auto& function : functions)
        listings.push_back(Disassemble(function->code));
    RecompileAll();
    for (std::size_t i = 0; i < functions.size(); ++i)
        EXPECT_EQ(Disassemble(functions[i]->code), listings[i]);
    {
        DeferredRecompilation outer;
        {
            DeferredRecompilation inner;
            functions[1].reset();
        }
        // Nothing is evaluated before the outer scope ends: base still points at the deleted f2.
    }
    EXPECT_EQ(functions[0]->code.count, 0) << "f2 is gone, so base no longer compiles";
    EXPECT_EQ(At(*functions[2], 2), std::nullopt);
}

} // namespace
} // namespace curvix::testing
