#pragma once
// An Interaction for tests: it answers from queues that the test fills beforehand and records
// every request, so a test can check what the user would have seen. Installed for its lifetime.

#include <QList>
#include <deque>

#include "ui/Interaction.h"

struct RecordedMessage {
    QString text;
    QString caption;
    MessageIcon icon;
    MessageButtons buttons;
    // Whether the window the message belongs to was on the screen when it was shown: a message
    // over a window not yet placed opens in a corner of the screen instead.
    bool overAPlacedWindow = false;
};

class ScriptedInteraction : public Interaction {
public:
    ScriptedInteraction() { SetInteraction(this); }
    ~ScriptedInteraction() override { SetInteraction(nullptr); }
    ScriptedInteraction(const ScriptedInteraction&) = delete;
    ScriptedInteraction& operator=(const ScriptedInteraction&) = delete;

    // Answers in the order they will be asked for. Without a scripted answer a question is
    // cancelled, a message is acknowledged and a dialog is cancelled.
    std::deque<MessageAnswer> answers;
    std::deque<std::optional<FileDialogResult>> files;
    std::deque<std::optional<QColor>> colours;

    // What the print dialog answers: a PDF file to print into, or cancel. Without an answer it
    // is cancelled. A preview draws its pages into previewFile as PDF, when one is given.
    std::deque<std::optional<QString>> printFiles;
    QString previewFile;

    QList<RecordedMessage> messages;
    QList<FileDialogRequest> fileRequests;
    QStringList openedUrls;
    int printDialogs = 0;
    int previews = 0;

    void AnswerFile(const QString& fileName, int filterIndex = 1) {
        files.push_back(FileDialogResult{fileName, filterIndex});
    }
    void CancelFile() { files.push_back(std::nullopt); }

    MessageAnswer Message(QWidget* parent, const QString& text, const QString& caption,
                          MessageIcon icon, MessageButtons buttons) override;
    std::optional<FileDialogResult> FileDialog(QWidget* parent,
                                               const FileDialogRequest& request) override;
    std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override;
    void OpenUrl(const QString& url) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
    void PrintPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint) override;
};
