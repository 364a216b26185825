#pragma once
// What the searches evaluate: one function, or the difference of two, through the engine's
// evaluation of single arguments and of sequences. A value that is undefined, infinite or not a
// number counts as undefined: none of them can bracket a root or an extremum.

#include <vector>

namespace curvix {
class MathFunc;
}

namespace curvix::analysis {

class Target {
public:
    virtual ~Target() = default;
    // The value at x; false when undefined there.
    virtual bool At(long double x, long double& value) = 0;
    // The values at every x, in order; defined[i] false where undefined.
    virtual void Sample(const std::vector<long double>& xs, std::vector<long double>& values,
                        std::vector<bool>& defined) = 0;
};

class FunctionTarget final : public Target {
public:
    explicit FunctionTarget(MathFunc& function) : function(function) {}
    bool At(long double x, long double& value) override;
    void Sample(const std::vector<long double>& xs, std::vector<long double>& values,
                std::vector<bool>& defined) override;

private:
    MathFunc& function;
};

// first - second, defined where both are.
class DifferenceTarget final : public Target {
public:
    DifferenceTarget(MathFunc& first, MathFunc& second) : first(first), second(second) {}
    bool At(long double x, long double& value) override;
    void Sample(const std::vector<long double>& xs, std::vector<long double>& values,
                std::vector<bool>& defined) override;

private:
    FunctionTarget first;
    FunctionTarget second;
};

} // namespace curvix::analysis
