// The curves: one sample per pixel column for every function that is to be plotted.
//
// The columns of a function are taken a block at a time: first every sample of the block is
// computed, by block evaluation when the function qualifies (engine/BlockProgram.h) and column
// by column otherwise, then the block is drawn column by column. Evaluation and drawing do not
// interact, so this gives exactly the picture and the variables of one column at a time.

#include <cstdint>
#include <cstdlib>

#include "engine/BlockProgram.h"
#include "plot/Plotter.h"

namespace curvix {

namespace {

constexpr std::int64_t kBreakRows = 10000;

// What a column of a function gave.
struct Sample {
    bool undefined;
    long double value;
};

// The columns of one block that are evaluated, with their x values.
struct ColumnBlock {
    std::int32_t columns[kBlockSize];
    long double xs[kBlockSize];
    int count = 0;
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

// The samples of a block, in the order of the columns. The derivative's second evaluation, at
// x - h, is made only where the first was defined.
void SampleColumns(MathFunc& function, const ColumnBlock& block, long double h, long double scaleX,
                   Sample* samples) {
    Variable* const x = function.XSlot();
    Variable* const y = function.YSlot();
    const bool differentiate = function.plotModifier == pmDifferentiate;
    for (int k = 0; k < block.count; ++k) {
        const long double at = block.xs[k];
        Sample& sample = samples[k];
        sample = Sample{false, 0.0L};
        if (!EvaluateAt(function, x, y, differentiate ? at + h : at, sample.value)) {
            sample.undefined = true;
        } else if (differentiate) {
            long double below;
            if (!EvaluateAt(function, x, y, at - h, below))
                sample.undefined = true;
            else
                sample.value = (sample.value - below) * scaleX * 10.0L;
        }
    }
}

void SampleBlock(MathFunc& function, const ColumnBlock& block, long double h, long double scaleX,
                 Sample* samples) {
    BlockResult above, below;
    if (function.plotModifier != pmDifferentiate) {
        function.EvaluateSequence(block.xs, block.count, above);
        for (int k = 0; k < block.count; ++k)
            samples[k] = Sample{above.error[k], above.y[k]};
        return;
    }
    long double plus[kBlockSize], minus[kBlockSize];
    for (int k = 0; k < block.count; ++k) {
        plus[k] = block.xs[k] + h;
        minus[k] = block.xs[k] - h;
    }
    function.EvaluateBlock(plus, block.count, above);
    function.EvaluateBlock(minus, block.count, below);
    // The evaluations one column at a time would have made, in their order.
    long double sequence[2 * kBlockSize];
    std::int32_t reach[2 * kBlockSize];
    int made = 0;
    for (int k = 0; k < block.count; ++k) {
        sequence[made] = plus[k];
        reach[made++] = above.reach[k];
        if (!above.error[k]) {
            sequence[made] = minus[k];
            reach[made++] = below.reach[k];
        }
        const bool undefined = above.error[k] || below.error[k];
        samples[k] =
            Sample{undefined, undefined ? 0.0L : (above.y[k] - below.y[k]) * scaleX * 10.0L};
    }
    function.SettleAfterBlock(sequence, reach, made);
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
            Sample samples[kBlockSize];
            if (function->CanEvaluateBlock())
                SampleBlock(*function, block, h, scaleX, samples);
            else
                SampleColumns(*function, block, h, scaleX, samples);

            for (int k = 0; k < block.count; ++k) {
                const std::int32_t i = block.columns[k];
                Sample& sample = samples[k];
                if (integrate && !sample.undefined) {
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
}

} // namespace curvix
