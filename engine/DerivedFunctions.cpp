#include "engine/DerivedFunctions.h"

#include <algorithm>
#include <string_view>

namespace curvix {

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string Trimmed(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

} // namespace

// Statements end at a line end or ";"; a comment runs from "//" to the end of its line.
std::string FirstStatement(const std::string& text) {
    for (std::size_t lineStart = 0; lineStart <= text.size();) {
        const std::size_t lineEnd = std::min(text.find_first_of("\r\n", lineStart), text.size());
        std::string_view line(text.data() + lineStart, lineEnd - lineStart);
        line = line.substr(0, line.find("//"));
        for (std::size_t start = 0; start <= line.size();) {
            const std::size_t end = std::min(line.find(';', start), line.size());
            const std::string statement = Trimmed(line.substr(start, end - start));
            if (!statement.empty())
                return statement;
            start = end + 1;
        }
        lineStart = lineEnd + 1;
    }
    return {};
}

std::string CallingDefinition(const std::string& name) {
    return "y=" + name + "(x)";
}

std::string DerivedName(const std::string& name, PlotModifier modifier,
                        const std::function<bool(const std::string&)>& taken) {
    const std::string base = modifier == pmIntegrate ? "\xE2\x88\xAB" + name : name + "'";
    std::string candidate = base;
    for (int number = 2; taken(candidate); ++number)
        candidate = base + " " + std::to_string(number);
    return candidate;
}

} // namespace curvix
