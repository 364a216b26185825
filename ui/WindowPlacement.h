#pragma once
// Where a top-level window may be: inside the part of its screen that windows may use (the
// screen less its panels), with the frame the window manager gives it.

#include <QMargins>
#include <QSize>
#include <functional>

class QWidget;

// The frame around the window's client area; none until the window manager has framed it.
QMargins FrameMargins(const QWidget& window);

// The largest size of the window itself (its frame excluded) that fits the usable area of its
// screen; an empty size when the window has no screen.
QSize LargestFittingSize(const QWidget& window);

// Moves the window as little as makes its frame lie inside the usable area of its screen; a
// frame larger than the area keeps its top left corner inside.
void KeepOnScreen(QWidget& window);

// Runs the action once the shown window has its place on the screen (the window manager has
// framed it and it is exposed), so that what the action shows is centred on it.
void WhenPlaced(QWidget& window, std::function<void()> action);
