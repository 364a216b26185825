#include "util/SharedText.h"

#include <functional>
#include <limits>
#include <new>
#include <unordered_map>
#include <vector>

namespace curvix {
namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

struct Entry {
    const std::string* text; // the key in the index, which never moves
    std::uint32_t holders;
};

struct Table {
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> idOf;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeIds;
};

// Never destroyed: holders in objects destroyed at exit still let go of their texts.
Table& TheTable() {
    static Table* table = new Table;
    return *table;
}

} // namespace

void SharedText::Assign(std::string_view text) {
    Table& table = TheTable();
    if (id != 0 && *table.entries[id - 1].text == text)
        return;
    auto found = table.idOf.find(text);
    if (found == table.idOf.end()) {
        if (table.freeIds.empty()) {
            if (table.entries.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
                throw std::bad_alloc();
            // Room for every id in the list of free ones, so that letting go never allocates.
            const std::size_t needed = table.entries.size() + 1;
            if (table.freeIds.capacity() < needed)
                table.freeIds.reserve(2 * needed);
            if (table.entries.capacity() < needed)
                table.entries.reserve(2 * needed);
            table.entries.push_back({nullptr, 0});
            table.freeIds.push_back(static_cast<std::uint32_t>(table.entries.size()));
        }
        found = table.idOf.emplace(std::string(text), table.freeIds.back()).first;
        table.freeIds.pop_back();
        table.entries[found->second - 1] = {&found->first, 0};
    }
    ++table.entries[found->second - 1].holders;
    Release();
    id = found->second;
}

const std::string* SharedText::get() const {
    return id == 0 ? nullptr : TheTable().entries[id - 1].text;
}

void SharedText::Release() {
    if (id == 0)
        return;
    Table& table = TheTable();
    Entry& entry = table.entries[id - 1];
    if (--entry.holders == 0) {
        table.idOf.erase(table.idOf.find(*entry.text));
        entry.text = nullptr;
        table.freeIds.push_back(id); // room was reserved when the id was made
    }
    id = 0;
}

} // namespace curvix
