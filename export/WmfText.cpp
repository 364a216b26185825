// The Windows metafile's text records. Its text is bytes of the font's character set: Windows-1252
// where every character has a byte there, otherwise the Greek code page where that holds them (the
// pi of the axis numbers), and else Windows-1252 with a question mark for each character it lacks.

#include "export/WmfCanvas.h"
#include "plot/TextFont.h"
#include "util/TextEncoding.h"

namespace curvix {

namespace {

enum WmfTextFunction : std::uint16_t {
    kSetBkMode = 0x0102,
    kSetTextAlign = 0x012E,
    kSetTextColor = 0x0209,
    kCreateFontIndirect = 0x02FB,
    kExtTextOut = 0x0A32,
};

constexpr std::uint8_t kAnsiCharset = 0;
constexpr std::uint8_t kGreekCharset = 161;
constexpr std::uint16_t kTransparent = 1;

// The byte of a character in Windows-1253, or -1: ASCII, the Greek letters, and the few
// punctuation marks the labels may bring.
int CodePointToWindows1253(char32_t code) {
    if (code < 0x80)
        return static_cast<int>(code);
    if (code >= 0x0391 && code <= 0x03CE && code != 0x03A2)
        return static_cast<int>(code - 0x0391 + 0xC1);
    if (code == 0x2026)
        return 0x85;
    if (code == 0x00A0)
        return 0xA0;
    return -1;
}

int ByteOf(char32_t code, std::uint8_t characterSet) {
    return characterSet == kGreekCharset ? CodePointToWindows1253(code)
                                         : CodePointToWindows1252(code);
}

} // namespace

std::uint8_t WmfCanvas::CharacterSet(std::u32string_view characters) const {
    bool ansi = true, greek = true;
    for (char32_t code : characters) {
        ansi = ansi && CodePointToWindows1252(code) >= 0;
        greek = greek && CodePointToWindows1253(code) >= 0;
    }
    return ansi || !greek ? kAnsiCharset : kGreekCharset;
}

void WmfCanvas::RecordCreateFont(std::uint32_t, std::int32_t pixelSize, std::uint8_t characterSet) {
    BeginRecord(kCreateFontIndirect, 3 + 5 + 4 + 16);
    AppendI16(records, static_cast<std::int16_t>(-pixelSize)); // the em, in logical units
    AppendI16(records, 0);                                     // width: the font's own
    AppendI16(records, 0);                                     // escapement
    AppendI16(records, 0);                                     // orientation
    AppendI16(records, 400);                                   // FW_NORMAL
    AppendFontStyle(records, characterSet);
    const std::string face = kPictureFontFace;
    for (std::size_t i = 0; i < 32; ++i)
        AppendU8(records, i < face.size() ? static_cast<std::uint8_t>(face[i]) : 0);
}

void WmfCanvas::RecordTextColour(Colour colour) {
    BeginRecord(kSetTextColor, 5);
    AppendColourRef(records, colour);
}

void WmfCanvas::RecordTransparentBackground() {
    BeginRecord(kSetBkMode, 4);
    AppendU16(records, kTransparent);
}

void WmfCanvas::RecordTextAlign(std::uint16_t flags) {
    BeginRecord(kSetTextAlign, 4);
    AppendU16(records, flags);
}

void WmfCanvas::RecordText(const TextRun& run, std::uint8_t characterSet) {
    std::string bytes;
    for (char32_t code : run.characters) {
        const int byte = ByteOf(code, characterSet);
        bytes.push_back(static_cast<char>(byte >= 0 ? byte : '?'));
    }
    const auto count = static_cast<std::uint32_t>(bytes.size());
    BeginRecord(kExtTextOut, 3 + 4 + (count + 1) / 2 + count);
    AppendCoordinate(run.y);
    AppendCoordinate(run.x);
    AppendU16(records, static_cast<std::uint16_t>(count));
    AppendU16(records, 0); // options: no rectangle
    records += bytes;
    if (count % 2 != 0)
        records.push_back('\0');
    for (std::int32_t advance : run.advances)
        AppendI16(records, static_cast<std::int16_t>(advance));
}

} // namespace curvix
