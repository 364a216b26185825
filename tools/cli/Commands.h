#pragma once
// The commands of curvix-cli. Each answers the process's exit code: 0 done, 1 a document or a
// picture failed, or a function may not be analysed, 2 the arguments were wrong.

#include "tools/cli/CommandLine.h"

namespace curvix::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int RunTable(const TableRequest& request);
int RunPoints(const AnalysisRequest& request);
int RunIntegrate(const AnalysisRequest& request);
int RunRender(const RenderRequest& request);

} // namespace curvix::cli
