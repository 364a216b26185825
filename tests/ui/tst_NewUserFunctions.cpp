// What a new user meets first in the Functions window: every edit is asked about before it is
// dropped, the list selects on a click, a definition that does not compile says why, the list
// shows colours and first statements and adds a function's derivative and integral.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "DialogFixture.h"
#include "ProgramFixture.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/Getfunction.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Windows.h"

namespace {

enum Edit {
    doNotPlot,
    plotInDomain,
    differentiate,
    integrate,
    errorLine,
    colour,
    domainMinimum,
    constantC,
    renameFunction,
    addFunction,
    typing,
};

} // namespace

class NewUserFunctionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    curvix::MathFunc& First() const { return *(*plotter->functions)[0]; }

    void Make(Edit edit) {
        TFuncEditor& editor = *FuncEditor;
        switch (edit) {
        case doNotPlot:
            editor.radPlotWhere2->click();
            break;
        case plotInDomain:
            editor.radPlotWhere1->click();
            break;
        case differentiate:
            editor.rdgPlotModifierItems->button(curvix::pmDifferentiate)->click();
            break;
        case integrate:
            editor.rdgPlotModifierItems->button(curvix::pmIntegrate)->click();
            break;
        case errorLine:
            editor.chkErrorLine->click();
            break;
        case colour:
            user->colours.push_back(QColor(10, 20, 30));
            editor.Shape1MouseDown();
            break;
        case domainMinimum:
            editor.radPlotWhere1->click();
            FocusTo(editor.edtDomainMin);
            editor.edtDomainMin->setText(QStringLiteral("-3"));
            FocusTo(editor.Memo1);
            break;
        case constantC:
            editor.edtC->setText(QStringLiteral("2"));
            editor.edtExit(editor.edtC);
            break;
        case renameFunction:
            editor.ListView1Edited(0, QStringLiteral("g"));
            break;
        case addFunction:
            editor.fnAddClick();
            break;
        case typing:
            FocusTo(editor.Memo1);
            QTest::keyClicks(editor.Memo1, QStringLiteral("+1"));
            FocusTo(editor.ListView1);
            break;
        }
    }

private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        user->messages.clear();
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        MainForm->FunctionClick();
        QVERIFY(ShowActive(FuncEditor));
        QVERIFY(!DocumentModified);
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
    }

    void everyEditIsAskedAboutBeforeNew_data() {
        QTest::addColumn<int>("edit");
        QTest::newRow("do not plot") << int(doNotPlot);
        QTest::newRow("plot in the domain") << int(plotInDomain);
        QTest::newRow("differentiate") << int(differentiate);
        QTest::newRow("integrate") << int(integrate);
        QTest::newRow("error line") << int(errorLine);
        QTest::newRow("colour") << int(colour);
        QTest::newRow("domain minimum") << int(domainMinimum);
        QTest::newRow("C") << int(constantC);
        QTest::newRow("rename") << int(renameFunction);
        QTest::newRow("add") << int(addFunction);
        QTest::newRow("typing") << int(typing);
    }

    void everyEditIsAskedAboutBeforeNew() {
        QFETCH(int, edit);
        Make(static_cast<Edit>(edit));
        QVERIFY(DocumentModified);
        // Cancel keeps the change; the question was asked.
        user->answers.push_back(MessageAnswer::Cancel);
        MainForm->New->trigger();
        QCOMPARE(user->messages.size(), 1);
        QVERIFY(
            user->messages[0].text.startsWith(QStringLiteral("The document has been changed.")));
        QVERIFY(DocumentModified);
    }

    void definitionThatDoesNotCompileSaysWhy() {
        TFuncEditor& editor = *FuncEditor;
        QLabel* problem = editor.lblCompileProblem;
        const QRect memo = editor.Memo1->geometry();
        QVERIFY(problem->isHidden());
        auto commit = [&](const QString& text) {
            FocusTo(editor.Memo1);
            editor.Memo1->setPlainText(text);
            FocusTo(editor.ListView1);
        };
        commit(QStringLiteral("y=sin("));
        QCOMPARE(First().code.count, 0);
        QVERIFY(!problem->isHidden());
        QCOMPARE(problem->text(), QStringLiteral("statement 1: a '(' is not closed"));
        // Under the definition box, which makes room for it.
        QCOMPARE(problem->geometry().top(), editor.Memo1->geometry().bottom() + 1);
        QCOMPARE(problem->geometry().bottom(), memo.bottom());
        QCOMPARE(problem->x(), memo.x());

        commit(QStringLiteral("a=1\ny=foo(x)"));
        QCOMPARE(problem->text(), QStringLiteral("statement 2: 'foo' is not a function"));

        // Another function that compiles has nothing to say; coming back says it again.
        editor.fnAddClick();
        editor.ListView1->clearSelection();
        editor.ListView1->topLevelItem(1)->setSelected(true);
        QVERIFY(problem->isHidden());
        QCOMPARE(editor.Memo1->geometry(), memo);
        editor.ListView1->clearSelection();
        editor.ListView1->topLevelItem(0)->setSelected(true);
        QVERIFY(!problem->isHidden());

        commit(QStringLiteral("y=sin(x)"));
        QVERIFY(First().code.count > 0);
        QVERIFY(problem->isHidden());
        QCOMPARE(editor.Memo1->geometry(), memo);
    }

    void clickSelectsAndASecondSlowClickRenames() {
        TFuncEditor& editor = *FuncEditor;
        editor.fnAddClick();
        (*plotter->functions)[1]->SetText("y=2");
        QCOMPARE(editor.ListView1->selectedItems().size(), 2);
        QWidget* rows = editor.ListView1->viewport();
        const QPoint onF2 =
            editor.ListView1->visualItemRect(editor.ListView1->topLevelItem(1)).center();
        QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, onF2);
        QCOMPARE(editor.ListView1->selectedItems().size(), 1);
        QVERIFY(editor.ListView1->topLevelItem(1)->isSelected());
        QCOMPARE(editor.CurrentIndexState(), 1);
        QCOMPARE(editor.Memo1->toPlainText(), QStringLiteral("y=2"));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QVERIFY(!editor.CaptionEditOpen());

        // A click on the one selected item, not part of a double click, renames it.
        QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, onF2);
        QTRY_VERIFY(editor.CaptionEditOpen());
    }

    // Each item shows its function's colour beside the name and its first statement on the
    // pointer, and follows a new colour and a new definition.
    void listShowsColourAndFirstStatement() {
        TFuncEditor& editor = *FuncEditor;
        QTreeWidgetItem* item = editor.ListView1->topLevelItem(0);
        const auto markColour = [item] {
            return item->icon(0).pixmap(12, 12).toImage().pixelColor(6, 6);
        };
        QCOMPARE(markColour(), QColor::fromRgb(First().colour & 0xFF, (First().colour >> 8) & 0xFF,
                                               (First().colour >> 16) & 0xFF));
        QCOMPARE(item->toolTip(0), QStringLiteral("y=x"));

        user->colours.push_back(QColor(200, 10, 30));
        editor.Shape1MouseDown();
        QCOMPARE(markColour(), QColor(200, 10, 30));
        FocusTo(editor.Memo1);
        editor.Memo1->setPlainText(QStringLiteral("// sine\n  a=2 ; y=a*sin(x)"));
        FocusTo(editor.ListView1);
        QCOMPARE(item->toolTip(0), QStringLiteral("a=2"));
        // Rebuilt from a loaded document, the list shows them as well.
        editor.RefreshList();
        QCOMPARE(editor.ListView1->topLevelItem(0)->toolTip(0), QStringLiteral("a=2"));
    }

    void addDerivativeAndIntegralCallTheSelectedFunction_data() {
        QTest::addColumn<bool>("integral");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("modifier");
        QTest::newRow("derivative") << false << "f1'" << int(curvix::pmDifferentiate);
        QTest::newRow("integral") << true << QString::fromUtf8("\u222Bf1")
                                  << int(curvix::pmIntegrate);
    }

    void addDerivativeAndIntegralCallTheSelectedFunction() {
        QFETCH(bool, integral);
        QFETCH(QString, name);
        QFETCH(int, modifier);
        TFuncEditor& editor = *FuncEditor;
        First().SetText("y=x^2");
        editor.PopupFunctionsPopup();
        QAction* add = integral ? editor.fnAddIntegral : editor.fnAddDerivative;
        QVERIFY(add->isEnabled());
        add->trigger();
        QCOMPARE(plotter->functions->Count(), 2);
        curvix::MathFunc& added = *(*plotter->functions)[1];
        QCOMPARE(QString::fromStdString(added.name), name);
        QCOMPARE(QString::fromStdString(added.text), QStringLiteral("y=f1(x)"));
        QCOMPARE(added.plotModifier, modifier);
        QVERIFY(added.code.count > 0);
        QCOMPARE(added.plotWhere, int(curvix::pwEntireLine));
        // The new one is shown, alone; the document has changed and can be undone.
        QCOMPARE(editor.ListView1->topLevelItem(1)->text(0), name);
        QCOMPARE(editor.ListView1->selectedItems().size(), 1);
        QCOMPARE(editor.CurrentIndexState(), 1);
        QCOMPARE(editor.Memo1->toPlainText(), QStringLiteral("y=f1(x)"));
        QVERIFY(editor.rdgPlotModifierItems->button(modifier)->isChecked());
        QVERIFY(DocumentModified);

        // A second one of the same kind gets a name of its own.
        editor.ListView1->clearSelection();
        editor.ListView1->topLevelItem(0)->setSelected(true);
        QCOMPARE(editor.CurrentIndexState(), 0);
        add->trigger();
        QCOMPARE(QString::fromStdString((*plotter->functions)[2]->name), name + " 2");

        // Only one function at a time.
        editor.ListView1->selectAll();
        editor.PopupFunctionsPopup();
        QVERIFY(!editor.fnAddDerivative->isEnabled());
        QVERIFY(!editor.fnAddIntegral->isEnabled());
    }

    void viewChangesStillAskNothing() {
        plotter->SetScale(50, 20);
        plotter->SetCentre(3, 4);
        MainForm->ResetClick();
        MainForm->New->trigger();
        QVERIFY(user->messages.isEmpty());
    }
};

QTEST_MAIN(NewUserFunctionsTest)
#include "tst_NewUserFunctions.moc"
