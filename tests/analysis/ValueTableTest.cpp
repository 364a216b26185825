// Value tables as the curves show the functions, and the points marked on a picture.

#include "analysis/ValueTable.h"
#include "AnalysisFixture.h"
#include "analysis/PicturePoints.h"

namespace curvix::testing {
namespace {

using analysis::TableArguments;

struct ArgumentsCase {
    const char* name;
    long double from, to, step;
    std::vector<long double> expected;
};

TEST_F(AnalysisTest, TableArgumentsReachTheEndAndRefuseWhatCannotEnd) {
    const std::vector<ArgumentsCase> cases = {
        {"quarters", 0, 1, 0.25L, {0, 0.25L, 0.5L, 0.75L, 1}},
        {"short of the end", 0, 1, 0.3L, {0, 0.3L, 0.6L, 0.9L}},
        {"end reached through rounding", 0, 0.3L, 0.1L, {0, 0.1L, 0.2L, 0.1L * 3}},
        {"downwards", 1, 0, -0.5L, {1, 0.5L, 0}},
        {"one row", 2, 2, 1, {2}},
        {"away from the end", 0, 1, -0.1L, {}},
        {"no step", 0, 1, 0, {}},
        {"not a number", 0, 1, NAN, {}},
        {"too many rows", 0, 1e9L, 1e-3L, {}},
    };
    for (const ArgumentsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<long double> xs = TableArguments(c.from, c.to, c.step);
        ASSERT_EQ(xs.size(), c.expected.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_TRUE(WithinUlps(xs[i], c.expected[i], 1)) << "row " << i;
    }
}

TEST_F(AnalysisTest, TableAppliesThePlotModifier) {
    std::vector<MathFunc*> functions =
        Make(std::vector<std::string>{"y=sqrt(x)", "y=x^3", "y=cos(x)"});
    functions[1]->plotModifier = pmDifferentiate;
    functions[2]->plotModifier = pmIntegrate;
    functions[2]->constantC = 2;
    const std::vector<long double> xs = {-1, 0, 0.5L, 4};
    const analysis::ModifierView view{1e-4L, 0};

    const analysis::TableColumn plain = analysis::TabulateAsPlotted(*functions[0], xs, view);
    ASSERT_FALSE(plain.refusal);
    ASSERT_EQ(plain.values.size(), 4u);
    EXPECT_FALSE(plain.values[0]);
    EXPECT_EQ(plain.values[1], 0.0L);
    EXPECT_TRUE(WithinUlps(*plain.values[2], 0.707106781186547524400844362104849039L, 1));
    EXPECT_EQ(plain.values[3], 2.0L);

    // The central difference of x^3 is 3x^2 + h^2 exactly.
    const analysis::TableColumn slope = analysis::TabulateAsPlotted(*functions[1], xs, view);
    ASSERT_EQ(slope.values.size(), 4u);
    EXPECT_TRUE(WithinRelative(*slope.values[0], 3 + 1e-8L, 1e-12L));
    EXPECT_TRUE(WithinRelative(*slope.values[3], 48 + 1e-8L, 1e-12L));

    const analysis::TableColumn area = analysis::TabulateAsPlotted(*functions[2], xs, view);
    ASSERT_EQ(area.values.size(), 4u);
    EXPECT_TRUE(
        WithinRelative(*area.values[0], 2 - 0.841470984807896506652502321630298999L, 1e-17L));
    EXPECT_EQ(area.values[1], 2.0L);
    EXPECT_TRUE(
        WithinRelative(*area.values[3], 2 - 0.756802495307928251372639094511829094L, 1e-17L));
}

TEST_F(AnalysisTest, PictureMarksRootsExtremaIntersectionsAndTheAxisCrossing) {
    std::vector<MathFunc*> functions =
        Make(std::vector<std::string>{"y=sin(x)", "y=0.5", "n=n+1; y=n"});
    const analysis::PointsResult result =
        analysis::PointsForPicture(*functions[0], functions, -1, 4);
    ASSERT_FALSE(result.refusal);
    using analysis::PointKind;
    const std::vector<std::pair<PointKind, long double>> expected = {
        {PointKind::Root, 0},
        {PointKind::AxisCrossing, 0},
        {PointKind::Intersection, 0.523598775598298873077107230546583814L},
        {PointKind::Maximum, 1.57079632679489661923132169163975144L},
        {PointKind::Intersection, 2.61799387799149436538553615273291907L},
        {PointKind::Root, 3.14159265358979323846264338327950288L},
    };
    ASSERT_EQ(result.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.points[i].kind, expected[i].first);
        EXPECT_TRUE(WithinRelative(result.points[i].x, expected[i].second, 1e-12L));
    }
    EXPECT_TRUE(WithinUlps(result.points[2].y, 0.5L, 1));
    EXPECT_TRUE(analysis::PointsForPicture(*functions[2], functions, -1, 4).refusal);
}

} // namespace
} // namespace curvix::testing
