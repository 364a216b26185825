#include "ui/FunctionListItems.h"

#include <QPainter>
#include <QPixmap>
#include <QTreeWidgetItem>

#include "engine/DerivedFunctions.h"
#include "engine/Function.h"
#include "ui/DialogControls.h"

namespace {

// A square of the curve's colour with a thin outline, so that a pale colour still shows.
QIcon ColourMark(const QColor& colour) {
    QPixmap mark(12, 12);
    mark.fill(colour);
    QPainter painter(&mark);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, mark.width() - 1, mark.height() - 1);
    return QIcon(mark);
}

} // namespace

QTreeWidgetItem* NewFunctionItem(const curvix::MathFunc& function) {
    auto* item = new QTreeWidgetItem({QString::fromStdString(function.name)});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    ShowFunctionInItem(*item, function);
    return item;
}

void ShowFunctionInItem(QTreeWidgetItem& item, const curvix::MathFunc& function) {
    item.setIcon(0, ColourMark(ToQColor(function.colour)));
    item.setToolTip(0, QString::fromStdString(curvix::FirstStatement(function.text)));
}
