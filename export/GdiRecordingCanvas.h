#pragma once
// What the two metafile recorders share: the objects of the player's device context, created,
// selected and deleted in the order GDI itself would record them (a selected object is never
// deleted), and lines recorded with a move only where the player's pen already stands at their
// start along an unbroken run of lines. Each recorder encodes the records in its own format.

#include "export/ClippedCanvas.h"
#include "export/LittleEndian.h"
#include "export/ObjectSlots.h"

#include <cstdint>
#include <optional>
#include <string>

namespace curvix {

// A COLORREF: 0x00BBGGRR, the top byte zero.
inline void AppendColourRef(std::string& out, Colour colour) {
    AppendU32(out, colour & 0x00FFFFFF);
}

class GdiRecordingCanvas : public ClippedCanvas {
public:
    void LineTo(std::int32_t x, std::int32_t y) final;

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

    void DeleteObject(std::uint32_t slot);
};

} // namespace curvix
