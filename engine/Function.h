#pragma once
// One user function (MathFunc), the process-wide registry of all functions, the compiler of the
// expression language, the evaluator and the built-in functions.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BlockProgram.h"
#include "engine/OperatorTable.h"
#include "engine/UndefinedChains.h"
#include "engine/Uservars.h"
#include "util/ChunkedList.h"
#include "util/Packed.h"
#include "util/SharedText.h"

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "Curvix computes in the x87 80-bit extended format");

namespace curvix {

class MathFunc;

enum ItemKind : std::int8_t {
    kindFresh = -1,
    kindNumber = 0,
    kindOperator = 1,
    kindName = 2,
};

// One item of compiled code, in 16 bytes: a definition makes about one item per character. What
// only one kind needs shares its storage.
struct CFuncObj {
    union {
        PackedReal value; // kindNumber
        // kindName: its variable, resolved when the code is compiled (or on first use for code
        // built by hand); SetName clears it.
        Packed<Variable*> slot;
        Packed<MathFunc*> callee; // op 10: the function called
    };
    std::uint8_t op = 0; // kindOperator
    ItemKind kind = kindFresh;
    // kindName: the name, shared with every other holder of that name. Set the first time the
    // item is used as a name and kept while the item is reused, so its content is stale when
    // kind is not kindName.
    SharedText nameText;

    CFuncObj() : value(0.0L) {}
    void SetName(std::string_view name);
    // Copies kind, then the value, the operator code or the name, as the kind requires.
    void CopyFrom(const CFuncObj& other);
};
static_assert(sizeof(CFuncObj) == 16);

// A reusable list: items only grow, count says how many are in use from the front.
//
// A function runs its compiled code as the program made when it was compiled
// (engine/BlockProgram.h). Code changed by hand takes effect once the list itself has changed,
// through Push or Pop, or a different count; from then on the items run as they stand.
class CFuncObjList {
public:
    ChunkedList<CFuncObj> items; // items never move
    std::int32_t count = 0;
    // Grows with every Push and Pop, so that a program made from the code can tell that the code
    // has been changed since.
    std::uint64_t revision = 0;

    // The item at position count, reused with its old content, or a new fresh one.
    CFuncObj* Push();
    CFuncObj* Pop();
    CFuncObj& operator[](std::int32_t i) { return items[static_cast<std::size_t>(i)]; }
    const CFuncObj& operator[](std::int32_t i) const { return items[static_cast<std::size_t>(i)]; }
};

// The calculation stack: a flat array of values and unresolved names, grown as deep as the code
// goes. A name pushed onto it is read only when an operator takes it off, so a call in between
// may still change a global.
struct StackEntry {
    Variable* name;    // null for a value
    long double value; // a number of the code or a computed result
};

struct CalcStack {
    std::vector<StackEntry> entries;
    std::int32_t count = 0;
};

// Codes of where-to-plot and of the plot modifier.
enum PlotWhere : std::int32_t { pwEntireLine = 0, pwDomain = 1, pwDoNotPlot = 2 };
enum PlotModifier : std::int32_t { pmNone = 0, pmDifferentiate = 1, pmIntegrate = 2 };

class MathFunc {
public:
    CFuncObjList code;
    CalcStack stack;
    std::string text;
    std::string name;
    bool busy = false;
    std::uint32_t colour = 0;
    UserVars vars;
    bool errorLine = true;
    std::int32_t plotWhere = pwEntireLine;
    long double domainMin = -100.0L;
    long double domainMax = 100.0L;
    std::int32_t plotModifier = pmNone;
    long double constantC = 0.0L;
    UndefinedChain undefinedChain; // see engine/UndefinedChains.h

    // A complete, registered, compiled function with the default attributes.
    MathFunc();
    ~MathFunc();
    MathFunc(const MathFunc&) = delete;
    MathFunc& operator=(const MathFunc&) = delete;

    void SetName(const std::string& newName);
    void SetText(std::string newText);

    // Rebuilds code from text; a text that does not translate leaves code.count 0, and so does
    // one too large for the memory left (see TakeCompilationOutOfMemory).
    void Compile(const std::string& source);
    // Runs the code once: "x" in, "y" out, evalError set when the value is undefined.
    void Evaluate();
    // Evaluate as called from another function's evaluation (see CallNestsTooDeep).
    void EvaluateAsCallee();
    // Runs the items before the first call as the evaluator would and gives that call's argument;
    // only for code whose items before the first call cannot fail (engine/UndefinedChains.h).
    long double ArgumentOfFirstCall() { return RunCode<true>(); }

    // The slots of this function's own "x" and "y", for callers that evaluate it per sample.
    Variable* XSlot() { return xSlot; }
    Variable* YSlot() { return ySlot; }

    // Whether the code runs as the program made from it (see engine/BlockProgram.h).
    bool RunsProgram() const {
        return blockProgram != nullptr && blockProgram->builtFromCount == code.count &&
               blockProgram->builtFromRevision == code.revision && blockProgram->CalleesUnchanged();
    }
    // Whether the function can be evaluated a block at a time, the lanes together.
    bool CanEvaluateBlock() const { return RunsProgram() && !blockProgram->keepsState; }
    // Whether one evaluation runs as machine code (see engine/NativeBlockKernel.h).
    bool EvaluatesNatively() const {
        return RunsProgram() && blockProgram->NativeInOrder() != nullptr;
    }
    // Whether its blocks run as machine code (see engine/NativeBlockKernel.h).
    bool EvaluatesBlocksNatively() const {
        return CanEvaluateBlock() && blockProgram->Native() != nullptr;
    }
    // The values at xs[0..count), count <= kBlockSize, as if evaluated one at a time; the
    // variables are not settled yet. Only when CanEvaluateBlock(). Returns the number of
    // undefined values.
    int EvaluateBlock(const long double* xs, int count, BlockResult& result);
    // Leaves every variable and evalError as evaluating the arguments xs[0..count) one at a time,
    // in that order, would have: reach gives how far each of those evaluations got.
    void SettleAfterBlock(const long double* xs, const std::int32_t* reach, int count);
    // The values at xs[0..count) and the variables afterwards, as if evaluated one at a time in
    // that order: in a block where the function qualifies and its last sequence was mostly
    // defined, otherwise one at a time. reach is meaningful for blocks only.
    void EvaluateSequence(const long double* xs, int count, BlockResult& result);
    // The paired samples of a central difference with step h, count <= kBlockSize: for each
    // xs[k] in turn the value at xs[k] + h in above and, only where that is defined, the value at
    // xs[k] - h in below, as if evaluated one at a time in that order, and the variables
    // afterwards as those evaluations leave them. below[k] means nothing where above[k] is
    // undefined.
    void EvaluateDifferencePairs(const long double* xs, int count, long double h,
                                 BlockResult& above, BlockResult& below);
    void SetBlockProgram(std::unique_ptr<BlockProgram> program) {
        directEntry = nullptr;
        blockProgram = std::move(program);
    }

private:
    friend class DeferredRecompilation;
    // Removes the places that functions deleted during a deferred recompilation left behind.
    static void CloseRegistryGaps();
    // Takes the function out of the registry and the name index; never allocates.
    void Unregister();

    void ReportBug(const char* text);
    void RunCompiled();
    // The postfix code item by item, or only up to its first call, whose argument it then gives.
    template <bool kUntilFirstCall> long double RunCode();

    Variable* xSlot;
    Variable* ySlot;
    std::uint64_t registrationOrder = 0;
    std::size_t registryPosition = 0;
    std::unique_ptr<BlockProgram> blockProgram;
    // The program's machine code in order, kept with the code it was made from (and checked
    // against the callees built in), where no chain is to be cut and it calls no function, so
    // that nothing can see whether this one is busy: most evaluations then go straight to it.
    void (*directEntry)() = nullptr;
    std::int32_t directEntryCount = 0;
    std::uint64_t directEntryRevision = 0;
    bool directEntryHasCallees = false;
    bool lastSequenceMostlyUndefined = false;
};

// The outcome of the most recent evaluation: true when it was undefined.
extern bool evalError;

// The process-wide, non-owning list of every MathFunc in order of construction. Null while no
// function exists. While a DeferredRecompilation lives, a function deleted meanwhile leaves a
// null in its place, so that clearing many functions does not move the rest once for each.
extern std::vector<MathFunc*>* functionRegistry;
// Constructions since the registry was last emptied; decides the colour of the next function.
extern std::int32_t functionsCreated;

// The first registered function whose name, in lower case, is name in lower case. Names change
// only through SetName, which keeps the look-up's index.
MathFunc* FindFunction(std::string_view name);
void RecompileAll();
// Whether a compilation ran out of memory since the last call: that function is undefined
// everywhere. Whoever tells the user takes the news, which clears it.
bool TakeCompilationOutOfMemory();
void NoteCompilationOutOfMemory();

// While one of these lives, RecompileAll only notes that it is due, and the last one to go runs
// it once: loading or clearing many functions compiles every function once, not once for each
// of them. Nothing may be evaluated in between.
class DeferredRecompilation {
public:
    DeferredRecompilation();
    ~DeferredRecompilation();
    DeferredRecompilation(const DeferredRecompilation&) = delete;
    DeferredRecompilation& operator=(const DeferredRecompilation&) = delete;
};

void SeedRandom(std::uint32_t seed);
std::int32_t NextRandom();

// Lower case as the language reads names: ASCII letters only; other bytes stay as they are.
std::string LowerCase(std::string_view text);

// Takes the next token off the front of rest and returns it in lower case.
std::string GetToken(std::string_view& rest);
// The operator code of a token per the language table; sets callee for a function's name.
std::uint8_t ClassifyToken(const std::string& token, MathFunc*& callee);

// The value of built-in op (7, 11..44) at A (and B for atan2); false when undefined.
bool BuiltinResult(std::uint8_t op, long double a, long double b, long double& result);
// B^A; the evaluator has already refused the undefined cases. False when computing it faults.
bool Power(long double base, long double exponent, long double& result);
// The operator "^": undefined for a negative base with a fractional exponent and for 0 to a
// power of 0 or below, otherwise Power. False when undefined.
bool PowerOperator(long double base, long double exponent, long double& result);

// Internal inconsistencies of the engine ("Bug Found") go through this hook, which the window
// points at a message box; the default writes to standard error.
using BugReporter = void (*)(const std::string& text, const std::string& caption);
extern BugReporter bugReporter;

// One line per item of compiled code: its number, its kind and what it holds, for example
// "3 operator 6 ^" or "7 operator 10 call f1".
std::string Disassemble(const CFuncObjList& code);

} // namespace curvix
