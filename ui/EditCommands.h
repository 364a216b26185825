#pragma once
// What the windows tell the main window's Edit menu: a change of the open document, named as the
// menu names it, and a change of the view made by the plot settings. Both do nothing while there
// is no main window (a dialog on its own in a test).

#include <QString>

#include "document/UndoHistory.h"
#include "plot/ViewHistory.h"

// The document's content has changed; what names the change: "Delete f2". A change merged with
// the same last one joins its step: the positions of one drag of a slider.
void RecordDocumentChange(const QString& what, curvix::Merge merge = curvix::Merge::No);
// The plot settings dialog changed the view from before to the one shown now.
void RecordPlotSettings(const curvix::ViewPosition& before);
