// The main window driven as the user drives it: menus and hints, captions, the document
// commands with scripted answers, the command line, every drag mode and the wheel.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "ProgramFixture.h"
#include "document/Document.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/Aboutunit.h"
#include "ui/Getfunction.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/Optionsunit.h"
#include "ui/QtInteraction.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Settingsunit.h"
#include "ui/StatusPanels.h"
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

// Bytes of a document with this scale on x and this client size, made by a second plot view.
QByteArray DocumentWith(long double scaleX, int height, int width) {
    struct Box : curvix::PaintBox {
        std::int32_t Width() const override { return 1; }
        std::int32_t Height() const override { return 1; }
        void SetSize(std::int32_t, std::int32_t) override {}
        void Show(const curvix::Picture&) override {}
    } box;
    curvix::Plotter other(box);
    other.scaleX = scaleX;
    return QByteArray::fromStdString(curvix::DocumentBytes(other, height, width));
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    QString Path(const QString& name) const { return folder->filePath(name); }
    TStatusBar* Status() const { return MainForm->StatusBar; }
    TGraphBox* Box() const { return MainForm->GraphBox; }

    void Press(Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, Box()->mapToGlobal(at), button, button,
                          keys);
        QApplication::sendEvent(Box(), &event);
    }
    void Release(Qt::MouseButton button, QPoint at) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, Box()->mapToGlobal(at), button,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Box(), &event);
    }
    // A move as the window system delivers it; handled on the next turn of the loop.
    void Move(QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseMove, at, Box()->mapToGlobal(at), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(Box(), &event);
    }
    void MoveAndHandle(QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
        Move(at, held);
        QCoreApplication::processEvents();
    }
    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QWheelEvent event(at, Box()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Box(), &event);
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
    }

    void cleanup() {
        DestroyWindows();
        QVERIFY(plotter == nullptr);
        user.reset();
        folder.reset();
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    }

    void windowsAreCreatedHiddenWithTheFactoryPicture() {
        QVERIFY(FuncEditor && AboutFrm && SettingsForm && OptionsForm && plotter);
        QVERIFY(!FuncEditor->isVisible() && !AboutFrm->isVisible() && !SettingsForm->isVisible() &&
                !OptionsForm->isVisible());
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Tovan's Curvix"));
        QCOMPARE(MainForm->ClientWidth(), 275);
        QCOMPARE(MainForm->ClientHeight(), 275);
        QCOMPARE(MainForm->centralWidget()->size(), QSize(275, 275));
        QCOMPARE(MainForm->GraphArea->geometry(), QRect(0, 0, 275, 256));
        QCOMPARE(Box()->geometry(), QRect(2, 2, 271, 252));
        QCOMPARE(Status()->geometry(), QRect(0, 256, 275, 19));
        QCOMPARE(Status()->PanelWidth(0), 100);
        QCOMPARE(Status()->PanelWidth(1), 175);
        QCOMPARE(Status()->PanelText(1), QStringLiteral("Curvix 3.02 Ready"));
        QCOMPARE(Status()->PanelAlignment(1), Qt::AlignHCenter);
        QVERIFY(Box()->ShownPicture() != nullptr);
        QCOMPARE(Box()->ShownPicture()->Width(), 271);
        QCOMPARE(Box()->ShownPicture()->Height(), 252);
        QVERIFY(QFile::exists(Path("_Default.pvx")));
        QVERIFY(!DocumentModified);

        // The engine's "Bug Found" reports reach the user as a message box.
        curvix::bugReporter("Stack underflow", "Bug Found");
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(user->messages[0].caption, QStringLiteral("Bug Found"));
        QCOMPARE(user->messages[0].icon, MessageIcon::Stop);
    }

    void pictureOnScreenIsThePlotViewsPicture() {
        const QImage shown = Box()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const curvix::Picture& picture = *plotter->picture;
        for (const QPoint at : {QPoint(0, 0), QPoint(135, 126), QPoint(270, 251), QPoint(40, 7)}) {
            const curvix::Colour pixel = picture.At(at.x(), at.y());
            const QRgb expected = qRgb(pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF);
            QCOMPARE(shown.pixel(at), expected);
        }
        // Painting again evaluates nothing and shows the same picture.
        const int presentations = Box()->Presentations();
        Box()->repaint();
        QCOMPARE(Box()->Presentations(), presentations);
    }

    void resizingFollowsTheClientArea() {
        MainForm->SetClientSize(300, 420);
        QTRY_COMPARE(MainForm->centralWidget()->size(), QSize(420, 300));
        QCOMPARE(Box()->size(), QSize(416, 277));
        QCOMPARE(plotter->picture->Width(), 416);
        QCOMPARE(Status()->PanelWidth(0), 420 - 175);
        // Far too small: the picture keeps at least one pixel.
        MainForm->SetClientSize(10, 3);
        QVERIFY(plotter->picture->Width() >= 1 && plotter->picture->Height() >= 1);
        QVERIFY(!DocumentModified);
    }

    void menuItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QKeySequence>("shortcut");
        const QKeySequence none;
        QTest::newRow("File") << "File"
                              << "&File"
                              << "File menu" << none;
        QTest::newRow("New") << "New"
                             << "&New"
                             << "New graph" << QKeySequence("Ctrl+N");
        QTest::newRow("Load") << "Load"
                              << "&Load..."
                              << "Load from a file" << QKeySequence("Ctrl+L");
        QTest::newRow("Save") << "Save"
                              << "&Save"
                              << "Save to selected file" << QKeySequence("Ctrl+S");
        QTest::newRow("SaveAs") << "SaveAs"
                                << "Save &As..."
                                << "Select file and save" << QKeySequence("Ctrl+A");
        QTest::newRow("N4") << "N4"
                            << ""
                            << " " << none;
        QTest::newRow("Copy") << "Copy"
                              << "&Copy Picture"
                              << "Copy to Clipboard" << none;
        QTest::newRow("Export") << "Export"
                                << "&Export..."
                                << "Export as .BMP/.WMF/.EMF/.PNG/.SVG/.PDF" << none;
        QTest::newRow("N1") << "N1"
                            << ""
                            << " " << none;
        QTest::newRow("Exit") << "Exit"
                              << "E&xit"
                              << "Exit" << QKeySequence("Alt+F4");
        QTest::newRow("Graph") << "Graph"
                               << "&Graph"
                               << "Graph menu" << none;
        QTest::newRow("Function") << "Function"
                                  << "&Functions..."
                                  << "Function Definition dialog" << QKeySequence("Ctrl+F");
        QTest::newRow("N2") << "N2"
                            << ""
                            << " " << none;
        QTest::newRow("Settings") << "Settings"
                                  << "Plot Se&ttings..."
                                  << "Centre and Scaling dialog" << QKeySequence("Ctrl+T");
        QTest::newRow("Reset") << "Reset"
                               << "&Reset"
                               << "Reset Centre and Scaling" << QKeySequence("Ctrl+R");
        QTest::newRow("N3") << "N3"
                            << ""
                            << " " << none;
        QTest::newRow("mnuHideDialogs") << "mnuHideDialogs"
                                        << "&Hide Dialogs"
                                        << "Hides all open dialogs" << QKeySequence("Ctrl+H");
        QTest::newRow("N5") << "N5"
                            << ""
                            << " " << none;
        QTest::newRow("mnuOptions") << "mnuOptions"
                                    << "Options..."
                                    << "Colour and Axes dialog" << QKeySequence("Ctrl+O");
        QTest::newRow("Help") << "Help"
                              << "&Help"
                              << "Help menu" << none;
        QTest::newRow("About") << "About"
                               << "&About..."
                               << "About the program" << none;
    }

    void menuItems() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QKeySequence, shortcut);
        QAction* item = MainForm->findChild<QAction*>(name);
        QVERIFY(item);
        QCOMPARE(item->isSeparator(), caption.isEmpty());
        if (!item->isSeparator()) {
            QCOMPARE(item->text(), caption);
            QCOMPARE(item->toolTip(), hint);
        }
        QCOMPARE(item->statusTip(), hint);
        QCOMPARE(item->shortcut(), shortcut);
    }

    void menuOrder() {
        QStringList names;
        for (QMenu* menu :
             {MainForm->FileMenu, MainForm->EditMenu, MainForm->GraphMenu, MainForm->HelpMenu}) {
            names << menu->menuAction()->objectName();
            for (const QAction* item : menu->actions()) {
                names << item->objectName();
            }
        }
        QCOMPARE(names.join(QLatin1Char(' ')),
                 QStringLiteral("File New Load Save SaveAs N4 Copy Export PrintPreview Print N1 "
                                "RecentSeparator Exit Edit Undo Redo N6 PreviousView NextView N7 "
                                "CopyPoint Graph Function Parameters Analysis Table N2 Settings "
                                "Reset N3 mnuHideDialogs N5 mnuOptions Help About"));
    }

    void hints_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("centred");
        QTest::newRow("no hint") << ""
                                 << "Curvix 3.02 Ready" << true;
        QTest::newRow("one space is a hint") << " "
                                             << " " << false;
        QTest::newRow("long part after the bar") << "Short|Long text"
                                                 << "Long text" << false;
        QTest::newRow("only a short part") << "Short|"
                                           << "Curvix 3.02 Ready" << true;
        QTest::newRow("menu hint") << "Export as .BMP/.WMF/.EMF"
                                   << "Export as .BMP/.WMF/.EMF" << false;
    }

    void hints() {
        QFETCH(QString, hint);
        QFETCH(QString, shown);
        QFETCH(bool, centred);
        QStatusTipEvent tip(hint);
        QApplication::sendEvent(MainForm, &tip);
        QCOMPARE(Status()->PanelText(1), shown);
        QCOMPARE(Status()->PanelAlignment(1), centred ? Qt::AlignHCenter : Qt::AlignLeft);
    }

    void highlightedMenuItemShowsItsHint() {
        MainForm->menuBar()->setActiveAction(MainForm->File);
        QVERIFY(QTest::qWaitForWindowExposed(MainForm->FileMenu));
        MainForm->FileMenu->setActiveAction(MainForm->Export);
        QTRY_COMPARE(Status()->PanelText(1),
                     QStringLiteral("Export as .BMP/.WMF/.EMF/.PNG/.SVG/.PDF"));
        QCOMPARE(Status()->PanelAlignment(1), Qt::AlignLeft);
        MainForm->FileMenu->hide();
        QTRY_COMPARE(Status()->PanelText(1), QStringLiteral("Curvix 3.02 Ready"));
        QCOMPARE(Status()->PanelAlignment(1), Qt::AlignHCenter);
    }

    void separatorUnderThePointerShowsItsBlankHint() {
        MainForm->menuBar()->setActiveAction(MainForm->File);
        QMenu* menu = MainForm->FileMenu;
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QPoint onExport = menu->actionGeometry(MainForm->Export).center();
        QCursor::setPos(menu->mapToGlobal(onExport));
        QTest::mouseMove(menu, onExport);
        QTRY_COMPARE(Status()->PanelText(1),
                     QStringLiteral("Export as .BMP/.WMF/.EMF/.PNG/.SVG/.PDF"));
        const QPoint onSeparator = menu->actionGeometry(MainForm->N1).center();
        QCursor::setPos(menu->mapToGlobal(onSeparator));
        QTest::mouseMove(menu, onSeparator);
        QTRY_COMPARE(Status()->PanelText(1), QStringLiteral(" "));
        QCOMPARE(Status()->PanelAlignment(1), Qt::AlignLeft);
        menu->hide();
        QTRY_COMPARE(Status()->PanelText(1), QStringLiteral("Curvix 3.02 Ready"));
    }

    void dialogHintsShowInTheStatusBar() {
        MainForm->mnuOptions->trigger();
        QPushButton* revert = OptionsForm->btnReset;
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), revert->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(revert, &enter);
        QCOMPARE(Status()->PanelText(1),
                 QStringLiteral("Revert changes and reload the last applied values"));
        QCOMPARE(Status()->PanelAlignment(1), Qt::AlignLeft);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(revert, &leave);
        QCOMPARE(Status()->PanelText(1), QStringLiteral("Curvix 3.02 Ready"));
        QCOMPARE(Status()->PanelAlignment(1), Qt::AlignHCenter);
    }

    void captions_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("caption");
        QTest::newRow("untitled") << ""
                                  << "Tovan's Curvix";
        QTest::newRow("extension dropped whatever its case") << "/home/me/Plot.PVX"
                                                             << "Curvix - [Plot]";
        QTest::newRow("other extension stays") << "/tmp/Plot.txt"
                                               << "Curvix - [Plot.txt]";
        QTest::newRow("short name shown whole") << "/tmp/a.p"
                                                << "Curvix - [a.p]";
        QTest::newRow("only the extension") << "/tmp/.pvx"
                                            << "Curvix - []";
        QTest::newRow("no folder") << "sheet.pvx"
                                   << "Curvix - [sheet]";
    }

    void captions() {
        QFETCH(QString, fileName);
        QFETCH(QString, caption);
        const QString applicationName = QGuiApplication::applicationDisplayName();
        MainForm->SetDocumentName(fileName);
        QCOMPARE(MainForm->DocumentPath, fileName);
        QCOMPARE(MainForm->windowTitle(), caption);
        // Linux has no application title apart from the caption, and a display name taken from
        // the document would be appended to the caption of every dialog.
        QCOMPARE(QGuiApplication::applicationDisplayName(), applicationName);
    }

    void loadRestoresTheClientSizeAndSavesTheSameBytes() {
        const QByteArray stored = DocumentWith(180, 333, 401);
        WriteAll(Path("Stored.pvx"), stored);
        user->AnswerFile(Path("Stored.pvx"));
        MainForm->Load->trigger();
        QCOMPARE(user->fileRequests.size(), 1);
        QCOMPARE(user->fileRequests[0].filter,
                 QStringLiteral("Plotsheet Files (*.pvx)|*.pvx|All Files (*.*)|*.*"));
        QCOMPARE(user->fileRequests[0].defaultExtension, QStringLiteral("pvx"));
        QVERIFY(!user->fileRequests[0].save);
        QCOMPARE(MainForm->ClientHeight(), 333);
        QCOMPARE(MainForm->ClientWidth(), 401);
        QTRY_COMPARE(MainForm->centralWidget()->size(), QSize(401, 333));
        QCOMPARE(Box()->size(), QSize(397, 310));
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Curvix - [Stored]"));

        MainForm->Save->trigger();
        QCOMPARE(user->fileRequests.size(), 1);
        QCOMPARE(Status()->PanelText(0), QStringLiteral("File saved."));
        QCOMPARE(ReadAll(Path("Stored.pvx")), stored);
    }

    void impossibleClientSizeIsKeptToTheScreen() {
        WriteAll(Path("Huge.pvx"), DocumentWith(100, 2147483647, -5));
        user->AnswerFile(Path("Huge.pvx"));
        MainForm->LoadClick();
        QVERIFY(user->messages.isEmpty());
        QVERIFY(MainForm->ClientHeight() <= 8192);
        QVERIFY(MainForm->ClientWidth() >= 0 && MainForm->ClientWidth() <= 8192);
        QVERIFY(plotter->picture->Width() >= 1 && plotter->picture->Height() <= 8192);
    }

    void defaultDocumentOfAnInstalledProgramIsPerUser() {
        QStandardPaths::setTestModeEnabled(true);
        const QString perUser =
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
            QStringLiteral("/_Default.pvx");
        QFile::remove(perUser);
        ProgramFolder = Path("not writable/");
        MainForm->NewClick();
        const bool created = QFile::exists(perUser);
        QFile::remove(perUser);
        QStandardPaths::setTestModeEnabled(false);
        QVERIFY(created);
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(user->messages[0].caption, QStringLiteral("Welcome to Curvix"));
    }

    void failedLoadLeavesTheWindowAsItWas() {
        plotter->scaleX = 250;
        MainForm->SetDocumentName(Path("Open.pvx"));
        WriteAll(Path("Broken.pvx"), DocumentWith(7, 400, 400).left(60));
        user->AnswerFile(Path("Broken.pvx"));
        user->AnswerFile(Path("Missing.pvx"));
        MainForm->LoadClick();
        MainForm->LoadClick();
        QCOMPARE(user->messages.size(), 2);
        QCOMPARE(user->messages[0].text,
                 QStringLiteral("Could not recognize format of the specified file."));
        QCOMPARE(user->messages[0].icon, MessageIcon::Exclamation);
        QCOMPARE(user->messages[1].text,
                 QStringLiteral("Read access to specified file has been denied.\n"
                                "No such file or directory"));
        QCOMPARE(user->messages[1].icon, MessageIcon::Stop);
        QCOMPARE(user->messages[1].caption, QStringLiteral("Error"));
        QCOMPARE(static_cast<double>(plotter->scaleX), 250.0);
        QCOMPARE(MainForm->ClientHeight(), 275);
        QCOMPARE(MainForm->DocumentPath, Path("Open.pvx"));
    }

    void yesThenCancelledSaveAsKeepsTheWindowOpen() {
        DocumentModified = true;
        user->answers = {MessageAnswer::Yes};
        user->CancelFile();
        QVERIFY(!MainForm->close());
        QVERIFY(MainForm->isVisible());
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(
            user->messages[0].text,
            QStringLiteral("The document has been changed.\n\nDo you want to save your work?"));
        QCOMPARE(user->messages[0].caption, QStringLiteral("Curvix"));
        QCOMPARE(user->messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(user->messages[0].icon, MessageIcon::Exclamation);
        QCOMPARE(user->fileRequests.size(), 1);
        QCOMPARE(user->fileRequests[0].filter, QStringLiteral("Plotsheet File (*.pvx)|*.pvx"));
        QVERIFY(user->fileRequests[0].save && user->fileRequests[0].confirmOverwrite);
        QVERIFY(DocumentModified);
        QCOMPARE(Status()->PanelText(0), QString());

        // No drops the changes and lets the window close.
        user->answers = {MessageAnswer::No};
        QVERIFY(MainForm->close());
    }

    void newAsksAboutChangesAndReadsTheDefaultDocument() {
        WriteAll(Path("_Default.pvx"), DocumentWith(400, 290, 310));
        MainForm->SetDocumentName(Path("Titled.pvx"));
        DocumentModified = true;
        user->answers = {MessageAnswer::No};
        MainForm->New->trigger();
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(user->messages[0].text,
                 QStringLiteral("The document \"") + Path("Titled.pvx") +
                     QStringLiteral("\" has been changed.\n\nDo you want to save your work?"));
        QCOMPARE(static_cast<double>(plotter->scaleX), 400.0);
        QCOMPARE(MainForm->ClientWidth(), 310);
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Tovan's Curvix"));
        QVERIFY(MainForm->DocumentPath.isEmpty());
        QVERIFY(!DocumentModified);
    }

    void viewChangesAreNeverAskedAbout() {
        Press(Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        MoveAndHandle(QPoint(130, 90));
        Release(Qt::LeftButton, QPoint(130, 90));
        Wheel(QPoint(20, 20), 120);
        MainForm->Reset->trigger();
        MainForm->SetClientSize(320, 320);
        QVERIFY(!DocumentModified);
        QVERIFY(MainForm->close());
        QVERIFY(user->messages.isEmpty());
    }

    void commandLineDocument() {
        WriteAll(Path("My Sheet.PVX"), DocumentWith(90, 300, 300));
        DestroyWindows();
        CreateWindows();
        ProgramFolder = folder->path() + QLatin1Char('/');
        MainForm->StartupArgument = Path("my sheet.pvx");
        QVERIFY(MainForm->FormShow());
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Curvix - [My Sheet]"));
        QCOMPARE(MainForm->DocumentPath, Path("My Sheet.PVX"));
        QCOMPARE(static_cast<double>(plotter->scaleX), 90.0);
        QCOMPARE(MainForm->ClientHeight(), 300);
        QVERIFY(user->messages.isEmpty());
    }

    void commandLineFailures_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("missing") << "gone.pvx"
                                 << "Unable to locate file \"%1\"."
                                 << static_cast<int>(MessageIcon::Exclamation);
        QTest::newRow("another format") << "notes.txt"
                                        << "Could not recognize format of the specified file."
                                        << static_cast<int>(MessageIcon::Exclamation);
        // A folder is found like a file; opening it is what fails.
        QTest::newRow("a folder") << ""
                                  << "Read access to specified file has been denied.\n"
                                     "Is a directory"
                                  << static_cast<int>(MessageIcon::Stop);
    }

    void commandLineFailures() {
        QFETCH(QString, argument);
        QFETCH(QString, message);
        QFETCH(int, icon);
        WriteAll(Path("notes.txt"), "some notes");
        DestroyWindows();
        user->messages.clear();
        CreateWindows();
        ProgramFolder = folder->path() + QLatin1Char('/');
        MainForm->StartupArgument = argument.isEmpty() ? folder->path() : Path(argument);
        QVERIFY(!MainForm->FormShow());
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(user->messages[0].text, message.contains(QLatin1String("%1"))
                                             ? message.arg(MainForm->StartupArgument)
                                             : message);
        QCOMPARE(static_cast<int>(user->messages[0].icon), icon);
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Tovan's Curvix"));
    }

    void nothingIsDrawnBeforeTheStartupDocument() {
        DestroyWindows();
        CreateWindows();
        MainForm->StartupArgument = Path("gone.pvx");
        QCOMPARE(plotter->picture->Width(), 271);
        QCOMPARE(plotter->picture->Height(), 252);
        QVERIFY(!MainForm->FormShow());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QCOMPARE(Box()->Presentations(), 0);
        QVERIFY(Box()->ShownPicture() == nullptr);
    }

    void failedStartupEndsTheLoopWithAnError() {
        DestroyWindows();
        CreateWindows();
        MainForm->StartupArgument = Path("gone.pvx");
        QEventLoop loop;
        MainForm->show();
        QCOMPARE(loop.exec(), 1);
        QCOMPARE(user->messages.size(), 1);
    }

    void dragModes_data() {
        QTest::addColumn<int>("keys");
        QTest::addColumn<QPoint>("motion");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("stepsX");
        QTest::addColumn<double>("stepsY");
        const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        QTest::newRow("shift scales both by x")
            << shift << QPoint(30, 12) << "Scaling" << 30.0 << 30.0;
        QTest::newRow("ctrl scales freely")
            << ctrl << QPoint(20, 15) << "Free scaling" << 20.0 << -15.0;
        QTest::newRow("shift ctrl keeps the area")
            << (shift | ctrl) << QPoint(-25, 40) << "Const. Area scaling" << -25.0 << 25.0;
        QTest::newRow("alt shift scales x")
            << (alt | shift) << QPoint(18, -30) << "x-Scaling" << 18.0 << 0.0;
        QTest::newRow("alt shift ctrl scales x")
            << (alt | shift | ctrl) << QPoint(-12, 9) << "x-Scaling" << -12.0 << 0.0;
        QTest::newRow("alt ctrl scales y")
            << (alt | ctrl) << QPoint(40, -22) << "y-Scaling" << 0.0 << 22.0;
        QTest::newRow("alt alone, mostly vertical")
            << alt << QPoint(5, -20) << "Indept. scaling" << 0.0 << 20.0;
        QTest::newRow("alt alone, a tie goes to x")
            << alt << QPoint(16, 16) << "Indept. scaling" << 16.0 << 0.0;
    }

    void dragModes() {
        QFETCH(int, keys);
        QFETCH(QPoint, motion);
        QFETCH(QString, status);
        QFETCH(double, stepsX);
        QFETCH(double, stepsY);
        plotter->SetCentre(50, -30);
        const QPoint start(120, 100);
        Press(Qt::LeftButton, Qt::KeyboardModifiers(keys), start);
        QCOMPARE(Status()->PanelText(0), status);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        MoveAndHandle(start + motion);
        const long double fx = std::pow(static_cast<long double>(1.01), stepsX);
        const long double fy = std::pow(static_cast<long double>(1.01), stepsY);
        QVERIFY(std::fabs(plotter->scaleX - 100 * fx) < 1e-12L);
        QVERIFY(std::fabs(plotter->scaleY - 100 * fy) < 1e-12L);
        // The point at the centre of the picture stays.
        QVERIFY(std::fabs(plotter->centreX / plotter->scaleX - 0.5L) < 1e-15L);
        QVERIFY(std::fabs(plotter->centreY / plotter->scaleY + 0.3L) < 1e-15L);
        Release(Qt::LeftButton, start + motion);
        QCOMPARE(MainForm->MouseMode(), mmNone);
        QVERIFY(!QApplication::overrideCursor());
        // The mode's name gives way to the point under the pointer at once.
        QVERIFY(Status()->PanelText(0).startsWith(QLatin1Char('(')));
        MoveAndHandle(start, Qt::NoButton);
        QVERIFY(Status()->PanelText(0).startsWith(QLatin1Char('(')));
    }

    void movingFollowsThePointer() {
        Press(Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QCOMPARE(Status()->PanelText(0), QStringLiteral("Moving"));
        MoveAndHandle(QPoint(110, 95));
        MoveAndHandle(QPoint(113, 120));
        QCOMPARE(static_cast<double>(plotter->centreX), -13.0);
        QCOMPARE(static_cast<double>(plotter->centreY), 20.0);
        QCOMPARE(static_cast<double>(plotter->scaleX), 100.0);
        Release(Qt::LeftButton, QPoint(113, 120));
        QVERIFY(!DocumentModified);
    }

    void shiftDragThereAndBack() {
        Press(Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 100));
        MoveAndHandle(QPoint(150, 100));
        QVERIFY(std::fabs(plotter->scaleX - 270.48138294215L) < 1e-9L);
        MoveAndHandle(QPoint(50, 100));
        QVERIFY(std::fabs(plotter->scaleX - 100) < 1e-12L);
        QVERIFY(std::fabs(plotter->scaleY - 100) < 1e-12L);
        Release(Qt::LeftButton, QPoint(50, 100));
    }

    void refusedZoomIsNotMadeUpLater() {
        plotter->SetScale(100000, 100);
        Press(Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 100));
        MoveAndHandle(QPoint(110, 100));
        QCOMPARE(static_cast<double>(plotter->scaleX), 100000.0);
        MoveAndHandle(QPoint(105, 100));
        QVERIFY(std::fabs(plotter->scaleX - 100000 * std::pow(1.01L, -5)) < 1e-7L);
        Release(Qt::LeftButton, QPoint(105, 100));
    }

    void rightButtonCancelsTheDrag_data() {
        QTest::addColumn<int>("keys");
        QTest::newRow("moving") << int(Qt::NoModifier);
        QTest::newRow("free scaling") << int(Qt::ControlModifier);
    }

    void rightButtonCancelsTheDrag() {
        QFETCH(int, keys);
        plotter->SetScale(123.456L, 0.7L);
        plotter->SetCentre(-17.25L, 3.125L);
        const long double before[4] = {plotter->centreX, plotter->centreY, plotter->scaleX,
                                       plotter->scaleY};
        Press(Qt::LeftButton, Qt::KeyboardModifiers(keys), QPoint(80, 80));
        MoveAndHandle(QPoint(140, 20));
        QVERIFY(plotter->centreX != before[0]);
        Press(Qt::RightButton, Qt::NoModifier, QPoint(140, 20));
        QCOMPARE(MainForm->MouseMode(), mmNone);
        QVERIFY(!QApplication::overrideCursor());
        const long double after[4] = {plotter->centreX, plotter->centreY, plotter->scaleX,
                                      plotter->scaleY};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(after[i] == before[i], "the view is exactly as it was");
        }
        // Moves after the cancel show coordinates again.
        MoveAndHandle(QPoint(10, 10), Qt::LeftButton | Qt::RightButton);
        QCOMPARE(plotter->centreX, before[0]);
    }

    void rightClickWithoutDragOnlyResetsTheCursor() {
        plotter->SetCentre(5, 6);
        Press(Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
        Release(Qt::RightButton, QPoint(30, 30));
        QCOMPARE(static_cast<double>(plotter->centreX), 5.0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void anyButtonUpEndsTheDrag() {
        Press(Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        Press(Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
        MoveAndHandle(QPoint(120, 100), Qt::LeftButton | Qt::MiddleButton);
        Release(Qt::MiddleButton, QPoint(120, 100));
        QCOMPARE(MainForm->MouseMode(), mmNone);
        QVERIFY(!QApplication::overrideCursor());
        MoveAndHandle(QPoint(150, 100));
        // The view stays where the drag left it.
        QCOMPARE(static_cast<double>(plotter->centreX), -20.0);
    }

    void aBurstOfMovesCostsOneRedraw() {
        Press(Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        const int presentations = Box()->Presentations();
        Move(QPoint(101, 100));
        Move(QPoint(104, 103));
        Move(QPoint(109, 96));
        QCOMPARE(Box()->Presentations(), presentations);
        QCoreApplication::processEvents();
        QCOMPARE(Box()->Presentations(), presentations + 1);
        QCOMPARE(static_cast<double>(plotter->centreX), -9.0);
        QCOMPARE(static_cast<double>(plotter->centreY), -4.0);
        // A release right after a move still sees the move first.
        Move(QPoint(120, 96));
        Release(Qt::LeftButton, QPoint(120, 96));
        QCOMPARE(static_cast<double>(plotter->centreX), -20.0);
    }

    void dragEndRefreshesTheSettingsDialog() {
        SettingsForm->show();
        auto* xCentre = SettingsForm->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QVERIFY(xCentre);
        Press(Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        MoveAndHandle(QPoint(50, 100));
        Release(Qt::LeftButton, QPoint(50, 100));
        QCOMPARE(xCentre->text(), QStringLiteral("0.5"));
        MainForm->Reset->trigger();
        QCOMPARE(xCentre->text(), QStringLiteral("0"));
    }

    void coordinates_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("centreX");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // The picture is 271 x 252: its centre pixel is (135, 126).
        QTest::newRow("origin") << 100.0 << 0.0 << QPoint(135, 126) << "C"
                                << "(0,0)";
        QTest::newRow("fractions") << 100.0 << 0.0 << QPoint(285, 351) << "C"
                                   << "(1.5,-2.25)";
        QTest::newRow("five digits rounded") << 3.0 << 0.0 << QPoint(136, 125) << "C"
                                             << "(0.33333,0.33333)";
        QTest::newRow("large gives scientific") << 0.1 << 12345.6 << QPoint(135, 126) << "C"
                                                << "(1.2346E5,0)";
        QTest::newRow("small gives scientific") << 100000.0 << 1.0 << QPoint(135, 126) << "C"
                                                << "(1E-5,0)";
        QTest::newRow("locale separator") << 100.0 << 0.0 << QPoint(285, 351) << "de_DE"
                                          << "(1,5,-2,25)";
    }

    void coordinates() {
        QFETCH(double, scale);
        QFETCH(double, centreX);
        QFETCH(QPoint, at);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        plotter->SetScale(scale, scale);
        plotter->SetCentre(centreX, 0);
        MoveAndHandle(at, Qt::NoButton);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(Status()->PanelText(0), text);
    }

    void wheelZoomsAboutThePointer_data() {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("stepsX");
        QTest::addColumn<double>("stepsY");
        QTest::newRow("both axes in") << int(Qt::NoModifier) << 120 << 10.0 << 10.0;
        QTest::newRow("both axes out") << int(Qt::NoModifier) << -240 << -20.0 << -20.0;
        QTest::newRow("shift: x only") << int(Qt::ShiftModifier) << 120 << 10.0 << 0.0;
        QTest::newRow("ctrl: y only") << int(Qt::ControlModifier) << 120 << 0.0 << 10.0;
        QTest::newRow("fine wheel adds up") << int(Qt::NoModifier) << 24 << 2.0 << 2.0;
    }

    void wheelZoomsAboutThePointer() {
        QFETCH(int, keys);
        QFETCH(int, delta);
        QFETCH(double, stepsX);
        QFETCH(double, stepsY);
        plotter->SetCentre(37, -21);
        const QPoint at(40, 200);
        const long double x = plotter->ColumnToX(at.x());
        const long double y = plotter->RowToY(at.y());
        const int presentations = Box()->Presentations();
        Wheel(at, delta, Qt::KeyboardModifiers(keys));
        QVERIFY(std::fabs(plotter->scaleX - 100 * std::pow(1.01L, stepsX)) < 1e-12L);
        QVERIFY(std::fabs(plotter->scaleY - 100 * std::pow(1.01L, stepsY)) < 1e-12L);
        QVERIFY(std::fabs(plotter->ColumnToX(at.x()) - x) < 1e-12L);
        QVERIFY(std::fabs(plotter->RowToY(at.y()) - y) < 1e-12L);
        QCOMPARE(Box()->Presentations(), presentations + 1);
        QVERIFY(!DocumentModified);
    }

    void wheelKeepsTheZoomLimits() {
        plotter->SetScale(99990, 50);
        plotter->SetCentre(10, 10);
        const int presentations = Box()->Presentations();
        Wheel(QPoint(10, 10), 120);
        QCOMPARE(static_cast<double>(plotter->scaleX), 99990.0);
        QCOMPARE(static_cast<double>(plotter->scaleY), 50.0);
        QCOMPARE(Box()->Presentations(), presentations);
    }

    void hideDialogsHidesTheThreeModelessOnes() {
        MainForm->mnuHideDialogs->trigger(); // nothing open: nothing happens
        MainForm->Function->trigger();
        MainForm->Settings->trigger();
        MainForm->mnuOptions->trigger();
        QVERIFY(FuncEditor->isVisible() && SettingsForm->isVisible() && OptionsForm->isVisible());
        MainForm->mnuHideDialogs->trigger();
        QVERIFY(!FuncEditor->isVisible() && !SettingsForm->isVisible() &&
                !OptionsForm->isVisible());
        QVERIFY(!AboutFrm->isVisible());
    }

    void fixedDialogsOpenInTheMiddleOfTheScreen_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("plot settings") << "SettingsForm";
        QTest::newRow("options") << "OptionsForm";
        QTest::newRow("about") << "AboutFrm";
    }

    void fixedDialogsOpenInTheMiddleOfTheScreen() {
        QFETCH(QString, dialog);
        MainForm->move(0, 0);
        auto* window = MainForm->findChild<QDialog*>(dialog);
        QVERIFY(window);
        window->show();
        const QPoint middle = window->screen()->availableGeometry().center();
        QVERIFY2((window->frameGeometry().center() - middle).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("centre at %1,%2")
                                .arg(window->frameGeometry().center().x())
                                .arg(window->frameGeometry().center().y())));
        window->hide();
    }

    void menuShortcutsWorkFromTheDialogs() {
        MainForm->Function->trigger();
        MainForm->Settings->trigger();
        QApplication::setActiveWindow(FuncEditor);
        QVERIFY(QTest::qWaitForWindowActive(FuncEditor));
        FuncEditor->Memo1->setFocus();
        // A text box keeps its own editing keys: Ctrl+A selects the text, it does not save.
        QTest::keyClick(FuncEditor->Memo1, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(user->fileRequests.isEmpty());
        QCOMPARE(FuncEditor->Memo1->textCursor().selectedText(),
                 FuncEditor->Memo1->toPlainText().replace(QLatin1Char('\n'), QChar(0x2029)));
        QTest::keyClick(FuncEditor->Memo1, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(!FuncEditor->isVisible() && !SettingsForm->isVisible());
    }

    void resetRestoresTheFactoryView() {
        plotter->SetScale(3, 7000);
        plotter->SetCentre(-400, 900);
        MainForm->ResetClick();
        QCOMPARE(static_cast<double>(plotter->scaleX), 100.0);
        QCOMPARE(static_cast<double>(plotter->scaleY), 100.0);
        QCOMPARE(static_cast<double>(plotter->centreX), 0.0);
        QCOMPARE(static_cast<double>(plotter->centreY), 0.0);
    }

    void exportWritesTheChosenFormat_data() {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("EMF") << 1 << QByteArray("\x01\x00\x00\x00", 4);
        QTest::newRow("WMF under an .emf name") << 2 << QByteArray("\xD7\xCD\xC6\x9A", 4);
        QTest::newRow("BMP") << 3 << QByteArray("BM");
        QTest::newRow("PNG") << 4 << QByteArray("\x89PNG", 4);
        QTest::newRow("SVG") << 5 << QByteArray("<?xml");
        QTest::newRow("PDF") << 6 << QByteArray("%PDF");
    }

    void exportWritesTheChosenFormat() {
        QFETCH(int, filterIndex);
        QFETCH(QByteArray, start);
        user->AnswerFile(Path("picture.emf"), filterIndex);
        MainForm->Export->trigger();
        QCOMPARE(user->fileRequests.size(), 1);
        QCOMPARE(user->fileRequests[0].title, QStringLiteral("Export As"));
        QCOMPARE(user->fileRequests[0].defaultExtension, QStringLiteral("emf"));
        QCOMPARE(user->fileRequests[0].filter,
                 QStringLiteral("EMF - Enhanced Metafile|*.emf|WMF - Windows Metafile|*.wmf|BMP - "
                                "Windows Bitmap|*.bmp|PNG - Portable Network Graphics|*.png|SVG "
                                "- Scalable Vector Graphics|*.svg|PDF - Portable Document "
                                "Format|*.pdf"));
        const QByteArray bytes = ReadAll(Path("picture.emf"));
        QVERIFY(bytes.startsWith(start));
        QVERIFY(user->messages.isEmpty());
        QVERIFY(!DocumentModified);

        // The next export starts where this one was left.
        MainForm->Export->trigger();
        QCOMPARE(user->fileRequests[1].fileName, Path("picture.emf"));
        QCOMPARE(user->fileRequests[1].filterIndex, filterIndex);
    }

    void exportedEmfCarriesTheCreatorAndThePictureSize() {
        user->AnswerFile(Path("p.emf"), 1);
        MainForm->ExportClick();
        const QByteArray bytes = ReadAll(Path("p.emf"));
        const QByteArray creator =
            QByteArray(reinterpret_cast<const char*>(u"Created by Tovan's Curvix"), 50);
        QVERIFY(bytes.contains(creator));
        // rclBounds lies within the 271 x 252 picture.
        auto int32At = [&](int offset) {
            return qFromLittleEndian<qint32>(bytes.constData() + offset);
        };
        QCOMPARE(int32At(8), 0);
        QCOMPARE(int32At(16), 270);
        QCOMPARE(int32At(20), 251);
        // Without a display the frame is the picture at exactly 96 dpi both ways, in hundredths
        // of a millimetre: 271 * 2540 / 96 and 252 * 2540 / 96, truncated.
        QCOMPARE(int32At(24), 0);
        QCOMPARE(int32At(28), 0);
        QCOMPARE(int32At(32), 7170);
        QCOMPARE(int32At(36), 6667);
    }

    void unknownExportFilterWritesNothing() {
        user->AnswerFile(Path("picture.xyz"), 7);
        MainForm->ExportClick();
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(user->messages[0].text, QStringLiteral("Undetermined filetype!"));
        QCOMPARE(user->messages[0].caption, QStringLiteral("Error"));
        QCOMPARE(user->messages[0].icon, MessageIcon::Stop);
        QVERIFY(!QFile::exists(Path("picture.xyz")));
    }

    void fileDialogFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        QTest::newRow("patterns already named")
            << "Plotsheet Files (*.pvx)|*.pvx|All Files (*.*)|*.*"
            << QStringList{"Plotsheet Files (*.pvx)", "All Files (*)"};
        QTest::newRow("every file, also without a dot")
            << "All Files|*.*" << QStringList{"All Files (*)"};
        QTest::newRow("patterns appended")
            << "EMF - Enhanced Metafile|*.emf|BMP - Windows Bitmap|*.bmp"
            << QStringList{"EMF - Enhanced Metafile (*.emf)", "BMP - Windows Bitmap (*.bmp)"};
        QTest::newRow("several patterns")
            << "Pictures|*.emf;*.wmf" << QStringList{"Pictures (*.emf *.wmf)"};
        QTest::newRow("description without pattern ignored") << "Lonely" << QStringList{};
    }

    void fileDialogFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(QtNameFilters(filter), nameFilters);
    }

    void copyPutsAMetafileOnTheClipboard() {
        auto* old = new QMimeData;
        old->setText(QStringLiteral("old text"));
        QGuiApplication::clipboard()->setMimeData(old);
        MainForm->Copy->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QVERIFY(!data->hasText());
        // The metafile under LibreOffice's name and the two common ones, and a lossless PNG:
        // nothing lossy, shrunk or empty that an image handed to Qt would add.
        const QString libreOfficeEmf =
            QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\"");
        QStringList offered = data->formats();
        offered.sort();
        QCOMPARE(offered,
                 (QStringList{libreOfficeEmf, QStringLiteral("image/emf"),
                              QStringLiteral("image/png"), QStringLiteral("image/x-emf")}));
        const QByteArray emf = data->data(QStringLiteral("image/x-emf"));
        QVERIFY(emf.startsWith(QByteArray("\x01\x00\x00\x00", 4)));
        QCOMPARE(data->data(QStringLiteral("image/emf")), emf);
        QCOMPARE(data->data(libreOfficeEmf), emf);
        const QImage image = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
        QCOMPARE(image.size(), QSize(271, 252));
        QCOMPARE(image.dotsPerMeterX(), 3780);
        QCOMPARE(image.dotsPerMeterY(), 3780);
        for (const QPoint at : {QPoint(3, 3), QPoint(135, 126), QPoint(270, 251)}) {
            const curvix::Colour pixel = plotter->picture->At(at.x(), at.y());
            QCOMPARE(image.pixel(at),
                     qRgb(pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF));
        }
    }
};

QTEST_MAIN(MainFormTest)
#include "tst_MainForm.moc"
