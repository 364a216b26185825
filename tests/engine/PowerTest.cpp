// The power: repeated squaring for whole exponents, bit for bit, the logarithmic form for the
// rest, and the faults that make a power undefined.

#include <cmath>
#include <random>

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

constexpr std::optional<long double> kUndefined = std::nullopt;

std::optional<long double> PowerOf(long double base, long double exponent) {
    long double result = -12345;
    if (!Power(base, exponent, result))
        return std::nullopt;
    return result;
}

struct PowerCase {
    const char* name;
    long double base;
    long double exponent;
    std::optional<long double> expected;
    long double tolerance = 0;
};

TEST(Power, ValuesAndFaults) {
    const PowerCase cases[] = {
        {"zero exponent", 5, 0, 1},
        {"zero exponent of zero", 0, 0, 1},
        {"zero exponent of infinity", HUGE_VALL, 0, 1},
        {"zero base", 0, 2.5L, 0},
        {"square", 3, 2, 9},
        {"cube of a negative", -2, 3, -8},
        {"reciprocal", 2, -1, 0.5L},
        {"reciprocal cube of a negative", -2, -3, -0.125L},
        {"largest repeated-squaring exponent", -1, 2147483647.0L, -1},
        {"most negative repeated-squaring exponent", -1, -2147483647.0L, -1},
        {"whole exponent beyond 32 bits takes the logarithm of a negative", -1, 2147483648.0L,
         kUndefined},
        {"whole exponent beyond 32 bits of one", 1, 4294967296.0L, 1},
        {"root by logarithm", 2, 0.5L, 1.4142135623730950488017L, 1e-18L},
        {"root of four", 4, 0.5L, 2, 1e-18L},
        {"fraction of a fraction", 0.25L, 1.5L, 0.125L, 1e-18L},
        {"near the top of the range", 10, 4931.5L, 3.1622776601683793320e4931L, 1e-14L},
        {"overflow by repeated squaring", 10, 5000, kUndefined},
        {"overflow by logarithm", 10, 4932.5L, kUndefined},
        {"overflow of a huge exponent", 2, 2147483648.0L, kUndefined},
        // The reciprocal is taken of a power that has already overflowed.
        {"negative exponent whose power overflows", 10, -5000, kUndefined},
        {"underflow to zero is no fault", 0.1L, 5000, 0},
        {"reciprocal of an underflowed power divides by zero", 0.1L, -5000, kUndefined},
        {"infinite base squared", HUGE_VALL, 2, HUGE_VALL},
        {"reciprocal of an infinite base", HUGE_VALL, -1, 0},
    };
    for (const PowerCase& row : cases) {
        SCOPED_TRACE(std::string(row.name) + ": " + Describe(row.base) + "^" +
                     Describe(row.exponent));
        std::optional<long double> value = PowerOf(row.base, row.exponent);
        if (row.tolerance == 0 || !row.expected)
            EXPECT_TRUE(SameOutcome(value, row.expected));
        else
            EXPECT_TRUE(NearValue(value, *row.expected, row.tolerance));
    }
}

class PowerBits : public EngineTest {
protected:
    // Arguments in [-10, 10] with every bit of the mantissa in use.
    static std::vector<long double> Arguments() {
        std::mt19937_64 random(20021);
        std::vector<long double> values;
        for (int i = 0; i < 2000; ++i) {
            long double mantissa = static_cast<long double>(random() | (1ull << 63)) * 0x1p-64L;
            int exponent = static_cast<int>(random() % 8) - 4;
            long double value = std::ldexp(mantissa, exponent);
            values.push_back(i % 2 == 0 ? value : -value);
        }
        return values;
    }
};

struct BitsCase {
    const char* text;
    long double (*expected)(long double);
};

TEST_F(PowerBits, WholeExponentsMultiplyTheRunningSquares) {
    // Bit by bit from the lowest: the result is multiplied by the running square for each set
    // bit, so x^5 is x*(x^2)^2 and not ((((x*x)*x)*x)*x).
    const BitsCase cases[] = {
        {"y=x^2", [](long double x) { return x * x; }},
        {"y=x@", [](long double x) { return x * x; }},
        {"y=x^3", [](long double x) { return x * (x * x); }},
        {"y=x^4", [](long double x) { return (x * x) * (x * x); }},
        {"y=x^5", [](long double x) { return x * ((x * x) * (x * x)); }},
        {"y=x^6", [](long double x) { return (x * x) * ((x * x) * (x * x)); }},
        {"y=x^7", [](long double x) { return (x * (x * x)) * ((x * x) * (x * x)); }},
        {"y=x^10",
         [](long double x) {
             long double x2 = x * x;
             long double x8 = (x2 * x2) * (x2 * x2);
             return x2 * x8;
         }},
        {"y=x^(-2)", [](long double x) { return 1 / (x * x); }},
        {"y=x^(-3)", [](long double x) { return 1 / (x * (x * x)); }},
        {"y=x^2.0", [](long double x) { return x * x; }},
    };
    auto f1 = Make("");
    for (const BitsCase& row : cases) {
        SCOPED_TRACE(row.text);
        f1->SetText(row.text);
        int mismatches = 0;
        for (long double x : Arguments()) {
            std::optional<long double> value = At(*f1, x);
            ::testing::AssertionResult same = SameOutcome(value, row.expected(x));
            if (!same && ++mismatches <= 3)
                ADD_FAILURE() << "at x = " << Describe(x) << ": " << same.message();
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(PowerBits, FractionalExponentsUseTheLogarithm) {
    auto f1 = Make("y=x^2.5");
    for (long double x : Arguments()) {
        if (x <= 0)
            continue;
        ASSERT_TRUE(SameOutcome(At(*f1, x), std::exp(2.5L * std::log(x)))) << Describe(x);
    }
}

TEST_F(PowerBits, RefusedBeforeThePowerIsComputed) {
    struct Refusal {
        const char* text;
        long double x;
    };
    const Refusal cases[] = {
        {"y=x^(1/3)", -8}, {"y=x^0.5", -1e-4000L}, {"y=0^x", 0},
        {"y=0^x", -2},     {"y=x^x", 0},           {"y=(x-1)^(-1)", 1},
    };
    auto f1 = Make("");
    for (const Refusal& row : cases) {
        SCOPED_TRACE(std::string(row.text) + " at " + Describe(row.x));
        f1->SetText(row.text);
        EXPECT_EQ(At(*f1, row.x), kUndefined);
    }
}

} // namespace
} // namespace curvix::testing
