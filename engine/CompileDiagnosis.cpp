#include "engine/CompileDiagnosis.h"

#include <string_view>

#include "engine/Function.h"
#include "engine/OperatorTable.h"

namespace curvix {
namespace {

std::string Quoted(std::string_view token) {
    return "'" + std::string(token) + "'";
}

bool IsNumberToken(const std::string& token) {
    return !token.empty() && ((token[0] >= '0' && token[0] <= '9') || token[0] == '.');
}

// The first clue of a kind in a statement is the one that tells; an empty one tells nothing.
void KeepFirst(std::string& clue, const std::string& token) {
    if (clue.empty())
        clue = token;
}

} // namespace

void CompileClues::Before(const std::string& token, std::uint8_t code, bool wasExpecting) {
    if (!token.empty() && !seen.hasTokens) {
        seen.hasTokens = true;
        ++statements;
    }
    std::string name;
    if (code != opNone) {
        seen.assignments += code == opAssign;
        seen.sawAtan2 = seen.sawAtan2 || code == opAtan2;
        // Where a value is due, "+" and "-" are signs, but an operator of two values has nothing
        // before it.
        if (wasExpecting && InfoOf(code).valuesTaken == 2 && code != opAtan2 && code != opAdd &&
            code != opSubtract)
            KeepFirst(seen.missingLeft, token);
    } else if (token == "(") {
        KeepFirst(seen.unknownFunction, seen.previousName);
        ++seen.openParentheses;
    } else if (token == ")" || token == "," || token.empty()) {
        seen.sawComma = seen.sawComma || token == ",";
        if (wasExpecting)
            KeepFirst(seen.missingRight, seen.waitingOperator);
    } else {
        if (!wasExpecting)
            KeepFirst(seen.juxtaposed, token);
        if (!IsNumberToken(token))
            name = token;
    }
    seen.previousName = name;
    seen.waitingOperator = code != opNone && code != opSquare ? token : std::string();
}

void CompileClues::After(const std::string& token) {
    if (token.empty())
        seen = Statement(); // the statement compiled
    else if (token == ")" && seen.openParentheses > 0)
        --seen.openParentheses; // it closed the innermost "("
}

std::string CompileClues::Reason() const {
    if (seen.openParentheses > 0)
        return "a '(' is not closed";
    if (!seen.unknownFunction.empty())
        return Quoted(seen.unknownFunction) + " is not a function";
    if (!seen.missingLeft.empty())
        return seen.missingLeft == "=" ? "'=' has no name before it"
                                       : Quoted(seen.missingLeft) + " has nothing before it";
    if (!seen.missingRight.empty()) {
        if (seen.missingRight == "=")
            return "'=' has nothing to assign";
        MathFunc* callee = nullptr;
        const std::uint8_t code = ClassifyToken(seen.missingRight, callee);
        if (code == opCall || (code >= opAtan2 && code != opSquare))
            return Quoted(seen.missingRight) + " has no argument";
        return Quoted(seen.missingRight) + " has nothing after it";
    }
    if (!seen.juxtaposed.empty())
        return Quoted(seen.juxtaposed) + " follows a value without an operator between them";
    if (seen.assignments == 0)
        return "nothing is assigned (write it as y=...)";
    if (seen.assignments > 1)
        return "a statement assigns one name only";
    if (seen.sawAtan2)
        return "'atan2' takes two arguments, as atan2(y, x)";
    if (seen.sawComma)
        return "',' separates the two arguments of atan2 only";
    return "the statement cannot be read";
}

std::string DescribeCompileProblem(const CompileProblem& problem) {
    return "statement " + std::to_string(problem.statement) + ": " + problem.reason;
}

} // namespace curvix
