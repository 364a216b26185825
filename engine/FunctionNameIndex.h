#pragma once
// The registered functions by lower-case name, and the default numbers N whose names "f"N are
// still free: loading a document makes every function under a default name first, and looks up
// every name its definitions read, so both cost the same however many functions there are.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace curvix {

class MathFunc;

class FunctionNameIndex {
public:
    // order: the function's place in the registry, which only grows with each registration.
    void Add(std::string_view name, std::uint64_t order, MathFunc* function);
    void Remove(std::string_view name, std::uint64_t order);
    // The earliest registered function of that name in lower case, or null.
    MathFunc* Find(std::string_view name) const;
    // The smallest N >= 1 for which no function is named "f"N; registeredCount bounds it.
    int SmallestFreeDefaultNumber(std::size_t registeredCount);
    void Clear();

private:
    void NameTaken(const std::string& lowerName);
    void NameFreed(const std::string& lowerName);

    std::unordered_map<std::string, std::map<std::uint64_t, MathFunc*>> byName;
    // Every N in [1, coveredUpTo] whose "f"N is free. The smallest free number is at most one
    // more than the number of functions, so that is as far as it needs to reach.
    std::set<int> freeDefaultNumbers;
    int coveredUpTo = 0;
};

} // namespace curvix
