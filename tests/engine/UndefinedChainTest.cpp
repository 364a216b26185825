// Recursion that can only end undefined is evaluated without running it. Which functions are cut
// short is decided from the code; whatever is cut must leave exactly what the full evaluation
// leaves: every outcome, the error flag, and every variable of every function and the globals,
// bit for bit, in the order the stores made them.

#include <cstring>
#include <limits>

#include "EngineTestSupport.h"
#include "engine/EvaluationWatch.h"

namespace curvix::testing {
namespace {

struct ChainCase {
    const char* what;
    std::vector<std::string> texts; // of f1, f2, ...
    std::vector<bool> cut;          // of each function: whether its evaluations are cut short
};

std::vector<ChainCase> Cases() {
    std::vector<ChainCase> cases = {
        {"calls itself", {"y=f1(x)"}, {true}},
        {"calls itself with a number", {"y=f1(2)"}, {true}},
        {"calls itself with x squared less one", {"y=f1(x@-1)"}, {true}},
        {"two call each other", {"y=f2(x)", "y=f1(x)"}, {true, true}},
        {"a chain runs into a ring", {"y=f2(x)", "y=f3(x)", "y=f2(2-x)"}, {true, true, true}},
        {"each call changes the callee's x",
         {"y=f2(x+1)", "a=x; y=f3(a*a)", "y=f1(-x)"},
         {true, true, true}},
        {"a global is added to before the call", {"_g=_g+x; y=f2(x)", "y=f1(x*2)"}, {true, true}},
        {"the argument is a global the callee sets", {"y=f2(_g)", "_g=x; y=f1(x)"}, {true, true}},
        {"y is assigned before the call", {"y=5; y=f2(x)+y", "y=f1(x)"}, {true, true}},
        {"a name is read after a later assignment of its statement",
         {"a=c c=x+1; y=f1(a)"},
         {true}},
        // Not cut: the call is reached only where 1/x is defined.
        {"the ring is entered only where a division is defined",
         {"t=1/x; y=f2(x)", "y=f1(x)"},
         {false, false}},
        // Not cut: the first call returns a value where sqrt is defined.
        {"the first call returns, the ring is called second",
         {"y=f2(x)+f3(x)", "y=sqrt(x)", "y=f1(x)"},
         {false, false, false}},
        // Not cut: the assignment to a number fails before the call.
        {"an assignment to a number comes first", {"3=x; y=f1(x)"}, {false}},
        // Not cut: built-ins are not among the operations known never to fail.
        {"a built-in comes before the call", {"y=sin(x)+f1(x)"}, {false}},
    };
    ChainCase ring{"a thousand functions in a ring", {}, std::vector<bool>(1000, true)};
    for (int i = 1; i <= 1000; ++i)
        ring.texts.push_back("y=f" + std::to_string(i % 1000 + 1) + "(x)");
    cases.push_back(ring);
    return cases;
}

std::string Bits(long double value) {
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    std::string text;
    for (unsigned char byte : bytes)
        text += "0123456789abcdef"[byte >> 4], text += "0123456789abcdef"[byte & 15];
    return text;
}

// Every variable of a store, in the order it made them, with the bits of its value.
void Record(const UserVars& store, std::string& world) {
    for (const Variable* variable : store.Variables())
        world += variable->name + "=" + Bits(variable->value) + " ";
    world += "\n";
}

// Empty when both worlds are the same, else the first line where they differ, and its number.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    std::size_t start = 0;
    for (int line = 1;; ++line) {
        const std::size_t end = actual.find('\n', start);
        if (actual.compare(start, end - start, expected, start, end - start) != 0 ||
            end == std::string::npos)
            return actual == expected
                       ? ""
                       : std::to_string(line) + ": " + actual.substr(start, end - start);
        start = end + 1;
    }
}

class UndefinedChains : public EngineTest {
protected:
    void TearDown() override {
        CutUndefinedChains(true);
        WatchEvaluations(nullptr, nullptr);
        ResumeEvaluations();
        {
            DeferredRecompilation once;
            functions.clear();
        }
        EngineTest::TearDown();
    }

    void Build(const std::vector<std::string>& texts) {
        globalVars.Clear();
        DeferredRecompilation once;
        functions.clear();
        for (const std::string& text : texts) {
            functions.push_back(std::make_unique<MathFunc>());
            functions.back()->SetText(text);
        }
    }

    // Outcome and error flag of each evaluation, and after it every variable there is.
    std::string Run(const std::vector<std::size_t>& which, const std::vector<long double>& xs) {
        std::string world;
        for (int round = 0; round < 2; ++round)
            for (std::size_t index : which)
                for (long double x : xs) {
                    const std::optional<long double> outcome = At(*functions[index], x);
                    world += Describe(outcome) + (evalError ? " error\n" : "\n");
                    for (const auto& function : functions)
                        Record(function->vars, world);
                    Record(globalVars, world);
                }
        return world;
    }

    std::vector<std::unique_ptr<MathFunc>> functions;
};

TEST_F(UndefinedChains, CutWhereTheCodeAllowsAndLeaveWhatTheFullEvaluationLeaves) {
    const std::vector<long double> xs = {0,
                                         2,
                                         -1.5L,
                                         1e4000L,
                                         std::numeric_limits<long double>::quiet_NaN(),
                                         std::numeric_limits<long double>::infinity()};
    for (const ChainCase& chainCase : Cases()) {
        SCOPED_TRACE(chainCase.what);
        const std::size_t count = chainCase.texts.size();
        std::vector<std::size_t> which;
        for (std::size_t i = 0; i<count; i += count> 10 ? count / 2 - 1 : 1)
            which.push_back(i);

        CutUndefinedChains(false);
        Build(chainCase.texts);
        const std::string full = Run(which, xs);

        CutUndefinedChains(true);
        Build(chainCase.texts);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(functions[i]->undefinedChain.length > 0, chainCase.cut[i]) << "f" << i + 1;
        const std::string cut = Run(which, xs);
        EXPECT_EQ(FirstDifference(cut, full), "");
    }
}

bool StopAtOnce(void*) {
    return true;
}

TEST_F(UndefinedChains, AStopInsideALongRingLeavesWhatTheFullEvaluationLeaves) {
    // Evaluations are watched every 1024: the stop comes in the middle of the ring.
    std::vector<std::string> texts;
    for (int i = 1; i <= 1500; ++i)
        texts.push_back("a=x+1; y=f" + std::to_string(i % 1500 + 1) + "(a)");
    std::string worlds[2];
    for (bool cut : {false, true}) {
        CutUndefinedChains(cut);
        Build(texts);
        WatchEvaluations(StopAtOnce, nullptr);
        worlds[cut] = Run({0}, {1});
        EXPECT_TRUE(EvaluationsStopped());
        WatchEvaluations(nullptr, nullptr);
        ResumeEvaluations();
    }
    EXPECT_EQ(FirstDifference(worlds[true], worlds[false]), "");
    EXPECT_NE(functions[1022]->vars.Find("a"), nullptr) << "the functions before the stop ran";
    EXPECT_EQ(functions[1023]->vars.Find("a"), nullptr) << "the one at the stop did not";
}

TEST_F(UndefinedChains, CodeChangedByHandOnTheChainIsRun) {
    Build({"y=f2(x)", "y=f1(x)"});
    ASSERT_GT(functions[0]->undefinedChain.length, 0);
    EXPECT_EQ(At(*functions[0], 3), std::nullopt);
    // f2's code becomes y x =, that is y=x: f1 is defined now.
    CFuncObjList& code = functions[1]->code;
    code.Pop();
    code.Pop();
    code.Push()->op = opAssign; // the call's item, reused
    EXPECT_TRUE(SameOutcome(At(*functions[0], 3), 3));
    EXPECT_TRUE(SameOutcome(At(*functions[1], 4), 4));
}

} // namespace
} // namespace curvix::testing
