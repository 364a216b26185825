#pragma once
// Why a definition does not compile, in words a user can act on. The compiler answers a failure
// with empty code only; this walks the same tokens by the same translation rules, counting the
// values each statement leaves instead of making code, and names the first statement that fails
// with the likeliest cause.

#include <optional>
#include <string>

namespace curvix {

struct CompileProblem {
    int statement = 1;  // counted from 1 over the statements that hold anything
    std::string reason; // for example "a '(' is not closed"
};

// Nothing when the text compiles. Names of functions are looked up in the registry, as the
// compiler does, so the answer holds for the registry as it is now.
std::optional<CompileProblem> FindCompileProblem(const std::string& text);

// "statement 1: a '(' is not closed"
std::string DescribeCompileProblem(const CompileProblem& problem);

} // namespace curvix
