#pragma once
// The views the user has looked at, kept as a browser keeps the pages it has shown: every finished
// change of the view pushes the view it left, and going back and forward shows those views again
// exactly, bit for bit. Views are not changes of the document; this history never touches it.

#include <cstddef>
#include <optional>
#include <vector>

#include "plot/FactoryView.h"

namespace curvix {

class Plotter;

// The part of the plot view that navigation changes: the centre, in pixels as the Plotter keeps
// it, and the scales.
struct ViewPosition {
    long double centreX = kFactoryCentre;
    long double centreY = kFactoryCentre;
    long double scaleX = kFactoryScale;
    long double scaleY = kFactoryScale;
};

ViewPosition ViewOf(const Plotter& plotter);
// Gives the Plotter exactly this view and redraws.
void ShowView(Plotter& plotter, const ViewPosition& view);
// Equal in all 80 bits of each real, as the document stores them: 0 and -0 differ, and a value
// that is not a number equals itself.
bool SameView(const ViewPosition& a, const ViewPosition& b);

class ViewHistory {
public:
    // The oldest views are forgotten beyond this many.
    static constexpr std::size_t kMostViews = 200;

    // The view changed from `previous` to `now`: previous becomes the view to go back to, and
    // the views ahead are dropped. Nothing happens when the two are the same view.
    void Left(const ViewPosition& previous, const ViewPosition& now);
    bool CanGoBack() const { return !back.empty(); }
    bool CanGoForward() const { return !forward.empty(); }
    // The view to show instead of `now`, which becomes the view ahead; nothing when there is
    // none to go back to.
    std::optional<ViewPosition> Back(const ViewPosition& now);
    // The view to show instead of `now`, which becomes the view to go back to.
    std::optional<ViewPosition> Forward(const ViewPosition& now);
    void Clear();

private:
    std::vector<ViewPosition> back;
    std::vector<ViewPosition> forward;
};

} // namespace curvix
