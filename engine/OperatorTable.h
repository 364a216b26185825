#pragma once
// The one table of the expression language: every token with its operator code, precedence,
// values taken and left, associativity, whether it can make an evaluation undefined and whether
// the machine code computes it itself. The classifier, the translator, the disassembler, the
// block program builder and the machine-code generator all read it.

#include <cstddef>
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
    bool canFail;             // can leave the value undefined for some arguments
    bool inlineInMachineCode; // computed by the x87 unit itself, not by the interpreter's step
};

// Indexed by operator code 0..44. Code 9 (unary minus) and 10 (call) have no token of their own
// to classify: the translator makes 9, and 10 is any registered function's name. The machine
// code computes a power itself only for a constant whole exponent, which the program builder
// tells apart; any other exponent goes to the library.
// clang-format off
inline constexpr OperatorInfo operatorTable[opLastBuiltin + 1] = {
    // token      code prec taken left  left-assoc can-fail inline
    {"",          0,   0,   0,    0,    false, true,  false},
    {"=",         1,   0,   2,    0,    false, true,  false},
    {"+",         2,   1,   2,    1,    true,  false, true},
    {"-",         3,   1,   2,    1,    true,  false, true},
    {"*",         4,   2,   2,    1,    true,  false, true},
    {"/",         5,   2,   2,    1,    true,  true,  true},
    {"^",         6,   3,   2,    1,    false, true,  true},
    {"atan2",     7,   4,   2,    1,    false, true,  false},
    {"@",         8,   4,   1,    1,    true,  false, true},
    {"-",         9,   1,   1,    1,    false, false, true}, // unary minus
    {"call",      10,  4,   1,    1,    false, true,  false},
    {"sin",       11,  4,   1,    1,    false, false, false},
    {"cos",       12,  4,   1,    1,    false, false, false},
    {"tan",       13,  4,   1,    1,    false, false, false},
    {"cosec",     14,  4,   1,    1,    false, true,  false},
    {"sec",       15,  4,   1,    1,    false, true,  false},
    {"cot",       16,  4,   1,    1,    false, true,  false},
    {"arcsin",    17,  4,   1,    1,    false, true,  false},
    {"arccos",    18,  4,   1,    1,    false, true,  false},
    {"arctan",    19,  4,   1,    1,    false, false, false},
    {"arccosec",  20,  4,   1,    1,    false, true,  false},
    {"arcsec",    21,  4,   1,    1,    false, true,  false},
    {"arccot",    22,  4,   1,    1,    false, false, false},
    {"sinh",      23,  4,   1,    1,    false, false, false},
    {"cosh",      24,  4,   1,    1,    false, false, false},
    {"tanh",      25,  4,   1,    1,    false, false, false},
    {"cosech",    26,  4,   1,    1,    false, true,  false},
    {"sech",      27,  4,   1,    1,    false, false, false},
    {"coth",      28,  4,   1,    1,    false, true,  false},
    {"arcsinh",   29,  4,   1,    1,    false, false, false},
    {"arccosh",   30,  4,   1,    1,    false, true,  false},
    {"arctanh",   31,  4,   1,    1,    false, true,  false},
    {"arccosech", 32,  4,   1,    1,    false, true,  false},
    {"arcsech",   33,  4,   1,    1,    false, true,  false},
    {"arccoth",   34,  4,   1,    1,    false, true,  false},
    {"sqrt",      35,  4,   1,    1,    false, true,  true},
    {"exp",       36,  4,   1,    1,    false, false, false},
    {"ln",        37,  4,   1,    1,    false, true,  false},
    {"log10",     38,  4,   1,    1,    false, true,  false},
    {"log2",      39,  4,   1,    1,    false, true,  false},
    {"abs",       40,  4,   1,    1,    false, false, true},
    {"floor",     41,  4,   1,    1,    false, false, false},
    {"sign",      42,  4,   1,    1,    false, false, false},
    {"ceil",      43,  4,   1,    1,    false, false, false},
    {"frac",      44,  4,   1,    1,    false, false, false},
};
// clang-format on

// Every row holds the code it is indexed by.
static_assert([] {
    for (std::size_t code = 0; code <= opLastBuiltin; ++code)
        if (operatorTable[code].code != code)
            return false;
    return true;
}());

inline const OperatorInfo& InfoOf(std::uint8_t code) {
    return operatorTable[code];
}
inline bool IsKnownOperator(std::uint8_t code) {
    return code >= opAssign && code <= opLastBuiltin;
}

} // namespace curvix
