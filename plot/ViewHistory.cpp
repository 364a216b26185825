#include "plot/ViewHistory.h"

#include <cstdint>
#include <cstring>

#include "plot/Plotter.h"
#include "util/Utilities.h"

namespace curvix {

namespace {

bool SameBits(long double a, long double b) {
    std::uint8_t bitsA[10];
    std::uint8_t bitsB[10];
    EncodeReal10(a, bitsA);
    EncodeReal10(b, bitsB);
    return std::memcmp(bitsA, bitsB, sizeof bitsA) == 0;
}

void PushBounded(std::vector<ViewPosition>& views, const ViewPosition& view) {
    if (views.size() == ViewHistory::kMostViews)
        views.erase(views.begin());
    views.push_back(view);
}

} // namespace

ViewPosition ViewOf(const Plotter& plotter) {
    return {plotter.centreX, plotter.centreY, plotter.scaleX, plotter.scaleY};
}

void ShowView(Plotter& plotter, const ViewPosition& view) {
    // SetScale would carry the centre over to the new scales; the centre is set as it was.
    plotter.scaleX = view.scaleX;
    plotter.scaleY = view.scaleY;
    plotter.SetCentre(view.centreX, view.centreY);
}

bool SameView(const ViewPosition& a, const ViewPosition& b) {
    return SameBits(a.centreX, b.centreX) && SameBits(a.centreY, b.centreY) &&
           SameBits(a.scaleX, b.scaleX) && SameBits(a.scaleY, b.scaleY);
}

void ViewHistory::Left(const ViewPosition& previous, const ViewPosition& now) {
    if (SameView(previous, now))
        return;
    PushBounded(back, previous);
    forward.clear();
}

std::optional<ViewPosition> ViewHistory::Back(const ViewPosition& now) {
    if (back.empty())
        return std::nullopt;
    ViewPosition shown = back.back();
    back.pop_back();
    PushBounded(forward, now);
    return shown;
}

std::optional<ViewPosition> ViewHistory::Forward(const ViewPosition& now) {
    if (forward.empty())
        return std::nullopt;
    ViewPosition shown = forward.back();
    forward.pop_back();
    PushBounded(back, now);
    return shown;
}

void ViewHistory::Clear() {
    back.clear();
    forward.clear();
}

} // namespace curvix
