#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "DialogFixture.h"
#include "ui/DialogControls.h"
#include "ui/Optionsunit.h"
#include "ui/ScriptedInteraction.h"

class OptionsFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedInteraction> interaction;
    std::unique_ptr<ViewUnderTest> view;
    std::unique_ptr<TOptionsForm> form;

    void ChooseColour(QWidget* pressed, const QColor& colour) {
        interaction->colours.push_back(colour);
        QTest::mousePress(pressed, Qt::LeftButton);
    }

private Q_SLOTS:
    void init() {
        interaction = std::make_unique<ScriptedInteraction>();
        view = std::make_unique<ViewUnderTest>();
        form = std::make_unique<TOptionsForm>();
        QVERIFY(ShowActive(form.get()));
    }

    void cleanup() {
        form.reset();
        view.reset();
        interaction.reset();
    }

    void showingLoadsTheViewsValues() {
        QCOMPARE(form->Shape1->Fill(), QColor(249, 255, 249));
        QCOMPARE(form->Shape2->Fill(), QColor(0, 128, 0));
        QCOMPARE(form->Shape3->Fill(), QColor(128, 255, 128));
        QCOMPARE(form->Shape4->Fill(), QColor(224, 255, 224));
        QCOMPARE(form->Shape5->Fill(), QColor(255, 0, 0));
        QVERIFY(!form->chkDrawBorder->isChecked());
        for (QCheckBox* box :
             {form->chkAxisX, form->chkAxisY, form->chkMajor, form->chkMinor, form->chkErrors})
            QVERIFY(box->isChecked());
        QVERIFY(!form->btnReset->isEnabled());
    }

    void tabVisitsTheCheckBoxesThenTheButtons() {
        form->chkDrawBorder->click();
        QCOMPARE(TabChain(form->chkDrawBorder),
                 QStringList({"chkAxisX", "chkAxisY", "chkMajor", "chkMinor", "chkErrors",
                              "btnApply", "btnReset", "btnCancel"}));
    }

    void axesColourDerivesBothGridColours() {
        ChooseColour(form->Shape1, Qt::white);
        ChooseColour(form->Shape2, Qt::black);
        QCOMPARE(form->Shape3->Fill(), QColor(170, 170, 170));
        QCOMPARE(form->Shape4->Fill(), QColor(223, 223, 223));
        QCOMPARE(view->view.axesColour, curvix::Colour{0x008000});
        QCOMPARE(view->view.backgroundColour, curvix::Colour{0xF9FFF9});
        QVERIFY(form->btnReset->isEnabled());

        form->btnApply->click();
        QCOMPARE(view->view.backgroundColour, curvix::Colour{0xFFFFFF});
        QCOMPARE(view->view.axesColour, curvix::Colour{0});
        QCOMPARE(view->view.majorGridColour, curvix::Colour{0xAAAAAA});
        QCOMPARE(view->view.minorGridColour, curvix::Colour{0xDFDFDF});
    }

    void majorGridColourDerivesTheMinorOnly() {
        ChooseColour(form->Shape3, QColor(128, 255, 128));
        QCOMPARE(form->Shape4->Fill(), QColor(218, 255, 218));
        QCOMPARE(form->Shape2->Fill(), QColor(0, 128, 0));
    }

    void otherColoursChangeOnlyTheirOwnSwatch() {
        ChooseColour(form->Shape1, QColor(1, 2, 3));
        ChooseColour(form->Shape4, QColor(4, 5, 6));
        ChooseColour(form->Shape5, QColor(7, 8, 9));
        QCOMPARE(form->Shape1->Fill(), QColor(1, 2, 3));
        QCOMPARE(form->Shape2->Fill(), QColor(0, 128, 0));
        QCOMPARE(form->Shape3->Fill(), QColor(128, 255, 128));
        QCOMPARE(form->Shape4->Fill(), QColor(4, 5, 6));
        QCOMPARE(form->Shape5->Fill(), QColor(7, 8, 9));
    }

    void labelOpensItsRowsColour_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("swatch");
        QTest::newRow("background") << "Label4"
                                    << "Shape1";
        QTest::newRow("axes") << "Label1"
                              << "Shape2";
        QTest::newRow("major") << "Label2"
                               << "Shape3";
        QTest::newRow("minor") << "Label3"
                               << "Shape4";
        QTest::newRow("error") << "Label5"
                               << "Shape5";
    }

    void labelOpensItsRowsColour() {
        QFETCH(QString, label);
        QFETCH(QString, swatch);
        auto* text = form->findChild<QLabel*>(label);
        auto* fill = form->findChild<ColourSwatch*>(swatch);
        ChooseColour(text, QColor(40, 50, 60));
        QCOMPARE(fill->Fill(), QColor(40, 50, 60));
        QCOMPARE(interaction->colours.size(), std::size_t{0});
    }

    void clickingAxesTextDerivesLikeTheSwatch() {
        ChooseColour(form->Shape1, Qt::white);
        ChooseColour(form->Label1, Qt::black);
        QCOMPARE(form->Shape3->Fill(), QColor(170, 170, 170));
        QCOMPARE(form->Shape4->Fill(), QColor(223, 223, 223));
    }

    void cancelledChoiceChangesNothing() {
        interaction->colours.push_back(std::nullopt);
        QTest::mousePress(form->Shape2, Qt::RightButton);
        QCOMPARE(form->Shape2->Fill(), QColor(0, 128, 0));
        QCOMPARE(form->Shape3->Fill(), QColor(128, 255, 128));
        QVERIFY(!form->btnReset->isEnabled());

        form->chkMinor->click();
        interaction->colours.push_back(std::nullopt);
        QTest::mousePress(form->Shape5, Qt::LeftButton);
        QVERIFY(form->btnReset->isEnabled());
    }

    void applyWithoutChangesIsIgnored() {
        int before = view->Redraws();
        form->btnApply->click();
        QCOMPARE(view->Redraws(), before);
        QVERIFY(!DocumentModified);
    }

    void tickAndUntickStillApplies() {
        form->chkDrawBorder->click();
        form->chkDrawBorder->click();
        QVERIFY(form->btnReset->isEnabled());
        int before = view->Redraws();
        form->btnApply->click();
        QCOMPARE(view->Redraws(), before + 1);
        QVERIFY(DocumentModified);
        QVERIFY(!form->btnReset->isEnabled());
        QVERIFY(!view->view.drawBorder);
    }

    void applyWritesEveryFlag() {
        for (QCheckBox* box : {form->chkDrawBorder, form->chkAxisX, form->chkAxisY, form->chkMajor,
                               form->chkMinor, form->chkErrors})
            box->click();
        form->btnApply->click();
        curvix::Plotter& plot = view->view;
        QVERIFY(plot.drawBorder);
        QVERIFY(!plot.drawAxisX);
        QVERIFY(!plot.drawAxisY);
        QVERIFY(!plot.drawMajorGrid);
        QVERIFY(!plot.drawMinorGrid);
        QVERIFY(!plot.drawErrorLines);
    }

    void revertReloadsTheView() {
        ChooseColour(form->Shape5, QColor(9, 9, 9));
        form->chkAxisY->click();
        form->btnReset->click();
        QCOMPARE(form->Shape5->Fill(), QColor(255, 0, 0));
        QVERIFY(form->chkAxisY->isChecked());
        QVERIFY(!form->btnReset->isEnabled());
    }

    void reshowingDiscardsUnappliedChanges() {
        form->chkErrors->click();
        ChooseColour(form->Shape1, QColor(0, 0, 99));
        form->btnCancel->click();
        QVERIFY(!form->isVisible());
        QVERIFY(view->view.drawErrorLines);
        QVERIFY(ShowActive(form.get()));
        QVERIFY(form->chkErrors->isChecked());
        QCOMPARE(form->Shape1->Fill(), QColor(249, 255, 249));
        QVERIFY(!form->btnReset->isEnabled());
    }

    void newDocumentValuesReplaceTheControls() {
        form->chkMajor->click();
        view->view.drawMajorGrid = false;
        view->view.errorColour = 0x00FF00;
        form->btnResetClick();
        QVERIFY(!form->chkMajor->isChecked());
        QCOMPARE(form->Shape5->Fill(), QColor(0, 255, 0));
        QVERIFY(!form->btnReset->isEnabled());
    }

    void enterOnACheckBoxAppliesAndEscapeCloses() {
        FocusTo(form->chkAxisX);
        QTest::keyClick(form->chkAxisX, Qt::Key_Space);
        QTest::keyClick(form->chkAxisX, Qt::Key_Return);
        QVERIFY(!view->view.drawAxisX);
        QVERIFY(DocumentModified);
        QTest::keyClick(form->chkAxisX, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(OptionsFormTest)
#include "tst_OptionsForm.moc"
