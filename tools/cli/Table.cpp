#include "tools/cli/Table.h"

#include <cmath>

#include "engine/Function.h"
#include "util/NumberText.h"

namespace curvix::cli {

std::string WithCrLf(const std::string& text) {
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            converted += '\r';
        converted += text[i];
    }
    return converted;
}

MathFunc* ChooseFunction(const std::vector<MathFunc*>& functions, const std::string& name) {
    if (name.empty())
        return functions.empty() ? nullptr : functions.front();
    std::string wanted = LowerCase(name);
    for (MathFunc* function : functions)
        if (LowerCase(function->name) == wanted)
            return function;
    return nullptr;
}

void PrintTable(MathFunc& function, const std::vector<std::string>& xs, std::FILE* out) {
    for (const std::string& text : xs) {
        // The arguments were checked to be numbers before anything was loaded.
        long double x = ParseReal(text).value_or(0.0L);
        UserVars::Assign(function.XSlot(), x);
        function.Evaluate();
        const long double y = function.vars.Get("y");
        if (evalError)
            std::fprintf(out, "%s\tundefined\n", text.c_str());
        else if (std::isnan(y))
            // A NaN that the evaluation let through has a sign bit of no meaning: one spelling.
            std::fprintf(out, "%s\tnan\n", text.c_str());
        else
            std::fprintf(out, "%s\t%.21Lg\n", text.c_str(), y);
    }
}

} // namespace curvix::cli
