#pragma once
// The documents last loaded or saved, newest first, as entries of the File menu with the
// mnemonics 1 to 8. The list is a preference of the user (QSettings "Curvix"/"Curvix"), shared by
// every Curvix the user runs, and never part of a document.

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

class TRecentDocuments : public QObject {
    Q_OBJECT
public:
    static constexpr int kMostDocuments = 8;

    // The entries go into menu before `before`, followed by a separator of their own.
    TRecentDocuments(QMenu* menu, QAction* before, QObject* parent);

    QStringList Paths() const;
    // The document becomes the newest; an older entry of the same file goes.
    void Add(const QString& path);
    void Remove(const QString& path);
    // The menu's entries, newest first.
    const QList<QAction*>& Entries() const { return entries; }

signals:
    void chosen(const QString& path);

private:
    void Store(const QStringList& paths);
    void Rebuild();

    QMenu* menu;
    QAction* separator;
    QList<QAction*> entries;
};
