// File > Export where the file cannot be written: every format tells the user and leaves the
// old file as it was, and nothing of the attempt stays in the folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

#include "tests/util/SmallDisk.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Windows.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ExportFailuresTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedInteraction> user;

    void ExpectOneFailureMessage(const char* format) {
        QVERIFY2(user->messages.size() == 1, format);
        QCOMPARE(user->messages[0].text, QStringLiteral("Unable to create specified file."));
        QCOMPARE(user->messages[0].caption, QStringLiteral("Error"));
        QCOMPARE(user->messages[0].icon, MessageIcon::Stop);
        user->messages.clear();
    }

private Q_SLOTS:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        user = std::make_unique<ScriptedInteraction>();
        CreateWindows();
        ProgramFolder = folder->path() + QLatin1Char('/');
        MainForm->StartupArgument.clear();
        QVERIFY(MainForm->FormShow());
        user->messages.clear();
        MainForm->SetClientSize(600, 800);
    }

    void cleanup() {
        DestroyWindows();
        user.reset();
        folder.reset();
    }

    // A small disk that the old picture fills to the last block.
    void fullDiskKeepsTheOldFileInEveryFormat() {
        curvix::testing::SmallDisk disk(64 * 1024);
        if (!disk.Mounted()) {
            QSKIP(disk.Reason().c_str());
        }
        const QString target = QString::fromStdString(disk.Path("picture"));
        const QByteArray old(64 * 1024, 'o');
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        QCOMPARE(ReadAll(target), old);
        const char* formats[] = {"EMF", "WMF", "BMP", "PNG", "SVG", "PDF"};
        for (int filterIndex = 1; filterIndex <= 6; ++filterIndex) {
            const char* format = formats[filterIndex - 1];
            user->AnswerFile(target, filterIndex);
            MainForm->ExportClick();
            ExpectOneFailureMessage(format);
            QVERIFY2(ReadAll(target) == old, format);
            QVERIFY2(disk.Entries() == 1, format);
        }
    }

    void pipeIsNeverReplaced() {
        const QString pipe = folder->filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const char* formats[] = {"EMF", "WMF", "BMP", "PNG", "SVG", "PDF"};
        for (int filterIndex = 1; filterIndex <= 6; ++filterIndex) {
            user->AnswerFile(pipe, filterIndex);
            MainForm->ExportClick();
            ExpectOneFailureMessage(formats[filterIndex - 1]);
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &info), 0);
            QVERIFY2(S_ISFIFO(info.st_mode), formats[filterIndex - 1]);
        }
    }
};

QTEST_MAIN(ExportFailuresTest)
#include "tst_ExportFailures.moc"
