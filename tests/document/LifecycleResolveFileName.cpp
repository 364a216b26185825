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
        {"first match in name order", "*.pvx", "Plot Sheet.PVX"},
        {"a folder never matches", "folder.pvx", ""},
        {"missing file", "missing.pvx", ""},
        {"wildcard matching nothing", "*.txt", ""},
        {"empty name", "", ""},
    };
    for (const Case& c : cases) {
        const std::string expected = *c.expected ? folder + c.expected : std::string();
        EXPECT_EQ(ResolveFileName(folder + c.asked), expected) << c.label;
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesFileName(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
    }
}

} // namespace
} // namespace curvix
