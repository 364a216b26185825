#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "DialogFixture.h"
#include "ui/DialogControls.h"
#include "ui/Settingsunit.h"

class SettingsFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewUnderTest> view;
    std::unique_ptr<TSettingsForm> form;

    QLineEdit* Box(const QString& name) { return form->findChild<QLineEdit*>(name); }

    // Types into a box as the user does, then tabs on to the next control.
    void TypeAndLeave(QLineEdit* box, const QString& text) {
        FocusTo(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }

    void ReleaseAutoSync() {
        form->BtnAutoSync->click();
        QVERIFY(!form->BtnAutoSync->isChecked());
    }

private Q_SLOTS:
    void init() {
        view = std::make_unique<ViewUnderTest>();
        form = std::make_unique<TSettingsForm>();
        QVERIFY(ShowActive(form.get()));
    }

    void cleanup() {
        form.reset();
        view.reset();
    }

    void showingFetchesTheView() {
        form->hide();
        view->view.SetScale(50, 200);
        view->view.SetCentre(75, -100);
        QVERIFY(ShowActive(form.get()));
        QCOMPARE(form->Edit1->text(), QString("1.5"));
        QCOMPARE(form->Edit2->text(), QString("-0.5"));
        QCOMPARE(form->Edit3->text(), QString("50"));
        QCOMPARE(form->Edit4->text(), QString("200"));
        QVERIFY(!form->ValuesEdited());
    }

    void leavingABoxNormalisesAndApplies_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("scale zero") << "Edit3"
                                    << "0"
                                    << "0.1";
        QTest::newRow("scale negative") << "Edit3"
                                        << "-7"
                                        << "0.1";
        QTest::newRow("scale too large") << "Edit4"
                                         << "250000"
                                         << "100000";
        QTest::newRow("scale at the top") << "Edit4"
                                          << "100000"
                                          << "100000";
        QTest::newRow("scale at the bottom") << "Edit4"
                                             << "0.1"
                                             << "0.1";
        QTest::newRow("letters in a centre") << "Edit1"
                                             << "abc"
                                             << "0";
        QTest::newRow("letters in a scale") << "Edit3"
                                            << "abc"
                                            << "100";
        QTest::newRow("centre unlimited") << "Edit2"
                                          << "-1e9"
                                          << "-1000000000";
        QTest::newRow("centre as typed") << "Edit1"
                                         << "2.5"
                                         << "2.5";
        QTest::newRow("overflowing centre") << "Edit2"
                                            << "1e5000"
                                            << "0";
        QTest::newRow("overflowing scale") << "Edit4"
                                           << "1e5000"
                                           << "100";
    }

    void leavingABoxNormalisesAndApplies() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        view->view.SetScale(40, 40);
        view->view.SetCentre(80, 80);
        form->BtnGetClick();
        int before = view->Redraws();
        TypeAndLeave(Box(box), typed);
        QCOMPARE(Box(box)->text(), shown);
        QCOMPARE(view->Redraws(), before + 1);
        long double value = *ReadNumber(shown);
        curvix::Plotter& plot = view->view;
        long double applied = box == "Edit1"   ? plot.centreX / plot.scaleX
                              : box == "Edit2" ? plot.centreY / plot.scaleY
                              : box == "Edit3" ? plot.scaleX
                                               : plot.scaleY;
        QCOMPARE(static_cast<double>(applied), static_cast<double>(value));
        QVERIFY(!form->ValuesEdited());
    }

    void tabbingThroughWithoutTypingChangesNothing() {
        form->BtnGetClick();
        FocusTo(form->Edit1);
        int before = view->Redraws();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->BtnGet));
        QCOMPARE(view->Redraws(), before);
    }

    void tabVisitsTheBoxesThenTheButtonsButNotTheToggle() {
        QCOMPARE(TabChain(form->Edit1), QStringList({"Edit2", "Edit3", "Edit4", "BtnGet", "BtnSet",
                                                     "BtnReset", "BtnClose"}));
    }

    void uncoupledEnterAppliesAllAndGetDiscards() {
        ReleaseAutoSync();
        int before = view->Redraws();
        TypeAndLeave(form->Edit1, "3");
        TypeAndLeave(form->Edit3, "50");
        TypeAndLeave(form->Edit4, "25");
        QCOMPARE(view->Redraws(), before);
        QCOMPARE(static_cast<double>(view->view.scaleX), 100.0);
        FocusTo(form->Edit2);
        form->Edit2->setText("-2");
        QTest::keyClick(form->Edit2, Qt::Key_Return);
        QCOMPARE(static_cast<double>(view->view.scaleX), 50.0);
        QCOMPARE(static_cast<double>(view->view.scaleY), 25.0);
        QCOMPARE(static_cast<double>(view->view.centreX), 150.0);
        QCOMPARE(static_cast<double>(view->view.centreY), -50.0);
        QVERIFY(view->Redraws() > before);

        TypeAndLeave(form->Edit3, "7");
        form->BtnGet->click();
        QCOMPARE(form->Edit3->text(), QString("50"));
        QCOMPARE(static_cast<double>(view->view.scaleX), 50.0);
    }

    void enterNormalisesTheBoxBeingTyped() {
        ReleaseAutoSync();
        FocusTo(form->Edit4);
        QTest::keyClicks(form->Edit4, "9");
        form->Edit4->setText("0");
        QTest::keyClick(form->Edit4, Qt::Key_Return);
        QCOMPARE(form->Edit4->text(), QString("0.1"));
        QCOMPARE(static_cast<double>(view->view.scaleY), 0.1);
    }

    void refreshValuesFollowsTheViewOnlyWhileCoupled() {
        view->view.MoveBy(-50, 0);
        form->RefreshValues();
        QCOMPARE(form->Edit1->text(), QString("0.5"));

        ReleaseAutoSync();
        view->view.MoveBy(-50, 0);
        form->RefreshValues();
        QCOMPARE(form->Edit1->text(), QString("0.5"));
        form->BtnAutoSync->click();
        QCOMPARE(form->Edit1->text(), QString("1"));
    }

    void resetAppliesAlsoWhenUncoupled() {
        view->view.SetScale(300, 20);
        view->view.SetCentre(900, 40);
        form->BtnGetClick();
        ReleaseAutoSync();
        int before = view->Redraws();
        form->BtnReset->click();
        QCOMPARE(form->Edit1->text(), QString("0"));
        QCOMPARE(form->Edit2->text(), QString("0"));
        QCOMPARE(form->Edit3->text(), QString("100"));
        QCOMPARE(form->Edit4->text(), QString("100"));
        QCOMPARE(static_cast<double>(view->view.centreX), 0.0);
        QCOMPARE(static_cast<double>(view->view.centreY), 0.0);
        QCOMPARE(static_cast<double>(view->view.scaleX), 100.0);
        QCOMPARE(static_cast<double>(view->view.scaleY), 100.0);
        QVERIFY(view->Redraws() > before);
    }

    void centreIsGivenInUnits() {
        form->Edit3->setText("50");
        form->Edit1->setText("3");
        form->BtnSetClick();
        QCOMPARE(static_cast<double>(view->view.centreX), 150.0);
        QCOMPARE(static_cast<double>(view->view.ColumnToX(view->box.width / 2)), 3.0);
    }

    void applyingDoesNotModifyTheDocument() {
        TypeAndLeave(form->Edit3, "20");
        form->BtnResetClick();
        QVERIFY(!DocumentModified);
    }

    void toggleShowsItsFourPictures() {
        QIcon icon = form->BtnAutoSync->icon();
        QImage up = icon.pixmap(16, QIcon::Normal, QIcon::Off).toImage();
        QImage down = icon.pixmap(16, QIcon::Normal, QIcon::On).toImage();
        QImage pressed = icon.pixmap(16, QIcon::Active, QIcon::Off).toImage();
        QImage disabled = icon.pixmap(16, QIcon::Disabled, QIcon::Off).toImage();
        for (const QImage& picture : {up, down, pressed, disabled})
            QVERIFY(!picture.isNull());
        QVERIFY(up != down);
        QVERIFY(up != pressed);
        QVERIFY(up != disabled);
        QVERIFY(down != pressed);
    }

    void escapeCloses() {
        FocusTo(form->Edit1);
        QTest::keyClick(form->Edit1, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(SettingsFormTest)
#include "tst_SettingsForm.moc"
