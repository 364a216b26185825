// Curvix: the entry point. Creates the five windows hidden, in their documented order, and runs
// the event loop; the main window opens the start-up document when it is first shown.

#include <exception>

#include "ui/Application.h"
#include "ui/Mainunit.h"
#include "ui/Windows.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    int status = 0;
    try {
        CreateWindows();
        MainForm->show();
        status = application.exec();
    } catch (const std::exception& error) {
        ShowException(error.what());
    }
    DestroyWindows();
    return status;
}
