#include <cmath>
#include <cstring>
#include <limits>

#include "tests/document/DocumentFixture.h"
#include "util/FileIo.h"
#include "util/Utilities.h"

namespace curvix::testing {
namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (!out.empty())
            out += ' ';
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        i += 2;
    }
    return bytes;
}

std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
    ByteReader reader(std::string_view(bytes).substr(offset));
    return ReadInt32(reader);
}

long double RealFromBits(std::uint64_t significand, std::uint16_t signExponent) {
    std::uint8_t bytes[10];
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    return DecodeReal10(bytes);
}

// The document of a new Plotter in a 275 x 275 client area, as laid down for the format.
const char* const kDefaultDocument =
    "07 00 00 00 50 56 58 32 2E 31 31 13 01 00 00 13 01 00 00 "
    "F9 FF F9 00 00 80 00 00 80 FF 80 00 E0 FF E0 00 FF 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 C8 05 40 00 00 00 00 00 00 00 C8 05 40 "
    "00 01 01 01 01 01 01 00 00 00 "
    "02 00 00 00 66 31 "
    "14 00 00 00 2F 2F 20 46 75 6E 63 74 69 6F 6E 20 31 0D 0A 0D 0A 79 3D 78 "
    "00 00 FF 00 01 00 00 00 00 "
    "00 00 00 00 00 00 00 C8 05 C0 00 00 00 00 00 00 00 C8 05 40 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00";

TEST_F(DocumentTest, DefaultDocumentIsTheDocumentedBytes) {
    std::string bytes = DocumentBytes(plotter, 275, 275);
    EXPECT_EQ(bytes.size(), 162u);
    EXPECT_EQ(Hex(bytes), Hex(FromHex(kDefaultDocument)));

    ASSERT_TRUE(SaveDocument(Path("default.pvx"), plotter, 275, 275, host));
    EXPECT_EQ(ReadWholeFile(Path("default.pvx")), bytes);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(DocumentTest, ClientSizeIsStoredHeightFirstAndRestored) {
    std::string bytes = DocumentBytes(plotter, 400, 500);
    EXPECT_EQ(Int32At(bytes, 11), 400);
    EXPECT_EQ(Int32At(bytes, 15), 500);
    ASSERT_TRUE(LoadDocumentFromBytes(bytes, plotter, clientHeight, clientWidth));
    EXPECT_EQ(clientHeight, 400);
    EXPECT_EQ(clientWidth, 500);
}

TEST_F(DocumentTest, EveryFieldSurvivesSaveAndLoadBitForBit) {
    plotter.backgroundColour = 0x00123456;
    plotter.axesColour = 0xFFFFFFFF;
    plotter.majorGridColour = 0;
    plotter.minorGridColour = 0x80000001;
    plotter.errorColour = 0x00ABCDEF;
    plotter.centreX = -0.0L;
    plotter.centreY = std::numeric_limits<long double>::denorm_min();
    plotter.scaleX = RealFromBits(0xC000000000ABCDEFULL, 0x7FFF); // NaN with a payload
    plotter.scaleY = -std::numeric_limits<long double>::infinity();
    plotter.drawBorder = true;
    plotter.drawAxisX = false;
    plotter.drawAxisY = true;
    plotter.drawMajorGrid = false;
    plotter.drawMinorGrid = true;
    plotter.drawErrorLines = false;

    MathFunc& g = AddFunction("g", "y=f1(x)*2\r\n// twice f1");
    g.colour = 0x00010203;
    g.errorLine = false;
    g.plotWhere = 7; // unknown codes are kept as they are
    g.domainMin = 1.0L / 3.0L;
    g.domainMax = std::numeric_limits<long double>::max();
    g.plotModifier = -2;
    g.constantC = RealFromBits(0x8000000000000001ULL, 0xFFFF);
    MathFunc& h = AddFunction("", "");
    h.plotWhere = pwDoNotPlot;
    h.plotModifier = pmIntegrate;
    h.constantC = 0.1L;
    AddFunction("Long name with spaces", std::string(1000, 'x'));

    std::string saved = DocumentBytes(plotter, -7, 123456);
    plotter.SetDefaults();
    int height = 0, width = 0;
    ASSERT_TRUE(LoadDocumentFromBytes(saved, plotter, height, width));
    EXPECT_EQ(height, -7);
    EXPECT_EQ(width, 123456);
    ASSERT_EQ(plotter.functions->Count(), 4);
    EXPECT_EQ((*plotter.functions)[1]->name, "g");
    EXPECT_EQ((*plotter.functions)[1]->text, "y=f1(x)*2\r\n// twice f1");
    EXPECT_TRUE(std::isnan(plotter.scaleX));
    EXPECT_EQ(Hex(DocumentBytes(plotter, height, width)), Hex(saved));
}

TEST_F(DocumentTest, NoFunctionsIsEightyNineBytesAndLoadsAsAnEmptyList) {
    plotter.functions->Clear();
    std::string bytes = DocumentBytes(plotter, 275, 275);
    EXPECT_EQ(bytes.size(), 89u);
    EXPECT_EQ(Int32At(bytes, 85), 0);
    plotter.SetDefaults();
    ASSERT_TRUE(LoadDocumentFromBytes(bytes, plotter, clientHeight, clientWidth));
    EXPECT_EQ(plotter.functions->Count(), 0);
}

TEST_F(DocumentTest, RecordLayoutWithEmptyAndDuplicateNames) {
    plotter.functions->Clear();
    AddFunction("", "y=1");
    AddFunction("same", "y=2");
    AddFunction("same", "y=3");
    std::string bytes = DocumentBytes(plotter, 275, 275);
    // An empty name is a zero count followed directly by the text's count.
    EXPECT_EQ(Hex(bytes.substr(89, 11)), "00 00 00 00 03 00 00 00 79 3D 31");
    std::size_t second = 89 + 51 + 3;
    EXPECT_EQ(Hex(bytes.substr(second, 12)), "04 00 00 00 73 61 6D 65 03 00 00 00");

    plotter.SetDefaults();
    ASSERT_TRUE(LoadDocumentFromBytes(bytes, plotter, clientHeight, clientWidth));
    ASSERT_EQ(plotter.functions->Count(), 3);
    EXPECT_EQ((*plotter.functions)[0]->name, "");
    EXPECT_EQ((*plotter.functions)[1]->name, "same");
    EXPECT_EQ((*plotter.functions)[2]->name, "same");
    EXPECT_EQ((*plotter.functions)[2]->text, "y=3");
}

TEST_F(DocumentTest, BytesAfterTheLastRecordAreIgnored) {
    std::string bytes = DocumentBytes(plotter, 300, 200) + "trailing garbage";
    plotter.functions->Clear();
    ASSERT_TRUE(LoadDocumentFromBytes(bytes, plotter, clientHeight, clientWidth));
    EXPECT_EQ(plotter.functions->Count(), 1);
    EXPECT_EQ(clientHeight, 300);
}

} // namespace
} // namespace curvix::testing
