// File > Export where the file cannot be written: every format tells the user and leaves the
// old file as it was, and nothing of the attempt stays in the folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "ProgramFixture.h"
#include "document/ClientSize.h"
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
    static constexpr const char* formats[] = {"EMF", "WMF", "BMP", "PNG", "SVG", "PDF"};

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
        QVERIFY(StartProgramIn(*folder));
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
        // The smallest window, so that a BMP fits once there is room.
        MainForm->SetClientSize(curvix::kSmallestClientSize.height,
                                curvix::kSmallestClientSize.width);
        curvix::testing::SmallDisk disk(256 * 1024);
        if (!disk.Mounted()) {
            QSKIP(disk.Reason().c_str());
        }
        const QByteArray old(256 * 1024, 'o');
        for (int filterIndex = 1; filterIndex <= 6; ++filterIndex) {
            const char* format = formats[filterIndex - 1];
            const QString target = QString::fromStdString(disk.Path("picture.")) +
                                   QString::fromLatin1(format).toLower();
            {
                QFile file(target);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QCOMPARE(file.write(old), old.size());
            }
            user->AnswerFile(target, filterIndex);
            MainForm->ExportClick();
            ExpectOneFailureMessage(format);
            QVERIFY2(ReadAll(target) == old, format);
            QVERIFY2(disk.Entries() == 1, format);
            // With room on the disk, the same export is written.
            QVERIFY(QFile::remove(target));
            user->AnswerFile(target, filterIndex);
            MainForm->ExportClick();
            QVERIFY2(user->messages.isEmpty(), format);
            QVERIFY2(QFileInfo(target).size() > 0, format);
            QVERIFY(QFile::remove(target));
        }
    }

    // Directly and through a link; the name's extension is the chosen format's, so that nothing
    // is added to it.
    void pipeOrDeviceIsNeverReplaced() {
        // A folder of their own: the window keeps its default document beside the program.
        const QDir place(folder->filePath(QStringLiteral("special")));
        QVERIFY(place.mkpath(QStringLiteral(".")));
        const QString pipe = place.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QStringList targets{pipe};
        if (::geteuid() == 0) {
            // A null device of the test's own: a write that goes wrong replaces nothing outside.
            const QString device = place.filePath(QStringLiteral("device"));
            QCOMPARE(
                ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
            targets << device;
        }
        for (const QString& special : targets) {
            for (int filterIndex = 1; filterIndex <= 6; ++filterIndex) {
                const char* format = formats[filterIndex - 1];
                const QString extension = QString::fromLatin1(format).toLower();
                const QString named = special + QLatin1Char('.') + extension;
                const QString linked = special + QStringLiteral("-link.") + extension;
                QVERIFY(QFile::rename(special, named));
                QVERIFY(QFile::link(named, linked));
                for (const QString& target : {named, linked}) {
                    user->AnswerFile(target, filterIndex);
                    MainForm->ExportClick();
                    ExpectOneFailureMessage(format);
                    struct stat info {};
                    QCOMPARE(::lstat(QFile::encodeName(named).constData(), &info), 0);
                    QVERIFY2(!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode), format);
                    QVERIFY2(QFileInfo(linked).isSymLink(), format);
                }
                QVERIFY(QFile::rename(named, special));
                QVERIFY(QFile::remove(linked));
            }
        }
        QStringList names;
        for (const QString& special : targets) {
            names << QFileInfo(special).fileName();
        }
        names.sort();
        QCOMPARE(
            place.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            names);
    }
};

QTEST_MAIN(ExportFailuresTest)
#include "tst_ExportFailures.moc"
