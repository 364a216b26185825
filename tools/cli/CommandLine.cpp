#include "tools/cli/CommandLine.h"

#include <charconv>
#include <cmath>

#include "tools/cli/LayerOptions.h"
#include "util/NumberText.h"

namespace curvix::cli {

const char* const kUsage =
    "usage: curvix-cli table --text DEF [--text DEF]... [--function NAME] X...\n"
    "       curvix-cli table DOC [--function NAME] X...\n"
    "       curvix-cli points (DOC | --text DEF...) [--function NAME] [--with NAME]\n"
    "                         --from A --to B\n"
    "       curvix-cli integrate (DOC | --text DEF...) [--function NAME] --from A --to B\n"
    "       curvix-cli render DOC OUT [--size WxH] [--axis-numbers] [--pi-labels]\n"
    "                         [--legend[=CORNER]] [--smooth]\n"
    "       curvix-cli --help | --version\n"
    "\n"
    "table   prints one line per X: X, a tab, then the value of the function at X\n"
    "        (21 significant digits) or the word undefined. Each --text makes a new\n"
    "        function f1, f2, ... with that definition. The default function is the\n"
    "        first one.\n"
    "points  prints the roots, minima and maxima of the function from A to B, one\n"
    "        line each in increasing x: the kind, a tab, x, a tab, y (21 significant\n"
    "        digits); with --with NAME, its intersections with that function only.\n"
    "integrate prints the integral of the function from A to B, or undefined.\n"
    "render  draws DOC into OUT, whose extension gives the format; the default size\n"
    "        is the plot area of the window size stored in DOC. Without options it\n"
    "        draws the plain picture; --axis-numbers adds the numbers\n"
    "        of the axes, --pi-labels writes x in multiples of pi, --legend[=CORNER]\n"
    "        adds a legend (top-right unless CORNER is top-left, bottom-left or\n"
    "        bottom-right), --smooth draws smooth curves.\n";

namespace {

bool IsOption(const std::string& argument) {
    return argument.rfind("--", 0) == 0;
}

// A whole decimal number from 1 to kMaxRenderSide.
bool ParseSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, side);
    return fault == std::errc() && stop == end && side >= 1 && side <= kMaxRenderSide;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos)
        return false;
    std::string_view all(text);
    return ParseSide(all.substr(0, cross), width) && ParseSide(all.substr(cross + 1), height);
}

// Takes the value of the option at arguments[i]; false when it is missing.
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& i, std::string& value,
               std::string& error) {
    if (i + 1 >= arguments.size()) {
        error = arguments[i] + " needs a value";
        return false;
    }
    value = arguments[++i];
    return true;
}

std::optional<Request> ParseTable(const std::vector<std::string>& arguments, std::string& error) {
    Request request;
    request.kind = Request::Kind::Table;
    TableRequest& table = request.table;
    std::vector<std::string> positionals;
    bool functionGiven = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string value;
        if (argument == "--text") {
            if (!TakeValue(arguments, i, value, error))
                return std::nullopt;
            table.texts.push_back(value);
        } else if (argument == "--function") {
            if (!TakeValue(arguments, i, table.functionName, error))
                return std::nullopt;
            functionGiven = true;
        } else if (IsOption(argument)) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else {
            positionals.push_back(argument);
        }
    }
    if (functionGiven && table.functionName.empty()) {
        error = "--function needs a name";
        return std::nullopt;
    }
    std::size_t firstX = 0;
    if (table.texts.empty()) {
        if (positionals.empty()) {
            error = "table needs a document or --text";
            return std::nullopt;
        }
        table.document = positionals[0];
        firstX = 1;
    }
    table.xs.assign(positionals.begin() + static_cast<std::ptrdiff_t>(firstX), positionals.end());
    if (table.xs.empty()) {
        error = "table needs at least one X";
        return std::nullopt;
    }
    for (const std::string& x : table.xs) {
        if (!ParseReal(x)) {
            error = "not a number: " + x;
            return std::nullopt;
        }
    }
    return request;
}

// A finite number, as the value of --from or --to.
bool TakeNumber(const std::vector<std::string>& arguments, std::size_t& i, long double& number,
                std::string& error) {
    std::string text;
    if (!TakeValue(arguments, i, text, error))
        return false;
    const std::optional<long double> parsed = ParseReal(text);
    if (!parsed || !std::isfinite(*parsed)) {
        error = "not a number: " + text;
        return false;
    }
    number = *parsed;
    return true;
}

std::optional<Request> ParseAnalysis(const std::vector<std::string>& arguments, Request::Kind kind,
                                     std::string& error) {
    Request request;
    request.kind = kind;
    AnalysisRequest& analysis = request.analysis;
    const std::string& command = arguments[0];
    std::vector<std::string> positionals;
    bool fromGiven = false;
    bool toGiven = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string value;
        if (argument == "--text") {
            if (!TakeValue(arguments, i, value, error))
                return std::nullopt;
            analysis.texts.push_back(value);
        } else if (argument == "--function" ||
                   (argument == "--with" && kind == Request::Kind::Points)) {
            std::string& name =
                argument == "--function" ? analysis.functionName : analysis.withName;
            if (!TakeValue(arguments, i, name, error))
                return std::nullopt;
            if (name.empty()) {
                error = argument + " needs a name";
                return std::nullopt;
            }
        } else if (argument == "--from") {
            if (!TakeNumber(arguments, i, analysis.from, error))
                return std::nullopt;
            fromGiven = true;
        } else if (argument == "--to") {
            if (!TakeNumber(arguments, i, analysis.to, error))
                return std::nullopt;
            toGiven = true;
        } else if (IsOption(argument)) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else {
            positionals.push_back(argument);
        }
    }
    if (analysis.texts.empty() == positionals.empty() && positionals.size() <= 1) {
        error = command + " needs a document or --text, not both";
        return std::nullopt;
    }
    if (positionals.size() > 1) {
        error = command + " takes one document";
        return std::nullopt;
    }
    if (!fromGiven || !toGiven) {
        error = command + " needs --from and --to";
        return std::nullopt;
    }
    if (!positionals.empty())
        analysis.document = positionals[0];
    return request;
}

std::optional<Request> ParseRender(const std::vector<std::string>& arguments, std::string& error) {
    Request request;
    request.kind = Request::Kind::Render;
    RenderRequest& render = request.render;
    std::vector<std::string> positionals;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--size") {
            std::string size;
            if (!TakeValue(arguments, i, size, error))
                return std::nullopt;
            if (!ParseSize(size, render.width, render.height)) {
                error = "--size takes WxH, each from 1 to " + std::to_string(kMaxRenderSide) +
                        ": " + size;
                return std::nullopt;
            }
            render.sizeGiven = true;
        } else if (const LayerOption layer = TakeLayerOption(argument, render.layers, error);
                   layer != LayerOption::NotOne) {
            if (layer == LayerOption::Wrong)
                return std::nullopt;
        } else if (IsOption(argument)) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else {
            positionals.push_back(argument);
        }
    }
    if (positionals.size() != 2) {
        error = "render needs a document and an output file";
        return std::nullopt;
    }
    render.document = positionals[0];
    render.output = positionals[1];
    return request;
}

} // namespace

std::optional<Request> ParseCommandLine(const std::vector<std::string>& arguments,
                                        std::string& error) {
    if (arguments.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    const std::string& command = arguments[0];
    if (command == "--help" || command == "-h" || command == "help") {
        Request request;
        request.kind = Request::Kind::Help;
        return request;
    }
    if (command == "--version") {
        Request request;
        request.kind = Request::Kind::Version;
        return request;
    }
    if (command == "table")
        return ParseTable(arguments, error);
    if (command == "render")
        return ParseRender(arguments, error);
    if (command == "points")
        return ParseAnalysis(arguments, Request::Kind::Points, error);
    if (command == "integrate")
        return ParseAnalysis(arguments, Request::Kind::Integrate, error);
    error = "unknown command " + command;
    return std::nullopt;
}

} // namespace curvix::cli
