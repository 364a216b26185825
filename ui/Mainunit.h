#pragma once
// The main window: the menu, the plot area with the picture, the status bar with its two panels,
// the captions, the document commands and navigation with the mouse. It owns the one Plotter.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "document/ClientSize.h"
#include "document/Lifecycle.h"
#include "document/UndoHistory.h"
#include "plot/PictureLayers.h"
#include "plot/ViewHistory.h"
#include "ui/ViewPreferences.h"

class QAction;
class QFrame;
class QMenu;
class QPrinter;
class ParametersWindow;
class TGraphBox;
class TStatusBar;
class TMainForm;
class TFuncEditor;
class TAboutFrm;
class TSettingsForm;
class TOptionsForm;
class TRecentDocuments;
class TPointReadout;
class TAnalysisWindow;
class TTableWindow;

namespace curvix {
class Plotter;
}

// The five windows, created at start in this order and living until the program ends.
extern TMainForm* MainForm;
extern TFuncEditor* FuncEditor;
extern TAboutFrm* AboutFrm;
extern TSettingsForm* SettingsForm;
extern TOptionsForm* OptionsForm;
// The plot view; null before the main window is created and after it is destroyed.
extern curvix::Plotter* plotter;
// The program's folder, ending in '/', where the default document is kept when it can be.
extern QString ProgramFolder;

using curvix::DocumentModified;

// The drag in progress, chosen by the modifier keys when the left button goes down.
enum TMouseMode {
    mmNone,
    mmMoving,
    mmScaling,
    mmFreeScaling,
    mmConstAreaScaling,
    mmXScaling,
    mmYScaling,
    mmIndeptScaling,
};

class TMainForm : public QMainWindow, private curvix::LifecycleHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The full path of the open document; empty while it is untitled.
    QString DocumentPath;
    // The document named on the command line (the program's first argument), read by FormShow.
    QString StartupArgument;

    QFrame* GraphArea;
    TGraphBox* GraphBox;
    TStatusBar* StatusBar;

    QMenu* FileMenu;
    QMenu* EditMenu;
    QMenu* GraphMenu;
    QMenu* ViewMenu;
    QMenu* LegendCornerMenu;
    QMenu* HelpMenu;
    QAction* File;
    QAction* New;
    QAction* Load;
    QAction* Save;
    QAction* SaveAs;
    QAction* N4;
    QAction* Copy;
    QAction* Export;
    QAction* PrintPreview;
    QAction* Print;
    QAction* N1;
    QAction* Exit;
    QAction* Edit;
    QAction* Undo;
    QAction* Redo;
    QAction* N6;
    QAction* PreviousView;
    QAction* NextView;
    QAction* N7;
    QAction* CopyPoint;
    QAction* Graph;
    QAction* Function;
    QAction* Parameters;
    QAction* Analysis;
    QAction* Table;
    QAction* N2;
    QAction* Settings;
    QAction* Reset;
    QAction* N3;
    QAction* mnuHideDialogs;
    QAction* N5;
    QAction* mnuOptions;
    QAction* View;
    QAction* AxisNumbers;
    QAction* PiLabels;
    QAction* N9;
    QAction* Legend;
    QAction* LegendCorner;
    QAction* LegendTopLeft;
    QAction* LegendTopRight;
    QAction* LegendBottomLeft;
    QAction* LegendBottomRight;
    QAction* N10;
    QAction* SmoothCurves;
    QAction* Help;
    QAction* About;

    void NewClick() { lifecycle.NewClick(); }
    void LoadClick() { lifecycle.LoadClick(); }
    void SaveClick() { lifecycle.SaveClick(); }
    void SaveAsClick() { lifecycle.SaveAsClick(); }
    bool QuerySave() { return lifecycle.QuerySave(); }
    void CopyClick();
    void ExportClick();
    void PrintPreviewClick();
    void PrintClick();
    void ExitClick() { close(); }
    void FunctionClick();
    void ParametersClick();
    // The Parameters window, made when it is first asked for; null until then.
    ParametersWindow* ParametersForm() const { return parametersWindow; }
    void AnalysisClick();
    void TableClick();
    // Copies the point the readout shows: x, a tab, y.
    void CopyPointClick();
    void SettingsClick();
    void ResetClick();
    void mnuHideDialogsClick();
    void mnuOptionsClick();
    void AboutClick();
    void UndoClick();
    void RedoClick();
    void PreviousViewClick();
    void NextViewClick();
    void AxisNumbersClick();
    void PiLabelsClick();
    void LegendClick();
    void LegendCornerClick(curvix::LegendCorner corner);
    void SmoothCurvesClick();
    const ViewPreferences& CurrentViewPreferences() const { return viewPreferences; }
    // Opens a document of the recent list; one that no longer exists leaves the list.
    void RecentDocumentClick(const QString& fileName);

    // A change of the document's content, named for the Edit menu.
    void RecordChange(const QString& what, curvix::Merge merge = curvix::Merge::No);
    // The plot settings changed the view from before to the one shown now.
    void RecordPlotSettings(const curvix::ViewPosition& before);
    TRecentDocuments* RecentDocuments() const { return recentDocuments; }
    TPointReadout* PointReadout() const { return pointReadout; }
    // Null until first opened.
    TAnalysisWindow* AnalysisWindow() const { return analysisWindow; }
    TTableWindow* TableWindow() const { return tableWindow; }

    // The start-up document; false when the program has to end (the reason has been shown).
    bool FormShow();
    void FormResize();
    void StatusBarResize();
    void SetDocumentName(const QString& fileName);
    void DisplayHint(const QString& hint);

    void GraphBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y);
    void GraphBoxMouseMove(Qt::KeyboardModifiers keys, int x, int y);
    void GraphBoxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y);
    // Zooms about the point under the pointer: steps as Plotter::Zoom counts them.
    void GraphBoxWheel(Qt::KeyboardModifiers keys, int x, int y, int steps);
    void GraphBoxWheelTurned(Qt::KeyboardModifiers keys, int x, int y, QPoint angleDelta);

    TMouseMode MouseMode() const { return mouseMode; }
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int height, int width) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenu();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                     const QKeySequence& shortcut, void (TMainForm::*handler)());
    void AddSeparator(QMenu* menu, QAction*& item, const char* name);
    int MenuBarHeight(int width) const;
    QString HoveredSeparatorHint() const;
    void ShowCoordinates(int x, int y);
    void SetDragCursor(bool dragging);
    void RefreshSettings();
    // Where the file dialogs open when no name of their own says where.
    QString DialogFolder() const;
    void CreateEditMenu();
    void CreateViewMenu();
    void UpdateViewMenu();
    // Keeps the preferences, shows them in the menu and redraws the picture with them.
    void ApplyViewPreferences();
    void UpdateEditMenu();
    // Whether a key meant for a text box goes to the Edit menu instead: the undo and redo keys
    // when the box has nothing of its own to take back or do again.
    bool LeavesEditKeyToMenu(QObject* focus, QEvent* event) const;
    // The view changed from before to the one shown now by navigation.
    void RecordViewChange(const curvix::ViewPosition& before);
    void RecordWheelZoom(const curvix::ViewPosition& before);
    // Before undo or redo: nothing goes on changing the document, and what changed is a step.
    void SettleBeforeHistory();
    // False, with the document as it was and a message shown, when memory ran out.
    bool ShowHistoryState(const curvix::DocumentState& state,
                          const std::optional<curvix::ViewPosition>& view);
    void GoToView(const curvix::ViewPosition& view);
    // The function chosen in the Functions window is picked on the picture.
    void FunctionsListChanged();

    // LifecycleHost
    void ShowMessage(const std::string& text, const std::string& caption,
                     curvix::DocumentIcon icon) override;
    curvix::Plotter& DocumentPlotter() override { return *plotter; }
    void GetClientSize(int& height, int& width) override;
    void RefreshDialogs() override;
    std::string CurrentDocumentPath() override;
    void SetDocumentName(const std::string& fileName) override;
    void ShowStatus(const std::string& text) override;
    curvix::SaveAnswer AskToSave(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseFileToLoad() override;
    std::optional<std::string> ChooseFileToSave(const std::string& presetName) override;
    std::string DefaultDocumentPath() override;
    void DocumentReplaced() override;
    void DocumentSaved() override;
    void DocumentFileUsed(const std::string& fileName) override;

    curvix::DocumentLifecycle lifecycle{*this};
    curvix::RememberedClientSize rememberedClientSize;
    void (*previousBugReporter)(const std::string&, const std::string&) = nullptr;
    bool startupDone = false;
    bool overrideCursor = false;

    TMouseMode mouseMode = mmNone;
    int LastX = 0;
    int LastY = 0;
    long double SavedCentre[2] = {0, 0};
    long double SavedScale[2] = {0, 0};
    int wheelRemainder = 0;

    curvix::UndoHistory undoHistory;
    curvix::ViewHistory viewHistory;
    curvix::ViewPosition viewAtDragStart;
    // Turns of the wheel in quick succession, without the pointer moving, are one zoom.
    bool wheelZooming = false;
    QElapsedTimer lastWheelZoom;
    TRecentDocuments* recentDocuments = nullptr;
    TPointReadout* pointReadout = nullptr;
    TAnalysisWindow* analysisWindow = nullptr;
    TTableWindow* tableWindow = nullptr;
    // A press of the left button without keys that the pointer has not left is a click.
    bool pressStayed = false;
    ViewPreferences viewPreferences;
    void (*previousFontReporter)(const std::string&) = nullptr;
    // The export dialog starts where it was left, as a file dialog of the platform does.
    QString exportFileName;
    int exportFilterIndex = 1;
    // The folder of the last document loaded or saved through a dialog.
    QString lastDialogFolder;
    // Made on first use and kept, so the dialog starts with the choices of the last print.
    std::unique_ptr<QPrinter> printer;
    QPrinter& Printer();
    ParametersWindow* parametersWindow = nullptr;
};

// The title of a PDF and of a print job: the document's name as the caption shows it, or the
// untitled picture's.
std::string PictureTitle(const QString& documentPath);

// Draws the picture of width by height pixels onto one page of printer; false when the printer
// cannot be painted on.
bool PrintPicture(QPrinter& printer, std::int32_t width, std::int32_t height);
