#pragma once
// A Canvas that records its calls as an enhanced metafile: the header with the creator and
// description texts, then GDI's own records for each call (a fill is select brush, PATCOPY
// bit-block transfer, select the previous brush; pens and brushes are created, selected and
// deleted as a GDI device context would), and the end-of-file record.
//
// Lines are recorded only where they cross the picture (see LineClipping.h), so the records paint
// exactly the pixels the same calls paint on the raster canvas and every coordinate stays small.
// The first record after the header clips the recording to the picture.

#include "export/GdiRecordingCanvas.h"

#include <cstdint>
#include <string>

namespace curvix {

// The device whose resolution converts the picture's pixels into the frame's hundredths of a
// millimetre: the program passes the screen's, tests pass fixed values. Without a screen it is
// this one, exactly 96 pixels per inch both ways (480 pixels are 127 mm), so that a picture of
// 480 rows gets a frame of exactly 127 mm.
struct ReferenceDevice {
    std::int32_t widthPixels = 1920;
    std::int32_t heightPixels = 1440;
    std::int32_t widthMillimetres = 508;
    std::int32_t heightMillimetres = 381;
};

struct MetafileComment {
    std::string creator;
    std::string description;
};

// "Created by Tovan's Curvix" and "Curvix is available at " followed by the home page.
MetafileComment CurvixMetafileComment();

class EmfCanvas final : public GdiRecordingCanvas {
public:
    EmfCanvas(std::int32_t width, std::int32_t height, const ReferenceDevice& device,
              MetafileComment comment = CurvixMetafileComment());

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) override;
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override;

    // The finished metafile for everything recorded so far.
    std::string Bytes() const;
    // Writes Bytes() to path through a temporary file and a rename; false, with no file left
    // under path, when anything fails.
    bool SaveToFile(const std::string& path) const;

private:
    ReferenceDevice device;
    MetafileComment comment;

    std::string records;
    std::uint32_t recordCount = 0;

    bool anythingDrawn = false;
    std::int64_t boundsLeft = 0;
    std::int64_t boundsTop = 0;
    std::int64_t boundsRight = 0;
    std::int64_t boundsBottom = 0;

    void BeginRecord(std::uint32_t type, std::uint32_t size);
    void RecordCreatePen(std::uint32_t slot, Colour colour) override;
    void RecordCreateSolidBrush(std::uint32_t slot, Colour colour) override;
    void RecordSelect(std::uint32_t handle) override;
    void RecordDelete(std::uint32_t slot) override;
    void RecordMoveTo(PixelPoint point) override;
    void RecordLine(const LineSegment& segment) override;
    // Text records (EmfText.cpp).
    std::uint8_t CharacterSet(std::u32string_view characters) const override;
    void RecordCreateFont(std::uint32_t slot, std::int32_t pixelSize,
                          std::uint8_t characterSet) override;
    void RecordTextColour(Colour colour) override;
    void RecordTransparentBackground() override;
    void RecordTextAlign(std::uint16_t flags) override;
    void RecordText(const TextRun& run, std::uint8_t characterSet) override;
    void IncludeInBounds(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom);
};

} // namespace curvix
