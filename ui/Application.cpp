#include "ui/Application.h"

#include <QIcon>
#include <exception>

#include "ui/Interaction.h"
#include "ui/Mainunit.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // No display name: Qt would append it to the caption of every window.
    setApplicationName(QStringLiteral("Curvix"));
    setDesktopFileName(QStringLiteral("org.example.curvix"));
    // Resources compiled into a static library are registered only when asked for by name.
    Q_INIT_RESOURCE(application);
    setWindowIcon(QIcon(QStringLiteral(":/curvix.svg")));
    setApplicationVersion(QStringLiteral(CURVIX_VERSION));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("Unknown error.");
    }
    return false;
}

void ShowException(const char* what) {
    // Over the main window while there is one, as every other message, not in a corner.
    CurrentInteraction().Message(MainForm, QString::fromLocal8Bit(what), QStringLiteral("Curvix"),
                                 MessageIcon::Stop, MessageButtons::Ok);
}
