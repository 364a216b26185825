// The enhanced metafile's text records: a font created from a LOGFONTW, the text colour, the
// background mode, the alignment, and EMR_EXTTEXTOUTW with the UTF-16 text and one advance per
// code unit.

#include "export/EmfCanvas.h"
#include "plot/TextFont.h"

#include <cstring>

namespace curvix {

namespace {

enum EmfTextRecord : std::uint32_t {
    kSetBkMode = 18,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kExtCreateFontIndirectW = 82,
    kExtTextOutW = 84,
};

constexpr std::uint8_t kDefaultCharset = 1;
constexpr std::uint32_t kTransparent = 1;
constexpr std::uint32_t kCompatibleGraphics = 1;
constexpr std::uint32_t kTextHeaderSize = 76;

void AppendFloat(std::string& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendU32(out, bits);
}

} // namespace

std::uint8_t EmfCanvas::CharacterSet(std::u32string_view) const {
    return kDefaultCharset; // the text itself is Unicode
}

void EmfCanvas::RecordCreateFont(std::uint32_t slot, std::int32_t pixelSize,
                                 std::uint8_t characterSet) {
    BeginRecord(kExtCreateFontIndirectW, 12 + 92);
    AppendU32(records, slot);
    AppendI32(records, -pixelSize); // the character height, the em, in logical units
    AppendI32(records, 0);          // width: the font's own
    AppendI32(records, 0);          // escapement
    AppendI32(records, 0);          // orientation
    AppendI32(records, 400);        // FW_NORMAL
    AppendFontStyle(records, characterSet);
    const std::string face = kPictureFontFace;
    for (std::size_t i = 0; i < 32; ++i)
        AppendU16(records, i < face.size() ? static_cast<std::uint16_t>(face[i]) : 0);
}

void EmfCanvas::RecordTextColour(Colour colour) {
    BeginRecord(kSetTextColor, 12);
    AppendColourRef(records, colour);
}

void EmfCanvas::RecordTransparentBackground() {
    BeginRecord(kSetBkMode, 12);
    AppendU32(records, kTransparent);
}

void EmfCanvas::RecordTextAlign(std::uint16_t flags) {
    BeginRecord(kSetTextAlign, 12);
    AppendU32(records, flags);
}

void EmfCanvas::RecordText(const TextRun& run, std::uint8_t) {
    std::u16string units;
    std::vector<std::int32_t> advances;
    for (std::size_t i = 0; i < run.characters.size(); ++i) {
        char32_t code = run.characters[i];
        if (code >= 0x10000 && code <= 0x10FFFF) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
            advances.push_back(run.advances[i]);
            advances.push_back(0);
            continue;
        }
        units.push_back(code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)
                            ? u'\uFFFD'
                            : static_cast<char16_t>(code));
        advances.push_back(run.advances[i]);
    }
    const std::uint32_t stringBytes = static_cast<std::uint32_t>(units.size() * 2 + 3) / 4 * 4;
    const std::uint32_t size =
        kTextHeaderSize + stringBytes + static_cast<std::uint32_t>(advances.size() * 4);
    BeginRecord(kExtTextOutW, size);
    AppendI32(records, static_cast<std::int32_t>(run.box.left)); // bounds, both edges inclusive
    AppendI32(records, static_cast<std::int32_t>(run.box.top));
    AppendI32(records, static_cast<std::int32_t>(run.box.right - 1));
    AppendI32(records, static_cast<std::int32_t>(run.box.bottom - 1));
    AppendU32(records, kCompatibleGraphics);
    AppendFloat(records, 1.0F); // no scaling between the page and the device
    AppendFloat(records, 1.0F);
    AppendI32(records, run.x);
    AppendI32(records, run.y);
    AppendU32(records, static_cast<std::uint32_t>(units.size()));
    AppendU32(records, kTextHeaderSize);     // the string follows the fixed part
    AppendU32(records, 0);                   // options: neither clipped nor opaque
    for (std::int32_t edge : {0, 0, -1, -1}) // no rectangle of the options
        AppendI32(records, edge);
    AppendU32(records, kTextHeaderSize + stringBytes);
    for (char16_t unit : units)
        AppendU16(records, static_cast<std::uint16_t>(unit));
    records.append(stringBytes - units.size() * 2, '\0');
    for (std::int32_t advance : advances)
        AppendI32(records, advance);
    IncludeInBounds(run.box.left, run.box.top, run.box.right - 1, run.box.bottom - 1);
}

} // namespace curvix
