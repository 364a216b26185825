#pragma once
// The items of the Functions window's list: each function's name with a mark of its colour
// beside it, and its first statement on the pointer.

class QTreeWidgetItem;

namespace curvix {
class MathFunc;
}

// A selectable item whose caption can be edited in place.
QTreeWidgetItem* NewFunctionItem(const curvix::MathFunc& function);

// Brings the colour mark and the first statement up to date; the caption is left alone.
void ShowFunctionInItem(QTreeWidgetItem& item, const curvix::MathFunc& function);
