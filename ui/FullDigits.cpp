#include "ui/FullDigits.h"

#include <QLocale>
#include <cmath>

#include "util/NumberText.h"

char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode())
                                                         : '.';
}

QString FullDigits(long double value) {
    constexpr int kAllDigits = 21;
    int digits = 1;
    while (digits < kAllDigits && curvix::ParseReal(curvix::FormatGeneral(value, digits)) != value)
        ++digits;
    return QString::fromStdString(curvix::FormatGeneral(value, digits, DecimalSeparator()));
}

std::optional<long double> ParseField(const QString& text) {
    const std::string typed = text.trimmed().toStdString();
    std::optional<long double> value = curvix::ParseReal(typed, DecimalSeparator());
    if (!value)
        value = curvix::ParseReal(typed);
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}
