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

bool Plotter::Load(ByteReader& stream) {
    Colour colours[5];
    for (Colour& colour : colours)
        colour = ReadColour(stream);
    long double reals[4];
    for (long double& real : reals)
        real = ReadReal(stream);
    bool flags[6];
    for (bool& flag : flags)
        flag = ReadByte(stream) != 0;
    std::vector<FunctionRecord> records;
    if (stream.Failed() || !FuncList::ParseRecords(stream, records))
        return false;

    backgroundColour = colours[0];
    axesColour = colours[1];
    majorGridColour = colours[2];
    minorGridColour = colours[3];
    errorColour = colours[4];
    centreX = reals[0];
    centreY = reals[1];
    scaleX = reals[2];
    scaleY = reals[3];
    drawBorder = flags[0];
    drawAxisX = flags[1];
    drawAxisY = flags[2];
    drawMajorGrid = flags[3];
    drawMinorGrid = flags[4];
    drawErrorLines = flags[5];
    functions->Replace(std::move(records));
    return true;
}

} // namespace curvix
