#pragma once
// The functions of the plot view in plotting order. The list owns its functions: removing one
// from the list deletes it, and deleting a function also takes it out of the registry.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Function.h"
#include "util/Utilities.h"

namespace curvix {

// One function record of a document, read but not yet made into a MathFunc.
struct FunctionRecord {
    std::string name;
    std::string text;
    std::uint32_t colour = 0;
    bool errorLine = true;
    std::int32_t plotWhere = pwEntireLine;
    long double domainMin = 0.0L;
    long double domainMax = 0.0L;
    std::int32_t plotModifier = pmNone;
    long double constantC = 0.0L;
};

class FuncList {
public:
    FuncList() = default;
    ~FuncList() { Clear(); }
    FuncList(const FuncList&) = delete;
    FuncList& operator=(const FuncList&) = delete;

    std::int32_t Count() const { return static_cast<std::int32_t>(items.size()); }
    MathFunc* operator[](std::int32_t index) const {
        return items[static_cast<std::size_t>(index)];
    }
    // -1 when the function is not in the list.
    std::int32_t IndexOf(const MathFunc* function) const;
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    // The list takes ownership.
    void Add(MathFunc* function) { items.push_back(function); }
    void Insert(std::int32_t index, MathFunc* function);
    // Moves the function at from so that it ends up at position to.
    void Move(std::int32_t from, std::int32_t to);
    // Deletes the function at index and removes it from the list.
    void Delete(std::int32_t index);
    // Deletes every function, then empties the list.
    void Clear();

    // The function block of a document: the count, then one record per function.
    void Save(ByteWriter& stream) const;
    // All or nothing: false, with the list untouched, when the data are short or malformed.
    bool Load(ByteReader& stream);

    // The two halves of Load, for a caller that must also read other things before it may
    // change anything: parsing touches nothing; replacing makes every new function before it
    // deletes the old ones, so that running out of memory (std::bad_alloc) leaves the list, the
    // registry and the name index as they were.
    static bool ParseRecords(ByteReader& stream, std::vector<FunctionRecord>& records);
    void Replace(std::vector<FunctionRecord> records);

private:
    std::vector<MathFunc*> items;
};

} // namespace curvix
