#pragma once
// The special points of the picked function on the picture: dots at its roots, extrema,
// intersections with the other plotted functions and its crossing of the y axis, all in the
// visible x range, and a readout of one point's x and y with every digit, beside the point and
// in the status bar's left panel. The dots follow the view at once; the points themselves are
// found again once the view has settled.

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

#include "analysis/Analysis.h"

class QLabel;
class TGraphBox;
class TStatusBar;

class TPointReadout : public QObject {
    Q_OBJECT
public:
    TPointReadout(TGraphBox* box, TStatusBar* status, QObject* parent);

    // Marks the points of function, or none for null. A function that keeps state is not
    // marked; the status bar says why.
    void Pick(curvix::MathFunc* function);
    // A click on the picture: on a dot shows that point; on a curve picks its function and
    // shows the point of the curve at that column; elsewhere drops the pick.
    void Click(int x, int y);
    void Clear() { Pick(nullptr); }

    curvix::MathFunc* Picked() const { return picked; }
    const std::vector<curvix::analysis::SpecialPoint>& Points() const { return points; }
    bool Showing() const { return showing; }
    // x, a tab, y of the point shown, as the readout writes them; empty when none is shown.
    QString CopyText() const;
    QLabel* Label() const { return label; }
    // Finds the points again now rather than when the view has settled.
    void RecomputeNow();

private:
    void PictureShown();
    void Place();
    void Show(const QString& what, long double x, long double y);
    void Hide();
    bool Listed(const curvix::MathFunc* function) const;

    TGraphBox* box;
    TStatusBar* status;
    QLabel* label;
    QTimer settle;
    curvix::MathFunc* picked = nullptr;
    std::vector<curvix::analysis::SpecialPoint> points;
    bool showing = false;
    long double shownX = 0.0L;
    long double shownY = 0.0L;
    int chosenPoint = -1;
};
