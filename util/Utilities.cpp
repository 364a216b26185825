#include "util/Utilities.h"

#include "util/LittleEndian.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace curvix {

void ByteWriter::Write(const void* data, std::size_t size) {
    bytes.append(static_cast<const char*>(data), size);
}

bool ByteReader::Read(void* target, std::size_t size) {
    std::size_t available = Remaining() < size ? Remaining() : size;
    if (available > 0)
        std::memcpy(target, data.data() + position, available);
    position += available;
    if (available < size) {
        failed = true;
        return false;
    }
    return true;
}

bool ByteReader::Skip(std::size_t size) {
    if (Remaining() < size) {
        position = data.size();
        failed = true;
        return false;
    }
    position += size;
    return true;
}

void WriteInt32(std::int32_t value, ByteWriter& stream) {
    std::string bytes; // short enough to need no allocation
    AppendI32(bytes, value);
    stream.Write(bytes.data(), bytes.size());
}

std::int32_t ReadInt32(ByteReader& stream) {
    char bytes[4] = {};
    if (!stream.Read(bytes, sizeof bytes))
        return 0;
    return static_cast<std::int32_t>(ReadU32At({bytes, sizeof bytes}, 0));
}

void WriteString(const std::string& text, ByteWriter& stream) {
    WriteInt32(static_cast<std::int32_t>(text.size()), stream);
    stream.Write(text.data(), text.size());
}

std::string ReadString(ByteReader& stream) {
    std::int32_t length = ReadInt32(stream);
    if (stream.Failed())
        return {};
    // Checked before allocating, so that a corrupt length cannot ask for gigabytes.
    if (length < 0 || static_cast<std::size_t>(length) > stream.Remaining()) {
        stream.Fail();
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '*');
    stream.Read(text.data(), text.size());
    return text;
}

void WriteByte(std::uint8_t value, ByteWriter& stream) {
    stream.Write(&value, 1);
}

std::uint8_t ReadByte(ByteReader& stream) {
    std::uint8_t value = 0;
    stream.Read(&value, 1);
    return value;
}

void WriteColour(std::uint32_t colour, ByteWriter& stream) {
    WriteInt32(static_cast<std::int32_t>(colour), stream);
}

std::uint32_t ReadColour(ByteReader& stream) {
    return static_cast<std::uint32_t>(ReadInt32(stream));
}

// Hosts whose long double is another format convert through sign, exponent and significand.
// Values beyond the host's range become infinities or zeros; a NaN keeps only its sign.
void EncodeReal10Portable(long double value, std::uint8_t bytes[10]) {
    std::uint16_t signExponent = std::signbit(value) ? 0x8000 : 0;
    std::uint64_t significand = 0;
    long double magnitude = std::fabs(value);
    if (std::isnan(value)) {
        signExponent |= 0x7FFF;
        significand = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        signExponent |= 0x7FFF;
        significand = 0x8000000000000000ULL;
    } else if (magnitude != 0.0L) {
        int exponent = 0;
        long double fraction =
            std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
        int biased = exponent - 1 + 16383;
        int shift = 64;
        if (biased <= 0) { // below the normal range of the stored format: a denormal there
            shift += biased - 1;
            biased = 0;
        }
        if (biased >= 0x7FFF) {
            signExponent |= 0x7FFF;
            significand = 0x8000000000000000ULL;
        } else {
            if (shift > 0)
                significand = static_cast<std::uint64_t>(std::ldexp(fraction, shift));
            signExponent |= static_cast<std::uint16_t>(biased);
        }
    }
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    bytes[8] = static_cast<std::uint8_t>(signExponent);
    bytes[9] = static_cast<std::uint8_t>(signExponent >> 8);
}

long double DecodeReal10Portable(const std::uint8_t bytes[10]) {
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i)
        significand |= std::uint64_t{bytes[i]} << (8 * i);
    int signExponent = bytes[8] | bytes[9] << 8;
    bool negative = (signExponent & 0x8000) != 0;
    int biased = signExponent & 0x7FFF;
    long double magnitude;
    if (biased == 0x7FFF) {
        magnitude = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                            : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // A denormal has the exponent of the smallest normal number, without the hidden one.
        int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
        magnitude = std::ldexp(static_cast<long double>(significand), exponent);
    }
    return negative ? -magnitude : magnitude;
}

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 &&                                       \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define CURVIX_LONG_DOUBLE_IS_X87 1
#endif

// Where long double is the x87 format itself, its first ten bytes are the stored ones (padding
// aside), which keeps NaN payloads and unnormal encodings bit for bit.
void EncodeReal10(long double value, std::uint8_t bytes[10]) {
#ifdef CURVIX_LONG_DOUBLE_IS_X87
    std::memcpy(bytes, &value, 10);
#else
    EncodeReal10Portable(value, bytes);
#endif
}

long double DecodeReal10(const std::uint8_t bytes[10]) {
#ifdef CURVIX_LONG_DOUBLE_IS_X87
    long double value = 0.0L;
    std::memcpy(&value, bytes, 10);
    return value;
#else
    return DecodeReal10Portable(bytes);
#endif
}

void WriteReal(long double value, ByteWriter& stream) {
    std::uint8_t bytes[10];
    EncodeReal10(value, bytes);
    stream.Write(bytes, sizeof bytes);
}

long double ReadReal(ByteReader& stream) {
    std::uint8_t bytes[10] = {};
    if (!stream.Read(bytes, sizeof bytes))
        return 0.0L;
    return DecodeReal10(bytes);
}

} // namespace curvix
