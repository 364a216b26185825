#include "ui/Mainunit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QStatusTipEvent>
#include <QTreeWidget>
#include <algorithm>

#include "document/DocumentSnapshot.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "plot/TextFont.h"
#include "ui/Aboutunit.h"
#include "ui/AnalysisWindow.h"
#include "ui/Getfunction.h"
#include "ui/GraphBox.h"
#include "ui/Interaction.h"
#include "ui/LocalPaths.h"
#include "ui/Optionsunit.h"
#include "ui/ParametersWindow.h"
#include "ui/PointReadout.h"
#include "ui/RecentDocuments.h"
#include "ui/RedrawProgress.h"
#include "ui/Settingsunit.h"
#include "ui/StatusPanels.h"
#include "ui/TableWindow.h"
#include "ui/WindowPlacement.h"

TMainForm* MainForm = nullptr;
TFuncEditor* FuncEditor = nullptr;
TAboutFrm* AboutFrm = nullptr;
TSettingsForm* SettingsForm = nullptr;
TOptionsForm* OptionsForm = nullptr;
curvix::Plotter* plotter = nullptr;
QString ProgramFolder;

namespace {

// A window beyond any screen would only exhaust memory for its picture.
constexpr curvix::ClientSize largestClientSize{8192, 8192};
constexpr int hintPanelWidth = 175;
const char* const readyText = "Curvix " CURVIX_VERSION " Ready";

// The two parts of a hint "short|long"; without a bar the whole hint is both.
QString ShortHint(const QString& hint) {
    return hint.section(QLatin1Char('|'), 0, 0);
}
QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// The engine's internal inconsistencies, shown as the program's other messages are.
void ShowBugFound(const std::string& text, const std::string& caption) {
    CurrentInteraction().Message(MainForm, QString::fromStdString(text),
                                 QString::fromStdString(caption), MessageIcon::Stop,
                                 MessageButtons::Ok);
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tovan's Curvix"));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    GraphArea = new QFrame(client);
    GraphArea->setObjectName(QStringLiteral("GraphArea"));
    GraphArea->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    GraphBox = new TGraphBox(GraphArea);
    GraphBox->move(curvix::kPlotFrameWidth, curvix::kPlotFrameWidth);
    StatusBar = new TStatusBar(client);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // A panel's whole text shows on the pointer also while a dialog has the focus, as when a
    // dialog has just said there why it replaced a value.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    client->setMinimumSize(curvix::kSmallestClientSize.width, curvix::kSmallestClientSize.height);
    client->installEventFilter(this);
    // The hint of a control in any of the program's windows shows here, as the application's
    // hint does; Qt hands a status tip on only up to the control's own window.
    qApp->installEventFilter(this);
    CreateMenu();

    SetClientSize(curvix::kFactoryClientSize.height, curvix::kFactoryClientSize.width);

    // FormCreate
    plotter = new curvix::Plotter(*GraphBox);
    plotter->redrawWatch = new TRedrawProgress(StatusBar);
    plotter->layers = LayersOf(viewPreferences);
    undoHistory.Reset(curvix::StateOf(*plotter));
    previousBugReporter = curvix::bugReporter;
    curvix::bugReporter = ShowBugFound;
    DisplayHint(QString());
    ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    StartupArgument = QCoreApplication::arguments().value(1);

    pointReadout = new TPointReadout(GraphBox, StatusBar, this);

    connect(StatusBar, &TStatusBar::resized, this, &TMainForm::StatusBarResize);
    connect(GraphBox, &TGraphBox::mouseDown, this, &TMainForm::GraphBoxMouseDown);
    connect(GraphBox, &TGraphBox::mouseMoved, this, &TMainForm::GraphBoxMouseMove);
    connect(GraphBox, &TGraphBox::mouseUp, this, &TMainForm::GraphBoxMouseUp);
    connect(GraphBox, &TGraphBox::wheelTurned, this, &TMainForm::GraphBoxWheelTurned);
}

TMainForm::~TMainForm() {
    // FormDestroy
    SetDragCursor(false);
    GraphBox->Detach();
    delete plotter;
    plotter = nullptr;
    curvix::bugReporter = previousBugReporter;
    curvix::fontReporter = previousFontReporter;
}

QAction* TMainForm::AddItem(QMenu* menu, const char* name, const QString& caption,
                            const QString& hint, const QKeySequence& shortcut,
                            void (TMainForm::*handler)()) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setToolTip(ShortHint(hint));
    item->setStatusTip(LongHint(hint));
    item->setShortcut(shortcut);
    // The menu's shortcuts also work while one of the modeless dialogs has the keyboard (Hide
    // Dialogs is wanted most there); a modal window still blocks them, and a text box keeps its
    // own editing keys.
    item->setShortcutContext(Qt::ApplicationShortcut);
    connect(item, &QAction::triggered, this, handler);
    return item;
}

void TMainForm::AddSeparator(QMenu* menu, QAction*& item, const char* name) {
    item = menu->addSeparator();
    item->setObjectName(QLatin1String(name));
    item->setStatusTip(QStringLiteral(" "));
}

void TMainForm::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    bar->setNativeMenuBar(false);
    auto addMenu = [&](QMenu*& menu, QAction*& item, const char* name, const QString& caption,
                       const QString& hint) {
        menu = bar->addMenu(caption);
        menu->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
        item = menu->menuAction();
        item->setObjectName(QLatin1String(name));
        item->setToolTip(ShortHint(hint));
        item->setStatusTip(LongHint(hint));
    };

    addMenu(FileMenu, File, "File", QStringLiteral("&File"), QStringLiteral("File menu"));
    New = AddItem(FileMenu, "New", QStringLiteral("&New"), QStringLiteral("New graph"),
                  QKeySequence(Qt::CTRL | Qt::Key_N), &TMainForm::NewClick);
    Load = AddItem(FileMenu, "Load", QStringLiteral("&Load..."), QStringLiteral("Load from a file"),
                   QKeySequence(Qt::CTRL | Qt::Key_L), &TMainForm::LoadClick);
    Save =
        AddItem(FileMenu, "Save", QStringLiteral("&Save"), QStringLiteral("Save to selected file"),
                QKeySequence(Qt::CTRL | Qt::Key_S), &TMainForm::SaveClick);
    SaveAs = AddItem(FileMenu, "SaveAs", QStringLiteral("Save &As..."),
                     QStringLiteral("Select file and save"), QKeySequence(Qt::CTRL | Qt::Key_A),
                     &TMainForm::SaveAsClick);
    AddSeparator(FileMenu, N4, "N4");
    Copy = AddItem(FileMenu, "Copy", QStringLiteral("&Copy Picture"),
                   QStringLiteral("Copy to Clipboard"), QKeySequence(), &TMainForm::CopyClick);
    Export = AddItem(FileMenu, "Export", QStringLiteral("&Export..."),
                     QStringLiteral("Export as .BMP/.WMF/.EMF/.PNG/.SVG/.PDF"), QKeySequence(),
                     &TMainForm::ExportClick);
    PrintPreview = AddItem(FileMenu, "PrintPreview", QStringLiteral("Print Pre&view..."),
                           QStringLiteral("Show the picture as it will be printed"), QKeySequence(),
                           &TMainForm::PrintPreviewClick);
    Print =
        AddItem(FileMenu, "Print", QStringLiteral("&Print..."), QStringLiteral("Print the picture"),
                QKeySequence(Qt::CTRL | Qt::Key_P), &TMainForm::PrintClick);
    AddSeparator(FileMenu, N1, "N1");
    Exit = AddItem(FileMenu, "Exit", QStringLiteral("E&xit"), QStringLiteral("Exit"),
                   QKeySequence(Qt::ALT | Qt::Key_F4), &TMainForm::ExitClick);
    // Alt+F4 in a dialog closes that dialog, not the program.
    Exit->setShortcutContext(Qt::WindowShortcut);
    recentDocuments = new TRecentDocuments(FileMenu, Exit, this);
    connect(recentDocuments, &TRecentDocuments::chosen, this, &TMainForm::RecentDocumentClick);

    CreateEditMenu();

    addMenu(GraphMenu, Graph, "Graph", QStringLiteral("&Graph"), QStringLiteral("Graph menu"));
    Function = AddItem(GraphMenu, "Function", QStringLiteral("&Functions..."),
                       QStringLiteral("Function Definition dialog"),
                       QKeySequence(Qt::CTRL | Qt::Key_F), &TMainForm::FunctionClick);
    Parameters = AddItem(GraphMenu, "Parameters", QStringLiteral("Para&meters..."),
                         QStringLiteral("Parameters dialog: values of the free globals"),
                         QKeySequence(), &TMainForm::ParametersClick);
    Analysis = AddItem(GraphMenu, "Analysis", QStringLiteral("&Analysis..."),
                       QStringLiteral("Analysis|Integral, roots, extrema and intersections of a "
                                      "function, to every digit"),
                       QKeySequence(), &TMainForm::AnalysisClick);
    Table = AddItem(GraphMenu, "Table", QStringLiteral("&Value Table..."),
                    QStringLiteral("Value table|The plotted functions at evenly spaced x, to "
                                   "every digit"),
                    QKeySequence(), &TMainForm::TableClick);
    AddSeparator(GraphMenu, N2, "N2");
    Settings = AddItem(GraphMenu, "Settings", QStringLiteral("Plot Se&ttings..."),
                       QStringLiteral("Centre and Scaling dialog"),
                       QKeySequence(Qt::CTRL | Qt::Key_T), &TMainForm::SettingsClick);
    Reset = AddItem(GraphMenu, "Reset", QStringLiteral("&Reset"),
                    QStringLiteral("Reset Centre and Scaling"), QKeySequence(Qt::CTRL | Qt::Key_R),
                    &TMainForm::ResetClick);
    AddSeparator(GraphMenu, N3, "N3");
    mnuHideDialogs = AddItem(GraphMenu, "mnuHideDialogs", QStringLiteral("&Hide Dialogs"),
                             QStringLiteral("Hides all open dialogs"),
                             QKeySequence(Qt::CTRL | Qt::Key_H), &TMainForm::mnuHideDialogsClick);
    AddSeparator(GraphMenu, N5, "N5");
    mnuOptions = AddItem(GraphMenu, "mnuOptions", QStringLiteral("Options..."),
                         QStringLiteral("Colour and Axes dialog"),
                         QKeySequence(Qt::CTRL | Qt::Key_O), &TMainForm::mnuOptionsClick);

    CreateViewMenu();

    addMenu(HelpMenu, Help, "Help", QStringLiteral("&Help"), QStringLiteral("Help menu"));
    About = AddItem(HelpMenu, "About", QStringLiteral("&About..."),
                    QStringLiteral("About the program"), QKeySequence(), &TMainForm::AboutClick);
}

// The client area is the window below the menu bar: the plot area above the status bar. The
// menu bar's height is reckoned the way the window's layout places it.
int TMainForm::MenuBarHeight(int width) const {
    const QMenuBar* bar = menuBar();
    return qMax(bar->heightForWidth(width), bar->minimumSize().height());
}

int TMainForm::ClientWidth() const {
    return width();
}

int TMainForm::ClientHeight() const {
    return height() - MenuBarHeight(width());
}

void TMainForm::SetClientSize(int height, int width) {
    // A document may hold any number here: a window of no size is never shown, one larger than
    // any display only exhausts memory for its picture.
    const curvix::ClientSize stored{height, width};
    // A window larger than its screen would reach past the screen's edge, out of the user's
    // reach: it gets the size of the screen's usable area, its frame and menu bar included.
    curvix::ClientSize largest = largestClientSize;
    const QSize fitting = LargestFittingSize(*this);
    if (!fitting.isEmpty()) {
        largest.width = std::min(largest.width, fitting.width());
        const int widthShown = curvix::UsableClientSize(stored, largest).width;
        largest.height = std::min(largest.height, fitting.height() - MenuBarHeight(widthShown));
    }
    const curvix::ClientSize usable = curvix::UsableClientSize(stored, largest);
    resize(usable.width, usable.height + MenuBarHeight(usable.width));
    if (isVisible())
        KeepOnScreen(*this);
    // A hidden window gets its resize event only when shown; the plot area follows at once.
    FormResize();
    rememberedClientSize.Given(stored, {ClientHeight(), ClientWidth()});
}

void TMainForm::GetClientSize(int& height, int& width) {
    const curvix::ClientSize saved = rememberedClientSize.ToSave({ClientHeight(), ClientWidth()});
    height = saved.height;
    width = saved.width;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        FormResize();
    }
    // The mouse's back and forward buttons go through the views, as in a browser.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (widget && widget->window() == this &&
            (button == Qt::BackButton || button == Qt::ForwardButton)) {
            if (button == Qt::BackButton) {
                PreviousViewClick();
            } else {
                NextViewClick();
            }
            return true;
        }
    }
    if (LeavesEditKeyToMenu(watched, event)) {
        return true;
    }
    if (event->type() == QEvent::StatusTip && watched != this) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget)) {
            DisplayHint(static_cast<QStatusTipEvent*>(event)->tip());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormResize() {
    const int width = ClientWidth();
    const int height = ClientHeight();
    GraphArea->setGeometry(0, 0, width, height - TStatusBar::barHeight);
    StatusBar->setGeometry(0, height - TStatusBar::barHeight, width, TStatusBar::barHeight);
    const curvix::PlotSize plot = curvix::PlotSizeOf({height, width});
    const QSize plotSize(plot.width, plot.height);
    if (!plotter) {
        // While the window is being created: the plot view takes its first size from here.
        GraphBox->resize(plotSize.expandedTo(QSize(1, 1)));
        return;
    }
    // Resize events that leave the size as it is draw nothing, so nothing is drawn before the
    // start-up document has been opened.
    if (plotSize != GraphBox->size() ||
        plotSize != QSize(plotter->picture->Width(), plotter->picture->Height())) {
        plotter->Resize(plotSize.width(), plotSize.height());
    }
}

void TMainForm::StatusBarResize() {
    StatusBar->SetPanelWidth(0, StatusBar->width() - hintPanelWidth);
}

void TMainForm::DisplayHint(const QString& hint) {
    const QString text = LongHint(hint);
    if (text.isEmpty()) {
        StatusBar->SetPanelAlignment(1, Qt::AlignHCenter);
        StatusBar->SetPanelText(1, QLatin1String(readyText));
    } else {
        StatusBar->SetPanelAlignment(1, Qt::AlignLeft);
        StatusBar->SetPanelText(1, text);
    }
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (tip.isEmpty()) {
            tip = HoveredSeparatorHint();
        }
        DisplayHint(tip);
        return true;
    }
    return QMainWindow::event(event);
}

// A menu never makes a separator its current item, and clears the hint when the pointer moves
// onto one; the separator's own hint is taken from the menu under the pointer instead.
QString TMainForm::HoveredSeparatorHint() const {
    const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) {
        return QString();
    }
    const QAction* item = menu->actionAt(menu->mapFromGlobal(QCursor::pos()));
    return item && item->isSeparator() ? item->statusTip() : QString();
}

void TMainForm::SetDocumentName(const QString& fileName) {
    DocumentPath = fileName;
    if (fileName.isEmpty()) {
        setWindowTitle(QStringLiteral("Tovan's Curvix"));
        return;
    }
    QString shortName = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    if (shortName.size() >= 4 && shortName.endsWith(QStringLiteral(".pvx"), Qt::CaseInsensitive)) {
        shortName.chop(4);
    }
    const QString caption = QStringLiteral("Curvix - [") + shortName + QLatin1Char(']');
    // The caption is also the program's title in the task bar: Linux has no separate one.
    setWindowTitle(caption);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!startupDone) {
        // The start-up document is opened from the running loop, so that ending the program
        // after a failed one leaves the loop with a non-zero status, and once the window has
        // its place, so that the welcome message and every other one is centred on it.
        WhenPlaced(*this, [this] {
            if (!startupDone && !FormShow()) {
                QCoreApplication::exit(1);
            }
        });
    }
}

bool TMainForm::FormShow() {
    startupDone = true;
    return lifecycle.Startup(ToLocalPath(StartupArgument));
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (lifecycle.FormClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainForm::FunctionClick() {
    connect(FuncEditor->ListView1, &QTreeWidget::currentItemChanged, this,
            &TMainForm::FunctionsListChanged, Qt::UniqueConnection);
    FuncEditor->show();
    FuncEditor->raise();
    FuncEditor->activateWindow();
}

void TMainForm::ParametersClick() {
    if (!parametersWindow) {
        parametersWindow = new ParametersWindow(this);
        connect(GraphBox, &TGraphBox::pictureShown, parametersWindow,
                [this] { parametersWindow->RefreshRows(); });
    }
    parametersWindow->show();
    parametersWindow->raise();
    parametersWindow->activateWindow();
}

void TMainForm::SettingsClick() {
    SettingsForm->show();
    SettingsForm->raise();
    SettingsForm->activateWindow();
}

void TMainForm::mnuOptionsClick() {
    OptionsForm->show();
    OptionsForm->raise();
    OptionsForm->activateWindow();
}

void TMainForm::AboutClick() {
    AboutFrm->exec();
}

void TMainForm::mnuHideDialogsClick() {
    FuncEditor->close();
    SettingsForm->close();
    OptionsForm->close();
    if (parametersWindow) {
        parametersWindow->close();
    }
    if (analysisWindow)
        analysisWindow->close();
    if (tableWindow)
        tableWindow->close();
}

void TMainForm::ResetClick() {
    const curvix::ViewPosition before = curvix::ViewOf(*plotter);
    plotter->SetScale(curvix::kFactoryScale, curvix::kFactoryScale);
    plotter->SetCentre(curvix::kFactoryCentre, curvix::kFactoryCentre);
    RefreshSettings();
    RecordViewChange(before);
}

void TMainForm::RefreshSettings() {
    if (SettingsForm) {
        SettingsForm->RefreshValues();
    }
}
