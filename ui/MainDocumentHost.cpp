// The main window's side of the document lifecycle: messages, questions and file dialogs through
// the modal interaction in use, the client size, the dialogs to refresh and where the default
// document lives.

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "ui/Getfunction.h"
#include "ui/Interaction.h"
#include "ui/LocalPaths.h"
#include "ui/Mainunit.h"
#include "ui/Optionsunit.h"
#include "ui/ParametersWindow.h"
#include "ui/RecentDocuments.h"
#include "ui/Settingsunit.h"
#include "ui/StatusPanels.h"

void TMainForm::ShowMessage(const std::string& text, const std::string& caption,
                            curvix::DocumentIcon icon) {
    MessageIcon shown = MessageIcon::Information;
    if (icon == curvix::DocumentIcon::Error) {
        shown = MessageIcon::Stop;
    } else if (icon == curvix::DocumentIcon::Warning) {
        shown = MessageIcon::Exclamation;
    }
    CurrentInteraction().Message(this, QString::fromStdString(text),
                                 QString::fromStdString(caption), shown, MessageButtons::Ok);
}

void TMainForm::RefreshDialogs() {
    if (SettingsForm) {
        SettingsForm->RefreshValues();
    }
    if (FuncEditor) {
        FuncEditor->RefreshList();
    }
    if (OptionsForm) {
        OptionsForm->btnResetClick();
    }
    if (parametersWindow) {
        parametersWindow->RefreshRows(true);
    }
}

std::string TMainForm::CurrentDocumentPath() {
    return ToLocalPath(DocumentPath);
}

void TMainForm::SetDocumentName(const std::string& fileName) {
    SetDocumentName(FromLocalPath(fileName));
}

void TMainForm::ShowStatus(const std::string& text) {
    StatusBar->SetPanelText(0, QString::fromStdString(text));
}

curvix::SaveAnswer TMainForm::AskToSave(const std::string& text, const std::string& caption) {
    switch (CurrentInteraction().Message(this, QString::fromStdString(text),
                                         QString::fromStdString(caption), MessageIcon::Exclamation,
                                         MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        return curvix::SaveAnswer::Yes;
    case MessageAnswer::No:
        return curvix::SaveAnswer::No;
    default:
        return curvix::SaveAnswer::Cancel;
    }
}

std::optional<std::string> TMainForm::ChooseFileToLoad() {
    FileDialogRequest request;
    request.filter = QStringLiteral("Plotsheet Files (*.pvx)|*.pvx|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("pvx");
    request.folder = DialogFolder();
    const std::optional<FileDialogResult> result = CurrentInteraction().FileDialog(this, request);
    if (!result || result->fileName.isEmpty()) {
        return std::nullopt;
    }
    lastDialogFolder = QFileInfo(result->fileName).absolutePath();
    return ToLocalPath(result->fileName);
}

std::optional<std::string> TMainForm::ChooseFileToSave(const std::string& presetName) {
    FileDialogRequest request;
    request.filter = QStringLiteral("Plotsheet File (*.pvx)|*.pvx");
    request.defaultExtension = QStringLiteral("pvx");
    request.fileName = FromLocalPath(presetName);
    request.folder = DialogFolder();
    request.save = true;
    request.confirmOverwrite = true;
    const std::optional<FileDialogResult> result = CurrentInteraction().FileDialog(this, request);
    if (!result || result->fileName.isEmpty()) {
        return std::nullopt;
    }
    lastDialogFolder = QFileInfo(result->fileName).absolutePath();
    return ToLocalPath(result->fileName);
}

// The folder of the open document; for an untitled one the folder last chosen in a document
// dialog, or else the user's documents. Never the working folder, which is wherever the program
// happened to be started.
QString TMainForm::DialogFolder() const {
    if (!DocumentPath.isEmpty()) {
        return QFileInfo(DocumentPath).absolutePath();
    }
    if (!lastDialogFolder.isEmpty()) {
        return lastDialogFolder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::string TMainForm::DefaultDocumentPath() {
    const QString beside = ProgramFolder + QStringLiteral("_Default.pvx");
    if (QFileInfo::exists(beside) || QFileInfo(ProgramFolder).isWritable()) {
        return ToLocalPath(beside);
    }
    // An installed program cannot write beside itself: each user keeps a default of their own.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return ToLocalPath(folder + QStringLiteral("/_Default.pvx"));
}

void TMainForm::DocumentFileUsed(const std::string& fileName) {
    recentDocuments->Add(FromLocalPath(fileName));
}

void TMainForm::RecentDocumentClick(const QString& fileName) {
    if (!QFileInfo::exists(fileName)) {
        recentDocuments->Remove(fileName);
        CurrentInteraction().Message(this,
                                     QStringLiteral("Unable to locate file \"") + fileName +
                                         QStringLiteral("\".\nIt has been removed from the list "
                                                        "of recent documents."),
                                     QStringLiteral("Curvix"), MessageIcon::Exclamation,
                                     MessageButtons::Ok);
        return;
    }
    lifecycle.OpenDocument(ToLocalPath(fileName));
}
