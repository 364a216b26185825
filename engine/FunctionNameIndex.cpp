#include "engine/FunctionNameIndex.h"

#include <algorithm>
#include <limits>
#include <new>

namespace curvix {
namespace {

// N when name is "f"N written as a default name is (decimal, no leading zero, N >= 1), else 0.
int DefaultNumberOf(std::string_view name) {
    constexpr std::size_t kMaxDigits = std::numeric_limits<int>::digits10;
    if (name.size() < 2 || name.size() > 1 + kMaxDigits || (name[0] | 0x20) != 'f' ||
        name[1] == '0')
        return 0;
    int number = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

std::size_t FunctionNameIndex::Caseless::operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ULL; // FNV-1a, blind to the case bit
    for (char c : name)
        hash = (hash ^ (static_cast<unsigned char>(c) | 0x20U)) * 1099511628211ULL;
    return hash;
}

bool FunctionNameIndex::Caseless::operator()(std::string_view a, std::string_view b) const {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : +c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

bool FunctionNameIndex::Add(std::string_view name, std::uint64_t order, MathFunc* function) {
    auto entry = byName.find(name);
    if (entry != byName.end())
        return entry->second.emplace(order, function).second;
    byName.emplace(std::string(name), std::map<std::uint64_t, MathFunc*>{{order, function}});
    freeDefaultNumbers.erase(DefaultNumberOf(name));
    return true;
}

void FunctionNameIndex::Remove(std::string_view name, std::uint64_t order) {
    auto entry = byName.find(name);
    if (entry == byName.end())
        return;
    entry->second.erase(order);
    if (!entry->second.empty())
        return;
    byName.erase(entry);
    const int number = DefaultNumberOf(name);
    if (number > 0 && number <= coveredUpTo) {
        try {
            freeDefaultNumbers.insert(number);
        } catch (const std::bad_alloc&) {
            coveredUpTo = number - 1; // covered again by the next look-up, which may allocate
        }
    }
}

MathFunc* FunctionNameIndex::Find(std::string_view name) const {
    auto entry = byName.find(name);
    return entry == byName.end() ? nullptr : entry->second.begin()->second;
}

int FunctionNameIndex::SmallestFreeDefaultNumber(std::size_t registeredCount) {
    while (static_cast<std::size_t>(coveredUpTo) <= registeredCount) {
        std::string name = "f";
        name += std::to_string(coveredUpTo + 1);
        if (byName.find(name) == byName.end())
            freeDefaultNumbers.insert(coveredUpTo + 1);
        ++coveredUpTo;
    }
    return *freeDefaultNumbers.begin();
}

void FunctionNameIndex::Clear() {
    byName.clear();
    freeDefaultNumbers.clear();
    coveredUpTo = 0;
}

} // namespace curvix
