#include "util/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace curvix {

char UsableDecimalSeparator(std::string_view localePoint) {
    if (localePoint.size() == 1 && static_cast<unsigned char>(localePoint[0]) < 0x80)
        return localePoint[0];
    return '.';
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

long double ParseDecimal(const std::string& decimal) {
    return strtold_l(decimal.c_str(), nullptr, CLocale());
}

} // namespace

std::size_t DecimalPrefixLength(std::string_view text) {
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    std::size_t mantissaEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        std::size_t exponentStart = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        if (j > exponentStart)
            return j;
    }
    return mantissaEnd;
}

long double LeadingDecimal(std::string_view text) {
    std::size_t length = DecimalPrefixLength(text);
    if (length == 0)
        return 0.0L;
    return ParseDecimal(std::string(text.substr(0, length)));
}

std::optional<long double> ParseReal(std::string_view text, char decimalSeparator) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    std::string normalised;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    for (char c : text)
        normalised.push_back(c == decimalSeparator ? '.' : c);
    if (normalised.empty() || DecimalPrefixLength(normalised) != normalised.size())
        return std::nullopt;
    long double value = ParseDecimal(normalised);
    return negative ? -value : value;
}

std::string FormatGeneral(long double value, int digits, char decimalSeparator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    digits = std::clamp(digits, 1, 21);
    // Round to the significant digits first: the notation depends on the rounded value. The
    // pieces are views of the one buffer, and the text is written once: a listing formats every
    // number of the code.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, value);
    const std::string_view scientific(buffer);
    const std::size_t ePos = scientific.find('e');
    const int exponent = std::atoi(buffer + ePos + 1);
    // The digits of the mantissa close up over its point, and the trailing zeros go.
    char* const digitsStart = buffer + (buffer[0] == '-' ? 1 : 0);
    char* const digitsEnd =
        std::remove_if(digitsStart, buffer + ePos, [](char c) { return !IsDigit(c); });
    std::string_view significand(digitsStart, static_cast<std::size_t>(digitsEnd - digitsStart));
    while (significand.size() > 1 && significand.back() == '0')
        significand.remove_suffix(1);
    if (significand == "0")
        return "0";

    std::string out(buffer[0] == '-' ? "-" : "");
    if (exponent >= -4 && exponent < digits) {
        if (exponent < 0) {
            out += '0';
            out += decimalSeparator;
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += significand;
        } else {
            const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
            out += significand.substr(0, integerDigits);
            if (significand.size() <= integerDigits) {
                out.append(integerDigits - significand.size(), '0');
            } else {
                out += decimalSeparator;
                out += significand.substr(integerDigits);
            }
        }
    } else {
        out += significand[0];
        if (significand.size() > 1) {
            out += decimalSeparator;
            out += significand.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

std::string FormatExact(long double value, char decimalSeparator) {
    if (std::isfinite(value)) {
        for (int digits = 1; digits < 21; ++digits) {
            const std::optional<long double> back = ParseReal(FormatGeneral(value, digits));
            if (!back || *back != value)
                continue;
            // The fewest digits alone would write 10 as 1E1; as many as the dialogs show keep
            // such numbers in fixed notation, and add no digit to one that needs fewer.
            const int shown = std::max(digits, 15);
            const std::optional<long double> fixed = ParseReal(FormatGeneral(value, shown));
            return FormatGeneral(value, fixed && *fixed == value ? shown : digits,
                                 decimalSeparator);
        }
    }
    return FormatGeneral(value, 21, decimalSeparator);
}

} // namespace curvix
