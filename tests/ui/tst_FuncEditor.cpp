#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "DialogFixture.h"
#include "engine/Function.h"
#include "ui/DialogControls.h"
#include "ui/Getfunction.h"
#include "ui/ScriptedInteraction.h"

namespace {

QStringList ListCaptions(const TFuncEditor& editor) {
    QStringList captions;
    for (int i = 0; i < editor.ListView1->topLevelItemCount(); ++i)
        captions << editor.ListView1->topLevelItem(i)->text(0);
    return captions;
}

QStringList FunctionNames() {
    QStringList names;
    for (curvix::MathFunc* function : *plotter->functions)
        names << QString::fromStdString(function->name);
    return names;
}

} // namespace

class FuncEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedInteraction> interaction;
    std::unique_ptr<ViewUnderTest> view;
    std::unique_ptr<TFuncEditor> editor;

    // Gives the view `count` functions f1, f2, ... and rebuilds the list; item 0 is current.
    void MakeFunctions(int count) {
        for (int i = 1; i < count; ++i)
            plotter->functions->Add(new curvix::MathFunc());
        editor->RefreshList();
    }

    void Select(std::initializer_list<int> indexes) {
        editor->ListView1->clearSelection();
        for (int index : indexes)
            editor->ListView1->topLevelItem(index)->setSelected(true);
    }

    void TypeIntoMemo(const QString& text) {
        FocusTo(editor->Memo1);
        editor->Memo1->selectAll();
        QTest::keyClicks(editor->Memo1, text);
    }

    void ExpectListInStep() { QCOMPARE(ListCaptions(*editor), FunctionNames()); }

private Q_SLOTS:
    void init() {
        interaction = std::make_unique<ScriptedInteraction>();
        view = std::make_unique<ViewUnderTest>();
        editor = std::make_unique<TFuncEditor>();
        QVERIFY(ShowActive(editor.get()));
        DocumentModified = false;
    }

    void cleanup() {
        editor.reset();
        view.reset();
        interaction.reset();
    }

    void refreshListShowsTheViewsFunctionsAndSelectsTheFirst() {
        MakeFunctions(3);
        ExpectListInStep();
        QCOMPARE(editor->CurrentIndexState(), 0);
        // Definitions keep CR LF line ends; the memo shows plain line breaks.
        QString stored = QString::fromStdString((*plotter->functions)[0]->text);
        QVERIFY(stored.contains("\r\n"));
        QCOMPARE(editor->Memo1->toPlainText(), stored.replace("\r\n", "\n"));
        QVERIFY(editor->Memo1->isEnabled());
        QVERIFY(!DocumentModified);

        plotter->functions->Clear();
        editor->RefreshList();
        QCOMPARE(editor->ListView1->topLevelItemCount(), 0);
        QCOMPARE(editor->CurrentIndexState(), -1);
        QVERIFY(!editor->Memo1->isEnabled());
        QVERIFY(editor->Memo1->toPlainText().isEmpty());
    }

    void addWithNothingSelectedShowsTheNewFunction() {
        Select({});
        QCOMPARE(editor->CurrentIndexState(), -1);
        editor->fnAddClick();
        ExpectListInStep();
        QCOMPARE(editor->CurrentIndexState(), 1);
        QVERIFY(editor->ListView1->topLevelItem(1)->isSelected());
        QVERIFY(editor->Memo1->isEnabled());
        QVERIFY(DocumentModified);
    }

    void addWithTheFirstSelectedKeepsItShown() {
        (*plotter->functions)[0]->SetText("y=x^3");
        editor->RefreshList();
        editor->fnAddClick();
        ExpectListInStep();
        QCOMPARE(editor->CurrentIndexState(), 0);
        QCOMPARE(editor->Memo1->toPlainText(), QString("y=x^3"));
        QVERIFY(editor->ListView1->topLevelItem(0)->isSelected());
        QVERIFY(editor->ListView1->topLevelItem(1)->isSelected());
    }

    void deleteRemovesExactlyTheSelectedFunctions() {
        MakeFunctions(5);
        Select({0, 2, 4});
        editor->fnDeleteClick();
        ExpectListInStep();
        QCOMPARE(FunctionNames(), QStringList({"f2", "f4"}));
        QCOMPARE(editor->CurrentIndexState(), -1);
        QVERIFY(editor->ListView1->selectedItems().isEmpty());
        QVERIFY(!editor->Memo1->isEnabled());
        QVERIFY(!editor->chkErrorLine->isEnabled());
        QVERIFY(editor->Memo1->toPlainText().isEmpty());
        QVERIFY(editor->edtDomainMin->text().isEmpty());
        QVERIFY(DocumentModified);
        for (curvix::MathFunc* function : *curvix::functionRegistry)
            QVERIFY(function->name == "f2" || function->name == "f4");
    }

    void operationsWithoutCurrentFunctionDoNothing() {
        MakeFunctions(2);
        Select({});
        DocumentModified = false;
        editor->fnMoveUpClick();
        editor->fnMoveDownClick();
        editor->fnDeleteClick();
        interaction->colours.push_back(QColor(1, 2, 3));
        editor->Shape1MouseDown();
        ExpectListInStep();
        QCOMPARE(FunctionNames(), QStringList({"f1", "f2"}));
        QVERIFY(!DocumentModified);
        QCOMPARE(interaction->colours.size(), std::size_t{1});
    }

    void move_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("newIndex");
        QTest::addColumn<bool>("modified");
        QTest::newRow("middle up") << 1 << true << QStringList{"f2", "f1", "f3"} << 0 << true;
        QTest::newRow("middle down") << 1 << false << QStringList{"f1", "f3", "f2"} << 2 << true;
        QTest::newRow("first up") << 0 << true << QStringList{"f1", "f2", "f3"} << 0 << false;
        QTest::newRow("last down") << 2 << false << QStringList{"f1", "f2", "f3"} << 2 << false;
    }

    void move() {
        QFETCH(int, current);
        QFETCH(bool, up);
        MakeFunctions(3);
        Select({current});
        std::string shownText = "y=" + std::to_string(current);
        (*plotter->functions)[current]->SetText(shownText);
        editor->RefreshControls();
        DocumentModified = false;
        up ? editor->fnMoveUpClick() : editor->fnMoveDownClick();
        ExpectListInStep();
        QTEST(FunctionNames(), "order");
        QTEST(editor->CurrentIndexState(), "newIndex");
        QTEST(DocumentModified, "modified");
        QCOMPARE(editor->ListView1->selectedItems().size(), 1);
        if (DocumentModified)
            QCOMPARE(editor->ListView1->currentItem(),
                     editor->ListView1->topLevelItem(editor->CurrentIndexState()));
        QCOMPARE(editor->Memo1->toPlainText().toStdString(), shownText);
    }

    void ctrlArrowsMoveWhileTheListHasTheFocus() {
        MakeFunctions(3);
        Select({2});
        FocusTo(editor->ListView1);
        QTest::keyClick(editor->ListView1, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(FunctionNames(), QStringList({"f1", "f3", "f2"}));
        QTest::keyClick(editor->ListView1, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(FunctionNames(), QStringList({"f3", "f1", "f2"}));
        QTest::keyClick(editor->ListView1, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(FunctionNames(), QStringList({"f1", "f3", "f2"}));
        ExpectListInStep();

        Select({1, 2});
        QTest::keyClick(editor->ListView1, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(FunctionNames(), QStringList({"f1", "f3", "f2"}));
        ExpectListInStep();
    }

    void popupEnablesByTheSelection_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("deleteEnabled");
        QTest::addColumn<bool>("moveEnabled");
        QTest::newRow("none") << QList<int>{} << false << false;
        QTest::newRow("one") << QList<int>{1} << true << true;
        QTest::newRow("two") << QList<int>{0, 2} << true << false;
    }

    void popupEnablesByTheSelection() {
        QFETCH(QList<int>, selected);
        MakeFunctions(3);
        editor->ListView1->clearSelection();
        for (int index : selected)
            editor->ListView1->topLevelItem(index)->setSelected(true);
        editor->PopupFunctionsPopup();
        QVERIFY(editor->fnAdd->isEnabled());
        QTEST(editor->fnDelete->isEnabled(), "deleteEnabled");
        QTEST(editor->fnMoveUp->isEnabled(), "moveEnabled");
        QTEST(editor->fnMoveDown->isEnabled(), "moveEnabled");
    }

    void renameThroughTheCaptionEditor_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("refused");
        QTest::newRow("duplicate in other case") << "F2"
                                                 << "f1" << true;
        QTest::newRow("trailing blank") << "f1 "
                                        << "f1 " << false;
        QTest::newRow("new name") << "speed"
                                  << "speed" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }

    void renameThroughTheCaptionEditor() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, refused);
        MakeFunctions(2);
        Select({0});
        FocusTo(editor->ListView1);
        QTest::keyClick(editor->ListView1, Qt::Key_F2);
        QTRY_VERIFY(editor->CaptionEditOpen());
        auto* line = editor->ListView1->findChild<QLineEdit*>();
        QVERIFY(line);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_VERIFY(!editor->CaptionEditOpen());
        QCOMPARE(editor->ListView1->topLevelItem(0)->text(0), kept);
        QCOMPARE(QString::fromStdString((*plotter->functions)[0]->name), kept);
        QCOMPARE(interaction->messages.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(interaction->messages[0].text,
                     QString("Two functions cannot have the same name."));
            QCOMPARE(interaction->messages[0].caption, QString("Curvix"));
            QCOMPARE(interaction->messages[0].icon, MessageIcon::Stop);
        }
        QCOMPARE(DocumentModified, !refused);
    }

    void f2EditsTheFirstSelectedAndEndsTheEdit() {
        MakeFunctions(3);
        Select({1, 2});
        FocusTo(editor->Memo1);
        QTest::keyClick(editor->ListView1, Qt::Key_F2);
        QTRY_VERIFY(editor->CaptionEditOpen());
        QCOMPARE(editor->ListView1->currentItem(), editor->ListView1->topLevelItem(1));
        auto* line = editor->ListView1->findChild<QLineEdit*>();
        line->selectAll();
        QTest::keyClicks(line, "g");
        QTest::keyClick(line, Qt::Key_F2);
        QTRY_VERIFY(!editor->CaptionEditOpen());
        QCOMPARE(FunctionNames(), QStringList({"f1", "g", "f3"}));
        ExpectListInStep();
    }

    void leavingTheListKeepsOnlyTheCurrentSelected() {
        MakeFunctions(3);
        Select({1, 2});
        FocusTo(editor->ListView1);
        FocusTo(editor->Memo1);
        QCOMPARE(editor->ListView1->selectedItems().size(), 1);
        QVERIFY(editor->ListView1->topLevelItem(1)->isSelected());
    }

    void memoIsCommittedWithCrLfOnLeaving() {
        TypeIntoMemo("a=2");
        QTest::keyClick(editor->Memo1, Qt::Key_Return);
        QTest::keyClicks(editor->Memo1, "y=a*x");
        QVERIFY(DocumentModified);
        int before = view->Redraws();
        FocusTo(editor->ListView1);
        curvix::MathFunc& function = *(*plotter->functions)[0];
        QCOMPARE(function.text, std::string("a=2\r\ny=a*x"));
        QCOMPARE(view->Redraws(), before + 1);
        function.vars.Slot("x")->value = 3;
        function.Evaluate();
        QCOMPARE(static_cast<double>(function.vars.Slot("y")->value), 6.0);

        editor->RefreshControls();
        QCOMPARE(editor->Memo1->toPlainText(), QString("a=2\ny=a*x"));
    }

    void refreshingTheMemoIsNotAnEdit() {
        MakeFunctions(2);
        Select({1});
        QVERIFY(!DocumentModified);
        QVERIFY(!editor->RedrawPending());
    }

    void withAutomaticRedrawUpDrawRedrawsOnce() {
        editor->sbAutoRedraw->click();
        QVERIFY(!editor->sbAutoRedraw->isChecked());
        int before = view->Redraws();
        TypeIntoMemo("y=2*x");
        FocusTo(editor->ListView1);
        QCOMPARE((*plotter->functions)[0]->text, std::string("y=2*x"));
        QCOMPARE(view->Redraws(), before);
        QVERIFY(editor->RedrawPending());
        editor->Draw->click();
        QCOMPARE(view->Redraws(), before + 1);
        editor->Draw->click();
        QCOMPARE(view->Redraws(), before + 1);

        editor->radPlotWhere2->click();
        QCOMPARE(view->Redraws(), before + 1);
        editor->sbAutoRedraw->click();
        QCOMPARE(view->Redraws(), before + 2);
        editor->sbAutoRedraw->click();
        editor->sbAutoRedraw->click();
        QCOMPARE(view->Redraws(), before + 2);
    }

    void drawCommitsTheMemoThatHasTheFocus() {
        editor->sbAutoRedraw->click();
        TypeIntoMemo("y=5");
        int before = view->Redraws();
        editor->DrawClick();
        QCOMPARE((*plotter->functions)[0]->text, std::string("y=5"));
        QCOMPARE(view->Redraws(), before + 1);
        QVERIFY(!editor->RedrawPending());
    }

    void escapeCommitsAndRedrawsAlsoWithAutomaticRedrawUp() {
        editor->sbAutoRedraw->click();
        TypeIntoMemo("y=7");
        int before = view->Redraws();
        QTest::keyClick(editor->Memo1, Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QCOMPARE((*plotter->functions)[0]->text, std::string("y=7"));
        QCOMPARE(view->Redraws(), before + 1);

        QVERIFY(ShowActive(editor.get()));
        QCOMPARE(editor->focusWidget(), static_cast<QWidget*>(editor->Memo1));
        before = view->Redraws();
        editor->BtnClose->click();
        QVERIFY(!editor->isVisible());
        QCOMPARE(view->Redraws(), before);
    }

    void switchingToAnotherWindowTakesWhatWasTyped() {
        TypeIntoMemo("y=3*x");
        QWidget mainWindow;
        QVERIFY(ShowActive(&mainWindow));
        QCOMPARE((*plotter->functions)[0]->text, std::string("y=3*x"));

        QVERIFY(ShowActive(editor.get()));
        editor->radPlotWhere1->click();
        FocusTo(editor->edtDomainMax);
        editor->edtDomainMax->setText("7");
        QVERIFY(ShowActive(&mainWindow));
        QCOMPARE(static_cast<double>((*plotter->functions)[0]->domainMax), 7.0);
        QVERIFY(DocumentModified);
    }

    void swatchCommitsTheMemoAndSetsTheColour() {
        TypeIntoMemo("y=1");
        interaction->colours.push_back(QColor(10, 20, 30));
        DocumentModified = false;
        editor->Shape1MouseDown();
        curvix::MathFunc& function = *(*plotter->functions)[0];
        QCOMPARE(function.text, std::string("y=1"));
        QCOMPARE(function.colour, std::uint32_t{0x1E140A});
        QCOMPARE(editor->Shape1->Fill(), QColor(10, 20, 30));
        QVERIFY(DocumentModified);

        DocumentModified = false;
        interaction->colours.push_back(std::nullopt);
        editor->Shape1MouseDown();
        QCOMPARE(function.colour, std::uint32_t{0x1E140A});
        QVERIFY(!DocumentModified);
    }

    void pictureChangesRedrawOnce() {
        curvix::MathFunc& function = *(*plotter->functions)[0];
        int before = view->Redraws();
        editor->radPlotWhere2->click();
        QCOMPARE(function.plotWhere, std::int32_t{curvix::pwDoNotPlot});
        editor->rdgPlotModifierItems->button(curvix::pmDifferentiate)->click();
        QCOMPARE(function.plotModifier, std::int32_t{curvix::pmDifferentiate});
        QCOMPARE(view->Redraws(), before + 2);
        // Clicking the option that is already chosen chooses nothing.
        editor->radPlotWhere2->click();
        editor->rdgPlotModifierItems->button(curvix::pmDifferentiate)->click();
        QCOMPARE(view->Redraws(), before + 2);
        QVERIFY(!editor->edtC->isEnabled());
        QVERIFY(!editor->edtDomainMin->isEnabled());

        bool wasErrorLine = function.errorLine;
        editor->chkErrorLine->click();
        QCOMPARE(function.errorLine, !wasErrorLine);
        QCOMPARE(view->Redraws(), before + 3);
        QVERIFY(DocumentModified);
    }

    void dependentBoxesFollowTheirButtons() {
        editor->radPlotWhere1->click();
        QVERIFY(editor->edtDomainMin->isEnabled());
        QVERIFY(editor->edtDomainMax->isEnabled());
        editor->rdgPlotModifierItems->button(curvix::pmIntegrate)->click();
        QVERIFY(editor->edtC->isEnabled());
        editor->fnAddClick();
        Select({1});
        QVERIFY(!editor->edtDomainMin->isEnabled());
        QVERIFY(!editor->edtC->isEnabled());
        Select({0});
        QVERIFY(editor->edtDomainMin->isEnabled());
        QVERIFY(editor->edtC->isEnabled());
    }

    void numberBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters in the minimum") << "edtDomainMin"
                                                << "abc" << -100.0 << "-100";
        QTest::newRow("empty maximum") << "edtDomainMax"
                                       << "" << 100.0 << "100";
        QTest::newRow("exponent in C") << "edtC"
                                       << "1e3" << 1000.0 << "1000";
        QTest::newRow("empty C") << "edtC"
                                 << "" << 0.0 << "0";
        QTest::newRow("large maximum") << "edtDomainMax"
                                       << "1e20" << 1e20 << "1E20";
        QTest::newRow("fraction") << "edtDomainMin"
                                  << " -0.25 " << -0.25 << "-0.25";
        // Beyond the range of the numbers: not a number, like any text that does not convert.
        QTest::newRow("overflowing maximum") << "edtDomainMax"
                                             << "1e5000" << 100.0 << "100";
        QTest::newRow("overflowing minimum") << "edtDomainMin"
                                             << "-1e5000" << -100.0 << "-100";
    }

    void numberBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        editor->radPlotWhere1->click();
        editor->rdgPlotModifierItems->button(curvix::pmIntegrate)->click();
        auto* edit = editor->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        DocumentModified = false;
        FocusTo(edit);
        edit->setText(typed);
        FocusTo(editor->ListView1);
        curvix::MathFunc& function = *(*plotter->functions)[0];
        long double value = box == "edtDomainMin"   ? function.domainMin
                            : box == "edtDomainMax" ? function.domainMax
                                                    : function.constantC;
        QCOMPARE(static_cast<double>(value), stored);
        QCOMPARE(edit->text(), shown);
        QVERIFY(DocumentModified);
    }

    void domainBoxesShowAConsistentPair() {
        editor->radPlotWhere1->click();
        curvix::MathFunc& function = *(*plotter->functions)[0];
        editor->edtDomainMax->setText("100");
        editor->edtDomainMin->setText("200");
        editor->edtExit(editor->edtDomainMin);
        QCOMPARE(editor->edtDomainMin->text(), QString("200"));
        QCOMPARE(editor->edtDomainMax->text(), QString("200"));
        QCOMPARE(static_cast<double>(function.domainMin), 200.0);
        QCOMPARE(static_cast<double>(function.domainMax), 100.0);

        editor->edtDomainMax->setText("-5");
        editor->edtExit(editor->edtDomainMax);
        QCOMPARE(editor->edtDomainMin->text(), QString("-5"));
        QCOMPARE(static_cast<double>(function.domainMax), -5.0);
        QCOMPARE(static_cast<double>(function.domainMin), 200.0);
    }

    void numbersFollowTheLocalesDecimalSeparator() {
        QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        editor->radPlotWhere1->click();
        curvix::MathFunc& function = *(*plotter->functions)[0];
        editor->edtDomainMin->setText("-1,5");
        editor->edtExit(editor->edtDomainMin);
        editor->edtDomainMax->setText("2.25");
        editor->edtExit(editor->edtDomainMax);
        QLocale::setDefault(previous);
        QCOMPARE(static_cast<double>(function.domainMin), -1.5);
        QCOMPARE(static_cast<double>(function.domainMax), 2.25);
        QCOMPARE(editor->edtDomainMin->text(), QString("-1,5"));
        QCOMPARE(editor->edtDomainMax->text(), QString("2,25"));
    }

    void tabFollowsTheDesignedOrder() {
        editor->radPlotWhere1->click();
        editor->rdgPlotModifierItems->button(curvix::pmIntegrate)->click();
        // A group of options is one stop of the Tab key: the option that is chosen.
        QCOMPARE(TabChain(editor->ListView1),
                 QStringList({"Memo1", "radPlotWhere1", "edtDomainMin", "edtDomainMax",
                              "rdgPlotModifierItem2", "chkErrorLine", "Draw", "BtnClose", "edtC"}));
        editor->radPlotWhere2->click();
        editor->rdgPlotModifierItems->button(curvix::pmNone)->click();
        QCOMPARE(TabChain(editor->ListView1),
                 QStringList({"Memo1", "radPlotWhere2", "rdgPlotModifierItem0", "chkErrorLine",
                              "Draw", "BtnClose"}));
        FocusTo(editor->radPlotWhere2);
        QTest::keyClick(editor->radPlotWhere2, Qt::Key_Up);
        QVERIFY(editor->radPlotWhere1->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor->radPlotWhere1));
    }

    void layoutFollowsTheWindowSize_data() {
        QTest::addColumn<int>("outerWidth");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("listHeight");
        QTest::addColumn<int>("memoWidth");
        QTest::addColumn<int>("closeLeft");
        QTest::addColumn<int>("closeTop");
        QTest::newRow("design size") << 441 << 277 << 129 << 233 << 352 << 216;
        QTest::newRow("narrow") << 300 << 277 << 129 << 233 << 352 << 216;
        QTest::newRow("low") << 441 << 150 << 44 << 233 << 352 << 131;
        QTest::newRow("large") << 641 << 377 << 229 << 433 << 552 << 316;
    }

    void layoutFollowsTheWindowSize() {
        QFETCH(int, outerWidth);
        QFETCH(int, outerHeight);
        editor->resize(outerWidth - TFuncEditor::kFrameWidth,
                       outerHeight - TFuncEditor::kFrameHeight);
        editor->FormResize();
        QTEST(editor->ListView1->height(), "listHeight");
        QTEST(editor->Memo1->height(), "listHeight");
        QTEST(editor->Memo1->width(), "memoWidth");
        QTEST(editor->BtnClose->x(), "closeLeft");
        QTEST(editor->BtnClose->y(), "closeTop");
        QCOMPARE(editor->Draw->x(), editor->BtnClose->x() + 24);
        QCOMPARE(editor->chkErrorLine->x() + editor->chkErrorLine->width(),
                 editor->BtnClose->x() + 73);
        QCOMPARE(editor->edtC->y(), editor->BtnClose->y() + 4);
        QCOMPARE(editor->ListView1->width(), 177);
        QCOMPARE(editor->GroupBox1->x(), 8);
    }

    void noSequenceLeavesListAndFunctionsOutOfStep() {
        MakeFunctions(4);
        Select({1, 3});
        editor->fnAddClick();
        ExpectListInStep();
        Select({2});
        editor->fnMoveDownClick();
        ExpectListInStep();
        Select({0, 4});
        editor->fnDeleteClick();
        ExpectListInStep();
        editor->fnAddClick();
        editor->fnMoveUpClick();
        ExpectListInStep();
        Select({0, 1, 2, 3});
        editor->fnDeleteClick();
        editor->fnAddClick();
        ExpectListInStep();
        QCOMPARE(editor->CurrentIndexState(), 0);
    }
};

QTEST_MAIN(FuncEditorTest)
#include "tst_FuncEditor.moc"
