#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "plot/Plotter.h"

namespace curvix {
namespace {

constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();

struct PixelCase {
    const char* name;
    long double position;
    std::int32_t pixel;
};

class PixelOfPosition : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelOfPosition, TruncatesTheHalfUpAndClamps) {
    EXPECT_EQ(PixelOf(GetParam().position), GetParam().pixel);
}

INSTANTIATE_TEST_SUITE_P(
    Plot, PixelOfPosition,
    ::testing::Values(
        PixelCase{"HalfRoundsUp", 0.5L, 1}, PixelCase{"MinusHalfIsZero", -0.5L, 0},
        PixelCase{"TruncatesTowardZero", -0.6L, 0}, PixelCase{"NegativeHalf", -1.5L, -1},
        PixelCase{"LastInRange", 2147483646.5L, kHighest},
        PixelCase{"JustBelowTheTop", 2147483647.25L, kHighest},
        PixelCase{"TopOfTheRange", 2147483647.5L, kHighest},
        PixelCase{"FirstInRange", -2147483648.5L, kLowest},
        PixelCase{"JustBelowTheBottom", -2147483649.0L, kLowest},
        PixelCase{"FarAboveIn64Bits", 1e18L, kHighest},
        PixelCase{"FarBelowIn64Bits", -1e18L, kLowest},
        PixelCase{"AboveThe64BitRange", 9.3e18L, kHighest},
        PixelCase{"BottomOfThe64BitRange", -9223372036854775808.5L, kLowest},
        PixelCase{"BelowThe64BitRange", -9.3e18L, kLowest},
        PixelCase{"HugeExtended", 1e4000L, kHighest},
        PixelCase{"HugeNegativeExtended", -1e4000L, kLowest},
        PixelCase{"Infinity", std::numeric_limits<long double>::infinity(), kHighest},
        PixelCase{"MinusInfinity", -std::numeric_limits<long double>::infinity(), kLowest},
        PixelCase{"NotANumber", std::numeric_limits<long double>::quiet_NaN(), kLowest}),
    [](const auto& info) { return std::string(info.param.name); });

// The grid's floor must be std::floor's to the last bit, the sign of a zero included.
TEST(FloorOf, IsTheStandardFloor) {
    const long double values[] = {0.0L,
                                  -0.0L,
                                  0.3L,
                                  -0.3L,
                                  1.0L,
                                  -1.0L,
                                  -1.5L,
                                  2.5L,
                                  1e-4000L,
                                  -1e-4000L,
                                  1e18L + 0.5L,
                                  -1e18L - 0.25L,
                                  -4611686018427387904.5L,
                                  9223372036854775807.0L,
                                  -9223372036854775807.0L,
                                  -9223372036854775808.0L,
                                  9223372036854775808.0L,
                                  1.5e19L,
                                  -1.5e19L,
                                  1e4000L,
                                  -1e4000L,
                                  std::numeric_limits<long double>::infinity(),
                                  -std::numeric_limits<long double>::infinity()};
    for (long double value : values) {
        const long double expected = std::floor(value), got = FloorOf(value);
        EXPECT_EQ(std::memcmp(&got, &expected, 10), 0) << static_cast<double>(value);
    }
    EXPECT_TRUE(std::isnan(FloorOf(std::numeric_limits<long double>::quiet_NaN())));
}

} // namespace
} // namespace curvix
