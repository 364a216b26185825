#include "engine/FunctionNameIndex.h"

#include <limits>

#include "engine/Function.h"

namespace curvix {
namespace {

// N when lowerName is "f"N written as a default name is (decimal, no leading zero, N >= 1),
// else 0.
int DefaultNumberOf(const std::string& lowerName) {
    constexpr std::size_t kMaxDigits = std::numeric_limits<int>::digits10;
    if (lowerName.size() < 2 || lowerName.size() > 1 + kMaxDigits || lowerName[0] != 'f' ||
        lowerName[1] == '0')
        return 0;
    int number = 0;
    for (std::size_t i = 1; i < lowerName.size(); ++i) {
        char c = lowerName[i];
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

void FunctionNameIndex::Add(std::string_view name, std::uint64_t order, MathFunc* function) {
    std::string lowerName = LowerCase(name);
    auto& named = byName[lowerName];
    const bool newName = named.empty();
    named.emplace(order, function);
    if (newName)
        NameTaken(lowerName);
}

void FunctionNameIndex::Remove(std::string_view name, std::uint64_t order) {
    std::string lowerName = LowerCase(name);
    auto entry = byName.find(lowerName);
    if (entry == byName.end())
        return;
    entry->second.erase(order);
    if (entry->second.empty()) {
        byName.erase(entry);
        NameFreed(lowerName);
    }
}

MathFunc* FunctionNameIndex::Find(std::string_view name) const {
    auto entry = byName.find(LowerCase(name));
    return entry == byName.end() ? nullptr : entry->second.begin()->second;
}

int FunctionNameIndex::SmallestFreeDefaultNumber(std::size_t registeredCount) {
    while (static_cast<std::size_t>(coveredUpTo) <= registeredCount) {
        ++coveredUpTo;
        std::string name = "f";
        name += std::to_string(coveredUpTo);
        if (byName.find(name) == byName.end())
            freeDefaultNumbers.insert(coveredUpTo);
    }
    return *freeDefaultNumbers.begin();
}

void FunctionNameIndex::Clear() {
    byName.clear();
    freeDefaultNumbers.clear();
    coveredUpTo = 0;
}

void FunctionNameIndex::NameTaken(const std::string& lowerName) {
    int number = DefaultNumberOf(lowerName);
    if (number > 0 && number <= coveredUpTo)
        freeDefaultNumbers.erase(number);
}

void FunctionNameIndex::NameFreed(const std::string& lowerName) {
    int number = DefaultNumberOf(lowerName);
    if (number > 0 && number <= coveredUpTo)
        freeDefaultNumbers.insert(number);
}

} // namespace curvix
