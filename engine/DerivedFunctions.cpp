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
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find_first_of("\r\n;", start), text.size());
        std::string_view statement(text.data() + start, end - start);
        if (const std::size_t comment = statement.find("//"); comment != std::string_view::npos) {
            statement = statement.substr(0, comment);
            end = std::min(text.find_first_of("\r\n", start + comment), text.size());
        }
        if (std::string trimmed = Trimmed(statement); !trimmed.empty())
            return trimmed;
        start = end + 1;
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
