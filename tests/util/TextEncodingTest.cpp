#include <gtest/gtest.h>

#include "util/TextEncoding.h"

namespace curvix {
namespace {

TEST(TextEncoding, StoredBytesToUtf8) {
    struct Case {
        const char* label;
        std::string stored;
        std::string text;
    } cases[] = {
        {"ascii", "y=x^2", "y=x^2"},
        {"utf-8 kept", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"1252 latin", "\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
        {"1252 euro and quotes", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
        {"1252 unassigned byte", "a\x81", "a\xC2\x81"},
        {"overlong utf-8 is 1252", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate utf-8 is 1252", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"cut utf-8 is 1252", "\xC3", "\xC3\x83"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentTextToUtf8(c.stored), c.text) << c.label;
}

TEST(TextEncoding, Utf8ToStoredBytes) {
    struct Case {
        const char* label;
        std::string text;
        std::string stored;
    } cases[] = {
        {"ascii", "f1", "f1"},
        {"latin fits 1252", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
        {"euro fits 1252", "\xE2\x82\xAC", "\x80"},
        {"greek needs utf-8", "\xCF\x80r\xC2\xB2", "\xCF\x80r\xC2\xB2"},
        {"emoji needs utf-8", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        // In 1252 these two characters are the bytes C3 A9, which would read back as one "é".
        {"1252 that looks like utf-8", "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
        {"invalid utf-8 as it is", "\xFF\xFE", "\xFF\xFE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToDocumentText(c.text), c.stored) << c.label;
}

TEST(TextEncoding, CodePointsOfUtf8) {
    struct Case {
        const char* label;
        std::string text;
        std::u32string codePoints;
    } cases[] = {
        {"ascii", "a?", U"a?"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         U"\u00E9\u20AC\U0001F600"},
        {"stray byte stands for itself",
         "a\xFF"
         "b",
         U"a\xDCFF"
         U"b"},
        {"cut sequence is its bytes", "\xE2\x82", U"\xDCE2\xDC82"},
        {"overlong form is its bytes", "\xC0\xAF", U"\xDCC0\xDCAF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8CodePoints(c.text), c.codePoints) << c.label;
}

// A text cut after some characters keeps whole characters, counted as the code points are.
TEST(TextEncoding, BytesOfTheFirstCharacters) {
    struct Case {
        const char* label;
        std::string text;
        std::size_t characters;
        std::size_t bytes;
    } cases[] = {
        {"ascii", "abc", 2, 2},
        {"multi-byte characters whole", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", 3, 9},
        {"none", "\xC3\xA9", 0, 0},
        {"more than there are", "a\xC3\xA9", 5, 3},
        {"a stray continuation byte is a character", "a\x82\xC3\xA9", 2, 2},
        {"a cut sequence is its bytes", "\xE2\x82z", 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8PrefixLength(c.text, c.characters), c.bytes) << c.label;
}

TEST(TextEncoding, Utf16UnitsOfUtf8) {
    struct Case {
        const char* label;
        std::string text;
        std::u16string units;
    } cases[] = {
        {"ascii and two, three bytes", "a\xC3\xA9\xE2\x82\xAC", u"a\u00E9\u20AC"},
        {"beyond the basic plane is a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"stray byte is a replacement",
         "a\xFF"
         "b",
         u"a\uFFFD"
         u"b"},
        {"cut sequence is one replacement per byte", "\xE2\x82", u"\uFFFD\uFFFD"},
        {"overlong form is not a character", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate is not a character", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.text), c.units) << c.label;
}

TEST(TextEncoding, EveryStoredTextReadsBackAsItself) {
    const std::string texts[] = {
        "",      "y=x", "\xC3\xA9", "\xC3\x83\xC2\xA9", "\xCF\x80", "\xE2\x80\x9C\xC2\x81\xC5\xBE",
        "a\r\nb"};
    for (const auto& text : texts)
        EXPECT_EQ(DocumentTextToUtf8(Utf8ToDocumentText(text)), text);
}

} // namespace
} // namespace curvix
