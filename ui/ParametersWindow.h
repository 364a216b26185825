#pragma once
// The Parameters window: one row for every free global of the functions (engine/FreeGlobals.h),
// with its value typed exactly or set by a slider between a minimum and a maximum in steps, and a
// play button that sweeps the value back and forth while the picture follows. Every change is a
// change of the document (its extension holds the settings).

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/Parameters.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;
class QSpinBox;
class QToolButton;

class ParametersWindow : public QDialog {
    Q_OBJECT
public:
    explicit ParametersWindow(QWidget* parent = nullptr);
    ~ParametersWindow() override;

    // Brings the rows in line with the functions and the settings: rebuilt when the free globals
    // have changed (or always, with rebuild), otherwise only their values shown afresh. Nothing
    // while the window is hidden.
    void RefreshRows(bool rebuild = false);

    // The names of the rows, in order.
    QStringList Names() const;
    // The setting a row shows: the stored one, or the one a first change would store.
    curvix::Parameter Shown(const std::string& name) const;

    // What the controls of a row do, for a name that has a row.
    void SetValue(const std::string& name, long double value);
    void SetRange(const std::string& name, long double minimum, long double maximum,
                  long double step);
    void SetSpeed(const std::string& name, long double speed);
    void Play(const std::string& name);
    void Stop();
    // The name being swept; empty when none is.
    const std::string& Sweeping() const { return sweeping; }
    // Frames of the sweep drawn so far.
    int SweepFrames() const { return sweepFrames; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Row {
        std::string name;
        QLabel* label;
        QLineEdit* value;
        QLineEdit* minimum;
        QSlider* slider;
        QLineEdit* maximum;
        QLineEdit* step;
        QSpinBox* speed;
        QToolButton* play;
    };

    void BuildRows(const std::vector<std::string>& names);
    void Place(QWidget* control, int line, int column);
    void FitToRows();
    void ShowRow(Row& row);
    Row* RowOf(const std::string& name);
    void ValueEdited(Row& row);
    void RangeEdited(Row& row);
    // A new value, named for the Edit menu by what and the parameter's name; the positions of a
    // slider drag or of a sweep merge into one step.
    void ChangeValue(const std::string& name, long double value, const QString& what,
                     curvix::Merge merge);
    // Stores the changed setting, marks the document changed, redraws, and makes it a step of
    // the Edit menu's undo called what.
    void Commit(const curvix::Parameter& setting, const QString& what, curvix::Merge merge);
    void SweepFrame();

    QScrollArea* scroll;
    QWidget* rowsArea;
    QGridLayout* grid;
    QLabel* emptyNote;
    std::vector<Row> rows;

    std::string sweeping;
    int direction = 1;
    int sweepFrames = 0;
    QTimer frameTimer;
    QElapsedTimer frameClock;
};
