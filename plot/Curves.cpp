// The curves: one sample per pixel column for every function that is to be plotted.

#include <cstdint>
#include <cstdlib>

#include "plot/Plotter.h"

namespace curvix {

namespace {

constexpr std::int64_t kBreakRows = 10000;

// What a column of a function gave.
struct Sample {
    bool undefined;
    long double value;
};

// Set "x", evaluate, read "y": through the function's slots, which is what vars.Set("x") and
// vars.Get("y") reach by name.
inline bool EvaluateAt(MathFunc& function, Variable* x, Variable* y, long double at,
                       long double& result) {
    UserVars::Assign(x, at);
    function.Evaluate();
    if (evalError)
        return false;
    result = y->value;
    return true;
}

} // namespace

void Plotter::DrawCurves(Canvas& canvas, std::int32_t width, std::int32_t height) {
    const std::int32_t halfW = width / 2, halfH = height / 2;
    const long double yTop = (halfH + centreY) / scaleY;
    const long double yBottom = (centreY - halfH) / scaleY;
    const long double h = 0.05L / scaleX;
    const std::int32_t axisRow = PixelOf(halfH + centreY);
    globalVars.Set("dx", 1.0L / scaleX);

    for (MathFunc* function : *functions) {
        if (function->plotWhere == pwDoNotPlot)
            continue;
        const bool inDomainOnly = function->plotWhere == pwDomain;
        const std::int32_t modifier = function->plotModifier;
        const bool errorLine = drawErrorLines && function->errorLine;
        Variable* const x = function->XSlot();
        Variable* const y = function->YSlot();

        std::int32_t prevRow = 0;
        bool prevError = true;
        bool wasInRange = false;
        bool evaluatedAny = false;
        long double acc = function->constantC;
        UserVars::Assign(y, 0.0L);
        canvas.SetPenColour(function->colour);

        for (std::int32_t i = 0; i < width; ++i) {
            const long double at = (static_cast<long double>(i) - halfW + centreX) / scaleX;
            if (inDomainOnly) {
                if (at > function->domainMax)
                    break;
                if (at <= function->domainMin)
                    continue;
            }
            Sample sample{false, 0.0L};
            if (!EvaluateAt(*function, x, y, modifier == pmDifferentiate ? at + h : at,
                            sample.value)) {
                sample.undefined = true;
            } else if (modifier == pmDifferentiate) {
                long double below;
                if (!EvaluateAt(*function, x, y, at - h, below))
                    sample.undefined = true;
                else
                    sample.value = (sample.value - below) * scaleX * 10.0L;
            } else if (modifier == pmIntegrate) {
                acc = acc + sample.value / scaleX;
                sample.value = acc;
            }
            std::int32_t row = axisRow;
            if (sample.undefined)
                sample.value = 0.0L;
            else
                row = PixelOf(-sample.value * scaleY + halfH + centreY);
            const bool inRange = yBottom <= sample.value && sample.value <= yTop;

            if (inRange || wasInRange) {
                if (sample.undefined) {
                    if (errorLine) {
                        canvas.SetPenColour(errorColour);
                        // Never start a segment from wherever an earlier drawing left the pen.
                        if (!evaluatedAny || !prevError)
                            canvas.MoveTo(i - 1, row);
                        canvas.LineTo(i, row);
                        canvas.SetPenColour(function->colour);
                    }
                } else if (std::llabs(static_cast<std::int64_t>(row) - prevRow) > kBreakRows) {
                    canvas.MoveTo(i - 1, row);
                    canvas.LineTo(i, row);
                } else if (wasInRange) {
                    canvas.LineTo(i, row);
                } else {
                    canvas.MoveTo(i - 1, prevError ? row : prevRow);
                    canvas.LineTo(i, row);
                }
                wasInRange = inRange && !sample.undefined;
            }
            prevRow = row;
            prevError = sample.undefined;
            evaluatedAny = true;
        }
    }
}

} // namespace curvix
