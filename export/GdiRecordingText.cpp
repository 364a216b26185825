// The text of the metafile recorders: the font object of the picture font (created, selected,
// and the previous one deleted as GDI does), the text colour from the pen, a transparent
// background, the alignment flags, and one text record with the advances of the font.

#include "export/GdiRecordingCanvas.h"

#include <algorithm>

#include "plot/TextFont.h"
#include "util/TextEncoding.h"

namespace curvix {

namespace {

constexpr std::uint16_t kTaRight = 2, kTaCenter = 6, kTaBottom = 8, kTaBaseline = 24;

std::uint16_t AlignFlags(TextAlign align) {
    std::uint16_t flags = 0;
    if (align.horizontal == TextHorizontal::Centre)
        flags |= kTaCenter;
    else if (align.horizontal == TextHorizontal::Right)
        flags |= kTaRight;
    if (align.vertical == TextVertical::Bottom)
        flags |= kTaBottom;
    else if (align.vertical == TextVertical::Baseline)
        flags |= kTaBaseline;
    return flags;
}

} // namespace

void GdiRecordingCanvas::RealizeFont(const FontKey& font) {
    if (selectedFont == font)
        return;
    const std::uint32_t slot = objectTable.Acquire();
    RecordCreateFont(slot, font.pixelSize, font.characterSet);
    RecordSelect(slot);
    if (fontSlot)
        DeleteObject(*fontSlot);
    fontSlot = slot;
    selectedFont = font;
}

void GdiRecordingCanvas::Text(std::int32_t x, std::int32_t y, std::string_view text,
                              TextAlign align, std::int32_t pixelSize) {
    TextFont* font = PictureFont();
    if (font == nullptr || text.empty())
        return;
    TextRun run{x, y, Utf8CodePoints(text), {}, {}};
    run.advances = font->Advances(run.characters, pixelSize);
    const TextExtent cell = font->Measure(std::string_view(), pixelSize);
    std::int64_t width = 0;
    for (std::int32_t advance : run.advances)
        width += advance;
    std::int64_t left = x;
    if (align.horizontal == TextHorizontal::Centre)
        left -= width / 2;
    else if (align.horizontal == TextHorizontal::Right)
        left -= width;
    std::int64_t top = y;
    if (align.vertical == TextVertical::Baseline)
        top -= cell.ascent;
    else if (align.vertical == TextVertical::Bottom)
        top -= cell.Height();
    const PixelBox picture = PictureBox();
    run.box = {std::max(left, picture.left), std::max(top, picture.top),
               std::min(left + width, picture.right),
               std::min(top + cell.Height(), picture.bottom)};
    // A text wholly outside the picture paints nothing, and its coordinates might not fit the
    // format's.
    if (run.box.left >= run.box.right || run.box.top >= run.box.bottom)
        return;
    const std::uint8_t characterSet = CharacterSet(run.characters);
    RealizeFont({pixelSize, characterSet});
    if (!backgroundTransparent) {
        RecordTransparentBackground();
        backgroundTransparent = true;
    }
    if (textColour != penColour) {
        RecordTextColour(penColour);
        textColour = penColour;
    }
    const std::uint16_t flags = AlignFlags(align);
    if (textAlign != flags) {
        RecordTextAlign(flags);
        textAlign = flags;
    }
    RecordText(run, characterSet);
}

} // namespace curvix
