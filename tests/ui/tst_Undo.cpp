// Undo and redo in the main window's Edit menu: every kind of change to the document taken back
// and made again, each time with the document's bytes compared to what they were before and
// after; the names the menu gives; the modified state; and fresh histories on New and Load.

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "ProgramFixture.h"
#include "document/Document.h"
#include "engine/Function.h"
#include "engine/Uservars.h"
#include "plot/Plotter.h"
#include "tests/document/AllocationLimit.h"
#include "ui/Getfunction.h"
#include "ui/Mainunit.h"
#include "ui/Optionsunit.h"
#include "ui/ParametersWindow.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Settingsunit.h"
#include "ui/Windows.h"

namespace {

QByteArray DocumentNow() {
    return QByteArray::fromStdString(
        curvix::DocumentBytes(*plotter, MainForm->ClientHeight(), MainForm->ClientWidth()));
}

QStringList ListCaptions() {
    QStringList captions;
    for (int i = 0; i < FuncEditor->ListView1->topLevelItemCount(); ++i)
        captions << FuncEditor->ListView1->topLevelItem(i)->text(0);
    return captions;
}

QStringList FunctionNames() {
    QStringList names;
    for (curvix::MathFunc* function : *plotter->functions)
        names << QString::fromStdString(function->name);
    return names;
}

void Select(std::initializer_list<int> indexes) {
    FuncEditor->ListView1->clearSelection();
    for (int index : indexes)
        FuncEditor->ListView1->topLevelItem(index)->setSelected(true);
}

// Moves the focus as a click of the user does, so that the control that had it is left.
void FocusTo(QWidget* control) {
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void TypeInto(QLineEdit* box, const QString& text) {
    FocusTo(box);
    box->selectAll();
    QTest::keyClicks(box, text);
    FocusTo(FuncEditor->ListView1);
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    QString Path(const QString& name) const { return folder->filePath(name); }

    void LoadFile(const QString& path) {
        user->AnswerFile(path);
        MainForm->LoadClick();
    }

    // A document of three functions: f1 plotted in a domain and integrated, f2 and f3 plain.
    void MakeStartDocument() {
        plotter->functions->Add(new curvix::MathFunc());
        plotter->functions->Add(new curvix::MathFunc());
        curvix::MathFunc* first = (*plotter->functions)[0];
        first->plotWhere = curvix::pwDomain;
        first->plotModifier = curvix::pmIntegrate;
        (*plotter->functions)[1]->SetText("y=x^2");
        (*plotter->functions)[2]->SetText("y=sin(x)");
        user->AnswerFile(Path("start.pvx"));
        MainForm->SaveAsClick();
        LoadFile(Path("start.pvx"));
        QCOMPARE(FunctionNames(), QStringList({"f1", "f2", "f3"}));
        QVERIFY(!DocumentModified);
    }

private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        FuncEditor->show();
        QVERIFY(QTest::qWaitForWindowExposed(FuncEditor));
        MakeStartDocument();
        user->messages.clear();
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
    }

    void editMenuSitsBetweenFileAndGraphWithItsShortcuts() {
        QStringList menus;
        for (QAction* item : MainForm->menuBar()->actions())
            menus << item->text();
        QCOMPARE(menus, QStringList({"&File", "&Edit", "&Graph", "&View", "&Help"}));
        QCOMPARE(MainForm->Undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(MainForm->Redo->shortcuts(),
                 QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Y),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        QCOMPARE(MainForm->PreviousView->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
        QCOMPARE(MainForm->NextView->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Right));
        // A loaded document has nothing to undo or redo.
        QVERIFY(!MainForm->Undo->isEnabled());
        QVERIFY(!MainForm->Redo->isEnabled());
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo"));
        QCOMPARE(MainForm->Redo->text(), QStringLiteral("&Redo"));
    }

    void everyKindOfChangeIsUndoneAndRedoneByteForByte_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("changesContent");
        const char* const names[][3] = {
            {"add", "Add f4", "1"},
            {"delete one", "Delete f2", "1"},
            {"delete several", "Delete 2 Functions", "1"},
            {"move up", "Move f2 Up", "1"},
            {"move down", "Move f2 Down", "1"},
            {"rename", "Rename f2", "1"},
            {"typing", "Typing in f1", "1"},
            {"colour", "Colour of f1", "1"},
            {"error line", "Error Line of f1", "1"},
            {"where to plot", "Where to Plot f1", "1"},
            {"domain minimum", "Domain of f1", "1"},
            {"domain maximum", "Domain of f1", "1"},
            {"modifier", "Modifier of f1", "1"},
            {"C", "C of f1", "1"},
            {"options", "Options", "1"},
            {"plot settings", "Plot Settings", "0"},
            {"a name with an ampersand", "Rename f2", "1"},
        };
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i][0]) << i << QString(names[i][1]) << (names[i][2][0] == '1');
    }

    void everyKindOfChangeIsUndoneAndRedoneByteForByte() {
        QFETCH(int, change);
        QFETCH(QString, label);
        QFETCH(bool, changesContent);
        const std::function<void()> changes[] = {
            [] { FuncEditor->fnAddClick(); },
            [] {
                Select({1});
                FuncEditor->fnDeleteClick();
            },
            [] {
                Select({0, 2});
                FuncEditor->fnDeleteClick();
            },
            [] {
                Select({1});
                FuncEditor->fnMoveUpClick();
            },
            [] {
                Select({1});
                FuncEditor->fnMoveDownClick();
            },
            [] { FuncEditor->ListView1Edited(1, "g"); },
            [] {
                FocusTo(FuncEditor->Memo1);
                FuncEditor->Memo1->selectAll();
                QTest::keyClicks(FuncEditor->Memo1, "y=cos(x)/2");
                FocusTo(FuncEditor->ListView1);
            },
            [this] {
                user->colours.push_back(QColor(10, 20, 30));
                FuncEditor->Shape1MouseDown();
            },
            [] { FuncEditor->chkErrorLine->click(); },
            [] { FuncEditor->radPlotWhere2->click(); },
            [] { TypeInto(FuncEditor->edtDomainMin, "-3.25"); },
            [] { TypeInto(FuncEditor->edtDomainMax, "7"); },
            [] { FuncEditor->rdgPlotModifierItems->button(curvix::pmDifferentiate)->click(); },
            [] { TypeInto(FuncEditor->edtC, "1e3"); },
            [] {
                OptionsForm->show();
                OptionsForm->chkDrawBorder->click();
                OptionsForm->btnApply->click();
            },
            [] {
                SettingsForm->show();
                SettingsForm->Edit3->setText("250");
                SettingsForm->Edit2->setText("-1.5");
                SettingsForm->BtnSet->click();
            },
            [] { FuncEditor->ListView1Edited(1, "a&b"); },
        };
        const QByteArray before = DocumentNow();
        changes[change]();
        const QByteArray after = DocumentNow();
        QVERIFY(after != before);
        QVERIFY(MainForm->Undo->isEnabled());
        QCOMPARE(MainForm->Undo->text(), "&Undo " + QString(label).replace("&", "&&"));

        for (int round = 0; round < 2; ++round) {
            MainForm->Undo->trigger();
            QCOMPARE(DocumentNow(), before);
            QVERIFY(!DocumentModified);
            QVERIFY(!MainForm->Undo->isEnabled());
            QCOMPARE(MainForm->Redo->text(), "&Redo " + QString(label).replace("&", "&&"));
            QCOMPARE(ListCaptions(), FunctionNames());

            MainForm->Redo->trigger();
            QCOMPARE(DocumentNow(), after);
            QCOMPARE(DocumentModified, changesContent);
            QVERIFY(!MainForm->Redo->isEnabled());
            QCOMPARE(ListCaptions(), FunctionNames());
        }
    }

    void stepsAreUndoneInTurnBackToTheLoadedDocument() {
        const QByteArray loaded = DocumentNow();
        Select({1});
        FuncEditor->fnDeleteClick();
        const QByteArray deleted = DocumentNow();
        Select({0});
        FuncEditor->chkErrorLine->click();
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Error Line of f1"));
        MainForm->Undo->trigger();
        QCOMPARE(DocumentNow(), deleted);
        QVERIFY(DocumentModified);
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Delete f2"));
        MainForm->Undo->trigger();
        QCOMPARE(DocumentNow(), loaded);
        QVERIFY(!DocumentModified);
        // The function that came back is the one the editor shows.
        QCOMPARE(FuncEditor->CurrentIndexState(), 1);
        QCOMPARE(FuncEditor->Memo1->toPlainText(), QStringLiteral("y=x^2"));
    }

    void aFunctionWithoutANameIsStillNamedInTheMenu() {
        FuncEditor->ListView1Edited(1, "");
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Rename f2"));
        Select({1});
        FuncEditor->chkErrorLine->click();
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Error Line of Unnamed Function"));
        FuncEditor->fnDeleteClick();
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Delete Unnamed Function"));
        MainForm->Undo->trigger();
        QCOMPARE(MainForm->Redo->text(), QStringLiteral("&Redo Delete Unnamed Function"));
    }

    void undoThatRunsOutOfMemoryKeepsTheDocumentAndItsPlaceInTheHistory() {
        // A definition larger than the memory that is left when the step is undone.
        std::string large;
        while (large.size() < (300 << 10))
            large += "// a comment line, one of many\r\n";
        large += "y=x^2";
        Select({1});
        FuncEditor->Memo1->setFocus();
        FuncEditor->Memo1->setPlainText(QString::fromStdString(large));
        FocusTo(FuncEditor->ListView1);
        const QByteArray withLarge = DocumentNow();
        Select({1});
        FuncEditor->fnDeleteClick();
        const QByteArray deleted = DocumentNow();
        {
            curvix::testing::AllocationLimit limit(256 << 10);
            MainForm->Undo->trigger();
        }
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(user->messages[0].text,
                 QStringLiteral("Not enough memory to undo or redo this step."));
        QCOMPARE(DocumentNow(), deleted);
        QCOMPARE(ListCaptions(), FunctionNames());
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Delete f2"));
        QVERIFY(!MainForm->Redo->isEnabled());

        MainForm->Undo->trigger();
        QCOMPARE(DocumentNow(), withLarge);
        QCOMPARE(ListCaptions(), FunctionNames());
    }

    void aNewChangeDropsWhatCouldBeRedone() {
        FuncEditor->fnAddClick();
        MainForm->Undo->trigger();
        QVERIFY(MainForm->Redo->isEnabled());
        FuncEditor->chkErrorLine->click();
        QVERIFY(!MainForm->Redo->isEnabled());
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Error Line of f1"));
    }

    void aStretchOfTypingIsOneStep() {
        const QByteArray before = DocumentNow();
        FocusTo(FuncEditor->Memo1);
        FuncEditor->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(FuncEditor->Memo1, "+1");
        QTest::keyClick(FuncEditor->Memo1, Qt::Key_Backspace);
        QTest::keyClicks(FuncEditor->Memo1, "2");
        FocusTo(FuncEditor->ListView1);
        QVERIFY(QString::fromStdString((*plotter->functions)[0]->text).endsWith("y=x+2"));
        MainForm->Undo->trigger();
        QCOMPARE(DocumentNow(), before);
        QVERIFY(!MainForm->Undo->isEnabled());
    }

    void leavingTheBoxUnchangedMakesNoStep() {
        FocusTo(FuncEditor->Memo1);
        FocusTo(FuncEditor->ListView1);
        TypeInto(FuncEditor->edtC, FuncEditor->edtC->text());
        QVERIFY(!MainForm->Undo->isEnabled());
    }

    void undoingADeleteAfterSavingMarksTheDocumentModifiedAgain() {
        Select({1});
        FuncEditor->fnDeleteClick();
        const QByteArray deleted = DocumentNow();
        MainForm->SaveClick();
        QVERIFY(!DocumentModified);
        MainForm->Undo->trigger();
        QCOMPARE(FunctionNames(), QStringList({"f1", "f2", "f3"}));
        QVERIFY(DocumentModified);
        MainForm->Redo->trigger();
        QCOMPARE(DocumentNow(), deleted);
        QVERIFY(!DocumentModified);
        // Back at what was saved, closing asks nothing.
        QVERIFY(MainForm->QuerySave());
        QVERIFY(user->messages.isEmpty());
    }

    void undoingBackToTheLoadedStateAsksNothingOnNew() {
        FuncEditor->fnAddClick();
        FuncEditor->chkErrorLine->click();
        MainForm->Undo->trigger();
        MainForm->Undo->trigger();
        QVERIFY(!DocumentModified);
        MainForm->NewClick();
        QVERIFY(user->messages.isEmpty());
        QVERIFY(!MainForm->Undo->isEnabled());
        QVERIFY(!MainForm->Redo->isEnabled());
    }

    void newAndLoadStartAFreshHistory() {
        FuncEditor->fnAddClick();
        MainForm->Undo->trigger();
        FuncEditor->fnAddClick();
        user->answers.push_back(MessageAnswer::No);
        LoadFile(Path("start.pvx"));
        QVERIFY(!MainForm->Undo->isEnabled());
        QVERIFY(!MainForm->Redo->isEnabled());

        FuncEditor->fnAddClick();
        user->answers.push_back(MessageAnswer::No);
        MainForm->NewClick();
        QVERIFY(!MainForm->Undo->isEnabled());
    }

    void aChangeThatWasNotNamedIsStillUndoneOnItsOwn() {
        const QByteArray before = DocumentNow();
        FuncEditor->fnAddClick();
        const QByteArray added = DocumentNow();
        plotter->drawMinorGrid = !plotter->drawMinorGrid;
        const QByteArray unnamed = DocumentNow();
        MainForm->Undo->trigger();
        QCOMPARE(DocumentNow(), added);
        MainForm->Undo->trigger();
        QCOMPARE(DocumentNow(), before);
        MainForm->Redo->trigger();
        MainForm->Redo->trigger();
        QCOMPARE(DocumentNow(), unnamed);
    }

    void theUndoKeysReachTheMenuFromABoxWithNothingOfItsOwnToTakeBack() {
        const QByteArray before = DocumentNow();
        FuncEditor->chkErrorLine->click();
        const QByteArray after = DocumentNow();
        FuncEditor->activateWindow();
        FocusTo(FuncEditor->Memo1);
        FuncEditor->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(FuncEditor->Memo1, "+1");
        const QString typed = FuncEditor->Memo1->toPlainText();
        // While the box has typing of its own, the keys take that back, not the document's step.
        QTest::keyClick(FuncEditor->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(FuncEditor->Memo1->toPlainText() != typed);
        QCOMPARE(DocumentNow(), after);
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Error Line of f1"));
        while (FuncEditor->Memo1->document()->isUndoAvailable())
            QTest::keyClick(FuncEditor->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(DocumentNow(), after);

        QTest::keyClick(FuncEditor->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(DocumentNow(), before);
        QTest::keyClick(FuncEditor->Memo1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(DocumentNow(), after);
        FocusTo(FuncEditor->edtC);
        QTest::keyClick(FuncEditor->edtC, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(DocumentNow(), before);
        QTest::keyClick(FuncEditor->edtC, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(DocumentNow(), after);
    }

    void undoKeepsTheOptionsNotYetAppliedUnlessItTakesOptionsBack() {
        OptionsForm->show();
        const bool border = plotter->drawBorder;
        OptionsForm->chkAxisX->click();
        OptionsForm->btnApply->click();
        FuncEditor->chkErrorLine->click();
        OptionsForm->chkDrawBorder->click();
        MainForm->Undo->trigger();
        QCOMPARE(OptionsForm->chkDrawBorder->isChecked(), !border);
        QVERIFY(OptionsForm->btnReset->isEnabled());

        MainForm->Undo->trigger();
        QCOMPARE(OptionsForm->chkAxisX->isChecked(), plotter->drawAxisX);
        QCOMPARE(OptionsForm->chkDrawBorder->isChecked(), border);
        QVERIFY(!OptionsForm->btnReset->isEnabled());
    }

    void parameterChangesAreUndoneWithTheValueTheyGaveTheGlobal() {
        curvix::globalVars.Set("k", 0.5L);
        Select({2});
        FocusTo(FuncEditor->Memo1);
        FuncEditor->Memo1->selectAll();
        QTest::keyClicks(FuncEditor->Memo1, "y=sin(_k*x)");
        FocusTo(FuncEditor->ListView1);
        MainForm->ParametersClick();
        ParametersWindow* window = MainForm->ParametersForm();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->Names(), QStringList({"_k"}));
        const QByteArray defined = DocumentNow();

        window->SetValue("_k", 2);
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Value of _k"));
        const QByteArray typed = DocumentNow();
        auto* slider = window->findChild<QSlider*>("sldValue_k");
        for (int position : {3, 4, 5})
            slider->setValue(position);
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Slide _k"));
        const QByteArray slid = DocumentNow();
        const long double slidValue = curvix::globalVars.Get("k");

        MainForm->Undo->trigger();
        QCOMPARE(DocumentNow(), typed);
        QCOMPARE(curvix::globalVars.Get("k"), 2.0L);
        MainForm->Undo->trigger();
        QCOMPARE(DocumentNow(), defined);
        // No parameter is stored any more: the global draws with the value it had before.
        QCOMPARE(curvix::globalVars.Get("k"), 0.5L);
        QCOMPARE(window->Shown("_k").value, 0.5L);
        MainForm->Redo->trigger();
        MainForm->Redo->trigger();
        QCOMPARE(DocumentNow(), slid);
        QCOMPARE(curvix::globalVars.Get("k"), slidValue);

        // A sweep is one step, and undo ends it before taking it back.
        window->Play("_k");
        QTRY_VERIFY(window->SweepFrames() >= 3);
        MainForm->Undo->trigger();
        QVERIFY(window->Sweeping().empty());
        QCOMPARE(DocumentNow(), slid);
        QCOMPARE(MainForm->Redo->text(), QStringLiteral("&Redo Sweep _k"));
        QCOMPARE(MainForm->Undo->text(), QStringLiteral("&Undo Slide _k"));
    }

    void undoKeepsTheViewAndTheWindowSize() {
        FuncEditor->fnAddClick();
        plotter->SetScale(321, 45);
        plotter->SetCentre(17, -3);
        MainForm->SetClientSize(300, 420);
        const QByteArray moved = DocumentNow();
        MainForm->Undo->trigger();
        MainForm->Redo->trigger();
        QCOMPARE(DocumentNow(), moved);
    }
};

QTEST_MAIN(UndoTest)
#include "tst_Undo.moc"
