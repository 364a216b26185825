// What a new user meets in the Plot Settings dialog: every number shows whole in the font in
// use, and a text that is no number in range is replaced in plain sight, with the reason.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "DialogFixture.h"
#include "ProgramFixture.h"
#include "plot/Plotter.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Settingsunit.h"
#include "ui/StatusPanels.h"
#include "ui/Windows.h"

namespace {

// Whether the box shows all of its text: painted with the cursor at the end and then at the
// start, the two cursor positions lie the text's whole width apart, so nothing scrolled away.
bool ShowsWholeText(QLineEdit* box) {
    box->setCursorPosition(static_cast<int>(box->text().size()));
    box->grab();
    const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(0);
    box->grab();
    const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    return end - start >= box->fontMetrics().horizontalAdvance(box->text());
}

} // namespace

class NewUserSettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    TSettingsForm& Form() const { return *SettingsForm; }
    QString Status() const { return MainForm->StatusBar->PanelText(0); }

    // Types into the box and leaves it with Tab, as the user does.
    void TypeAndLeave(QLineEdit* box, const QString& text) {
        FocusTo(box);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        MainForm->SettingsClick();
        QVERIFY(ShowActive(SettingsForm));
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
    }

    void everyNumberShowsWhole_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("fifteen digits") << "-1.48384583557425";
        QTest::newRow("with an exponent") << "-1.23456789012345E-300";
        QTest::newRow("beyond a double") << "-8.88888888888888E-4000";
    }

    void everyNumberShowsWhole() {
        QFETCH(QString, typed);
        for (QLineEdit* box : {Form().Edit1, Form().Edit2}) {
            TypeAndLeave(box, typed);
            QCOMPARE(box->text(), typed);
            QVERIFY2(ShowsWholeText(box), qPrintable(box->objectName()));
        }
        // The buttons stay beside the boxes, inside the dialog.
        for (QWidget* button : QList<QWidget*>{Form().BtnGet, Form().BtnSet, Form().BtnClose}) {
            QVERIFY(button->x() >= Form().Edit1->geometry().right());
            QVERIFY(Form().rect().contains(button->geometry()));
        }
    }

    void replacedTextIsShownSelectedWithTheReason_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("status");
        QTest::newRow("beyond the reals")
            << 1 << "1e5000"
            << "0"
            << "X Centre: \"1e5000\" is not a number in range, 0 is used";
        QTest::newRow("letters in a scale")
            << 3 << "abc"
            << "100"
            << "X Scale: \"abc\" is not a number in range, 100 is used";
        QTest::newRow("nothing") << 2 << ""
                                 << "0"
                                 << "Y Centre: no number given, 0 is used";
        QTest::newRow("scale too small") << 4 << "0"
                                         << "0.1"
                                         << "Y Scale: 0 is below the smallest scale, 0.1 is used";
        QTest::newRow("scale too large") << 3 << "250000"
                                         << "100000"
                                         << "X Scale: 250000 is above the largest scale, "
                                            "100000 is used";
    }

    void replacedTextIsShownSelectedWithTheReason() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, status);
        QLineEdit* edit =
            QList<QLineEdit*>{Form().Edit1, Form().Edit2, Form().Edit3, Form().Edit4}[box - 1];
        MainForm->StatusBar->SetPanelText(0, QString());
        FocusTo(edit);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(edit->text(), shown);
        QTRY_COMPARE(edit->selectedText(), shown);
        QCOMPARE(Status(), status);
    }

    // The reason is longer than the panel of a small window: resting the pointer on the panel
    // shows it whole.
    void reasonLongerThanThePanelShowsWholeOnThePointer() {
        TypeAndLeave(Form().Edit2, QStringLiteral("1e5000"));
        TStatusBar* bar = MainForm->StatusBar;
        QVERIFY(bar->fontMetrics().horizontalAdvance(Status()) > bar->PanelWidth(0));
        const QPoint onPanel(bar->PanelWidth(0) / 2, bar->height() / 2);
        QHelpEvent hover(QEvent::ToolTip, onPanel, bar->mapToGlobal(onPanel));
        QApplication::sendEvent(bar, &hover);
        QTRY_COMPARE(QToolTip::text(), Status());
        QToolTip::hideText();
    }

    // A number taken as typed says nothing, and a value merely written another way is no
    // replacement either.
    void numbersTakenAsTypedSayNothing() {
        MainForm->StatusBar->SetPanelText(0, QStringLiteral("(1,2)"));
        TypeAndLeave(Form().Edit3, QStringLiteral("1e3"));
        QCOMPARE(Form().Edit3->text(), QStringLiteral("1000"));
        TypeAndLeave(Form().Edit1, QStringLiteral("2.5"));
        QCOMPARE(Status(), QStringLiteral("(1,2)"));
        QVERIFY(Form().Edit3->selectedText().isEmpty());
    }
};

QTEST_MAIN(NewUserSettingsTest)
#include "tst_NewUserSettings.moc"
