#pragma once
// The Analysis window: for one of the document's functions, its integral between two values the
// user types (at first the visible x range) and the lists of its special points and of its
// intersections with the other plotted functions, each with every digit and each copyable.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace curvix {
class MathFunc;
}

class TAnalysisWindow : public QDialog {
    Q_OBJECT
public:
    explicit TAnalysisWindow(QWidget* parent = nullptr);

    // Lists the document's functions, chooses `function` when it is one of them, and sets the
    // range to the visible x range.
    void Prepare(const curvix::MathFunc* function);
    void ComputeClick();
    void CopyIntegralClick();
    void CopyPointsClick();
    // The points as copied: one line each, the kind (with the other function of an
    // intersection), a tab, x, a tab, y.
    QString PointsText() const;

    QComboBox* cmbFunction;
    QLineEdit* edtFrom;
    QLineEdit* edtTo;
    QPushButton* btnCompute;
    QLineEdit* edtIntegral;
    QPushButton* btnCopyIntegral;
    QTreeWidget* lstPoints;
    QPushButton* btnCopyPoints;
    QLabel* lblMessage;

private:
    curvix::MathFunc* ChosenFunction() const;
};
