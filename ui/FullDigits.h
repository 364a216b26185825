#pragma once
// Numbers of the analysis windows: every digit the extended format holds, with the user's
// decimal separator, and typed numbers read with either that separator or a point.

#include <QString>
#include <optional>

// The fewest significant digits that read back as exactly this extended real (at most 21, which
// tell any two apart): every digit that carries information, and no noise of the rounding.
QString FullDigits(long double value);
// A finite number typed into a field; nothing for anything else.
std::optional<long double> ParseField(const QString& text);
