#include "ui/Settingsunit.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "plot/FactoryView.h"
#include "plot/Plotter.h"
#include "ui/DialogControls.h"
#include "ui/EditCommands.h"
#include "ui/Mainunit.h"
#include "ui/StatusPanels.h"

namespace {

constexpr int kDesignBoxWidth = 85;

// One for the program: ValidateInput applies through BtnSetClick, which validates the active box.
bool validating = false;

// A box's tag is its fallback for text that is not a number; a box with a non-zero tag is a
// scale box, held within the scales the view accepts.
const char* const kTag = "tag";

QLineEdit* MakeBox(QWidget* parent, const char* name, const QString& text, int top, int tag,
                   const QString& hint) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setProperty(kTag, tag);
    box->setGeometry(52, top, kDesignBoxWidth, 21);
    box->setToolTip(hint);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int top,
                  QLineEdit* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(4, top);
    label->adjustSize();
    label->setBuddy(buddy);
    label->setToolTip(buddy->toolTip());
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

// Why a box shows another value than the one typed: the text was no number the view can hold,
// or a scale beyond those it accepts; empty when the value is the one typed.
QString WhyReplaced(const QString& text, std::optional<long double> typed, long double used) {
    const QString instead = QStringLiteral(", ") + FormatNumber(used) + QStringLiteral(" is used");
    if (!typed) {
        if (text.trimmed().isEmpty())
            return QStringLiteral("no number given") + instead;
        return QLatin1Char('"') + text.trimmed() + QStringLiteral("\" is not a number in range") +
               instead;
    }
    if (*typed < used)
        return FormatNumber(*typed) + QStringLiteral(" is below the smallest scale") + instead;
    if (*typed > used)
        return FormatNumber(*typed) + QStringLiteral(" is above the largest scale") + instead;
    return QString();
}

} // namespace

TSettingsForm::TSettingsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("SettingsForm");
    setWindowTitle("Plot Settings");
    setFont(DialogFont());
    setFixedSize(228, 114);
    OpenInTheMiddleOfTheScreen(this);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(0, 0, 145, 113);

    const QString centreHint = "Coordinates of the centre point";
    const QString scaleHint = "Pixels per unit";
    Edit1 = MakeBox(this, "Edit1", "0", 4, 0, centreHint);
    Edit2 = MakeBox(this, "Edit2", "0", 28, 0, centreHint);
    Edit3 = MakeBox(this, "Edit3", "100", 60, 100, scaleHint);
    Edit4 = MakeBox(this, "Edit4", "100", 84, 100, scaleHint);
    Label1 = MakeLabel(this, "Label1", "&X Centre:", 8, Edit1);
    Label2 = MakeLabel(this, "Label2", "&Y Centre:", 32, Edit2);
    Label3 = MakeLabel(this, "Label3", "X Sca&le:", 64, Edit3);
    Label4 = MakeLabel(this, "Label4", "Y Sc&ale:", 88, Edit4);

    BtnAutoSync = new QToolButton(this);
    BtnAutoSync->setObjectName("BtnAutoSync");
    BtnAutoSync->setGeometry(152, 0, 25, 25);
    BtnAutoSync->setCheckable(true);
    BtnAutoSync->setChecked(true);
    BtnAutoSync->setIcon(AutoUpdateIcon());
    BtnAutoSync->setIconSize(QSize(16, 16));
    BtnAutoSync->setToolTip("Keep the boxes and the picture in step");
    // A toggle of the tool bar kind: clicked, never tabbed to.
    BtnAutoSync->setFocusPolicy(Qt::NoFocus);
    BtnGet = MakeButton(this, "BtnGet", "&Get", QRect(176, 0, 49, 25));
    BtnSet = MakeButton(this, "BtnSet", "&Set", QRect(152, 28, 73, 25));
    BtnReset = MakeButton(this, "BtnReset", "&Reset", QRect(152, 56, 73, 25));
    BtnClose = MakeButton(this, "BtnClose", "&Close", QRect(152, 88, 73, 25));
    BtnSet->setDefault(true);

    // The boxes show every value whole in the font in use: the dialog grows to the right by
    // what they need beyond their design width, and the buttons keep their place beside them.
    const int boxWidth = NumberBoxWidth(Edit1, kDesignBoxWidth);
    const int extra = boxWidth - kDesignBoxWidth;
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4})
        box->resize(boxWidth, box->height());
    Bevel1->resize(Bevel1->width() + extra, Bevel1->height());
    for (QWidget* button :
         std::initializer_list<QWidget*>{BtnAutoSync, BtnGet, BtnSet, BtnReset, BtnClose})
        button->move(button->x() + extra, button->y());
    setFixedSize(228 + extra, 114);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, BtnGet);
    setTabOrder(BtnGet, BtnSet);
    setTabOrder(BtnSet, BtnReset);
    setTabOrder(BtnReset, BtnClose);

    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4}) {
        connect(box, &QLineEdit::textChanged, this, &TSettingsForm::ValueChange);
        WhenLeft(box, [this, box] { ValidateInput(box); });
    }
    connect(BtnGet, &QPushButton::clicked, this, &TSettingsForm::BtnGetClick);
    connect(BtnSet, &QPushButton::clicked, this, &TSettingsForm::BtnSetClick);
    connect(BtnReset, &QPushButton::clicked, this, &TSettingsForm::BtnResetClick);
    connect(BtnAutoSync, &QToolButton::clicked, this, &TSettingsForm::BtnAutoSyncClick);
    connect(BtnClose, &QPushButton::clicked, this, &TSettingsForm::BtnCloseClick);
}

void TSettingsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSettingsForm::FormShow() {
    if (BtnAutoSync->isChecked())
        BtnGetClick();
}

void TSettingsForm::RefreshValues() {
    if (BtnAutoSync->isChecked())
        BtnGetClick();
}

void TSettingsForm::ValueChange() {
    valuesEdited = true;
}

void TSettingsForm::ValidateInput(QLineEdit* box) {
    if (!valuesEdited || validating)
        return;
    validating = true;
    const int tag = box->property(kTag).toInt();
    const bool scale = tag != 0;
    const std::optional<long double> typed = ReadNumber(box->text());
    long double value = typed.value_or(tag);
    if (scale)
        value = std::clamp(value, curvix::Plotter::kSmallestScale, curvix::Plotter::kLargestScale);
    const QString why = WhyReplaced(box->text(), typed, value);
    box->setText(FormatNumber(value));
    // What the box holds now is not what was typed: it is selected, for typing over at once,
    // and the status bar says why. A box being left drops its selection after this, so the
    // selection follows once the focus has moved.
    if (!why.isEmpty()) {
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        if (MainForm)
            MainForm->StatusBar->SetPanelText(0, BoxName(box) + QStringLiteral(": ") + why);
    }
    if (BtnAutoSync->isChecked())
        BtnSetClick();
    validating = false;
}

QString TSettingsForm::BoxName(const QLineEdit* box) const {
    for (const QLabel* label : {Label1, Label2, Label3, Label4})
        if (label->buddy() == box)
            return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':'));
    return QString();
}

void TSettingsForm::BtnGetClick() {
    curvix::Plotter* view = plotter;
    if (!view)
        return;
    Edit1->setText(FormatNumber(view->centreX / view->scaleX));
    Edit2->setText(FormatNumber(view->centreY / view->scaleY));
    Edit3->setText(FormatNumber(view->scaleX));
    Edit4->setText(FormatNumber(view->scaleY));
    valuesEdited = false;
}

void TSettingsForm::BtnSetClick() {
    curvix::Plotter* view = plotter;
    if (!view)
        return;
    QWidget* active = focusWidget();
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4})
        if (active == box)
            ValidateInput(box);
    // The boxes were normalised when they were left; the clamp only keeps a scale the view cannot
    // divide by from ever reaching it.
    const auto read = [](const QLineEdit* box) {
        return ReadNumber(box, box->property(kTag).toInt());
    };
    const curvix::ViewPosition before = curvix::ViewOf(*view);
    view->SetScale(
        std::clamp(read(Edit3), curvix::Plotter::kSmallestScale, curvix::Plotter::kLargestScale),
        std::clamp(read(Edit4), curvix::Plotter::kSmallestScale, curvix::Plotter::kLargestScale));
    view->SetCentre(read(Edit1) * view->scaleX, read(Edit2) * view->scaleY);
    valuesEdited = false;
    RecordPlotSettings(before);
}

void TSettingsForm::BtnResetClick() {
    Edit1->setText(FormatNumber(curvix::kFactoryCentre / curvix::kFactoryScale));
    Edit2->setText(FormatNumber(curvix::kFactoryCentre / curvix::kFactoryScale));
    Edit3->setText(FormatNumber(curvix::kFactoryScale));
    Edit4->setText(FormatNumber(curvix::kFactoryScale));
    BtnSetClick();
}

void TSettingsForm::BtnAutoSyncClick() {
    RefreshValues();
}

void TSettingsForm::BtnCloseClick() {
    close();
}
