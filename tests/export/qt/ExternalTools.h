#pragma once
// Running the programs that read exported pictures, none of them written here: whether one is
// installed, and a run of it whose output goes to a log, so that a failure can show why.

#include <filesystem>
#include <string>

namespace curvix::testing {

bool HaveTool(const std::string& name);

// path in single quotes, for a shell command.
std::string Quoted(const std::filesystem::path& path);

// Runs command through the shell with its output in log; whether it exited with 0.
bool RunTool(const std::string& command, const std::filesystem::path& log);

} // namespace curvix::testing
