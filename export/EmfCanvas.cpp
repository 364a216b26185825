#include "export/EmfCanvas.h"

#include "plot/GdiLine.h"
#include "export/GdiRect.h"
#include "util/FileIo.h"
#include "util/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace curvix {

namespace {

enum EmfRecord : std::uint32_t {
    kHeader = 1,
    kEof = 14,
    kIntersectClipRect = 30,
    kMoveToEx = 27,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kRectangle = 43,
    kLineTo = 54,
    kBitBlt = 76,
};

constexpr std::uint32_t kStockObject = 0x80000000;
constexpr std::uint32_t kWhiteBrush = kStockObject + 0;
constexpr std::uint32_t kNullBrush = kStockObject + 5;
constexpr std::uint32_t kPatCopy = 0x00F00021;
constexpr std::uint32_t kHeaderFixedSize = 108;

void AppendFloat(std::string& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendU32(out, bits);
}

std::int32_t Narrow(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

// Sizes derived from the picture and the device saturate instead of wrapping around.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Hundredths of a millimetre covered by pixels on a device of devicePixels over deviceMm.
std::int32_t FrameExtent(std::int32_t pixels, std::int32_t devicePixels, std::int32_t deviceMm) {
    return Saturated(std::int64_t{pixels} * deviceMm * 100 / devicePixels);
}

ReferenceDevice UsableDevice(const ReferenceDevice& device) {
    if (device.widthPixels > 0 && device.heightPixels > 0 && device.widthMillimetres > 0 &&
        device.heightMillimetres > 0) {
        return device;
    }
    return ReferenceDevice{};
}

} // namespace

MetafileComment CurvixMetafileComment() {
    return {"Created by Tovan's Curvix", std::string("Curvix is available at ") + CURVIX_HOMEPAGE};
}

EmfCanvas::EmfCanvas(std::int32_t width, std::int32_t height, const ReferenceDevice& device,
                     MetafileComment comment)
    : GdiRecordingCanvas(std::max(width, 0), std::max(height, 0), 1), device(UsableDevice(device)),
      comment(std::move(comment)) {
    // Everything is drawn inside the picture already, so in GDI the clip changes no pixel; but
    // readers that paint the end pixel GDI leaves out (LibreOffice) would otherwise let lines
    // ending on the right and bottom edges stick out and grow the picture by a pixel.
    BeginRecord(kIntersectClipRect, 24);
    AppendI32(records, 0);
    AppendI32(records, 0);
    AppendI32(records, this->width);
    AppendI32(records, this->height);
}

void EmfCanvas::BeginRecord(std::uint32_t type, std::uint32_t size) {
    if (type != kMoveToEx && type != kLineTo) {
        BreakPath();
    }
    AppendU32(records, type);
    AppendU32(records, size);
    ++recordCount;
}

void EmfCanvas::RecordSelect(std::uint32_t handle) {
    BeginRecord(kSelectObject, 12);
    AppendU32(records, handle);
}

void EmfCanvas::RecordDelete(std::uint32_t slot) {
    BeginRecord(kDeleteObject, 12);
    AppendU32(records, slot);
}

void EmfCanvas::RecordCreatePen(std::uint32_t slot, Colour colour) {
    BeginRecord(kCreatePen, 28);
    AppendU32(records, slot);
    AppendU32(records, 0); // PS_SOLID
    AppendI32(records, 1); // width as a point: x is the width, y is unused
    AppendI32(records, 0);
    AppendColourRef(records, colour);
}

void EmfCanvas::RecordCreateSolidBrush(std::uint32_t slot, Colour colour) {
    BeginRecord(kCreateBrushIndirect, 24);
    AppendU32(records, slot);
    AppendU32(records, 0); // BS_SOLID
    AppendColourRef(records, colour);
    AppendU32(records, 0);
}

void EmfCanvas::IncludeInBounds(std::int64_t left, std::int64_t top, std::int64_t right,
                                std::int64_t bottom) {
    if (!anythingDrawn) {
        boundsLeft = left;
        boundsTop = top;
        boundsRight = right;
        boundsBottom = bottom;
        anythingDrawn = true;
        return;
    }
    boundsLeft = std::min(boundsLeft, left);
    boundsTop = std::min(boundsTop, top);
    boundsRight = std::max(boundsRight, right);
    boundsBottom = std::max(boundsBottom, bottom);
}

void EmfCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) {
    // Like the raster canvas, a fill uses the last brush colour even while the brush is clear.
    const auto area = ClipFill({left, top, right, bottom}, PictureBox());
    if (!area) {
        return;
    }
    RealizeSolidBrush();
    RecordSelect(*solidBrushSlot);
    BeginRecord(kBitBlt, 100);
    AppendI32(records, Narrow(area->left));
    AppendI32(records, Narrow(area->top));
    AppendI32(records, Narrow(area->right - 1));
    AppendI32(records, Narrow(area->bottom - 1));
    AppendI32(records, Narrow(area->left));
    AppendI32(records, Narrow(area->top));
    AppendI32(records, Narrow(area->right - area->left));
    AppendI32(records, Narrow(area->bottom - area->top));
    AppendU32(records, kPatCopy);
    AppendI32(records, 0); // xSrc
    AppendI32(records, 0); // ySrc
    for (float element : {1.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F}) {
        AppendFloat(records, element);
    }
    for (int field = 0; field < 6; ++field) {
        AppendU32(records, 0); // background colour, usage, and the absent bitmap's offsets
    }
    // Back to the brush selected before: a device context starts with the stock white brush.
    RecordSelect(selectedBrush.value_or(kWhiteBrush));
    IncludeInBounds(area->left, area->top, area->right - 1, area->bottom - 1);
}

void EmfCanvas::RecordMoveTo(PixelPoint point) {
    BeginRecord(kMoveToEx, 16);
    AppendI32(records, Narrow(point.x));
    AppendI32(records, Narrow(point.y));
}

void EmfCanvas::RecordLine(const LineSegment& segment) {
    BeginRecord(kLineTo, 16);
    AppendI32(records, Narrow(segment.to.x));
    AppendI32(records, Narrow(segment.to.y));
    const GdiLine painted(segment.from, segment.to);
    const PixelPoint last = painted.Pixel(painted.Steps() - 1);
    IncludeInBounds(std::min(segment.from.x, last.x), std::min(segment.from.y, last.y),
                    std::max(segment.from.x, last.x), std::max(segment.from.y, last.y));
}

void EmfCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom) {
    const PixelBox picture = PictureBox();
    const auto box = ClampRectangle({left, top, right, bottom}, picture);
    if (!box) {
        return;
    }
    RealizePen();
    if (brushClear) {
        SelectBrush(kNullBrush);
    } else {
        RealizeSolidBrush();
        SelectBrush(*solidBrushSlot);
    }
    BeginRecord(kRectangle, 24);
    AppendI32(records, Narrow(box->left));
    AppendI32(records, Narrow(box->top));
    AppendI32(records, Narrow(box->right - 1));
    AppendI32(records, Narrow(box->bottom - 1));
    if (const auto painted = PaintedRectangleBounds(*box, !brushClear, picture)) {
        IncludeInBounds(painted->left, painted->top, painted->right, painted->bottom);
    }
}

std::string EmfCanvas::Bytes() const {
    std::u16string description;
    description += Utf8ToUtf16(comment.creator);
    description.push_back(u'\0');
    description += Utf8ToUtf16(comment.description);
    description.append(2, u'\0');
    const std::uint32_t descriptionBytes = static_cast<std::uint32_t>(description.size() * 2);
    const std::uint32_t headerSize = kHeaderFixedSize + (descriptionBytes + 3) / 4 * 4;
    const std::uint32_t eofSize = 20;
    const std::uint32_t fileSize =
        headerSize + static_cast<std::uint32_t>(records.size()) + eofSize;

    std::string out;
    out.reserve(fileSize);
    AppendU32(out, kHeader);
    AppendU32(out, headerSize);
    if (anythingDrawn) {
        for (std::int64_t edge : {boundsLeft, boundsTop, boundsRight, boundsBottom}) {
            AppendI32(out, Narrow(edge));
        }
    } else {
        for (std::int32_t edge : {0, 0, -1, -1}) { // GDI's bounds of an empty recording
            AppendI32(out, edge);
        }
    }
    AppendI32(out, 0);
    AppendI32(out, 0);
    AppendI32(out, FrameExtent(width, device.widthPixels, device.widthMillimetres));
    AppendI32(out, FrameExtent(height, device.heightPixels, device.heightMillimetres));
    AppendU32(out, 0x464D4520); // " EMF"
    AppendU32(out, 0x00010000);
    AppendU32(out, fileSize);
    AppendU32(out, recordCount + 2); // the header and the end-of-file record count too
    AppendU16(out, static_cast<std::uint16_t>(1 + objectTable.PeakAlive()));
    AppendU16(out, 0);
    AppendU32(out, static_cast<std::uint32_t>(description.size()));
    AppendU32(out, kHeaderFixedSize);
    AppendU32(out, 0); // palette entries
    AppendI32(out, device.widthPixels);
    AppendI32(out, device.heightPixels);
    AppendI32(out, device.widthMillimetres);
    AppendI32(out, device.heightMillimetres);
    AppendU32(out, 0); // no pixel format
    AppendU32(out, 0);
    AppendU32(out, 0); // not OpenGL
    AppendI32(out, Saturated(std::int64_t{device.widthMillimetres} * 1000));
    AppendI32(out, Saturated(std::int64_t{device.heightMillimetres} * 1000));
    for (char16_t unit : description) {
        AppendU16(out, static_cast<std::uint16_t>(unit));
    }
    out.append(headerSize - kHeaderFixedSize - descriptionBytes, '\0');

    out += records;
    AppendU32(out, kEof);
    AppendU32(out, eofSize);
    AppendU32(out, 0);  // palette entries
    AppendU32(out, 16); // offset of the (empty) palette
    AppendU32(out, eofSize);
    return out;
}

bool EmfCanvas::SaveToFile(const std::string& path) const {
    return WriteFileAtomically(path, Bytes());
}

} // namespace curvix
