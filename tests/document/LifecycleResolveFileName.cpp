// Finding the command-line document: exact name, other case, wildcards, folders, and the name
// taken from the raw argument.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "document/ResolveFileName.h"

namespace curvix {
namespace {

class ResolveFileNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/curvix-resolve-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
        Touch("Plot Sheet.PVX");
        Touch("other.pvx");
        std::filesystem::create_directory(folder + "Folder.pvx");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Touch(const std::string& name) { std::ofstream(folder + name) << "x"; }

    std::string folder;
};

TEST_F(ResolveFileNameTest, FindsTheStoredName) {
    struct Case {
        const char* label;
        const char* asked;
        const char* expected; // relative to the folder; empty: not found
    };
    const Case cases[] = {
        {"exact name", "Plot Sheet.PVX", "Plot Sheet.PVX"},
        {"other case gives the stored case", "plot sheet.pvx", "Plot Sheet.PVX"},
        {"star wildcard", "plot*.pvx", "Plot Sheet.PVX"},
        {"question mark wildcard", "OTHER.pv?", "other.pvx"},
        {"first match in alphabetical order, case aside", "*t*.pvx", "other.pvx"},
        // A folder is found like a file; opening it is what fails.
        {"a folder in other case", "folder.pvx", "Folder.pvx"},
        {"a folder by its exact name", "Folder.pvx", "Folder.pvx"},
        {"missing file", "missing.pvx", ""},
        {"wildcard matching nothing", "*.txt", ""},
        {"empty name", "", ""},
    };
    for (const Case& c : cases) {
        const std::string expected = *c.expected ? folder + c.expected : std::string();
        EXPECT_EQ(ResolveFileName(folder + c.asked), expected) << c.label;
    }
}

TEST_F(ResolveFileNameTest, LettersBeyondAscii) {
    Touch("\xC3\x9C"
          "bung.pvx"); // "Übung.pvx"
    Touch("\xD0\x93"
          "\xD1\x80"
          "a.pvx"); // "Гра.pvx"
    struct Case {
        const char* label;
        const char* asked;
        const char* expected;
    };
    const Case cases[] = {
        {"accented capital",
         "\xC3\xBC"
         "BUNG.PVX",
         "\xC3\x9C"
         "bung.pvx"},
        {"cyrillic",
         "\xD0\xB3\xD0\xA0"
         "A.pvx",
         "\xD0\x93"
         "\xD1\x80"
         "a.pvx"},
        {"question mark is one letter, not one byte", "?bung.pvx",
         "\xC3\x9C"
         "bung.pvx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveFileName(folder + c.asked), folder + c.expected) << c.label;
    }
}

TEST_F(ResolveFileNameTest, MissingFolderFindsNothing) {
    EXPECT_EQ(ResolveFileName(folder + "no such folder/other.pvx"), "");
}

TEST_F(ResolveFileNameTest, NameWithoutFolderIsLookedUpInTheWorkingFolder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const std::string found = ResolveFileName("OTHER.PVX");
    std::filesystem::current_path(previous);
    EXPECT_EQ(found, "other.pvx");
}

TEST(MatchesFileName, WildcardsAndCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*", "", true},
        {"?", "", false},
        {"A?C", "abc", true},
        {"abc", "abcd", false},
        {"*.PVX", "x.pvx.pvx", true},
        {"[ab]", "a", false},
        {"[ab]", "[AB]", true},
        {"**a", "ba", true},
        {"\xC3\xA9*", "\xC3\x89t\xC3\xA9", true},
        {"?t?", "\xC3\x89t\xC3\xA9", true},
        {"??t", "\xC3\x89t", false},
        {"\xC3\xBF", "\xC5\xB8", true}, // ÿ and Ÿ
        {"\xCF\x82", "\xCE\xA3", true}, // final sigma and capital sigma
        {"\xFF?", "\xFF\xFE", true},    // bytes that are no UTF-8 stand for themselves
        {"\xFF", "\xFE", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesFileName(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
    }
}

} // namespace
} // namespace curvix
