// The Analysis window: the visible range at first, the integral between two typed values with
// every digit, the points and intersections in increasing x, the copies, typing mistakes and
// the refusal of a function that keeps state.

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "AnalysisFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/FullDigits.h"

namespace {

QStringList Rows() {
    QStringList rows;
    const QTreeWidget* list = MainForm->AnalysisWindow()->lstPoints;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + QLatin1Char(' ') + list->topLevelItem(i)->text(1);
    return rows;
}

void Compute(const QString& from, const QString& to) {
    TAnalysisWindow& window = *MainForm->AnalysisWindow();
    window.edtFrom->setText(from);
    window.edtTo->setText(to);
    window.btnCompute->click();
}

} // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisWindows> windows;

private Q_SLOTS:
    void init() {
        windows = std::make_unique<AnalysisWindows>();
        QVERIFY(windows->Open());
    }
    void cleanup() { windows.reset(); }

    void areaUnderTheGaussianAndWhereItMeetsALine() {
        AnalysisWindows::SetFunctions({"y=exp(-x^2)", "y=x", "y=2"});
        MainForm->Analysis->trigger();
        TAnalysisWindow& window = *MainForm->AnalysisWindow();
        QTRY_VERIFY(window.isVisible());
        QCOMPARE(window.cmbFunction->currentText(), QStringLiteral("f1"));
        QCOMPARE(window.edtFrom->text(), FullDigits(plotter->ColumnToX(0)));

        Compute(QStringLiteral("0"), QStringLiteral(" 1 "));
        // 0.74682413281242702539946743613185300 to 36 digits: the result is one unit in the last
        // place of the format away, and 20 digits name it.
        QCOMPARE(window.edtIntegral->text(), QStringLiteral("0.74682413281242702535"));
        QCOMPARE(Rows(),
                 QStringList{QStringLiteral("intersection with f2 0.65291864041920471553")});

        Compute(QStringLiteral("-2"), QStringLiteral("2"));
        QCOMPARE(Rows(),
                 (QStringList{QStringLiteral("maximum 0"),
                              QStringLiteral("intersection with f2 0.65291864041920471553")}));
        window.btnCopyPoints->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("maximum\t0\t1\nintersection with f2\t0.65291864041920471553\t"
                                "0.65291864041920471553\n"));
        window.btnCopyIntegral->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), window.edtIntegral->text());
    }

    void undefinedTypingMistakesAndState() {
        AnalysisWindows::SetFunctions({"y=1/x", "n=n+1; y=n"});
        MainForm->Analysis->trigger();
        TAnalysisWindow& window = *MainForm->AnalysisWindow();
        Compute(QStringLiteral("-1"), QStringLiteral("1"));
        QCOMPARE(window.edtIntegral->text(), QStringLiteral("undefined"));
        QVERIFY(Rows().isEmpty()); // the pole is no root

        Compute(QStringLiteral("one"), QStringLiteral("2"));
        QVERIFY(window.edtIntegral->text().isEmpty());
        QCOMPARE(window.lblMessage->text(), QStringLiteral("From and To must be numbers."));

        const std::string variables = AnalysisWindows::Variables();
        window.cmbFunction->setCurrentIndex(1);
        Compute(QStringLiteral("0"), QStringLiteral("1"));
        QVERIFY(window.lblMessage->text().startsWith(QStringLiteral("f2 is not analysed")));
        QVERIFY(window.edtIntegral->text().isEmpty());
        QCOMPARE(AnalysisWindows::Variables(), variables);
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "tst_AnalysisWindow.moc"
