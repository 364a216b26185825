#pragma once
// The arguments of curvix-cli, checked and split into one request.

#include <optional>
#include <string>
#include <vector>

namespace curvix::cli {

struct TableRequest {
    std::string document;           // empty when the functions come from texts
    std::vector<std::string> texts; // one function each, named f1, f2, ... in order
    std::string functionName;       // empty: the first function
    std::vector<std::string> xs;    // as given, each a number
};

struct RenderRequest {
    std::string document;
    std::string output;
    bool sizeGiven = false;
    int width = 0;
    int height = 0;
};

struct Request {
    enum class Kind { Help, Version, Table, Render } kind = Kind::Help;
    TableRequest table;
    RenderRequest render;
};

// The largest side of a rendered picture; larger sizes are refused, not attempted.
inline constexpr int kMaxRenderSide = 16384;

// The request, or nothing with a one-line reason in error.
std::optional<Request> ParseCommandLine(const std::vector<std::string>& arguments,
                                        std::string& error);

extern const char* const kUsage;

} // namespace curvix::cli
