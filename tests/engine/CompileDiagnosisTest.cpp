// Why a definition does not compile: the words shown under the definition box, and agreement
// with the compiler itself on which texts fail.

#include <random>

#include "DefinitionGenerator.h"
#include "EngineTestSupport.h"
#include "engine/CompileDiagnosis.h"

namespace curvix::testing {
namespace {

class CompileDiagnosis : public EngineTest {};

TEST_F(CompileDiagnosis, NamesTheStatementAndTheCause) {
    auto f2 = Make("y=x");
    f2->SetName("f2");
    struct Case {
        const char* text;
        const char* described; // empty: the text compiles
    } cases[] = {
        {"y=sin(", "statement 1: a '(' is not closed"},
        {"y=(2+", "statement 1: a '(' is not closed"},
        {"a=1\r\ny=foo(x)", "statement 2: 'foo' is not a function"},
        {"// a comment line\r\n\r\ny=2*", "statement 1: '*' has nothing after it"},
        {"a=1; b=2; y=sqrt", "statement 3: 'sqrt' has no argument"},
        {"y=f2", "statement 1: 'f2' has no argument"},
        {"y=", "statement 1: '=' has nothing to assign"},
        {"=5", "statement 1: '=' has no name before it"},
        {"y=*2", "statement 1: '*' has nothing before it"},
        {"y=2 3", "statement 1: '3' follows a value without an operator between them"},
        {"x+1", "statement 1: nothing is assigned (write it as y=...)"},
        {"y=a=2", "statement 1: a statement assigns one name only"},
        {"y=atan2(x)", "statement 1: 'atan2' takes two arguments, as atan2(y, x)"},
        {"y=1,2", "statement 1: ',' separates the two arguments of atan2 only"},
        // What the compiler accepts gets no word, however odd it looks.
        {"y=sin(x", ""},
        {"y=x)", ""},
        {"y=f2(x)+atan2(1,x)", ""},
        {"", ""},
        {"// only a comment", ""},
        {"y=2^-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<CompileProblem> problem = FindCompileProblem(c.text);
        EXPECT_EQ(problem ? DescribeCompileProblem(*problem) : std::string(), c.described);
    }
}

// Definitions of the language with one slip each (a character lost, or a stray token), so that
// about half of them fail: the diagnosis finds a problem exactly when the compiler gives up.
TEST_F(CompileDiagnosis, AgreesWithTheCompiler) {
    auto f1 = Make("y=x");
    auto f2 = Make("y=x");
    f2->SetName("f2");
    DefinitionGenerator generator(7);
    std::mt19937 random(11);
    const char* strays[] = {"(", ")", "+", "*", "=", ",", "foo(", "3", "sin", "-", "@", ";"};
    int failures = 0;
    const int texts = 3000;
    for (int i = 0; i < texts; ++i) {
        std::string text = generator.Definition(true);
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        if (i % 2 == 0 && at < text.size())
            text.erase(at, 1);
        else
            text.insert(at, strays[i % std::size(strays)]);
        f1->SetText(text);
        const bool compiled = f1->code.count > 0;
        const bool problem = FindCompileProblem(text).has_value();
        ASSERT_NE(compiled, problem) << text;
        failures += problem;
    }
    EXPECT_GT(failures, texts / 5);
    EXPECT_LT(failures, texts * 4 / 5);
}

} // namespace
} // namespace curvix::testing
