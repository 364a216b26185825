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

// Only for a >= 1.
inline long double Arcosh(long double a) {
    if (a > 1e10L)
        return kLn2 + std::log(a);
    return std::log(a + std::sqrt((a - 1) * (a + 1)));
}

inline long double Artanh(long double a) {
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

// Gives result its value, always true: a case whose tests decide it is one statement, and in
// "tests && Yields(f(a), result)" the library is called only for an argument that passed them.
[[gnu::always_inline]] inline bool Yields(long double value, long double& result) {
    result = value;
    return true;
}

// 1 / value, undefined where value is 0.
[[gnu::always_inline]] inline bool Reciprocal(long double value, long double& result) {
    return value != 0 && Yields(1 / value, result);
}

[[gnu::always_inline]] inline bool BuiltinValue(std::uint8_t op, long double a, long double b,
                                                long double& result) {
    switch (op) {
    case opAtan2:
        return (a != 0 || b != 0) && Yields(std::atan2(b, a), result);
    case opSin:
        return Yields(builtin::Sin(a), result);
    case opCos:
        return Yields(builtin::Cos(a), result);
    case opTan:
        return Yields(builtin::Tan(a), result);
    case opCosec:
        return Reciprocal(builtin::Sin(a), result);
    case opSec:
        return Reciprocal(builtin::Cos(a), result);
    case opCot:
        return Reciprocal(builtin::Tan(a), result);
    case opArcsin:
        return a >= -1 && a <= 1 && Yields(std::asin(a), result);
    case opArccos:
        return a >= -1 && a <= 1 && Yields(std::acos(a), result);
    case opArctan:
        return Yields(std::atan(a), result);
    case opArccosec:
        return (a <= -1 || a >= 1) && Yields(std::asin(1 / a), result);
    case opArcsec:
        return (a <= -1 || a >= 1) && Yields(std::acos(1 / a), result);
    case opArccot:
        if (a == 0)
            return Yields(builtin::kHalfPi, result);
        result = std::atan(1 / a);
        if (result < 0)
            result += builtin::kPi;
        return true;
    case opSinh:
        return Yields(std::sinh(a), result);
    case opCosh:
        return Yields(std::cosh(a), result);
    case opTanh:
        return Yields(std::tanh(a), result);
    case opCosech:
        return a != 0 && Yields(1 / std::sinh(a), result);
    case opSech:
        return Yields(1 / std::cosh(a), result);
    case opCoth:
        return a != 0 && Yields(1 / std::tanh(a), result);
    case opArcsinh:
        return Yields(builtin::Arsinh(a), result);
    case opArccosh:
        return a >= 1 && Yields(builtin::Arcosh(a), result);
    case opArctanh:
        return a >= -1 && a <= 1 && Yields(builtin::Artanh(a), result);
    case opArccosech:
        return a != 0 && Yields(builtin::Arsinh(1 / a), result);
    case opArcsech:
        return a > 0 && a <= 1 && Yields(builtin::Arcosh(1 / a), result);
    case opArccoth:
        return (a < -1 || a > 1) && Yields(builtin::Artanh(1 / a), result);
    case opSqrt:
        return a >= 0 && Yields(std::sqrt(a), result);
    case opExp:
        return Yields(std::exp(a), result);
    case opLn:
        return a > 0 && Yields(std::log(a), result);
    case opLog10:
        return a > 0 && Yields(std::log10(a), result);
    case opLog2:
        return a > 0 && Yields(std::log2(a), result);
    case opAbs:
        return Yields(std::fabs(a), result);
    case opFloor:
        return Yields(std::floor(a), result);
    case opSign:
        return Yields(a < 0 ? -1.0L : (a > 0 ? 1.0L : a), result);
    case opCeil:
        return Yields(std::ceil(a), result);
    case opFrac:
        return Yields(a - std::floor(a), result);
    default:
        return false;
    }
}

// The biased exponent of a, read from its bits, with its significand (the integer bit included).
[[gnu::always_inline]] inline int BiasedExponent(long double a, std::uint64_t& significand) {
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &a, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&a) + 8,
                sizeof signAndExponent);
    return signAndExponent & 0x7FFF;
}

// Whether a is a whole number, read from its bits: floor() on an extended real switches the x87
// rounding mode twice, which costs more than the whole power it guards. NaN and infinities follow
// floor(a) == a: infinities are whole, NaN is not.
[[gnu::always_inline]] inline bool IsWhole(long double a) {
    std::uint64_t significand;
    const int biased = BiasedExponent(a, significand);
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
    const int exponent = BiasedExponent(a, significand) - 16383;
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
    result = negative ? 1 / power : power;
    return !(std::isfinite(base) && (!std::isfinite(power) || !std::isfinite(result)));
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
