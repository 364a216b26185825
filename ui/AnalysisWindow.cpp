#include "ui/AnalysisWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/Analysis.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/DialogControls.h"
#include "ui/FullDigits.h"
#include "ui/Mainunit.h"

namespace {

// A point of the list, with the other function of an intersection.
struct ListedPoint {
    curvix::analysis::SpecialPoint point;
    QString with;
};

void Collect(std::vector<ListedPoint>& listed,
             const std::vector<curvix::analysis::SpecialPoint>& points, const QString& with) {
    for (const curvix::analysis::SpecialPoint& point : points)
        listed.push_back({point, with});
}

} // namespace

TAnalysisWindow::TAnalysisWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QStringLiteral("Analysis"));
    cmbFunction = new QComboBox(this);
    cmbFunction->setObjectName(QStringLiteral("cmbFunction"));
    edtFrom = NamedEdit(this, "edtFrom");
    edtTo = NamedEdit(this, "edtTo");
    btnCompute = NamedButton(this, "btnCompute", QStringLiteral("&Compute"));
    btnCompute->setDefault(true);
    edtIntegral = NamedEdit(this, "edtIntegral");
    edtIntegral->setReadOnly(true);
    btnCopyIntegral = NamedButton(this, "btnCopyIntegral", QStringLiteral("Copy"));
    lstPoints = new QTreeWidget(this);
    lstPoints->setObjectName(QStringLiteral("lstPoints"));
    lstPoints->setHeaderLabels({QStringLiteral("Point"), QStringLiteral("x"), QStringLiteral("y")});
    lstPoints->setRootIsDecorated(false);
    lstPoints->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstPoints->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    btnCopyPoints = NamedButton(this, "btnCopyPoints", QStringLiteral("Copy &Points"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Function:"), cmbFunction);
    form->addRow(QStringLiteral("F&rom:"), edtFrom);
    form->addRow(QStringLiteral("&To:"), edtTo);
    auto* integralRow = new QHBoxLayout;
    integralRow->addWidget(edtIntegral, 1);
    integralRow->addWidget(btnCopyIntegral);
    form->addRow(QStringLiteral("Integral:"), integralRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCompute);
    buttons->addStretch(1);
    buttons->addWidget(btnCopyPoints);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lstPoints, 1);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(btnCompute, &QPushButton::clicked, this, &TAnalysisWindow::ComputeClick);
    connect(btnCopyIntegral, &QPushButton::clicked, this, &TAnalysisWindow::CopyIntegralClick);
    connect(btnCopyPoints, &QPushButton::clicked, this, &TAnalysisWindow::CopyPointsClick);
}

void TAnalysisWindow::Prepare(const curvix::MathFunc* function) {
    cmbFunction->clear();
    int chosen = 0;
    for (const curvix::MathFunc* each : *plotter->functions) {
        if (each == function)
            chosen = cmbFunction->count();
        cmbFunction->addItem(QString::fromStdString(each->name));
    }
    cmbFunction->setCurrentIndex(chosen);
    edtFrom->setText(FullDigits(plotter->ColumnToX(0)));
    edtTo->setText(FullDigits(plotter->ColumnToX(std::max(plotter->picture->Width() - 1, 1))));
    edtIntegral->clear();
    lstPoints->clear();
    lblMessage->clear();
}

curvix::MathFunc* TAnalysisWindow::ChosenFunction() const {
    const int index = cmbFunction->currentIndex();
    const curvix::FuncList& functions = *plotter->functions;
    return index >= 0 && index < functions.Count() ? functions[index] : nullptr;
}

void TAnalysisWindow::ComputeClick() {
    edtIntegral->clear();
    lstPoints->clear();
    lblMessage->clear();
    curvix::MathFunc* function = ChosenFunction();
    const std::optional<long double> from = ParseField(edtFrom->text());
    const std::optional<long double> to = ParseField(edtTo->text());
    if (function == nullptr) {
        lblMessage->setText(QStringLiteral("The document has no functions."));
        return;
    }
    if (!from || !to) {
        lblMessage->setText(QStringLiteral("From and To must be numbers."));
        (from ? edtTo : edtFrom)->setFocus();
        return;
    }
    const curvix::analysis::IntegralResult integral =
        curvix::analysis::Integrate(*function, *from, *to);
    if (integral.refusal) {
        lblMessage->setText(QString::fromStdString(*integral.refusal));
        return;
    }
    edtIntegral->setText(integral.value ? FullDigits(*integral.value)
                                        : QStringLiteral("undefined"));
    std::vector<ListedPoint> listed;
    Collect(listed, curvix::analysis::FindRootsAndExtrema(*function, *from, *to).points, QString());
    for (curvix::MathFunc* other : *plotter->functions) {
        if (other == function || other->plotWhere == curvix::pwDoNotPlot ||
            curvix::analysis::RefusalOf(*other))
            continue;
        Collect(listed, curvix::analysis::FindIntersections(*function, *other, *from, *to).points,
                QString::fromStdString(other->name));
    }
    std::stable_sort(listed.begin(), listed.end(), [](const ListedPoint& a, const ListedPoint& b) {
        return a.point.x < b.point.x;
    });
    for (const ListedPoint& each : listed) {
        QString kind = QString::fromLatin1(curvix::analysis::KindName(each.point.kind));
        if (!each.with.isEmpty())
            kind += QStringLiteral(" with ") + each.with;
        new QTreeWidgetItem(lstPoints, {kind, FullDigits(each.point.x), FullDigits(each.point.y)});
    }
    if (lstPoints->topLevelItemCount() == 0)
        lblMessage->setText(QStringLiteral("No special points between From and To."));
}

QString TAnalysisWindow::PointsText() const {
    QString text;
    const bool some = !lstPoints->selectedItems().isEmpty();
    for (int i = 0; i < lstPoints->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstPoints->topLevelItem(i);
        if (some && !item->isSelected())
            continue;
        text += item->text(0) + QLatin1Char('\t') + item->text(1) + QLatin1Char('\t') +
                item->text(2) + QLatin1Char('\n');
    }
    return text;
}

void TAnalysisWindow::CopyIntegralClick() {
    QApplication::clipboard()->setText(edtIntegral->text());
}

void TAnalysisWindow::CopyPointsClick() {
    QApplication::clipboard()->setText(PointsText());
}
