#pragma once
// What the two metafile recorders share: the objects of the player's device context, created,
// selected and deleted in the order GDI itself would record them (a selected object is never
// deleted), and lines recorded with a move only where the player's pen already stands at their
// start along an unbroken run of lines. Each recorder encodes the records in its own format.

#include "export/ClippedCanvas.h"
#include "export/ObjectSlots.h"
#include "util/LittleEndian.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curvix {

// A COLORREF: 0x00BBGGRR, the top byte zero.
inline void AppendColourRef(std::string& out, Colour colour) {
    AppendU32(out, colour & 0x00FFFFFF);
}

// The byte fields of a LOGFONT, the same in both formats: upright, not underlined or struck out,
// in characterSet, default precisions, anti-aliased, a variable-pitch sans-serif.
inline void AppendFontStyle(std::string& out, std::uint8_t characterSet) {
    for (std::uint8_t byte : {0, 0, 0}) // italic, underline, strike-out
        AppendU8(out, byte);
    AppendU8(out, characterSet);
    AppendU8(out, 0);    // OUT_DEFAULT_PRECIS
    AppendU8(out, 0);    // CLIP_DEFAULT_PRECIS
    AppendU8(out, 4);    // ANTIALIASED_QUALITY
    AppendU8(out, 0x22); // FF_SWISS | VARIABLE_PITCH
}

class GdiRecordingCanvas : public ClippedCanvas {
public:
    void LineTo(std::int32_t x, std::int32_t y) final;
    // The text as one text record in the picture font, placed by the text alignment of the
    // device context at the font's advances, so that a player puts each character where the
    // raster canvas does (see GdiRecordingText.cpp).
    void Text(std::int32_t x, std::int32_t y, std::string_view text, TextAlign align,
              std::int32_t pixelSize) final;

protected:
    // firstSlot as for ObjectSlots.
    GdiRecordingCanvas(std::int32_t width, std::int32_t height, std::uint32_t firstSlot)
        : ClippedCanvas(width, height), objectTable(firstSlot) {}

    virtual void RecordCreatePen(std::uint32_t slot, Colour colour) = 0;
    virtual void RecordCreateSolidBrush(std::uint32_t slot, Colour colour) = 0;
    virtual void RecordSelect(std::uint32_t handle) = 0;
    virtual void RecordDelete(std::uint32_t slot) = 0;
    virtual void RecordMoveTo(PixelPoint point) = 0;
    // The line of segment, with the player's pen standing at its start.
    virtual void RecordLine(const LineSegment& segment) = 0;

    // The text records.
    struct TextRun {
        std::int32_t x, y; // the reference point
        std::u32string characters;
        std::vector<std::int32_t> advances; // one per character
        PixelBox box;                       // what the text covers, clipped to the picture
    };
    // The character set a font needs for these characters.
    virtual std::uint8_t CharacterSet(std::u32string_view characters) const = 0;
    virtual void RecordCreateFont(std::uint32_t slot, std::int32_t pixelSize,
                                  std::uint8_t characterSet) = 0;
    virtual void RecordTextColour(Colour colour) = 0;
    virtual void RecordTransparentBackground() = 0;
    virtual void RecordTextAlign(std::uint16_t flags) = 0;
    virtual void RecordText(const TextRun& run, std::uint8_t characterSet) = 0;

    // The pen of the pen colour selected, replacing the one created before.
    void RealizePen();
    // A solid brush of the brush colour created; it replaces the previous one also as the
    // selected brush where that one was selected.
    void RealizeSolidBrush();
    void SelectBrush(std::uint32_t handle);
    // Called for every record that is neither a move nor a line. Readers that gather lines into
    // paths (Inkscape's importers) end the path at any other record and start the next one with
    // its first line, and renderers drop a path that does not begin with a move; so the next line
    // after such a record is recorded with a move even where the pen already stands at its start.
    void BreakPath() { recordedPosition.reset(); }

    ObjectSlots objectTable;
    std::optional<std::uint32_t> solidBrushSlot;
    // Nothing while the device context holds the brush it starts with.
    std::optional<std::uint32_t> selectedBrush;

private:
    // The device context starts with a black pen.
    Colour selectedPenColour = 0x000000;
    std::optional<std::uint32_t> penSlot;
    Colour solidBrushColour = 0;
    std::optional<PixelPoint> recordedPosition;

    struct FontKey {
        std::int32_t pixelSize;
        std::uint8_t characterSet;
        bool operator==(const FontKey&) const = default;
    };
    std::optional<FontKey> selectedFont;
    std::optional<std::uint32_t> fontSlot;
    std::optional<Colour> textColour;
    std::optional<std::uint16_t> textAlign;
    bool backgroundTransparent = false;
    void RealizeFont(const FontKey& font);

    void DeleteObject(std::uint32_t slot);
};

} // namespace curvix
