// Client sizes from documents: whatever a document stores, the window keeps a usable size and a
// picture, and saving without a resize by the user gives back the stored size.

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <memory>

#include "ProgramFixture.h"
#include "document/ClientSize.h"
#include "document/Document.h"
#include "plot/PaintBox.h"
#include "plot/Plotter.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Windows.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A factory document with this client size, made by a second plot view.
QByteArray DocumentWith(int height, int width) {
    struct Box : curvix::PaintBox {
        std::int32_t Width() const override { return 1; }
        std::int32_t Height() const override { return 1; }
        void SetSize(std::int32_t, std::int32_t) override {}
        void Show(const curvix::Picture&) override {}
    } box;
    curvix::Plotter other(box);
    return QByteArray::fromStdString(curvix::DocumentBytes(other, height, width));
}

} // namespace

class ClientSizeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    QString Path(const QString& name) const { return folder->filePath(name); }

private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        user->messages.clear();
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
    }

    void hostileSizeGivesAUsableWindowAndIsSavedBack_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("client");
        QTest::newRow("zero") << 0 << 0 << QSize(200, 150);
        QTest::newRow("minus one") << -1 << -1 << QSize(200, 150);
        QTest::newRow("most negative") << INT_MIN << INT_MIN << QSize(200, 150);
        QTest::newRow("only a status bar high") << 19 << 500 << QSize(500, 150);
        QTest::newRow("a flipped sign bit") << 275 << int(275u | 0x80000000u) << QSize(200, 275);
        // An empty size stands for the largest that fits the screen's usable area.
        QTest::newRow("far too large") << INT_MAX << 9000 << QSize();
        QTest::newRow("larger than the screen") << 1500 << 2000 << QSize();
        QTest::newRow("wider than the screen") << 300 << 2000 << QSize(-1, 300);
        QTest::newRow("smallest as it is") << 150 << 200 << QSize(200, 150);
        QTest::newRow("a size that fits, as it is") << 420 << 560 << QSize(560, 420);
    }

    void hostileSizeGivesAUsableWindowAndIsSavedBack() {
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(QSize, client);
        const QByteArray stored = DocumentWith(height, width);
        WriteAll(Path("Hostile.pvx"), stored);
        user->AnswerFile(Path("Hostile.pvx"));
        MainForm->LoadClick();
        QVERIFY(user->messages.isEmpty());
        QVERIFY(MainForm->isVisible());
        const QRect area = MainForm->screen()->availableGeometry();
        QVERIFY2(area.contains(MainForm->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(MainForm->frameGeometry().width())
                                .arg(MainForm->frameGeometry().height())));
        // Filling the area, the frame and the menu bar included.
        const QSize frame = MainForm->frameGeometry().size() - MainForm->size();
        const int menuBar = MainForm->height() - MainForm->ClientHeight();
        if (client.width() < 0)
            client.setWidth(area.width() - frame.width());
        if (client.height() < 0)
            client.setHeight(area.height() - frame.height() - menuBar);
        QCOMPARE(QSize(MainForm->ClientWidth(), MainForm->ClientHeight()), client);
        // The plot area is the client area less the status bar and the frame.
        const QSize plot(client.width() - 4, client.height() - 19 - 4);
        QCOMPARE(MainForm->GraphBox->size(), plot);
        QCOMPARE(plotter->picture->Width(), plot.width());
        QCOMPARE(plotter->picture->Height(), plot.height());

        MainForm->SaveClick();
        QCOMPARE(ReadAll(Path("Hostile.pvx")), stored);
    }

    // A size that fits keeps it; the window moves back where it would reach past the edge.
    void windowGrowingPastTheEdgeMovesBackOnScreen() {
        const QRect area = MainForm->screen()->availableGeometry();
        MainForm->move(area.right() - 300, area.bottom() - 300);
        WriteAll(Path("Wide.pvx"), DocumentWith(500, 700));
        user->AnswerFile(Path("Wide.pvx"));
        MainForm->LoadClick();
        QCOMPARE(QSize(MainForm->ClientWidth(), MainForm->ClientHeight()), QSize(700, 500));
        QVERIFY(area.contains(MainForm->frameGeometry()));
    }

    // As the program starts: the window is shown first and opens its document from the loop.
    void hostileStartupDocumentStillShowsTheWindow_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("most negative") << INT_MIN << -1;
    }

    void hostileStartupDocumentStillShowsTheWindow() {
        QFETCH(int, height);
        QFETCH(int, width);
        const QByteArray stored = DocumentWith(height, width);
        WriteAll(Path("Start.pvx"), stored);
        DestroyWindows();
        CreateWindows();
        MainForm->StartupArgument = Path("Start.pvx");
        MainForm->show();
        QTRY_COMPARE(MainForm->windowTitle(), QStringLiteral("Curvix - [Start]"));
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QVERIFY(MainForm->isVisible());
        QCOMPARE(QSize(MainForm->ClientWidth(), MainForm->ClientHeight()), QSize(200, 150));
        QCOMPARE(MainForm->GraphBox->size(), QSize(196, 127));
        QVERIFY(user->messages.isEmpty());
    }

    // Once the user resizes the window, its own size is what the document keeps.
    void sizeChosenByTheUserIsSaved() {
        const QByteArray stored = DocumentWith(0, 0);
        WriteAll(Path("Zero.pvx"), stored);
        user->AnswerFile(Path("Zero.pvx"));
        MainForm->LoadClick();
        MainForm->resize(420, 300 + MainForm->height() - MainForm->ClientHeight());
        QTRY_COMPARE(MainForm->ClientWidth(), 420);
        QCOMPARE(MainForm->ClientHeight(), 300);
        MainForm->SaveClick();
        const QByteArray saved = ReadAll(Path("Zero.pvx"));
        QCOMPARE(qFromLittleEndian<qint32>(saved.constData() + 11), 300);
        QCOMPARE(qFromLittleEndian<qint32>(saved.constData() + 15), 420);
        QCOMPARE(saved.mid(19), stored.mid(19));
    }

    // The user cannot make the window smaller than a document can.
    void windowDoesNotShrinkBelowTheSmallestSize() {
        MainForm->resize(10, 10);
        QTRY_VERIFY(MainForm->ClientWidth() >= curvix::kSmallestClientSize.width);
        QVERIFY(MainForm->ClientHeight() >= curvix::kSmallestClientSize.height);
    }
};

QTEST_MAIN(ClientSizeTest)
#include "tst_ClientSize.moc"
