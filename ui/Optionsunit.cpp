#include "ui/Optionsunit.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "plot/Plotter.h"
#include "ui/DialogControls.h"
#include "ui/EditCommands.h"
#include "ui/Interaction.h"
#include "ui/Mainunit.h"
#include "util/Utilities.h"

namespace {

// The tag shared by a colour row's label and swatch.
const char* const kRowTag = "colourRow";

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, int left, int top,
                     int width) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(left, top, width, 17);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(left, 132, 75, 25);
    return button;
}

} // namespace

TOptionsForm::TOptionsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("OptionsForm");
    setWindowTitle("Options");
    setFont(DialogFont());
    setFixedSize(273, 162);
    OpenInTheMiddleOfTheScreen(this);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName("Bevel2");
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel2->setGeometry(8, 4, 257, 121);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    Bevel1->setGeometry(140, 7, 2, 114);

    struct Row {
        QLabel*& label;
        const char* labelName;
        const char* text;
        ColourSwatch*& swatch;
        const char* swatchName;
    };
    const Row rows[] = {
        {Label4, "Label4", "Background color", Shape1, "Shape1"},
        {Label1, "Label1", "Axes colour", Shape2, "Shape2"},
        {Label2, "Label2", "Major grid colour", Shape3, "Shape3"},
        {Label3, "Label3", "Minor grid colour", Shape4, "Shape4"},
        {Label5, "Label5", "Error colour", Shape5, "Shape5"},
    };
    int tag = 1;
    for (const Row& row : rows) {
        int top = 8 + 24 * (tag - 1);
        row.label = new QLabel(row.text, this);
        row.label->setObjectName(row.labelName);
        row.label->setGeometry(12, top, 84, 17);
        FitWidth(row.label, 84, 88);
        row.label->setProperty(kRowTag, tag);
        row.label->setCursor(Qt::PointingHandCursor);
        row.label->installEventFilter(this);
        row.swatch = new ColourSwatch(this);
        row.swatch->setObjectName(row.swatchName);
        row.swatch->setGeometry(100, top, 33, 17);
        row.swatch->setProperty(kRowTag, tag);
        ColourSwatch* swatch = row.swatch;
        connect(swatch, &ColourSwatch::pressed, this, [this, swatch] { ColourMouseDown(swatch); });
        ++tag;
    }

    chkDrawBorder = MakeCheck(this, "chkDrawBorder", "Draw Border", 148, 8, 113);
    chkAxisX = MakeCheck(this, "chkAxisX", "X-Axis", 148, 32, 49);
    chkAxisY = MakeCheck(this, "chkAxisY", "Y-Axis", 204, 32, 57);
    chkMajor = MakeCheck(this, "chkMajor", "Draw Major Grids", 148, 56, 113);
    chkMinor = MakeCheck(this, "chkMinor", "Draw Minor Grids", 148, 80, 113);
    chkErrors = MakeCheck(this, "chkErrors", "Error Lines", 148, 104, 113);
    FitWidth(chkAxisX, 49, 56);
    for (QCheckBox* box : {chkDrawBorder, chkAxisY, chkMajor, chkMinor, chkErrors})
        FitWidth(box, box->width(), 265 - box->x());
    chkErrors->setToolTip("Turn error lines on/off for all functions");

    btnApply = MakeButton(this, "btnApply", "&Apply", 8);
    btnReset = MakeButton(this, "btnReset", "&Revert", 88);
    btnCancel = MakeButton(this, "btnCancel", "&Close", 192);
    btnApply->setDefault(true);
    btnReset->setToolTip("Revert changes and reload the last applied values");
    btnReset->setStatusTip("Revert changes and reload the last applied values");

    QWidget* order[] = {chkDrawBorder, chkAxisX, chkAxisY, chkMajor, chkMinor,
                        chkErrors,     btnApply, btnReset, btnCancel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (QCheckBox* box : {chkDrawBorder, chkAxisX, chkAxisY, chkMajor, chkMinor, chkErrors})
        connect(box, &QCheckBox::toggled, this, &TOptionsForm::chkClick);
    connect(btnApply, &QPushButton::clicked, this, &TOptionsForm::btnApplyClick);
    connect(btnReset, &QPushButton::clicked, this, &TOptionsForm::btnResetClick);
    connect(btnCancel, &QPushButton::clicked, this, &TOptionsForm::btnCancelClick);
    btnReset->setEnabled(false);
}

void TOptionsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TOptionsForm::FormShow() {
    btnResetClick();
}

bool TOptionsForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            ColourMouseDown(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

ColourSwatch* TOptionsForm::SwatchOf(QWidget* sender) const {
    if (auto* swatch = qobject_cast<ColourSwatch*>(sender))
        return swatch;
    QVariant tag = sender->property(kRowTag);
    for (ColourSwatch* swatch : {Shape1, Shape2, Shape3, Shape4, Shape5})
        if (swatch->property(kRowTag) == tag)
            return swatch;
    return nullptr;
}

void TOptionsForm::ColourMouseDown(QWidget* sender) {
    ColourSwatch* swatch = sender ? SwatchOf(sender) : nullptr;
    if (!swatch)
        return;
    std::optional<QColor> chosen = CurrentInteraction().ChooseColour(this, swatch->Fill());
    if (!chosen)
        return;
    swatch->SetFill(*chosen);
    std::uint32_t colour = FromQColor(*chosen);
    std::uint32_t background = FromQColor(Shape1->Fill());
    if (swatch == Shape2) {
        Shape3->SetFill(ToQColor(curvix::BlendColours(colour, background, 1, 2)));
        Shape4->SetFill(ToQColor(curvix::BlendColours(colour, background, 1, 7)));
    }
    if (swatch == Shape3)
        Shape4->SetFill(ToQColor(curvix::BlendColours(colour, background, 1, 3)));
    btnReset->setEnabled(true);
}

void TOptionsForm::chkClick() {
    btnReset->setEnabled(true);
}

void TOptionsForm::btnResetClick() {
    curvix::Plotter* view = plotter;
    if (!view)
        return;
    Shape1->SetFill(ToQColor(view->backgroundColour));
    Shape2->SetFill(ToQColor(view->axesColour));
    Shape3->SetFill(ToQColor(view->majorGridColour));
    Shape4->SetFill(ToQColor(view->minorGridColour));
    Shape5->SetFill(ToQColor(view->errorColour));
    chkDrawBorder->setChecked(view->drawBorder);
    chkAxisX->setChecked(view->drawAxisX);
    chkAxisY->setChecked(view->drawAxisY);
    chkMajor->setChecked(view->drawMajorGrid);
    chkMinor->setChecked(view->drawMinorGrid);
    chkErrors->setChecked(view->drawErrorLines);
    btnReset->setEnabled(false);
}

void TOptionsForm::btnApplyClick() {
    curvix::Plotter* view = plotter;
    if (!view || !btnReset->isEnabled())
        return;
    view->backgroundColour = FromQColor(Shape1->Fill());
    view->axesColour = FromQColor(Shape2->Fill());
    view->majorGridColour = FromQColor(Shape3->Fill());
    view->minorGridColour = FromQColor(Shape4->Fill());
    view->errorColour = FromQColor(Shape5->Fill());
    view->drawBorder = chkDrawBorder->isChecked();
    view->drawAxisX = chkAxisX->isChecked();
    view->drawAxisY = chkAxisY->isChecked();
    view->drawMajorGrid = chkMajor->isChecked();
    view->drawMinorGrid = chkMinor->isChecked();
    view->drawErrorLines = chkErrors->isChecked();
    view->Redraw();
    btnReset->setEnabled(false);
    curvix::MarkDocumentModified();
    RecordDocumentChange("Options");
}

void TOptionsForm::btnCancelClick() {
    close();
}
