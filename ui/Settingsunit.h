#pragma once
// The "Plot Settings" dialog: the centre of the picture in units and the scale of each axis in
// pixels per unit, read from and applied to the plot view, optionally kept in step with it.

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget* parent = nullptr);

    // Fetches the view's values when the dialog is coupled to the view; otherwise nothing.
    void RefreshValues();

    void ValueChange();
    void ValidateInput(QLineEdit* box);
    void BtnGetClick();
    void BtnSetClick();
    void BtnResetClick();
    void BtnAutoSyncClick();
    void BtnCloseClick();

    bool ValuesEdited() const { return valuesEdited; }
    // The box's label, without its accelerator and colon, for the status bar.
    QString BoxName(const QLineEdit* box) const;

    QFrame* Bevel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QToolButton* BtnAutoSync;
    QPushButton* BtnGet;
    QPushButton* BtnSet;
    QPushButton* BtnReset;
    QPushButton* BtnClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    bool valuesEdited = false;
};
