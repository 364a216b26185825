#include "export/WmfCanvas.h"

#include "export/GdiRect.h"

#include "util/FileIo.h"

#include <algorithm>

namespace curvix {

namespace {

enum WmfFunction : std::uint16_t {
    kEof = 0x0000,
    kSetMapMode = 0x0103,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kCreatePenIndirect = 0x02FA,
    kCreateBrushIndirect = 0x02FC,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kIntersectClipRect = 0x0416,
    kPatBlt = 0x061D,
};

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint16_t kUnitsPerInch = 96;
constexpr std::uint16_t kAnisotropic = 8;
constexpr std::uint32_t kPatCopy = 0x00F00021;
constexpr std::uint32_t kHeaderWords = 9;

} // namespace

WmfCanvas::WmfCanvas(std::int32_t width, std::int32_t height)
    : GdiRecordingCanvas(std::clamp(width, 0, kLargestSide), std::clamp(height, 0, kLargestSide),
                         0),
      representable(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide) {
    BeginRecord(kSetMapMode, 4);
    AppendU16(records, kAnisotropic);
    BeginRecord(kSetWindowOrg, 5);
    AppendI16(records, 0);
    AppendI16(records, 0);
    BeginRecord(kSetWindowExt, 5);
    AppendI16(records, static_cast<std::int16_t>(this->height));
    AppendI16(records, static_cast<std::int16_t>(this->width));
    // As in the EMF: no pixel changes in GDI, and readers that paint the end pixel GDI leaves
    // out keep to the picture.
    BeginRecord(kIntersectClipRect, 7);
    AppendI16(records, static_cast<std::int16_t>(this->height));
    AppendI16(records, static_cast<std::int16_t>(this->width));
    AppendI16(records, 0);
    AppendI16(records, 0);
}

void WmfCanvas::BeginRecord(std::uint16_t function, std::uint32_t words) {
    if (function != kMoveTo && function != kLineTo) {
        BreakPath();
    }
    AppendU32(records, words);
    AppendU16(records, function);
    largestRecordWords = std::max(largestRecordWords, words);
}

// Every coordinate reaching here was clipped to within one pixel of the picture.
void WmfCanvas::AppendCoordinate(std::int64_t value) {
    AppendI16(records, static_cast<std::int16_t>(value));
}

void WmfCanvas::RecordSelect(std::uint32_t slot) {
    BeginRecord(kSelectObject, 4);
    AppendU16(records, static_cast<std::uint16_t>(slot));
}

void WmfCanvas::RecordDelete(std::uint32_t slot) {
    BeginRecord(kDeleteObject, 4);
    AppendU16(records, static_cast<std::uint16_t>(slot));
}

// A WMF creation names no slot: the player takes the lowest free one, which the table handed out.
void WmfCanvas::RecordCreatePen(std::uint32_t, Colour colour) {
    BeginRecord(kCreatePenIndirect, 8);
    AppendU16(records, 0); // PS_SOLID
    AppendI16(records, 1); // width as a point: x is the width, y is unused
    AppendI16(records, 0);
    AppendColourRef(records, colour);
}

void WmfCanvas::RecordCreateSolidBrush(std::uint32_t, Colour colour) {
    BeginRecord(kCreateBrushIndirect, 7);
    AppendU16(records, 0); // BS_SOLID
    AppendColourRef(records, colour);
    AppendU16(records, 0);
}

void WmfCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) {
    // Like the raster canvas, a fill uses the last brush colour even while the brush is clear.
    const auto area = ClipFill({left, top, right, bottom}, PictureBox());
    if (!area) {
        return;
    }
    RealizeSolidBrush();
    SelectBrush(*solidBrushSlot);
    BeginRecord(kPatBlt, 9);
    AppendU32(records, kPatCopy);
    AppendCoordinate(area->bottom - area->top);
    AppendCoordinate(area->right - area->left);
    AppendCoordinate(area->top);
    AppendCoordinate(area->left);
}

void WmfCanvas::RecordMoveTo(PixelPoint point) {
    BeginRecord(kMoveTo, 5);
    AppendCoordinate(point.y);
    AppendCoordinate(point.x);
}

void WmfCanvas::RecordLine(const LineSegment& segment) {
    BeginRecord(kLineTo, 5);
    AppendCoordinate(segment.to.y);
    AppendCoordinate(segment.to.x);
}

void WmfCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom) {
    const auto box = ClampRectangle({left, top, right, bottom}, PictureBox());
    if (!box) {
        return;
    }
    const Box64& r = *box;
    if (!brushClear) {
        FillRect(static_cast<std::int32_t>(r.left + 1), static_cast<std::int32_t>(r.top + 1),
                 static_cast<std::int32_t>(r.right - 1), static_cast<std::int32_t>(r.bottom - 1));
    }
    if (r.right - r.left < 2 || r.bottom - r.top < 2) {
        // No ring around an inside: the outline is one fill of the pen colour.
        const Colour insideColour = brushColour;
        const bool hollow = brushClear;
        brushColour = penColour;
        FillRect(static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
                 static_cast<std::int32_t>(r.right), static_cast<std::int32_t>(r.bottom));
        brushColour = insideColour;
        brushClear = hollow;
        return;
    }
    // Readers differ in where they put a rectangle's right and bottom edges (LibreOffice draws
    // them one pixel further out than GDI) and LibreOffice places fills up to a third of a pixel
    // off, but lines through the pixels of the outline land on them everywhere: a closed loop
    // paints every pixel of the ring in GDI, which leaves each line's end out for the next line
    // to paint, and in the readers that paint the ends as well.
    const PixelPoint saved = position;
    const auto x0 = static_cast<std::int32_t>(r.left);
    const auto y0 = static_cast<std::int32_t>(r.top);
    const auto x1 = static_cast<std::int32_t>(r.right - 1);
    const auto y1 = static_cast<std::int32_t>(r.bottom - 1);
    MoveTo(x0, y0);
    LineTo(x1, y0);
    LineTo(x1, y1);
    LineTo(x0, y1);
    LineTo(x0, y0);
    position = saved;
}

std::optional<std::string> WmfCanvas::Bytes() const {
    if (!representable) {
        return std::nullopt;
    }
    std::string out;
    AppendU32(out, kPlaceableKey);
    AppendU16(out, 0); // hWmf
    AppendI16(out, 0);
    AppendI16(out, 0);
    AppendI16(out, static_cast<std::int16_t>(width));
    AppendI16(out, static_cast<std::int16_t>(height));
    AppendU16(out, kUnitsPerInch);
    AppendU32(out, 0);
    std::uint16_t checksum = 0;
    for (std::size_t offset = 0; offset < out.size(); offset += 2) {
        checksum ^= ReadU16At(out, offset);
    }
    AppendU16(out, checksum);

    const std::uint32_t eofWords = 3;
    const std::uint32_t fileWords =
        kHeaderWords + static_cast<std::uint32_t>(records.size() / 2) + eofWords;
    AppendU16(out, 1); // a metafile in memory
    AppendU16(out, kHeaderWords);
    AppendU16(out, 0x0300);
    AppendU32(out, fileWords);
    AppendU16(out, static_cast<std::uint16_t>(objectTable.SlotsUsed()));
    AppendU32(out, std::max(largestRecordWords, eofWords));
    AppendU16(out, 0);

    out += records;
    AppendU32(out, eofWords);
    AppendU16(out, kEof);
    return out;
}

bool WmfCanvas::SaveToFile(const std::string& path) const {
    const auto bytes = Bytes();
    return bytes && WriteFileAtomically(path, *bytes);
}

} // namespace curvix
