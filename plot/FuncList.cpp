#include "plot/FuncList.h"

#include <algorithm>
#include <memory>
#include <new>

#include "util/TextEncoding.h"

namespace curvix {

namespace {

// Two empty strings, colour, flag, two int32 and three reals.
constexpr std::size_t kSmallestRecord = 4 + 4 + 4 + 1 + 4 + 10 + 10 + 4 + 10;

} // namespace

std::int32_t FuncList::IndexOf(const MathFunc* function) const {
    auto found = std::find(items.begin(), items.end(), function);
    return found == items.end() ? -1 : static_cast<std::int32_t>(found - items.begin());
}

void FuncList::Insert(std::int32_t index, MathFunc* function) {
    items.insert(items.begin() + index, function);
}

void FuncList::Move(std::int32_t from, std::int32_t to) {
    MathFunc* function = items[static_cast<std::size_t>(from)];
    items.erase(items.begin() + from);
    items.insert(items.begin() + to, function);
}

void FuncList::Delete(std::int32_t index) {
    MathFunc* function = items[static_cast<std::size_t>(index)];
    items.erase(items.begin() + index);
    delete function;
}

void FuncList::Clear() {
    // Each destructor recompiles the remaining functions, which may still call the ones not yet
    // deleted: the list keeps them until all are gone, and they are compiled once at the end.
    DeferredRecompilation once;
    for (MathFunc* function : items)
        delete function;
    items.clear();
}

void FuncList::Save(ByteWriter& stream) const {
    WriteInt32(Count(), stream);
    for (const MathFunc* function : items) {
        WriteString(Utf8ToDocumentText(function->name), stream);
        WriteString(Utf8ToDocumentText(function->text), stream);
        WriteColour(function->colour, stream);
        WriteByte(function->errorLine ? 1 : 0, stream);
        WriteInt32(function->plotWhere, stream);
        WriteReal(function->domainMin, stream);
        WriteReal(function->domainMax, stream);
        WriteInt32(function->plotModifier, stream);
        WriteReal(function->constantC, stream);
    }
}

bool FuncList::ParseRecords(ByteReader& stream, std::vector<FunctionRecord>& records) {
    std::int32_t count = ReadInt32(stream);
    if (stream.Failed() || count < 0 ||
        static_cast<std::size_t>(count) > stream.Remaining() / kSmallestRecord) {
        stream.Fail();
        return false;
    }
    std::vector<FunctionRecord> parsed(static_cast<std::size_t>(count));
    for (FunctionRecord& record : parsed) {
        record.name = DocumentTextToUtf8(ReadString(stream));
        record.text = DocumentTextToUtf8(ReadString(stream));
        record.colour = ReadColour(stream);
        record.errorLine = ReadByte(stream) != 0;
        record.plotWhere = ReadInt32(stream);
        record.domainMin = ReadReal(stream);
        record.domainMax = ReadReal(stream);
        record.plotModifier = ReadInt32(stream);
        record.constantC = ReadReal(stream);
        if (stream.Failed())
            return false;
    }
    records = std::move(parsed);
    return true;
}

void FuncList::Replace(std::vector<FunctionRecord> records) {
    // Every function compiles once, when all are there and the old ones are gone.
    DeferredRecompilation once;
    // The new functions are made while the old ones still stand, so that running out of memory
    // leaves the list as it was, the colour generator included: each is made as the first of
    // its count, which draws no colour (the record gives it one), and only once all stand does
    // the generator move on as making them one by one in the emptied list would have moved it.
    // Emptying a list that holds every function restarts the count of constructions.
    const bool restarts =
        functionRegistry == nullptr || std::ranges::count_if(*functionRegistry, [](MathFunc* f) {
                                           return f != nullptr;
                                       }) == static_cast<std::ptrdiff_t>(items.size());
    const std::int32_t createdBefore = functionsCreated;
    std::vector<MathFunc*> made;
    try {
        made.reserve(records.size());
        for (FunctionRecord& record : records) {
            functionsCreated = 0;
            auto function = std::make_unique<MathFunc>();
            function->SetName(record.name);
            // Moved, not copied: a definition may take much of the memory.
            function->SetText(std::move(record.text));
            function->colour = record.colour;
            function->errorLine = record.errorLine;
            function->plotWhere = record.plotWhere;
            function->domainMin = record.domainMin;
            function->domainMax = record.domainMax;
            function->plotModifier = record.plotModifier;
            function->constantC = record.constantC;
            made.push_back(function.release());
        }
    } catch (const std::bad_alloc&) {
        for (MathFunc* function : made)
            delete function;
        functionsCreated = createdBefore;
        throw;
    }
    items.swap(made);
    for (MathFunc* function : made)
        delete function;
    functionsCreated = (restarts ? 0 : createdBefore) + Count();
    for (std::int32_t i = restarts ? 1 : 0; i < Count(); ++i)
        for (int colourPart = 0; colourPart < 3; ++colourPart)
            NextRandom();
}

bool FuncList::Load(ByteReader& stream) {
    std::vector<FunctionRecord> records;
    if (!ParseRecords(stream, records))
        return false;
    Replace(std::move(records));
    return true;
}

} // namespace curvix
