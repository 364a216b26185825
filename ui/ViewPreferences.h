#pragma once
// How this user likes to look at pictures (the View menu): numbers on the axes, pi labels, the
// legend and its corner, smooth curves. A preference of the user (QSettings "Curvix"/"Curvix"),
// never part of a document; a new user gets the numbers on the axes and nothing else.

#include "plot/PictureLayers.h"

struct ViewPreferences {
    bool axisNumbers = true;
    bool piLabels = false;
    bool legend = false;
    // Kept while the legend is off, so that it comes back where it was.
    curvix::LegendCorner legendCorner = curvix::LegendCorner::TopRight;
    bool smoothCurves = false;

    bool operator==(const ViewPreferences&) const = default;
};

ViewPreferences LoadViewPreferences();
void StoreViewPreferences(const ViewPreferences& preferences);

// The layers the preferences draw, with the decimal separator of the user's locale.
curvix::PictureLayers LayersOf(const ViewPreferences& preferences);
