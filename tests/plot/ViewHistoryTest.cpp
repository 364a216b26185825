// The history of views: views compared in every bit, back and forward as a browser goes, and
// its bound.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/ViewHistory.h"

namespace curvix {
namespace {

ViewPosition ViewAt(long double centreX) {
    ViewPosition view;
    view.centreX = centreX;
    return view;
}

TEST(ViewHistoryTest, ViewsAreComparedInEveryBit) {
    const ViewPosition zero;
    EXPECT_TRUE(SameView(zero, zero));
    EXPECT_FALSE(SameView(zero, ViewAt(-0.0L)));
    ViewPosition notANumber;
    notANumber.scaleY = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_TRUE(SameView(notANumber, notANumber));
    ViewPosition nextUp;
    nextUp.scaleX = std::nextafter(100.0L, 200.0L);
    EXPECT_FALSE(SameView(zero, nextUp));
}

TEST(ViewHistoryTest, GoesBackAndForwardAndDropsTheViewsAheadOnANewView) {
    ViewHistory history;
    history.Left(ViewAt(1), ViewAt(2));
    history.Left(ViewAt(2), ViewAt(3));
    history.Left(ViewAt(3), ViewAt(3));
    ASSERT_TRUE(history.CanGoBack());
    EXPECT_TRUE(SameView(*history.Back(ViewAt(3)), ViewAt(2)));
    EXPECT_TRUE(SameView(*history.Back(ViewAt(2)), ViewAt(1)));
    EXPECT_FALSE(history.Back(ViewAt(1)));
    EXPECT_TRUE(SameView(*history.Forward(ViewAt(1)), ViewAt(2)));
    history.Left(ViewAt(2), ViewAt(5));
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_TRUE(SameView(*history.Back(ViewAt(5)), ViewAt(2)));
    EXPECT_TRUE(SameView(*history.Back(ViewAt(2)), ViewAt(1)));
}

TEST(ViewHistoryTest, KeepsTheNewestViewsUpToItsBound) {
    ViewHistory history;
    const int count = static_cast<int>(ViewHistory::kMostViews) + 5;
    for (int i = 0; i < count; ++i)
        history.Left(ViewAt(i), ViewAt(i + 1));
    int steps = 0;
    std::optional<ViewPosition> view = ViewAt(count);
    long double oldest = 0;
    while (std::optional<ViewPosition> back = history.Back(*view)) {
        view = back;
        oldest = back->centreX;
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<int>(ViewHistory::kMostViews));
    EXPECT_EQ(oldest, 5.0L);
}

} // namespace
} // namespace curvix
