#pragma once
// The Table window: the plotted functions, each with its plot modifier, at evenly spaced
// arguments (at first the visible x range in 20 steps), with every digit, copied as
// tab-separated text or saved as CSV.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TTableWindow : public QDialog {
    Q_OBJECT
public:
    explicit TTableWindow(QWidget* parent = nullptr);

    // The visible x range in 20 steps, and the table computed for it.
    void Prepare();
    void ComputeClick();
    void CopyClick();
    void SaveClick();

    // The table with its header, cells separated by `separator`; numbers in CSV always take a
    // point, as every program that reads CSV expects.
    QString Text(QChar separator, bool pointDecimals) const;

    QLineEdit* edtFrom;
    QLineEdit* edtTo;
    QLineEdit* edtStep;
    QPushButton* btnCompute;
    QTableWidget* grdValues;
    QPushButton* btnCopy;
    QPushButton* btnSave;
    QLabel* lblMessage;

private:
    // The values in C notation beside the shown text, so CSV gets points whatever the locale.
    std::vector<std::vector<QString>> plainCells;
    QStringList header;
};
