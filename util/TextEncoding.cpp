#include "util/TextEncoding.h"

#include <cstdint>

namespace curvix {

namespace {

// The characters of Windows-1252 bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252ToCodePoint(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

} // namespace

int CodePointToWindows1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == codePoint)
            return 0x80 + i;
    return -1;
}

namespace {

void AppendUtf8(char32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Decodes the sequence at the front of bytes; its length, or 0 when it is not well-formed UTF-8
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t DecodeUtf8(std::string_view bytes, char32_t& codePoint) {
    auto lead = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<std::uint8_t>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        char32_t codePoint;
        std::size_t length = DecodeUtf8(bytes, codePoint);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::u32string Utf8CodePoints(std::string_view bytes) {
    std::u32string codePoints;
    codePoints.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t codePoint;
        std::size_t length = DecodeUtf8(bytes, codePoint);
        if (length == 0) {
            codePoint = 0xDC00 + static_cast<std::uint8_t>(bytes[0]);
            length = 1;
        }
        codePoints += codePoint;
        bytes.remove_prefix(length);
    }
    return codePoints;
}

std::size_t Utf8PrefixLength(std::string_view bytes, std::size_t count) {
    std::size_t prefix = 0;
    for (; count > 0 && prefix < bytes.size(); --count) {
        char32_t codePoint;
        const std::size_t length = DecodeUtf8(bytes.substr(prefix), codePoint);
        prefix += length == 0 ? 1 : length;
    }
    return prefix;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t codePoint;
        std::size_t length = DecodeUtf8(bytes, codePoint);
        if (length == 0) {
            codePoint = 0xFFFD;
            length = 1;
        }
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(codePoint));
        }
        bytes.remove_prefix(length);
    }
    return units;
}

std::string DocumentTextToUtf8(std::string_view stored) {
    if (IsValidUtf8(stored))
        return std::string(stored);
    std::string text;
    text.reserve(stored.size() * 2);
    for (char byte : stored)
        AppendUtf8(Windows1252ToCodePoint(static_cast<std::uint8_t>(byte)), text);
    return text;
}

std::string Utf8ToDocumentText(std::string_view text) {
    std::string stored;
    stored.reserve(text.size());
    for (std::string_view rest = text; !rest.empty();) {
        char32_t codePoint;
        std::size_t length = DecodeUtf8(rest, codePoint);
        if (length == 0)
            return std::string(text);
        int byte = CodePointToWindows1252(codePoint);
        if (byte < 0)
            return std::string(text);
        stored += static_cast<char>(byte);
        rest.remove_prefix(length);
    }
    // "Ã©" in 1252 is the UTF-8 of "é": such a text is stored as UTF-8 so that it reads back as
    // itself. Plain ASCII is the same either way.
    if (stored != text && IsValidUtf8(stored))
        return std::string(text);
    return stored;
}

} // namespace curvix
