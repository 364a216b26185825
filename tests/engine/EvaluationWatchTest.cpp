// A watcher stops evaluations from inside: a definition that would run for hours ends at once,
// every evaluation is undefined until evaluations resume, and then they give their values again.

#include "engine/EvaluationWatch.h"

#include <pthread.h>

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

struct DeepCall {
    MathFunc* deep = nullptr;
    MathFunc* shallow = nullptr;
    std::optional<long double> deepOutcome, shallowOutcome;
};

class EvaluationWatch : public EngineTest {
protected:
    static void* EvaluateBoth(void* context) {
        auto& call = *static_cast<DeepCall*>(context);
        call.deepOutcome = At(*call.deep, 1);
        call.shallowOutcome = At(*call.shallow, 1);
        return nullptr;
    }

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

// Each gN keeps state, so that none is built into its caller and every level of the chain is a
// call of its own on the stack.
TEST_F(EvaluationWatch, CallsNestedBeyondTheStackAreUndefinedInsteadOfEndingTheProgram) {
    constexpr int kDepth = 20000;
    {
        DeferredRecompilation once;
        for (int i = 0; i <= kDepth; ++i) {
            chain.push_back(std::make_unique<MathFunc>());
            chain.back()->SetName("g" + std::to_string(i));
            const std::string below = "g" + std::to_string(i - 1);
            chain.back()->SetText(i == 0 ? "n=n+1; y=x" : "n=n+1; y=" + below + "(x)+1");
        }
    }
    // A thread's stack of a megabyte holds some hundreds of levels at most, in any build.
    DeepCall call;
    call.deep = chain.back().get();
    call.shallow = chain[10].get();
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1 << 20), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, EvaluateBoth, &call), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);

    EXPECT_EQ(call.deepOutcome, std::nullopt);
    EXPECT_TRUE(SameOutcome(call.shallowOutcome, 11)) << "a chain the stack holds keeps its value";
    for (const auto& function : chain)
        ASSERT_FALSE(function->busy) << function->name << ": every call in progress unwound";
    EXPECT_TRUE(SameOutcome(At(*chain[100], 1), 101)) << "on the main thread's larger stack";
}

} // namespace
} // namespace curvix::testing
