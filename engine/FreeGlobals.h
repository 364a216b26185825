#pragma once
// The free globals of a set of functions: the names beginning with "_" that the compiled code of
// some function reads and that no function assigns. Nothing in the definitions gives them a
// value, so they are what a user may turn as parameters. "_dx" (set by the drawing for every
// picture) and the constants "_pi" and "_e" are never free.

#include <span>
#include <string>
#include <vector>

namespace curvix {

class MathFunc;

// The free globals as definitions write them (lower case, with the "_"), in the order in which
// they are first read: function by function, item by item.
std::vector<std::string> FreeGlobals(std::span<MathFunc* const> functions);

} // namespace curvix
