#pragma once
// Extended reals as ordered integers: adjacent values have adjacent keys, so halving the keys of
// a bracket narrows it to two neighbouring values in at most 80 steps, whatever the magnitudes.

#include <cstdint>
#include <cstring>

namespace curvix::analysis {

using RealKey = __int128;

inline RealKey KeyOf(long double x) {
    const bool negative = x < 0;
    if (negative)
        x = -x;
    std::uint64_t mantissa = 0;
    std::uint16_t exponent = 0;
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&exponent, bytes + 8, 2);
    exponent &= 0x7FFF;
    // A subnormal has exponent 0 and no integer bit, so it continues below the normal numbers.
    const RealKey key = (static_cast<RealKey>(exponent) << 63) | (mantissa & 0x7FFFFFFFFFFFFFFFULL);
    return negative ? -key : key;
}

inline long double RealOf(RealKey key) {
    const bool negative = key < 0;
    if (negative)
        key = -key;
    const auto exponent = static_cast<std::uint16_t>(key >> 63);
    std::uint64_t mantissa = static_cast<std::uint64_t>(key) & 0x7FFFFFFFFFFFFFFFULL;
    if (exponent != 0)
        mantissa |= 0x8000000000000000ULL;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &exponent, 2);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return negative ? -x : x;
}

} // namespace curvix::analysis
