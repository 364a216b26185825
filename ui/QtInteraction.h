#pragma once
// The modal interactions of the running program: QMessageBox, QFileDialog, QColorDialog,
// QPrintDialog, QPrintPreviewDialog and the desktop's handler of addresses.

#include "ui/Interaction.h"

class QtInteraction : public Interaction {
public:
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

// "Description|*.ext|Description|*.ext" as QFileDialog's list of "Description (*.ext)" filters.
QStringList QtNameFilters(const QString& filter);
// The extension a name typed without one gets under a filter of QtNameFilters: the filter's own
// when it has one pattern "*.ext", otherwise fallback.
QString FilterExtension(const QString& qtFilter, const QString& fallback);
