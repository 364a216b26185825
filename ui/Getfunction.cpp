#include "ui/Getfunction.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "engine/CompileDiagnosis.h"
#include "engine/DerivedFunctions.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/DialogControls.h"
#include "ui/EditCommands.h"
#include "ui/FunctionListItems.h"
#include "ui/Interaction.h"
#include "ui/Mainunit.h"

namespace {

// The where-to-plot code of a radio button and the fallback value of a number box.
const char* const kTag = "tag";

// The line under the definition that says why it does not compile; the memo gives up this much
// of its height while the line is shown.
constexpr int kProblemHeight = 14;

curvix::FuncList* Functions() {
    return plotter ? plotter->functions.get() : nullptr;
}

std::int32_t FunctionCount() {
    curvix::FuncList* list = Functions();
    return list ? list->Count() : 0;
}

void RedrawView() {
    if (plotter)
        plotter->Redraw();
}

// The memo shows line breaks as the toolkit keeps them; definitions hold them as CR LF.
QString ShownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

std::string StoredText(QString shown) {
    shown.replace('\n', "\r\n");
    return shown.toStdString();
}

// A function may have an empty name; the undo items still say what they act on.
QString NameInLabel(const std::string& name) {
    return name.empty() ? QStringLiteral("Unnamed Function") : QString::fromStdString(name);
}

// Tab reaches a group of options at the one that is chosen, as in a classic dialog; the arrow
// keys move within the group.
void TabStopAtChosen(QRadioButton* button) {
    auto follow = [button](bool chosen) {
        button->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::ClickFocus);
    };
    follow(button->isChecked());
    QObject::connect(button, &QAbstractButton::toggled, button, follow);
}

// A list where a click on one of several selected items selects that item alone, as desktop
// lists do: the click renames only when the item was already the one selected. The toolkit would
// otherwise take any click on a selected item for the start of a rename and keep the selection.
class FunctionListView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (trigger == SelectedClicked && selectionModel()->selectedRows().size() != 1)
            return false;
        return QTreeWidget::edit(index, trigger, event);
    }
};

} // namespace

// In-place editing of the captions: ends of edits go to the window's rename rule, and every
// row gets the thin grid lines of a report list.
class CaptionDelegate : public QStyledItemDelegate {
public:
    explicit CaptionDelegate(TFuncEditor& owner) : QStyledItemDelegate(&owner), owner(owner) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        owner.openCaptionEditor = editor;
        editor->installEventFilter(&owner);
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (owner.openCaptionEditor == editor)
            owner.openCaptionEditor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            return;
        QString typed = line->text();
        if (typed == index.data(Qt::DisplayRole).toString())
            return;
        model->setData(index, owner.ListView1Edited(index.row(), typed), Qt::DisplayRole);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

private:
    TFuncEditor& owner;
};

TFuncEditor::TFuncEditor(QWidget* parent) : QDialog(parent) {
    setObjectName("FuncEditor");
    setWindowTitle("Functions");
    setSizeGripEnabled(false);
    setFont(DialogFont());
    CreateControls();
    ConnectHandlers();
    resize(441 - kFrameWidth, 277 - kFrameHeight);
    RefreshList();
}

// A caption editor still open is closed, unsaved, while this window is whole: the list would
// otherwise report its end to a window half destroyed.
TFuncEditor::~TFuncEditor() {
    if (openCaptionEditor)
        Q_EMIT captionDelegate->closeEditor(openCaptionEditor, QAbstractItemDelegate::NoHint);
}

void TFuncEditor::CreateControls() {
    ListView1 = new FunctionListView(this);
    ListView1->setObjectName("ListView1");
    ListView1->setGeometry(8, 16, 177, 129);
    ListView1->setColumnCount(1);
    ListView1->setHeaderLabels({"Name"});
    ListView1->setColumnWidth(0, 173);
    ListView1->header()->setSectionsClickable(false);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::SelectedClicked);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    captionDelegate = new CaptionDelegate(*this);
    ListView1->setItemDelegate(captionDelegate);
    // The selection stays visible while another control has the focus.
    QPalette listPalette = ListView1->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        listPalette.setColor(QPalette::Inactive, role, listPalette.color(QPalette::Active, role));
    ListView1->setPalette(listPalette);

    Label1 = new QLabel("&Functions", this);
    Label1->setObjectName("Label1");
    Label1->move(8, 1);
    Label1->adjustSize();
    Label1->setBuddy(ListView1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(192, 16, 233, 129);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setFamilies({"Courier New", fixed.family()});
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPixelSize(13);
    Memo1->setFont(fixed);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);

    lblCompileProblem = new QLabel(this);
    lblCompileProblem->setObjectName("lblCompileProblem");
    QPalette problemPalette = lblCompileProblem->palette();
    problemPalette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    lblCompileProblem->setPalette(problemPalette);
    lblCompileProblem->setGeometry(192, 145 - kProblemHeight, 233, kProblemHeight);
    lblCompileProblem->hide();

    Label2 = new QLabel("Fun&ction Definition", this);
    Label2->setObjectName("Label2");
    Label2->move(192, 0);
    Label2->adjustSize();
    Label2->setBuddy(Memo1);

    GroupBox1 = new QGroupBox("Where to plot:", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 148, 193, 97);
    auto makeWhere = [this](const char* name, const QString& text, int top, int tag) {
        auto* button = new QRadioButton(text, GroupBox1);
        button->setObjectName(name);
        button->setGeometry(8, top, 171, 17);
        button->setProperty(kTag, tag);
        return button;
    };
    radPlotWhere0 =
        makeWhere("radPlotWhere0", "&Plot on entire real line", 16, curvix::pwEntireLine);
    radPlotWhere1 = makeWhere("radPlotWhere1", "Plot in the do&main:", 32, curvix::pwDomain);
    auto makeNumberBox = [](QWidget* parent, const char* name, QRect geometry, int fallback) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(name);
        box->setGeometry(geometry);
        box->setProperty(kTag, fallback);
        return box;
    };
    edtDomainMin = makeNumberBox(GroupBox1, "edtDomainMin", QRect(24, 48, 65, 21), -100);
    Label3 = new QLabel("to", GroupBox1);
    Label3->setObjectName("Label3");
    Label3->move(96, 52);
    Label3->adjustSize();
    edtDomainMax = makeNumberBox(GroupBox1, "edtDomainMax", QRect(112, 48, 65, 21), 100);
    radPlotWhere2 = makeWhere("radPlotWhere2", "Do &not plot", 72, curvix::pwDoNotPlot);
    const QString doNotPlotHint =
        "Useful for defining functions to use in other (plottable) functions";
    radPlotWhere2->setToolTip(doNotPlotHint);

    Shape1 = new ColourSwatch(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(208, 152, 33, 17);

    chkErrorLine = new QCheckBox("Function &has Error Line", this);
    chkErrorLine->setObjectName("chkErrorLine");
    chkErrorLine->setGeometry(296, 152, 129, 17);
    errorLineOverflow = std::max(0, chkErrorLine->sizeHint().width() - 129);
    chkErrorLine->setGeometry(296 - errorLineOverflow, 152, 129 + errorLineOverflow, 17);

    rdgPlotModifier = new QGroupBox("Plot Modifiers:", this);
    rdgPlotModifier->setObjectName("rdgPlotModifier");
    rdgPlotModifier->setGeometry(208, 172, 137, 73);
    rdgPlotModifierItems = new QButtonGroup(this);
    const char* const modifierTexts[] = {"N&one", "Diff&erentiate", "&Integrate, C="};
    for (int item = 0; item < 3; ++item) {
        auto* button = new QRadioButton(modifierTexts[item], rdgPlotModifier);
        button->setObjectName(QString("rdgPlotModifierItem%1").arg(item));
        button->setGeometry(8, 15 + 17 * item, item == 2 ? 84 : 120, 17);
        rdgPlotModifierItems->addButton(button, item);
    }
    // The box sits just right of its item's caption, however wide the font makes that.
    int captionOverflow =
        std::max(0, rdgPlotModifierItems->button(curvix::pmIntegrate)->sizeHint().width() - 84);
    rdgPlotModifierItems->button(curvix::pmIntegrate)->resize(84 + captionOverflow, 17);
    edtC = makeNumberBox(
        this, "edtC", QRect(298 + captionOverflow, 220, std::max(41 - captionOverflow, 33), 21), 0);

    sbAutoRedraw = new QToolButton(this);
    sbAutoRedraw->setObjectName("sbAutoRedraw");
    sbAutoRedraw->setGeometry(352, 184, 25, 25);
    sbAutoRedraw->setCheckable(true);
    sbAutoRedraw->setChecked(true);
    sbAutoRedraw->setIcon(AutoUpdateIcon());
    sbAutoRedraw->setIconSize(QSize(16, 16));
    sbAutoRedraw->setToolTip("Redraw the picture after every change");
    sbAutoRedraw->setFocusPolicy(Qt::NoFocus);

    Draw = new QPushButton("&Draw", this);
    Draw->setObjectName("Draw");
    Draw->setGeometry(376, 184, 49, 25);
    BtnClose = new QPushButton("&Close", this);
    BtnClose->setObjectName("BtnClose");
    BtnClose->setGeometry(352, 216, 73, 25);
    // No button of this window answers Enter unless it has the focus.
    for (QPushButton* button : {Draw, BtnClose}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    PopupFunctions = new QMenu(this);
    PopupFunctions->setObjectName("PopupFunctions");
    fnAdd = PopupFunctions->addAction("&Add Function");
    fnAdd->setObjectName("fnAdd");
    fnAddDerivative = PopupFunctions->addAction("Add De&rivative");
    fnAddDerivative->setObjectName("fnAddDerivative");
    fnAddIntegral = PopupFunctions->addAction("Add &Integral");
    fnAddIntegral->setObjectName("fnAddIntegral");
    fnDelete = PopupFunctions->addAction("&Delete Function");
    fnDelete->setObjectName("fnDelete");
    PopupFunctions->addSeparator();
    fnMoveUp = PopupFunctions->addAction("Move&Up");
    fnMoveUp->setObjectName("fnMoveUp");
    fnMoveUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    fnMoveDown = PopupFunctions->addAction("Move &Down");
    fnMoveDown->setObjectName("fnMoveDown");
    fnMoveDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    for (QAction* move : {fnMoveUp, fnMoveDown}) {
        move->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ListView1->addAction(move);
    }

    for (QRadioButton* button : {radPlotWhere0, radPlotWhere1, radPlotWhere2})
        TabStopAtChosen(button);
    for (QAbstractButton* item : rdgPlotModifierItems->buttons())
        TabStopAtChosen(static_cast<QRadioButton*>(item));

    QWidget* order[] = {ListView1,
                        Memo1,
                        radPlotWhere0,
                        radPlotWhere1,
                        edtDomainMin,
                        edtDomainMax,
                        radPlotWhere2,
                        rdgPlotModifierItems->button(curvix::pmNone),
                        rdgPlotModifierItems->button(curvix::pmDifferentiate),
                        rdgPlotModifierItems->button(curvix::pmIntegrate),
                        chkErrorLine,
                        Draw,
                        BtnClose,
                        edtC};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFuncEditor::ConnectHandlers() {
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TFuncEditor::ListView1Change);
    connect(ListView1, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupFunctionsPopup();
        PopupFunctions->popup(ListView1->viewport()->mapToGlobal(at));
    });
    ListView1->installEventFilter(this);
    WhenLeft(ListView1, [this] { ListView1Exit(); });
    connect(fnAdd, &QAction::triggered, this, &TFuncEditor::fnAddClick);
    connect(fnAddDerivative, &QAction::triggered, this,
            [this] { fnAddDerivedClick(curvix::pmDifferentiate); });
    connect(fnAddIntegral, &QAction::triggered, this,
            [this] { fnAddDerivedClick(curvix::pmIntegrate); });
    connect(fnDelete, &QAction::triggered, this, &TFuncEditor::fnDeleteClick);
    connect(fnMoveUp, &QAction::triggered, this, &TFuncEditor::fnMoveUpClick);
    connect(fnMoveDown, &QAction::triggered, this, &TFuncEditor::fnMoveDownClick);

    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFuncEditor::Memo1Change);
    WhenLeft(Memo1, [this] { Memo1Exit(); });
    connect(Shape1, &ColourSwatch::pressed, this, &TFuncEditor::Shape1MouseDown);
    connect(chkErrorLine, &QCheckBox::clicked, this, &TFuncEditor::chkErrorLineClick);
    // An option counts when it becomes the chosen one; clicking the chosen option again, or the
    // editor showing a function, chooses nothing.
    for (QRadioButton* button : {radPlotWhere0, radPlotWhere1, radPlotWhere2})
        connect(button, &QRadioButton::toggled, this, [this, button](bool chosen) {
            if (chosen && !refreshing)
                chkWhereClick(button);
        });
    for (QLineEdit* box : {edtDomainMin, edtDomainMax, edtC})
        WhenLeft(box, [this, box] { edtExit(box); });
    connect(rdgPlotModifierItems, &QButtonGroup::idToggled, this, [this](int item, bool chosen) {
        if (chosen && !refreshing)
            rdgPlotModifierClick(item);
    });
    connect(sbAutoRedraw, &QToolButton::clicked, this, &TFuncEditor::sbAutoRedrawClick);
    connect(Draw, &QPushButton::clicked, this, &TFuncEditor::DrawClick);
    connect(BtnClose, &QPushButton::clicked, this, &TFuncEditor::BtnCloseClick);
}

void TFuncEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFuncEditor::FormShow() {
    if (Memo1->isEnabled())
        Memo1->setFocus(Qt::OtherFocusReason);
}

void TFuncEditor::reject() {
    FormClose();
    QDialog::reject();
}

void TFuncEditor::FormClose() {
    if (MemoIsActive())
        Memo1Exit();
    if (redrawPending) {
        redrawPending = false;
        RedrawView();
    }
}

void TFuncEditor::BtnCloseClick() {
    close();
}

void TFuncEditor::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Switching to another window keeps the focus where it is, so the box is not left; what was
    // typed is taken all the same, or a Save chosen in the main window would miss it.
    if (event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    QWidget* active = focusWidget();
    if (active == Memo1)
        Memo1Exit();
    for (QLineEdit* box : {edtDomainMin, edtDomainMax, edtC})
        if (active == box)
            edtExit(box);
}

void TFuncEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TFuncEditor::FormResize() {
    int outerHeight = height() + kFrameHeight;
    int outerWidth = width() + kFrameWidth;
    int v = std::max(outerHeight - 125, 67);
    ListView1->resize(ListView1->width(), v - 23);
    const int problemHeight = lblCompileProblem->isHidden() ? 0 : kProblemHeight;
    Memo1->resize(Memo1->width(), v - 23 - problemHeight);
    GroupBox1->move(GroupBox1->x(), v - 4);
    chkErrorLine->move(chkErrorLine->x(), v);
    Shape1->move(Shape1->x(), v);
    rdgPlotModifier->move(rdgPlotModifier->x(), v + 20);
    Draw->move(Draw->x(), v + 32);
    sbAutoRedraw->move(sbAutoRedraw->x(), v + 32);
    BtnClose->move(BtnClose->x(), v + 64);
    edtC->move(edtC->x(), v + 68);

    int w = std::max(outerWidth - 89, 352);
    Memo1->resize(w - 119, Memo1->height());
    lblCompileProblem->setGeometry(Memo1->x(), Memo1->y() + Memo1->height(), Memo1->width(),
                                   kProblemHeight);
    chkErrorLine->move(w - 56 - errorLineOverflow, chkErrorLine->y());
    Draw->move(w + 24, Draw->y());
    sbAutoRedraw->move(w, sbAutoRedraw->y());
    BtnClose->move(w, BtnClose->y());
}

bool TFuncEditor::MemoIsActive() const {
    return focusWidget() == Memo1;
}

bool TFuncEditor::CaptionEditOpen() const {
    return openCaptionEditor != nullptr;
}

// Recording a change.

void TFuncEditor::RecordChange(const QString& what) {
    curvix::MarkDocumentModified();
    redrawPending = true;
    sbAutoRedrawClick();
    RecordDocumentChange(what);
}

void TFuncEditor::sbAutoRedrawClick() {
    if (redrawPending && sbAutoRedraw->isChecked()) {
        redrawPending = false;
        RedrawView();
    }
}

void TFuncEditor::DrawClick() {
    if (!redrawPending)
        return;
    if (MemoIsActive())
        Memo1Exit();
    if (redrawPending) {
        redrawPending = false;
        RedrawView();
    }
}

// The list and the current function.

int TFuncEditor::FirstSelectedIndex() const {
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->isSelected())
            return i;
    return -1;
}

int TFuncEditor::SelectedCount() const {
    int count = 0;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->isSelected())
            ++count;
    return count;
}

void TFuncEditor::SelectOnly(int index) {
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setSelected(i == index);
    ListView1->setCurrentItem(ListView1->topLevelItem(index), 0, QItemSelectionModel::NoUpdate);
}

std::int32_t TFuncEditor::CurrentIndex() {
    if (currentIndex == -1 && ListView1->topLevelItemCount() > 0) {
        ListView1->topLevelItem(0)->setSelected(true);
        currentIndex = 0;
    }
    return currentIndex;
}

curvix::MathFunc* TFuncEditor::CurrentFunction() {
    std::int32_t index = CurrentIndex();
    if (index < 0 || index >= FunctionCount())
        return nullptr;
    return (*Functions())[index];
}

void TFuncEditor::RefreshList() {
    refreshing = true;
    ListView1->clear();
    for (std::int32_t i = 0; i < FunctionCount(); ++i)
        ListView1->addTopLevelItem(NewFunctionItem(*(*Functions())[i]));
    currentIndex = -1;
    if (ListView1->topLevelItemCount() > 0) {
        SelectOnly(0);
        currentIndex = 0;
    }
    refreshing = false;
    RefreshControls();
    PopupFunctionsPopup();
}

void TFuncEditor::ListView1Change() {
    if (refreshing)
        return;
    int index = FirstSelectedIndex();
    if (index != currentIndex) {
        currentIndex = index;
        RefreshControls();
    }
    PopupFunctionsPopup();
}

void TFuncEditor::ListView1Exit() {
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setSelected(i == currentIndex);
}

void TFuncEditor::RefreshControls() {
    curvix::MathFunc* shown =
        SelectedCount() > 0 && currentIndex >= 0 ? CurrentFunction() : nullptr;
    for (QWidget* control :
         std::initializer_list<QWidget*>{Memo1, Label2, chkErrorLine, radPlotWhere0, radPlotWhere1,
                                         radPlotWhere2, rdgPlotModifier})
        control->setEnabled(shown != nullptr);
    refreshing = true;
    if (shown)
        ShowFunction(*shown);
    else
        ShowEmptyState();
    refreshing = false;
    EnableDependentBoxes();
    ShowCompileProblem();
}

void TFuncEditor::ShowEmptyState() {
    Memo1->setPlainText(QString());
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Button));
    Memo1->setPalette(memoPalette);
    Shape1->SetFill(palette().color(QPalette::Button));
    chkErrorLine->setChecked(false);
    radPlotWhere0->setChecked(true);
    edtDomainMin->clear();
    edtDomainMax->clear();
    rdgPlotModifierItems->button(curvix::pmNone)->setChecked(true);
    edtC->clear();
}

void TFuncEditor::ShowFunction(const curvix::MathFunc& function) {
    Memo1->setPlainText(ShownText(function.text));
    Shape1->SetFill(ToQColor(function.colour));
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Base));
    Memo1->setPalette(memoPalette);
    chkErrorLine->setChecked(function.errorLine);
    for (QRadioButton* button : {radPlotWhere0, radPlotWhere1, radPlotWhere2})
        if (button->property(kTag).toInt() == function.plotWhere)
            button->setChecked(true);
    edtDomainMin->setText(FormatNumber(function.domainMin));
    edtDomainMax->setText(FormatNumber(function.domainMax));
    edtC->setText(FormatNumber(function.constantC));
    if (QAbstractButton* item = rdgPlotModifierItems->button(function.plotModifier))
        item->setChecked(true);
}

// Only a definition the compiler gave up on has a problem; one that merely evaluates to nothing
// (an empty text, a value undefined everywhere) has none to tell.
void TFuncEditor::ShowCompileProblem() {
    curvix::MathFunc* shown =
        SelectedCount() > 0 && currentIndex >= 0 ? CurrentFunction() : nullptr;
    std::optional<curvix::CompileProblem> problem;
    if (shown && shown->code.count == 0)
        problem = curvix::FindCompileProblem(shown->text);
    lblCompileProblem->setText(
        problem ? QString::fromStdString(curvix::DescribeCompileProblem(*problem)) : QString());
    lblCompileProblem->setToolTip(lblCompileProblem->text());
    lblCompileProblem->setHidden(!problem);
    FormResize();
}

void TFuncEditor::EnableDependentBoxes() {
    edtDomainMin->setEnabled(radPlotWhere1->isChecked());
    edtDomainMax->setEnabled(radPlotWhere1->isChecked());
    edtC->setEnabled(rdgPlotModifierItems->checkedId() == curvix::pmIntegrate);
}

// Renaming.

QString TFuncEditor::ListView1Edited(int index, const QString& text) {
    if (index < 0 || index >= FunctionCount())
        return text;
    curvix::MathFunc* function = (*Functions())[index];
    QLocale locale;
    QString wanted = locale.toLower(text);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        if (i != index && locale.toLower(ListView1->topLevelItem(i)->text(0)) == wanted) {
            CurrentInteraction().Message(this, "Two functions cannot have the same name.", "Curvix",
                                         MessageIcon::Stop, MessageButtons::Ok);
            return QString::fromStdString(function->name);
        }
    }
    const QString oldName = NameInLabel(function->name);
    function->SetName(text.toStdString());
    RecordChange("Rename " + oldName);
    // Every definition is compiled again: a call of the old or the new name may change.
    ShowCompileProblem();
    return QString::fromStdString(function->name);
}

bool TFuncEditor::eventFilter(QObject* watched, QEvent* event) {
    bool fromList = watched == ListView1 || (openCaptionEditor && watched == openCaptionEditor);
    if (fromList && event->type() == QEvent::KeyPress)
        return ListView1KeyDown(static_cast<QKeyEvent*>(event)->key());
    if (openCaptionEditor && watched == openCaptionEditor && event->type() == QEvent::FocusOut) {
        // The caption editor belongs to the list: leaving it for another control leaves the list.
        QWidget* next = QApplication::focusWidget();
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !(next && ListView1->isAncestorOf(next)) && next != ListView1)
            ListView1Exit();
    }
    return QDialog::eventFilter(watched, event);
}

bool TFuncEditor::ListView1KeyDown(int key) {
    bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((key != Qt::Key_F2 && !enter) || SelectedCount() == 0)
        return false;
    if (openCaptionEditor) {
        QWidget* editor = openCaptionEditor;
        Q_EMIT captionDelegate->commitData(editor);
        Q_EMIT captionDelegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    if (enter)
        return false;
    ListView1->setFocus(Qt::OtherFocusReason);
    QTreeWidgetItem* first = ListView1->topLevelItem(FirstSelectedIndex());
    ListView1->setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
    ListView1->editItem(first, 0);
    return true;
}

// The popup menu.

void TFuncEditor::PopupFunctionsPopup() {
    int selected = SelectedCount();
    fnAdd->setEnabled(true);
    fnAddDerivative->setEnabled(selected == 1);
    fnAddIntegral->setEnabled(selected == 1);
    fnDelete->setEnabled(selected >= 1);
    fnMoveUp->setEnabled(selected == 1);
    fnMoveDown->setEnabled(selected == 1);
}

void TFuncEditor::fnAddClick() {
    curvix::FuncList* list = Functions();
    if (!list)
        return;
    auto* function = new curvix::MathFunc();
    list->Add(function);
    QTreeWidgetItem* item = NewFunctionItem(*function);
    ListView1->addTopLevelItem(item);
    item->setSelected(true);
    RecordChange("Add " + NameInLabel(function->name));
    ShowCompileProblem();
}

// A new function calling the selected one, plotted with the modifier, so that the function and
// its derivative or integral are seen together; it is the one shown afterwards.
void TFuncEditor::fnAddDerivedClick(int modifier) {
    curvix::FuncList* list = Functions();
    if (!list || SelectedCount() != 1 || currentIndex == -1)
        return;
    if (MemoIsActive())
        Memo1Exit();
    const std::string source = CurrentFunction()->name;
    QLocale locale;
    const auto taken = [this, &locale](const std::string& name) {
        const QString wanted = locale.toLower(QString::fromStdString(name));
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
            if (locale.toLower(ListView1->topLevelItem(i)->text(0)) == wanted)
                return true;
        return false;
    };
    auto* function = new curvix::MathFunc();
    function->SetName(
        curvix::DerivedName(source, static_cast<curvix::PlotModifier>(modifier), taken));
    function->SetText(curvix::CallingDefinition(source));
    function->plotModifier = modifier;
    list->Add(function);
    ListView1->addTopLevelItem(NewFunctionItem(*function));
    refreshing = true;
    SelectOnly(ListView1->topLevelItemCount() - 1);
    refreshing = false;
    currentIndex = ListView1->topLevelItemCount() - 1;
    RefreshControls();
    PopupFunctionsPopup();
    RecordChange("Add " + NameInLabel(function->name));
}

void TFuncEditor::fnDeleteClick() {
    curvix::FuncList* list = Functions();
    if (!list || SelectedCount() == 0)
        return;
    const QString what = SelectedCount() == 1
                             ? "Delete " + NameInLabel((*list)[FirstSelectedIndex()]->name)
                             : QString("Delete %1 Functions").arg(SelectedCount());
    refreshing = true;
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i) {
        if (ListView1->topLevelItem(i)->isSelected()) {
            list->Delete(i);
            delete ListView1->takeTopLevelItem(i);
        }
    }
    ListView1->clearSelection();
    refreshing = false;
    RecordChange(what);
    currentIndex = -1;
    RefreshControls();
    PopupFunctionsPopup();
}

void TFuncEditor::fnMoveUpClick() {
    curvix::FuncList* list = Functions();
    int i = currentIndex;
    if (!list || i <= 0 || i >= list->Count())
        return;
    list->Move(i, i - 1);
    refreshing = true;
    QTreeWidgetItem* moved = ListView1->takeTopLevelItem(i);
    ListView1->insertTopLevelItem(i - 1, moved);
    SelectOnly(i - 1);
    refreshing = false;
    currentIndex = i - 1;
    PopupFunctionsPopup();
    RecordChange("Move " + NameInLabel((*list)[i - 1]->name) + " Up");
}

void TFuncEditor::fnMoveDownClick() {
    curvix::FuncList* list = Functions();
    int i = currentIndex;
    if (!list || i < 0 || i >= list->Count() - 1)
        return;
    list->Move(i, i + 1);
    refreshing = true;
    QTreeWidgetItem* moved = ListView1->takeTopLevelItem(i);
    ListView1->insertTopLevelItem(i + 1, moved);
    SelectOnly(i + 1);
    refreshing = false;
    currentIndex = i + 1;
    PopupFunctionsPopup();
    RecordChange("Move " + NameInLabel((*list)[i + 1]->name) + " Down");
}

// The definition and the settings of the current function.

void TFuncEditor::Memo1Change() {
    if (refreshing)
        return;
    curvix::MarkDocumentModified();
    redrawPending = true;
}

void TFuncEditor::Memo1Exit() {
    if (currentIndex == -1)
        return;
    if (curvix::MathFunc* function = CurrentFunction()) {
        function->SetText(StoredText(Memo1->toPlainText()));
        if (curvix::TakeCompilationOutOfMemory()) {
            CurrentInteraction().Message(this,
                                         "Not enough memory to compile this definition: the "
                                         "function is undefined everywhere.",
                                         "Curvix", MessageIcon::Exclamation, MessageButtons::Ok);
        }
        if (QTreeWidgetItem* item = ListView1->topLevelItem(currentIndex))
            ShowFunctionInItem(*item, *function);
        // A stretch of typing is one change, taken when the box is left.
        RecordDocumentChange("Typing in " + NameInLabel(function->name));
    }
    ShowCompileProblem();
    sbAutoRedrawClick();
}

void TFuncEditor::Shape1MouseDown() {
    if (currentIndex == -1)
        return;
    if (MemoIsActive())
        Memo1Exit();
    curvix::MathFunc* function = CurrentFunction();
    if (!function)
        return;
    std::optional<QColor> chosen =
        CurrentInteraction().ChooseColour(this, ToQColor(function->colour));
    if (!chosen)
        return;
    function->colour = FromQColor(*chosen);
    Shape1->SetFill(ToQColor(function->colour));
    if (QTreeWidgetItem* item = ListView1->topLevelItem(currentIndex))
        ShowFunctionInItem(*item, *function);
    RecordChange("Colour of " + NameInLabel(function->name));
}

void TFuncEditor::chkErrorLineClick() {
    if (!chkErrorLine->isEnabled() || currentIndex == -1)
        return;
    curvix::MathFunc* function = CurrentFunction();
    if (!function || function->errorLine == chkErrorLine->isChecked())
        return;
    function->errorLine = chkErrorLine->isChecked();
    RecordChange("Error Line of " + NameInLabel(function->name));
}

void TFuncEditor::chkWhereClick(QAbstractButton* button) {
    EnableDependentBoxes();
    if (currentIndex == -1)
        return;
    if (curvix::MathFunc* function = CurrentFunction()) {
        function->plotWhere = button->property(kTag).toInt();
        RecordChange("Where to Plot " + NameInLabel(function->name));
    }
}

void TFuncEditor::rdgPlotModifierClick(int item) {
    EnableDependentBoxes();
    if (currentIndex == -1)
        return;
    if (curvix::MathFunc* function = CurrentFunction()) {
        function->plotModifier = item;
        RecordChange("Modifier of " + NameInLabel(function->name));
    }
}

void TFuncEditor::edtExit(QLineEdit* box) {
    if (currentIndex == -1)
        return;
    curvix::MathFunc* function = CurrentFunction();
    if (!function)
        return;
    long double value = ReadNumber(box, box->property(kTag).toInt());
    if (box == edtDomainMin) {
        function->domainMin = value;
        long double max = ReadNumber(edtDomainMax, edtDomainMax->property(kTag).toInt());
        edtDomainMax->setText(FormatNumber(max >= value ? max : value));
    } else if (box == edtDomainMax) {
        function->domainMax = value;
        long double min = ReadNumber(edtDomainMin, edtDomainMin->property(kTag).toInt());
        edtDomainMin->setText(FormatNumber(min <= value ? min : value));
    } else {
        function->constantC = value;
    }
    box->setText(FormatNumber(value));
    const QString what = box == edtC ? "C of " : "Domain of ";
    RecordChange(what + NameInLabel(function->name));
}
