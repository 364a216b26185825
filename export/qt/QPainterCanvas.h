#pragma once
// A Canvas that draws through a QPainter onto any paint device (SVG, PDF, an image) so that an
// antialiasing renderer paints the raster canvas's pixels as closely as it can: pixel (x, y) is
// the unit square at (x, y); a line is a filled area one pixel thick across its minor axis that
// covers the pixels the raster canvas paints, its first pixel whole and its end pixel not at
// all; a rectangle's outline lies inside the rectangle. Each run of connected lines of one colour
// is one path, so the ends of its lines never overlap to darken a corner, and a picture holds as
// many elements as it has runs. Everything is clipped to the picture first, so no device ever
// sees the huge coordinates a curve near a pole produces.

#include "export/ClippedCanvas.h"

#include <QColor>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <vector>

class QGuiApplication;

namespace curvix {

// Texts through Qt need the fonts of a GUI application: while it lives, there is one, made
// off-screen when the program has no application object (the command-line tool).
class TextSupport {
public:
    TextSupport();
    ~TextSupport();
    TextSupport(const TextSupport&) = delete;
    TextSupport& operator=(const TextSupport&) = delete;

private:
    std::unique_ptr<QGuiApplication> application;
};

class QPainterCanvas final : public ClippedCanvas {
public:
    // The painter must be active and outlive the canvas; width and height are the picture's.
    QPainterCanvas(QPainter& painter, std::int32_t width, std::int32_t height);

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom) override;
    // The text as text, in the picture font through Qt (see QPainterText.cpp).
    void Text(std::int32_t x, std::int32_t y, std::string_view text, TextAlign align,
              std::int32_t pixelSize) override;
    // Smooth lines are strokes through the pixel centres with round ends and joins, as the
    // raster canvas draws them, rather than areas over the squares of its pixels.
    void SetSmoothLines(bool on) override;

    // Paints the run of lines still open; call it once the drawing is done, before the painter
    // ends.
    void Finish();

    static QColor ToQColor(Colour colour);

private:
    QPainter& painter;
    // The pixel corners the open run passes through, and its colour.
    std::vector<PixelPoint> run;
    Colour runColour = 0;
    bool smooth = false;

    void FillClipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                     Colour colour);
};

} // namespace curvix
