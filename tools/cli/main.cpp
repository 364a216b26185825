// curvix-cli: draws documents into picture files and prints value tables, special points and
// integrals, without a window.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/cli/CommandLine.h"
#include "tools/cli/Commands.h"

int main(int argc, char** argv) {
    using namespace curvix::cli;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    std::optional<Request> request = ParseCommandLine(arguments, error);
    if (!request) {
        std::fprintf(stderr, "curvix-cli: %s\n%s", error.c_str(), kUsage);
        return kExitUsage;
    }
    try {
        switch (request->kind) {
        case Request::Kind::Help:
            std::fputs(kUsage, stdout);
            return kExitDone;
        case Request::Kind::Version:
            std::printf("curvix-cli %s\n", CURVIX_VERSION);
            return kExitDone;
        case Request::Kind::Table:
            return RunTable(request->table);
        case Request::Kind::Points:
            return RunPoints(request->analysis);
        case Request::Kind::Integrate:
            return RunIntegrate(request->analysis);
        case Request::Kind::Render:
            return RunRender(request->render);
        }
    } catch (const std::exception& failure) {
        // Out of memory for a huge picture or document ends in a message, not a crash.
        std::fprintf(stderr, "curvix-cli: %s\n", failure.what());
        return kExitFailed;
    }
    return kExitFailed;
}
