// Every single allocation of opening a document, and of compiling its functions, failing in turn:
// a load is all or nothing (the open document keeps every saved byte, and its functions their
// values), and compiling leaves each function either complete or undefined, never half-built.

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AllocationLimit.h"
#include "document/DocumentSnapshot.h"
#include "engine/Uservars.h"
#include "tests/document/DocumentFixture.h"
#include "util/FileIo.h"

namespace curvix::testing {
namespace {

using Values = std::vector<std::optional<long double>>;

// An extension record of a tag this version does not read, kept to be written back.
const std::string kForeignRecord{"\x4d\x00\x03\x00\x00\x00xyz", 9};

class FailingAllocations : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        MathFunc& first = *(*plotter.functions)[0];
        first.SetName("square");
        first.SetText("y=x^2");
        AddFunction("a name too long to be stored in place", "y=square(x)+1");
        AddFunction("f2", "y=_k*x"); // a default name: deleting it frees its number
        plotter.parameters.Entry("_k").value = 3.0L;
        plotter.centreX = 12.0L;
        plotter.scaleY = 50.0L;
        plotter.drawBorder = true;
        clientHeight = 333;
        before = Snapshot();
        valuesBefore = ValuesAt(2.0L);

        other = OtherDocument();
        ASSERT_TRUE(WriteFileAtomically(Path("other.pvx"), other));
    }

    // Other names, texts and calls, other view settings and client size, another parameter and a
    // record kept from elsewhere.
    static std::string OtherDocument() {
        HeadlessPaintBox otherBox;
        Plotter other(otherBox);
        {
            DeferredRecompilation once;
            (*other.functions)[0]->SetText("y=g(x)*2");
            const std::pair<const char*, const char*> functions[] = {
                {"another name longer than fits in place", "y=f1(x)+_m"},
                {"", "y=x"},
                {"g", "a=x+1\r\ny=a"},
            };
            for (const auto& [name, text] : functions) {
                auto* function = new MathFunc();
                other.functions->Add(function);
                function->SetName(name);
                function->SetText(text);
            }
        }
        other.parameters.Entry("_m").value = 5.0L;
        other.otherExtensionRecords = kForeignRecord;
        other.scaleX = 25.0L;
        other.drawAxisX = true;
        // Compiled, so that the parameter is in use and saved.
        return DocumentBytes(other, 300, 400);
    }

    Values ValuesAt(long double x) {
        Values values;
        for (MathFunc* function : *plotter.functions) {
            UserVars::Assign(function->XSlot(), x);
            function->Evaluate();
            values.push_back(evalError ? std::nullopt
                                       : std::optional<long double>(function->YSlot()->value));
        }
        return values;
    }

    // The function block of the document: names, texts and settings.
    std::string FunctionBytes() const {
        ByteWriter writer;
        plotter.functions->Save(writer);
        return writer.TakeBytes();
    }

    // The name and the colour a new function gets: the smallest default name no function has, and
    // the generator's next colour.
    static std::pair<std::string, std::uint32_t> NextFunction() {
        const MathFunc made;
        return {made.name, made.colour};
    }

    // Every function of the list registered once, under its own name, and no other.
    void ExpectRegistryHoldsTheList() {
        ASSERT_NE(functionRegistry, nullptr);
        std::vector<MathFunc*> registered;
        for (MathFunc* function : *functionRegistry)
            if (function != nullptr)
                registered.push_back(function);
        EXPECT_EQ(registered,
                  std::vector<MathFunc*>(plotter.functions->begin(), plotter.functions->end()));
        for (MathFunc* function : *plotter.functions) {
            if (!function->name.empty()) {
                EXPECT_EQ(FindFunction(function->name), function) << function->name;
            }
        }
    }

    // Each value as expected or undefined, and undefined only with the news that compiling ran
    // short: never the value of a function half-built.
    static void ExpectCompleteOrUndefined(const Values& values, const Values& expected, bool told) {
        ASSERT_EQ(values.size(), expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] == expected[i])
                continue;
            EXPECT_EQ(values[i], std::nullopt) << "function " << i;
            EXPECT_TRUE(told) << "function " << i << " undefined unannounced";
        }
    }

    std::string before;
    Values valuesBefore;
    std::string other;
};

TEST_F(FailingAllocations, LoadIsAllOrNothingWhereverMemoryRunsOut) {
    ASSERT_TRUE(LoadDocumentFromBytes(other, plotter, clientHeight, clientWidth));
    const Values valuesOfOther = ValuesAt(2.0L);
    EXPECT_EQ(valuesOfOther, (Values{6.0L, 6.0L, 2.0L, 3.0L})) << "the document calls across";
    // What comes after emptying the list and making the functions one by one, and after nothing.
    constexpr std::uint32_t kSeed = 7;
    SeedRandom(kSeed);
    plotter.functions->Clear();
    for (int i = 0; i < 4; ++i)
        plotter.functions->Add(new MathFunc());
    const auto nextAfterLoad = std::make_pair(std::string("f2"), NextFunction().second);
    ASSERT_TRUE(LoadDocumentFromBytes(before, plotter, clientHeight, clientWidth));
    ASSERT_EQ(ValuesAt(2.0L), valuesBefore);
    SeedRandom(kSeed);
    const auto nextAfterNothing = NextFunction();
    ASSERT_EQ(nextAfterNothing.first, "f1");

    const std::string path = Path("other.pvx");
    int refusedLoads = 0;
    int loadsWithUndefinedFunctions = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
        host.messages.clear();
        bool loaded = false;
        bool failed = false;
        SeedRandom(kSeed);
        {
            FailingAllocation failing(n);
            loaded = LoadDocument(path, false, plotter, host, clientHeight, clientWidth);
            failed = FailingAllocation::Failed();
        }
        ExpectRegistryHoldsTheList();
        if (loaded) {
            // Where compiling ran short, the document is complete with that function undefined.
            const bool told =
                host.messages ==
                std::vector<Message>{{kNoMemoryToCompileMessage, "Error", DocumentIcon::Warning}};
            EXPECT_TRUE(told || host.messages.empty());
            const Values values = ValuesAt(2.0L);
            ExpectCompleteOrUndefined(values, valuesOfOther, told);
            loadsWithUndefinedFunctions += values != valuesOfOther;
            RecompileAll();
            EXPECT_EQ(Snapshot(), other);
            EXPECT_EQ(ValuesAt(2.0L), valuesOfOther);
            EXPECT_EQ(NextFunction(), nextAfterLoad);
            if (!failed || HasFailure())
                break;
            ASSERT_TRUE(LoadDocumentFromBytes(before, plotter, clientHeight, clientWidth));
        } else {
            ++refusedLoads;
            EXPECT_TRUE(failed);
            EXPECT_EQ(host.messages, (std::vector<Message>{
                                         {kNoMemoryToLoadMessage, "Error", DocumentIcon::Error}}));
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(NextFunction(), nextAfterNothing);
        }
        EXPECT_EQ(ValuesAt(2.0L), valuesBefore);
        if (HasFailure())
            break;
    }
    EXPECT_GT(refusedLoads, 0);
    EXPECT_GT(loadsWithUndefinedFunctions, 0);
}

TEST_F(FailingAllocations, UndoStateIsRestoredAllOrNothing) {
    ASSERT_TRUE(LoadDocumentFromBytes(other, plotter, clientHeight, clientWidth));
    globalVars.Set("m", 7.0L);
    const DocumentState otherState = StateOf(plotter);
    ASSERT_TRUE(LoadDocumentFromBytes(before, plotter, clientHeight, clientWidth));
    globalVars.Set("m", 1.0L);
    const std::string contentBefore = ContentSnapshot(plotter);

    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
        bool restored = false;
        bool failed = false;
        {
            FailingAllocation failing(n);
            try {
                restored = RestoreState(otherState, plotter);
            } catch (const std::bad_alloc&) {
            }
            failed = FailingAllocation::Failed();
        }
        ExpectRegistryHoldsTheList();
        if (restored) {
            RecompileAll(); // in case only compiling ran short
            EXPECT_EQ(ContentSnapshot(plotter), otherState.content);
            EXPECT_EQ(globalVars.Get("m"), 7.0L);
            if (!failed || HasFailure())
                break;
            ASSERT_TRUE(LoadDocumentFromBytes(before, plotter, clientHeight, clientWidth));
            globalVars.Set("m", 1.0L);
        } else {
            EXPECT_TRUE(failed);
            EXPECT_EQ(ContentSnapshot(plotter), contentBefore);
            EXPECT_EQ(globalVars.Get("m"), 1.0L);
        }
        EXPECT_EQ(ValuesAt(2.0L), valuesBefore);
        if (HasFailure())
            break;
    }
}

TEST_F(FailingAllocations, CompilingLeavesEachFunctionCompleteOrUndefined) {
    const std::string functionsBefore = FunctionBytes();
    TakeCompilationOutOfMemory();
    for (const bool andEveryLater : {false, true}) {
        SCOPED_TRACE(andEveryLater ? "and every later one" : "only that one");
        int undefinedRuns = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
            bool failed = false;
            {
                FailingAllocation failing(n, andEveryLater);
                RecompileAll();
                failed = FailingAllocation::Failed();
            }
            const Values values = ValuesAt(2.0L);
            ExpectCompleteOrUndefined(values, valuesBefore, TakeCompilationOutOfMemory());
            undefinedRuns += values != valuesBefore;
            EXPECT_EQ(FunctionBytes(), functionsBefore);
            ExpectRegistryHoldsTheList();
            RecompileAll();
            EXPECT_EQ(ValuesAt(2.0L), valuesBefore) << "compiled again with memory enough";
            // An undefined function's parameters are kept, but saved only while it reads them.
            EXPECT_EQ(Snapshot(), before);
            if (!failed || HasFailure())
                break;
        }
        EXPECT_GT(undefinedRuns, 0);
    }
}

} // namespace
} // namespace curvix::testing
