#include "document/DocumentSnapshot.h"

#include "document/Document.h"
#include "plot/Plotter.h"
#include "plot/ViewHistory.h"

namespace curvix {

std::string ContentSnapshot(Plotter& plotter) {
    const ViewPosition view = ViewOf(plotter);
    // The fields are set directly, so that nothing is drawn, and put back at once.
    plotter.centreX = plotter.centreY = plotter.scaleX = plotter.scaleY = 0.0L;
    std::string bytes = DocumentBytes(plotter, 0, 0);
    plotter.centreX = view.centreX;
    plotter.centreY = view.centreY;
    plotter.scaleX = view.scaleX;
    plotter.scaleY = view.scaleY;
    return bytes;
}

bool RestoreContent(std::string_view snapshot, Plotter& plotter) {
    const ViewPosition view = ViewOf(plotter);
    int clientHeight = 0;
    int clientWidth = 0;
    if (!LoadDocumentFromBytes(snapshot, plotter, clientHeight, clientWidth))
        return false;
    plotter.centreX = view.centreX;
    plotter.centreY = view.centreY;
    plotter.scaleX = view.scaleX;
    plotter.scaleY = view.scaleY;
    return true;
}

} // namespace curvix
