#pragma once
// The options of `curvix-cli render` that lay the picture's layers over the plain picture:
// --axis-numbers, --pi-labels, --legend[=CORNER] and --smooth.

#include <string>

#include "plot/PictureLayers.h"

namespace curvix::cli {

enum class LayerOption { NotOne, Taken, Wrong };

// Takes argument into layers when it is one of the options; Wrong with a reason in error when
// it names one wrongly.
LayerOption TakeLayerOption(const std::string& argument, PictureLayers& layers, std::string& error);

// The decimal separator of the environment's locale (LC_ALL, LC_NUMERIC, LANG), '.' without one.
char EnvironmentDecimalSeparator();

} // namespace curvix::cli
