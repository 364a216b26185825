#include "export/qt/PdfPageBox.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace curvix {

namespace {

// Up to 4 decimals, no trailing zeros: a point is 4/3 of a pixel, so 0.75 x pixels needs 2.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string result(text);
    while (result.back() == '0') {
        result.pop_back();
    }
    if (result.back() == '.') {
        result.pop_back();
    }
    return result == "-0" ? "0" : result;
}

bool ReadNumber(const std::string& text, std::size_t& at, double& value) {
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    const char* begin = text.data() + at;
    char* end = nullptr;
    value = std::strtod(begin, &end);
    if (end == begin) {
        return false;
    }
    at += static_cast<std::size_t>(end - begin);
    return true;
}

// Adds delta to every byte offset in the cross-reference table that lies past position, and to
// the table's own offset after startxref.
bool ShiftOffsets(std::string& pdf, std::size_t position, long delta) {
    const std::size_t table = pdf.rfind("\nxref\n");
    const std::size_t start = pdf.rfind("startxref\n");
    if (table == std::string::npos || start == std::string::npos || table < position ||
        start < table) {
        return false;
    }
    std::size_t at = table + 6;
    double first = 0, count = 0;
    if (!ReadNumber(pdf, at, first) || !ReadNumber(pdf, at, count) || pdf[at] != '\n') {
        return false;
    }
    ++at;
    constexpr std::size_t kEntry = 20; // "oooooooooo ggggg n \n"
    for (long entry = 0; entry < static_cast<long>(count); ++entry, at += kEntry) {
        if (at + kEntry > pdf.size() || pdf[at + 10] != ' ') {
            return false;
        }
        if (pdf[at + 17] != 'n') {
            continue;
        }
        long offset = 0;
        const auto parsed = std::from_chars(pdf.data() + at, pdf.data() + at + 10, offset);
        if (parsed.ec != std::errc() || parsed.ptr != pdf.data() + at + 10) {
            return false;
        }
        if (offset > static_cast<long>(position)) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%010ld", offset + delta);
            pdf.replace(at, 10, digits, 10);
        }
    }
    std::size_t numberAt = start + 10;
    double tableOffset = 0;
    const std::size_t numberBegin = numberAt;
    if (!ReadNumber(pdf, numberAt, tableOffset)) {
        return false;
    }
    pdf.replace(numberBegin, numberAt - numberBegin,
                std::to_string(static_cast<long>(tableOffset) + delta));
    return true;
}

} // namespace

std::string WithPictureSizedPage(const std::string& pdf, double widthPoints, double heightPoints) {
    const std::string key = "/MediaBox [";
    const std::size_t box = pdf.find(key);
    if (box == std::string::npos || pdf.find(key, box + 1) != std::string::npos) {
        return pdf;
    }
    std::size_t at = box + key.size();
    double left = 0, bottom = 0, right = 0, top = 0;
    if (!ReadNumber(pdf, at, left) || !ReadNumber(pdf, at, bottom) || !ReadNumber(pdf, at, right) ||
        !ReadNumber(pdf, at, top) || pdf[at] != ']' || left != 0 || bottom != 0) {
        return pdf;
    }
    const std::string replacement = key + "0 " + Number(top - heightPoints) + " " +
                                    Number(widthPoints) + " " + Number(top) + "]";
    const std::size_t oldLength = at + 1 - box;
    std::string fixed = pdf;
    fixed.replace(box, oldLength, replacement);
    if (!ShiftOffsets(fixed, box,
                      static_cast<long>(replacement.size()) - static_cast<long>(oldLength))) {
        return pdf;
    }
    return fixed;
}

} // namespace curvix
