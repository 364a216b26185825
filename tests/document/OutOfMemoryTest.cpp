// Running out of memory while a document is opened, compiled or saved: a clear message, the open
// document as it was (or, when only compiling failed, the document complete with that function
// undefined), the old file untouched, and the program goes on.

#include <cerrno>
#include <optional>

#include "AllocationLimit.h"
#include "tests/document/DocumentFixture.h"
#include "util/FileIo.h"

namespace curvix::testing {
namespace {

constexpr std::size_t kLimit = 256 << 10;

class OutOfMemory : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        (*plotter.functions)[0]->SetText("y=x^2");
        clientHeight = 333;
        before = Snapshot();
    }

    static std::string LargeDefinition(std::size_t terms) {
        std::string text = "y=x";
        for (std::size_t i = 1; i < terms; ++i)
            text += "+x";
        return text;
    }

    // A document of a small function and the large definition, made without compiling either.
    static std::string DocumentWithLargeDefinition(std::size_t terms) {
        DeferredRecompilation once;
        HeadlessPaintBox otherBox;
        Plotter other(otherBox);
        (*other.functions)[0]->SetText("y=2*x");
        auto* large = new MathFunc();
        other.functions->Add(large);
        large->SetText(LargeDefinition(terms));
        return DocumentBytes(other, 300, 400);
    }

    static std::optional<long double> At(MathFunc& function, long double x) {
        UserVars::Assign(function.XSlot(), x);
        function.Evaluate();
        return evalError ? std::nullopt : std::optional<long double>(function.YSlot()->value);
    }

    std::string before;
};

TEST_F(OutOfMemory, DocumentThatCannotBeReadLeavesTheOpenOneAsItWas) {
    ASSERT_TRUE(WriteFileAtomically(Path("large.pvx"), DocumentWithLargeDefinition(150000)));
    bool loaded = true;
    {
        AllocationLimit limit(kLimit);
        loaded = LoadDocument(Path("large.pvx"), false, plotter, host, clientHeight, clientWidth);
        EXPECT_GT(AllocationLimit::Refused(), 0);
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(host.messages,
              (std::vector<Message>{{kNoMemoryToLoadMessage, "Error", DocumentIcon::Error}}));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(OutOfMemory, DefinitionThatCannotBeCompiledIsUndefinedInACompleteDocument) {
    // The text fits, its compiled forms do not.
    const std::string bytes = DocumentWithLargeDefinition(50000);
    ASSERT_LT(bytes.size(), kLimit / 2);
    ASSERT_TRUE(WriteFileAtomically(Path("large.pvx"), bytes));
    bool loaded = false;
    {
        AllocationLimit limit(kLimit);
        loaded = LoadDocument(Path("large.pvx"), false, plotter, host, clientHeight, clientWidth);
        EXPECT_GT(AllocationLimit::Refused(), 0);
    }
    ASSERT_TRUE(loaded);
    EXPECT_EQ(host.messages,
              (std::vector<Message>{{kNoMemoryToCompileMessage, "Error", DocumentIcon::Warning}}));
    EXPECT_EQ(Snapshot(), bytes) << "every field and every text as stored";
    MathFunc& small = *(*plotter.functions)[0];
    MathFunc& large = *(*plotter.functions)[1];
    EXPECT_EQ(At(small, 3), 6.0L);
    EXPECT_EQ(At(large, 3), std::nullopt);
    EXPECT_FALSE(TakeCompilationOutOfMemory()) << "the news was taken by the load";

    // With memory enough, the same text compiles.
    large.SetText(std::string(large.text));
    EXPECT_EQ(At(large, 1), 50000.0L);
}

TEST_F(OutOfMemory, SaveThatCannotBeMadeKeepsTheOldFile) {
    ASSERT_TRUE(WriteFileAtomically(Path("old.pvx"), "old bytes"));
    bool saved = true;
    {
        DeferredRecompilation once; // the large definition is never compiled
        AddFunction("large", LargeDefinition(150000));
        {
            AllocationLimit limit(kLimit);
            saved = SaveDocument(Path("old.pvx"), plotter, clientHeight, clientWidth, host);
        }
        plotter.functions->Delete(1);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(host.messages, (std::vector<Message>{Because(kCannotCreate, ENOMEM)}));
    EXPECT_EQ(ReadWholeFile(Path("old.pvx")), std::optional<std::string>("old bytes"));
}

} // namespace
} // namespace curvix::testing
