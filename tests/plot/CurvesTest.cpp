#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "PlotTestSupport.h"

namespace curvix::testing {
namespace {

constexpr Colour kBlue = 0xFF0000, kRed = 0x0000FF, kGreen = 0x00FF00, kErrorColour = 0x0000FF;

class Curves : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        PlainPaper();
    }
    // Gives the functions distinct colours so that each curve's calls can be found.
    std::vector<MathFunc*> Functions(const std::vector<std::string>& texts) {
        std::vector<MathFunc*> made = UseFunctions(texts);
        const Colour colours[] = {kBlue, kGreen, 0x808080, 0x404040};
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i]->colour = colours[i % std::size(colours)];
        return made;
    }
};

TEST_F(Curves, StraightLineAtTheDefaults) {
    Functions({"y=x"});
    std::vector<CanvasCall> expected = {Pen(kBlue), Move(49, 301)};
    for (int i = 50; i <= 350; ++i)
        expected.push_back(Line(i, 350 - i));
    expected.push_back(Line(351, 0)); // -0.5 truncates to 0
    EXPECT_EQ(CallsFromPen(Record(), kBlue), expected);
}

TEST_F(Curves, ErrorSegmentWhereTheFunctionIsUndefined) {
    Functions({"y=1/x"});
    plotter->scaleY = 1; // both branches cross the picture
    std::vector<CanvasCall> calls = CallsFromPen(Record(), kBlue);
    auto error = std::find(calls.begin(), calls.end(), Pen(kErrorColour));
    ASSERT_NE(error, calls.end());
    ASSERT_LT(error + 4, calls.end());
    EXPECT_EQ(*(error - 1), Line(199, 250)); // 1/-0.01 = -100
    EXPECT_EQ(*(error + 1), Move(199, 150));
    EXPECT_EQ(*(error + 2), Line(200, 150));
    EXPECT_EQ(*(error + 3), Pen(kBlue));
    EXPECT_EQ(*(error + 4), Move(200, 50)) << "the branches must not be joined";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Pen(kErrorColour)), 1);
}

struct ErrorLineCase {
    const char* name;
    bool viewErrorLines, functionErrorLine;
};

class CurvesErrorLines : public Curves, public ::testing::WithParamInterface<ErrorLineCase> {};

TEST_P(CurvesErrorLines, NeedBothFlags) {
    std::vector<MathFunc*> functions = Functions({"y=sqrt(x)"});
    plotter->drawErrorLines = GetParam().viewErrorLines;
    functions[0]->errorLine = GetParam().functionErrorLine;
    const Picture& picture = Draw();
    const bool both = GetParam().viewErrorLines && GetParam().functionErrorLine;
    // x < 0 is undefined: the x axis from column -1 to 199 in the error colour, or nothing.
    for (std::int32_t column : {0, 100, 198})
        EXPECT_EQ(ColourText(picture.At(column, 150)),
                  ColourText(both ? kErrorColour : plotter->backgroundColour));
    EXPECT_EQ(ColourText(picture.At(200, 150)), ColourText(kBlue));
}

INSTANTIATE_TEST_SUITE_P(Curves, CurvesErrorLines,
                         ::testing::Values(ErrorLineCase{"Both", true, true},
                                           ErrorLineCase{"ViewOff", false, true},
                                           ErrorLineCase{"FunctionOff", true, false},
                                           ErrorLineCase{"BothOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Curves, DomainIsHalfOpenAndStartsWithAMove) {
    std::vector<MathFunc*> functions = Functions({"y=-x", "n=n+1\r\ny=x/2"});
    functions[1]->plotWhere = pwDomain;
    functions[1]->domainMin = -1;
    functions[1]->domainMax = 1;
    std::vector<CanvasCall> calls = CallsFromPen(Record(), kGreen);
    EXPECT_EQ(functions[1]->vars.Get("n"), 200.0L) << "columns 101 to 300";
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1], Move(100, 200)); // x = -0.99, y = -0.495
    EXPECT_EQ(calls[2], Line(101, 200));
    EXPECT_EQ(calls.back(), Line(300, 100));
    EXPECT_EQ(calls.size(), 2u + 200u);
}

TEST_F(Curves, EmptyOrInvertedDomainPlotsNothing) {
    std::vector<MathFunc*> functions = Functions({"n=n+1\r\ny=x"});
    functions[0]->plotWhere = pwDomain;
    for (long double low : {1.0L, 2.0L}) {
        functions[0]->domainMin = low;
        functions[0]->domainMax = 1;
        EXPECT_EQ(CallsFromPen(Record(), kBlue), std::vector<CanvasCall>{Pen(kBlue)});
    }
    EXPECT_EQ(functions[0]->vars.Get("n"), 0.0L);
}

TEST_F(Curves, UndefinedAtTheFirstColumnOfTheDomainStartsAnErrorSegmentThere) {
    std::vector<MathFunc*> functions = Functions({"y=0.3", "y=sqrt(x)"});
    functions[1]->plotWhere = pwDomain;
    functions[1]->domainMin = -0.5;
    functions[1]->domainMax = 1;
    std::vector<CanvasCall> calls = CallsFromPen(Record(), kGreen);
    ASSERT_GE(calls.size(), 7u);
    EXPECT_EQ(calls[1], Pen(kErrorColour));
    EXPECT_EQ(calls[2], Move(150, 150)); // column 151, x = -0.49
    EXPECT_EQ(calls[3], Line(151, 150));
    EXPECT_EQ(calls[4], Pen(kGreen));
    EXPECT_EQ(calls[5], Pen(kErrorColour));
    EXPECT_EQ(calls[6], Line(152, 150)) << "the segment goes on while undefined";
}

struct DerivativeCase {
    const char* name;
    long double scaleX;
};

class CurvesDerivative : public Curves, public ::testing::WithParamInterface<DerivativeCase> {};

TEST_P(CurvesDerivative, OfTheSquareIsTwoAtOne) {
    std::vector<MathFunc*> functions = Functions({"n=n+1\r\ny=x^2"});
    functions[0]->plotModifier = pmDifferentiate;
    plotter->scaleX = GetParam().scaleX;
    plotter->centreX = GetParam().scaleX; // x = 1 at column 200
    plotter->scaleY = 50;                 // value 2 at row 50
    std::vector<CanvasCall> calls = CallsFromPen(Record(), kBlue);
    EXPECT_NE(std::find(calls.begin(), calls.end(), Line(200, 50)), calls.end());
    EXPECT_EQ(functions[0]->vars.Get("n"), 800.0L) << "two evaluations per column";
}

INSTANTIATE_TEST_SUITE_P(Curves, CurvesDerivative,
                         ::testing::Values(DerivativeCase{"Default", 100},
                                           DerivativeCase{"Coarse", 0.1L},
                                           DerivativeCase{"Odd", 37}, DerivativeCase{"Fine", 1e5L}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Curves, DerivativeUndefinedOnOneSideIsUndefined) {
    std::vector<MathFunc*> functions = Functions({"y=sqrt(x)"});
    functions[0]->plotModifier = pmDifferentiate;
    std::vector<CanvasCall> calls = CallsFromPen(Record(), kBlue);
    // Column 200 (x = 0) needs sqrt(-h): undefined, the last error segment.
    auto lastError = std::find(calls.rbegin(), calls.rend(), Pen(kErrorColour));
    ASSERT_NE(lastError, calls.rend());
    EXPECT_EQ(*(lastError.base()), Line(200, 150));
}

TEST_F(Curves, IntegralStartsAtTheLeftEdge) {
    std::vector<MathFunc*> functions = Functions({"y=1"});
    functions[0]->plotModifier = pmIntegrate;
    std::vector<CanvasCall> expected = {Pen(kBlue), Move(-1, 149)};
    for (int i = 0; i <= 149; ++i)
        expected.push_back(Line(i, 149 - i)); // 0.01 at column 0, then 0.01 more per column
    expected.push_back(Line(150, 0));         // -0.5 truncates to 0
    EXPECT_EQ(CallsFromPen(Record(), kBlue), expected);
    plotter->centreX = -137;
    EXPECT_EQ(CallsFromPen(Record(), kBlue), expected) << "panning restarts the integral";
    functions[0]->constantC = -1;
    std::vector<CanvasCall> lowered = CallsFromPen(Record(), kBlue);
    ASSERT_GE(lowered.size(), 3u);
    EXPECT_EQ(lowered[1], Move(-1, 249));
}

TEST_F(Curves, IntegralSkipsUndefinedColumns) {
    std::vector<MathFunc*> functions = Functions({"y=sqrt(x)/sqrt(x)"});
    functions[0]->plotModifier = pmIntegrate;
    functions[0]->errorLine = false;
    // Undefined up to x = 0; from column 201 on each column adds 0.01 from C = 0.
    std::vector<CanvasCall> calls = CallsFromPen(Record(), kBlue);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1], Move(200, 149));
    EXPECT_EQ(calls[2], Line(201, 149));
    EXPECT_EQ(calls[3], Line(202, 148));
}

TEST_F(Curves, DoNotPlotIsNeverEvaluated) {
    std::vector<MathFunc*> functions = Functions({"n=n+1\r\ny=x"});
    functions[0]->plotWhere = pwDoNotPlot;
    functions[0]->vars.Set("y", 7);
    EXPECT_EQ(CallsFromPen(Record(), kBlue), std::vector<CanvasCall>{});
    EXPECT_EQ(functions[0]->vars.Get("y"), 7.0L);
    EXPECT_EQ(functions[0]->vars.Get("n"), 0.0L);
}

TEST_F(Curves, UnknownCodesPlotLikeTheWholeLine) {
    std::vector<MathFunc*> functions = Functions({"y=x"});
    std::vector<CanvasCall> plain = Record();
    functions[0]->plotWhere = 7;
    functions[0]->plotModifier = -3;
    EXPECT_EQ(Record(), plain);
}

TEST_F(Curves, YStartsAtZeroForEveryFunctionAndDrawing) {
    std::vector<MathFunc*> functions = Functions({"y=y+1", "y=y+1"});
    for (int drawing = 0; drawing < 2; ++drawing) {
        Record();
        EXPECT_EQ(functions[0]->vars.Get("y"), 400.0L);
        EXPECT_EQ(functions[1]->vars.Get("y"), 400.0L);
    }
}

TEST_F(Curves, XAndYAreTheFunctionsNamedVariables) {
    std::vector<MathFunc*> functions = Functions({"y=x*2"});
    Record();
    ASSERT_NE(functions[0]->vars.Find("x"), nullptr);
    EXPECT_EQ(functions[0]->vars.Get("x"), plotter->ColumnToX(399));
    EXPECT_EQ(functions[0]->vars.Get("y"), plotter->ColumnToX(399) * 2);
}

TEST_F(Curves, DxIsTheWidthOfAColumn) {
    std::vector<MathFunc*> functions = Functions({"y=_dx*100"});
    plotter->scaleX = 250;
    std::vector<CanvasCall> calls = CallsFromPen(Record(), kBlue);
    EXPECT_EQ(globalVars.Get("dx"), 1.0L / 250);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1], Move(-1, 110)); // y = 0.4
}

TEST_F(Curves, LaterFunctionsAreDrawnOver) {
    for (bool swapped : {false, true}) {
        std::vector<MathFunc*> functions = Functions({"y=x", "y=1-x"});
        if (swapped)
            plotter->functions->Move(1, 0);
        const Picture& picture = Draw();
        EXPECT_EQ(ColourText(picture.At(250, 100)), ColourText(swapped ? kBlue : kGreen));
    }
}

TEST_F(Curves, PoleBreaksTheCurve) {
    Functions({"y=1/(x-0.0001)"});
    plotter->scaleX = 1; // one unit per column: x = 0 at column 200 gives -10000
    std::vector<CanvasCall> calls = CallsFromPen(Record(), kBlue);
    auto pole = std::find(calls.begin(), calls.end(), Line(199, 250));
    ASSERT_NE(pole, calls.end());
    ASSERT_LT(pole + 4, calls.end());
    EXPECT_EQ(*(pole + 1), Move(199, 1000150));
    EXPECT_EQ(*(pole + 2), Line(200, 1000150));
    EXPECT_EQ(*(pole + 3), Move(200, 50));
    EXPECT_EQ(*(pole + 4), Line(201, 50));
}

TEST_F(Curves, RowsClampToThe32BitRange) {
    Functions({"y=x"});
    plotter->scaleY = 1e12L;
    EXPECT_EQ(CallsFromPen(Record(), kBlue),
              (std::vector<CanvasCall>{Pen(kBlue), Move(199, 150), Line(200, 150),
                                       Move(200, -2147483647 - 1), Line(201, -2147483647 - 1)}));
}

TEST_F(Curves, NoSegmentJumpsMoreThanTheBreak) {
    Functions({"y=tan(x)", "y=1/sin(x)"});
    plotter->scaleX = 3;
    plotter->scaleY = 40;
    std::vector<CanvasCall> calls = Record();
    for (std::size_t i = 1; i < calls.size(); ++i)
        if (calls[i].kind == CanvasCall::LineTo && calls[i - 1].kind == CanvasCall::LineTo) {
            EXPECT_LE(std::llabs(calls[i].b - calls[i - 1].b), 10000) << "call " << i;
        }
}

// The raster canvas draws a curve's run of lines at once; the picture must be that of the lines
// one by one, for flat, steep, broken, clamped and undefined stretches.
struct RunViewCase {
    const char* name;
    long double centreX, centreY, scaleX, scaleY;
};

class CurvesRuns : public Curves, public ::testing::WithParamInterface<RunViewCase> {};

TEST_P(CurvesRuns, PaintWhatTheSingleLinesPaint) {
    const RunViewCase& c = GetParam();
    MakePlotter(701, 211); // more than five blocks of columns, odd sizes
    PlainPaper();
    std::vector<MathFunc*> functions =
        Functions({"y=tan(x)", "y=sqrt(1-x^2)", "y=sin(40*x)*3", "y=x^3/10-x", "y=1/x", "y=x/4"});
    functions[3]->plotWhere = pwDomain;
    functions[3]->domainMin = -2.5L;
    functions[3]->domainMax = 1.75L;
    functions[4]->plotModifier = pmDifferentiate;
    functions[5]->plotModifier = pmIntegrate;
    plotter->centreX = c.centreX;
    plotter->centreY = c.centreY;
    plotter->scaleX = c.scaleX;
    plotter->scaleY = c.scaleY;
    Picture atOnce(701, 211), oneByOne(701, 211);
    RasterCanvas runCanvas(atOnce);
    CallByCallCanvas lineCanvas(oneByOne);
    plotter->DrawTo(runCanvas, 701, 211);
    plotter->DrawTo(lineCanvas, 701, 211);
    ASSERT_EQ(atOnce.Pixels(), oneByOne.Pixels());
    EXPECT_NE(std::count(atOnce.Pixels().begin(), atOnce.Pixels().end(), plotter->backgroundColour),
              static_cast<std::ptrdiff_t>(atOnce.Pixels().size()))
        << "the view should show some curve";
}

INSTANTIATE_TEST_SUITE_P(Curves, CurvesRuns,
                         ::testing::Values(RunViewCase{"Defaults", 0, 0, 100, 100},
                                           RunViewCase{"SteepCurves", 0, 0, 100, 2000},
                                           RunViewCase{"FlatCurves", 0, 0, 100, 3},
                                           RunViewCase{"NearTheTopEdge", 40, 850, 150, 100},
                                           RunViewCase{"RowsAtTheEndsOfTheRange", 0, 0, 100, 1e12L},
                                           RunViewCase{"ColumnsRightToLeft", 0, 0, -100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// Values that are not numbers, infinite, or views no dialog allows: the drawing finishes.
struct WildCase {
    const char* name;
    const char* text;
    long double centreY, scaleX, scaleY;
    std::int32_t modifier;
};

class CurvesWild : public Curves, public ::testing::WithParamInterface<WildCase> {};

TEST_P(CurvesWild, FinishWithoutFault) {
    const WildCase& c = GetParam();
    std::vector<MathFunc*> functions = Functions({c.text});
    functions[0]->plotModifier = c.modifier;
    plotter->centreY = c.centreY;
    plotter->scaleX = c.scaleX;
    plotter->scaleY = c.scaleY;
    plotter->drawBorder = true;
    plotter->drawMinorGrid = plotter->drawMajorGrid = true;
    plotter->Redraw();
    EXPECT_EQ(box->shows, 1);
}

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Curves, CurvesWild,
    ::testing::Values(WildCase{"HugeValues", "y=exp(x*20000)", 0, 100, 100, pmNone},
                      WildCase{"HugeDerivative", "y=exp(x*20000)", 0, 100, 100, pmDifferentiate},
                      WildCase{"HugeIntegral", "y=exp(x*20000)", 0, 100, 100, pmIntegrate},
                      WildCase{"InfiniteScaleY", "y=x", 0, 100, kInfinity, pmNone},
                      WildCase{"NotANumberCentre", "y=x", kNaN, 100, 100, pmNone},
                      WildCase{"InfiniteCentre", "y=1/x", -kInfinity, 100, 100, pmDifferentiate},
                      WildCase{"ZeroScaleX", "y=x", 0, 0, 100, pmDifferentiate},
                      WildCase{"NegativeScales", "y=x*x", 0, -3, -7, pmIntegrate},
                      WildCase{"TinyScaleY", "y=tan(x)", 0, 100, 1e-4000L, pmNone}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace curvix::testing
