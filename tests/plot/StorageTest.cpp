#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "PlotTestSupport.h"

namespace curvix::testing {
namespace {

std::string FromHex(const char* hex) {
    std::string bytes;
    for (const char* p = hex; *p != '\0';) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return bytes;
}

class Storage : public PlotTest {
protected:
    std::string Saved(const Plotter& view) {
        ByteWriter writer;
        view.Save(writer);
        return writer.Bytes();
    }
    // A second view with settings and functions of its own, to load into.
    void MakeTarget() {
        targetBox = std::make_unique<FakePaintBox>(50, 40);
        target = std::make_unique<Plotter>(*targetBox);
        target->backgroundColour = 0x123456;
        target->centreX = -77;
        target->drawBorder = true;
        auto* extra = new MathFunc();
        extra->SetText("y=h(x)*100");
        target->functions->Add(extra);
    }
    void TearDown() override {
        target.reset();
        PlotTest::TearDown();
    }

    std::unique_ptr<FakePaintBox> targetBox;
    std::unique_ptr<Plotter> target;
};

TEST_F(Storage, FactoryViewWritesTheDocumentedBytes) {
    const std::string hundred = "00 00 00 00 00 00 00 C8 05 40 ";
    const std::string zero = "00 00 00 00 00 00 00 00 00 00 ";
    const std::string expected =
        FromHex(("F9 FF F9 00  00 80 00 00  80 FF 80 00  E0 FF E0 00  FF 00 00 00 " + zero + zero +
                 hundred + hundred + "00 01 01 01 01 01  01 00 00 00  02 00 00 00 66 31" +
                 " 14 00 00 00")
                    .c_str()) +
        std::string("// Function 1\r\n\r\ny=x") +
        FromHex(("00 00 FF 00  01  00 00 00 00  00 00 00 00 00 00 00 C8 05 C0 " + hundred +
                 "00 00 00 00 " + zero)
                    .c_str());
    EXPECT_EQ(Saved(*plotter), expected);
}

TEST_F(Storage, RoundTripIsBitForBit) {
    plotter->centreX = 1.0L / 3;
    plotter->centreY = -std::numeric_limits<long double>::denorm_min();
    plotter->scaleX = 12345.678901234567890L;
    plotter->scaleY = std::numeric_limits<long double>::infinity();
    plotter->backgroundColour = 0x00010203;
    plotter->errorColour = 0xFFFFFFFF;
    plotter->drawBorder = true;
    plotter->drawAxisY = false;
    plotter->drawMinorGrid = false;
    std::vector<MathFunc*> functions = UseFunctions({"y=x^2", "", "// two lines\r\ny=f1(x)+_q"});
    functions[0]->SetName("");
    functions[1]->SetName("f1"); // duplicate names survive
    functions[1]->colour = 0x7F7F7F;
    functions[1]->errorLine = false;
    functions[1]->plotWhere = pwDomain;
    functions[1]->domainMin = -0.1L;
    functions[1]->domainMax = std::numeric_limits<long double>::quiet_NaN();
    functions[2]->plotWhere = -5;
    functions[2]->plotModifier = 99;
    functions[2]->constantC = -1e-4000L;

    const std::string bytes = Saved(*plotter);
    MakeTarget();
    ByteReader reader(bytes);
    ASSERT_TRUE(target->Load(reader));
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(Saved(*target), bytes);
    ASSERT_EQ(target->functions->Count(), 3);
    EXPECT_EQ((*target->functions)[0]->name, "");
    EXPECT_EQ((*target->functions)[1]->name, "f1");
    EXPECT_EQ((*target->functions)[2]->text, "// two lines\r\ny=f1(x)+_q");
    EXPECT_EQ(targetBox->shows, 0) << "loading draws nothing";
}

TEST_F(Storage, LoadedFunctionsCallEachOtherNotTheOldOnes) {
    UseFunctions({"y=h(x)+1", "y=2*x"});
    (*plotter->functions)[1]->SetName("h");
    const std::string bytes = Saved(*plotter);
    MakeTarget();
    (*target->functions)[0]->SetName("h"); // an old function of the same name, made earlier
    (*target->functions)[0]->SetText("y=100*x");
    ByteReader reader(bytes);
    ASSERT_TRUE(target->Load(reader));
    plotter.reset();
    MathFunc* caller = (*target->functions)[0];
    caller->vars.Set("x", 3);
    caller->Evaluate();
    EXPECT_FALSE(evalError);
    EXPECT_EQ(caller->vars.Get("y"), 7.0L);
}

TEST_F(Storage, NoFunctionsLoadsAnEmptyList) {
    plotter->functions->Clear();
    const std::string bytes = Saved(*plotter);
    EXPECT_EQ(bytes.size(), 66u + 4u);
    MakeTarget();
    ByteReader reader(bytes);
    ASSERT_TRUE(target->Load(reader));
    EXPECT_EQ(target->functions->Count(), 0);
}

TEST_F(Storage, EveryTruncationIsRefusedAndChangesNothing) {
    UseFunctions({"y=sin(x)", "y=x/3"});
    const std::string bytes = Saved(*plotter);
    MakeTarget();
    const std::string before = Saved(*target);
    const std::vector<MathFunc*> oldFunctions(target->functions->begin(), target->functions->end());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        ByteReader reader(std::string_view(bytes).substr(0, length));
        ASSERT_FALSE(target->Load(reader)) << "length " << length;
        ASSERT_EQ(Saved(*target), before) << "length " << length;
        ASSERT_EQ(std::vector<MathFunc*>(target->functions->begin(), target->functions->end()),
                  oldFunctions);
    }
    EXPECT_EQ(functionRegistry->size(), 3u + 1u) << "no function was left behind";
}

struct CorruptionCase {
    const char* name;
    std::size_t offset; // into the saved block of the factory view
    std::int32_t value;
};

class StorageCorruption : public Storage, public ::testing::WithParamInterface<CorruptionCase> {};

TEST_P(StorageCorruption, IsRefusedWithoutMakingFunctions) {
    std::string bytes = Saved(*plotter);
    std::memcpy(&bytes[GetParam().offset], &GetParam().value, 4);
    MakeTarget();
    const std::string before = Saved(*target);
    const std::size_t registered = functionRegistry->size();
    ByteReader reader(bytes);
    EXPECT_FALSE(target->Load(reader));
    EXPECT_EQ(Saved(*target), before);
    EXPECT_EQ(functionRegistry->size(), registered);
    ByteReader listReader(std::string_view(bytes).substr(66));
    EXPECT_FALSE(target->functions->Load(listReader));
    EXPECT_EQ(Saved(*target), before);
}

// The block: 66 bytes of view, the count at 66, the name's length at 70, the text's at 76.
INSTANTIATE_TEST_SUITE_P(
    Storage, StorageCorruption,
    ::testing::Values(CorruptionCase{"NegativeCount", 66, -1},
                      CorruptionCase{"MostNegativeCount", 66, std::numeric_limits<int>::min()},
                      CorruptionCase{"CountBeyondTheData", 66, 2},
                      CorruptionCase{"HugeCount", 66, std::numeric_limits<int>::max()},
                      CorruptionCase{"NegativeNameLength", 70, -2},
                      CorruptionCase{"NameLengthPastTheEnd", 70, 1000},
                      CorruptionCase{"NegativeTextLength", 76, -20},
                      CorruptionCase{"TextLengthPastTheEnd", 76, 69}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Storage, BytesAfterTheLastRecordAreNotRead) {
    std::string bytes = Saved(*plotter) + "trailing";
    MakeTarget();
    ByteReader reader(bytes);
    ASSERT_TRUE(target->Load(reader));
    EXPECT_EQ(reader.Remaining(), 8u);
}

} // namespace
} // namespace curvix::testing
