#pragma once
// The built-in functions and the integer power as inline code, so that the postfix evaluator and
// the program's interpreter compute exactly the same values with the same library calls. Every
// restricted function tests its argument before it calls the maths library, so the library never
// takes its error path for a domain error.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/OperatorTable.h"

namespace curvix {
namespace builtin {

// The language's pi and pi/2: double-precision values held in extended reals.
inline constexpr long double kPi = 3.141592653589793;
inline constexpr long double kHalfPi = 1.5707963267948966;
inline constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
inline constexpr long double kArtanhOfOne = 1.1e4932L;
inline constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

inline long double Arsinh(long double a) {
    if (a == 0)
        return 0;
    long double magnitude = std::fabs(a);
    long double result;
    if (magnitude > 1e10L) {
        result = kLn2 + std::log(magnitude);
    } else {
        long double square = magnitude * magnitude;
        result = std::log1p(magnitude + square / (std::sqrt(square + 1) + 1));
    }
    return a < 0 ? -result : result;
}

inline long double Arcosh(long double a) {
    if (a <= 1)
        return 0;
    if (a > 1e10L)
        return kLn2 + std::log(a);
    return std::log(a + std::sqrt((a - 1) * (a + 1)));
}

inline long double Artanh(long double a) {
    if (a == 0)
        return 0;
    long double magnitude = std::fabs(a);
    long double result =
        magnitude >= 1 ? kArtanhOfOne : 0.5L * std::log1p(2 * magnitude / (1 - magnitude));
    return a < 0 ? -result : result;
}

// Trigonometric functions of an infinite argument have no value; answering directly keeps the
// library off its error path.
inline long double Sin(long double a) {
    return std::isinf(a) ? kNaN : std::sin(a);
}
inline long double Cos(long double a) {
    return std::isinf(a) ? kNaN : std::cos(a);
}
inline long double Tan(long double a) {
    return std::isinf(a) ? kNaN : std::tan(a);
}

} // namespace builtin

[[gnu::always_inline]] inline bool BuiltinValue(std::uint8_t op, long double a, long double b,
                                                long double& result) {
    switch (op) {
    case opAtan2:
        if (a == 0 && b == 0)
            return false;
        result = std::atan2(b, a);
        return true;
    case opSin:
        result = builtin::Sin(a);
        return true;
    case opCos:
        result = builtin::Cos(a);
        return true;
    case opTan:
        result = builtin::Tan(a);
        return true;
    case opCosec: {
        long double s = builtin::Sin(a);
        if (s == 0)
            return false;
        result = 1 / s;
        return true;
    }
    case opSec: {
        long double c = builtin::Cos(a);
        if (c == 0)
            return false;
        result = 1 / c;
        return true;
    }
    case opCot: {
        long double t = builtin::Tan(a);
        if (t == 0)
            return false;
        result = 1 / t;
        return true;
    }
    case opArcsin:
        if (!(a >= -1 && a <= 1))
            return false;
        result = std::asin(a);
        return true;
    case opArccos:
        if (!(a >= -1 && a <= 1))
            return false;
        result = std::acos(a);
        return true;
    case opArctan:
        result = std::atan(a);
        return true;
    case opArccosec:
        if (!(a <= -1 || a >= 1))
            return false;
        result = std::asin(1 / a);
        return true;
    case opArcsec:
        if (!(a <= -1 || a >= 1))
            return false;
        result = std::acos(1 / a);
        return true;
    case opArccot:
        if (a == 0) {
            result = builtin::kHalfPi;
        } else {
            result = std::atan(1 / a);
            if (result < 0)
                result += builtin::kPi;
        }
        return true;
    case opSinh:
        result = std::sinh(a);
        return true;
    case opCosh:
        result = std::cosh(a);
        return true;
    case opTanh:
        result = std::tanh(a);
        return true;
    case opCosech:
        if (a == 0)
            return false;
        result = 1 / std::sinh(a);
        return true;
    case opSech:
        result = 1 / std::cosh(a);
        return true;
    case opCoth:
        if (a == 0)
            return false;
        result = 1 / std::tanh(a);
        return true;
    case opArcsinh:
        result = builtin::Arsinh(a);
        return true;
    case opArccosh:
        if (!(a >= 1))
            return false;
        result = builtin::Arcosh(a);
        return true;
    case opArctanh:
        if (!(a >= -1 && a <= 1))
            return false;
        result = builtin::Artanh(a);
        return true;
    case opArccosech:
        if (a == 0)
            return false;
        result = builtin::Arsinh(1 / a);
        return true;
    case opArcsech:
        if (!(a > 0 && a <= 1))
            return false;
        result = builtin::Arcosh(1 / a);
        return true;
    case opArccoth:
        if (!(a < -1 || a > 1))
            return false;
        result = builtin::Artanh(1 / a);
        return true;
    case opSqrt:
        if (!(a >= 0))
            return false;
        result = std::sqrt(a);
        return true;
    case opExp:
        result = std::exp(a);
        return true;
    case opLn:
        if (!(a > 0))
            return false;
        result = std::log(a);
        return true;
    case opLog10:
        if (!(a > 0))
            return false;
        result = std::log10(a);
        return true;
    case opLog2:
        if (!(a > 0))
            return false;
        result = std::log2(a);
        return true;
    case opAbs:
        result = std::fabs(a);
        return true;
    case opFloor:
        result = std::floor(a);
        return true;
    case opSign:
        result = a < 0 ? -1.0L : (a > 0 ? 1.0L : a);
        return true;
    case opCeil:
        result = std::ceil(a);
        return true;
    case opFrac:
        result = a - std::floor(a);
        return true;
    default:
        return false;
    }
}

// Whether a is a whole number, read from its bits: floor() on an extended real switches the x87
// rounding mode twice, which costs more than the whole power it guards. NaN and infinities follow
// floor(a) == a: infinities are whole, NaN is not.
[[gnu::always_inline]] inline bool IsWhole(long double a) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &a, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&a) + 8,
                sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    constexpr std::uint64_t integerBit = 1ULL << 63;
    if (biased == 0x7FFF)
        return significand == integerBit; // infinity; NaN and invalid encodings are not whole
    if (biased == 0)
        return significand == 0; // zero; denormals are tiny
    if ((significand & integerBit) == 0)
        return false; // an unnormal, which the x87 treats as not a number
    const int exponent = biased - 16383;
    if (exponent < 0)
        return false;
    if (exponent >= 63)
        return true;
    return (significand << (exponent + 1)) == 0;
}

// |a| of a whole a below 2^32, without a trip through the x87 control word.
[[gnu::always_inline]] inline std::uint32_t WholeMagnitude(long double a) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &a, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&a) + 8,
                sizeof signAndExponent);
    const int exponent = (signAndExponent & 0x7FFF) - 16383;
    if (significand == 0 || exponent < 0)
        return 0;
    return static_cast<std::uint32_t>(significand >> (63 - exponent));
}

// B raised to a whole exponent of magnitude bits by repeated squaring; the square is not taken
// past the last bit, so only a product the result needs can overflow. For x^2 this is exactly
// x*x. False when computing it faults: an overflow from a finite base, in the product or in the
// reciprocal (also of a zero that the squaring underflowed to).
[[gnu::always_inline]] inline bool PowerByInteger(long double base, std::uint32_t bits,
                                                  bool negative, long double& result) {
    long double power = 1;
    long double square = base;
    for (;;) {
        if (bits & 1U)
            power *= square;
        bits >>= 1;
        if (bits == 0)
            break;
        square *= square;
    }
    long double value = negative ? 1 / power : power;
    result = value;
    return !(std::isfinite(base) && (!std::isfinite(power) || !std::isfinite(value)));
}

// x^2 for a constant exponent 2: repeated squaring makes 1 * (x * x), which is exactly x * x
// (also +0 for a base of -0, as "0 to a positive power is 0" gives). False when it overflows.
[[gnu::always_inline]] inline bool SquarePower(long double base, long double& result) {
    result = base * base;
    return !(std::isfinite(base) && !std::isfinite(result));
}

// "^" with a constant whole exponent other than 0, of magnitude bits: 0 to a positive power is 0,
// to a negative one undefined. False when undefined.
[[gnu::always_inline]] inline bool WholePower(long double base, std::uint32_t bits, bool negative,
                                              long double& result) {
    if (base == 0) {
        result = 0;
        return !negative;
    }
    return PowerByInteger(base, bits, negative, result);
}

} // namespace curvix
