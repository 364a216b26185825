// The window's redraw under its watch: a watch that never stops changes no pixel; a stop, also in
// the middle of one evaluation that would run for hours, ends the drawing at once and leaves what
// was drawn; evaluations work again afterwards; and what the view is asked while the watch lets
// the window's events run (a redraw, a new size) follows the drawing instead of breaking into it.

#include <functional>

#include "PlotTestSupport.h"
#include "engine/EvaluationWatch.h"

namespace curvix::testing {
namespace {

class ScriptedWatch : public RedrawWatch {
public:
    void DrawingStarted() override { ++started; }
    bool StopDrawing(double done) override {
        progress.push_back(done);
        return answer ? answer(done) : false;
    }
    bool ShowingProgress() const override { return false; }
    void DrawingEnded(bool stopped) override {
        ++ended;
        lastStopped = stopped;
    }

    std::function<bool(double done)> answer;
    std::vector<double> progress;
    int started = 0;
    int ended = 0;
    bool lastStopped = false;
};

class RedrawUnderWatch : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        plotter->redrawWatch = &watch;
    }

    // Columns of the picture where the curve's colour shows.
    std::vector<std::int32_t> ColumnsWithColour(Colour colour) const {
        std::vector<std::int32_t> columns;
        const Picture& picture = *plotter->picture;
        for (std::int32_t x = 0; x < picture.Width(); ++x)
            for (std::int32_t y = 0; y < picture.Height(); ++y)
                if (picture.At(x, y) == colour) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }

    ScriptedWatch watch;
};

TEST_F(RedrawUnderWatch, WatchThatNeverStopsLeavesThePictureAsUnwatched) {
    auto useFunctions = [this] {
        Colour colour = 0x112233;
        for (MathFunc* function : UseFunctions({"y=sin(x)", "y=1/x", "n=n+1;y=n/1000"}))
            function->colour = colour += 0x203040;
    };
    useFunctions();
    plotter->drawBorder = true;
    plotter->redrawWatch = nullptr;
    const PixelBuffer unwatched = Draw().Pixels();
    useFunctions();
    plotter->redrawWatch = &watch;
    EXPECT_TRUE(Draw().Pixels() == unwatched);
    EXPECT_EQ(watch.started, 1);
    EXPECT_EQ(watch.ended, 1);
    EXPECT_FALSE(watch.lastStopped);
    ASSERT_FALSE(watch.progress.empty());
    EXPECT_TRUE(std::is_sorted(watch.progress.begin(), watch.progress.end()));
    EXPECT_GT(watch.progress.front(), 0.0);
    EXPECT_LE(watch.progress.back(), 1.0);
}

TEST_F(RedrawUnderWatch, StopHalfWayKeepsTheColumnsDrawnAndTheNextChangeDrawsAfresh) {
    auto functions = UseFunctions({"y=0"});
    const Colour curve = functions[0]->colour;
    plotter->drawBorder = true;
    watch.answer = [](double done) { return done >= 0.5; };
    Draw();
    EXPECT_TRUE(watch.lastStopped);
    EXPECT_EQ(box->shows, 1) << "the picture as far as it got is shown";
    const auto stoppedColumns = ColumnsWithColour(curve);
    ASSERT_FALSE(stoppedColumns.empty());
    EXPECT_EQ(stoppedColumns.front(), 0);
    EXPECT_LT(stoppedColumns.back(), 250) << "about half of the 400 columns";
    const Colour cornerAfterStop = plotter->picture->At(0, 0);

    watch.answer = nullptr;
    plotter->MoveBy(0, 0);
    EXPECT_FALSE(watch.lastStopped);
    EXPECT_EQ(ColumnsWithColour(curve).size(), 398u) << "every column inside the border";
    EXPECT_NE(plotter->picture->At(0, 0), cornerAfterStop) << "the border comes only at the end";
}

TEST_F(RedrawUnderWatch, StopInsideAnEvaluationOfHoursEndsTheDrawing) {
    // Each gN calls the one below twice: every column of g60 would take 2^60 evaluations.
    plotter->functions->Clear();
    {
        DeferredRecompilation once;
        for (int i = 0; i <= 60; ++i) {
            auto* function = new MathFunc();
            function->SetName("g" + std::to_string(i));
            const std::string below = "g" + std::to_string(i - 1);
            function->SetText(i == 0 ? "y=x" : "y=" + below + "(x)+" + below + "(x)");
            function->plotWhere = i == 60 ? pwEntireLine : pwDoNotPlot;
            plotter->functions->Add(function);
        }
    }
    int asked = 0;
    watch.answer = [&asked](double) { return ++asked == 5; };
    Draw();
    EXPECT_TRUE(watch.lastStopped);
    EXPECT_EQ(asked, 5);
    EXPECT_FALSE(EvaluationsStopped()) << "evaluations run again after the drawing";
    for (MathFunc* function : *plotter->functions)
        EXPECT_FALSE(function->busy);
    MathFunc& small = *(*plotter->functions)[3];
    UserVars::Assign(small.XSlot(), 1.0L);
    small.Evaluate();
    EXPECT_FALSE(evalError);
    EXPECT_EQ(small.YSlot()->value, 8.0L);
}

TEST_F(RedrawUnderWatch, RedrawAndNewSizeAskedDuringTheDrawingFollowIt) {
    UseFunctions({"y=x"});
    bool asking = true;
    watch.answer = [&](double) {
        if (asking) {
            asking = false;
            plotter->Redraw();
            plotter->Resize(120, 80);
            EXPECT_EQ(plotter->picture->Width(), 400) << "not while it is drawn into";
        }
        return false;
    };
    Draw();
    EXPECT_EQ(plotter->picture->Width(), 120);
    EXPECT_EQ(plotter->picture->Height(), 80);
    EXPECT_EQ(box->width, 120);
    EXPECT_EQ(watch.started, 2) << "the new size is drawn once, which serves the redraw too";
    EXPECT_EQ(box->shown, plotter->picture.get());

    // A redraw asked for during a drawing that is then stopped does not follow it.
    asking = true;
    watch.answer = [&](double) {
        if (asking) {
            asking = false;
            plotter->Redraw();
        }
        return true;
    };
    Draw();
    EXPECT_EQ(watch.started, 3);
    EXPECT_TRUE(watch.lastStopped);
}

} // namespace
} // namespace curvix::testing
