// The plot-view block of a document: five colours, four reals, six flags, then the functions.

#include "plot/Plotter.h"

namespace curvix {

void Plotter::Save(ByteWriter& stream) const {
    WriteColour(backgroundColour, stream);
    WriteColour(axesColour, stream);
    WriteColour(majorGridColour, stream);
    WriteColour(minorGridColour, stream);
    WriteColour(errorColour, stream);
    WriteReal(centreX, stream);
    WriteReal(centreY, stream);
    WriteReal(scaleX, stream);
    WriteReal(scaleY, stream);
    for (bool flag :
         {drawBorder, drawAxisX, drawAxisY, drawMajorGrid, drawMinorGrid, drawErrorLines})
        WriteByte(flag ? 1 : 0, stream);
    functions->Save(stream);
}

bool Plotter::ParseBlock(ByteReader& stream, ViewBlock& block) {
    for (Colour& colour : block.colours)
        colour = ReadColour(stream);
    for (long double& real : block.reals)
        real = ReadReal(stream);
    for (bool& flag : block.flags)
        flag = ReadByte(stream) != 0;
    return !stream.Failed() && FuncList::ParseRecords(stream, block.records);
}

void Plotter::Apply(ViewBlock block) {
    // The functions first: only they need memory, and they are replaced all or nothing.
    functions->Replace(std::move(block.records));
    backgroundColour = block.colours[0];
    axesColour = block.colours[1];
    majorGridColour = block.colours[2];
    minorGridColour = block.colours[3];
    errorColour = block.colours[4];
    centreX = block.reals[0];
    centreY = block.reals[1];
    scaleX = block.reals[2];
    scaleY = block.reals[3];
    drawBorder = block.flags[0];
    drawAxisX = block.flags[1];
    drawAxisY = block.flags[2];
    drawMajorGrid = block.flags[3];
    drawMinorGrid = block.flags[4];
    drawErrorLines = block.flags[5];
}

bool Plotter::Load(ByteReader& stream) {
    ViewBlock block;
    if (!ParseBlock(stream, block))
        return false;
    Apply(std::move(block));
    return true;
}

} // namespace curvix
