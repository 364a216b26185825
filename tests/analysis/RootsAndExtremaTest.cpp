// Special points against answers computed independently to 36 digits (mpmath, 40 digits of
// working precision). A root is the extended real where the computed function changes sign,
// which for these functions is the nearest extended real to the true root or its neighbour:
// within 1 ulp. An extremum's value is checked to 2 ulp (the format's rounding of the value
// itself, plus one rounding inside the function); its x only to 1e-12 relative, because near an
// extremum the values are flat: they cannot tell x more closely than that, and the slope's
// differences carry the rounding of the values.

#include <algorithm>

#include "AnalysisFixture.h"

namespace curvix::testing {
namespace {

using analysis::FindIntersections;
using analysis::FindRootsAndExtrema;
using analysis::PointKind;
using analysis::SpecialPoint;

struct ExpectedPoint {
    PointKind kind;
    long double x;
    long double y;
    // Where two curves touch, their difference has an extremum, and x is known as well as an
    // extremum's: y is the first function's value there.
    bool touching = false;
};

struct PointsCase {
    const char* name;
    const char* text;
    long double a, b;
    std::vector<ExpectedPoint> expected;
    // An extremum's value, in ulp: the rounding of the value, and one rounding inside the
    // function; more for a function whose own evaluation is off by more.
    long double valueUlps = 2;
};

void PrintTo(const PointsCase& c, std::ostream* os) {
    *os << c.text << " on [" << Digits(c.a) << ", " << Digits(c.b) << "]";
}

std::string Listing(const std::vector<SpecialPoint>& points) {
    std::string text;
    for (const SpecialPoint& point : points)
        text += std::string(analysis::KindName(point.kind)) + " " + Digits(point.x) + " " +
                Digits(point.y) + "\n";
    return text;
}

void ExpectPoints(const std::vector<SpecialPoint>& points,
                  const std::vector<ExpectedPoint>& expected, long double valueUlps = 2) {
    ASSERT_EQ(points.size(), expected.size()) << Listing(points);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i) + "\n" + Listing(points));
        const SpecialPoint& point = points[i];
        EXPECT_EQ(point.kind, expected[i].kind);
        if (expected[i].touching) {
            EXPECT_TRUE(WithinRelative(point.x, expected[i].x, 1e-12L));
            EXPECT_TRUE(WithinRelative(point.y, expected[i].y, 1e-12L));
        } else if (point.kind == PointKind::Minimum || point.kind == PointKind::Maximum) {
            EXPECT_TRUE(WithinRelative(point.x, expected[i].x, 1e-12L));
            EXPECT_TRUE(WithinUlps(point.y, expected[i].y, valueUlps));
        } else {
            if (expected[i].x == 0)
                EXPECT_EQ(point.x, 0.0L);
            else
                EXPECT_TRUE(WithinUlps(point.x, expected[i].x, 1));
            if (point.kind == PointKind::Intersection)
                EXPECT_TRUE(WithinUlps(point.y, expected[i].y, 2));
            else
                EXPECT_LE(std::fabs(point.y), 1e-17L);
        }
    }
}

constexpr PointKind R = PointKind::Root;
constexpr PointKind Min = PointKind::Minimum;
constexpr PointKind Max = PointKind::Maximum;

const std::vector<PointsCase>& PointCases() {
    static const std::vector<PointsCase> cases = {
        {"sinc",
         "y=sin(x)/x",
         1,
         10,
         {{R, 3.14159265358979323846264338327950288L, 0},
          {Min, 4.49340945790906417530788092728032208L, -0.217233628211221657408279325562470734L},
          {R, 6.28318530717958647692528676655900577L, 0},
          {Max, 7.72525183693770716419506893306298663L, 0.128374553525899136693030778233869502L},
          {R, 9.42477796076937971538793014983850865L, 0}}},
        {"cubic", "y=x^3-2*x-5", 1.5L, 4, {{R, 2.09455148154232659148238654057930296L, 0}}},
        {"cos against x", "y=cos(x)-x", 0, 1, {{R, 0.739085133215160641655312087673873404L, 0}}},
        {"exp", "y=exp(x)-3", -1, 2, {{R, 1.0986122886681096913952452369225257L, 0}}},
        {"two extrema of x^3-3x",
         "y=x^3-3*x",
         -1.5L,
         1.7L,
         {{Max, -1, 2}, {R, 0, 0}, {Min, 1, -2}}},
        {"damped wave",
         "y=exp(-x^2)*cos(5*x)",
         0.3L,
         1.4L,
         {{R, 0.314159265358979323846264338327950288L, 0},
          {Min, 0.582532878351873549335221525883402971L, -0.693654858692831922797042064963857173L},
          {R, 0.942477796076937971538793014983850865L, 0},
          {Max, 1.16914864204055699313238040977679316L, 0.230892485448440813552708012564766937L}}},
        {"peak of x exp(-x)",
         "y=x*exp(-x)",
         0.2L,
         3,
         {{Max, 1, 0.367879441171442321595523770161460867L}}},
        // 3*x is rounded before its cosine, which puts the computed values up to 2 ulp beside
        // the true ones at every x; the search by values keeps the largest of those errors.
        {"wave with a ripple",
         "y=sin(x)+0.3*cos(3*x)",
         -5,
         5,
         {{Max, -4.33093674608746940005821818468360088L, 1.20125825373948228185249288140552831L},
          {R, -3.37378581405119601691456229418141664L, 0},
          {Min, -2.66794883333552437722291319130516136L, -0.500923340562943724592997766712093766L},
          {Max, -2.42589238134638593810679877384974641L, -0.49266731307110010793622493637836328L},
          {Min, -1.189344092497676161595574801404098L, -1.20125825373948228185249288140552831L},
          {R, -0.23219316046140277845191891090191376L, 0},
          {Max, 0.473643820254268861239730191974341522L, 0.500923340562943724592997766712093766L},
          {Min, 0.715700272243407300355844609429756479L, 0.49266731307110010793622493637836328L},
          {Max, 1.95224856109211707686706858187540488L, 1.20125825373948228185249288140552831L},
          {R, 2.90939949312839046001072447237758912L, 0},
          {Min, 3.61523647384406209970237357525384441L, -0.500923340562943724592997766712093766L},
          {Max, 3.85729292583320053881848799270925936L, -0.49266731307110010793622493637836328L}},
         3},
        // Traps.
        {"touching root x^2", "y=x^2", -1, 2, {{R, 0, 0}, {Min, 0, 0}}},
        {"touching root (x-1)^2", "y=(x-1)^2", -0.3L, 3, {{R, 1, 0}, {Min, 1, 0}}},
        {"corner of abs", "y=abs(x-0.3)", 0, 1, {{R, 0.3L, 0}, {Min, 0.3L, 0}}},
        {"two roots 1/1000 apart",
         "y=(x-0.3)*(x-0.301)",
         0,
         1,
         {{R, 0.3L, 0},
          {Min, 0.3005L, -2.49999999999999996855813699792037151e-7L},
          {R, 0.301L, 0}}},
        {"two roots closer than the samples",
         "y=(x-0.3)*(x-0.30001)",
         0,
         1,
         {{R, 0.3L, 0},
          {Min, 0.300005L, -2.49999999999999956198232231585622785e-11L},
          {R, 0.30001L, 0}}},
        {"pole of tan with a sign change", "y=tan(x)", 1, 2, {}},
        {"pole of 1/x", "y=1/x", -1, 2, {}},
        {"pole of 1/(x-0.3)", "y=1/(x-0.3)", 0, 1, {}},
        {"jump across zero", "y=floor(x)+0.5", -1.3L, 1.7L, {}},
        {"sqrt undefined left of 0", "y=sqrt(x)-0.5", -1, 1, {{R, 0.25L, 0}}},
        {"ln undefined left of 0", "y=ln(x)", -1, 2, {{R, 1, 0}}},
        {"sqrt reaching 0 at its edge", "y=sqrt(x)", -1, 1, {{R, 0, 0}}},
        {"undefined everywhere", "y=1/0", -1, 1, {}},
        {"ends are not extrema", "y=x^2", 1, 2, {}},
    };
    return cases;
}

class PointsTable : public AnalysisTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(PointsTable, FindsExactlyTheKnownPoints) {
    const PointsCase& c = GetParam();
    MathFunc& function = Make(c.text);
    analysis::PointsResult result = FindRootsAndExtrema(function, c.a, c.b);
    ASSERT_FALSE(result.refusal) << *result.refusal;
    ExpectPoints(result.points, c.expected, c.valueUlps);
}

INSTANTIATE_TEST_SUITE_P(
    Known, PointsTable, ::testing::ValuesIn(PointCases()), [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST_F(AnalysisTest, ReversedIntervalGivesTheSamePoints) {
    MathFunc& function = Make("y=x^2-2");
    analysis::PointsResult forward = FindRootsAndExtrema(function, -2, 2);
    analysis::PointsResult backward = FindRootsAndExtrema(function, 2, -2);
    ASSERT_EQ(forward.points.size(), 3u) << Listing(forward.points);
    EXPECT_EQ(Listing(forward.points), Listing(backward.points));
    EXPECT_TRUE(WithinUlps(forward.points[2].x, 1.41421356237309504880168872420969808L, 1));
    EXPECT_TRUE(WithinUlps(forward.points[0].x, -1.41421356237309504880168872420969808L, 1));
}

struct IntersectionCase {
    const char* name;
    const char* first;
    const char* second;
    long double a, b;
    std::vector<ExpectedPoint> expected;
};

void PrintTo(const IntersectionCase& c, std::ostream* os) {
    *os << c.first << " and " << c.second;
}

class IntersectionTable : public AnalysisTest,
                          public ::testing::WithParamInterface<IntersectionCase> {};

constexpr PointKind I = PointKind::Intersection;

TEST_P(IntersectionTable, FindsWhereTheCurvesMeet) {
    const IntersectionCase& c = GetParam();
    std::vector<MathFunc*> functions = Make(std::vector<std::string>{c.first, c.second});
    analysis::PointsResult result = FindIntersections(*functions[0], *functions[1], c.a, c.b);
    ASSERT_FALSE(result.refusal) << *result.refusal;
    ExpectPoints(result.points, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Known, IntersectionTable,
    ::testing::Values(
        IntersectionCase{"CosAndX",
                         "y=cos(x)",
                         "y=x",
                         0,
                         1,
                         {{I, 0.739085133215160641655312087673873404L,
                           0.739085133215160641655312087673873404L}}},
        IntersectionCase{
            "ExpAndLine",
            "y=exp(x)",
            "y=x+2",
            -3,
            2,
            {{I, -1.84140566043696063784660465801248611L, 0.158594339563039362153395341987513894L},
             {I, 1.14619322062058258523706102852136825L, 3.14619322062058258523706102852136825L}}},
        IntersectionCase{"TouchingParabola", "y=x^2", "y=2*x-1", -2, 3, {{I, 1, 1, true}}},
        IntersectionCase{"NotAcrossThePoleOfTan", "y=tan(x)", "y=0", 1, 2, {}},
        IntersectionCase{"ByCall",
                         "y=f2(x)*f2(x)",
                         "y=sin(x)",
                         0.5L,
                         3,
                         {{I, 1.57079632679489661923132169163975144L, 1, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace curvix::testing
