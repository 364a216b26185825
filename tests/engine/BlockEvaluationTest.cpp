// Block evaluation must be indistinguishable from evaluating one argument at a time: the same
// bits, the same error flags, and the same variables afterwards, own and global.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>

#include "DefinitionGenerator.h"
#include "EngineTestSupport.h"
#include "engine/BlockProgram.h"
#include "engine/Function.h"
#include "engine/NativeBlockKernel.h"

namespace curvix::testing {
namespace {

struct VariableState {
    long double value;
    bool operator==(const VariableState& other) const {
        return std::memcmp(&value, &other.value, 10) == 0 ||
               (std::isnan(value) && std::isnan(other.value));
    }
};
using StoreSnapshot = std::map<std::string, VariableState>;

StoreSnapshot Snapshot(const UserVars& store) {
    StoreSnapshot snapshot;
    for (const Variable* variable : store.Variables())
        snapshot[variable->name] = {variable->value};
    return snapshot;
}

struct EvaluationRun {
    std::vector<std::optional<long double>> values;
    std::vector<StoreSnapshot> functionStores;
    StoreSnapshot globals;
    bool lastError = false;
};

// The arguments of a drawing: a sweep with its exact zero, and a block that is not full with the
// edges of the arithmetic (signed zeros, infinities, a NaN, bases whose square overflows or
// underflows, the smallest subnormal).
std::vector<long double> Arguments() {
    constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
    std::vector<long double> xs;
    for (int i = 0; i < 300; ++i)
        xs.push_back(-3.0L + i * 0.02L);
    for (long double edge : {0.0L, 1.0L, -1.0L, 1e4000L, -0.0L, kInfinity, -kInfinity,
                             std::numeric_limits<long double>::quiet_NaN(), 1.1e2466L, -1.1e2466L,
                             1e-2470L, std::numeric_limits<long double>::denorm_min()})
        xs.push_back(edge);
    return xs;
}

class BlockEvaluationTest : public EngineTest {
protected:
    static void ResetTexts(const std::vector<std::unique_ptr<MathFunc>>& functions) {
        globalVars.Clear(); // both runs start from the same globals; SetText restores pi and e
        for (const auto& function : functions)
            function->SetText(function->text);
    }

    static EvaluationRun Capture(const std::vector<std::unique_ptr<MathFunc>>& functions,
                                 std::vector<std::optional<long double>> values) {
        EvaluationRun run;
        run.values = std::move(values);
        for (const auto& function : functions)
            run.functionStores.push_back(Snapshot(function->vars));
        run.globals = Snapshot(globalVars);
        run.lastError = evalError;
        return run;
    }

    // The reference: the postfix code one argument at a time, which a change of the code list
    // after compilation sends evaluation to.
    static EvaluationRun PostfixOneAtATime(const std::vector<std::unique_ptr<MathFunc>>& functions,
                                           const std::vector<long double>& xs) {
        ResetTexts(functions);
        for (const auto& function : functions) {
            function->code.Push();
            function->code.Pop();
        }
        std::vector<std::optional<long double>> values;
        for (long double x : xs)
            values.push_back(At(*functions.front(), x));
        return Capture(functions, std::move(values));
    }

    static EvaluationRun InBlocks(const std::vector<std::unique_ptr<MathFunc>>& functions,
                                  const std::vector<long double>& xs) {
        ResetTexts(functions);
        std::vector<std::optional<long double>> values;
        BlockResult result;
        for (std::size_t start = 0; start < xs.size(); start += kBlockSize) {
            int count = static_cast<int>(std::min<std::size_t>(kBlockSize, xs.size() - start));
            functions.front()->EvaluateBlock(xs.data() + start, count, result);
            functions.front()->SettleAfterBlock(xs.data() + start, result.reach, count);
            for (int lane = 0; lane < count; ++lane)
                values.push_back(result.error[lane] ? std::nullopt
                                                    : std::optional<long double>(result.y[lane]));
        }
        return Capture(functions, std::move(values));
    }

    // Compares both paths for the first of the functions; false when it does not qualify.
    static bool ExpectSameRuns(const std::vector<std::unique_ptr<MathFunc>>& functions,
                               const std::string& label) {
        if (!functions.front()->CanEvaluateBlock())
            return false;
        const std::vector<long double> xs = Arguments();
        EvaluationRun block = InBlocks(functions, xs);
        EvaluationRun column = PostfixOneAtATime(functions, xs);
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_TRUE(SameOutcome(block.values[i], column.values[i]))
                << label << " at x = " << Describe(xs[i]);
        EXPECT_EQ(block.lastError, column.lastError) << label;
        for (std::size_t f = 0; f < functions.size(); ++f)
            EXPECT_TRUE(block.functionStores[f] == column.functionStores[f])
                << label << ": variables of " << functions[f]->name << " differ";
        EXPECT_TRUE(block.globals == column.globals) << label << ": global variables differ";
        ResetTexts(functions); // the programs made again
        return true;
    }
};

TEST_F(BlockEvaluationTest, QualifyingDefinitionsGiveTheColumnResults) {
    struct Case {
        const char* label;
        std::vector<const char*> texts; // the first is evaluated; the others can be called
    };
    const std::vector<Case> cases = {
        {"quotient undefined at 0", {"y=sin(x)/x"}},
        {"polynomial", {"y=x^2+3*x-1"}},
        {"y never assigned", {"a=x+1"}},
        {"call of a square", {"a=x+1; y=f2(a)*2", "y=x^2"}},
        {"library dominated", {"y=exp(-x^2)*cos(5*x)"}},
        {"mostly undefined", {"y=sqrt(1-x^2)"}},
        {"later statements skipped on failure", {"a=x; b=ln(x); c=sqrt(x+1); y=a+b"}},
        {"callee fails inside", {"a=x*2; y=f2(x)+a", "b=1/x; y=b*b"}},
        {"callee called twice", {"y=f2(x)*f2(x+1)", "t=x@; y=t-1"}},
        {"global written then read", {"_blk=x*3; y=_blk+_pi"}},
        {"constants and dx", {"y=pi*x+e-_dx"}},
        {"whole and negative exponents", {"y=x^3+x^(-2)+(2-x)^0+x^1"}},
        {"general power", {"y=abs(x)^0.5+2^x"}},
        {"two-argument arctangent", {"y=atan2(x, x-1)"}},
        {"every reciprocal", {"y=cosec x+sec x+cot x+cosech x+coth x"}},
        {"inverse functions at their edges",
         {"y=arcsin(x/3)+arccos(x/2)+arccosec(x)+arcsec(x)+arccot(x)"}},
        {"inverse hyperbolic", {"y=arcsinh x+arccosh x+arctanh(x/2)+arccosech x+arcsech x"}},
        {"rounding", {"y=floor x+ceil x+frac x+sign x+box(x/2)"}},
        {"logarithms", {"y=ln x+log10 x+log2 x"}},
        {"overflowing power", {"y=(1e3000*x)^2"}},
        {"statement after the value", {"y=x; q=1/(x-1)"}},
        {"x reassigned", {"x=x+1; y=x*x"}},
        {"exponent from an assigned constant", {"n=3; e=2; y=x^n+x^e+e^x+x^pi"}},
        {"zero powers", {"y=0^x+x^0+(-0)^3+(-0*x)^2"}},
        {"atan2 around calls", {"a=atan2(f2(x), x); y=atan2(x, f2(a))", "y=x@-1"}},
        {"x replaced by a call", {"x=f2(x); y=f2(x)*x", "t=x*2; y=t-1"}},
        {"y fed back into the callee", {"y=f2(x); y=y*y+f2(y)", "y=1/x"}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<MathFunc>> functions;
        for (const char* text : c.texts)
            functions.push_back(Make(text));
        ResetTexts(functions);
        EXPECT_TRUE(ExpectSameRuns(functions, c.label)) << c.label << " should qualify";
    }
}

TEST_F(BlockEvaluationTest, ArithmeticDefinitionsRunAsMachineCodeWithTheColumnResults) {
    if (!NativeBlockKernelsAvailable())
        GTEST_SKIP() << "no machine code on this machine";
    struct Case {
        const char* label;
        std::vector<const char*> texts;
        bool native; // false: too deep for the unit's registers, the block evaluator runs it
    };
    const std::vector<Case> cases = {
        {"polynomial", {"y=x^2+3*x-1"}, true},
        {"y never assigned", {"a=x+1"}, true},
        {"call of a square", {"a=x+1; y=f2(a)*2", "y=x^2"}, true},
        {"root of a difference", {"y=sqrt(1-x^2)"}, true},
        {"whole powers", {"y=x^3/10-x+x^(-2)+(x-1)^5-x^(-3)+(x*1e1000)^4+x^(-1)"}, true},
        {"whole powers of a signed zero and of bases that underflow",
         {"a=(-0*x)^3; y=(x*1e-2000)^3"},
         true},
        {"negative whole power of zero", {"y=(0*x)^(-3)"}, true},
        {"every operand order", {"y=(2-x)/(x-2)+3/x-x/3+(x+1)*(1+x)-x*x/(x*x)"}, true},
        {"value read three times", {"a=x*x-1; y=a*a-a/(a-0.5)"}, true},
        {"constants no double holds", {"y=x*0.1+1e4000/x-x/1e-4000"}, true},
        {"division by a constant zero", {"y=x/0+1"}, true},
        {"negation, square and magnitude", {"y=-abs(x)@+sqrt(-x)"}, true},
        {"failure whose value is unused", {"a=1/x; b=sqrt(x); y=x"}, true},
        {"later failure first in the code", {"y=sqrt(x)+1/(x-1)"}, true},
        {"uniform value after a failure", {"a=1/x; y=_pi"}, true},
        {"deep nesting", {"y=x*(x+(x*(x+(x*(x+(x*(x+(x*(x+x)))))))))"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<MathFunc>> functions;
        for (const char* text : c.texts)
            functions.push_back(Make(text));
        ResetTexts(functions);
        EXPECT_EQ(functions.front()->EvaluatesBlocksNatively(), c.native) << c.label;
        EXPECT_TRUE(ExpectSameRuns(functions, c.label)) << c.label << " should qualify";
    }
}

TEST_F(BlockEvaluationTest, SequencesSwitchingBetweenBlocksAndColumnsKeepTheResults) {
    // Undefined, defined, undefined, defined stretches: a sequence after a mostly undefined one
    // is evaluated one at a time, the next in a block again.
    auto block = Make("a=x*x; y=sqrt(1-a)+a");
    auto column = Make("a=x*x; y=sqrt(1-a)+a");
    ASSERT_TRUE(block->CanEvaluateBlock());
    std::vector<long double> xs;
    for (int stretch = 0; stretch < 6; ++stretch)
        for (int i = 0; i < 50; ++i)
            xs.push_back(stretch % 2 == 0 ? 2.0L + i * 0.01L : -0.9L + i * 0.03L);
    BlockResult result;
    for (std::size_t start = 0; start < xs.size(); start += 50) {
        block->EvaluateSequence(xs.data() + start, 50, result);
        for (int lane = 0; lane < 50; ++lane) {
            const long double x = xs[start + static_cast<std::size_t>(lane)];
            const std::optional<long double> expected = At(*column, x);
            EXPECT_TRUE(SameOutcome(result.error[lane] ? std::nullopt
                                                       : std::optional<long double>(result.y[lane]),
                                    expected))
                << "x = " << Describe(x);
        }
        EXPECT_EQ(evalError, !At(*column, xs[start + 49]).has_value());
        for (const char* name : {"a", "y", "x"})
            EXPECT_TRUE(SameOutcome(block->vars.Get(name), column->vars.Get(name))) << name;
    }
}

// A derivative's samples: x + h, then x - h only where x + h was defined. Blocks and the one at a
// time path for definitions that keep state must both match evaluating them in that order.
TEST_F(BlockEvaluationTest, DifferencePairsAreTheEvaluationsInTheirOrder) {
    const std::vector<std::vector<const char*>> cases = {
        {"y=sin(x)/x"},           {"a=x; b=ln(x); c=sqrt(x+1); y=a+b"},
        {"_blk=x*3; y=_blk+_pi"}, {"y=f2(x)*f2(x+1)", "t=x@; y=t-1"},
        {"n=n+1; y=n*x"},         {"y=_shared+x", "_shared=x"},
        {"y=y+sqrt(x)"},
    };
    const long double h = 0.001L;
    for (const auto& texts : cases) {
        std::vector<std::unique_ptr<MathFunc>> functions;
        for (const char* text : texts)
            functions.push_back(Make(text));
        // A sweep through zero, the edges of the arithmetic, and an undefined x + h last, whose
        // x - h must not be evaluated.
        const std::vector<long double> all = Arguments();
        std::vector<long double> xs(all.begin() + 90, all.begin() + 90 + kBlockSize - 13);
        xs.insert(xs.end(), all.end() - 12, all.end());
        xs.push_back(-0.5L);

        ResetTexts(functions);
        std::vector<std::optional<long double>> expected;
        for (long double x : xs) {
            const std::optional<long double> above = At(*functions.front(), x + h);
            expected.push_back(above);
            expected.push_back(above ? At(*functions.front(), x - h) : std::nullopt);
        }
        const EvaluationRun oneAtATime = Capture(functions, expected);

        ResetTexts(functions);
        BlockResult above, below;
        functions.front()->EvaluateDifferencePairs(xs.data(), kBlockSize, h, above, below);
        std::vector<std::optional<long double>> paired;
        for (int k = 0; k < kBlockSize; ++k) {
            paired.push_back(above.error[k] ? std::nullopt
                                            : std::optional<long double>(above.y[k]));
            paired.push_back(above.error[k] || below.error[k]
                                 ? std::nullopt
                                 : std::optional<long double>(below.y[k]));
        }
        const EvaluationRun pairs = Capture(functions, paired);

        for (std::size_t i = 0; i < paired.size(); ++i)
            EXPECT_TRUE(SameOutcome(pairs.values[i], oneAtATime.values[i]))
                << texts.front() << (i % 2 == 0 ? " at x + h, x = " : " at x - h, x = ")
                << Describe(xs[i / 2]);
        EXPECT_EQ(pairs.lastError, oneAtATime.lastError) << texts.front();
        for (std::size_t f = 0; f < functions.size(); ++f)
            EXPECT_TRUE(pairs.functionStores[f] == oneAtATime.functionStores[f])
                << texts.front() << ": variables of " << functions[f]->name << " differ";
        EXPECT_TRUE(pairs.globals == oneAtATime.globals) << texts.front();
    }
}

TEST_F(BlockEvaluationTest, DefinitionsThatCarryStateRunInOrder) {
    const std::vector<std::vector<const char*>> cases = {
        {"n=n+1; y=n*x"},            // reads n before writing it
        {"y=y+x"},                   // reads its last value
        {"y=_shared", "_shared=x"},  // a global another function writes
        {"_seen=x; y=x", "y=_seen"}, // writes a global another function reads
        {"y=f2(x)", "y=f1(x)"},      // recursion
        {"y=f2(x)", "a=x"},          // the callee never assigns y
        {"y=sin -x"},                // assigns to a number
        {"a=sqrt(x)"},               // never assigns y but can fail
        {""},                        // no code at all
    };
    for (const auto& texts : cases) {
        std::vector<std::unique_ptr<MathFunc>> functions;
        for (const char* text : texts)
            functions.push_back(Make(text));
        ResetTexts(functions);
        EXPECT_FALSE(functions.front()->CanEvaluateBlock()) << texts.front();
        EXPECT_EQ(functions.front()->RunsProgram(), texts.front()[0] != '\0') << texts.front();
    }
}

// A callee built into its caller's block program may be changed afterwards without the caller
// being compiled again; the curve of the caller must then follow the callee as it is now, as
// evaluating it one argument at a time does.
TEST_F(BlockEvaluationTest, CallerBlocksFollowTheirCalleeChangedAfterwards) {
    struct Case {
        const char* label;
        const char* callerText;
        void (*change)(MathFunc& callee);
    };
    const std::vector<Case> cases = {
        {"a number changed, then the list", "y=f2(x)*2",
         [](MathFunc& callee) { SetEveryNumberByHand(callee, 5); }},
        {"the count set to 0", "y=f2(x)*2", [](MathFunc& callee) { callee.code.count = 0; }},
        {"the second of two calls changed", "y=f2(x)*f2(x+1)",
         [](MathFunc& callee) {
             callee.code[callee.code.count - 2].op = opMultiply;
             callee.code.Push();
             callee.code.Pop();
         }},
    };
    const std::vector<long double> xs = {3.0L, -1.0L, 0.5L};
    for (const Case& c : cases) {
        auto caller = Make(c.callerText);
        auto callee = Make("y=x+1");
        ASSERT_TRUE(caller->CanEvaluateBlock()) << c.label;
        c.change(*callee);
        BlockResult result;
        caller->EvaluateSequence(xs.data(), static_cast<int>(xs.size()), result);
        for (std::size_t lane = 0; lane < xs.size(); ++lane)
            EXPECT_TRUE(SameOutcome(result.error[lane] ? std::nullopt
                                                       : std::optional<long double>(result.y[lane]),
                                    At(*caller, xs[lane])))
                << c.label << " at x = " << Describe(xs[lane]);
    }
}

TEST_F(BlockEvaluationTest, GeneratedDefinitionsAgreeWithColumnEvaluation) {
    DefinitionGenerator generator(20261224);
    int qualified = 0;
    int native = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<std::unique_ptr<MathFunc>> functions;
        functions.push_back(Make(generator.Definition(true)));
        functions.push_back(Make(generator.Definition(false)));
        ResetTexts(functions);
        const std::string label = functions[0]->text + " | f2: " + functions[1]->text;
        if (ExpectSameRuns(functions, label))
            ++qualified;
        if (functions[0]->EvaluatesBlocksNatively())
            ++native;
        if (HasFailure())
            break; // one generated counterexample is enough to read
    }
    // The comparison means nothing if the generator never produced a qualifying definition.
    EXPECT_GT(qualified, 40);
    if (NativeBlockKernelsAvailable()) {
        EXPECT_GT(native, 10);
    }
}

} // namespace
} // namespace curvix::testing
