#pragma once
// The client area of the main window that a document stores, and the size it is shown at. A
// document may hold any two numbers there (0, -1, -2^31, a single flipped bit); the window, and
// curvix-cli when it takes its picture size from a document, keep them to a usable range.

namespace curvix {

struct ClientSize {
    int height = 0;
    int width = 0;
    bool operator==(const ClientSize&) const = default;
};

// The client area of a document made afresh, when New finds no default document to read.
inline constexpr ClientSize kFactoryClientSize{275, 275};

// What the main window lays out in its client area: the status bar along the bottom, and above it
// the plot area, whose sunken frame leaves the paint box this much less on each side.
inline constexpr int kStatusBarHeight = 19;
inline constexpr int kPlotFrameWidth = 2;

struct PlotSize {
    int width = 0;
    int height = 0;
};

// The picture a client area shows, as the window lays it out; curvix-cli takes its default size
// from the same rule. Below 1 x 1 for a client area too small for a picture.
inline PlotSize PlotSizeOf(ClientSize client) {
    return {client.width - 2 * kPlotFrameWidth,
            client.height - kStatusBarHeight - 2 * kPlotFrameWidth};
}

// The smallest client area that still works as the main window: the status bar's 175-pixel hint
// panel whole, and a picture of more than a hundred pixels each way above the status bar (a plot
// area of 196 x 127).
inline constexpr ClientSize kSmallestClientSize{150, 200};

// The stored size held to what a window shows: at least kSmallestClientSize, at most largest
// (the screen's area where one is known) in each direction.
ClientSize UsableClientSize(ClientSize stored, ClientSize largest);

// Saving writes back the size the document asked for as long as the window still has the size it
// was given for it, so a size the window could not take is not lost by merely opening and saving
// the document; once the user resizes the window, the window's size is saved.
class RememberedClientSize {
public:
    void Given(ClientSize stored, ClientSize shown) {
        this->stored = stored;
        this->shown = shown;
    }
    ClientSize ToSave(ClientSize current) const { return current == shown ? stored : current; }

private:
    ClientSize stored;
    ClientSize shown;
};

} // namespace curvix
