#include "engine/Parameters.h"

#include <algorithm>
#include <cmath>

#include "engine/FreeGlobals.h"
#include "engine/Function.h"
#include "util/NumberText.h"

namespace curvix {

namespace {

constexpr long double kDefaultHalfRange = 10.0L;
constexpr long double kDefaultSteps = 200.0L;

// The number of steps from minimum to maximum, rounded up. With a step above 0 it is below 1,
// beyond any limit or not a number for every range or step that makes no slider: an empty or
// reversed range, or a range or step that is not finite.
long double StepCount(const Parameter& parameter) {
    return std::ceil((parameter.maximum - parameter.minimum) / parameter.step);
}

} // namespace

Parameter Parameter::For(const std::string& name, long double value) {
    Parameter parameter;
    parameter.name = name;
    parameter.value = value;
    const bool wide = std::isfinite(value) && std::fabs(value) > kDefaultHalfRange;
    const long double centre = wide ? value : 0.0L;
    const long double half = wide ? std::fabs(value) : kDefaultHalfRange;
    parameter.minimum = centre - half;
    parameter.maximum = centre + half;
    parameter.step = (parameter.maximum - parameter.minimum) / kDefaultSteps;
    return parameter;
}

bool Parameter::RangeIsUsable() const {
    const long double steps = StepCount(*this);
    return step > 0.0L && steps >= 1.0L &&
           steps <= static_cast<long double>(kMaxParameterPositions - 1);
}

std::int64_t Parameter::Positions() const {
    if (!RangeIsUsable())
        return 1;
    return static_cast<std::int64_t>(StepCount(*this)) + 1;
}

long double Parameter::ValueAt(std::int64_t position) const {
    const std::int64_t last = Positions() - 1;
    if (position >= last)
        return last == 0 ? value : maximum;
    if (position <= 0)
        return minimum;
    // The sum carries the binary rounding of the step (0.05 has no exact form), which would show
    // 0.5 + 42 * 0.05 as 2.6000000000000000001 and -1 + 10 * 0.1 as 5.4E-20. The slider stands
    // for the decimal numbers of the range, so the sum is rounded to 18 significant digits of
    // the range's largest magnitude: far more than a million positions tell apart, and fewer
    // than the rounding disturbs.
    const long double sum = minimum + static_cast<long double>(position) * step;
    const long double scale = std::max({std::fabs(minimum), std::fabs(maximum), step});
    if (sum == 0.0L)
        return 0.0L;
    const int digits = 18 + static_cast<int>(std::floor(std::log10(std::fabs(sum)))) -
                       static_cast<int>(std::floor(std::log10(scale)));
    if (digits < 1)
        return 0.0L;
    return ParseReal(FormatGeneral(sum, std::min(digits, 21))).value_or(sum);
}

std::int64_t Parameter::PositionOf(long double target) const {
    const std::int64_t last = Positions() - 1;
    if (last == 0 || !(target > minimum))
        return 0;
    if (!(target < maximum))
        return last;
    const auto nearest = static_cast<std::int64_t>(std::llround((target - minimum) / step));
    return std::clamp<std::int64_t>(nearest, 0, last);
}

Parameter* ParameterSet::Find(const std::string& name) {
    const auto found = std::ranges::find(entries, name, &Parameter::name);
    return found == entries.end() ? nullptr : &*found;
}

Parameter& ParameterSet::Entry(const std::string& name) {
    if (Parameter* parameter = Find(name))
        return *parameter;
    return entries.emplace_back(Parameter::For(name, globalVars.Get(name.substr(1))));
}

std::vector<Parameter> ParameterSet::InUse(std::span<MathFunc* const> functions) const {
    std::vector<Parameter> used;
    if (entries.empty())
        return used;
    const std::vector<std::string> free = FreeGlobals(functions);
    for (const Parameter& parameter : entries)
        if (std::find(free.begin(), free.end(), parameter.name) != free.end())
            used.push_back(parameter);
    return used;
}

void ParameterSet::Apply(std::span<MathFunc* const> functions) const {
    for (const Parameter& parameter : InUse(functions))
        globalVars.Set(parameter.name.substr(1), parameter.value);
}

} // namespace curvix
