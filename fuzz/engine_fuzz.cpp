// Compiles and evaluates arbitrary definitions. The input is up to three parts separated by "|":
// the text of f1, the text of f2, and a name given to f2 afterwards (so that f1 may call it under
// any name, including those of built-ins and variables). Both functions are evaluated at points
// that reach the edges of the arithmetic.
//
// Beyond not crashing, the engine must keep its own promises: code from the compiler never
// reaches a "Bug Found" check, an undefined evaluation leaves y at 0, no evaluation stays busy,
// compiling is repeatable, the compiled program (as machine code and in its interpreter, one
// argument at a time and in blocks) and a derivative's paired samples are indistinguishable from
// running the postfix code one argument at a time (values, undefined points, the error flag, every
// variable afterwards), and once the functions are gone the registry is too.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/BlockProgram.h"
#include "engine/EvaluationSnapshot.h"
#include "engine/Function.h"
#include "engine/NativeBlockKernel.h"

namespace {

using curvix::MathFunc;

[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "engine broke a promise: %s\n", promise);
    std::abort();
}

void Check(bool kept, const char* promise) {
    if (!kept)
        Broken(promise);
}

void NoBugFromCompiledCode(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    Broken("compiled code never triggers a consistency check");
}

// The arguments of a sequence, the most telling first: the edges of the arithmetic and a sweep
// from -3 to 3 that meets whole numbers, halves and quarters, crosses the ends of the inverse
// functions' domains and comes back to 0. Cut into three blocks, the middle one is mostly edges,
// so that the way a block is evaluated is twice decided by the block before.
constexpr long double kArguments[] = {
    0.5L,
    -2.0L,
    1e4000L,
    std::numeric_limits<long double>::quiet_NaN(),
    -0.75L,
    2.25L,
    0.0L,
    -0.0L,
    1.0L,
    -1.0L,
    std::numeric_limits<long double>::infinity(),
    -std::numeric_limits<long double>::infinity(),
    std::numeric_limits<long double>::max(),
    std::numeric_limits<long double>::denorm_min(),
    -1e4000L,
    -3.0L,
    -2.25L,
    -1.5L,
    0.75L,
    1.5L,
    3.0L,
    0.0L,
};
constexpr std::size_t kBlocksPerSequence = 3;
// Every argument costs the whole code on every path. A long definition is mostly the same
// operations again, whose faults (code size, spills, depth) show at any argument, while the
// faults that depend on the argument are found in short ones: the two functions of an input
// get every argument up to kFullItems items of code together, fewer beyond, so that no input
// costs much more than that, but never fewer than kFewestArguments.
constexpr std::size_t kFullItems = 256;
constexpr std::size_t kFewestArguments = 6;

// One evaluation as a caller makes it: its value, or nothing where it is undefined.
std::optional<long double> EvaluateAt(MathFunc& function, long double x) {
    curvix::UserVars::Assign(function.XSlot(), x);
    function.Evaluate();
    Check(!function.busy, "an evaluation clears its busy mark");
    const long double y = function.YSlot()->value;
    if (!curvix::evalError)
        return y;
    Check(y == 0, "an undefined evaluation leaves y at 0");
    return std::nullopt;
}

bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0 || (std::isnan(a) && std::isnan(b));
}

// The set variables of a store, in the order the store lists them. The names are the variables'
// own: the functions, and with them the stores, outlive every comparison.
using Snapshot = std::vector<std::pair<std::string_view, long double>>;

void Take(const curvix::UserVars& store, Snapshot& snapshot) {
    snapshot.clear();
    for (const curvix::Variable* variable : store.Variables())
        snapshot.emplace_back(variable->name, variable->value);
}

bool SameInOrder(const Snapshot& a, const Snapshot& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && SameBits(x.second, y.second);
    });
}

// The same variables with the same values, whatever order they were set in: the paths mostly
// set them in the same order, so sorting copies by name is left to those that do not.
bool SameSnapshot(const Snapshot& a, const Snapshot& b) {
    if (SameInOrder(a, b))
        return true;
    Snapshot byNameA = a, byNameB = b;
    for (Snapshot* snapshot : {&byNameA, &byNameB})
        std::sort(snapshot->begin(), snapshot->end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
    return SameInOrder(byNameA, byNameB);
}

struct Texts {
    std::string first;
    std::string second;
    std::string name;
    bool hasSecond = false;
    bool hasName = false;
};

struct Pair {
    std::unique_ptr<MathFunc> f1;
    std::unique_ptr<MathFunc> f2;
};

using Arguments = std::span<const long double>;

Arguments SequenceArguments(const Pair& pair) {
    constexpr std::size_t all = std::size(kArguments);
    const std::size_t items = std::max(1, pair.f1->code.count + pair.f2->code.count);
    const std::size_t count = std::clamp(all * kFullItems / items, kFewestArguments, all);
    return Arguments(kArguments).first(count);
}

std::size_t BlockLength(Arguments xs) {
    return (xs.size() + kBlocksPerSequence - 1) / kBlocksPerSequence;
}

// Compiled once, as a loaded document is: compiling after every step would cost most of an
// input and test nothing the compilations that follow do not.
Pair Build(const Texts& texts) {
    curvix::globalVars.Clear();
    const curvix::DeferredRecompilation once;
    Pair pair{std::make_unique<MathFunc>(), std::make_unique<MathFunc>()};
    pair.f1->SetText(texts.first);
    if (texts.hasSecond)
        pair.f2->SetText(texts.second);
    if (texts.hasName)
        pair.f2->SetName(texts.name);
    return pair;
}

// What a sequence of evaluations leaves: every outcome, the variables and the error flag.
struct World {
    std::vector<std::optional<long double>> outcomes;
    Snapshot f1;
    Snapshot f2;
    Snapshot globals;
    bool lastError = false;
};

// The ways the engine can run a definition: its compiled program, the postfix code itself
// (what it runs once the code has been changed by hand) and blocks of arguments; and a
// derivative's paired samples, x + h and then x - h where x + h was defined, as the engine takes
// them and as the postfix code gives them one at a time.
enum class Path { Program, Postfix, Blocks, DifferencePairs, PostfixPairs };

constexpr long double kDifferenceStep = 0.125L;

// What the engine writes a block's values into.
struct Lanes {
    curvix::BlockResult values;
    curvix::BlockResult above;
    curvix::BlockResult below;
};

void RunDifferencePairs(MathFunc& function, Arguments xs, Lanes& lanes, World& world) {
    curvix::BlockResult* above = &lanes.above;
    curvix::BlockResult* below = &lanes.below;
    const std::size_t length = BlockLength(xs);
    for (std::size_t start = 0; start < xs.size(); start += length) {
        const std::size_t count = std::min(length, xs.size() - start);
        function.EvaluateDifferencePairs(xs.data() + start, static_cast<int>(count),
                                         kDifferenceStep, *above, *below);
        for (std::size_t i = 0; i < count; ++i) {
            if (above->error[i]) {
                world.outcomes.push_back(std::nullopt);
                continue;
            }
            world.outcomes.push_back(above->y[i]);
            world.outcomes.push_back(below->error[i] ? std::nullopt
                                                     : std::optional<long double>(below->y[i]));
        }
    }
}

void RunPairsOneAtATime(MathFunc& function, Arguments xs, World& world) {
    for (long double x : xs)
        for (long double at : {x + kDifferenceStep, x - kDifferenceStep}) {
            world.outcomes.push_back(EvaluateAt(function, at));
            if (curvix::evalError)
                break;
        }
}

void RunSequence(MathFunc& function, Arguments xs, Path path, Lanes& lanes, World& world) {
    if (path == Path::DifferencePairs) {
        RunDifferencePairs(function, xs, lanes, world);
        return;
    }
    if (path == Path::PostfixPairs) {
        RunPairsOneAtATime(function, xs, world);
        return;
    }
    if (path == Path::Blocks && function.CanEvaluateBlock()) {
        // Short sequences one after another, as the columns of a drawing come: each starts from
        // the variables the one before settled, and a mostly undefined one sends the next down
        // the other path.
        curvix::BlockResult* result = &lanes.values;
        const std::size_t length = BlockLength(xs);
        for (std::size_t start = 0; start < xs.size(); start += length) {
            const std::size_t count = std::min(length, xs.size() - start);
            function.EvaluateSequence(xs.data() + start, static_cast<int>(count), *result);
            for (std::size_t i = 0; i < count; ++i)
                world.outcomes.push_back(
                    result->error[i] ? std::nullopt : std::optional<long double>(result->y[i]));
            Check(curvix::evalError == result->error[count - 1],
                  "the error flag after a block is that of its last argument");
        }
        return;
    }
    for (long double x : xs)
        world.outcomes.push_back(EvaluateAt(function, x));
}

void Sequences(Pair& pair, Path path, Lanes& lanes, World& world) {
    // The postfix code is the reference: it runs recursion that can only end undefined in full,
    // where the other paths cut it short.
    const bool reference = path == Path::Postfix || path == Path::PostfixPairs;
    curvix::CutUndefinedChains(!reference);
    if (reference) {
        // Marks the code as changed, so that no program made from it is used.
        ++pair.f1->code.revision;
        ++pair.f2->code.revision;
    }
    const Arguments xs = SequenceArguments(pair);
    world.outcomes.clear();
    RunSequence(*pair.f1, xs, path, lanes, world);
    RunSequence(*pair.f2, xs, path, lanes, world);
    world.lastError = curvix::evalError;
    Take(pair.f1->vars, world.f1);
    Take(pair.f2->vars, world.f2);
    Take(curvix::globalVars, world.globals);
}

void SameWorld(const World& expected, const World& actual) {
    Check(expected.outcomes.size() == actual.outcomes.size(), "one outcome per argument");
    for (std::size_t i = 0; i < expected.outcomes.size(); ++i) {
        const auto& want = expected.outcomes[i];
        const auto& got = actual.outcomes[i];
        Check(want.has_value() == got.has_value(), "every path finds the same undefined points");
        if (want)
            Check(SameBits(*want, *got), "every path computes the same bits");
    }
    Check(expected.lastError == actual.lastError, "every path leaves the same error flag");
    Check(SameSnapshot(expected.f1, actual.f1), "every path leaves f1's variables alike");
    Check(SameSnapshot(expected.f2, actual.f2), "every path leaves f2's variables alike");
    Check(SameSnapshot(expected.globals, actual.globals), "every path leaves the globals alike");
}

// Every path starts from the same variables, put back between them rather than compiled afresh:
// building the functions is most of an input's cost. The interpreter runs first, on the programs
// made as the functions were built, with machine code turned off; the programs are then made again
// from the same code, for their machine code. The postfix code runs last, as marking the code
// changed ends the programs made from it. Of the paths on programs, only the block sequences leave
// a hint for the next sequence, and the interpreter's run first after the build, as in a fresh
// build: machine code takes no hint.
void PathsAgree(Pair& pair) {
    // Kept from one input to the next: filled afresh by every path, they cost no allocation once
    // they have grown.
    static Lanes lanes;
    static World program, pairs, blocks, interpreted, interpretedBlocks, postfix, postfixPairs;
    const curvix::EvaluationSnapshot start({pair.f1.get(), pair.f2.get()});
    curvix::SetNativeKernelsEnabled(false);
    Sequences(pair, Path::Program, lanes, interpreted);
    start.Restore();
    Sequences(pair, Path::Blocks, lanes, interpretedBlocks);
    curvix::SetNativeKernelsEnabled(true);
    curvix::BuildBlockPrograms();
    start.Restore();
    Sequences(pair, Path::Program, lanes, program);
    start.Restore();
    Sequences(pair, Path::DifferencePairs, lanes, pairs);
    start.Restore();
    Sequences(pair, Path::Blocks, lanes, blocks);
    start.Restore();
    Sequences(pair, Path::Postfix, lanes, postfix);
    start.Restore();
    Sequences(pair, Path::PostfixPairs, lanes, postfixPairs);
    curvix::CutUndefinedChains(true);
    SameWorld(postfix, program);
    SameWorld(postfix, blocks);
    SameWorld(postfix, interpreted);
    SameWorld(postfix, interpretedBlocks);
    SameWorld(postfixPairs, pairs);
}

// Compiled code as a listing shows it, with its numbers' exact bits and its names one after
// another. Kept from one input to the next, so that once grown, describing code allocates nothing:
// a run that keeps memory it did not give back is run again in search of a leak.
struct Description {
    struct Item {
        curvix::ItemKind kind;
        std::uint8_t op;
        long double value;
        std::size_t namesEnd; // where its name, if any, ends in names
        const MathFunc* callee;
    };
    std::vector<Item> items;
    std::string names;

    bool operator==(const Description& other) const {
        return names == other.names &&
               std::equal(items.begin(), items.end(), other.items.begin(), other.items.end(),
                          [](const Item& a, const Item& b) {
                              return a.kind == b.kind && a.op == b.op &&
                                     SameBits(a.value, b.value) && a.namesEnd == b.namesEnd &&
                                     a.callee == b.callee;
                          });
    }
};

void Describe(const curvix::CFuncObjList& code, Description& description) {
    description.items.clear();
    description.names.clear();
    for (std::int32_t i = 0; i < code.count; ++i) {
        const curvix::CFuncObj& item = code[i];
        const bool name = item.kind == curvix::kindName;
        const bool operation = item.kind == curvix::kindOperator;
        if (name && item.nameText)
            description.names += *item.nameText;
        description.items.push_back(
            {.kind = item.kind,
             .op = operation ? item.op : std::uint8_t{0},
             .value = item.kind == curvix::kindNumber ? static_cast<long double>(item.value) : 0,
             .namesEnd = description.names.size(),
             .callee = operation && item.op == curvix::opCall
                           ? static_cast<const MathFunc*>(item.callee)
                           : nullptr});
    }
}

bool Calls(const curvix::CFuncObjList& code, const MathFunc* callee) {
    for (std::int32_t i = 0; i < code.count; ++i)
        if (code[i].kind == curvix::kindOperator && code[i].op == curvix::opCall &&
            code[i].callee == callee)
            return true;
    return false;
}

std::string_view NextPart(std::string_view& rest, bool& found) {
    std::size_t bar = rest.find('|');
    found = bar != std::string_view::npos;
    std::string_view part = rest.substr(0, bar);
    rest = found ? rest.substr(bar + 1) : std::string_view();
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    Texts texts;
    texts.first = NextPart(rest, texts.hasSecond);
    texts.second = NextPart(rest, texts.hasName);
    texts.name = rest;

    curvix::BugReporter savedReporter = curvix::bugReporter;
    curvix::bugReporter = NoBugFromCompiledCode;
    {
        Pair pair = Build(texts);
        auto& f1 = pair.f1;
        auto& f2 = pair.f2;

        // The listing of code that any text can make, and that code again after recompiling.
        const std::string listing = curvix::Disassemble(f1->code);
        Check(std::count(listing.begin(), listing.end(), '\n') == f1->code.count,
              "a listing shows every item of the code on its own line");
        static Description compiled, recompiled;
        Describe(f1->code, compiled);
        PathsAgree(pair);
        // Deleting the callee below compiles the caller again without it: where the caller's code
        // translated and calls no f2, no token of its text named f2, so that compilation must give
        // the same code too, and none other is needed. Otherwise the caller alone is compiled
        // again here.
        const bool sameWithoutCallee = f1->code.count > 0 && !Calls(f1->code, f2.get());
        auto compiledAgain = [&] {
            Describe(f1->code, recompiled);
            Check(recompiled == compiled, "compiling the same text gives the same code");
        };
        if (!sameWithoutCallee) {
            f1->Compile(f1->text);
            compiledAgain();
        }

        // Deleting the callee first recompiles the caller without it. The interpreter reads
        // what the program holds under the sanitizer's eyes, which machine code does not.
        curvix::SetNativeKernelsEnabled(false);
        f2.reset();
        if (sameWithoutCallee)
            compiledAgain();
        EvaluateAt(*f1, 2.0L);
        curvix::SetNativeKernelsEnabled(true);
    }
    Check(curvix::functionRegistry == nullptr, "the last function takes the registry with it");
    Check(curvix::functionsCreated == 0, "the count of functions restarts with the registry");
    curvix::globalVars.Clear();
    curvix::bugReporter = savedReporter;
    return 0;
}
