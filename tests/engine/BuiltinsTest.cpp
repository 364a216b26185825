// The built-in functions at and around the edges of their domains, and their wiring into the
// language.

#include <cmath>
#include <limits>

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

constexpr long double kDoublePi = 3.141592653589793;
constexpr long double kDoubleHalfPi = 1.5707963267948966;
constexpr long double kPi = 3.14159265358979323846264L;
constexpr long double kHalfPi = 1.57079632679489661923132L;
constexpr long double kQuarterPi = 0.785398163397448309615661L;
constexpr long double kExact = 0;
constexpr long double kClose = 1e-18L;
constexpr std::optional<long double> kUndefined = std::nullopt;

struct BuiltinCase {
    const char* name;
    std::uint8_t op;
    long double a;
    std::optional<long double> expected;
    long double tolerance = kExact;
    long double b = 0; // atan2's first argument
};

std::optional<long double> Builtin(std::uint8_t op, long double a, long double b) {
    long double result = -12345;
    if (!BuiltinResult(op, a, b, result))
        return std::nullopt;
    return result;
}

void ExpectBuiltins(const std::vector<BuiltinCase>& cases) {
    for (const BuiltinCase& row : cases) {
        SCOPED_TRACE(std::string(row.name) + " (op " + std::to_string(row.op) + ") of " +
                     Describe(row.a));
        std::optional<long double> value = Builtin(row.op, row.a, row.b);
        if (!row.expected || row.tolerance == kExact)
            EXPECT_TRUE(SameOutcome(value, row.expected));
        else
            EXPECT_TRUE(NearValue(value, *row.expected, row.tolerance));
    }
}

TEST(Builtins, Trigonometric) {
    ExpectBuiltins({
        {"sin", opSin, 1, 0.8414709848078965066525L, kClose},
        {"sin of zero", opSin, 0, 0},
        {"cos", opCos, 1, 0.5403023058681397174009L, kClose},
        {"cos of zero", opCos, 0, 1},
        {"tan", opTan, 1, 1.5574077246549022305070L, kClose},
        {"tan near its pole stays defined", opTan, kDoubleHalfPi, 1.633123935319536975596e16L,
         1e-3L},
        {"cosec", opCosec, 1, 1.1883951057781212162616L, kClose},
        {"cosec where sin is zero", opCosec, 0, kUndefined},
        {"cosec where sin is negative zero", opCosec, -0.0L, kUndefined},
        {"cosec tests sin, not the argument", opCosec, kDoublePi, 1 / std::sin(kDoublePi)},
        {"sec", opSec, 1, 1.8508157176809256179118L, kClose},
        {"sec of zero", opSec, 0, 1},
        {"sec tests cos, not the argument", opSec, kDoubleHalfPi, 1 / std::cos(kDoubleHalfPi)},
        {"cot", opCot, 1, 0.6420926159343307030064L, kClose},
        {"cot where tan is zero", opCot, 0, kUndefined},
        {"cot tests tan, not the argument", opCot, kDoublePi, 1 / std::tan(kDoublePi)},
        {"sin of a huge argument stays defined", opSin, 0x1p70L, std::sin(0x1p70L)},
    });
}

TEST(Builtins, InverseTrigonometric) {
    ExpectBuiltins({
        {"arcsin of 1", opArcsin, 1, kHalfPi, kClose},
        {"arcsin of -1", opArcsin, -1, -kHalfPi, kClose},
        {"arcsin of one half", opArcsin, 0.5L, 0.5235987755982988730771L, kClose},
        {"arcsin just above 1", opArcsin, 1.0000001L, kUndefined},
        {"arcsin just below -1", opArcsin, -1.0000001L, kUndefined},
        {"arcsin of not a number", opArcsin, std::numeric_limits<long double>::quiet_NaN(),
         kUndefined},
        {"arccos of 1", opArccos, 1, 0},
        {"arccos of -1", opArccos, -1, kPi, kClose},
        {"arccos just above 1", opArccos, 1.0000001L, kUndefined},
        {"arccos just below -1", opArccos, -1.0000001L, kUndefined},
        {"arctan of 1", opArctan, 1, kQuarterPi, kClose},
        {"arctan of infinity", opArctan, HUGE_VALL, kHalfPi, kClose},
        {"arccosec of 1", opArccosec, 1, kHalfPi, kClose},
        {"arccosec of -1", opArccosec, -1, -kHalfPi, kClose},
        {"arccosec of 2", opArccosec, 2, 0.5235987755982988730771L, kClose},
        {"arccosec of one half", opArccosec, 0.5L, kUndefined},
        {"arccosec of zero", opArccosec, 0, kUndefined},
        {"arccosec of minus one half", opArccosec, -0.5L, kUndefined},
        {"arcsec of 1", opArcsec, 1, 0},
        {"arcsec of -1", opArcsec, -1, kPi, kClose},
        {"arcsec of 2", opArcsec, 2, 1.0471975511965977461542L, kClose},
        {"arcsec of one half", opArcsec, 0.5L, kUndefined},
        {"arcsec of zero", opArcsec, 0, kUndefined},
        {"arccot of zero is the double half pi", opArccot, 0, kDoubleHalfPi},
        {"arccot of negative zero", opArccot, -0.0L, kDoubleHalfPi},
        {"arccot of 1", opArccot, 1, kQuarterPi, kClose},
        {"arccot of -1 is three quarters pi", opArccot, -1, 3 * kQuarterPi, 1e-15L},
        {"arccot of -1 adds the double pi", opArccot, -1, std::atan(-1.0L) + kDoublePi},
        {"arccot of a large negative approaches the double pi", opArccot, -1e30L, kDoublePi,
         kClose},
        {"atan2 at the origin", opAtan2, 0, kUndefined, kExact, 0},
        {"atan2 straight up", opAtan2, 0, kHalfPi, kClose, 1},
        {"atan2 to the left", opAtan2, -1, kPi, kClose, 0},
        {"atan2 straight down", opAtan2, 0, -kHalfPi, kClose, -1},
        {"atan2 first argument is y", opAtan2, 1, kQuarterPi, kClose, 1},
        {"atan2 third quadrant", opAtan2, -1, -3 * kQuarterPi, kClose, -1},
    });
}

TEST(Builtins, Hyperbolic) {
    ExpectBuiltins({
        {"sinh", opSinh, 1, 1.1752011936438014568824L, kClose},
        {"cosh", opCosh, 1, 1.5430806348152437784779L, kClose},
        {"tanh", opTanh, 1, 0.7615941559557648881195L, kClose},
        {"tanh of a large argument", opTanh, 1e5L, 1},
        {"cosech", opCosech, 1, 0.8509181282393215451338L, kClose},
        {"cosech of zero", opCosech, 0, kUndefined},
        {"cosech of a tiny argument", opCosech, 1e-4000L, 1e4000L, kClose},
        {"sech", opSech, 1, 0.6480542736638853995750L, kClose},
        {"sech of zero", opSech, 0, 1},
        {"coth", opCoth, 1, 1.3130352854993313036362L, kClose},
        {"coth of zero", opCoth, 0, kUndefined},
        {"coth of negative zero", opCoth, -0.0L, kUndefined},
    });
}

TEST(Builtins, InverseHyperbolic) {
    ExpectBuiltins({
        {"arcsinh of zero", opArcsinh, 0, 0},
        {"arcsinh of 2", opArcsinh, 2, 1.4436354751788103424933L, kClose},
        {"arcsinh is odd", opArcsinh, -2, -1.4436354751788103424933L, kClose},
        {"arcsinh keeps small arguments exact", opArcsinh, 1e-10L, 9.999999999999999999983e-11L,
         kClose * 1e-10L},
        {"arcsinh of a tiny argument", opArcsinh, 1e-300L, 1e-300L, kClose * 1e-300L},
        {"arcsinh of a huge argument", opArcsinh, 1e300L, 691.46867507877365051481L, kClose},
        {"arcsinh of a huge negative", opArcsinh, -1e4000L,
         -(0.69314718055994530942L + 4000 * 2.30258509299404568402L), kClose},
        {"arccosh of 1", opArccosh, 1, 0},
        {"arccosh of 2", opArccosh, 2, 1.3169578969248167086250L, kClose},
        {"arccosh of 1.5", opArccosh, 1.5L, 0.9624236501192068949955L, kClose},
        {"arccosh of a huge argument", opArccosh, 1e20L, 46.744849040440858989777L, kClose},
        {"arccosh just below 1", opArccosh, 0.9999999L, kUndefined},
        {"arccosh of zero", opArccosh, 0, kUndefined},
        {"arctanh of zero", opArctanh, 0, 0},
        {"arctanh of one half", opArctanh, 0.5L, 0.5493061443340548456976L, kClose},
        {"arctanh is odd", opArctanh, -0.5L, -0.5493061443340548456976L, kClose},
        {"arctanh keeps small arguments exact", opArctanh, 1e-12L, 1e-12L, kClose * 1e-12L},
        {"arctanh near 1", opArctanh, 0.999L, 3.8002011672502000317760L, 1e-17L},
        {"arctanh of 1", opArctanh, 1, 1.1e4932L},
        {"arctanh of -1", opArctanh, -1, -1.1e4932L},
        {"arctanh of 1.5", opArctanh, 1.5L, kUndefined},
        {"arctanh of -1.5", opArctanh, -1.5L, kUndefined},
        {"arccosech of 2", opArccosech, 2, 0.4812118250596034474978L, kClose},
        {"arccosech of -2", opArccosech, -2, -0.4812118250596034474978L, kClose},
        {"arccosech of zero", opArccosech, 0, kUndefined},
        {"arcsech of 1", opArcsech, 1, 0},
        {"arcsech of one half", opArcsech, 0.5L, 1.3169578969248167086250L, kClose},
        {"arcsech of zero", opArcsech, 0, kUndefined},
        {"arcsech of a negative", opArcsech, -0.5L, kUndefined},
        {"arcsech above 1", opArcsech, 1.0000001L, kUndefined},
        {"arccoth of 2", opArccoth, 2, 0.5493061443340548456976L, kClose},
        {"arccoth of -2", opArccoth, -2, -0.5493061443340548456976L, kClose},
        {"arccoth of 1", opArccoth, 1, kUndefined},
        {"arccoth of -1", opArccoth, -1, kUndefined},
        {"arccoth of zero", opArccoth, 0, kUndefined},
    });
}

TEST(Builtins, RootsExponentialsAndLogarithms) {
    ExpectBuiltins({
        {"sqrt of zero", opSqrt, 0, 0},
        {"sqrt of 2", opSqrt, 2, 1.4142135623730950488017L, kClose},
        {"sqrt of 4", opSqrt, 4, 2},
        {"sqrt of a negative", opSqrt, -1e-4000L, kUndefined},
        {"sqrt of infinity", opSqrt, HUGE_VALL, HUGE_VALL},
        {"exp of zero", opExp, 0, 1},
        {"exp of 1", opExp, 1, 2.7182818284590452353603L, kClose},
        {"exp of minus infinity", opExp, -HUGE_VALL, 0},
        {"ln of 1", opLn, 1, 0},
        {"ln of 10", opLn, 10, 2.3025850929940456840180L, kClose},
        {"ln of zero", opLn, 0, kUndefined},
        {"ln of negative zero", opLn, -0.0L, kUndefined},
        {"ln of a negative", opLn, -1, kUndefined},
        {"log10 of 1000", opLog10, 1000, 3, kClose},
        {"log10 of 2", opLog10, 2, 0.3010299956639811952137L, kClose},
        {"log10 of zero", opLog10, 0, kUndefined},
        {"log10 of a negative", opLog10, -10, kUndefined},
        {"log2 of 8", opLog2, 8, 3, kClose},
        {"log2 of 10", opLog2, 10, 3.3219280948873623478703L, kClose},
        {"log2 of zero", opLog2, 0, kUndefined},
        {"log2 of a negative", opLog2, -8, kUndefined},
    });
}

TEST(Builtins, RoundingAndSign) {
    ExpectBuiltins({
        {"abs of a negative", opAbs, -2.5L, 2.5L},
        {"abs of negative zero", opAbs, -0.0L, 0},
        {"floor of minus one half", opFloor, -0.5L, -1},
        {"floor of a whole number", opFloor, 3, 3},
        {"floor of 2.7", opFloor, 2.7L, 2},
        {"ceil of minus one half is a zero of either sign", opCeil, -0.5L, 0,
         std::numeric_limits<long double>::denorm_min()},
        {"ceil of 2.1", opCeil, 2.1L, 3},
        {"sign of a negative", opSign, -1e-4000L, -1},
        {"sign of a positive", opSign, 1e4000L, 1},
        {"sign of zero", opSign, 0, 0},
        {"sign of negative zero is that zero", opSign, -0.0L, -0.0L},
        {"frac of minus a quarter", opFrac, -0.25L, 0.75L},
        {"frac of 2", opFrac, 2, 0},
        {"frac of 2.5", opFrac, 2.5L, 0.5L},
        {"frac of -3", opFrac, -3, 0},
    });
}

TEST(Builtins, CodesOutsideTheBuiltinsAreUndefined) {
    for (int op : {0, 1, 2, 6, 8, 9, 10, 45, 255}) {
        SCOPED_TRACE("op " + std::to_string(op));
        EXPECT_EQ(Builtin(static_cast<std::uint8_t>(op), 1, 1), kUndefined);
    }
}

class BuiltinsInTheLanguage : public EngineTest {};

struct LanguageCase {
    std::string text;
    std::optional<long double> expected;
};

TEST_F(BuiltinsInTheLanguage, EveryNameReachesItsFunction) {
    // One row per name at a point where the functions all differ: a wrong code or a swapped
    // argument shows as a wrong value.
    const long double a = 0.375L;
    auto at = [](std::uint8_t op, long double x) { return Builtin(op, x, 0); };
    const LanguageCase cases[] = {
        {"y=sin x", at(opSin, a)},
        {"y=cos x", at(opCos, a)},
        {"y=tan x", at(opTan, a)},
        {"y=cosec x", at(opCosec, a)},
        {"y=sec x", at(opSec, a)},
        {"y=cot x", at(opCot, a)},
        {"y=arcsin x", at(opArcsin, a)},
        {"y=arccos x", at(opArccos, a)},
        {"y=arctan x", at(opArctan, a)},
        {"y=arccosec(1/x)", at(opArccosec, 1 / a)},
        {"y=arcsec(1/x)", at(opArcsec, 1 / a)},
        {"y=arccot x", at(opArccot, a)},
        {"y=sinh x", at(opSinh, a)},
        {"y=cosh x", at(opCosh, a)},
        {"y=tanh x", at(opTanh, a)},
        {"y=cosech x", at(opCosech, a)},
        {"y=sech x", at(opSech, a)},
        {"y=coth x", at(opCoth, a)},
        {"y=arcsinh x", at(opArcsinh, a)},
        {"y=arccosh(1/x)", at(opArccosh, 1 / a)},
        {"y=arctanh x", at(opArctanh, a)},
        {"y=arccosech x", at(opArccosech, a)},
        {"y=arcsech x", at(opArcsech, a)},
        {"y=arccoth(1/x)", at(opArccoth, 1 / a)},
        {"y=sqrt x", at(opSqrt, a)},
        {"y=exp x", at(opExp, a)},
        {"y=ln x", at(opLn, a)},
        {"y=log10 x", at(opLog10, a)},
        {"y=log2 x", at(opLog2, a)},
        {"y=abs(-x)", a},
        {"y=floor(x+2)", 2},
        {"y=box(-x)", -1},
        {"y=sign(-x)", -1},
        {"y=ceil x", 1},
        {"y=frac(x+7)", a},
        {"y=atan2(x, 1)", std::atan2(a, 1.0L)},
        {"y=atan2(1, x)", std::atan2(1.0L, a)},
        {"y=atan2(0, 0)", kUndefined},
        {"y=ln(x-x)", kUndefined},
        {"y=arcsin(x+1)", kUndefined},
    };
    auto f1 = Make("");
    for (const LanguageCase& row : cases) {
        SCOPED_TRACE(row.text);
        f1->SetText(row.text);
        EXPECT_TRUE(SameOutcome(At(*f1, a), row.expected));
    }
}

} // namespace
} // namespace curvix::testing
