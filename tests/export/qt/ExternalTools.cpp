#include "ExternalTools.h"

#include <cstdlib>

namespace curvix::testing {

bool HaveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

bool RunTool(const std::string& command, const std::filesystem::path& log) {
    return std::system((command + " >" + Quoted(log) + " 2>&1").c_str()) == 0;
}

} // namespace curvix::testing
