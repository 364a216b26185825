#include "engine/DerivedFunctions.h"

namespace curvix {

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string Trimmed(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

} // namespace

// Statements end at a line end or ";"; a comment runs from "//" to the end of its line.
std::string FirstStatement(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n;", start);
        if (end == std::string::npos)
            end = text.size();
        std::string statement = text.substr(start, end - start);
        const std::size_t comment = statement.find("//");
        const bool commentEndsTheLine = comment != std::string::npos;
        if (commentEndsTheLine)
            statement.erase(comment);
        statement = Trimmed(statement);
        if (!statement.empty())
            return statement;
        if (commentEndsTheLine) {
            end = text.find_first_of("\r\n", start);
            if (end == std::string::npos)
                break;
        }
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
