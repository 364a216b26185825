// Linked into every UI test: the program's preferences go to a folder of the test's own, which
// is removed when the test ends, so that no test reads or changes the settings of the user who
// runs it, however the test is started.

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

void IsolateSettings() {
    static QTemporaryDir folder;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder.path());
        QSettings::setPath(format, QSettings::SystemScope, folder.path());
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(IsolateSettings)
