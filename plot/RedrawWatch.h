#pragma once
// Whoever looks after the window's redraws while they run. The drawing stays on its one thread
// and asks now and then whether to stop, saying how far it has got; the watcher may let the
// window's events run meanwhile. Only Plotter::Redraw is watched: exports draw to the end.

namespace curvix {

class RedrawWatch {
public:
    virtual ~RedrawWatch() = default;
    virtual void DrawingStarted() = 0;
    // done: the part of the curves drawn so far, from 0 to 1. True: stop the drawing now.
    virtual bool StopDrawing(double done) = 0;
    // Whether the window shows the drawing's progress now: from then on it also shows the
    // picture as far as it has got.
    virtual bool ShowingProgress() const = 0;
    // stopped: the picture holds only what was drawn before the stop.
    virtual void DrawingEnded(bool stopped) = 0;
};

} // namespace curvix
