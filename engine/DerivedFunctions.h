#pragma once
// What the function list shows of a definition, and the functions derived from another one: a
// new function calling it, with the derivative or the integral as its plot modifier.

#include <functional>
#include <string>

#include "engine/Function.h"

namespace curvix {

// The first statement of a definition as written, without comments and the blanks around it;
// empty when the definition has none.
std::string FirstStatement(const std::string& text);

// The definition of a function that is the function `name` itself: y=name(x).
std::string CallingDefinition(const std::string& name);

// The name of the derivative (name') or the integral (∫name, in UTF-8) of the function `name`;
// when taken(candidate) says that name is in use, a number follows it: f1' 2, f1' 3, ...
std::string DerivedName(const std::string& name, PlotModifier modifier,
                        const std::function<bool(const std::string&)>& taken);

} // namespace curvix
