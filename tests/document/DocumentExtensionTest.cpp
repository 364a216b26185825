// The document extension after the last function record: written only when there are
// parameters or kept records, read back bit for bit, unseen by the format's reader, and dropped
// as a whole when damaged while the document itself still loads.

#include <cstring>

#include "document/DocumentExtension.h"
#include "tests/document/DocumentFixture.h"
#include "util/Utilities.h"

namespace curvix::testing {
namespace {

constexpr std::size_t kFactoryDocumentSize = 162;

std::string Le16(std::uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Le32(std::uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

std::string Real(long double value) {
    std::uint8_t bytes[10];
    EncodeReal10(value, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string Record(std::uint16_t tag, const std::string& body) {
    return Le16(tag) + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

// The body of a parameter record of one parameter, spelled out field by field.
std::string ParameterBody(const std::string& name, long double value, long double minimum,
                          long double maximum, long double step, long double speed) {
    return Le32(1) + Le32(static_cast<std::uint32_t>(name.size())) + name + Real(value) +
           Real(minimum) + Real(maximum) + Real(step) + Real(speed);
}

class DocumentExtensionTest : public DocumentTest {
protected:
    // The factory document with a second function that reads _k.
    void UseParameterFunction() { AddFunction("wave", "y=sin(_k*x)"); }

    Parameter& SetK() {
        Parameter& k = plotter.parameters.Entry("_k");
        k.value = 1.0L / 3.0L;
        k.minimum = 0.5L;
        k.maximum = 3.0L;
        k.step = 0.025L;
        k.speed = 40.0L;
        return k;
    }

    // The document in the format alone: the same view with no data beyond it.
    std::string FormatBytes() {
        ParameterSet parameters = plotter.parameters;
        std::string others = plotter.otherExtensionRecords;
        plotter.parameters.Clear();
        plotter.otherExtensionRecords.clear();
        std::string bytes = Snapshot();
        plotter.parameters = parameters;
        plotter.otherExtensionRecords = others;
        return bytes;
    }

    HeadlessPaintBox otherBox;
    Plotter other{otherBox};
};

TEST_F(DocumentExtensionTest, DocumentWithoutParametersKeepsTheFormatsBytes) {
    EXPECT_EQ(Snapshot().size(), kFactoryDocumentSize);
    UseParameterFunction();
    const std::string bytes = Snapshot();
    EXPECT_EQ(bytes.find(kExtensionMagic), std::string::npos)
        << "a free global nobody has set is no data";
    // A setting for a name that no function reads any more is not written either.
    plotter.parameters.Entry("_gone").value = 5;
    EXPECT_EQ(Snapshot(), bytes);
}

TEST_F(DocumentExtensionTest, ParameterRecordLayout) {
    UseParameterFunction();
    const std::string format = Snapshot();
    SetK();
    const std::string bytes = Snapshot();
    ASSERT_EQ(bytes.substr(0, format.size()), format);
    const std::string expected =
        std::string(kExtensionMagic) +
        Record(1, ParameterBody("_k", 1.0L / 3.0L, 0.5L, 3.0L, 0.025L, 40.0L));
    EXPECT_EQ(bytes.substr(format.size()), expected);
    EXPECT_EQ(expected.size(), 8u + 6u + 4u + 4u + 2u + 50u);
}

TEST_F(DocumentExtensionTest, RoundTripIsByteForByte) {
    UseParameterFunction();
    AddFunction("both", "y=_k+_m");
    SetK();
    Parameter& m = plotter.parameters.Entry("_m");
    m.value = -0.1L;
    m.minimum = -1e-4000L;
    m.maximum = 1e4000L;
    m.step = std::numeric_limits<long double>::denorm_min();
    plotter.otherExtensionRecords = Record(7, "kept") + Record(0xFFFF, "");
    const std::string bytes = Snapshot();

    int height = 0, width = 0;
    ExtensionOutcome outcome = ExtensionOutcome::Absent;
    ASSERT_TRUE(LoadDocumentFromBytes(bytes, other, height, width, &outcome));
    EXPECT_EQ(outcome, ExtensionOutcome::Read);
    EXPECT_EQ(DocumentBytes(other, height, width), bytes);
    ASSERT_EQ(other.parameters.entries.size(), 2u);
    EXPECT_EQ(other.parameters.entries[0], plotter.parameters.entries[0]);
    EXPECT_EQ(std::memcmp(&other.parameters.entries[1].step, &m.step, 10), 0);
}

TEST_F(DocumentExtensionTest, FormatsReaderStopsAtTheLastFunctionRecord) {
    UseParameterFunction();
    SetK();
    plotter.otherExtensionRecords = Record(9, "later data");
    const std::string format = FormatBytes();
    const std::string bytes = Snapshot();
    ASSERT_GT(bytes.size(), format.size());

    // The plot-view block as every reader of the format reads it, from offset 19.
    ByteReader reader(std::string_view(bytes).substr(19));
    ASSERT_TRUE(other.Load(reader));
    EXPECT_EQ(reader.Remaining(), bytes.size() - format.size());
    EXPECT_EQ(DocumentBytes(other, clientHeight, clientWidth), format)
        << "the same view and functions as the document without its extension";
}

struct DamageCase {
    const char* label;
    std::string extension;
};

TEST_F(DocumentExtensionTest, DamagedExtensionIsDroppedAndTheDocumentLoads) {
    UseParameterFunction();
    SetK();
    const std::string format = FormatBytes();
    const std::string good = ParameterBody("_k", 2, 0, 4, 0.5L, 10);
    const std::string magic(kExtensionMagic);
    const DamageCase cases[] = {
        {"record header cut short", magic + Le16(1) + Le16(0)},
        {"length beyond the end", magic + Le16(1) + Le32(1000) + good},
        {"parameter record cut short", magic + Record(1, good.substr(0, good.size() - 1))},
        {"bytes left in the parameter record", magic + Record(1, good + "x")},
        {"negative count", magic + Record(1, Le32(0xFFFFFFFF))},
        {"count beyond the record", magic + Record(1, Le32(2) + good.substr(4))},
        {"name longer than the record", magic + Record(1, Le32(1) + Le32(0x7FFFFFFF))},
        {"good records, then a broken one", magic + Record(7, "kept") + Record(1, good) + "\x01"},
    };
    for (const DamageCase& row : cases) {
        SCOPED_TRACE(row.label);
        other.parameters.Entry("_old").value = 1;
        other.otherExtensionRecords = "stale";
        int height = 0, width = 0;
        ExtensionOutcome outcome = ExtensionOutcome::Absent;
        ASSERT_TRUE(LoadDocumentFromBytes(format + row.extension, other, height, width, &outcome));
        EXPECT_EQ(outcome, ExtensionOutcome::Damaged);
        EXPECT_TRUE(other.parameters.Empty());
        EXPECT_TRUE(other.otherExtensionRecords.empty());
        EXPECT_EQ(DocumentBytes(other, height, width), format);
    }
}

TEST_F(DocumentExtensionTest, BytesThatAreNoExtensionAreIgnoredAsBefore) {
    const std::string format = Snapshot();
    for (const std::string& tail : {std::string("garbage"), std::string("CVXEXT0"),
                                    std::string("cvxext01") + Record(1, "")}) {
        SCOPED_TRACE(tail);
        int height = 0, width = 0;
        ExtensionOutcome outcome = ExtensionOutcome::Read;
        ASSERT_TRUE(LoadDocumentFromBytes(format + tail, other, height, width, &outcome));
        EXPECT_EQ(outcome, ExtensionOutcome::Absent);
        EXPECT_EQ(DocumentBytes(other, height, width), format);
    }
}

TEST_F(DocumentExtensionTest, UnknownTagsAreKeptAndWrittenBackUnchanged) {
    UseParameterFunction();
    const std::string format = Snapshot();
    const std::string parameters = Record(1, ParameterBody("_k", 2, 0, 4, 0.5L, 10));
    const std::string before = Record(2, std::string("\0\1\2", 3));
    const std::string after = Record(300, "") + Record(2, "second of the same tag");
    const std::string magic(kExtensionMagic);

    int height = 0, width = 0;
    ASSERT_TRUE(
        LoadDocumentFromBytes(format + magic + before + parameters + after, other, height, width));
    EXPECT_EQ(other.otherExtensionRecords, before + after);
    ASSERT_NE(other.parameters.Find("_k"), nullptr);
    EXPECT_EQ(other.parameters.Find("_k")->value, 2.0L);
    // Known records first, then the kept ones in the order they came.
    EXPECT_EQ(DocumentBytes(other, height, width), format + magic + parameters + before + after);

    // Kept records alone are data too: the document keeps its extension.
    ASSERT_TRUE(LoadDocumentFromBytes(format + magic + after, other, height, width));
    EXPECT_TRUE(other.parameters.Empty());
    EXPECT_EQ(DocumentBytes(other, height, width), format + magic + after);
}

TEST_F(DocumentExtensionTest, NewDocumentForgetsTheExtension) {
    UseParameterFunction();
    SetK();
    plotter.otherExtensionRecords = Record(5, "x");
    plotter.SetDefaults();
    EXPECT_TRUE(plotter.parameters.Empty());
    EXPECT_EQ(Snapshot().size(), kFactoryDocumentSize);
}

} // namespace
} // namespace curvix::testing
