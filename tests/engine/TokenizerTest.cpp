// GetToken: whitespace, separators, comments, numbers with exponents, and what stays in rest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Function.h"

namespace curvix {
namespace {

struct OneTokenCase {
    const char* name;
    std::string input;
    std::string token;
    std::string rest;
};

TEST(GetToken, TakesOneTokenAndLeavesTheRest) {
    const OneTokenCase cases[] = {
        {"name before operator", "abc+d", "abc", "+d"},
        {"operator alone", "+d", "+", "d"},
        {"leading whitespace skipped", " \t\n x=1", "x", "=1"},
        {"space ends a name and stays", "ab cd", "ab", " cd"},
        {"tab ends a name", "ab\tcd", "ab", "\tcd"},
        {"line feed ends a name", "ab\ncd", "ab", "\ncd"},
        {"carriage return ends a statement", "\r\ny=1", "", "\ny=1"},
        {"semicolon ends a statement", ";y=1", "", "y=1"},
        {"comma is a token", ",x)", ",", "x)"},
        {"opening parenthesis", "(x)", "(", "x)"},
        {"closing parenthesis", ")+1", ")", "+1"},
        {"at sign", "@x", "@", "x"},
        {"caret", "^2", "^", "2"},
        {"upper case lowered", "SIN(X)", "sin", "(X)"},
        {"mixed case lowered", "ArcTanH x", "arctanh", " x"},
        {"end of text takes everything", "xyz", "xyz", ""},
        {"whitespace only gives empty token", "  \t", "", ""},
        {"empty text", "", "", ""},
        {"negative exponent is one token", "1e-5+x", "1e-5", "+x"},
        {"negative exponent upper case", "1E-5)", "1e-5", ")"},
        {"decimal with negative exponent", "2.5e-3*x", "2.5e-3", "*x"},
        {"positive exponent splits", "1e+3", "1e", "+3"},
        {"exponent needs leading digit", ".5e-3", ".5e", "-3"},
        {"name ending in e splits at minus", "be-1", "be", "-1"},
        {"digit-led name ending in e keeps minus", "2be-1", "2be-1", ""},
        {"minus not after e ends number", "2x-1", "2x", "-1"},
        {"second minus ends the number", "1e--5", "1e-", "-5"},
        {"comment right after token", "x// note\r\ny=1", "x", "\r\ny=1"},
        {"comment without line end", "x// note", "x", "\r"},
        {"comment at start", "// y=x\r\nz", "", "\r\nz"},
        {"comment after whitespace", "  // only", "", "\r"},
        {"single slash is division", "/2", "/", "2"},
        {"slash after name is separator", "a/b", "a", "/b"},
    };
    for (const OneTokenCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::string_view rest = row.input;
        EXPECT_EQ(GetToken(rest), row.token);
        EXPECT_EQ(std::string(rest), row.rest);
    }
}

std::vector<std::string> AllTokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string_view rest = text;
    while (!rest.empty())
        tokens.push_back(GetToken(rest));
    return tokens;
}

struct SequenceCase {
    const char* name;
    std::string input;
    std::vector<std::string> tokens;
};

TEST(GetToken, SplitsWholeDefinitions) {
    const SequenceCase cases[] = {
        {"assignment", "y=x^2", {"y", "=", "x", "^", "2"}},
        {"spaces around everything", " y = sin ( x ) ", {"y", "=", "sin", "(", "x", ")", ""}},
        {"statements by semicolon", "a=1;y=a", {"a", "=", "1", "", "y", "=", "a"}},
        {"statements by line", "a=1\r\ny=a", {"a", "=", "1", "", "y", "=", "a"}},
        {"trailing comment", "y=x // note", {"y", "=", "x", "", ""}},
        {"comment line then statement", "// c\r\ny=1", {"", "", "y", "=", "1"}},
        {"comment glued to number", "y=2// c", {"y", "=", "2", ""}},
        {"arguments", "atan2(1,x)", {"atan2", "(", "1", ",", "x", ")"}},
        {"exponent inside expression", "y=1e-3*x", {"y", "=", "1e-3", "*", "x"}},
        {"empty argument list", "f1()", {"f1", "(", ")"}},
        {"underscore names", "_a=_B", {"_a", "=", "_b"}},
        {"default text of f1", "// Function 1\r\n\r\ny=x", {"", "", "", "y", "=", "x"}},
    };
    for (const SequenceCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AllTokens(row.input), row.tokens);
    }
}

} // namespace
} // namespace curvix
