// The translation of definitions into postfix code, compared with disassembly listings.

#include <cmath>

#include "EngineTestSupport.h"

namespace curvix::testing {
namespace {

std::string Listing(const std::vector<std::string>& lines) {
    std::string listing;
    for (std::size_t i = 0; i < lines.size(); ++i)
        listing += std::to_string(i) + " " + lines[i] + "\n";
    return listing;
}

struct ListingCase {
    const char* name;
    std::string text;
    std::vector<std::string> code; // without the item numbers; empty: compiles to nothing
};

class Translator : public EngineTest {
protected:
    void ExpectListings(MathFunc& function, const std::vector<ListingCase>& cases) {
        for (const ListingCase& row : cases) {
            SCOPED_TRACE(std::string(row.name) + ": " + row.text);
            function.SetText(row.text);
            EXPECT_EQ(Disassemble(function.code), Listing(row.code));
            EXPECT_EQ(function.code.count, static_cast<std::int32_t>(row.code.size()));
        }
    }
};

TEST_F(Translator, ReordersIntoPostfix) {
    auto f1 = Make("");
    ExpectListings(
        *f1,
        {
            {"worked example",
             "y=x^2",
             {"name y", "name x", "number 2", "operator 6 ^", "operator 1 ="}},
            {"default text of f1",
             "// Function 1\r\n\r\ny=x",
             {"name y", "name x", "operator 1 ="}},
            {"default text of f3",
             "// Function 3\r\n\r\ny=3*x",
             {"name y", "number 3", "name x", "operator 4 *", "operator 1 ="}},
            {"right-assoc power",
             "y=2^3^2",
             {"name y", "number 2", "number 3", "number 2", "operator 6 ^", "operator 6 ^",
              "operator 1 ="}},
            {"left-assoc minus",
             "y=x-1-2",
             {"name y", "name x", "number 1", "operator 3 -", "number 2", "operator 3 -",
              "operator 1 ="}},
            {"product before sum",
             "y=1+2*x",
             {"name y", "number 1", "number 2", "name x", "operator 4 *", "operator 2 +",
              "operator 1 ="}},
            {"left-assoc division",
             "y=8/x/2",
             {"name y", "number 8", "name x", "operator 5 /", "number 2", "operator 5 /",
              "operator 1 ="}},
            {"unary minus below power",
             "y=-x^2",
             {"name y", "name x", "number 2", "operator 6 ^", "operator 9 unary -",
              "operator 1 ="}},
            {"prefix function binds tighter than power",
             "y=sin x^2",
             {"name y", "name x", "operator 11 sin", "number 2", "operator 6 ^", "operator 1 ="}},
            {"nested prefix functions",
             "y=sqrt abs x",
             {"name y", "name x", "operator 40 abs", "operator 35 sqrt", "operator 1 ="}},
            {"parenthesised unary minus",
             "y=2*(-x)",
             {"name y", "number 2", "name x", "operator 9 unary -", "operator 4 *",
              "operator 1 ="}},
            {"plus then unary minus",
             "y=2+-x",
             {"name y", "number 2", "name x", "operator 9 unary -", "operator 2 +",
              "operator 1 ="}},
            {"two minus signs cancel", "y=--x", {"name y", "name x", "operator 1 ="}},
            {"negation of negation",
             "y=-(-x)",
             {"name y", "name x", "operator 9 unary -", "operator 9 unary -", "operator 1 ="}},
            {"unary plus ignored", "y=+x", {"name y", "name x", "operator 1 ="}},
            {"positive exponent is a sum",
             "y=1e+3",
             {"name y", "number 1", "number 3", "operator 2 +", "operator 1 ="}},
            {"exponent needs a leading digit",
             "y=.5e-3",
             {"name y", "number 0.5", "number 3", "operator 3 -", "operator 1 ="}},
            {"digit-led token is its number", "y=2x", {"name y", "number 2", "operator 1 ="}},
            {"two arguments",
             "y=atan2(1, x)",
             {"name y", "number 1", "name x", "operator 7 atan2", "operator 1 ="}},
            {"arguments without a comma",
             "y=atan2(1)(x)",
             {"name y", "number 1", "name x", "operator 7 atan2", "operator 1 ="}},
            {"two arguments in one parenthesis",
             "y=atan2(1 x)",
             {"name y", "number 1", "name x", "operator 7 atan2", "operator 1 ="}},
            {"case-insensitive",
             "Y=SIN(X)",
             {"name y", "name x", "operator 11 sin", "operator 1 ="}},
            {"box is floor", "y=box x", {"name y", "name x", "operator 41 floor", "operator 1 ="}},
            {"comment after statement", "y=x // note", {"name y", "name x", "operator 1 ="}},
            {"square after", "y=x@", {"name y", "name x", "operator 8 @", "operator 1 ="}},
            {"square before", "y=@x", {"name y", "name x", "operator 8 @", "operator 1 ="}},
            {"minus after square subtracts",
             "y=x@-1",
             {"name y", "name x", "operator 8 @", "number 1", "operator 3 -", "operator 1 ="}},
            {"prefix function takes the name before a unary minus",
             "y=sin -x",
             {"name y", "operator 11 sin", "name x", "operator 9 unary -", "operator 1 ="}},
            {"unclosed parenthesis",
             "y=(x+1",
             {"name y", "name x", "number 1", "operator 2 +", "operator 1 ="}},
            {"stray closing parenthesis", "y=x)", {"name y", "name x", "operator 1 ="}},
            {"comma outside parentheses", "y=x,", {"name y", "name x", "operator 1 ="}},
            {"statements by semicolon and line",
             "a=x+1; b=a\r\ny=b",
             {"name a", "name x", "number 1", "operator 2 +", "operator 1 =", "name b", "name a",
              "operator 1 =", "name y", "name b", "operator 1 ="}},
            {"empty statements allowed", ";;\r\n;y=x;;", {"name y", "name x", "operator 1 ="}},
            {"global names keep the underscore",
             "_a=x; y=_A",
             {"name _a", "name x", "operator 1 =", "name y", "name _a", "operator 1 ="}},
            {"number with trailing letters", "y=2.5.5", {"name y", "number 2.5", "operator 1 ="}},
            {"dangling exponent sign", "y=3e-", {"name y", "number 3", "operator 1 ="}},
        });
    f1.reset();
}

TEST_F(Translator, FailuresCompileToNothing) {
    auto f1 = Make("");
    ExpectListings(*f1, {
                            {"empty text", "", {}},
                            {"comments only", "// a\r\n\r\n// y=x", {}},
                            {"blank lines", "\r\n\r\n  \t\r\n", {}},
                            {"bare expression", "x+1", {}},
                            {"bare product with unary minus", "2*-x", {}},
                            {"bare power with unary minus", "x^-1", {}},
                            {"no implicit multiplication", "y=2 x", {}},
                            {"assignment without value", "y=", {}},
                            {"missing right operand", "y=x+", {}},
                            {"operator without left operand", "*x", {}},
                            {"chained assignment", "y=x=1", {}},
                            {"extra argument leaves a value", "y=sin(1,2)", {}},
                            {"missing argument", "y=atan2(x)", {}},
                            {"one bad statement spoils all", "y=x\r\nx+1", {}},
                            {"unknown name before parenthesis", "y=g(x)", {}},
                        });
    f1.reset();
}

TEST_F(Translator, CallsResolveToTheRegisteredFunction) {
    auto f1 = Make("y=x^2");
    auto f2 = Make("");
    ExpectListings(
        *f2, {
                 {"documented call",
                  "a=x+1; y=f1(a)*2",
                  {"name a", "name x", "number 1", "operator 2 +", "operator 1 =", "name y",
                   "name a", "operator 10 call f1", "number 2", "operator 4 *", "operator 1 ="}},
                 {"call in upper case",
                  "y=F1 x",
                  {"name y", "name x", "operator 10 call f1", "operator 1 ="}},
                 {"empty argument", "y=f1()", {}},
             });
    f2->SetText("y=f1(x)");
    ASSERT_EQ(f2->code.count, 4);
    EXPECT_EQ(f2->code[2].callee, f1.get());
}

TEST_F(Translator, CallOfAMissingFunctionCompilesToNothing) {
    auto g = Make("");
    g->SetName("g");
    g->SetText("a=x+1; y=f1(a)*2");
    EXPECT_EQ(Disassemble(g->code), "");
}

struct NumberCase {
    const char* name;
    std::string literal;
    long double value;
};

TEST_F(Translator, ReadsTheLongestLeadingDecimal) {
    const NumberCase cases[] = {
        {"negative exponent", "1e-3", 1e-3L},
        {"upper-case exponent", "1E-3", 1e-3L},
        {"fraction", "2.5e-1", 0.25L},
        {"leading point", ".5", 0.5L},
        {"trailing point", "1.", 1.0L},
        {"point then exponent", "1.e2", 100.0L},
        {"leading zeros", "007", 7.0L},
        {"letters after digits", "1.5e3x", 1500.0L},
        {"exponent without digits", "3e", 3.0L},
        {"second point ends it", ".5.", 0.5L},
        {"twenty digits", "0.10000000000000000001", 0.10000000000000000001L},
        {"below the extended range", "1e-4999", 0.0L},
        {"beyond the extended range", "1e5000", HUGE_VALL},
        {"smallest subnormal", "3.6451995318824746025e-4951", 3.6451995318824746025e-4951L},
    };
    auto f1 = Make("");
    for (const NumberCase& row : cases) {
        SCOPED_TRACE(std::string(row.name) + ": " + row.literal);
        f1->SetText("y=" + row.literal);
        ASSERT_EQ(f1->code.count, 3);
        ASSERT_EQ(f1->code[1].kind, kindNumber);
        EXPECT_TRUE(SameOutcome(f1->code[1].value, row.value));
    }
}

} // namespace
} // namespace curvix::testing
