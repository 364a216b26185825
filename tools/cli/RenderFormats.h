#pragma once
// The picture formats of `curvix-cli render`, chosen by the output file's extension.

#include <string>

namespace curvix {
class Plotter;
}

namespace curvix::cli {

// Draws the plotter's picture at width x height into path, in the format that path's extension
// names (in any case). False with a one-line reason in error.
bool RenderToFile(Plotter& plotter, int width, int height, const std::string& path,
                  std::string& error);

// The known extensions, for messages: ".bmp, ...".
std::string KnownExtensions();

} // namespace curvix::cli
