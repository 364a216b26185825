// What a new user meets first in the main window: the export and document dialogs as Qt shows
// them, where they open, what the messages say, the status bar after a drag and a copy, the
// version in the About box.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <unistd.h>

#include "ProgramFixture.h"
#include "plot/Plotter.h"
#include "tests/ui/ModalScript.h"
#include "ui/Aboutunit.h"
#include "ui/GraphBox.h"
#include "ui/Mainunit.h"
#include "ui/QtInteraction.h"
#include "ui/ScriptedInteraction.h"
#include "ui/StatusPanels.h"
#include "ui/Windows.h"

class NewUserMainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QTemporaryDir> workingFolder;
    std::unique_ptr<ScriptedInteraction> user;
    QString startFolder;

    QString Path(const QString& name) const { return folder->filePath(name); }
    TStatusBar* Status() const { return MainForm->StatusBar; }
    TGraphBox* Box() const { return MainForm->GraphBox; }

    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys, QPoint at) {
        QMouseEvent event(type, at, Box()->mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(Box(), &event);
        QCoreApplication::processEvents();
    }

    // The real Qt dialogs instead of the scripted answers.
    void UseQtDialogs() {
        user.reset();
        SetInteraction(&qtDialogs);
    }
    QtInteraction qtDialogs;

    static QString ExportFilter() {
        return QStringLiteral("EMF - Enhanced Metafile|*.emf|WMF - Windows Metafile|*.wmf|"
                              "BMP - Windows Bitmap|*.bmp|PNG - Portable Network Graphics|*.png|"
                              "SVG - Scalable Vector Graphics|*.svg|"
                              "PDF - Portable Document Format|*.pdf");
    }

    // The folder a file dialog opens in when the command runs.
    QString FolderOfDialog(void (TMainForm::*command)()) {
        QString shown;
        ModalScript script;
        script.Then([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                shown = dialog->directory().absolutePath();
            ModalScript::Close(modal);
        });
        (MainForm->*command)();
        return shown;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        folder = std::make_unique<QTemporaryDir>();
        workingFolder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid() && workingFolder->isValid());
        // The program is started from some other folder than the one its documents are in.
        startFolder = QDir::currentPath();
        QDir::setCurrent(workingFolder->path());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        user->messages.clear();
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        SetInteraction(nullptr);
        QDir::setCurrent(startFolder);
        folder.reset();
        workingFolder.reset();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void exportNameWithoutExtensionGetsTheChosenType_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("PNG") << "pic" << 4 << "pic.png" << QByteArray("\x89PNG", 4);
        QTest::newRow("WMF") << "pic" << 2 << "pic.wmf" << QByteArray("\xD7\xCD\xC6\x9A", 4);
        QTest::newRow("PDF") << "pic" << 6 << "pic.pdf" << QByteArray("%PDF");
        QTest::newRow("another extension stays, the type decides")
            << "pic.emf" << 3 << "pic.emf" << QByteArray("BM");
    }

    void exportNameWithoutExtensionGetsTheChosenType() {
        QFETCH(QString, typed);
        QFETCH(int, filterIndex);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        user->AnswerFile(Path(typed), filterIndex);
        MainForm->ExportClick();
        QVERIFY(user->messages.isEmpty());
        QFile file(Path(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(start));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files).filter(QStringLiteral("pic")),
                 QStringList{written});
    }

    // The Qt dialog itself: the type chosen in it gives the name typed its extension before the
    // question about replacing a file, which therefore names the file that would be replaced.
    void exportDialogAsksAboutTheFileOfTheChosenType() {
        QFile existing(Path("pic.png"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        UseQtDialogs();
        FileDialogRequest request;
        request.filter = ExportFilter();
        request.defaultExtension = QStringLiteral("emf");
        request.folder = folder->path();
        request.save = true;
        request.confirmOverwrite = true;

        QString question;
        ModalScript script;
        auto chooseTypeAndName = [](int type) {
            return [type](QWidget* modal) {
                auto* types = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                QVERIFY(types);
                types->setFocus();
                while (types->currentIndex() < type)
                    QTest::keyClick(types, Qt::Key_Down);
                ModalScript::TypeName(modal, QStringLiteral("pic"));
            };
        };
        script.Then(chooseTypeAndName(3));
        script.Then([&](QWidget* modal) {
            question = qobject_cast<QMessageBox*>(modal) ? qobject_cast<QMessageBox*>(modal)->text()
                                                         : QString();
            ModalScript::Close(modal); // No: the dialog comes back
        });
        script.Then([](QWidget* modal) { ModalScript::TypeName(modal, QStringLiteral("pic2")); });
        const std::optional<FileDialogResult> chosen = qtDialogs.FileDialog(MainForm, request);
        QVERIFY(script.Done());
        QVERIFY2(question.contains(QStringLiteral("pic.png")), qPrintable(question));
        QVERIFY(chosen);
        QCOMPARE(chosen->fileName, Path("pic2.png"));
        QCOMPARE(chosen->filterIndex, 4);
    }

    void readOnlyFileIsNamedBeforeAnyQuestion() {
        if (::geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        QFile locked(Path("locked.pvx"));
        QVERIFY(locked.open(QIODevice::WriteOnly));
        locked.close();
        QVERIFY(locked.setPermissions(QFile::ReadOwner | QFile::ReadUser));
        UseQtDialogs();
        QStringList shown;
        ModalScript script;
        script.Then([&](QWidget* modal) { ModalScript::TypeName(modal, Path("locked")); });
        script.Then([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown << box->text();
            ModalScript::Close(modal);
        });
        script.Then([](QWidget* modal) { ModalScript::Close(modal); });
        MainForm->SaveAsClick();
        QVERIFY(script.Done());
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QStringLiteral("read-only")), qPrintable(shown[0]));
    }

    void failedSaveGivesTheSystemsReason() {
        user->AnswerFile(Path("no such folder/sheet.pvx"));
        MainForm->SaveAsClick();
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(user->messages[0].text,
                 QStringLiteral("Unable to create specified file.\nNo such file or directory"));
        QCOMPARE(user->messages[0].caption, QStringLiteral("Error"));
    }

    void dialogsOpenInTheDocumentsFolder() {
        UseQtDialogs();
        const QString working = QDir::currentPath();
        // Untitled: never the working folder.
        for (auto command :
             {&TMainForm::LoadClick, &TMainForm::SaveAsClick, &TMainForm::ExportClick}) {
            const QString shown = FolderOfDialog(command);
            QVERIFY(!shown.isEmpty());
            QVERIFY2(shown != working, qPrintable(shown));
        }

        MainForm->SetDocumentName(Path("sheet.pvx"));
        const QString documents = QFileInfo(folder->path()).absoluteFilePath();
        QCOMPARE(FolderOfDialog(&TMainForm::LoadClick), documents);
        QCOMPARE(FolderOfDialog(&TMainForm::SaveAsClick), documents);
        QCOMPARE(FolderOfDialog(&TMainForm::ExportClick), documents);

        // After an export the export dialog goes back where the picture went.
        QTemporaryDir pictures;
        ModalScript script;
        script.Then([&](QWidget* modal) {
            ModalScript::TypeName(modal, pictures.filePath(QStringLiteral("p.emf")));
        });
        MainForm->ExportClick();
        QVERIFY(QFile::exists(pictures.filePath(QStringLiteral("p.emf"))));
        QCOMPARE(FolderOfDialog(&TMainForm::ExportClick),
                 QFileInfo(pictures.path()).absoluteFilePath());
        QCOMPARE(FolderOfDialog(&TMainForm::LoadClick), documents);
    }

    void dragEndShowsThePointUnderThePointer() {
        const QPoint start(120, 100);
        const QPoint end(150, 80);
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, start);
        QCOMPARE(Status()->PanelText(0), QStringLiteral("Free scaling"));
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier, end);
        Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, end);
        const QString afterDrag = Status()->PanelText(0);
        // What a move to the same point shows, in the view the drag left.
        Status()->SetPanelText(0, QString());
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, end + QPoint(1, 0));
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, end);
        QCOMPARE(afterDrag, Status()->PanelText(0));
        QVERIFY(afterDrag.startsWith(QLatin1Char('(')));

        // The wheel changes what is under the pointer; the panel follows at once.
        QWheelEvent wheel(end, Box()->mapToGlobal(end), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Box(), &wheel);
        const QString afterWheel = Status()->PanelText(0);
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, end + QPoint(1, 0));
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, end);
        QCOMPARE(afterWheel, Status()->PanelText(0));
    }

    void copyPictureSaysSo() {
        Status()->SetPanelText(0, QStringLiteral("(1,2)"));
        MainForm->Copy->trigger();
        QCOMPARE(Status()->PanelText(0), QStringLiteral("Picture copied."));
    }

    // The welcome message comes once the window is on the screen, so that it is centred on the
    // window rather than on a window still without a place, in a corner of the screen.
    void welcomeMessageWaitsForThePlacedWindow() {
        DestroyWindows();
        QVERIFY(QFile::remove(Path("_Default.pvx")));
        CreateWindows();
        ProgramFolder = folder->path() + QLatin1Char('/');
        MainForm->StartupArgument.clear();
        user->messages.clear();
        MainForm->show();
        QTRY_COMPARE(user->messages.size(), 1);
        QCOMPARE(user->messages[0].caption, QStringLiteral("Welcome to Curvix"));
        QVERIFY(user->messages[0].overAPlacedWindow);
    }

    void aboutBoxShowsTheVersion() {
        auto* version = AboutFrm->findChild<QLabel*>(QStringLiteral("lblVersion"));
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("Version ") + QStringLiteral(CURVIX_VERSION));
        QVERIFY(QString(CURVIX_VERSION).startsWith(QStringLiteral("3.02")));
        // Whole, inside the box and clear of the button.
        QVERIFY(AboutFrm->rect().contains(version->geometry()));
        QVERIFY(!version->geometry().intersects(AboutFrm->Ok->geometry()));
        QVERIFY(version->width() >= version->sizeHint().width());
    }
};

QTEST_MAIN(NewUserMainWindowTest)
#include "tst_NewUserMainWindow.moc"
