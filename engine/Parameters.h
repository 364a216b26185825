#pragma once
// Parameters: settings of free globals (engine/FreeGlobals.h) that the user turns by hand. Each
// has its value, the range of its slider with a step, and the speed of a sweep. The value is
// given to the global before every drawing, so a definition that never assigns it keeps seeing
// it; a setting whose name is no longer a free global is kept but not given.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace curvix {

class MathFunc;

struct Parameter {
    std::string name; // as definitions write it: lower case, with the "_"
    long double value = 0.0L;
    long double minimum = -10.0L;
    long double maximum = 10.0L;
    long double step = 0.1L;
    long double speed = 25.0L; // steps per second while it sweeps

    // A setting for a global that now holds value: the range -10 to 10, or one wide enough
    // around the value, in 200 steps.
    static Parameter For(const std::string& name, long double value);

    // The slider's positions: minimum + i * step for i from 0 to Positions() - 1, the last one
    // being the maximum itself. 1 when the range or the step does not make a slider.
    std::int64_t Positions() const;
    long double ValueAt(std::int64_t position) const;
    // The position nearest to value, the ends for values beyond them.
    std::int64_t PositionOf(long double value) const;
    // Whether minimum < maximum and the step divides the range into at most maxPositions steps.
    bool RangeIsUsable() const;

    bool operator==(const Parameter&) const = default;
};

// The most positions a slider takes.
inline constexpr std::int64_t kMaxParameterPositions = 1'000'000;

class ParameterSet {
public:
    std::vector<Parameter> entries; // in the order they were made

    Parameter* Find(const std::string& name);
    // The setting of name, made from the global's current value when there is none yet.
    Parameter& Entry(const std::string& name);
    bool Empty() const { return entries.empty(); }
    void Clear() { entries.clear(); }

    // The settings whose names are free globals of these functions, in the order of entries.
    std::vector<Parameter> InUse(std::span<MathFunc* const> functions) const;
    // Gives each setting in use its global.
    void Apply(std::span<MathFunc* const> functions) const;
};

} // namespace curvix
