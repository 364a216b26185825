#include "ui/ScriptedInteraction.h"

#include <QPrinter>
#include <QWidget>
#include <QWindow>

MessageAnswer ScriptedInteraction::Message(QWidget* parent, const QString& text,
                                           const QString& caption, MessageIcon icon,
                                           MessageButtons buttons) {
    const QWindow* window = parent ? parent->window()->windowHandle() : nullptr;
    messages.append(RecordedMessage{text, caption, icon, buttons, window && window->isExposed()});
    if (answers.empty()) {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<FileDialogResult> ScriptedInteraction::FileDialog(QWidget*,
                                                                const FileDialogRequest& request) {
    fileRequests.append(request);
    if (files.empty()) {
        return std::nullopt;
    }
    const bool cancelled = !files.front().has_value();
    const FileDialogResult result = cancelled ? FileDialogResult{} : *files.front();
    files.pop_front();
    if (cancelled) {
        return std::nullopt;
    }
    return result;
}

std::optional<QColor> ScriptedInteraction::ChooseColour(QWidget*, const QColor&) {
    if (colours.empty()) {
        return std::nullopt;
    }
    std::optional<QColor> colour = colours.front();
    colours.pop_front();
    return colour;
}

void ScriptedInteraction::OpenUrl(const QString& url) {
    openedUrls.append(url);
}

bool ScriptedInteraction::ChoosePrinter(QWidget*, QPrinter& printer) {
    ++printDialogs;
    if (printFiles.empty() || !printFiles.front()) {
        if (!printFiles.empty())
            printFiles.pop_front();
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*printFiles.front());
    printFiles.pop_front();
    return true;
}

void ScriptedInteraction::PrintPreview(QWidget*, QPrinter& printer,
                                       const std::function<void(QPrinter&)>& paint) {
    ++previews;
    if (previewFile.isEmpty())
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(previewFile);
    paint(printer);
}
