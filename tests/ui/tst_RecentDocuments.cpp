// The recent documents of the File menu: the last eight loaded or saved, newest first, with
// their mnemonics, before Exit; a missing one leaves the list with a message; the list is a
// preference of the user, shared through QSettings and never part of a document.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ProgramFixture.h"
#include "document/Document.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/Getfunction.h"
#include "ui/Mainunit.h"
#include "ui/RecentDocuments.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Windows.h"

namespace {

QSettings Preferences() {
    return QSettings(QStringLiteral("Curvix"), QStringLiteral("Curvix"));
}

QStringList EntryTexts() {
    QStringList texts;
    for (QAction* entry : MainForm->RecentDocuments()->Entries())
        texts << entry->text();
    return texts;
}

} // namespace

class RecentDocumentsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    QString Path(const QString& name) const { return folder->filePath(name); }

    void SaveAs(const QString& path) {
        user->AnswerFile(path);
        MainForm->SaveAsClick();
    }
    void Load(const QString& path) {
        user->AnswerFile(path);
        MainForm->LoadClick();
    }

private Q_SLOTS:
    void initTestCase() {
        // The preferences of the user who runs the tests stay untouched.
        QVERIFY(!Preferences().fileName().startsWith(QDir::homePath()));
    }

    void init() {
        Preferences().clear();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        QVERIFY(StartProgramIn(*folder));
        user->messages.clear();
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
        Preferences().clear();
    }

    void aFreshListIsEmptyAndNewDoesNotCountTheDefaultDocument() {
        MainForm->NewClick();
        QVERIFY(QFile::exists(Path("_Default.pvx")));
        QVERIFY(MainForm->RecentDocuments()->Paths().isEmpty());
        QVERIFY(MainForm->RecentDocuments()->Entries().isEmpty());
        QVERIFY(!MainForm->findChild<QAction*>("RecentSeparator")->isVisible());
    }

    void loadedAndSavedDocumentsComeFirstBeforeExit() {
        SaveAs(Path("a.pvx"));
        SaveAs(Path("b.pvx"));
        Load(Path("a.pvx"));
        MainForm->SaveClick();
        SaveAs(Path("c & d.pvx"));
        QCOMPARE(MainForm->RecentDocuments()->Paths(),
                 QStringList({Path("c & d.pvx"), Path("a.pvx"), Path("b.pvx")}));
        QCOMPARE(EntryTexts(), QStringList({"&1 " + Path("c && d.pvx"), "&2 " + Path("a.pvx"),
                                            "&3 " + Path("b.pvx")}));
        QCOMPARE(MainForm->RecentDocuments()->Entries()[1]->objectName(),
                 QStringLiteral("mnuRecent2"));
        const QList<QAction*> items = MainForm->FileMenu->actions();
        const qsizetype exit = items.indexOf(MainForm->Exit);
        QCOMPARE(items[exit - 1]->objectName(), QStringLiteral("RecentSeparator"));
        QVERIFY(items[exit - 1]->isVisible());
        QCOMPARE(items[exit - 2]->objectName(), QStringLiteral("mnuRecent3"));
        QCOMPARE(items[exit - 5]->objectName(), QStringLiteral("N1"));
        // Kept as the user's preference.
        QCOMPARE(Preferences().value("RecentDocuments").toStringList(),
                 MainForm->RecentDocuments()->Paths());
    }

    void onlyTheEightNewestAreKept() {
        for (int i = 1; i <= 10; ++i)
            SaveAs(Path(QString("sheet%1.pvx").arg(i)));
        const QStringList paths = MainForm->RecentDocuments()->Paths();
        QCOMPARE(paths.size(), 8);
        QCOMPARE(paths.first(), Path("sheet10.pvx"));
        QCOMPARE(paths.last(), Path("sheet3.pvx"));
        QCOMPARE(EntryTexts().last(), "&8 " + Path("sheet3.pvx"));
    }

    void aFailedLoadOrSaveIsNotAdded() {
        Load(Path("missing.pvx"));
        SaveAs(Path("no folder/x.pvx"));
        QVERIFY(MainForm->RecentDocuments()->Paths().isEmpty());
    }

    void choosingAnEntryOpensItAfterTheQuestion() {
        SaveAs(Path("a.pvx"));
        plotter->functions->Add(new curvix::MathFunc());
        SaveAs(Path("b.pvx"));
        FuncEditor->fnAddClick();
        QVERIFY(DocumentModified);
        user->answers.push_back(MessageAnswer::No);
        MainForm->RecentDocuments()->Entries()[1]->trigger();
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(MainForm->DocumentPath, Path("a.pvx"));
        QCOMPARE(plotter->functions->Count(), 1);
        QVERIFY(!DocumentModified);
        QCOMPARE(MainForm->RecentDocuments()->Paths(), QStringList({Path("a.pvx"), Path("b.pvx")}));
        QVERIFY(!MainForm->Undo->isEnabled());

        // Alt and the number opens an entry as well.
        QCOMPARE(MainForm->RecentDocuments()->Entries()[1]->shortcut(),
                 QKeySequence(Qt::ALT | Qt::Key_2));
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QTest::keyClick(MainForm, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(MainForm->DocumentPath, Path("b.pvx"));
        QCOMPARE(plotter->functions->Count(), 2);
    }

    void aMissingDocumentLeavesTheListWithAMessage() {
        SaveAs(Path("a.pvx"));
        SaveAs(Path("gone.pvx"));
        SaveAs(Path("b.pvx"));
        QVERIFY(QFile::remove(Path("gone.pvx")));
        const QByteArray open = QByteArray::fromStdString(
            curvix::DocumentBytes(*plotter, MainForm->ClientHeight(), MainForm->ClientWidth()));
        MainForm->RecentDocuments()->Entries()[1]->trigger();
        QCOMPARE(user->messages.size(), 1);
        QCOMPARE(user->messages[0].text,
                 "Unable to locate file \"" + Path("gone.pvx") +
                     "\".\nIt has been removed from the list of recent documents.");
        QCOMPARE(user->messages[0].icon, MessageIcon::Exclamation);
        QCOMPARE(MainForm->RecentDocuments()->Paths(), QStringList({Path("b.pvx"), Path("a.pvx")}));
        QCOMPARE(EntryTexts(), QStringList({"&1 " + Path("b.pvx"), "&2 " + Path("a.pvx")}));
        QCOMPARE(MainForm->DocumentPath, Path("b.pvx"));
        QCOMPARE(QByteArray::fromStdString(curvix::DocumentBytes(*plotter, MainForm->ClientHeight(),
                                                                 MainForm->ClientWidth())),
                 open);
    }

    void theListIsNeverPartOfADocument() {
        SaveAs(Path("b.pvx"));
        SaveAs(Path("a.pvx"));
        const QByteArray saved = [this] {
            QFile file(Path("a.pvx"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        Preferences().clear();
        SaveAs(Path("a.pvx"));
        QFile file(Path("a.pvx"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
    }

    void anotherCurvixsChangesShowWhenTheMenuOpens() {
        SaveAs(Path("a.pvx"));
        Preferences().setValue("RecentDocuments", QStringList({Path("z.pvx"), Path("a.pvx")}));
        QMetaObject::invokeMethod(MainForm->FileMenu, "aboutToShow");
        QCOMPARE(EntryTexts(), QStringList({"&1 " + Path("z.pvx"), "&2 " + Path("a.pvx")}));
    }
};

QTEST_MAIN(RecentDocumentsTest)
#include "tst_RecentDocuments.moc"
