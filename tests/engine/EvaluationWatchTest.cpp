// A watcher stops evaluations from inside: a definition that would run for hours ends at once,
// every evaluation is undefined until evaluations resume, and then they give their values again.

#include "engine/EvaluationWatch.h"
#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

class EvaluationWatch : public EngineTest {
protected:
    void TearDown() override {
        WatchEvaluations(nullptr, nullptr);
        ResumeEvaluations();
        {
            DeferredRecompilation once;
            chain.clear();
        }
        EngineTest::TearDown();
    }

    // g0 is y=x; every further gN calls the one below twice: the last of depth functions makes
    // 2^depth evaluations.
    void MakeDoublingChain(int depth) {
        DeferredRecompilation once;
        for (int i = 0; i <= depth; ++i) {
            chain.push_back(std::make_unique<MathFunc>());
            chain.back()->SetName("g" + std::to_string(i));
            const std::string below = "g" + std::to_string(i - 1);
            chain.back()->SetText(i == 0 ? "y=x" : "y=" + below + "(x)+" + below + "(x)");
        }
    }

    std::vector<std::unique_ptr<MathFunc>> chain;
};

struct Asked {
    int times = 0;
    int stopAt = 0;
};

bool StopAtTheNthQuestion(void* context) {
    auto& asked = *static_cast<Asked*>(context);
    return ++asked.times >= asked.stopAt;
}

TEST_F(EvaluationWatch, StopEndsAnEvaluationOfHoursAndHoldsUntilResumed) {
    MakeDoublingChain(60);
    auto plain = Make("y=x*2");
    Asked asked{0, 3};
    WatchEvaluations(StopAtTheNthQuestion, &asked);
    EXPECT_EQ(At(*chain.back(), 1), std::nullopt);
    EXPECT_EQ(asked.times, 3) << "asked every so many evaluations until it said stop";
    EXPECT_TRUE(EvaluationsStopped());
    for (const auto& function : chain)
        EXPECT_FALSE(function->busy) << "every evaluation in progress unwound";
    EXPECT_EQ(At(*plain, 3), std::nullopt) << "undefined at once while stopped";
    EXPECT_EQ(asked.times, 3) << "a stopped watch is not asked again";

    ResumeEvaluations();
    EXPECT_FALSE(EvaluationsStopped());
    EXPECT_TRUE(SameOutcome(At(*plain, 3), 6));
    EXPECT_TRUE(SameOutcome(At(*chain[4], 1), 16));
    WatchEvaluations(nullptr, nullptr);
    EXPECT_TRUE(SameOutcome(At(*chain[20], 1), 1 << 20)) << "unwatched: nothing ever stops";
    EXPECT_FALSE(EvaluationsStopped());
}

TEST_F(EvaluationWatch, WatcherThatNeverStopsChangesNoValue) {
    // Deep enough that the calls left after the short callees are built in still ask the watcher.
    MakeDoublingChain(20);
    Asked asked{0, 1 << 30};
    WatchEvaluations(StopAtTheNthQuestion, &asked);
    EXPECT_TRUE(SameOutcome(At(*chain.back(), 0.5L), 0.5L * (1 << 20)));
    EXPECT_GT(asked.times, 0);
    EXPECT_FALSE(EvaluationsStopped());
}

} // namespace
} // namespace curvix::testing
