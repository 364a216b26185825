// The main window's View menu: the layers this user likes over the picture. Each choice is kept
// as a preference at once and redraws the picture; none of them touches the document.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <string>

#include "plot/Plotter.h"
#include "plot/TextFont.h"
#include "ui/Interaction.h"
#include "ui/Mainunit.h"

namespace {

// Drawing goes on without the texts; the message waits for the event loop, since it may be
// reported in the middle of a drawing.
void ShowFontMissing(const std::string& message) {
    const QString text = QString::fromStdString(message);
    QTimer::singleShot(0, [text] {
        CurrentInteraction().Message(MainForm, text, QStringLiteral("Curvix"),
                                     MessageIcon::Exclamation, MessageButtons::Ok);
    });
}

} // namespace

void TMainForm::CreateViewMenu() {
    ViewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    View = ViewMenu->menuAction();
    View->setObjectName(QStringLiteral("View"));
    View->setToolTip(QStringLiteral("View menu"));
    View->setStatusTip(QStringLiteral("View menu"));
    AxisNumbers = AddItem(ViewMenu, "AxisNumbers", QStringLiteral("&Axis Numbers"),
                          QStringLiteral("Axis numbers|Numbers along the axes at the grid lines"),
                          QKeySequence(), &TMainForm::AxisNumbersClick);
    PiLabels = AddItem(ViewMenu, "PiLabels", QStringLiteral("&\u03C0 Labels on x"),
                       QStringLiteral("\u03C0 labels on x|The numbers of x in multiples of \u03C0, "
                                      "for trigonometry"),
                       QKeySequence(), &TMainForm::PiLabelsClick);
    AddSeparator(ViewMenu, N9, "N9");
    Legend = AddItem(ViewMenu, "Legend", QStringLiteral("&Legend"),
                     QStringLiteral("Legend|A box naming each plotted function in its colour"),
                     QKeySequence(), &TMainForm::LegendClick);
    LegendCornerMenu = ViewMenu->addMenu(QStringLiteral("Legend &Corner"));
    LegendCornerMenu->setObjectName(QStringLiteral("LegendCornerMenu"));
    LegendCorner = LegendCornerMenu->menuAction();
    LegendCorner->setObjectName(QStringLiteral("LegendCorner"));
    LegendCorner->setToolTip(QStringLiteral("Legend corner"));
    LegendCorner->setStatusTip(QStringLiteral("The corner of the picture that holds the legend"));
    auto* corners = new QActionGroup(this);
    const struct {
        QAction*& item;
        const char* name;
        QString caption;
        QString where;
        curvix::LegendCorner corner;
    } cornerItems[] = {
        {LegendTopLeft, "LegendTopLeft", QStringLiteral("Top &Left"), QStringLiteral("top left"),
         curvix::LegendCorner::TopLeft},
        {LegendTopRight, "LegendTopRight", QStringLiteral("Top &Right"),
         QStringLiteral("top right"), curvix::LegendCorner::TopRight},
        {LegendBottomLeft, "LegendBottomLeft", QStringLiteral("&Bottom Left"),
         QStringLiteral("bottom left"), curvix::LegendCorner::BottomLeft},
        {LegendBottomRight, "LegendBottomRight", QStringLiteral("Bottom Ri&ght"),
         QStringLiteral("bottom right"), curvix::LegendCorner::BottomRight},
    };
    for (const auto& entry : cornerItems) {
        entry.item = LegendCornerMenu->addAction(entry.caption);
        entry.item->setObjectName(QLatin1String(entry.name));
        entry.item->setToolTip(QStringLiteral("Legend ") + entry.where);
        entry.item->setStatusTip(QStringLiteral("Shows the legend in the ") + entry.where +
                                 QStringLiteral(" corner"));
        entry.item->setCheckable(true);
        corners->addAction(entry.item);
        const curvix::LegendCorner corner = entry.corner;
        connect(entry.item, &QAction::triggered, this,
                [this, corner] { LegendCornerClick(corner); });
    }
    AddSeparator(ViewMenu, N10, "N10");
    SmoothCurves = AddItem(
        ViewMenu, "SmoothCurves", QStringLiteral("&Smooth Curves"),
        QStringLiteral("Smooth curves|Draws the curves anti-aliased, through the same points"),
        QKeySequence(), &TMainForm::SmoothCurvesClick);
    for (QAction* item : {AxisNumbers, PiLabels, Legend, SmoothCurves})
        item->setCheckable(true);

    previousFontReporter = curvix::fontReporter;
    curvix::fontReporter = ShowFontMissing;
    viewPreferences = LoadViewPreferences();
    UpdateViewMenu();
}

void TMainForm::UpdateViewMenu() {
    AxisNumbers->setChecked(viewPreferences.axisNumbers);
    PiLabels->setChecked(viewPreferences.piLabels);
    // The pi labels are a way of writing the axis numbers.
    PiLabels->setEnabled(viewPreferences.axisNumbers);
    Legend->setChecked(viewPreferences.legend);
    for (QAction* item : {LegendTopLeft, LegendTopRight, LegendBottomLeft, LegendBottomRight})
        item->setChecked(false);
    switch (viewPreferences.legendCorner) {
    case curvix::LegendCorner::TopLeft:
        LegendTopLeft->setChecked(true);
        break;
    case curvix::LegendCorner::BottomLeft:
        LegendBottomLeft->setChecked(true);
        break;
    case curvix::LegendCorner::BottomRight:
        LegendBottomRight->setChecked(true);
        break;
    default:
        LegendTopRight->setChecked(true);
        break;
    }
    SmoothCurves->setChecked(viewPreferences.smoothCurves);
}

void TMainForm::ApplyViewPreferences() {
    StoreViewPreferences(viewPreferences);
    UpdateViewMenu();
    if (plotter) {
        plotter->layers = LayersOf(viewPreferences);
        plotter->Redraw();
    }
}

void TMainForm::AxisNumbersClick() {
    viewPreferences.axisNumbers = AxisNumbers->isChecked();
    ApplyViewPreferences();
}

void TMainForm::PiLabelsClick() {
    viewPreferences.piLabels = PiLabels->isChecked();
    ApplyViewPreferences();
}

void TMainForm::LegendClick() {
    viewPreferences.legend = Legend->isChecked();
    ApplyViewPreferences();
}

void TMainForm::LegendCornerClick(curvix::LegendCorner corner) {
    viewPreferences.legend = true;
    viewPreferences.legendCorner = corner;
    ApplyViewPreferences();
}

void TMainForm::SmoothCurvesClick() {
    viewPreferences.smoothCurves = SmoothCurves->isChecked();
    ApplyViewPreferences();
}
