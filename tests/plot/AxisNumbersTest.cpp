// The numbers on the axes, as the recording canvas receives them from the Plotter: their texts,
// anchors and boxes for a table of views, and that no two of them ever overlap.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlotTestSupport.h"
#include "plot/AxisNumbers.h"
#include "plot/TextFont.h"

namespace curvix {
namespace {

using testing::PlotTest;

struct Label {
    std::string text;
    std::int64_t x, y;
    TextHorizontal horizontal;
    bool operator==(const Label&) const = default;
};

void PrintTo(const Label& label, std::ostream* out) {
    static const char* const sides[] = {"left", "centre", "right"};
    *out << '"' << label.text << "\" at " << label.x << "," << label.y << " "
         << sides[static_cast<int>(label.horizontal)];
}

struct ViewCase {
    const char* name;
    long double centreX, centreY; // units
    long double scaleX, scaleY;
    bool pi;
    char separator;
    std::vector<Label> labels; // in the order they are drawn: the origin, x, then y
};

constexpr auto L = TextHorizontal::Left;
constexpr auto C = TextHorizontal::Centre;
constexpr auto R = TextHorizontal::Right;

// A 400 x 300 picture: the origin at column 200, row 150 in the factory view. A line of the
// picture font at 12 pixels is 14 rows (ascent 11, descent 3). The x numbers are centred on their
// grid line three rows below the axis, the y numbers right-aligned three columns left of it and
// centred on their line; the origin's 0 sits once in the corner between them.
const ViewCase kViews[] = {
    {"factory",
     0,
     0,
     100,
     100,
     false,
     '.',
     {{"0", 197, 153, R},
      {"-1", 100, 153, C},
      {"1", 300, 153, C},
      {"-1", 197, 243, R},
      {"1", 197, 43, R}}},
    {"far from the origin: both axes beyond the top left",
     1000,
     -500,
     100,
     100,
     false,
     '.',
     {{"999", 100, 2, C},
      {"1000", 200, 2, C},
      {"1001", 300, 2, C},
      {"-501", 2, 243, L},
      {"-500", 2, 143, L},
      {"-499", 2, 43, L}}},
    {"axes beyond the bottom right",
     -5,
     4,
     100,
     100,
     false,
     '.',
     {{"-6", 100, 284, C},
      {"-5", 200, 284, C},
      {"-4", 300, 284, C},
      {"3", 398, 243, R},
      {"4", 398, 143, R},
      {"5", 398, 43, R}}},
    {"y axis off to the left, x axis inside",
     5,
     0,
     100,
     100,
     false,
     '.',
     {{"4", 100, 153, C},
      {"5", 200, 153, C},
      {"6", 300, 153, C},
      {"-1", 2, 243, L},
      {"0", 2, 143, L},
      {"1", 2, 43, L}}},
    {"tiny scale: scientific past 1E5",
     0,
     0,
     1e-6L,
     1e-6L,
     false,
     '.',
     {{"0", 197, 153, R},
      {"-1E8", 100, 153, C},
      {"1E8", 300, 153, C},
      {"-1E8", 197, 243, R},
      {"1E8", 197, 43, R}}},
    {"huge scale: fixed down to 0.0001",
     0,
     0,
     1e6L,
     1e6L,
     false,
     '.',
     {{"0", 197, 153, R},
      {"-0.0001", 100, 153, C},
      {"0.0001", 300, 153, C},
      {"-0.0001", 197, 243, R},
      {"0.0001", 197, 43, R}}},
    {"huger scale: scientific below 0.0001",
     0,
     0,
     1e7L,
     1e7L,
     false,
     '.',
     {{"0", 197, 153, R},
      {"-1E-5", 100, 153, C},
      {"1E-5", 300, 153, C},
      {"-1E-5", 197, 243, R},
      {"1E-5", 197, 43, R}}},
    {"neighbours told apart far out",
     5e5L,
     5e5L,
     100,
     100,
     false,
     '.',
     {{"4.99999E5", 100, 284, C},
      {"5E5", 200, 284, C},
      {"5.00001E5", 300, 284, C},
      {"4.99999E5", 2, 243, L},
      {"5E5", 2, 143, L},
      {"5.00001E5", 2, 43, L}}},
    {"the locale's comma",
     0,
     0,
     1000,
     1000,
     false,
     ',',
     {{"0", 197, 153, R},
      {"-0,1", 100, 153, C},
      {"0,1", 300, 153, C},
      {"-0,1", 197, 243, R},
      {"0,1", 197, 43, R}}},
    // pi/2 is 94.2 pixels at 60 per unit: the numbers lie at the columns of -pi .. pi.
    {"pi labels on x",
     0,
     0,
     60,
     100,
     true,
     '.',
     {{"0", 197, 153, R},
      {"-\u03C0", 12, 153, C},
      {"-\u03C0/2", 106, 153, C},
      {"\u03C0/2", 294, 153, C},
      {"\u03C0", 388, 153, C},
      {"-1", 197, 243, R},
      {"1", 197, 43, R}}},
};

class AxisNumbersTest : public PlotTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        ASSERT_NE(PictureFont(), nullptr) << "the picture font must be installed";
    }

    void Show(const ViewCase& view) {
        plotter->scaleX = view.scaleX;
        plotter->scaleY = view.scaleY;
        plotter->centreX = view.centreX * view.scaleX;
        plotter->centreY = view.centreY * view.scaleY;
        plotter->layers.axisNumbers = true;
        plotter->layers.piLabels = view.pi;
        plotter->layers.decimalSeparator = view.separator;
    }

    std::vector<CanvasCall> Texts() {
        std::vector<CanvasCall> texts;
        for (const CanvasCall& call : Record())
            if (call.kind == CanvasCall::Text)
                texts.push_back(call);
        return texts;
    }
};

TEST_P(AxisNumbersTest, TextsAndAnchors) {
    const ViewCase& view = GetParam();
    Show(view);
    std::vector<Label> drawn;
    for (const CanvasCall& call : Texts()) {
        EXPECT_EQ(call.align.vertical, TextVertical::Top);
        EXPECT_EQ(call.c, kPictureTextPixels);
        drawn.push_back({call.text, call.a, call.b, call.align.horizontal});
    }
    EXPECT_EQ(drawn, view.labels);
}

INSTANTIATE_TEST_SUITE_P(Views, AxisNumbersTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

class AxisNumberLayout : public PlotTest {};

// Every label inside the picture and none touching another, over views that sweep the scales
// by factors that are no powers of ten and pan the origin across and beyond the picture.
TEST_F(AxisNumberLayout, NoTwoLabelsOverlapAndAllStayInside) {
    TextFont& font = *PictureFont();
    int views = 0, labels = 0;
    for (long double scale = 1e-9L; scale < 1e12L; scale *= 3.7L) {
        for (const long double shift : {0.0L, 0.37L, -1.9L, 6.0L, -40.0L}) {
            for (const bool pi : {false, true}) {
                const AxisView view{shift * 300, -shift * 200, scale, scale * 0.6L, 400, 300};
                const std::vector<AxisLabel> placed =
                    LayoutAxisNumbers(view, {pi, '.', kPictureTextPixels}, font, {});
                ++views;
                for (std::size_t i = 0; i < placed.size(); ++i) {
                    const LabelBox& box = placed[i].box;
                    EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= 400 &&
                                box.bottom <= 300)
                        << placed[i].text << " at scale " << static_cast<double>(scale);
                    EXPECT_EQ(box.right - box.left, font.Measure(placed[i].text, 12).width);
                    for (std::size_t j = 0; j < i; ++j)
                        EXPECT_FALSE(box.Overlaps(placed[j].box, 0))
                            << placed[i].text << " and " << placed[j].text << " at scale "
                            << static_cast<double>(scale) << ", shift "
                            << static_cast<double>(shift);
                }
                labels += static_cast<int>(placed.size());
            }
        }
    }
    // The sweep must have laid out numbers, not only empty views.
    EXPECT_GT(labels, 4 * views);
}

// Narrow steps that would collide give way to a coarser multiple of the grid's step, and the
// numbers of one axis stay evenly spaced.
TEST_F(AxisNumberLayout, CollidingNumbersTakeACoarserStep) {
    // At 5 pixels per unit the major grid lies every 10 units, 50 pixels apart: too close for
    // six-digit numbers some 46 pixels wide, so they take every second line.
    const std::vector<AxisLabel> placed = LayoutAxisNumbers({123456 * 5.0L, 0, 5, 100, 400, 300},
                                                            {false, '.', 12}, *PictureFont(), {});
    std::vector<long double> values;
    for (const AxisLabel& label : placed)
        if (label.align.horizontal == TextHorizontal::Centre)
            values.push_back(std::stold(label.text));
    ASSERT_GE(values.size(), 2U);
    const long double step = values[1] - values[0];
    EXPECT_EQ(step, 20.0L);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_EQ(values[i] - values[i - 1], step);
}

TEST_F(AxisNumberLayout, NumbersKeepClearOfTheLegend) {
    const LabelBox legend{150, 140, 260, 175};
    const std::vector<AxisLabel> placed =
        LayoutAxisNumbers({0, 0, 50, 50, 400, 300}, {false, '.', 12}, *PictureFont(), {legend});
    ASSERT_FALSE(placed.empty());
    for (const AxisLabel& label : placed)
        EXPECT_FALSE(label.box.Overlaps(legend, 0)) << label.text;
}

struct TextCase {
    const char* name;
    std::int64_t mantissa;
    int exponent;
    const char* text;
};

TEST(AxisNumberText, DecimalLabels) {
    const TextCase cases[] = {
        {"zero", 0, -3, "0"},
        {"integer", 15, 0, "15"},
        {"tenths", 15, -1, "1.5"},
        {"negative thousandths", -25, -3, "-0.025"},
        {"smallest fixed", 1, -4, "0.0001"},
        {"below the smallest fixed", 5, -5, "5E-5"},
        {"largest fixed", 99999, 0, "99999"},
        {"past the largest fixed", 1, 5, "1E5"},
        {"trailing zeros go into the exponent", 2500, 2, "2.5E5"},
        {"negative scientific", -123, -9, "-1.23E-7"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(DecimalLabel(c.mantissa, c.exponent, '.'), c.text) << c.name;
    EXPECT_EQ(DecimalLabel(-25, -1, ','), "-2,5");
    EXPECT_EQ(DecimalLabel(25, 4, ','), "2,5E5");
}

TEST(AxisNumberText, PiLabels) {
    const struct {
        std::int64_t numerator, denominator;
        const char* text;
    } cases[] = {
        {0, 2, "0"},        {1, 2, "\u03C0/2"},    {2, 2, "\u03C0"},  {3, 2, "3\u03C0/2"},
        {-1, 1, "-\u03C0"}, {-3, 4, "-3\u03C0/4"}, {4, 1, "4\u03C0"}, {10, 12, "5\u03C0/6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PiLabel(c.numerator, c.denominator), c.text)
            << c.numerator << "/" << c.denominator;
}

} // namespace
} // namespace curvix
