#include "ui/TableWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/ValueTable.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/DialogControls.h"
#include "ui/FullDigits.h"
#include "ui/Interaction.h"
#include "ui/Mainunit.h"
#include "util/NumberText.h"

namespace {

constexpr int kDefaultSteps = 20;
const QString kUndefined = QStringLiteral("undefined");

QString PlainDigits(long double value) {
    return QString::fromStdString(curvix::FormatGeneral(value, 21));
}

// A cell of CSV, quoted where it holds the separator, a quote or a line break.
QString CsvCell(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

TTableWindow::TTableWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TableWindow"));
    setWindowTitle(QStringLiteral("Table"));
    edtFrom = NamedEdit(this, "edtFrom");
    edtTo = NamedEdit(this, "edtTo");
    edtStep = NamedEdit(this, "edtStep");
    btnCompute = NamedButton(this, "btnCompute", QStringLiteral("&Compute"));
    btnCompute->setDefault(true);
    grdValues = new QTableWidget(this);
    grdValues->setObjectName(QStringLiteral("grdValues"));
    grdValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdValues->verticalHeader()->hide();
    btnCopy = NamedButton(this, "btnCopy", QStringLiteral("C&opy"));
    btnSave = NamedButton(this, "btnSave", QStringLiteral("&Save CSV..."));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("F&rom:"), edtFrom);
    form->addRow(QStringLiteral("&To:"), edtTo);
    form->addRow(QStringLiteral("St&ep:"), edtStep);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCompute);
    buttons->addStretch(1);
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grdValues, 1);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(btnCompute, &QPushButton::clicked, this, &TTableWindow::ComputeClick);
    connect(btnCopy, &QPushButton::clicked, this, &TTableWindow::CopyClick);
    connect(btnSave, &QPushButton::clicked, this, &TTableWindow::SaveClick);
}

void TTableWindow::Prepare() {
    const long double from = plotter->ColumnToX(0);
    const long double to = plotter->ColumnToX(std::max(plotter->picture->Width() - 1, 1));
    edtFrom->setText(FullDigits(from));
    edtTo->setText(FullDigits(to));
    edtStep->setText(FullDigits((to - from) / kDefaultSteps));
    ComputeClick();
}

void TTableWindow::ComputeClick() {
    grdValues->clear();
    grdValues->setRowCount(0);
    grdValues->setColumnCount(0);
    plainCells.clear();
    header.clear();
    lblMessage->clear();
    const std::optional<long double> from = ParseField(edtFrom->text());
    const std::optional<long double> to = ParseField(edtTo->text());
    const std::optional<long double> step = ParseField(edtStep->text());
    if (!from || !to || !step) {
        lblMessage->setText(QStringLiteral("From, To and Step must be numbers."));
        return;
    }
    const std::vector<long double> xs = curvix::analysis::TableArguments(*from, *to, *step);
    if (xs.empty()) {
        lblMessage->setText(QStringLiteral("Step must lead from From to To in at most %1 rows.")
                                .arg(curvix::analysis::kMaxTableRows));
        return;
    }
    const curvix::analysis::ModifierView view{0.05L / plotter->scaleX, plotter->ColumnToX(0)};
    header << QStringLiteral("x");
    std::vector<curvix::analysis::TableColumn> columns;
    QStringList refusals;
    for (curvix::MathFunc* function : *plotter->functions) {
        if (function->plotWhere == curvix::pwDoNotPlot)
            continue;
        columns.push_back(curvix::analysis::TabulateAsPlotted(*function, xs, view));
        header << QString::fromStdString(function->name);
        if (columns.back().refusal)
            refusals << QString::fromStdString(*columns.back().refusal);
    }
    const int rows = static_cast<int>(xs.size());
    grdValues->setColumnCount(static_cast<int>(header.size()));
    grdValues->setRowCount(rows);
    grdValues->setHorizontalHeaderLabels(header);
    for (int row = 0; row < rows; ++row) {
        std::vector<QString> plain;
        const long double x = xs[static_cast<std::size_t>(row)];
        grdValues->setItem(row, 0, new QTableWidgetItem(FullDigits(x)));
        plain.push_back(PlainDigits(x));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const curvix::analysis::TableColumn& column = columns[c];
            QString shown;
            QString text;
            if (!column.refusal) {
                const std::optional<long double>& value =
                    column.values[static_cast<std::size_t>(row)];
                shown = value ? FullDigits(*value) : kUndefined;
                text = value ? PlainDigits(*value) : kUndefined;
            }
            grdValues->setItem(row, static_cast<int>(c) + 1, new QTableWidgetItem(shown));
            plain.push_back(text);
        }
        plainCells.push_back(std::move(plain));
    }
    grdValues->resizeColumnsToContents();
    lblMessage->setText(refusals.join(QLatin1Char('\n')));
}

QString TTableWindow::Text(QChar separator, bool pointDecimals) const {
    QString text;
    auto cell = [&](const QString& value) {
        return separator == QLatin1Char(',') ? CsvCell(value) : value;
    };
    QStringList line;
    for (const QString& name : header)
        line << cell(name);
    text += line.join(separator) + QStringLiteral("\n");
    for (int row = 0; row < grdValues->rowCount(); ++row) {
        line.clear();
        for (int column = 0; column < grdValues->columnCount(); ++column) {
            const QTableWidgetItem* item = grdValues->item(row, column);
            line << cell(
                pointDecimals
                    ? plainCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
                    : (item ? item->text() : QString()));
        }
        text += line.join(separator) + QStringLiteral("\n");
    }
    return text;
}

void TTableWindow::CopyClick() {
    QApplication::clipboard()->setText(Text(QLatin1Char('\t'), false));
}

void TTableWindow::SaveClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Save Table");
    request.filter = QStringLiteral("CSV files (*.csv)|*.csv|All files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("csv");
    request.save = true;
    request.confirmOverwrite = true;
    const std::optional<FileDialogResult> chosen = CurrentInteraction().FileDialog(this, request);
    if (!chosen)
        return;
    QSaveFile file(chosen->fileName);
    const QByteArray bytes = Text(QLatin1Char(','), true).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        CurrentInteraction().Message(
            this, QStringLiteral("Unable to create specified file.\n") + file.errorString(),
            QString(), MessageIcon::Stop, MessageButtons::Ok);
        return;
    }
    lblMessage->setText(QStringLiteral("Saved ") + chosen->fileName);
}
