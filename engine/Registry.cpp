#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/Function.h"
#include "util/NumberText.h"

namespace curvix {

std::vector<MathFunc*>* functionRegistry = nullptr;
std::int32_t functionsCreated = 0;
bool evalError = false;

namespace {

std::uint64_t randomState = 1;

// The registered functions by lower-case name, each list in registry order, so that FindFunction
// costs the same however many functions there are: a compilation looks up every name it reads.
std::unordered_map<std::string, std::vector<MathFunc*>> functionsByName;

void IndexName(MathFunc* function) {
    std::vector<MathFunc*>& named = functionsByName[LowerCase(function->name)];
    if (named.empty()) {
        named.push_back(function);
        return;
    }
    // Another function has this name too: keep the list in the registry's order.
    named.push_back(function);
    std::vector<MathFunc*> ordered;
    for (MathFunc* registered : *functionRegistry)
        if (std::find(named.begin(), named.end(), registered) != named.end())
            ordered.push_back(registered);
    named = std::move(ordered);
}

void UnindexName(MathFunc* function) {
    auto entry = functionsByName.find(LowerCase(function->name));
    if (entry == functionsByName.end())
        return;
    std::erase(entry->second, function);
    if (entry->second.empty())
        functionsByName.erase(entry);
}

bool IsRegistered(const MathFunc* function) {
    return functionRegistry != nullptr &&
           std::find(functionRegistry->begin(), functionRegistry->end(), function) !=
               functionRegistry->end();
}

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
    if (number == 1) {
        defaultText += "x";
    } else {
        defaultText += FormatShortest(static_cast<long double>(number));
        defaultText += "*x";
    }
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
    if (functionRegistry == nullptr)
        return nullptr;
    auto entry = functionsByName.find(LowerCase(wanted));
    return entry == functionsByName.end() ? nullptr : entry->second.front();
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
    BuildBlockPrograms();
}

DeferredRecompilation::DeferredRecompilation() {
    ++deferredRecompilations;
}

DeferredRecompilation::~DeferredRecompilation() {
    if (--deferredRecompilations == 0 && recompilationPending) {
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
    int number = 1;
    while (FindFunction(DefaultName(number)) != nullptr)
        ++number;
    SetName(DefaultName(number));
    errorLine = true;
    plotWhere = pwEntireLine;
    domainMin = -100.0L;
    domainMax = 100.0L;
    plotModifier = pmNone;
    constantC = 0.0L;
    if (functionRegistry == nullptr)
        functionRegistry = new std::vector<MathFunc*>();
    functionRegistry->push_back(this);
    IndexName(this);
    SetText(DefaultText(number));
}

MathFunc::~MathFunc() {
    if (functionRegistry != nullptr) {
        auto found = std::find(functionRegistry->begin(), functionRegistry->end(), this);
        if (found != functionRegistry->end()) {
            UnindexName(this);
            functionRegistry->erase(found);
        }
        if (functionRegistry->empty()) {
            delete functionRegistry;
            functionRegistry = nullptr;
            functionsCreated = 0;
        }
    }
    RecompileAll();
}

void MathFunc::SetName(const std::string& newName) {
    // A function not yet registered (during its construction) is not in the index either.
    const bool registered = IsRegistered(this);
    if (registered)
        UnindexName(this);
    name = newName;
    if (registered)
        IndexName(this);
    RecompileAll();
}

void MathFunc::SetText(const std::string& newText) {
    vars.Clear();
    SetScoped(this, "_pi", kPi);
    SetScoped(this, "_e", kE);
    vars.Set("pi", kPi);
    vars.Set("e", kE);
    text = newText;
    RecompileAll();
}

} // namespace curvix
