// Compiles and evaluates arbitrary definitions. The input is up to three parts separated by "|":
// the text of f1, the text of f2, and a name given to f2 afterwards (so that f1 may call it under
// any name, including those of built-ins and variables). Both functions are evaluated at points
// that reach the edges of the arithmetic.
//
// Beyond not crashing, the engine must keep its own promises: code from the compiler never
// reaches a "Bug Found" check, an undefined evaluation leaves y at 0, no evaluation stays busy,
// compiling is repeatable, and once the functions are gone the registry is too.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Function.h"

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

constexpr long double kPoints[] = {
    0.0L,
    -0.0L,
    1.0L,
    -1.0L,
    0.5L,
    -2.0L,
    1e4000L,
    -1e4000L,
    std::numeric_limits<long double>::max(),
    std::numeric_limits<long double>::denorm_min(),
    std::numeric_limits<long double>::infinity(),
    -std::numeric_limits<long double>::infinity(),
    std::numeric_limits<long double>::quiet_NaN(),
};

void EvaluateAt(MathFunc& function, long double x) {
    function.vars.Set("x", x);
    function.Evaluate();
    Check(!function.busy, "an evaluation clears its busy mark");
    if (curvix::evalError) {
        long double y = function.vars.Get("y");
        Check(y == 0, "an undefined evaluation leaves y at 0");
    }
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
    bool hasSecond = false;
    bool hasName = false;
    std::string first(NextPart(rest, hasSecond));
    std::string second(NextPart(rest, hasName));
    std::string name(rest);

    curvix::BugReporter savedReporter = curvix::bugReporter;
    curvix::bugReporter = NoBugFromCompiledCode;
    curvix::globalVars.Clear();
    {
        auto f1 = std::make_unique<MathFunc>();
        auto f2 = std::make_unique<MathFunc>();
        f1->SetText(first);
        if (hasSecond)
            f2->SetText(second);
        if (hasName)
            f2->SetName(name);

        std::string listing = curvix::Disassemble(f1->code);
        for (long double x : kPoints) {
            EvaluateAt(*f1, x);
            EvaluateAt(*f2, x);
        }
        curvix::RecompileAll();
        Check(curvix::Disassemble(f1->code) == listing,
              "compiling the same text gives the same code");
        EvaluateAt(*f1, 3.0L);

        // Deleting the callee first recompiles the caller without it.
        f2.reset();
        EvaluateAt(*f1, 2.0L);
    }
    Check(curvix::functionRegistry == nullptr, "the last function takes the registry with it");
    Check(curvix::functionsCreated == 0, "the count of functions restarts with the registry");
    curvix::globalVars.Clear();
    curvix::bugReporter = savedReporter;
    return 0;
}
