// The layers over the finished picture: the legend's box first, so that the numbers of the axes
// keep clear of it, then the numbers, then the legend over everything.

#include "plot/AxisNumbers.h"
#include "plot/Legend.h"
#include "plot/Plotter.h"

namespace curvix {

void Plotter::DrawLayers(Canvas& canvas, std::int32_t width, std::int32_t height) {
    TextFont* font = PictureFont();
    if (font == nullptr)
        return;
    const std::int32_t pixels = layers.textPixels;
    std::vector<LegendEntry> entries;
    for (const MathFunc* function : *functions)
        if (function->plotWhere != pwDoNotPlot)
            entries.push_back({LegendName(*function), function->colour});
    const std::optional<LegendLayout> legend =
        LayoutLegend(entries, layers.legend, width, height, *font, pixels);

    if (layers.axisNumbers) {
        std::vector<LabelBox> keepClear;
        if (legend)
            keepClear.push_back(legend->box);
        const std::vector<AxisLabel> labels =
            LayoutAxisNumbers({centreX, centreY, scaleX, scaleY, width, height},
                              {layers.piLabels, layers.decimalSeparator, pixels}, *font, keepClear);
        if (!labels.empty())
            canvas.SetPenColour(axesColour);
        for (const AxisLabel& label : labels)
            canvas.Text(label.x, label.y, label.text, label.align, pixels);
    }

    if (!legend)
        return;
    const LabelBox& box = legend->box;
    canvas.SetBrushColour(backgroundColour);
    canvas.SetPenColour(axesColour);
    canvas.Rectangle(static_cast<std::int32_t>(box.left), static_cast<std::int32_t>(box.top),
                     static_cast<std::int32_t>(box.right), static_cast<std::int32_t>(box.bottom));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendLayout::Row& row = legend->rows[i];
        canvas.SetPenColour(entries[i].colour);
        canvas.MoveTo(row.lineLeft, row.lineRow);
        canvas.LineTo(row.lineRight, row.lineRow);
    }
    canvas.SetPenColour(axesColour);
    for (std::size_t i = 0; i < entries.size(); ++i)
        canvas.Text(legend->rows[i].textX, legend->rows[i].textY, entries[i].name,
                    {TextHorizontal::Left, TextVertical::Top}, pixels);
}

} // namespace curvix
