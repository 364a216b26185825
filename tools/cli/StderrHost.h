#pragma once
// Document messages of the command-line tool: one line each on standard error.

#include <cstdio>
#include <string>

#include "document/DocumentHost.h"

namespace curvix::cli {

class StderrHost final : public DocumentHost {
public:
    // The system's reason, on the message's second line in the window, goes in parentheses.
    void ShowMessage(const std::string& text, const std::string&, DocumentIcon) override {
        std::string line = text;
        if (const std::size_t reason = line.find('\n'); reason != std::string::npos)
            line = line.substr(0, reason) + " (" + line.substr(reason + 1) + ")";
        std::fprintf(stderr, "curvix-cli: %s\n", line.c_str());
    }
};

} // namespace curvix::cli
