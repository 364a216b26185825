// A fast drag as the window system delivers it: every picture the drag draws reaches the screen,
// and no picture is drawn only to be replaced unseen.

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ProgramFixture.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Windows.h"

class DragFramesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    TGraphBox* Box() const { return MainForm->GraphBox; }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, Box()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(Box(), &event);
    }

private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QCoreApplication::processEvents();
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    }

    // One move per turn of the loop, each arriving before the loop has painted the picture of
    // the one before: a picture waiting for a later paint would be replaced by the next one.
    void everyPictureOfADragIsPaintedOnce() {
        Send(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        const int presentations = Box()->Presentations();
        const int paints = Box()->Paints();
        constexpr int kMoves = 60;
        for (int i = 1; i <= kMoves; ++i) {
            Send(QEvent::MouseMove, QPoint(100 + i, 100 - i / 2), Qt::NoButton, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        Send(QEvent::MouseButtonRelease, QPoint(100 + kMoves, 100 - kMoves / 2), Qt::LeftButton,
             Qt::NoButton);
        QCoreApplication::processEvents();
        const int drawn = Box()->Presentations() - presentations;
        const int painted = Box()->Paints() - paints;
        QCOMPARE(drawn, kMoves);
        QCOMPARE(painted, drawn);
    }
};

QTEST_MAIN(DragFramesTest)
#include "tst_DragFrames.moc"
