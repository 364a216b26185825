#pragma once
// Document messages of the command-line tool: one line each on standard error.

#include <cstdio>

#include "document/DocumentHost.h"

namespace curvix::cli {

class StderrHost final : public DocumentHost {
public:
    void ShowMessage(const std::string& text, const std::string&, DocumentIcon) override {
        std::fprintf(stderr, "curvix-cli: %s\n", text.c_str());
    }
};

} // namespace curvix::cli
