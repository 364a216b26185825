// The special points of a picked function on the picture: picked by a click on its curve or in
// the Functions window, dots at its points that never enter the picture itself, the readout of
// a clicked dot with every digit, Copy Point, and the refusal of a function that keeps state.

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QTreeWidget>

#include "AnalysisFixture.h"
#include "ui/FullDigits.h"
#include "ui/Getfunction.h"
#include "ui/GraphBox.h"
#include "ui/PointReadout.h"
#include "ui/StatusPanels.h"

namespace {

QPoint PixelOf(long double x, long double y) {
    return QPoint(static_cast<int>(std::lround(static_cast<double>(plotter->XToColumn(x)))),
                  static_cast<int>(std::lround(static_cast<double>(plotter->YToRow(y)))));
}

void ClickAt(QPoint at) {
    QTest::mouseClick(MainForm->GraphBox, Qt::LeftButton, Qt::NoModifier, at);
}

const curvix::analysis::SpecialPoint* FindPoint(curvix::analysis::PointKind kind,
                                                long double near) {
    for (const curvix::analysis::SpecialPoint& point : MainForm->PointReadout()->Points())
        if (point.kind == kind && std::fabs(point.x - near) < 0.01L)
            return &point;
    return nullptr;
}

} // namespace

class PointReadoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisWindows> windows;

private Q_SLOTS:
    void init() {
        windows = std::make_unique<AnalysisWindows>();
        QVERIFY(windows->Open());
        plotter->SetScale(25, 400);
    }
    void cleanup() { windows.reset(); }

    void clickOnCurvePicksAndDotShowsEveryDigit() {
        auto functions = AnalysisWindows::SetFunctions({"y=sin(x)/x", "y=0.1"});
        const curvix::PixelBuffer before = plotter->picture->Pixels();
        TPointReadout& readout = *MainForm->PointReadout();

        // On the curve: its function is picked, and the point of the curve there is shown.
        const long double x = plotter->ColumnToX(PixelOf(2, 0).x());
        ClickAt(PixelOf(x, std::sin(x) / x));
        QCOMPARE(readout.Picked(), functions[0]);
        QVERIFY(readout.Label()->isVisible());
        QVERIFY2(readout.Label()->text().startsWith(QStringLiteral("f1\nx = ")),
                 qPrintable(readout.Label()->text()));

        // Roots, extrema, the meetings with the other curve, each a dot.
        const auto* minimum = FindPoint(curvix::analysis::PointKind::Minimum, 4.4934L);
        QVERIFY(minimum);
        QVERIFY(FindPoint(curvix::analysis::PointKind::Root, 3.1416L));
        QVERIFY(FindPoint(curvix::analysis::PointKind::Intersection, 2.8523L));
        QCOMPARE(MainForm->GraphBox->Marks().size(), qsizetype(readout.Points().size()));
        QVERIFY2(plotter->picture->Pixels() == before, "a dot was drawn into the picture");

        // A click beside the dot shows that point exactly.
        ClickAt(PixelOf(minimum->x, minimum->y) + QPoint(2, -1));
        const QString digits = FullDigits(minimum->x);
        QVERIFY(digits.startsWith(QStringLiteral("4.4934094579090")));
        QCOMPARE(readout.Label()->text(), QStringLiteral("minimum\nx = ") + digits +
                                              QStringLiteral("\ny = ") + FullDigits(minimum->y));
        QVERIFY(MainForm->StatusBar->PanelText(0).contains(digits));

        MainForm->CopyPoint->trigger();
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\t'));
        QCOMPARE(copied.size(), 2);
        QCOMPARE(ParseField(copied[0]), std::optional<long double>(minimum->x));
        QCOMPARE(ParseField(copied[1]), std::optional<long double>(minimum->y));

        // An ordinary move shows the documented coordinates again.
        QTest::mouseMove(MainForm->GraphBox, QPoint(10, 10));
        QTRY_VERIFY(MainForm->StatusBar->PanelText(0).startsWith(QLatin1Char('(')));

        // Away from every curve: nothing is picked any more.
        ClickAt(PixelOf(-4, 0.28L));
        QCOMPARE(readout.Picked(), nullptr);
        QVERIFY(MainForm->GraphBox->Marks().isEmpty());
        QVERIFY(!readout.Label()->isVisible());
    }

    void dotsFollowTheViewAndThePointsAreFoundAgain() {
        auto functions = AnalysisWindows::SetFunctions({"y=x^2-1"});
        TPointReadout& readout = *MainForm->PointReadout();
        readout.Pick(functions[0]);
        QCOMPARE(readout.Points().size(), std::size_t(4)); // two roots, minimum, y axis
        // The roots leave the picture.
        plotter->SetScale(400, 400);
        plotter->Redraw();
        QTRY_COMPARE(readout.Points().size(), std::size_t(2));
        QCOMPARE(MainForm->GraphBox->Marks().size(), qsizetype(2));
    }

    void functionsWindowPicksAndStateIsRefused() {
        auto functions = AnalysisWindows::SetFunctions({"y=x", "n=n+1; y=x+n"});
        MainForm->FunctionClick();
        QTRY_VERIFY(FuncEditor->isVisible());
        FuncEditor->RefreshList();
        const std::string variables = AnalysisWindows::Variables();
        FuncEditor->ListView1->setCurrentItem(FuncEditor->ListView1->topLevelItem(0));
        QCOMPARE(MainForm->PointReadout()->Picked(), functions[0]);
        FuncEditor->ListView1->setCurrentItem(FuncEditor->ListView1->topLevelItem(1));
        QCOMPARE(MainForm->PointReadout()->Picked(), nullptr);
        QVERIFY2(MainForm->StatusBar->PanelText(0).contains(QStringLiteral("f2 is not analysed")),
                 qPrintable(MainForm->StatusBar->PanelText(0)));
        QCOMPARE(AnalysisWindows::Variables(), variables);
    }

    void copyPointWithoutAPointSaysSo() {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        MainForm->CopyPoint->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(MainForm->StatusBar->PanelText(0).contains(QStringLiteral("Click a curve")));
    }
};

QTEST_MAIN(PointReadoutTest)
#include "tst_PointReadout.moc"
