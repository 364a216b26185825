#include "ui/RecentDocuments.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

const char* const settingsKey = "RecentDocuments";
// Longer paths are shortened in the middle, so that the menu keeps a usable width.
constexpr qsizetype longestShownPath = 70;

QString Normalised(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString ShownPath(const QString& path) {
    QString shown = QDir::toNativeSeparators(path);
    if (shown.size() > longestShownPath) {
        const qsizetype head = longestShownPath / 3;
        shown = shown.left(head) + QStringLiteral("...") + shown.right(longestShownPath - head - 3);
    }
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TRecentDocuments::TRecentDocuments(QMenu* menu, QAction* before, QObject* parent)
    : QObject(parent), menu(menu) {
    separator = menu->insertSeparator(before);
    separator->setObjectName(QStringLiteral("RecentSeparator"));
    separator->setStatusTip(QStringLiteral(" "));
    // Another Curvix of the same user may have changed the list since.
    connect(menu, &QMenu::aboutToShow, this, &TRecentDocuments::Rebuild);
    Rebuild();
}

QStringList TRecentDocuments::Paths() const {
    QStringList paths = QSettings(QStringLiteral("Curvix"), QStringLiteral("Curvix"))
                            .value(QLatin1String(settingsKey))
                            .toStringList();
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kMostDocuments);
}

void TRecentDocuments::Add(const QString& path) {
    const QString added = Normalised(path);
    QStringList paths = Paths();
    paths.removeAll(added);
    paths.prepend(added);
    Store(paths.mid(0, kMostDocuments));
}

void TRecentDocuments::Remove(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    paths.removeAll(Normalised(path));
    Store(paths);
}

void TRecentDocuments::Store(const QStringList& paths) {
    QSettings(QStringLiteral("Curvix"), QStringLiteral("Curvix"))
        .setValue(QLatin1String(settingsKey), paths);
    Rebuild();
}

void TRecentDocuments::Rebuild() {
    // An entry may be rebuilt away while its own trigger is being handled.
    for (QAction* entry : entries) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    entries.clear();
    const QStringList paths = Paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        auto* entry = new QAction(QStringLiteral("&%1 ").arg(i + 1) + ShownPath(path), menu);
        entry->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        // Besides the mnemonic, Alt and the number opens it without the menu, as the other
        // menu items' keys work from every window of the program.
        entry->setShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + i)));
        entry->setShortcutContext(Qt::ApplicationShortcut);
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { emit chosen(path); });
        menu->insertAction(separator, entry);
        entries.append(entry);
    }
    separator->setVisible(!entries.isEmpty());
}
