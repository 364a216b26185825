#pragma once
// Conversions between extended reals and text that do not depend on the C library's locale: the
// engine reads numbers the same way whatever the user's locale, and the dialogs pass in the
// locale's decimal separator themselves.

#include <optional>
#include <string>
#include <string_view>

namespace curvix {

// The separator for a locale whose decimal point is localePoint (UTF-8): that point when it is one
// plain character, otherwise the program's own ".", which every reader of number text takes too.
char UsableDecimalSeparator(std::string_view localePoint);

// Length of the longest leading part of text that forms a decimal real: digits, an optional
// point and fraction, an optional exponent (e or E, an optional sign, digits). At least one digit
// must come before the exponent. 0 when there is none.
std::size_t DecimalPrefixLength(std::string_view text);

// The value of that longest leading decimal part, 0 when there is none. Correctly rounded.
long double LeadingDecimal(std::string_view text);

// The value of the whole text (surrounding white space allowed) read as a decimal real, where
// decimalSeparator and "." both serve as the decimal point; nothing when the text is not a number.
std::optional<long double> ParseReal(std::string_view text, char decimalSeparator = '.');

// General format with at most `digits` significant digits, rounded: fixed notation when the
// rounded value is 0 or its magnitude lies in [0.0001, 10^digits), otherwise scientific as
// 1.2346E5 or 1E-5. No trailing zeros, no separator without digits after it.
std::string FormatGeneral(long double value, int digits, char decimalSeparator = '.');

// The general form with the fewest significant digits (at most 21) that reads back as exactly
// value: every bit of an extended real survives the text, and 0.1 still shows as 0.1. Numbers
// the dialogs show in fixed notation (up to 15 digits) stay in it: 10, not 1E1.
std::string FormatExact(long double value, char decimalSeparator = '.');

// The shortest general form, up to 15 significant digits, as the dialogs show numbers.
inline std::string FormatShortest(long double value, char decimalSeparator = '.') {
    return FormatGeneral(value, 15, decimalSeparator);
}

} // namespace curvix
