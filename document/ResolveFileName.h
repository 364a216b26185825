#pragma once
// Finding the file a user named, the way a find-first search does: the name as given, or else the
// first entry of its folder that matches it without regard to case, where * and ? in the name
// are wildcards. Folders are entries too: one named is found, and opening it is what fails.

#include <string>
#include <string_view>

namespace curvix {

// The folder part of path (up to and including its last '/'; nothing when there is none)
// followed by the stored name of the entry found; empty when nothing matches.
std::string ResolveFileName(const std::string& path);

// Whether name matches pattern, Latin, Greek and Cyrillic letters compared without regard to
// case, '*' standing for any run of characters and '?' for any one character (not byte).
bool MatchesFileName(std::string_view pattern, std::string_view name);

} // namespace curvix
