#pragma once
// The registered functions by name regardless of ASCII case, and the default numbers N whose names
// "f"N are still free: a load makes every function under a default name first and looks up every
// name its definitions read, both at a cost independent of the count. Only Add allocates.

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
    // All or nothing; false when the function is under that name already.
    bool Add(std::string_view name, std::uint64_t order, MathFunc* function);
    void Remove(std::string_view name, std::uint64_t order);
    // The earliest registered function of that name regardless of case, or null.
    MathFunc* Find(std::string_view name) const;
    // The smallest N >= 1 for which no function is named "f"N; registeredCount bounds it.
    int SmallestFreeDefaultNumber(std::size_t registeredCount);
    void Clear();

private:
    struct Caseless {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, std::map<std::uint64_t, MathFunc*>, Caseless, Caseless> byName;
    // Every N in [1, coveredUpTo] whose "f"N is free. The smallest free number is at most one
    // more than the number of functions, so that is as far as it needs to reach.
    std::set<int> freeDefaultNumbers;
    int coveredUpTo = 0;
};

} // namespace curvix
