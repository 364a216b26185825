// FormatExact: the fewest digits that read back as the very same extended real.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/NumberText.h"

namespace curvix {
namespace {

TEST(FormatExact, ShortestTextThatReadsBackExactly) {
    struct Case {
        long double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0L, "0"},
        {0.5L, "0.5"},
        {0.1L, "0.1"},
        {-2.75L, "-2.75"},
        {3.0L, "3"},
        {10.0L, "10"},
        {-200.0L, "-200"},
        {123456789012345.0L, "123456789012345"},
        {1e20L, "1E20"},
        {1e-9L, "1E-9"},
        {1.0L / 3.0L, "0.33333333333333333334"},
        {static_cast<long double>(0.1), "0.10000000000000000555"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(FormatExact(row.value), row.text);
    EXPECT_EQ(FormatExact(2.5L, ','), "2,5");
}

TEST(FormatExact, EveryBitSurvives) {
    const long double values[] = {
        std::nextafter(1.0L, 2.0L),
        std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::denorm_min(),
        -std::numeric_limits<long double>::min(),
        3.141592653589793238462643383279L,
    };
    for (long double value : values) {
        const std::optional<long double> back = ParseReal(FormatExact(value));
        ASSERT_TRUE(back.has_value()) << FormatExact(value);
        EXPECT_EQ(*back, value) << FormatExact(value);
    }
}

} // namespace
} // namespace curvix
