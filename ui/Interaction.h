#pragma once
// Every modal interaction of the program goes through this interface: message boxes, the file
// dialogs, the colour dialog, the print dialog and its preview, and opening an address in the
// desktop. The program uses the Qt
// implementation (QtInteraction); tests plug in a scripted one, so no test ever blocks on a
// modal window.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

enum class MessageIcon { None, Stop, Exclamation, Information };
enum class MessageButtons { Ok, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct FileDialogRequest {
    QString title;            // empty: the system's title
    QString filter;           // in the form "Description|*.ext|Description|*.ext"
    int filterIndex = 1;      // 1-based, as the filter entries are numbered
    QString defaultExtension; // without the dot
    QString fileName;         // preset name
    QString folder;           // where the dialog opens when the preset name names no folder
    bool save = false;
    bool confirmOverwrite = false;
};

struct FileDialogResult {
    QString fileName;
    int filterIndex = 1; // 1-based index of the filter the user left selected
};

class Interaction {
public:
    virtual ~Interaction() = default;
    // An empty caption means the system's default caption.
    virtual MessageAnswer Message(QWidget* parent, const QString& text, const QString& caption,
                                  MessageIcon icon, MessageButtons buttons) = 0;
    // Nothing when the user cancels. A name typed without an extension gets that of the filter
    // the user left selected (defaultExtension for a filter of every file).
    virtual std::optional<FileDialogResult> FileDialog(QWidget* parent,
                                                       const FileDialogRequest& request) = 0;
    // Nothing when the user cancels.
    virtual std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) = 0;
    virtual void OpenUrl(const QString& url) = 0;
    // The print dialog on printer; false when the user cancels.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // The preview of what printer would print, drawn by paint whenever the preview needs it.
    virtual void PrintPreview(QWidget* parent, QPrinter& printer,
                              const std::function<void(QPrinter&)>& paint) = 0;
};

// The interaction in use: the Qt one unless a test has installed another.
Interaction& CurrentInteraction();
void SetInteraction(Interaction* interaction); // null restores the Qt one
