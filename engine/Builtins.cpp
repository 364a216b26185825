// The built-in functions and the power, out of line for the postfix evaluator.

#include <cfenv>

#include "engine/BuiltinMath.h"
#include "engine/Function.h"

namespace curvix {

bool BuiltinResult(std::uint8_t op, long double a, long double b, long double& result) {
    return BuiltinValue(op, a, b, result);
}

bool PowerOperator(long double base, long double exponent, long double& result) {
    if ((base < 0 && !IsWhole(exponent)) || (base == 0 && exponent <= 0))
        return false;
    return Power(base, exponent, result);
}

bool Power(long double base, long double exponent, long double& result) {
    if (exponent == 0)
        return Yields(1, result);
    if (base == 0 && exponent > 0)
        return Yields(0, result);
    if (IsWhole(exponent) && std::fabs(exponent) <= 2147483647.0L)
        return PowerByInteger(base, WholeMagnitude(exponent), exponent < 0, result);
    // Clearing the flags stores and reloads the units' whole environment, which costs more than
    // the logarithm; testing them is cheap, and they are mostly clear already.
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0)
        std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    result = std::exp(exponent * std::log(base));
    return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) == 0;
}

} // namespace curvix
