#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "util/Utilities.h"

namespace curvix {
namespace {

std::vector<int> BytesOf(const std::string& bytes) {
    std::vector<int> out;
    for (char c : bytes)
        out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

std::vector<int> RealBytes(long double value) {
    ByteWriter writer;
    WriteReal(value, writer);
    return BytesOf(writer.Bytes());
}

long double FromBits(std::uint64_t significand, std::uint16_t signExponent) {
    std::uint8_t bytes[10];
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    return DecodeReal10(bytes);
}

TEST(Int32, LittleEndianTwosComplement) {
    struct Case {
        std::int32_t value;
        std::vector<int> bytes;
    } cases[] = {
        {7, {0x07, 0, 0, 0}},
        {275, {0x13, 0x01, 0, 0}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {std::numeric_limits<std::int32_t>::min(), {0, 0, 0, 0x80}},
        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
    };
    for (const auto& c : cases) {
        ByteWriter writer;
        WriteInt32(c.value, writer);
        EXPECT_EQ(BytesOf(writer.Bytes()), c.bytes) << c.value;
        ByteReader reader(writer.Bytes());
        EXPECT_EQ(ReadInt32(reader), c.value);
        EXPECT_FALSE(reader.Failed());
    }
}

TEST(Real, DocumentedBytes) {
    EXPECT_EQ(RealBytes(100.0L), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0xC8, 0x05, 0x40}));
    EXPECT_EQ(RealBytes(-100.0L), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0xC8, 0x05, 0xC0}));
    EXPECT_EQ(RealBytes(0.0L), std::vector<int>(10, 0));
    EXPECT_EQ(RealBytes(-0.0L), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(RealBytes(1.0L), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
}

// Every pattern of the ten bytes must come back as the same ten bytes, whatever it means.
TEST(Real, SpecialValuesRoundTripBitForBit) {
    struct Case {
        const char* label;
        std::uint64_t significand;
        std::uint16_t signExponent;
    } cases[] = {
        {"smallest denormal", 1, 0},
        {"largest denormal", 0x7FFFFFFFFFFFFFFFULL, 0},
        {"negative denormal", 0x0000000012345678ULL, 0x8000},
        {"smallest normal", 0x8000000000000000ULL, 1},
        {"largest finite", 0xFFFFFFFFFFFFFFFFULL, 0x7FFE},
        {"+infinity", 0x8000000000000000ULL, 0x7FFF},
        {"-infinity", 0x8000000000000000ULL, 0xFFFF},
        {"quiet NaN with payload", 0xC000000000ABCDEFULL, 0x7FFF},
        {"signalling NaN payload", 0x8000000000000001ULL, 0xFFFF},
        {"odd significand", 0xA5A5A5A5A5A5A5A5ULL, 0x4123},
        {"-0", 0, 0x8000},
    };
    for (const auto& c : cases) {
        std::uint8_t in[10];
        std::memcpy(in, &c.significand, 8);
        std::memcpy(in + 8, &c.signExponent, 2);
        ByteReader reader(std::string_view(reinterpret_cast<const char*>(in), 10));
        long double value = ReadReal(reader);
        ByteWriter writer;
        WriteReal(value, writer);
        EXPECT_EQ(writer.Bytes(), std::string(reinterpret_cast<const char*>(in), 10)) << c.label;
    }
    EXPECT_TRUE(std::isnan(FromBits(0xC000000000ABCDEFULL, 0x7FFF)));
    EXPECT_TRUE(std::signbit(FromBits(0, 0x8000)));
    EXPECT_EQ(FromBits(1, 0), std::numeric_limits<long double>::denorm_min());
}

// The arithmetic codec serves hosts without the x87 format; here it is checked against the bytes
// that the hardware format itself gives.
TEST(Real, PortableCodecAgreesWithHardwareFormat) {
    const long double values[] = {
        0.0L,
        -0.0L,
        1.0L,
        -100.0L,
        0.1L,
        1.0L / 3.0L,
        std::numeric_limits<long double>::max(),
        -std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::min() / 3.0L,
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
        3.14159265358979323846264338327950288L,
    };
    for (long double value : values) {
        std::uint8_t hardware[10];
        std::uint8_t portable[10];
        EncodeReal10(value, hardware);
        EncodeReal10Portable(value, portable);
        EXPECT_EQ(std::memcmp(hardware, portable, 10), 0) << static_cast<double>(value);
        long double back = DecodeReal10Portable(hardware);
        EXPECT_EQ(std::memcmp(&back, &value, 10), 0) << static_cast<double>(value);
    }
    std::uint8_t nan[10];
    EncodeReal10Portable(-std::numeric_limits<long double>::quiet_NaN(), nan);
    long double decoded = DecodeReal10Portable(nan);
    EXPECT_TRUE(std::isnan(decoded));
    EXPECT_TRUE(std::signbit(decoded));
}

TEST(String, CountThenBytesWithoutTerminator) {
    ByteWriter writer;
    WriteString("f1", writer);
    WriteString("", writer);
    EXPECT_EQ(BytesOf(writer.Bytes()), (std::vector<int>{2, 0, 0, 0, 'f', '1', 0, 0, 0, 0}));
    ByteReader reader(writer.Bytes());
    EXPECT_EQ(ReadString(reader), "f1");
    EXPECT_EQ(ReadString(reader), "");
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(String, BadLengthsFailWithoutReadingOrAllocating) {
    struct Case {
        const char* label;
        std::string data;
    } cases[] = {
        {"negative", std::string("\xFF\xFF\xFF\xFF"
                                 "abc",
                                 7)},
        {"longer than the rest", std::string("\x04\x00\x00\x00"
                                             "abc",
                                             7)},
        {"huge", std::string("\xFF\xFF\xFF\x7F", 4)},
        {"count cut short", std::string("\x02\x00", 2)},
    };
    for (const auto& c : cases) {
        ByteReader reader(c.data);
        EXPECT_EQ(ReadString(reader), "") << c.label;
        EXPECT_TRUE(reader.Failed()) << c.label;
    }
}

TEST(Reader, ShortReadsStayInsideTheDataAndFail) {
    const std::string data("\x01\x02\x03", 3);
    ByteReader int32Reader(data);
    EXPECT_EQ(ReadInt32(int32Reader), 0);
    EXPECT_TRUE(int32Reader.Failed());
    EXPECT_EQ(int32Reader.Remaining(), 0u);

    ByteReader realReader(data);
    EXPECT_EQ(ReadReal(realReader), 0.0L);
    EXPECT_TRUE(realReader.Failed());

    ByteReader byteReader(std::string_view{});
    EXPECT_EQ(ReadByte(byteReader), 0);
    EXPECT_TRUE(byteReader.Failed());

    // A partial read supplies what is there and leaves the rest of the target as it was.
    ByteReader partial(data);
    char target[5] = {'a', 'b', 'c', 'd', 'e'};
    EXPECT_FALSE(partial.Read(target, 5));
    EXPECT_EQ(std::string(target, 5), std::string("\x01\x02\x03"
                                                  "de",
                                                  5));
}

TEST(Colour, StoredAsInt32RedFirst) {
    ByteWriter writer;
    WriteColour(0x00F9FFF9u, writer);
    WriteByte(0x01, writer);
    EXPECT_EQ(BytesOf(writer.Bytes()), (std::vector<int>{0xF9, 0xFF, 0xF9, 0x00, 0x01}));
    ByteReader reader(writer.Bytes());
    EXPECT_EQ(ReadColour(reader), 0x00F9FFF9u);
    EXPECT_EQ(ReadByte(reader), 1);
}

} // namespace
} // namespace curvix
