#pragma once
// The application object. An exception that escapes an event handler is shown in a message box
// and the event loop goes on, instead of ending the program with the user's work unsaved.

#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The standard message for an exception that reached the event loop or the entry point.
void ShowException(const char* what);
