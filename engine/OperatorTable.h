#pragma once
// The one table of the expression language: every token with its operator code, precedence,
// values taken and left, and associativity. The classifier, the translator and the disassembler
// all read it.

#include <cstdint>
#include <string_view>

namespace curvix {

enum OperatorCode : std::uint8_t {
    opNone = 0,
    opAssign = 1,
    opAdd = 2,
    opSubtract = 3,
    opMultiply = 4,
    opDivide = 5,
    opPower = 6,
    opAtan2 = 7,
    opSquare = 8,
    opNegate = 9,
    opCall = 10,
    opSin = 11,
    opCos,
    opTan,
    opCosec,
    opSec,
    opCot,
    opArcsin,
    opArccos,
    opArctan,
    opArccosec,
    opArcsec,
    opArccot,
    opSinh,
    opCosh,
    opTanh,
    opCosech,
    opSech,
    opCoth,
    opArcsinh,
    opArccosh,
    opArctanh,
    opArccosech,
    opArcsech,
    opArccoth,
    opSqrt,
    opExp,
    opLn,
    opLog10,
    opLog2,
    opAbs,
    opFloor,
    opSign,
    opCeil,
    opFrac = 44,
    opLastBuiltin = opFrac,
};

struct OperatorInfo {
    std::string_view token; // as written in a definition (lower case); empty for none
    std::uint8_t code;
    std::uint8_t precedence;
    std::uint8_t valuesTaken;
    std::uint8_t valuesLeft;
    bool leftAssociative;
};

// Indexed by operator code 0..44. Code 9 (unary minus) and 10 (call) have no token of their own
// to classify: the translator makes 9, and 10 is any registered function's name.
extern const OperatorInfo operatorTable[opLastBuiltin + 1];

// The order in which the classifier tests the tokens, "floor" and "box" both giving 41. The test
// for a registered function's name comes between "@" and "atan2".
struct TokenCode {
    std::string_view token;
    std::uint8_t code;
};
extern const TokenCode symbolTokens[7];    // "=", "+", "-", "*", "/", "^", "@"
extern const TokenCode functionTokens[36]; // "atan2", "sin", ..., "floor", "box", ..., "frac"

inline const OperatorInfo& InfoOf(std::uint8_t code) {
    return operatorTable[code];
}
inline bool IsKnownOperator(std::uint8_t code) {
    return code >= opAssign && code <= opLastBuiltin;
}

} // namespace curvix
