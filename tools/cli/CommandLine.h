#pragma once
// The arguments of curvix-cli, checked and split into one request.

#include <optional>
#include <string>
#include <vector>

#include "plot/PictureLayers.h"

namespace curvix::cli {

struct TableRequest {
    std::string document;           // empty when the functions come from texts
    std::vector<std::string> texts; // one function each, named f1, f2, ... in order
    std::string functionName;       // empty: the first function
    std::vector<std::string> xs;    // as given, each a number
};

// The analysis of one function on [from, to]; the functions are named as for the table.
struct AnalysisRequest {
    std::string document;
    std::vector<std::string> texts;
    std::string functionName;
    std::string withName; // points: the second function, whose intersections are listed
    long double from = 0.0L;
    long double to = 0.0L;
};

struct RenderRequest {
    std::string document;
    std::string output;
    bool sizeGiven = false;
    int width = 0;
    int height = 0;
    PictureLayers layers; // all off: the documented picture
};

struct Request {
    enum class Kind { Help, Version, Table, Points, Integrate, Render } kind = Kind::Help;
    TableRequest table;
    AnalysisRequest analysis;
    RenderRequest render;
};

// The largest side of a rendered picture; larger sizes are refused, not attempted.
inline constexpr int kMaxRenderSide = 16384;

// The request, or nothing with a one-line reason in error.
std::optional<Request> ParseCommandLine(const std::vector<std::string>& arguments,
                                        std::string& error);

extern const char* const kUsage;

} // namespace curvix::cli
