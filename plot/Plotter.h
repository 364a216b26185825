#pragma once
// The plot view: the mapping between units and pixels, the colours and drawing flags, the
// functions in plotting order and the off-screen picture that the window shows.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/Parameters.h"
#include "plot/Canvas.h"
#include "plot/FactoryView.h"
#include "plot/FuncList.h"
#include "plot/PaintBox.h"
#include "plot/Picture.h"
#include "plot/PictureLayers.h"
#include "plot/RedrawWatch.h"
#include "util/Utilities.h"

namespace curvix {

class Plotter {
public:
    // The scales a view keeps to, in pixels per unit, both included: Zoom refuses to leave them,
    // and the callers of SetScale keep to them too (the plot settings dialog clamps to them).
    static constexpr long double kSmallestScale = 0.1L;
    static constexpr long double kLargestScale = 100000.0L;

    // Pixels: the value shown at the centre times the scale.
    long double centreX = kFactoryCentre;
    long double centreY = kFactoryCentre;
    // Pixels per unit.
    long double scaleX = kFactoryScale;
    long double scaleY = kFactoryScale;
    PaintBox& paintBox;
    std::unique_ptr<Picture> picture;
    std::unique_ptr<FuncList> functions;
    Colour backgroundColour = 0;
    Colour axesColour = 0;
    Colour majorGridColour = 0;
    Colour minorGridColour = 0;
    Colour errorColour = 0;
    bool drawBorder = false;
    bool drawAxisX = false;
    bool drawAxisY = false;
    bool drawMajorGrid = false;
    bool drawMinorGrid = false;
    bool drawErrorLines = false;
    // Document data beyond the format, kept with the view it belongs to (document/
    // DocumentExtension.h): the parameters, given to their globals before every drawing, and the
    // extension records this version does not read, in their stored bytes, to be written back.
    ParameterSet parameters;
    std::string otherExtensionRecords;
    // Looks after the window's redraws while they run; null: nobody, every redraw runs to its end.
    RedrawWatch* redrawWatch = nullptr;
    // The user's layers over the picture; not part of the view's document data.
    PictureLayers layers;

    // Takes the paint box's size for the picture and applies the factory settings with one new
    // function. Draws nothing.
    explicit Plotter(PaintBox& box);
    Plotter(const Plotter&) = delete;
    Plotter& operator=(const Plotter&) = delete;

    void SetDefaults();
    // Draws the picture and shows it. A redraw asked for while one runs (an event the watch let
    // through) follows it, unless the watch stopped it.
    void Redraw();
    // Whether a redraw is in progress: its watch may let the window's events run meanwhile, and
    // nothing may evaluate a function then.
    bool Drawing() const { return drawing; }
    // Shows the last picture again; never evaluates anything.
    void Paint();
    // The whole drawing onto any canvas of width by height pixels.
    void DrawTo(Canvas& canvas, std::int32_t width, std::int32_t height);
    // Sizes below 1 pixel are taken as 1, so that there is always a picture; a size too large
    // for the memory keeps the current one. During a redraw the new size waits until it ends.
    void Resize(std::int32_t width, std::int32_t height);
    void MoveBy(std::int32_t dx, std::int32_t dy);
    void Zoom(std::int32_t stepsX, std::int32_t stepsY);
    // Zooms by the same steps about a pixel of the picture instead of its centre: the point of
    // the plane under that pixel stays under it. False, with the view unchanged and nothing drawn,
    // when a new scale would leave the limits of Zoom.
    bool ZoomAbout(std::int32_t column, std::int32_t row, std::int32_t stepsX, std::int32_t stepsY);
    void SetScale(long double newScaleX, long double newScaleY);
    void SetCentre(long double newCentreX, long double newCentreY);
    long double ColumnToX(std::int32_t column) const;
    long double RowToY(std::int32_t row) const;
    // Where a point in units lies in the picture, in pixels and fractions of one.
    long double XToColumn(long double x) const;
    long double YToRow(long double y) const;

    // The plot-view block of a document, which ends with the function list.
    void Save(ByteWriter& stream) const;
    // All or nothing: false, with the view and its functions untouched, when the data are short
    // or malformed; std::bad_alloc, with nothing changed either, when memory runs out. Draws
    // nothing.
    bool Load(ByteReader& stream);
    // The two halves of Load, for a caller that must also read what follows the block before it
    // may change anything: parsing touches nothing, applying is all or nothing.
    struct ViewBlock {
        Colour colours[5];
        long double reals[4];
        bool flags[6];
        std::vector<FunctionRecord> records;
    };
    static bool ParseBlock(ByteReader& stream, ViewBlock& block);
    void Apply(ViewBlock block);

private:
    // Where the screen's drawing went: the picture, or at a device scale above 1 the picture of
    // the device's resolution.
    const Picture& DrawForScreen();
    void DrawGrid(Canvas& canvas, std::int32_t width, std::int32_t height);
    void DrawCurves(Canvas& canvas, std::int32_t width, std::int32_t height);
    void DrawBorder(Canvas& canvas, std::int32_t width, std::int32_t height);
    // The picture and the paint box take the size, or keep theirs when no memory can hold it.
    void SetPictureSize(std::int32_t width, std::int32_t height);
    // The screen's drawing with the watch looking after it; true when the watch stopped it.
    bool DrawWatched();
    // Asked between blocks of columns: done is the part of the curves drawn.
    bool StopRequested(double done);
    static bool AskWatch(void* view);
    // Asks the watch; once it shows the progress, the picture in the making is shown too.
    bool WatchSaysStop();

    // State of the redraw in progress.
    bool drawing = false;
    bool watching = false;
    bool stopping = false;
    double drawingDone = 0.0;
    bool redrawAgain = false;
    const Picture* drawingInto = nullptr;
    bool presentedInProgress = false;
    bool resizePending = false;
    std::int32_t pendingWidth = 0, pendingHeight = 0;
    // The numbers on the axes and the legend, over the finished picture.
    void DrawLayers(Canvas& canvas, std::int32_t width, std::int32_t height);

    // On a screen with a device scale above 1 the window shows this drawing instead of picture,
    // which then keeps only the logical size that the mapping and the exports use.
    Picture devicePicture;
    const Picture* shownPicture = nullptr;
};

// A pixel coordinate from a real: p + 0.5 truncated toward zero, clamped to the 32-bit range.
// A value that is not a number gives the most negative coordinate, as the x87 conversion does.
// Every curve point takes one, so the common case is a single conversion to 64 bits and an
// integer clamp. The plain conversion switches the x87 rounding mode there and back, which costs
// more than the rest of a curve point together; fisttp truncates whatever the mode (every x86-64
// processor since 2005 has it).
inline std::int32_t PixelOf(long double position) {
    const long double shifted = position + 0.5L;
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
#if defined(__x86_64__) || defined(__i386__)
    std::int64_t truncated;
    asm("fisttpll %0" : "=m"(truncated) : "t"(shifted) : "st");
    // What does not fit in 64 bits, and a value that is not a number, converts to the most
    // negative 64-bit value, the "integer indefinite".
    if (truncated == std::numeric_limits<std::int64_t>::min())
        return shifted > 0.0L ? highest : lowest;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(truncated, lowest, highest));
#else
    if (shifted >= 2147483648.0L)
        return highest;
    if (shifted > -2147483649.0L)
        return static_cast<std::int32_t>(shifted);
    return lowest; // also for a value that is not a number
#endif
}

// The floor of an extended real, exactly std::floor's, without the switch of the x87 rounding
// mode there and back that the plain floor makes: below 2^63 in magnitude through a truncating
// conversion to 64 bits; every value beyond is whole already.
inline long double FloorOf(long double value) {
#if defined(__x86_64__) || defined(__i386__)
    if (!(value < 9223372036854775808.0L && value > -9223372036854775808.0L))
        return value; // also an infinity or a value that is not a number
    std::int64_t truncated;
    asm("fisttpll %0" : "=m"(truncated) : "t"(value) : "st");
    const auto whole = static_cast<long double>(truncated);
    if (whole == value)
        return value; // keeps the sign of a zero
    return whole > value ? whole - 1.0L : whole;
#else
    return std::floor(value);
#endif
}

} // namespace curvix
