#pragma once
// A Canvas that records its calls as a placeable Windows metafile: the 22-byte placeable header
// (96 units per inch), the metafile header, the anisotropic mapping with the picture as window
// and a clip to the picture, then the records of each drawing step. WMF has no stock objects, so
// the pens and brushes are created, selected and deleted in a table whose lowest free slot is
// reused first.
//
// Coordinates are 16-bit: every line and fill is clipped to the picture so that it paints the
// same pixels as on the raster canvas (see LineClipping.h). A rectangle becomes a fill of its inside
// and a closed loop of lines through its outline, which every reader puts on the same pixels.

#include "export/GdiRecordingCanvas.h"

#include <cstdint>
#include <optional>
#include <string>

namespace curvix {

class WmfCanvas final : public GdiRecordingCanvas {
public:
    // Larger sides do not fit the 16-bit coordinates together with one pixel around the picture.
    static constexpr std::int32_t kLargestSide = 32766;

    WmfCanvas(std::int32_t width, std::int32_t height);

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) override;
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override;

    // The finished metafile; nothing when the picture is empty or larger than kLargestSide.
    std::optional<std::string> Bytes() const;
    // Writes Bytes() through a temporary file and a rename; false, with no file left under path,
    // when the picture cannot be a WMF or anything fails.
    bool SaveToFile(const std::string& path) const;

private:
    bool representable;

    std::string records;
    std::uint32_t largestRecordWords = 0;

    void BeginRecord(std::uint16_t function, std::uint32_t words);
    void AppendCoordinate(std::int64_t value);
    void RecordCreatePen(std::uint32_t slot, Colour colour) override;
    void RecordCreateSolidBrush(std::uint32_t slot, Colour colour) override;
    void RecordSelect(std::uint32_t slot) override;
    void RecordDelete(std::uint32_t slot) override;
    void RecordMoveTo(PixelPoint point) override;
    void RecordLine(const LineSegment& segment) override;
    // Text records (WmfText.cpp).
    std::uint8_t CharacterSet(std::u32string_view characters) const override;
    void RecordCreateFont(std::uint32_t slot, std::int32_t pixelSize,
                          std::uint8_t characterSet) override;
    void RecordTextColour(Colour colour) override;
    void RecordTransparentBackground() override;
    void RecordTextAlign(std::uint16_t flags) override;
    void RecordText(const TextRun& run, std::uint8_t characterSet) override;
};

} // namespace curvix
