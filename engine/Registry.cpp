#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

#include "engine/Function.h"
#include "engine/FunctionNameIndex.h"
#include "util/NumberText.h"

namespace curvix {

std::vector<MathFunc*>* functionRegistry = nullptr;
std::int32_t functionsCreated = 0;
bool evalError = false;

namespace {

std::uint64_t randomState = 1;

FunctionNameIndex nameIndex;

// Registrations since the program started: a function's number gives its place in the registry.
std::uint64_t registrations = 0;
// Functions in the registry; while a batch defers its recompilation, a deleted function leaves a
// null behind, and the registry closes up once when the batch ends.
std::size_t registeredCount = 0;

bool compilationOutOfMemory = false;

int deferredRecompilations = 0;
bool recompilationPending = false;

// pi and e as the language knows them: the double-precision values held in extended reals.
constexpr long double kPi = 3.141592653589793;
constexpr long double kE = 2.718281828459045;

void ReportToStandardError(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

// gcc 12 warns falsely (-Wrestrict) on "literal" + std::string temporaries; append instead.
std::string DefaultName(int number) {
    std::string defaultName = "f";
    defaultName += std::to_string(number);
    return defaultName;
}

std::string DefaultText(int number) {
    std::string defaultText = "// Function ";
    defaultText += std::to_string(number);
    defaultText += "\r\n\r\ny=";
    defaultText += number == 1 ? "x" : FormatShortest(static_cast<long double>(number)) + "*x";
    return defaultText;
}

} // namespace

BugReporter bugReporter = ReportToStandardError;

void SeedRandom(std::uint32_t seed) {
    randomState = seed;
}

std::int32_t NextRandom() {
    constexpr std::uint64_t multiplier = (346ULL << 32) + 20021ULL;
    randomState = randomState * multiplier + 1;
    return static_cast<std::int32_t>((randomState >> 32) & 0x7FFFFFFFU);
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

MathFunc* FindFunction(std::string_view wanted) {
    return nameIndex.Find(wanted); // empty whenever the registry is
}

void RecompileAll() {
    if (functionRegistry == nullptr)
        return;
    if (deferredRecompilations > 0) {
        recompilationPending = true;
        return;
    }
    for (MathFunc* function : *functionRegistry)
        function->Compile(function->text);
    FindUndefinedChains();
    try {
        BuildBlockPrograms();
    } catch (const std::bad_alloc&) {
        // Programs only make evaluation faster: without them every function still runs its
        // postfix code, so nothing became undefined and there is nothing to tell.
        for (MathFunc* function : *functionRegistry)
            function->SetBlockProgram(nullptr);
    }
}

void NoteCompilationOutOfMemory() {
    compilationOutOfMemory = true;
}

bool TakeCompilationOutOfMemory() {
    return std::exchange(compilationOutOfMemory, false);
}

void MathFunc::CloseRegistryGaps() {
    if (functionRegistry == nullptr || functionRegistry->size() == registeredCount)
        return;
    std::erase(*functionRegistry, nullptr);
    for (std::size_t i = 0; i < functionRegistry->size(); ++i)
        (*functionRegistry)[i]->registryPosition = i;
}

DeferredRecompilation::DeferredRecompilation() {
    ++deferredRecompilations;
}

DeferredRecompilation::~DeferredRecompilation() {
    if (--deferredRecompilations > 0)
        return;
    MathFunc::CloseRegistryGaps();
    if (recompilationPending) {
        recompilationPending = false;
        RecompileAll();
    }
}

MathFunc::MathFunc() : xSlot(vars.Slot("x")), ySlot(vars.Slot("y")) {
    if (functionsCreated++ == 0) {
        colour = 0xFF0000;
    } else {
        std::uint32_t blue = static_cast<std::uint32_t>(NextRandom()) % 256;
        std::uint32_t green = static_cast<std::uint32_t>(NextRandom()) % 256;
        std::uint32_t red = static_cast<std::uint32_t>(NextRandom()) % 256;
        colour = (blue << 16) + (green << 8) + red;
    }
    const int number = nameIndex.SmallestFreeDefaultNumber(registeredCount);
    name = DefaultName(number);
    if (functionRegistry == nullptr)
        functionRegistry = new std::vector<MathFunc*>();
    registrationOrder = registrations++;
    registryPosition = functionRegistry->size();
    functionRegistry->push_back(this);
    ++registeredCount;
    try {
        nameIndex.Add(name, registrationOrder, this);
        SetText(DefaultText(number));
    } catch (const std::bad_alloc&) {
        Unregister(); // no destructor runs for a construction that fails
        throw;
    }
}

MathFunc::~MathFunc() {
    Unregister();
    RecompileAll();
}

void MathFunc::Unregister() {
    nameIndex.Remove(name, registrationOrder);
    (*functionRegistry)[registryPosition] = nullptr;
    if (--registeredCount == 0) {
        delete functionRegistry;
        functionRegistry = nullptr;
        functionsCreated = 0;
        nameIndex.Clear();
    } else if (deferredRecompilations == 0) {
        CloseRegistryGaps();
    }
}

void MathFunc::SetName(const std::string& newName) {
    std::string renamed = newName;
    if (nameIndex.Add(renamed, registrationOrder, this))
        nameIndex.Remove(name, registrationOrder);
    name.swap(renamed);
    RecompileAll();
}

void MathFunc::SetText(std::string newText) {
    vars.Clear();
    SetScoped(this, "_pi", kPi);
    SetScoped(this, "_e", kE);
    vars.Set("pi", kPi);
    vars.Set("e", kE);
    text = std::move(newText);
    RecompileAll();
}

} // namespace curvix
