#pragma once
// The picture formats of `curvix-cli render`, chosen by the output file's extension.

#include <string>

namespace curvix {
class Plotter;
}

namespace curvix::cli {

// Draws the plotter's picture at width x height into path, in the format that path's extension
// names (in any case); title names the picture where the format holds a title (PDF). False with
// a one-line reason in error: "cannot write PATH", or "not enough memory for a WxH picture" when
// the picture does not fit in memory.
bool RenderToFile(Plotter& plotter, int width, int height, const std::string& path,
                  const std::string& title, std::string& error);

// The known extensions, for messages: ".bmp, ...".
std::string KnownExtensions();

} // namespace curvix::cli
