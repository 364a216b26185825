#pragma once
// The frame of every analysis: the functions are refused when one of them keeps state, and
// otherwise every variable they can touch is put back as it was when the guard goes.

#include <optional>
#include <string>
#include <vector>

#include "engine/EvaluationSnapshot.h"

namespace curvix {
class MathFunc;
}

namespace curvix::analysis {

class StateGuard {
public:
    explicit StateGuard(const std::vector<MathFunc*>& functions);
    ~StateGuard() { snapshot.Restore(); }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

    // The first function's refusal, or nothing when every one may be evaluated.
    const std::optional<std::string>& Refusal() const { return refusal; }

private:
    std::optional<std::string> refusal;
    EvaluationSnapshot snapshot;
};

} // namespace curvix::analysis
