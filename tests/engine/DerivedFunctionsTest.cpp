// What the function list shows of a definition, and the names of derived functions.

#include <gtest/gtest.h>
#include <set>

#include "engine/DerivedFunctions.h"

namespace curvix::testing {
namespace {

TEST(FirstStatement, SkipsCommentsAndEmptyStatements) {
    struct Case {
        const char* text;
        const char* first;
    } cases[] = {
        {"// Function 1\r\n\r\ny=x", "y=x"},
        {"  a=2 ; y=a*x", "a=2"},
        {";;\r\n  y=sin(x) // note\r\ny=2", "y=sin(x)"},
        {"// y=x; y=2\r\ny=3", "y=3"},
        {"y=x//", "y=x"},
        {"// only a comment", ""},
        {"", ""},
        {"\r\n\r\n", ""},
        {"y=1\n", "y=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstStatement(c.text), c.first) << c.text;
}

TEST(DerivedName, MarksTheKindAndAvoidsNamesInUse) {
    std::set<std::string> names{"f1", "f1'", "f1' 2",
                                "\xE2\x88\xAB"
                                "g"};
    const auto taken = [&names](const std::string& name) { return names.count(name) > 0; };
    EXPECT_EQ(DerivedName("f2", pmDifferentiate, taken), "f2'");
    EXPECT_EQ(DerivedName("f1", pmDifferentiate, taken), "f1' 3");
    EXPECT_EQ(DerivedName("f1", pmIntegrate, taken), "\xE2\x88\xAB"
                                                     "f1");
    EXPECT_EQ(DerivedName("g", pmIntegrate, taken), "\xE2\x88\xAB"
                                                    "g 2");
    EXPECT_EQ(DerivedName("f1'", pmDifferentiate, taken), "f1''");
    EXPECT_EQ(CallingDefinition("f1"), "y=f1(x)");
}

} // namespace
} // namespace curvix::testing
