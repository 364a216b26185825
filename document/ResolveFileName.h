#pragma once
// Finding the file a user named, the way a find-first search does: the name as given, or else the
// first entry of its folder that matches it without regard to case, where * and ? in the name
// are wildcards.

#include <string>
#include <string_view>

namespace curvix {

// The folder part of path (up to and including its last '/'; nothing when there is none)
// followed by the stored name of the file found; empty when no file matches. Folders never match.
std::string ResolveFileName(const std::string& path);

// Whether name matches pattern, ASCII letters compared without regard to case, '*' standing for
// any run of characters and '?' for any one character.
bool MatchesFileName(std::string_view pattern, std::string_view name);

} // namespace curvix
