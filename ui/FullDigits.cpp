#include "ui/FullDigits.h"

#include <cmath>

#include "ui/LocaleSeparator.h"
#include "util/NumberText.h"

QString FullDigits(long double value) {
    constexpr int kAllDigits = 21;
    int digits = 1;
    while (digits < kAllDigits && curvix::ParseReal(curvix::FormatGeneral(value, digits)) != value)
        ++digits;
    return QString::fromStdString(curvix::FormatGeneral(value, digits, LocaleDecimalSeparator()));
}

std::optional<long double> ParseField(const QString& text) {
    const std::string typed = text.trimmed().toStdString();
    std::optional<long double> value = curvix::ParseReal(typed, LocaleDecimalSeparator());
    if (!value)
        value = curvix::ParseReal(typed);
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}
