// The main window's Edit menu: undo and redo of the document's changes, and going back and
// forward through the views the user has looked at.

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <new>
#include <set>
#include <string>
#include <tuple>

#include "document/DocumentSnapshot.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/EditCommands.h"
#include "ui/Getfunction.h"
#include "ui/Mainunit.h"
#include "ui/Optionsunit.h"
#include "ui/ParametersWindow.h"
#include "ui/PointReadout.h"
#include "ui/Settingsunit.h"

namespace {

// A wheel turn this long after the last one starts a zoom of its own.
constexpr qint64 wheelZoomPauseMs = 1000;

// A menu caption shows "&" as the mnemonic mark; a function's name shows its own.
QString MenuText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::multiset<std::string> FunctionNames() {
    std::multiset<std::string> names;
    if (plotter)
        for (const curvix::MathFunc* function : *plotter->functions)
            names.insert(function->name);
    return names;
}

// What the options dialog edits.
auto OptionsOf(const curvix::Plotter& view) {
    return std::make_tuple(view.backgroundColour, view.axesColour, view.majorGridColour,
                           view.minorGridColour, view.errorColour, view.drawBorder, view.drawAxisX,
                           view.drawAxisY, view.drawMajorGrid, view.drawMinorGrid,
                           view.drawErrorLines);
}

} // namespace

void RecordDocumentChange(const QString& what, curvix::Merge merge) {
    if (MainForm)
        MainForm->RecordChange(what, merge);
}

void RecordPlotSettings(const curvix::ViewPosition& before) {
    if (MainForm)
        MainForm->RecordPlotSettings(before);
}

void TMainForm::CreateEditMenu() {
    EditMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    Edit = EditMenu->menuAction();
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setToolTip(QStringLiteral("Edit menu"));
    Edit->setStatusTip(QStringLiteral("Edit menu"));
    Undo = AddItem(EditMenu, "Undo", QStringLiteral("&Undo"),
                   QStringLiteral("Undo|Take back the last change of the document"),
                   QKeySequence(Qt::CTRL | Qt::Key_Z), &TMainForm::UndoClick);
    Redo = AddItem(EditMenu, "Redo", QStringLiteral("&Redo"),
                   QStringLiteral("Redo|Make the change last taken back again"),
                   QKeySequence(Qt::CTRL | Qt::Key_Y), &TMainForm::RedoClick);
    Redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    AddSeparator(EditMenu, N6, "N6");
    PreviousView = AddItem(EditMenu, "PreviousView", QStringLiteral("Previous &View"),
                           QStringLiteral("Previous view|Back to the view before the last move, "
                                          "zoom or reset"),
                           QKeySequence(Qt::ALT | Qt::Key_Left), &TMainForm::PreviousViewClick);
    NextView = AddItem(EditMenu, "NextView", QStringLiteral("&Next View"),
                       QStringLiteral("Next view|Forward to the view left by going back"),
                       QKeySequence(Qt::ALT | Qt::Key_Right), &TMainForm::NextViewClick);
    AddSeparator(EditMenu, N7, "N7");
    CopyPoint = AddItem(EditMenu, "CopyPoint", QStringLiteral("&Copy Point"),
                        QStringLiteral("Copy point|Copy the x and y of the point shown on the "
                                       "picture, with every digit"),
                        QKeySequence(Qt::CTRL | Qt::Key_C), &TMainForm::CopyPointClick);
    // The text boxes of the other windows keep their own Ctrl+C.
    CopyPoint->setShortcutContext(Qt::WindowShortcut);
    UpdateEditMenu();
}

bool TMainForm::LeavesEditKeyToMenu(QObject* focus, QEvent* event) const {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
    const bool undoKey = Undo->shortcuts().contains(key);
    if (!undoKey && !Redo->shortcuts().contains(key))
        return false;
    auto* box = qobject_cast<QWidget*>(focus);
    // The name being typed into the list of functions is no change of the document yet.
    for (QWidget* outer = box; outer; outer = outer->parentWidget())
        if (qobject_cast<QAbstractItemView*>(outer))
            return false;
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(box))
        return !memo->isReadOnly() && !(undoKey ? memo->document()->isUndoAvailable()
                                                : memo->document()->isRedoAvailable());
    if (const auto* line = qobject_cast<QLineEdit*>(box))
        return !line->isReadOnly() &&
               !(undoKey ? line->isUndoAvailable() : line->isRedoAvailable());
    return false;
}

void TMainForm::UpdateEditMenu() {
    Undo->setEnabled(undoHistory.CanUndo());
    Undo->setText(undoHistory.CanUndo()
                      ? QStringLiteral("&Undo ") + MenuText(undoHistory.UndoLabel())
                      : QStringLiteral("&Undo"));
    Redo->setEnabled(undoHistory.CanRedo());
    Redo->setText(undoHistory.CanRedo()
                      ? QStringLiteral("&Redo ") + MenuText(undoHistory.RedoLabel())
                      : QStringLiteral("&Redo"));
    PreviousView->setEnabled(viewHistory.CanGoBack());
    NextView->setEnabled(viewHistory.CanGoForward());
}

void TMainForm::RecordChange(const QString& what, curvix::Merge merge) {
    if (!plotter)
        return;
    if (undoHistory.Record(what.toStdString(), curvix::StateOf(*plotter), merge))
        UpdateEditMenu();
}

void TMainForm::RecordPlotSettings(const curvix::ViewPosition& before) {
    if (!plotter)
        return;
    undoHistory.RecordView("Plot Settings", before, curvix::ViewOf(*plotter));
    RecordViewChange(before);
}

void TMainForm::RecordViewChange(const curvix::ViewPosition& before) {
    wheelZooming = false;
    viewHistory.Left(before, curvix::ViewOf(*plotter));
    UpdateEditMenu();
}

void TMainForm::RecordWheelZoom(const curvix::ViewPosition& before) {
    if (!wheelZooming || lastWheelZoom.elapsed() > wheelZoomPauseMs)
        viewHistory.Left(before, curvix::ViewOf(*plotter));
    wheelZooming = true;
    lastWheelZoom.start();
    UpdateEditMenu();
}

void TMainForm::SettleBeforeHistory() {
    // A sweep goes on changing the document; it ends where it stands, as one step.
    if (parametersWindow)
        parametersWindow->Stop();
    // A change that reached the document without being named is kept as a step of its own, so
    // that undoing never drops it unseen.
    RecordChange(QStringLiteral("Change"));
}

void TMainForm::UndoClick() {
    if (mouseMode != mmNone)
        return;
    SettleBeforeHistory();
    if (!undoHistory.CanUndo())
        return;
    const curvix::UndoStep& step = undoHistory.Undo();
    if (!ShowHistoryState(*step.before, step.viewBefore))
        undoHistory.Redo(); // the document stayed where it was, and so does the history
}

void TMainForm::RedoClick() {
    if (mouseMode != mmNone)
        return;
    SettleBeforeHistory();
    if (!undoHistory.CanRedo())
        return;
    const curvix::UndoStep& step = undoHistory.Redo();
    if (!ShowHistoryState(*step.after, step.viewAfter))
        undoHistory.Undo();
}

bool TMainForm::ShowHistoryState(const curvix::DocumentState& state,
                                 const std::optional<curvix::ViewPosition>& view) {
    bool contentChanges = false;
    std::multiset<std::string> namesBefore;
    const int shownBefore = FuncEditor ? FuncEditor->CurrentIndexState() : -1;
    const auto optionsBefore = OptionsOf(*plotter);
    try {
        contentChanges = state.content != curvix::ContentSnapshot(*plotter);
        namesBefore = FunctionNames();
        if (contentChanges && !curvix::RestoreState(state, *plotter))
            curvix::bugReporter("A step of the undo history holds no document.", "Bug Found");
    } catch (const std::bad_alloc&) {
        // Restoring is all or nothing: the document is still the one shown.
        ShowMessage(curvix::kNoMemoryForHistoryStepMessage, "Error", curvix::DocumentIcon::Error);
        return false;
    }
    if (view)
        GoToView(*view);
    else
        plotter->Redraw();
    DocumentModified = !undoHistory.AtSavedContent();
    if (contentChanges) {
        if (FuncEditor) {
            // The editor shows the function that came back (undoing a delete, a rename), or
            // else stays where it was.
            FuncEditor->RefreshList();
            int shown = shownBefore;
            for (int i = 0; i < plotter->functions->Count(); ++i) {
                if (!namesBefore.count((*plotter->functions)[i]->name)) {
                    shown = i;
                    break;
                }
            }
            QTreeWidget* list = FuncEditor->ListView1;
            if (shown > 0 && shown < list->topLevelItemCount()) {
                list->clearSelection();
                list->topLevelItem(shown)->setSelected(true);
                list->setCurrentItem(list->topLevelItem(shown), 0, QItemSelectionModel::NoUpdate);
            }
        }
        // Choices not yet applied in the options dialog stay, unless the step changed options.
        if (OptionsForm && OptionsOf(*plotter) != optionsBefore)
            OptionsForm->btnResetClick();
    }
    UpdateEditMenu();
    return true;
}

void TMainForm::GoToView(const curvix::ViewPosition& view) {
    const curvix::ViewPosition before = curvix::ViewOf(*plotter);
    curvix::ShowView(*plotter, view);
    RecordViewChange(before);
    RefreshSettings();
}

void TMainForm::PreviousViewClick() {
    if (mouseMode != mmNone)
        return;
    wheelZooming = false;
    if (const std::optional<curvix::ViewPosition> view =
            viewHistory.Back(curvix::ViewOf(*plotter))) {
        curvix::ShowView(*plotter, *view);
        RefreshSettings();
    }
    UpdateEditMenu();
}

void TMainForm::NextViewClick() {
    if (mouseMode != mmNone)
        return;
    wheelZooming = false;
    if (const std::optional<curvix::ViewPosition> view =
            viewHistory.Forward(curvix::ViewOf(*plotter))) {
        curvix::ShowView(*plotter, *view);
        RefreshSettings();
    }
    UpdateEditMenu();
}

void TMainForm::DocumentReplaced() {
    undoHistory.Reset(curvix::StateOf(*plotter));
    viewHistory.Clear();
    wheelZooming = false;
    pointReadout->Clear();
    UpdateEditMenu();
}

void TMainForm::DocumentSaved() {
    // What was saved is what the document holds now, also a change that was never named.
    RecordChange(QStringLiteral("Change"));
    undoHistory.MarkSaved();
}
