#pragma once
// The "Options" dialog: the five colours and six drawing flags of the picture, edited in the
// dialog's own controls and written to the plot view only by Apply.

#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class ColourSwatch;

class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* parent = nullptr);

    // Revert: reloads the controls from the view; "&Revert" ends disabled.
    void btnResetClick();
    void btnApplyClick();
    void btnCancelClick();
    void chkClick();
    // sender is one of the five labels or swatches.
    void ColourMouseDown(QWidget* sender);

    QFrame* Bevel1;
    QFrame* Bevel2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    ColourSwatch* Shape1;
    ColourSwatch* Shape2;
    ColourSwatch* Shape3;
    ColourSwatch* Shape4;
    ColourSwatch* Shape5;
    QCheckBox* chkDrawBorder;
    QCheckBox* chkAxisX;
    QCheckBox* chkAxisY;
    QCheckBox* chkMajor;
    QCheckBox* chkMinor;
    QCheckBox* chkErrors;
    QPushButton* btnApply;
    QPushButton* btnReset;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    ColourSwatch* SwatchOf(QWidget* sender) const;
};
