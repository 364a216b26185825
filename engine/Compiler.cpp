// The compiler: tokenizer, classifier and the operator-precedence translation into postfix code,
// whose walk also tells why a text does not translate (engine/CompileDiagnosis.h).

#include <new>
#include <unordered_map>

#include "engine/CompileDiagnosis.h"
#include "engine/Function.h"
#include "util/NumberText.h"

namespace curvix {
namespace {

using namespace std::string_view_literals; // a token is compared by its size first
constexpr std::string_view kSeparators = "=+-*/()^@\r; \t\n,";

bool IsSeparator(char c) {
    return kSeparators.find(c) != std::string_view::npos;
}
bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A comment ends the line it is on; without a line end after it, rest still ends a statement.
constexpr std::string_view kLoneCarriageReturn = "\r";

} // namespace

std::string GetToken(std::string_view& rest) {
    std::size_t i = 0;
    std::size_t start = 0; // the token is rest[start, i)
    while (i < rest.size()) {
        char c = rest[i];
        if (i == start && IsWhitespace(c)) {
            start = ++i;
            continue;
        }
        if (c == '/' && i + 1 < rest.size() && rest[i + 1] == '/') {
            std::string token = LowerCase(rest.substr(start, i - start));
            std::size_t lineEnd = rest.find('\r', i);
            rest = lineEnd == std::string_view::npos ? kLoneCarriageReturn : rest.substr(lineEnd);
            return token;
        }
        if (IsSeparator(c)) {
            if (i == start) {
                rest.remove_prefix(i + 1);
                if (c == '\r' || c == ';')
                    return std::string();
                return std::string(1, c);
            }
            char last = rest[i - 1];
            if (c == '-' && (last == 'e' || last == 'E') && IsDigit(rest[start])) {
                ++i;
                continue;
            }
            std::string token = LowerCase(rest.substr(start, i - start));
            rest.remove_prefix(i);
            return token;
        }
        ++i;
    }
    std::string token = LowerCase(rest.substr(start, i - start));
    rest = std::string_view();
    return token;
}

std::uint8_t ClassifyToken(const std::string& token, MathFunc*& callee) {
    // One look-up, not a comparison with every name: a definition has a token every few bytes.
    static const std::unordered_map<std::string_view, std::uint8_t> listed = [] {
        std::unordered_map<std::string_view, std::uint8_t> codes;
        for (const OperatorInfo& row : operatorTable)
            if (row.code != opNone && row.code != opNegate && row.code != opCall)
                codes.emplace(row.token, row.code);
        codes.emplace("box", opFloor); // floor's second name
        return codes;
    }();
    const auto found = listed.find(token);
    const std::uint8_t code = found != listed.end() ? found->second : std::uint8_t{opNone};
    // Users' functions come after the symbols, the one-character tokens, and before the built-in
    // names, so a function named sin hides sin.
    if (code != opNone && token.size() == 1)
        return code;
    if (MathFunc* function = token.empty() ? nullptr : FindFunction(token)) {
        callee = function;
        return opCall;
    }
    return code;
}

namespace {

// The translation state of one walk over a text. Making code, it makes the function's code;
// otherwise it only follows the same rules and gathers the clues of why the text fails. Which of
// the two is fixed when it is built, so that compiling pays nothing for the clues.
template <bool kMakesCode> class Translator {
public:
    Translator(MathFunc* function, CompileClues* clues) : function(function), clues(clues) {}

    bool Run(const std::string& source);

private:
    bool EmitTop();
    bool HandleOperator(std::uint8_t k, bool wasExpecting, MathFunc* callee);
    bool HandleClose(const std::string& token);
    void AppendOperand(const std::string& token);
    bool OperatorOnTop() const { return !operators.empty() && operators.back() != kMarker; }

    // An open parenthesis on the operator stack.
    static constexpr std::uint8_t kMarker = opNone;

    MathFunc* function;
    CompileClues* clues;
    // The operator stack, a byte an entry, and the callee of each call on it in order: a long
    // chain of "^" waits there whole.
    std::vector<std::uint8_t> operators;
    std::vector<MathFunc*> callees;
    std::int32_t values = 0; // d: the values the code leaves so far
};

// Emits the operator on top of the operator stack.
template <bool kMakesCode> bool Translator<kMakesCode>::EmitTop() {
    const std::uint8_t op = operators.back();
    operators.pop_back();
    MathFunc* callee = nullptr;
    if (op == opCall) {
        callee = callees.back();
        callees.pop_back();
    }
    const OperatorInfo& info = InfoOf(op);
    values -= info.valuesTaken;
    if (values < 0)
        return false;
    values += info.valuesLeft;
    if constexpr (kMakesCode) {
        CFuncObj* out = function->code.Push();
        out->kind = kindOperator;
        out->op = op;
        out->callee = callee;
    }
    return true;
}

// Pops what binds at least as tightly as k, then pushes k.
template <bool kMakesCode>
bool Translator<kMakesCode>::HandleOperator(std::uint8_t k, bool wasExpecting, MathFunc* callee) {
    if (k == opSubtract && wasExpecting) {
        if (OperatorOnTop() && operators.back() == opNegate) {
            operators.pop_back(); // two unary minus signs cancel
            return true;
        }
        k = opNegate;
    } else if (k == opAdd && wasExpecting) {
        return true; // unary plus
    }
    const OperatorInfo& incoming = InfoOf(k);
    while (OperatorOnTop()) {
        const OperatorInfo& stacked = InfoOf(operators.back());
        if (incoming.precedence > stacked.precedence)
            break;
        if (!incoming.leftAssociative && incoming.precedence == stacked.precedence)
            break; // right-associative
        if (!EmitTop())
            return false;
    }
    operators.push_back(k);
    if (k == opCall)
        callees.push_back(callee);
    return true;
}

// ")", "," and the end of a statement (the empty token).
template <bool kMakesCode> bool Translator<kMakesCode>::HandleClose(const std::string& token) {
    bool endOfStatement = token.empty();
    while (!operators.empty()) {
        if (operators.back() == kMarker) {
            if (token != ","sv) // at a "," the parenthesis stays open for the next argument
                operators.pop_back();
            if (endOfStatement)
                continue;
            break;
        }
        if (!EmitTop())
            return false;
    }
    return !(endOfStatement && values != 0);
}

template <bool kMakesCode> void Translator<kMakesCode>::AppendOperand(const std::string& token) {
    ++values;
    if constexpr (kMakesCode) {
        CFuncObj* item = function->code.Push();
        if (IsDigit(token[0]) || token[0] == '.') {
            item->kind = kindNumber;
            item->value = LeadingDecimal(token);
        } else {
            item->SetName(token);
            item->slot = ScopedSlot(function, token);
        }
    }
}

// The text and then a line end, so that the last statement always ends: read one after the other,
// they make the tokens the joined text makes, with no copy of a text that may be long.
template <bool kMakesCode> bool Translator<kMakesCode>::Run(const std::string& source) {
    bool expectOperand = true;
    for (std::string_view rest : {std::string_view(source), std::string_view("\r\n")})
        while (!rest.empty()) {
            std::string token = GetToken(rest);
            MathFunc* callee = nullptr;
            std::uint8_t k = ClassifyToken(token, callee);
            bool wasExpecting = expectOperand;
            expectOperand = false;
            if constexpr (!kMakesCode)
                clues->Before(token, k, wasExpecting);
            if (k != opNone) {
                expectOperand = k != opSquare; // a square follows its operand
                if (!HandleOperator(k, wasExpecting, callee))
                    return false;
            } else if (token == "("sv) {
                operators.push_back(kMarker);
                expectOperand = true;
            } else if (token == ")"sv || token == ","sv || token.empty()) {
                expectOperand = token == ","sv;
                if (!HandleClose(token))
                    return false;
            } else {
                AppendOperand(token);
            }
            if constexpr (!kMakesCode)
                clues->After(token);
        }
    return true;
}

} // namespace

void MathFunc::Compile(const std::string& source) {
    blockProgram.reset(); // made again once every function has its code
    lastSequenceMostlyUndefined = false;
    code.count = 0;
    try {
        if (!Translator<true>(this, nullptr).Run(source))
            code.count = 0;
    } catch (const std::bad_alloc&) {
        // Undefined everywhere, as a text that does not translate, and what was made of the text
        // so far goes back to the memory.
        code.items.clear();
        code.count = 0;
        ++code.revision;
        NoteCompilationOutOfMemory();
    }
}

std::optional<CompileProblem> FindCompileProblem(const std::string& text) {
    CompileClues clues;
    if (Translator<false>(nullptr, &clues).Run(text))
        return std::nullopt;
    return clues.Problem();
}

} // namespace curvix
