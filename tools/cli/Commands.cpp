#include "tools/cli/Commands.h"

#include <cstdio>
#include <filesystem>

#include "document/ClientSize.h"
#include "document/Document.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "plot/SizedPaintBox.h"
#include "tools/cli/Analyse.h"
#include "tools/cli/LayerOptions.h"
#include "tools/cli/RenderFormats.h"
#include "tools/cli/StderrHost.h"
#include "tools/cli/Table.h"

namespace curvix::cli {

namespace {

// A size taken from a document is held to what a window shows of it on a large display, a 3840 x
// 2160 screen; only an explicit --size asks for more.
constexpr ClientSize kLargestScreen{2160, 3840};

// The document's name as the window's caption shows it: the file name without ".pvx".
std::string DocumentName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.size() >= 4 && LowerCase(name.substr(name.size() - 4)) == ".pvx")
        name.resize(name.size() - 4);
    return name;
}

// A document loaded as the window loads it, into a plotter of its own.
struct LoadedDocument {
    SizedPaintBox box;
    Plotter plotter{box};
    int clientHeight = 0;
    int clientWidth = 0;

    // The parameters are given to their globals at once, as the window gives them before it
    // draws the loaded document, so a table sees the values the picture shows.
    bool Load(const std::string& path) {
        StderrHost host;
        if (!LoadDocument(path, false, plotter, host, clientHeight, clientWidth))
            return false;
        plotter.parameters.Apply({plotter.functions->begin(), plotter.functions->end()});
        return true;
    }
};

// The functions a command names: made from definition texts, f1, f2, ... in order, or loaded
// with their document.
class NamedFunctions {
public:
    bool Load(const std::string& document, const std::vector<std::string>& texts) {
        if (!document.empty()) {
            if (!loaded.Load(document))
                return false;
            list.assign(loaded.plotter.functions->begin(), loaded.plotter.functions->end());
            return true;
        }
        // Every function exists under its name before any text is compiled, so each may call
        // any other, also one given after it; all are compiled once, at the end.
        DeferredRecompilation once;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            auto* function = new MathFunc();
            made.Add(function);
            // In two steps: g++ 12 warns falsely (-Wrestrict) on "f" + std::to_string(...).
            std::string name = "f";
            name += std::to_string(i + 1);
            function->SetName(name);
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            made[static_cast<std::int32_t>(i)]->SetText(WithCrLf(texts[i]));
        list.assign(made.begin(), made.end());
        return true;
    }

    // The function of that name, else the first; null with a message on stderr and the exit
    // code in exitCode when there is none.
    MathFunc* Choose(const std::string& name, int& exitCode) const {
        MathFunc* function = ChooseFunction(list, name);
        if (function != nullptr)
            return function;
        if (name.empty())
            std::fprintf(stderr, "curvix-cli: the document has no functions\n");
        else
            std::fprintf(stderr, "curvix-cli: no function named \"%s\"\n", name.c_str());
        exitCode = name.empty() ? kExitFailed : kExitUsage;
        return nullptr;
    }

private:
    FuncList made;
    LoadedDocument loaded;
    std::vector<MathFunc*> list;
};

// The named function of the document or texts; null with the exit code set when loading or
// choosing failed (each says why on stderr).
MathFunc* LoadAndChoose(NamedFunctions& functions, const std::string& document,
                        const std::vector<std::string>& texts, const std::string& name,
                        int& exitCode) {
    if (!functions.Load(document, texts)) {
        exitCode = kExitFailed;
        return nullptr;
    }
    return functions.Choose(name, exitCode);
}

int Flushed() {
    return std::fflush(stdout) == 0 ? kExitDone : kExitFailed;
}

} // namespace

int RunTable(const TableRequest& request) {
    NamedFunctions functions;
    int exitCode = kExitDone;
    MathFunc* function =
        LoadAndChoose(functions, request.document, request.texts, request.functionName, exitCode);
    if (function == nullptr)
        return exitCode;
    PrintTable(*function, request.xs, stdout);
    return Flushed();
}

int RunPoints(const AnalysisRequest& request) {
    NamedFunctions functions;
    int exitCode = kExitDone;
    MathFunc* function =
        LoadAndChoose(functions, request.document, request.texts, request.functionName, exitCode);
    if (function == nullptr)
        return exitCode;
    MathFunc* with = nullptr;
    if (!request.withName.empty() &&
        (with = functions.Choose(request.withName, exitCode)) == nullptr)
        return exitCode;
    if (!PrintPoints(*function, with, request.from, request.to, stdout))
        return kExitFailed;
    return Flushed();
}

int RunIntegrate(const AnalysisRequest& request) {
    NamedFunctions functions;
    int exitCode = kExitDone;
    MathFunc* function =
        LoadAndChoose(functions, request.document, request.texts, request.functionName, exitCode);
    if (function == nullptr)
        return exitCode;
    if (!PrintIntegral(*function, request.from, request.to, stdout))
        return kExitFailed;
    return Flushed();
}

int RunRender(const RenderRequest& request) {
    LoadedDocument loaded;
    if (!loaded.Load(request.document))
        return kExitFailed;

    int width = request.width;
    int height = request.height;
    if (!request.sizeGiven) {
        const ClientSize client =
            UsableClientSize({loaded.clientHeight, loaded.clientWidth}, kLargestScreen);
        const PlotSize plot = PlotSizeOf(client);
        width = plot.width;
        height = plot.height;
    }

    loaded.plotter.layers = request.layers;
    loaded.plotter.layers.decimalSeparator = EnvironmentDecimalSeparator();
    std::string error;
    if (!RenderToFile(loaded.plotter, width, height, request.output, DocumentName(request.document),
                      error)) {
        std::fprintf(stderr, "curvix-cli: %s\n", error.c_str());
        return kExitFailed;
    }
    return kExitDone;
}

} // namespace curvix::cli
