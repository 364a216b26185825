#pragma once
// What evaluating some functions can change, saved so that it can be put back exactly: the
// variables of the functions and of every function they call, directly or not, the global
// variables and evalError. Evaluating outside the picture (analysis, tables) brackets its work
// with one, so that the next picture sees the variables as the last one left them.

#include <utility>
#include <vector>

namespace curvix {

class MathFunc;
class UserVars;
struct Variable;

class EvaluationSnapshot {
public:
    explicit EvaluationSnapshot(const std::vector<MathFunc*>& functions);
    EvaluationSnapshot(const EvaluationSnapshot&) = delete;
    EvaluationSnapshot& operator=(const EvaluationSnapshot&) = delete;

    // Every saved variable holds its saved value again, is set or unset as it was, and the
    // stores list their variables in the saved order; variables made since read as unset.
    void Restore() const;

private:
    std::vector<UserVars*> stores;
    // The set variables of the stores in order and their values: every other slot holds the value
    // its name reads as while unset, so that the work goes with the variables set, not with every
    // name ever seen.
    std::vector<std::pair<Variable*, long double>> variables;
    bool savedEvalError;
};

} // namespace curvix
