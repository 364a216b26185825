// The main window's commands of analysis: the Analysis and Table windows, the copy of the point
// shown on the picture, and the pick that follows the Functions window's list.

#include <QApplication>
#include <QClipboard>

#include "ui/AnalysisWindow.h"
#include "ui/Getfunction.h"
#include "ui/Mainunit.h"
#include "ui/PointReadout.h"
#include "ui/StatusPanels.h"
#include "ui/TableWindow.h"

namespace {

void Present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void TMainForm::AnalysisClick() {
    if (!analysisWindow)
        analysisWindow = new TAnalysisWindow(this);
    analysisWindow->Prepare(pointReadout->Picked() ? pointReadout->Picked()
                                                   : FuncEditor->CurrentFunction());
    Present(analysisWindow);
}

void TMainForm::TableClick() {
    if (!tableWindow)
        tableWindow = new TTableWindow(this);
    tableWindow->Prepare();
    Present(tableWindow);
}

void TMainForm::CopyPointClick() {
    const QString text = pointReadout->CopyText();
    if (text.isEmpty()) {
        StatusBar->SetPanelText(0, QStringLiteral("Click a curve or a dot to show a point"));
        return;
    }
    QApplication::clipboard()->setText(text);
    StatusBar->SetPanelText(0, QStringLiteral("Point copied: ") + text);
}

void TMainForm::FunctionsListChanged() {
    if (FuncEditor->isVisible())
        pointReadout->Pick(FuncEditor->CurrentFunction());
}
