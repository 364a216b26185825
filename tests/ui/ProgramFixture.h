#pragma once
// The program started as from a shortcut: its windows made, its own folder (where it keeps the
// default document) the test's, and no document named on the command line.

#include <QTemporaryDir>

#include "ui/Mainunit.h"
#include "ui/Windows.h"

// True when the main window's FormShow succeeded; the window is not shown yet, so that a test
// can clear what the start said before it looks.
inline bool StartProgramIn(const QTemporaryDir& folder) {
    CreateWindows();
    ProgramFolder = folder.path() + QLatin1Char('/');
    MainForm->StartupArgument.clear();
    return MainForm->FormShow();
}
