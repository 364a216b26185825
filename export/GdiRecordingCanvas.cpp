#include "export/GdiRecordingCanvas.h"

namespace curvix {

void GdiRecordingCanvas::DeleteObject(std::uint32_t slot) {
    RecordDelete(slot);
    objectTable.Release(slot);
}

void GdiRecordingCanvas::RealizePen() {
    if (penColour == selectedPenColour) {
        return;
    }
    const std::uint32_t slot = objectTable.Acquire();
    RecordCreatePen(slot, penColour);
    RecordSelect(slot);
    if (penSlot) {
        DeleteObject(*penSlot);
    }
    penSlot = slot;
    selectedPenColour = penColour;
}

void GdiRecordingCanvas::RealizeSolidBrush() {
    if (solidBrushSlot && solidBrushColour == brushColour) {
        return;
    }
    const std::uint32_t slot = objectTable.Acquire();
    RecordCreateSolidBrush(slot, brushColour);
    if (solidBrushSlot) {
        // A selected object must not be deleted: hand its place to the new brush first.
        if (selectedBrush == solidBrushSlot) {
            SelectBrush(slot);
        }
        DeleteObject(*solidBrushSlot);
    }
    solidBrushSlot = slot;
    solidBrushColour = brushColour;
}

void GdiRecordingCanvas::SelectBrush(std::uint32_t handle) {
    if (selectedBrush == handle) {
        return;
    }
    RecordSelect(handle);
    selectedBrush = handle;
}

void GdiRecordingCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const auto segments = ClipLineTo(x, y);
    if (segments.empty()) {
        return;
    }
    RealizePen();
    for (const LineSegment& segment : segments) {
        if (recordedPosition != segment.from) {
            RecordMoveTo(segment.from);
        }
        RecordLine(segment);
        recordedPosition = segment.to;
    }
}

} // namespace curvix
