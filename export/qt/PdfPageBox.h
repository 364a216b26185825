#pragma once
// Qt's PDF writer keeps page sizes in whole points and lays the drawing out from the top of that
// rounded page: a picture of 122 x 90 pixels (91.5 x 67.5 points at 96 dpi) gets a page of 92 x 68
// points, and every viewer then shows a white last row and column. The page box is set here to
// exactly the picture, over the same drawing: its top stays where Qt put it, its bottom and
// right edge move to the picture's.

#include <string>

namespace curvix {

// The PDF with its one page box replaced by the picture's widthPoints x heightPoints, ending at
// the top of Qt's page, and its cross-reference offsets moved to match; the PDF unchanged when it
// does not have the one-page layout Qt writes.
std::string WithPictureSizedPage(const std::string& pdf, double widthPoints, double heightPoints);

} // namespace curvix
