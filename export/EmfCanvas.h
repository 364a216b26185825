#pragma once
// A Canvas that records its calls as an enhanced metafile: the header with the creator and
// description texts, then GDI's own records for each call (a fill is select brush, PATCOPY
// bit-block transfer, select the previous brush; pens and brushes are created, selected and
// deleted as a GDI device context would), and the end-of-file record.
//
// Lines are recorded only where they cross the picture (see GdiLine.h), so the records paint
// exactly the pixels the same calls paint on the raster canvas and every coordinate stays small.

#include "export/ObjectSlots.h"
#include "plot/Canvas.h"

#include <cstdint>
#include <string>

namespace curvix {

// The device whose resolution converts the picture's pixels into the frame's hundredths of a
// millimetre: the program passes the screen's, tests pass fixed values.
struct ReferenceDevice {
    std::int32_t widthPixels = 1920;
    std::int32_t heightPixels = 1080;
    std::int32_t widthMillimetres = 508;
    std::int32_t heightMillimetres = 286;
};

struct MetafileComment {
    std::string creator;
    std::string description;
};

// "Created by Tovan's Curvix" and "Curvix is available at " followed by the home page.
MetafileComment CurvixMetafileComment();

class EmfCanvas final : public Canvas {
public:
    EmfCanvas(std::int32_t width, std::int32_t height, const ReferenceDevice& device,
              MetafileComment comment = CurvixMetafileComment());

    void SetPenColour(Colour colour) override { penColour = colour; }
    void SetBrushColour(Colour colour) override;
    void SetBrushClear() override { brushClear = true; }
    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override;

    // The finished metafile for everything recorded so far.
    std::string Bytes() const;
    // Writes Bytes() to path through a temporary file and a rename; false, with no file left
    // under path, when anything fails.
    bool SaveToFile(const std::string& path) const;

private:
    std::int32_t width;
    std::int32_t height;
    ReferenceDevice device;
    MetafileComment comment;

    std::string records;
    std::uint32_t recordCount = 0;
    ObjectSlots objectTable{1};

    Colour penColour = 0x000000;
    Colour brushColour = 0xFFFFFF;
    bool brushClear = false;

    // What the player's device context holds: stock objects until the first creation.
    Colour selectedPenColour = 0x000000;
    std::uint32_t penSlot = 0;
    std::uint32_t selectedBrush;
    std::uint32_t solidBrushSlot = 0;
    Colour solidBrushColour = 0;

    std::int64_t positionX = 0;
    std::int64_t positionY = 0;
    bool recordedPositionKnown = false;
    std::int64_t recordedX = 0;
    std::int64_t recordedY = 0;

    bool anythingDrawn = false;
    std::int64_t boundsLeft = 0;
    std::int64_t boundsTop = 0;
    std::int64_t boundsRight = 0;
    std::int64_t boundsBottom = 0;

    void BeginRecord(std::uint32_t type, std::uint32_t size);
    void RecordSelect(std::uint32_t handle);
    void RealizePen();
    void RealizeSolidBrush();
    void IncludeInBounds(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom);
};

} // namespace curvix
