#pragma once
// Why a definition does not compile, in words a user can act on. The compiler answers a failure
// with empty code only; asked for the reason, the same walk runs again without making code and
// gathers clues on the way, which name the first statement that fails with the likeliest cause.

#include <cstdint>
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

// What the translator's walk saw of the statement it is in that explains a failure better than
// the operator at which the count of values went wrong.
class CompileClues {
public:
    // Each token as classified, before the translator takes it; wasExpecting: a value was due.
    void Before(const std::string& token, std::uint8_t code, bool wasExpecting);
    // Once the translator has taken the token without giving up.
    void After(const std::string& token);
    CompileProblem Problem() const { return {statements > 0 ? statements : 1, Reason()}; }

private:
    struct Statement {
        bool hasTokens = false;
        int openParentheses = 0;
        int assignments = 0;
        bool sawComma = false;
        bool sawAtan2 = false;
        std::string previousName;    // the token before, when it was a name read as a variable
        std::string unknownFunction; // a name written with an argument that names no function
        std::string missingLeft;     // an operator with nothing before it
        std::string missingRight;    // an operator or function with nothing after it
        std::string waitingOperator; // the token before, when it was an operator due a value
        std::string juxtaposed;      // a value that follows another without an operator between
    };

    std::string Reason() const;

    int statements = 0;
    Statement seen; // of the statement being read, anew for each
};

} // namespace curvix
