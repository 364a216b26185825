#include "ui/ParametersWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "document/Lifecycle.h"
#include "engine/FreeGlobals.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/DialogControls.h"
#include "ui/EditCommands.h"
#include "ui/Mainunit.h"

namespace {

constexpr int kSlowestSpeed = 1;
constexpr int kFastestSpeed = 1000;

enum Column {
    columnName,
    columnValue,
    columnMinimum,
    columnSlider,
    columnMaximum,
    columnStep,
    columnSpeed,
    columnPlay
};

std::vector<std::string> FreeGlobalsNow() {
    return curvix::FreeGlobals({plotter->functions->begin(), plotter->functions->end()});
}

int SpeedShown(long double speed) {
    if (!(speed >= kSlowestSpeed)) {
        return kSlowestSpeed;
    }
    return static_cast<int>(std::min<long double>(std::round(speed), kFastestSpeed));
}

QLineEdit* NumberBox(QWidget* parent, const QString& name, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(width);
    return box;
}

// The text of a box unless the user is typing in it.
void ShowText(QLineEdit* box, const QString& text) {
    if (!box->hasFocus() || !box->isModified()) {
        box->setText(text);
        box->setModified(false);
        box->setCursorPosition(0);
    }
}

} // namespace

ParametersWindow::ParametersWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ParametersWindow"));
    setWindowTitle(QStringLiteral("Parameters"));
    setFont(DialogFont());
    OpenInTheMiddleOfTheScreen(this);

    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ParameterRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsArea = new QWidget(scroll);
    grid = new QGridLayout(rowsArea);
    grid->setColumnStretch(columnSlider, 1);
    scroll->setWidget(rowsArea);

    emptyNote = new QLabel(
        QStringLiteral("No function reads a free global. A name beginning with _ that a definition "
                       "reads and none assigns, such as _k in y=sin(_k*x), is a parameter here."),
        this);
    emptyNote->setObjectName(QStringLiteral("lblNoParameters"));
    emptyNote->setWordWrap(true);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(emptyNote);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    resize(720, 200);

    frameTimer.setSingleShot(true);
    frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer, &QTimer::timeout, this, &ParametersWindow::SweepFrame);
}

ParametersWindow::~ParametersWindow() {
    // The controls report losing the focus while the window is taken apart, when there is no
    // window left to handle it.
    for (const Row& row : rows) {
        for (QObject* control : std::initializer_list<QObject*>{
                 row.value, row.minimum, row.slider, row.maximum, row.step, row.speed, row.play}) {
            control->disconnect(this);
        }
    }
}

void ParametersWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RefreshRows(true);
}

void ParametersWindow::hideEvent(QHideEvent* event) {
    Stop();
    QDialog::hideEvent(event);
}

QStringList ParametersWindow::Names() const {
    QStringList names;
    for (const Row& row : rows) {
        names << QString::fromStdString(row.name);
    }
    return names;
}

curvix::Parameter ParametersWindow::Shown(const std::string& name) const {
    if (const curvix::Parameter* stored = plotter->parameters.Find(name)) {
        return *stored;
    }
    return curvix::Parameter::For(name, curvix::globalVars.Get(name.substr(1)));
}

void ParametersWindow::RefreshRows(bool rebuild) {
    if (!isVisible() || !plotter) {
        if (rebuild) {
            Stop();
        }
        return;
    }
    const std::vector<std::string> names = FreeGlobalsNow();
    std::vector<std::string> current;
    for (const Row& row : rows) {
        current.push_back(row.name);
    }
    if (rebuild || names != current) {
        if (std::find(names.begin(), names.end(), sweeping) == names.end() || rebuild) {
            Stop();
        }
        BuildRows(names);
        return;
    }
    for (Row& row : rows) {
        ShowRow(row);
    }
}

void ParametersWindow::BuildRows(const std::vector<std::string>& names) {
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    rows.clear();
    emptyNote->setVisible(names.empty());
    if (names.empty()) {
        return;
    }
    const char* const headings[] = {"Name", "Value", "Minimum", "", "Maximum", "Step", "Speed", ""};
    for (int column = 0; column <= columnPlay; ++column) {
        Place(new QLabel(QString::fromLatin1(headings[column]), rowsArea), 0, column);
    }
    rows.reserve(names.size());
    for (const std::string& name : names) {
        const QString tag = QString::fromStdString(name);
        Row& row = rows.emplace_back();
        row.name = name;
        row.label = new QLabel(tag, rowsArea);
        row.label->setObjectName(QStringLiteral("lblName") + tag);
        row.value = NumberBox(rowsArea, QStringLiteral("edtValue") + tag, 150);
        row.value->setToolTip(QStringLiteral("The value, exactly as typed"));
        row.minimum = NumberBox(rowsArea, QStringLiteral("edtMinimum") + tag, 60);
        row.slider = new QSlider(Qt::Horizontal, rowsArea);
        row.slider->setObjectName(QStringLiteral("sldValue") + tag);
        row.slider->setMinimumWidth(160);
        row.maximum = NumberBox(rowsArea, QStringLiteral("edtMaximum") + tag, 60);
        row.step = NumberBox(rowsArea, QStringLiteral("edtStep") + tag, 60);
        row.speed = new QSpinBox(rowsArea);
        row.speed->setObjectName(QStringLiteral("spnSpeed") + tag);
        row.speed->setRange(kSlowestSpeed, kFastestSpeed);
        row.speed->setSuffix(QStringLiteral(" steps/s"));
        row.speed->setToolTip(QStringLiteral("Steps per second while the value sweeps"));
        row.play = new QToolButton(rowsArea);
        row.play->setObjectName(QStringLiteral("btnPlay") + tag);
        row.play->setCheckable(true);
        row.play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
        row.play->setToolTip(QStringLiteral("Sweep the value back and forth"));

        const int line = static_cast<int>(rows.size());
        Place(row.label, line, columnName);
        Place(row.value, line, columnValue);
        Place(row.minimum, line, columnMinimum);
        Place(row.slider, line, columnSlider);
        Place(row.maximum, line, columnMaximum);
        Place(row.step, line, columnStep);
        Place(row.speed, line, columnSpeed);
        Place(row.play, line, columnPlay);

        // The handlers find their row by name: the rows are rebuilt whenever the names change.
        connect(row.value, &QLineEdit::editingFinished, this, [this, name] {
            if (Row* edited = RowOf(name)) {
                ValueEdited(*edited);
            }
        });
        for (QLineEdit* box : {row.minimum, row.maximum, row.step}) {
            connect(box, &QLineEdit::editingFinished, this, [this, name] {
                if (Row* edited = RowOf(name)) {
                    RangeEdited(*edited);
                }
            });
        }
        connect(row.slider, &QSlider::valueChanged, this, [this, name](int position) {
            const curvix::Parameter shown = Shown(name);
            ChangeValue(name, shown.ValueAt(position), "Slide ", curvix::Merge::WithSameLast);
        });
        connect(row.speed, &QSpinBox::valueChanged, this,
                [this, name](int speed) { SetSpeed(name, speed); });
        connect(row.play, &QToolButton::toggled, this, [this, name](bool on) {
            if (on) {
                Play(name);
            } else if (sweeping == name) {
                Stop();
            }
        });
        ShowRow(row);
    }
    grid->setRowStretch(static_cast<int>(rows.size()) + 1, 1);
    FitToRows();
}

// Shown at once: a control added to a window on the screen shows only when the event loop gets
// round to it, and until then the layout leaves it out of the window's size.
void ParametersWindow::Place(QWidget* control, int line, int column) {
    grid->addWidget(control, line, column);
    control->setVisible(true);
}

// Every row whole in the window, up to half the screen's height; the scroll area takes over
// beyond that. Wider than the rows when the user made it so.
void ParametersWindow::FitToRows() {
    grid->activate();
    const QSize rowsSize = rowsArea->sizeHint();
    scroll->setMinimumWidth(rowsSize.width() + scroll->verticalScrollBar()->sizeHint().width());
    const int halfScreen = screen() ? screen()->availableGeometry().height() / 2 : 400;
    scroll->setMinimumHeight(rows.empty() ? 0 : std::min(rowsSize.height(), halfScreen));
    layout()->activate();
    resize(std::max(width(), minimumSizeHint().width()), minimumSizeHint().height());
}

ParametersWindow::Row* ParametersWindow::RowOf(const std::string& name) {
    for (Row& row : rows) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

void ParametersWindow::ShowRow(Row& row) {
    const curvix::Parameter shown = Shown(row.name);
    ShowText(row.value, FormatExactNumber(shown.value));
    ShowText(row.minimum, FormatExactNumber(shown.minimum));
    ShowText(row.maximum, FormatExactNumber(shown.maximum));
    ShowText(row.step, FormatExactNumber(shown.step));
    {
        const QSignalBlocker blocker(row.slider);
        row.slider->setRange(0, static_cast<int>(shown.Positions() - 1));
        row.slider->setPageStep(std::max(1, row.slider->maximum() / 10));
        row.slider->setValue(static_cast<int>(shown.PositionOf(shown.value)));
        row.slider->setEnabled(shown.Positions() > 1);
    }
    {
        const QSignalBlocker blocker(row.speed);
        row.speed->setValue(SpeedShown(shown.speed));
    }
    {
        const QSignalBlocker blocker(row.play);
        const bool playing = sweeping == row.name;
        row.play->setChecked(playing);
        row.play->setIcon(
            style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
        row.play->setEnabled(shown.Positions() > 1);
    }
}

void ParametersWindow::ValueEdited(Row& row) {
    if (!row.value->isModified()) {
        return;
    }
    row.value->setModified(false);
    const std::optional<long double> typed = ReadNumber(row.value->text());
    if (typed) {
        SetValue(row.name, *typed);
    } else {
        ShowRow(row);
    }
}

void ParametersWindow::RangeEdited(Row& row) {
    const curvix::Parameter shown = Shown(row.name);
    const long double minimum = ReadNumber(row.minimum, shown.minimum);
    const long double maximum = ReadNumber(row.maximum, shown.maximum);
    const long double step = ReadNumber(row.step, shown.step);
    row.minimum->setModified(false);
    row.maximum->setModified(false);
    row.step->setModified(false);
    if (minimum != shown.minimum || maximum != shown.maximum || step != shown.step) {
        SetRange(row.name, minimum, maximum, step);
    } else {
        ShowRow(row);
    }
}

void ParametersWindow::SetValue(const std::string& name, long double value) {
    ChangeValue(name, value, "Value of ", curvix::Merge::No);
}

void ParametersWindow::ChangeValue(const std::string& name, long double value, const QString& what,
                                   curvix::Merge merge) {
    curvix::Parameter setting = Shown(name);
    if (setting.value == value && plotter->parameters.Find(name)) {
        return;
    }
    setting.value = value;
    Commit(setting, what + QString::fromStdString(name), merge);
}

void ParametersWindow::SetRange(const std::string& name, long double minimum, long double maximum,
                                long double step) {
    curvix::Parameter setting = Shown(name);
    setting.minimum = minimum;
    setting.maximum = maximum;
    setting.step = step;
    // A range that makes no slider is not taken: the boxes show the last one again.
    if (!setting.RangeIsUsable()) {
        if (Row* row = RowOf(name)) {
            ShowRow(*row);
        }
        return;
    }
    Commit(setting, "Range of " + QString::fromStdString(name), curvix::Merge::No);
}

void ParametersWindow::SetSpeed(const std::string& name, long double speed) {
    curvix::Parameter setting = Shown(name);
    setting.speed = speed;
    Commit(setting, "Speed of " + QString::fromStdString(name), curvix::Merge::WithSameLast);
}

void ParametersWindow::Commit(const curvix::Parameter& setting, const QString& what,
                              curvix::Merge merge) {
    plotter->parameters.Entry(setting.name) = setting;
    curvix::MarkDocumentModified();
    plotter->Redraw();
    RecordDocumentChange(what, merge);
    if (Row* row = RowOf(setting.name)) {
        ShowRow(*row);
    }
}

void ParametersWindow::Play(const std::string& name) {
    if (sweeping == name || !RowOf(name) || Shown(name).Positions() < 2) {
        return;
    }
    const std::string previous = sweeping;
    sweeping = name;
    direction = 1;
    sweepFrames = 0;
    if (Row* row = RowOf(previous)) {
        ShowRow(*row);
    }
    if (Row* row = RowOf(name)) {
        ShowRow(*row);
    }
    frameTimer.start(0);
}

void ParametersWindow::Stop() {
    frameTimer.stop();
    const std::string stopped = sweeping;
    sweeping.clear();
    if (Row* row = RowOf(stopped)) {
        ShowRow(*row);
    }
}

// One frame: the next position, drawn and on the screen before the next frame is timed, so no
// value is skipped and none is drawn twice; a drawing slower than the speed slows the sweep.
void ParametersWindow::SweepFrame() {
    if (sweeping.empty() || !plotter) {
        return;
    }
    // A value changed under a drawing would change it half-way: the sweep waits for its end.
    if (plotter->Drawing()) {
        frameTimer.start();
        return;
    }
    frameClock.start();
    const curvix::Parameter shown = Shown(sweeping);
    const std::int64_t last = shown.Positions() - 1;
    if (last < 1) {
        Stop();
        return;
    }
    const std::int64_t position = shown.PositionOf(shown.value);
    if (position + direction > last || position + direction < 0) {
        direction = -direction;
    }
    ChangeValue(sweeping, shown.ValueAt(position + direction), "Sweep ",
                curvix::Merge::WithSameLast);
    // The drawing has put the picture on the screen before it returned.
    ++sweepFrames;
    const long double period = 1000.0L / SpeedShown(shown.speed);
    const auto spent = static_cast<long double>(frameClock.elapsed());
    frameTimer.start(static_cast<int>(std::max<long double>(0.0L, period - spent)));
}
