// Free globals: which underscored names the definitions read and none of them assigns, and the
// settings of parameters made from them.

#include <cmath>

#include "EngineTestSupport.h"
#include "engine/FreeGlobals.h"
#include "engine/Parameters.h"
#include "util/NumberText.h"

namespace curvix::testing {
namespace {

struct FreeGlobalsCase {
    const char* label;
    std::vector<std::string> texts; // one function each, in list order
    std::vector<std::string> free;
};

class FreeGlobalsTest : public EngineTest {
protected:
    std::vector<std::unique_ptr<MathFunc>> functions;
    std::vector<MathFunc*> pointers;

    void TearDown() override {
        pointers.clear();
        functions.clear();
        EngineTest::TearDown();
    }

    void Define(const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            functions.push_back(Make(text));
        // Every text again, now that all functions exist, so that calls resolve.
        for (auto& function : functions)
            function->SetText(function->text);
        for (auto& function : functions)
            pointers.push_back(function.get());
    }
};

TEST_F(FreeGlobalsTest, TableOfDefinitions) {
    const FreeGlobalsCase cases[] = {
        {"read in an expression", {"y=sin(_k*x)"}, {"_k"}},
        {"upper case is the same name", {"y=_K*x"}, {"_k"}},
        {"assigned by another function", {"_a=x", "y=_a"}, {}},
        {"assigned after it is read", {"y=_a*x; _a=2"}, {}},
        {"read to assign itself", {"_n=_n+1; y=_n"}, {}},
        {"copied into a local", {"a=_m\r\ny=a*b"}, {"_m"}},
        {"width of a pixel and constants", {"y=_dx+_pi+_e+_c"}, {"_c"}},
        {"order of the first read", {"y=_b*x", "y=_a+_b+_a"}, {"_b", "_a"}},
        {"argument of a built-in", {"y=sqrt(_t)"}, {"_t"}},
        {"both arguments of atan2", {"y=atan2(_p, _q)"}, {"_p", "_q"}},
        {"operand of the square", {"y=_s@+@_r"}, {"_s", "_r"}},
        {"argument of a call", {"y=f2(_u)", "y=x"}, {"_u"}},
        {"a comment reads nothing", {"// y=_q\r\ny=x"}, {}},
        {"a text that does not compile reads nothing", {"y=_z x"}, {}},
        {"nor does it assign", {"y=_k*x", "_k=2 x"}, {"_k"}},
        {"a helper's globals count", {"y=f2(x)", "y=_w*x"}, {"_w"}},
        {"assigned and read elsewhere", {"_g=1", "y=_g+_h"}, {"_h"}},
    };
    for (const FreeGlobalsCase& row : cases) {
        SCOPED_TRACE(row.label);
        Define(row.texts);
        EXPECT_EQ(FreeGlobals(pointers), row.free);
        pointers.clear();
        functions.clear();
    }
}

struct PositionCase {
    const char* label;
    long double minimum, maximum, step;
    std::int64_t positions;
    long double last; // the value at the last position
};

TEST(ParameterPositions, StepsFromMinimumToMaximum) {
    const PositionCase cases[] = {
        {"whole steps", 0.5L, 3.0L, 0.025L, 101, 3.0L},
        {"last step shorter", 0.0L, 1.0L, 0.3L, 5, 1.0L},
        {"one step", -1.0L, 1.0L, 5.0L, 2, 1.0L},
        {"empty range", 2.0L, 2.0L, 0.1L, 1, 7.0L},
        {"reversed range", 3.0L, 1.0L, 0.1L, 1, 7.0L},
        {"zero step", 0.0L, 1.0L, 0.0L, 1, 7.0L},
        {"negative step", 0.0L, 1.0L, -0.1L, 1, 7.0L},
        {"too many steps", 0.0L, 1.0L, 1e-9L, 1, 7.0L},
        {"not a number", 0.0L, NAN, 0.1L, 1, 7.0L},
    };
    for (const PositionCase& row : cases) {
        SCOPED_TRACE(row.label);
        Parameter parameter;
        parameter.value = 7.0L;
        parameter.minimum = row.minimum;
        parameter.maximum = row.maximum;
        parameter.step = row.step;
        ASSERT_EQ(parameter.Positions(), row.positions);
        EXPECT_TRUE(SameOutcome(parameter.ValueAt(row.positions - 1), row.last));
        if (row.positions > 1) {
            EXPECT_TRUE(SameOutcome(parameter.ValueAt(0), row.minimum));
            EXPECT_EQ(parameter.PositionOf(row.minimum - 1), 0);
            EXPECT_EQ(parameter.PositionOf(row.maximum + 1), row.positions - 1);
            EXPECT_EQ(parameter.PositionOf(parameter.ValueAt(1)), 1);
        }
    }
}

// The positions between the ends are the range's decimal numbers, not the sums with the binary
// rounding of the step in them.
TEST(ParameterPositions, InnerPositionsAreDecimalNumbers) {
    struct Case {
        const char* label;
        long double minimum, maximum, step;
        std::int64_t position;
        const char* value;
    };
    const Case cases[] = {
        {"exact step", 0.0L, 1.0L, 0.25L, 1, "0.25"},
        {"step without exact form", 0.5L, 3.0L, 0.05L, 42, "2.6"},
        {"through zero", -1.0L, 1.0L, 0.1L, 10, "0"},
        {"below zero", -1.0L, 1.0L, 0.1L, 3, "-0.7"},
        {"large numbers, small steps", 1e10L, 1e10L + 1, 1e-5L, 5, "10000000000.00005"},
        {"tiny range", 0.0L, 1e-20L, 1e-25L, 3, "3E-25"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        Parameter parameter;
        parameter.minimum = row.minimum;
        parameter.maximum = row.maximum;
        parameter.step = row.step;
        EXPECT_EQ(parameter.ValueAt(row.position), ParseReal(row.value).value());
        EXPECT_FALSE(std::signbit(parameter.ValueAt(row.position)) && row.value[0] != '-');
        EXPECT_EQ(parameter.PositionOf(parameter.ValueAt(row.position)), row.position);
    }
}

TEST(ParameterDefaults, RangeAroundTheCurrentValue) {
    const Parameter small = Parameter::For("_k", 2.5L);
    EXPECT_EQ(small.minimum, -10.0L);
    EXPECT_EQ(small.maximum, 10.0L);
    EXPECT_EQ(small.Positions(), 201);
    EXPECT_EQ(small.value, 2.5L);
    const Parameter large = Parameter::For("_k", -300.0L);
    EXPECT_EQ(large.minimum, -600.0L);
    EXPECT_EQ(large.maximum, 0.0L);
    EXPECT_EQ(large.Positions(), 201);
}

TEST_F(FreeGlobalsTest, SettingsAreGivenOnlyToFreeGlobals) {
    Define({"y=_k*x", "_j=x; y=_j"});
    ParameterSet set;
    set.Entry("_k").value = 1.5L;
    set.Entry("_j").value = 4.0L;
    set.Entry("_gone").value = 9.0L;
    const std::vector<Parameter> used = set.InUse(pointers);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].name, "_k");
    set.Apply(pointers);
    EXPECT_EQ(globalVars.Get("k"), 1.5L);
    EXPECT_EQ(globalVars.Find("j"), nullptr);
    EXPECT_EQ(globalVars.Find("gone"), nullptr);
}

TEST_F(FreeGlobalsTest, NewSettingStartsFromTheGlobalsValue) {
    globalVars.Set("k", 3.25L);
    ParameterSet set;
    EXPECT_EQ(set.Entry("_k").value, 3.25L);
    set.Entry("_k").value = 1.0L;
    EXPECT_EQ(set.Entry("_k").value, 1.0L) << "an existing setting is kept";
    EXPECT_EQ(set.entries.size(), 1u);
}

} // namespace
} // namespace curvix::testing
