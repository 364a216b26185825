// The Value Table window: the visible range in 20 steps at first, one column per plotted
// function with its modifier, "undefined" where undefined, every digit, the copy as
// tab-separated text, the CSV file, and a picture and variables that evaluation leaves alone.

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "AnalysisFixture.h"
#include "ui/FullDigits.h"
#include "ui/TableWindow.h"

class TableWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisWindows> windows;

private Q_SLOTS:
    void init() {
        windows = std::make_unique<AnalysisWindows>();
        QVERIFY(windows->Open());
    }
    void cleanup() { windows.reset(); }

    void plottedFunctionsAsTheirCurvesShowThem() {
        auto functions = AnalysisWindows::SetFunctions({"y=sqrt(x)", "y=x^3", "y=5", "n=n+1; y=n"});
        functions[1]->plotModifier = curvix::pmDifferentiate;
        functions[2]->plotWhere = curvix::pwDoNotPlot;
        plotter->Redraw();
        const curvix::PixelBuffer picture = plotter->picture->Pixels();
        const std::string variables = AnalysisWindows::Variables();

        MainForm->Table->trigger();
        TTableWindow& window = *MainForm->TableWindow();
        QTRY_VERIFY(window.isVisible());
        QCOMPARE(window.grdValues->rowCount(), 21);
        QCOMPARE(window.edtFrom->text(), FullDigits(plotter->ColumnToX(0)));

        window.edtFrom->setText(QStringLiteral("-1"));
        window.edtTo->setText(QStringLiteral("1"));
        window.edtStep->setText(QStringLiteral("0.5"));
        window.btnCompute->click();
        QCOMPARE(window.grdValues->rowCount(), 5);
        QCOMPARE(window.grdValues->columnCount(), 4); // x, f1, f2, f4: f3 is not plotted
        QCOMPARE(window.grdValues->item(0, 1)->text(), QStringLiteral("undefined"));
        QCOMPARE(window.grdValues->item(3, 1)->text(),
                 FullDigits(0.707106781186547524401L)); // sqrt(0.5), rounded to the format
        QCOMPARE(window.grdValues->item(4, 1)->text(), QStringLiteral("1"));
        // The derivative as the curve draws it: the central difference of x^3 is 3x^2 + h^2.
        const long double h = 0.05L / plotter->scaleX;
        QVERIFY(std::fabs(*ParseField(window.grdValues->item(4, 2)->text()) - (3 + h * h)) <
                1e-15L);
        QVERIFY(window.lblMessage->text().startsWith(QStringLiteral("f4 is not analysed")));
        QVERIFY(window.grdValues->item(0, 3)->text().isEmpty());

        window.btnCopy->click();
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines[0], QStringLiteral("x\tf1\tf2\tf4"));
        QVERIFY2(lines[1].startsWith(QStringLiteral("-1\tundefined\t")), qPrintable(lines[1]));
        QCOMPARE(lines.size(), 7); // header, five rows, the empty rest after the last line feed

        const QString csv = windows->folder.filePath(QStringLiteral("table.csv"));
        windows->user.AnswerFile(csv);
        window.btnSave->click();
        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = saved.readAll().split('\n');
        QCOMPARE(rows[0], QByteArray("x,f1,f2,f4"));
        QVERIFY2(rows[5].startsWith("1,1,3.00000"), rows[5].constData());

        QVERIFY2(plotter->picture->Pixels() == picture, "the table changed the picture");
        QCOMPARE(AnalysisWindows::Variables(), variables);
    }

    void stepsThatCannotReachTheEndAreRefused() {
        AnalysisWindows::SetFunctions({"y=x"});
        MainForm->Table->trigger();
        TTableWindow& window = *MainForm->TableWindow();
        for (const QString& step : {QStringLiteral("0"), QStringLiteral("-1"),
                                    QStringLiteral("1e-9"), QStringLiteral("x")}) {
            window.edtFrom->setText(QStringLiteral("0"));
            window.edtTo->setText(QStringLiteral("10"));
            window.edtStep->setText(step);
            window.btnCompute->click();
            QCOMPARE(window.grdValues->rowCount(), 0);
            QVERIFY2(!window.lblMessage->text().isEmpty(), qPrintable(step));
        }
    }
};

QTEST_MAIN(TableWindowTest)
#include "tst_TableWindow.moc"
