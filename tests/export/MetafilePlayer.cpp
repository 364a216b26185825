#include "MetafilePlayer.h"

#include "export/GdiRect.h"
#include "export/LineClipping.h"
#include "util/LittleEndian.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace curvix::testing {

namespace {

struct GdiObject {
    enum class Kind { Pen, SolidBrush, NullBrush } kind;
    Colour colour = 0;
};

// Selection state, position and clip shared by both players. Drawing goes through the clip as
// GDI applies it, so a clip that cut into the picture would show as missing pixels. The player
// also holds the recording to what readers that gather lines into paths need: after any record
// other than a move or a line, the next line must follow a move.
class DeviceContext {
public:
    explicit DeviceContext(Canvas& canvas) : canvas(canvas) {
        canvas.SetPenColour(0x000000);
        canvas.SetBrushColour(0xFFFFFF);
    }

    std::string Select(std::uint32_t handle, const GdiObject& object) {
        if (object.kind == GdiObject::Kind::Pen) {
            selectedPen = handle;
            penColour = object.colour;
            canvas.SetPenColour(object.colour);
        } else {
            selectedBrush = handle;
            brushSolid = object.kind == GdiObject::Kind::SolidBrush;
            brushColour = object.colour;
            RestoreBrush();
        }
        return {};
    }
    bool IsSelected(std::uint32_t handle) const {
        return selectedPen == handle || selectedBrush == handle;
    }
    bool BrushSolid() const { return brushSolid; }

    // Any record that neither moves nor draws a line.
    void OtherRecord() { moveNeeded = true; }
    void IntersectClip(const PixelBox& box) {
        clip = clip ? PixelBox{std::max(clip->left, box.left), std::max(clip->top, box.top),
                               std::min(clip->right, box.right), std::min(clip->bottom, box.bottom)}
                    : box;
    }
    void MoveTo(std::int64_t x, std::int64_t y) {
        position = {x, y};
        moveNeeded = false;
        canvas.MoveTo(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    }
    std::string LineTo(std::int64_t x, std::int64_t y) {
        if (moveNeeded) {
            return "a line at (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") follows another record without a move";
        }
        const PixelPoint to{x, y};
        if (!clip) {
            canvas.LineTo(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
        } else {
            for (const LineSegment& segment : ClipLine(position, to, *clip)) {
                canvas.MoveTo(static_cast<std::int32_t>(segment.from.x),
                              static_cast<std::int32_t>(segment.from.y));
                canvas.LineTo(static_cast<std::int32_t>(segment.to.x),
                              static_cast<std::int32_t>(segment.to.y));
            }
            canvas.MoveTo(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
        }
        position = to;
        return {};
    }
    void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
        OtherRecord();
        Fill({left, top, right, bottom});
    }
    // GDI's Rectangle: the outline in the pen colour, the inside with a solid brush.
    void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
        OtherRecord();
        const Box64 r = NormalRectangle({left, top, right, bottom});
        if (r.right - r.left < 1 || r.bottom - r.top < 1) {
            return;
        }
        if (brushSolid) {
            Fill({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
        }
        canvas.SetBrushColour(penColour);
        for (const Box64& edge : {Box64{r.left, r.top, r.right, r.top + 1},
                                  Box64{r.left, r.bottom - 1, r.right, r.bottom},
                                  Box64{r.left, r.top, r.left + 1, r.bottom},
                                  Box64{r.right - 1, r.top, r.right, r.bottom}}) {
            Fill(edge);
        }
        RestoreBrush();
    }

private:
    Canvas& canvas;
    std::optional<std::uint32_t> selectedPen;
    std::optional<std::uint32_t> selectedBrush;
    bool brushSolid = true;
    Colour brushColour = 0xFFFFFF;
    Colour penColour = 0x000000;
    std::optional<PixelBox> clip;
    PixelPoint position;
    bool moveNeeded = true;

    void Fill(const Box64& area) {
        const auto visible =
            clip ? ClipFill(area, *clip)
                 : (area.left < area.right && area.top < area.bottom ? std::optional(area)
                                                                     : std::nullopt);
        if (visible) {
            canvas.FillRect(static_cast<std::int32_t>(visible->left),
                            static_cast<std::int32_t>(visible->top),
                            static_cast<std::int32_t>(visible->right),
                            static_cast<std::int32_t>(visible->bottom));
        }
    }
    void RestoreBrush() {
        if (brushSolid) {
            canvas.SetBrushColour(brushColour);
        } else {
            canvas.SetBrushClear();
        }
    }
};

std::int32_t I32(const std::string& b, std::size_t at) {
    return static_cast<std::int32_t>(ReadU32At(b, at));
}
std::int16_t I16(const std::string& b, std::size_t at) {
    return static_cast<std::int16_t>(ReadU16At(b, at));
}

} // namespace

std::string PlayEmf(const std::string& b, Canvas& canvas) {
    if (b.size() < 108 || ReadU32At(b, 0) != 1) {
        return "no EMF header";
    }
    if (ReadU32At(b, 40) != 0x464D4520 || ReadU32At(b, 48) != b.size()) {
        return "bad signature or nBytes";
    }
    DeviceContext dc(canvas);
    std::map<std::uint32_t, GdiObject> objects;
    std::size_t peakAlive = 0;
    std::uint32_t records = 0;
    std::size_t at = 0;
    bool sawEof = false;
    while (at < b.size()) {
        if (sawEof) {
            return "data after EOF";
        }
        if (b.size() - at < 8) {
            return "truncated record";
        }
        const std::uint32_t type = ReadU32At(b, at);
        const std::uint32_t size = ReadU32At(b, at + 4);
        if (size < 8 || size % 4 != 0 || size > b.size() - at) {
            return "bad record size at " + std::to_string(at);
        }
        const std::size_t p = at + 8;
        auto expectSize = [&](std::uint32_t wanted) { return size == wanted; };
        ++records;
        if (type != 27 && type != 54) {
            dc.OtherRecord();
        }
        switch (type) {
        case 1:
            if (at != 0) {
                return "second header";
            }
            break;
        case 14:
            if (!expectSize(20) || ReadU32At(b, p + 8) != 20) {
                return "bad EOF";
            }
            sawEof = true;
            break;
        case 27:
            if (!expectSize(16)) {
                return "bad MOVETOEX";
            }
            dc.MoveTo(I32(b, p), I32(b, p + 4));
            break;
        case 54: {
            if (!expectSize(16)) {
                return "bad LINETO";
            }
            const std::string fault = dc.LineTo(I32(b, p), I32(b, p + 4));
            if (!fault.empty()) {
                return fault;
            }
            break;
        }
        case 30:
            if (!expectSize(24)) {
                return "bad INTERSECTCLIPRECT";
            }
            dc.IntersectClip({I32(b, p), I32(b, p + 4), I32(b, p + 8), I32(b, p + 12)});
            break;
        case 38:
        case 39: {
            const std::uint32_t index = ReadU32At(b, p);
            if ((type == 38 && !expectSize(28)) || (type == 39 && !expectSize(24))) {
                return "bad create record";
            }
            if (index == 0 || objects.count(index)) {
                return "object created into a used slot " + std::to_string(index);
            }
            for (std::uint32_t lower = 1; lower < index; ++lower) {
                if (!objects.count(lower)) {
                    return "object not created into the lowest free slot";
                }
            }
            GdiObject object{GdiObject::Kind::Pen, 0};
            if (type == 38) {
                object.colour = ReadU32At(b, p + 16);
                if (ReadU32At(b, p + 4) != 0 || I32(b, p + 8) != 1) {
                    return "pen not solid and one pixel wide";
                }
            } else {
                const std::uint32_t style = ReadU32At(b, p + 4);
                object.kind = style == 1 ? GdiObject::Kind::NullBrush : GdiObject::Kind::SolidBrush;
                object.colour = ReadU32At(b, p + 8);
            }
            objects[index] = object;
            peakAlive = std::max(peakAlive, objects.size());
            break;
        }
        case 37: {
            const std::uint32_t handle = ReadU32At(b, p);
            if (handle == 0x80000000) {
                dc.Select(handle, {GdiObject::Kind::SolidBrush, 0xFFFFFF});
            } else if (handle == 0x80000005) {
                dc.Select(handle, {GdiObject::Kind::NullBrush, 0});
            } else if (handle == 0x80000007) {
                dc.Select(handle, {GdiObject::Kind::Pen, 0});
            } else if (objects.count(handle)) {
                dc.Select(handle, objects[handle]);
            } else {
                return "select of a missing object";
            }
            break;
        }
        case 40: {
            const std::uint32_t handle = ReadU32At(b, p);
            if (!objects.count(handle) || dc.IsSelected(handle)) {
                return "delete of a missing or selected object";
            }
            objects.erase(handle);
            break;
        }
        case 43:
            dc.Rectangle(I32(b, p), I32(b, p + 4), std::int64_t{I32(b, p + 8)} + 1,
                         std::int64_t{I32(b, p + 12)} + 1);
            break;
        case 76:
            if (!expectSize(100) || ReadU32At(b, p + 32) != 0x00F00021) {
                return "bad BITBLT";
            }
            if (!dc.BrushSolid()) {
                return "PATCOPY with a hollow brush";
            }
            dc.FillRect(I32(b, p + 16), I32(b, p + 20),
                        std::int64_t{I32(b, p + 16)} + I32(b, p + 24),
                        std::int64_t{I32(b, p + 20)} + I32(b, p + 28));
            break;
        default:
            return "unexpected record type " + std::to_string(type);
        }
        at += size;
    }
    if (!sawEof) {
        return "no EOF";
    }
    if (ReadU32At(b, 52) != records) {
        return "nRecords " + std::to_string(ReadU32At(b, 52)) + " but " + std::to_string(records);
    }
    if (ReadU16At(b, 56) != peakAlive + 1) {
        return "nHandles " + std::to_string(ReadU16At(b, 56)) + " but " +
               std::to_string(peakAlive + 1);
    }
    return {};
}

std::string PlayWmf(const std::string& b, Canvas& canvas) {
    if (b.size() < 40 || ReadU32At(b, 0) != 0x9AC6CDD7) {
        return "no placeable header";
    }
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) {
        checksum ^= ReadU16At(b, i);
    }
    if (checksum != ReadU16At(b, 20)) {
        return "bad checksum";
    }
    const std::size_t base = 22;
    if (ReadU16At(b, base) != 1 || ReadU16At(b, base + 2) != 9 ||
        ReadU16At(b, base + 4) != 0x0300) {
        return "bad META_HEADER";
    }
    if (std::size_t{ReadU32At(b, base + 6)} * 2 != b.size() - base) {
        return "file size in words does not match";
    }
    const std::uint16_t tableSize = ReadU16At(b, base + 10);
    const std::uint32_t largestRecord = ReadU32At(b, base + 12);
    DeviceContext dc(canvas);
    std::vector<std::optional<GdiObject>> table(tableSize);
    std::uint32_t largestSeen = 0;
    std::size_t at = base + 18;
    bool sawEof = false;
    while (at < b.size()) {
        if (sawEof) {
            return "data after EOF";
        }
        if (b.size() - at < 6) {
            return "truncated record";
        }
        const std::uint32_t words = ReadU32At(b, at);
        const std::uint16_t function = ReadU16At(b, at + 4);
        if (words < 3 || std::size_t{words} * 2 > b.size() - at) {
            return "bad record size";
        }
        largestSeen = std::max(largestSeen, words);
        const std::size_t p = at + 6;
        if (function != 0x0214 && function != 0x0213) {
            dc.OtherRecord();
        }
        switch (function) {
        case 0x0000:
            sawEof = true;
            break;
        case 0x0103:
        case 0x020B:
        case 0x020C:
            break;
        case 0x0214:
            dc.MoveTo(I16(b, p + 2), I16(b, p));
            break;
        case 0x0213: {
            const std::string fault = dc.LineTo(I16(b, p + 2), I16(b, p));
            if (!fault.empty()) {
                return fault;
            }
            break;
        }
        case 0x041B:
            dc.Rectangle(I16(b, p + 6), I16(b, p + 4), I16(b, p + 2), I16(b, p));
            break;
        case 0x0416:
            dc.IntersectClip({I16(b, p + 6), I16(b, p + 4), I16(b, p + 2), I16(b, p)});
            break;
        case 0x061D: {
            if (ReadU32At(b, p) != 0x00F00021 || !dc.BrushSolid()) {
                return "PATBLT is not PATCOPY with a solid brush";
            }
            const std::int16_t h = I16(b, p + 4), w = I16(b, p + 6);
            const std::int16_t y = I16(b, p + 8), x = I16(b, p + 10);
            dc.FillRect(x, y, x + w, y + h);
            break;
        }
        case 0x02FA:
        case 0x02FC: {
            // WMF records carry no index: the player takes the lowest free slot.
            std::size_t slot = 0;
            while (slot < table.size() && table[slot]) {
                ++slot;
            }
            if (slot == table.size()) {
                return "object table of " + std::to_string(tableSize) + " overflows";
            }
            GdiObject object{GdiObject::Kind::Pen, 0};
            if (function == 0x02FA) {
                if (ReadU16At(b, p) != 0 || I16(b, p + 2) != 1) {
                    return "pen not solid and one pixel wide";
                }
                object.colour = ReadU32At(b, p + 6);
            } else {
                object.kind =
                    ReadU16At(b, p) == 1 ? GdiObject::Kind::NullBrush : GdiObject::Kind::SolidBrush;
                object.colour = ReadU32At(b, p + 2);
            }
            table[slot] = object;
            break;
        }
        case 0x012D: {
            const std::uint16_t slot = ReadU16At(b, p);
            if (slot >= table.size() || !table[slot]) {
                return "select of a missing object";
            }
            dc.Select(slot, *table[slot]);
            break;
        }
        case 0x01F0: {
            const std::uint16_t slot = ReadU16At(b, p);
            if (slot >= table.size() || !table[slot] || dc.IsSelected(slot)) {
                return "delete of a missing or selected object";
            }
            table[slot].reset();
            break;
        }
        default:
            return "unexpected function " + std::to_string(function);
        }
        at += std::size_t{words} * 2;
    }
    if (!sawEof) {
        return "no EOF";
    }
    if (largestSeen != largestRecord) {
        return "largest record " + std::to_string(largestRecord) + " but " +
               std::to_string(largestSeen);
    }
    return {};
}

} // namespace curvix::testing
