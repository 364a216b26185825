#include "ui/PointReadout.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "analysis/PicturePoints.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/FullDigits.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/StatusPanels.h"

namespace {

// How near a click must come to a dot or a curve, in pixels.
constexpr double kReach = 6.0;
// Long enough that a drag or a burst of wheel turns finds the points once, at its end.
constexpr int kSettleMilliseconds = 150;

QColor ColourOf(curvix::Colour colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The functions whose curve is the function's own values, and so whose points lie on it.
bool PlottedAsItself(const curvix::MathFunc& function) {
    return function.plotWhere != curvix::pwDoNotPlot && function.plotModifier == curvix::pmNone;
}

} // namespace

TPointReadout::TPointReadout(TGraphBox* box, TStatusBar* status, QObject* parent)
    : QObject(parent), box(box), status(status), label(new QLabel(box)) {
    label->setObjectName(QStringLiteral("PointReadout"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px "
                                        "solid #808080; padding: 1px 3px; }"));
    label->hide();
    settle.setSingleShot(true);
    settle.setInterval(kSettleMilliseconds);
    connect(&settle, &QTimer::timeout, this, &TPointReadout::RecomputeNow);
    connect(box, &TGraphBox::pictureShown, this, &TPointReadout::PictureShown);
}

bool TPointReadout::Listed(const curvix::MathFunc* function) const {
    if (function == nullptr || plotter == nullptr)
        return false;
    const curvix::FuncList& list = *plotter->functions;
    return std::find(list.begin(), list.end(), function) != list.end();
}

void TPointReadout::Pick(curvix::MathFunc* function) {
    picked = Listed(function) && PlottedAsItself(*function) ? function : nullptr;
    points.clear();
    Hide();
    if (picked == nullptr) {
        box->SetMarks({});
        return;
    }
    RecomputeNow();
}

void TPointReadout::RecomputeNow() {
    settle.stop();
    // Its evaluations would run inside those of the drawing: the readout waits for its end.
    if (plotter != nullptr && plotter->Drawing()) {
        settle.start();
        return;
    }
    if (!Listed(picked)) {
        picked = nullptr;
        points.clear();
        Hide();
        box->SetMarks({});
        return;
    }
    std::vector<curvix::MathFunc*> others;
    for (curvix::MathFunc* function : *plotter->functions)
        if (function != picked && PlottedAsItself(*function))
            others.push_back(function);
    const long double from = plotter->ColumnToX(0);
    const long double to = plotter->ColumnToX(std::max(plotter->picture->Width() - 1, 1));
    const curvix::analysis::PointsResult result =
        curvix::analysis::PointsForPicture(*picked, others, from, to);
    points = result.points;
    if (result.refusal) {
        status->SetPanelText(0, QString::fromStdString(*result.refusal));
        picked = nullptr;
    }
    // The point shown stays while it is still one of the points, or on the curve.
    chosenPoint = -1;
    for (std::size_t i = 0; showing && i < points.size(); ++i)
        if (points[i].x == shownX && points[i].y == shownY)
            chosenPoint = static_cast<int>(i);
    Place();
}

void TPointReadout::PictureShown() {
    if (picked == nullptr)
        return;
    Place();
    settle.start();
}

void TPointReadout::Place() {
    QVector<TPointMark> marks;
    const QColor colour = picked ? ColourOf(picked->colour) : QColor();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at(static_cast<double>(plotter->XToColumn(points[i].x)),
                         static_cast<double>(plotter->YToRow(points[i].y)));
        marks.push_back({at, colour, static_cast<int>(i) == chosenPoint});
    }
    box->SetMarks(marks);
    if (!showing)
        return;
    const QPoint at(
        static_cast<int>(std::clamp<long double>(plotter->XToColumn(shownX), -1e6, 1e6)),
        static_cast<int>(std::clamp<long double>(plotter->YToRow(shownY), -1e6, 1e6)));
    label->adjustSize();
    // Beside the point, turned back inside the picture where it would leave it.
    int left = at.x() + 10;
    int top = at.y() - label->height() - 6;
    if (left + label->width() > box->width())
        left = at.x() - 10 - label->width();
    if (top < 0)
        top = at.y() + 10;
    label->move(std::clamp(left, 0, std::max(box->width() - label->width(), 0)),
                std::clamp(top, 0, std::max(box->height() - label->height(), 0)));
    label->show();
    label->raise();
}

void TPointReadout::Show(const QString& what, long double x, long double y) {
    showing = true;
    shownX = x;
    shownY = y;
    label->setText(what + QStringLiteral("\nx = ") + FullDigits(x) + QStringLiteral("\ny = ") +
                   FullDigits(y));
    status->SetPanelText(0, what + QStringLiteral(": x = ") + FullDigits(x) +
                                QStringLiteral(", y = ") + FullDigits(y));
    Place();
}

void TPointReadout::Hide() {
    showing = false;
    chosenPoint = -1;
    label->hide();
}

void TPointReadout::Click(int x, int y) {
    // A dot first: it lies on the curve, and its point is the exact one.
    int nearest = -1;
    double nearestDistance = kReach;
    for (std::size_t i = 0; picked != nullptr && i < points.size(); ++i) {
        const double dx = static_cast<double>(plotter->XToColumn(points[i].x)) - x;
        const double dy = static_cast<double>(plotter->YToRow(points[i].y)) - y;
        const double distance = std::hypot(dx, dy);
        if (distance <= nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    if (nearest >= 0) {
        chosenPoint = nearest;
        const curvix::analysis::SpecialPoint& point = points[static_cast<std::size_t>(nearest)];
        Show(QString::fromLatin1(curvix::analysis::KindName(point.kind)), point.x, point.y);
        return;
    }
    // Otherwise the curve nearest to the click in its column.
    const long double at = plotter->ColumnToX(x);
    curvix::MathFunc* hit = nullptr;
    long double hitValue = 0.0L;
    double hitDistance = kReach;
    for (curvix::MathFunc* function : *plotter->functions) {
        if (!PlottedAsItself(*function) ||
            (function->plotWhere == curvix::pwDomain &&
             !(function->domainMin < at && at <= function->domainMax)))
            continue;
        const std::optional<long double> value = curvix::analysis::ValueAt(*function, at);
        if (!value)
            continue;
        const double distance = std::fabs(static_cast<double>(plotter->YToRow(*value)) - y);
        if (distance <= hitDistance) {
            hit = function;
            hitValue = *value;
            hitDistance = distance;
        }
    }
    if (hit == nullptr) {
        Pick(nullptr);
        return;
    }
    if (hit != picked)
        Pick(hit);
    chosenPoint = -1;
    Show(QString::fromStdString(hit->name), at, hitValue);
}

QString TPointReadout::CopyText() const {
    if (!showing)
        return QString();
    return FullDigits(shownX) + QLatin1Char('\t') + FullDigits(shownY);
}
