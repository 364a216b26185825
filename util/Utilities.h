#pragma once
// Stream primitives of documents, the 10-byte extended real codec and BlendColours.
//
// Documents are written into memory and read from memory: the writer hands the finished bytes to
// an atomic file write, and the reader parses a file that has been read whole, so that every read
// is checked against the end of the data.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace curvix {

class ByteWriter {
public:
    void Write(const void* data, std::size_t size);
    const std::string& Bytes() const { return bytes; }
    // The bytes written, handed over without a copy; the writer is empty afterwards.
    std::string TakeBytes() { return std::move(bytes); }

private:
    std::string bytes;
};

// Reads from a byte span. A read past the end supplies what is there, leaves the rest of the
// target untouched and marks the reader failed; nothing is ever read outside the data.
class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data(data) {}
    // Reads up to size bytes into target; false (and failed) when fewer were there.
    bool Read(void* target, std::size_t size);
    // Moves past up to size bytes; false (and failed) when fewer were there.
    bool Skip(std::size_t size);
    std::size_t Remaining() const { return data.size() - position; }
    bool Failed() const { return failed; }
    void Fail() { failed = true; }

private:
    std::string_view data;
    std::size_t position = 0;
    bool failed = false;
};

void WriteInt32(std::int32_t value, ByteWriter& stream);
std::int32_t ReadInt32(ByteReader& stream); // 0 when the data ends
void WriteString(const std::string& text, ByteWriter& stream);
// A negative length, or one longer than the rest of the data, fails the reader and gives an empty
// text; otherwise the n bytes.
std::string ReadString(ByteReader& stream);

void WriteByte(std::uint8_t value, ByteWriter& stream);
std::uint8_t ReadByte(ByteReader& stream);
void WriteColour(std::uint32_t colour, ByteWriter& stream);
std::uint32_t ReadColour(ByteReader& stream);

// The 80-bit x87 extended format: bytes 0..7 the significand with its explicit integer bit,
// bytes 8..9 the sign and the exponent biased by 16383, little-endian. Bit-exact both ways.
void EncodeReal10(long double value, std::uint8_t bytes[10]);
long double DecodeReal10(const std::uint8_t bytes[10]);
// The same by arithmetic on sign, exponent and significand, for hosts whose long double is not the
// x87 format; exact for every value the host's long double holds, except NaN payloads.
void EncodeReal10Portable(long double value, std::uint8_t bytes[10]);
long double DecodeReal10Portable(const std::uint8_t bytes[10]);
void WriteReal(long double value, ByteWriter& stream);
long double ReadReal(ByteReader& stream);

// Per-channel weighted mean of two colours 0x00BBGGRR, in signed 32-bit arithmetic truncating
// toward zero; blue is taken as the whole value shifted right by 16.
inline std::uint32_t BlendColours(std::uint32_t a, std::uint32_t b, std::int32_t weightA,
                                  std::int32_t weightB) {
    auto channel = [&](std::int32_t ca, std::int32_t cb) {
        return (weightA * ca + weightB * cb) / (weightA + weightB);
    };
    std::int32_t ia = static_cast<std::int32_t>(a);
    std::int32_t ib = static_cast<std::int32_t>(b);
    std::int32_t red = channel(ia & 0xFF, ib & 0xFF);
    std::int32_t green = channel((ia >> 8) & 0xFF, (ib >> 8) & 0xFF);
    std::int32_t blue = channel(ia >> 16, ib >> 16);
    return static_cast<std::uint32_t>(red + green * 256 + blue * 65536);
}

} // namespace curvix
