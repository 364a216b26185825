#include "ui/QtInteraction.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "*.*" means every file in a Windows filter; here it would need a dot in the name.
        if (patterns == QStringLiteral("*.*")) {
            patterns = QStringLiteral("*");
            description.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        }
        // The description usually names the patterns already, as in "Files (*.pvx)"; QFileDialog
        // takes the patterns from the last parenthesis, so they are appended once more only when
        // the description does not end with them.
        const QString suffix = QStringLiteral("(") + patterns + QStringLiteral(")");
        filters << (description.endsWith(suffix) ? description
                                                 : description + QStringLiteral(" ") + suffix);
    }
    return filters;
}

MessageAnswer QtInteraction::Message(QWidget* parent, const QString& text, const QString& caption,
                                     MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(ToQtIcon(icon),
                    caption.isEmpty() ? QCoreApplication::applicationName() : caption, text,
                    QMessageBox::NoButton, parent);
    if (buttons == MessageButtons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    default:
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

QString FilterExtension(const QString& qtFilter, const QString& fallback) {
    const qsizetype open = qtFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = qtFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return fallback;
    const QString pattern = qtFilter.mid(open + 1, close - open - 1).trimmed();
    static const QRegularExpression single(QStringLiteral("^\\*\\.([A-Za-z0-9_]+)$"));
    const QRegularExpressionMatch match = single.match(pattern);
    return match.hasMatch() ? match.captured(1) : fallback;
}

std::optional<FileDialogResult> QtInteraction::FileDialog(QWidget* parent,
                                                          const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Neither dialog requires an existing file: a missing name picked for opening reaches the
    // loader, which reports it.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The question about replacing a file is asked below, once the file is known to be writable.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = QtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    const auto followFilter = [&dialog, &request](const QString& filter) {
        dialog.setDefaultSuffix(FilterExtension(filter, request.defaultExtension));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    followFilter(dialog.selectedNameFilter());
    if (!request.folder.isEmpty()) {
        dialog.setDirectory(request.folder);
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    QString chosen;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        chosen = dialog.selectedFiles().constFirst();
        const QFileInfo target(chosen);
        if (!request.save || !target.exists()) {
            break;
        }
        // A read-only file is refused before anything is asked about it, so that the user can
        // choose another name at once instead of meeting the save's failure afterwards.
        if (!target.isWritable()) {
            QMessageBox::warning(&dialog, dialog.windowTitle(),
                                 QStringLiteral("%1 is read-only.\nUse a different file name.")
                                     .arg(target.fileName()));
            continue;
        }
        if (!request.confirmOverwrite ||
            QMessageBox::warning(&dialog, dialog.windowTitle(),
                                 QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                     .arg(target.fileName()),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes) {
            break;
        }
    }
    FileDialogResult result;
    result.fileName = chosen;
    result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return result;
}

std::optional<QColor> QtInteraction::ChooseColour(QWidget* parent, const QColor& initial) {
    const QColor colour = QColorDialog::getColor(initial, parent);
    if (!colour.isValid()) {
        return std::nullopt;
    }
    return colour;
}

void QtInteraction::OpenUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

bool QtInteraction::ChoosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // One picture, one page: there is nothing to choose a range or a selection of.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

void QtInteraction::PrintPreview(QWidget* parent, QPrinter& printer,
                                 const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}
