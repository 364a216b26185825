// The curves: one sample per pixel column for every function that is to be plotted.
//
// The columns of a function are taken a block at a time: first every sample of the block is
// computed by the engine (a block at once where the function qualifies, see
// engine/BlockProgram.h), then the rows of the whole block, and then the block is drawn column by
// column. Evaluation and drawing do not interact, so this gives exactly the picture and the
// variables of one column at a time.

#include <cstdint>
#include <cstdlib>

#include "engine/BlockProgram.h"
#include "plot/Plotter.h"

namespace curvix {

namespace {

constexpr std::int64_t kBreakRows = 10000;

// The columns of one block that are evaluated, with their x values.
struct ColumnBlock {
    std::int32_t columns[kBlockSize];
    long double xs[kBlockSize];
    int count = 0;
};

// The samples of a block, in the order of the columns: the value in y where error is clear. The
// engine evaluates them as one column at a time would, the derivative's x - h only where its
// x + h was defined.
void SampleBlock(MathFunc& function, const ColumnBlock& block, long double h, long double scaleX,
                 BlockResult& samples) {
    if (function.plotModifier != pmDifferentiate) {
        function.EvaluateSequence(block.xs, block.count, samples);
        return;
    }
    BlockResult& above = samples;
    BlockResult below;
    function.EvaluateDifferencePairs(block.xs, block.count, h, above, below);
    for (int k = 0; k < block.count; ++k) {
        const bool undefined = above.error[k] || below.error[k];
        samples.y[k] = undefined ? 0.0L : (above.y[k] - below.y[k]) * scaleX * 10.0L;
        samples.error[k] = undefined;
    }
}

// Where the samples of a block go in the picture. Every row of a block is computed before any
// of them is drawn: the conversions do not wait for one another, nor for the drawing.
struct BlockRows {
    std::int32_t rows[kBlockSize];
    bool inRange[kBlockSize];
};

// The lines to the next columns that continue a curve, gathered so that the canvas takes them
// at once; every other drawing call first hands over what is gathered, so the calls keep their
// order. A run holds consecutive samples of the block: a curve continues only from a sample
// that drew.
class PendingRun {
public:
    PendingRun(Canvas& canvas, const std::int32_t* columns, const std::int32_t* rows)
        : canvas(canvas), columns(columns), rows(rows) {}
    void Add(int k) {
        if (count == 0)
            first = k;
        ++count;
    }
    void Flush() {
        if (count > 0)
            canvas.PolylineTo(columns + first, rows + first, static_cast<std::size_t>(count));
        count = 0;
    }

private:
    Canvas& canvas;
    const std::int32_t* const columns;
    const std::int32_t* const rows;
    int first = 0;
    int count = 0;
};

} // namespace

void Plotter::DrawCurves(Canvas& canvas, std::int32_t width, std::int32_t height) {
    const std::int32_t halfW = width / 2, halfH = height / 2;
    const long double yTop = (halfH + centreY) / scaleY;
    const long double yBottom = (centreY - halfH) / scaleY;
    const long double h = 0.05L / scaleX;
    const std::int32_t axisRow = PixelOf(halfH + centreY);
    // An undefined column stands at the value 0.
    const bool axisInRange = yBottom <= 0.0L && 0.0L <= yTop;
    globalVars.Set("dx", 1.0L / scaleX);

    const std::int32_t functionCount = functions->Count();
    for (std::int32_t index = 0; index < functionCount; ++index) {
        MathFunc* function = (*functions)[index];
        if (function->plotWhere == pwDoNotPlot)
            continue;
        const bool inDomainOnly = function->plotWhere == pwDomain;
        const bool integrate = function->plotModifier == pmIntegrate;
        const bool errorLine = drawErrorLines && function->errorLine;

        std::int32_t prevRow = 0;
        bool prevError = true;
        bool wasInRange = false;
        bool evaluatedAny = false;
        long double acc = function->constantC;
        UserVars::Assign(function->YSlot(), 0.0L);
        canvas.SetPenColour(function->colour);

        std::int32_t next = 0;
        bool pastDomain = false;
        while (next < width && !pastDomain) {
            ColumnBlock block;
            for (; next < width && block.count < kBlockSize; ++next) {
                const long double at = (static_cast<long double>(next) - halfW + centreX) / scaleX;
                if (inDomainOnly) {
                    if (at > function->domainMax) {
                        pastDomain = true;
                        break;
                    }
                    if (at <= function->domainMin)
                        continue;
                }
                block.columns[block.count] = next;
                block.xs[block.count++] = at;
            }
            BlockResult samples;
            SampleBlock(*function, block, h, scaleX, samples);
            // A block whose evaluations were stopped holds no values to draw.
            if (StopRequested((index + static_cast<double>(next) / width) / functionCount))
                return;

            BlockRows place;
            for (int k = 0; k < block.count; ++k) {
                if (samples.error[k]) {
                    place.rows[k] = axisRow;
                    place.inRange[k] = axisInRange;
                    continue;
                }
                long double value = samples.y[k];
                if (integrate) {
                    acc = acc + value / scaleX;
                    value = acc;
                }
                place.rows[k] = PixelOf(-value * scaleY + halfH + centreY);
                place.inRange[k] = yBottom <= value && value <= yTop;
            }

            PendingRun run(canvas, block.columns, place.rows);
            for (int k = 0; k < block.count; ++k) {
                const std::int32_t i = block.columns[k];
                const std::int32_t row = place.rows[k];
                const bool undefined = samples.error[k];
                const bool inRange = place.inRange[k];
                if (inRange || wasInRange) {
                    if (undefined) {
                        if (errorLine) {
                            run.Flush();
                            canvas.SetPenColour(errorColour);
                            // Never start a segment from wherever an earlier drawing left the pen.
                            if (!evaluatedAny || !prevError)
                                canvas.MoveTo(i - 1, row);
                            canvas.LineTo(i, row);
                            canvas.SetPenColour(function->colour);
                        }
                    } else if (std::llabs(static_cast<std::int64_t>(row) - prevRow) > kBreakRows) {
                        run.Flush();
                        canvas.MoveTo(i - 1, row);
                        canvas.LineTo(i, row);
                    } else if (wasInRange) {
                        run.Add(k);
                    } else {
                        run.Flush();
                        canvas.MoveTo(i - 1, prevError ? row : prevRow);
                        canvas.LineTo(i, row);
                    }
                    wasInRange = inRange && !undefined;
                }
                prevRow = row;
                prevError = undefined;
                evaluatedAny = true;
            }
            run.Flush();
        }
    }
}

} // namespace curvix
