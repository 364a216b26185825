#include "engine/CompileDiagnosis.h"

#include <string_view>
#include <vector>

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

// One statement's walk: the translator's operator stack and count of values, and what was seen
// on the way that explains a failure better than the operator at which the count went wrong.
class StatementWalk {
public:
    // The translator's rules; false where it gives up.
    bool Operator(std::uint8_t code, const std::string& token, bool wasExpecting);
    void OpenParenthesis(const std::string& previousName);
    bool Close(const std::string& token, bool wasExpecting);
    void Operand(const std::string& token, bool wasExpecting);

    std::string Reason() const;

private:
    struct Entry {
        bool parenthesis = false;
        std::uint8_t code = opNone;
    };

    bool Emit(std::uint8_t code);

    std::vector<Entry> operators;
    int values = 0;
    int openParentheses = 0;
    int assignments = 0;
    bool sawComma = false;
    bool sawAtan2 = false;
    std::string unknownFunction; // a name written with an argument that names no function
    std::string missingLeft;     // an operator with nothing before it
    std::string missingRight;    // an operator or function with nothing after it
    std::string lastOperatorToken;
    bool lastWasOperator = false; // the previous token was an operator still waiting for a value
    std::string juxtaposed;       // a value that follows another without an operator between
};

bool StatementWalk::Emit(std::uint8_t code) {
    const OperatorInfo& info = InfoOf(code);
    values -= info.valuesTaken;
    if (values < 0)
        return false;
    values += info.valuesLeft;
    return true;
}

bool StatementWalk::Operator(std::uint8_t code, const std::string& token, bool wasExpecting) {
    if (code == opAssign)
        ++assignments;
    if (code == opAtan2)
        sawAtan2 = true;
    lastWasOperator = code != opSquare;
    lastOperatorToken = token;
    if (code == opSubtract && wasExpecting) {
        if (!operators.empty() && !operators.back().parenthesis &&
            operators.back().code == opNegate) {
            operators.pop_back();
            return true;
        }
        code = opNegate;
    } else if (code == opAdd && wasExpecting) {
        return true;
    }
    const OperatorInfo& incoming = InfoOf(code);
    if (wasExpecting && incoming.valuesTaken == 2 && code != opAtan2 && missingLeft.empty())
        missingLeft = token;
    while (!operators.empty() && !operators.back().parenthesis) {
        const OperatorInfo& stacked = InfoOf(operators.back().code);
        if (incoming.precedence > stacked.precedence)
            break;
        if (!incoming.leftAssociative && incoming.precedence == stacked.precedence)
            break;
        const std::uint8_t popped = operators.back().code;
        operators.pop_back();
        if (!Emit(popped))
            return false;
    }
    operators.push_back({false, code});
    return true;
}

void StatementWalk::OpenParenthesis(const std::string& previousName) {
    if (!previousName.empty() && unknownFunction.empty())
        unknownFunction = previousName;
    operators.push_back({true, opNone});
    ++openParentheses;
    lastWasOperator = false;
}

bool StatementWalk::Close(const std::string& token, bool wasExpecting) {
    const bool endOfStatement = token.empty();
    if (token == ",")
        sawComma = true;
    if (wasExpecting && lastWasOperator && missingRight.empty())
        missingRight = lastOperatorToken;
    lastWasOperator = false;
    while (!operators.empty()) {
        const Entry item = operators.back();
        operators.pop_back();
        if (item.parenthesis) {
            if (endOfStatement)
                continue;
            if (token == ",")
                operators.push_back(item);
            else
                --openParentheses;
            break;
        }
        if (!Emit(item.code))
            return false;
    }
    return !(endOfStatement && values != 0);
}

void StatementWalk::Operand(const std::string& token, bool wasExpecting) {
    if (!wasExpecting && juxtaposed.empty())
        juxtaposed = token;
    lastWasOperator = false;
    ++values;
}

std::string StatementWalk::Reason() const {
    if (openParentheses > 0)
        return "a '(' is not closed";
    if (!unknownFunction.empty())
        return Quoted(unknownFunction) + " is not a function";
    if (!missingLeft.empty())
        return missingLeft == "=" ? "'=' has no name before it"
                                  : Quoted(missingLeft) + " has nothing before it";
    if (!missingRight.empty()) {
        if (missingRight == "=")
            return "'=' has nothing to assign";
        MathFunc* callee = nullptr;
        const std::uint8_t code = ClassifyToken(missingRight, callee);
        if (code == opCall || (code >= opAtan2 && code != opSquare))
            return Quoted(missingRight) + " has no argument";
        return Quoted(missingRight) + " has nothing after it";
    }
    if (!juxtaposed.empty())
        return Quoted(juxtaposed) + " follows a value without an operator between them";
    if (assignments == 0)
        return "nothing is assigned (write it as y=...)";
    if (assignments > 1)
        return "a statement assigns one name only";
    if (sawAtan2)
        return "'atan2' takes two arguments, as atan2(y, x)";
    if (sawComma)
        return "',' separates the two arguments of atan2 only";
    return "the statement cannot be read";
}

} // namespace

std::optional<CompileProblem> FindCompileProblem(const std::string& text) {
    const std::string source = text + "\r\n";
    std::string_view rest = source;
    StatementWalk walk;
    int statement = 0;
    bool statementHasTokens = false;
    bool expectOperand = true;
    std::string previousName; // the token before, when it was a name read as a variable
    while (!rest.empty()) {
        const std::string token = GetToken(rest);
        if (!token.empty() && !statementHasTokens) {
            statementHasTokens = true;
            ++statement;
        }
        MathFunc* callee = nullptr;
        const std::uint8_t code = ClassifyToken(token, callee);
        const bool wasExpecting = expectOperand;
        expectOperand = false;
        bool ok = true;
        std::string name;
        if (code != opNone) {
            if (code != opSquare)
                expectOperand = true;
            ok = walk.Operator(code, token, wasExpecting);
        } else if (token == "(") {
            walk.OpenParenthesis(previousName);
            expectOperand = true;
        } else if (token == ")" || token == "," || token.empty()) {
            if (token == ",")
                expectOperand = true;
            ok = walk.Close(token, wasExpecting);
            // The next statement starts as the compiler starts it: not expecting an operand.
            if (ok && token.empty()) {
                walk = StatementWalk();
                statementHasTokens = false;
            }
        } else {
            walk.Operand(token, wasExpecting);
            if (!IsNumberToken(token))
                name = token;
        }
        previousName = name;
        if (!ok)
            return CompileProblem{statement > 0 ? statement : 1, walk.Reason()};
    }
    return std::nullopt;
}

std::string DescribeCompileProblem(const CompileProblem& problem) {
    return "statement " + std::to_string(problem.statement) + ": " + problem.reason;
}

} // namespace curvix
