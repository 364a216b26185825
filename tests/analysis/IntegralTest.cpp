// Integrals against values computed independently to 36 digits (mpmath). Smooth integrands and
// the integrable singularities at an end are held to 1e-17 relative, a little more than the
// rounding of summing a few hundred terms in the format; an integrand whose integral cancels
// to far less than its absolute integral is held to that cancellation.

#include "AnalysisFixture.h"

namespace curvix::testing {
namespace {

struct IntegralCase {
    const char* name;
    const char* text;
    long double a, b;
    std::optional<long double> expected; // nothing: undefined
    long double relative = 1e-17L;
};

void PrintTo(const IntegralCase& c, std::ostream* os) {
    *os << c.text << " from " << Digits(c.a) << " to " << Digits(c.b);
}

class IntegralTable : public AnalysisTest, public ::testing::WithParamInterface<IntegralCase> {};

TEST_P(IntegralTable, MatchesTheKnownValue) {
    const IntegralCase& c = GetParam();
    analysis::IntegralResult result = analysis::Integrate(Make(c.text), c.a, c.b);
    ASSERT_FALSE(result.refusal) << *result.refusal;
    if (!c.expected) {
        EXPECT_FALSE(result.value) << "got " << Digits(*result.value);
        return;
    }
    ASSERT_TRUE(result.value) << "got undefined";
    EXPECT_TRUE(WithinRelative(*result.value, *c.expected, c.relative));
}

INSTANTIATE_TEST_SUITE_P(
    Known, IntegralTable,
    ::testing::Values(
        IntegralCase{"Gaussian", "y=exp(-x^2)", 0, 1, 0.746824132812427025399467436131853005L},
        IntegralCase{"GaussianBackwards", "y=exp(-x^2)", 1, 0,
                     -0.746824132812427025399467436131853005L},
        IntegralCase{"Sine", "y=sin(x)", 0, 10, 1.83907152907645245225886394782406483L},
        IntegralCase{"ArcTangent", "y=1/(1+x^2)", 0, 1, 0.785398163397448309615660845819875721L},
        IntegralCase{"HalfCircle", "y=sqrt(1-x^2)", -1, 1, 1.57079632679489661923132169163975144L},
        IntegralCase{"SincUndefinedAtItsEnd", "y=sin(x)/x", 0, 10,
                     1.65834759421887404933097187938967248L},
        IntegralCase{"LogarithmAtZero", "y=ln(x)", 0, 1, -1},
        IntegralCase{"InverseRootAtZero", "y=1/sqrt(x)", 0, 1, 2},
        IntegralCase{"StrongSingularityAtZero", "y=x^(-0.9)", 0, 1, 10, 1e-15L},
        IntegralCase{"XLogX", "y=x*ln(x)", 0, 2, 0.386294361119890618834464242916353136L},
        IntegralCase{"Cancelling", "y=exp(-x^2)*cos(5*x)", -3, 3,
                     0.00345295574151723482127077197060349498L, 1e-15L},
        IntegralCase{"CornerInside", "y=abs(x-0.3)", 0, 1, 0.289999999999999999995663191310057982L},
        IntegralCase{"Steps", "y=floor(x)", 0, 2.5L, 2},
        IntegralCase{"EmptyInterval", "y=ln(x)", 2, 2, 0},
        // Undefined strictly inside, or divergent.
        IntegralCase{"PoleOfInverse", "y=1/x", -1, 1, std::nullopt},
        IntegralCase{"PoleBetweenNodes", "y=1/(x-0.3)", 0, 1, std::nullopt},
        IntegralCase{"PoleOfTan", "y=tan(x)", 1, 2, std::nullopt},
        IntegralCase{"EvenPoleBetweenNodes", "y=1/(x-0.3)^2", 0, 1, std::nullopt},
        IntegralCase{"NegativeEvenPoleBetweenNodes", "y=-1/(x-0.3)^2", 0, 1, std::nullopt},
        IntegralCase{"DivergentAtItsEnd", "y=1/x^2", 0, 1, std::nullopt},
        IntegralCase{"SqrtOfNegatives", "y=sqrt(x)", -1, 1, std::nullopt},
        IntegralCase{"LogarithmOfNegatives", "y=ln(x)", -1, 1, std::nullopt},
        IntegralCase{"UndefinedEverywhere", "y=1/0", 0, 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace curvix::testing
