// The window and curvix-cli take the locale's decimal point for numbers only where every number
// reader here can take it back.

#include "util/NumberText.h"

#include <gtest/gtest.h>

namespace curvix {
namespace {

TEST(DecimalSeparator, OnePlainCharacterOrThePoint) {
    struct Case {
        const char* label;
        const char* localePoint;
        char separator;
    } cases[] = {
        {"point", ".", '.'},
        {"comma", ",", ','},
        {"Arabic decimal separator, two bytes of UTF-8", "\xD9\xAB", '.'},
        {"a single byte above ASCII", "\xAB", '.'},
        {"nothing", "", '.'},
        {"two characters", ",.", '.'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsableDecimalSeparator(c.localePoint), c.separator) << c.label;
}

} // namespace
} // namespace curvix
