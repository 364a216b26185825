#include "engine/OperatorTable.h"

namespace curvix {

// clang-format off
const OperatorInfo operatorTable[opLastBuiltin + 1] = {
    // token       code  prec taken left  left-assoc
    {"",           0,    0,   0,    0,    false},
    {"=",          1,    0,   2,    0,    false},
    {"+",          2,    1,   2,    1,    true},
    {"-",          3,    1,   2,    1,    true},
    {"*",          4,    2,   2,    1,    true},
    {"/",          5,    2,   2,    1,    true},
    {"^",          6,    3,   2,    1,    false},
    {"atan2",      7,    4,   2,    1,    false},
    {"@",          8,    4,   1,    1,    true},
    {"-",          9,    1,   1,    1,    false}, // unary minus
    {"call",       10,   4,   1,    1,    false},
    {"sin",        11,   4,   1,    1,    false},
    {"cos",        12,   4,   1,    1,    false},
    {"tan",        13,   4,   1,    1,    false},
    {"cosec",      14,   4,   1,    1,    false},
    {"sec",        15,   4,   1,    1,    false},
    {"cot",        16,   4,   1,    1,    false},
    {"arcsin",     17,   4,   1,    1,    false},
    {"arccos",     18,   4,   1,    1,    false},
    {"arctan",     19,   4,   1,    1,    false},
    {"arccosec",   20,   4,   1,    1,    false},
    {"arcsec",     21,   4,   1,    1,    false},
    {"arccot",     22,   4,   1,    1,    false},
    {"sinh",       23,   4,   1,    1,    false},
    {"cosh",       24,   4,   1,    1,    false},
    {"tanh",       25,   4,   1,    1,    false},
    {"cosech",     26,   4,   1,    1,    false},
    {"sech",       27,   4,   1,    1,    false},
    {"coth",       28,   4,   1,    1,    false},
    {"arcsinh",    29,   4,   1,    1,    false},
    {"arccosh",    30,   4,   1,    1,    false},
    {"arctanh",    31,   4,   1,    1,    false},
    {"arccosech",  32,   4,   1,    1,    false},
    {"arcsech",    33,   4,   1,    1,    false},
    {"arccoth",    34,   4,   1,    1,    false},
    {"sqrt",       35,   4,   1,    1,    false},
    {"exp",        36,   4,   1,    1,    false},
    {"ln",         37,   4,   1,    1,    false},
    {"log10",      38,   4,   1,    1,    false},
    {"log2",       39,   4,   1,    1,    false},
    {"abs",        40,   4,   1,    1,    false},
    {"floor",      41,   4,   1,    1,    false},
    {"sign",       42,   4,   1,    1,    false},
    {"ceil",       43,   4,   1,    1,    false},
    {"frac",       44,   4,   1,    1,    false},
};

const TokenCode symbolTokens[7] = {
    {"=", 1}, {"+", 2}, {"-", 3}, {"*", 4}, {"/", 5}, {"^", 6}, {"@", 8},
};

const TokenCode functionTokens[36] = {
    {"atan2", 7},     {"sin", 11},      {"cos", 12},       {"tan", 13},      {"cosec", 14},
    {"sec", 15},      {"cot", 16},      {"arcsin", 17},    {"arccos", 18},   {"arctan", 19},
    {"arccosec", 20}, {"arcsec", 21},   {"arccot", 22},    {"sinh", 23},     {"cosh", 24},
    {"tanh", 25},     {"cosech", 26},   {"sech", 27},      {"coth", 28},     {"arcsinh", 29},
    {"arccosh", 30},  {"arctanh", 31},  {"arccosech", 32}, {"arcsech", 33},  {"arccoth", 34},
    {"sqrt", 35},     {"exp", 36},      {"ln", 37},        {"log10", 38},    {"log2", 39},
    {"abs", 40},      {"floor", 41},    {"box", 41},       {"sign", 42},     {"ceil", 43},
    {"frac", 44},
};
// clang-format on

} // namespace curvix
