#include "ui/LocaleSeparator.h"

#include <QLocale>
#include <QString>

#include "util/NumberText.h"

char LocaleDecimalSeparator() {
    return curvix::UsableDecimalSeparator(QLocale().decimalPoint().toStdString());
}
