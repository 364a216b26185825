#pragma once
// What every dialog test needs: a plot view whose paint box counts the pictures it is shown, made
// the program's one view for the test's lifetime, and a window made active so that focus moves
// as it does for a user.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "plot/Plotter.h"
#include "ui/Mainunit.h"

class CountingPaintBox : public curvix::PaintBox {
public:
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void SetSize(std::int32_t newWidth, std::int32_t newHeight) override {
        width = newWidth;
        height = newHeight;
    }
    void Show(const curvix::Picture&) override { ++pictures; }

    std::int32_t width = 120;
    std::int32_t height = 90;
    int pictures = 0;
};

// The program's plot view while it lives; DocumentModified starts false.
class ViewUnderTest {
public:
    ViewUnderTest() {
        plotter = &view;
        DocumentModified = false;
    }
    ~ViewUnderTest() { plotter = nullptr; }
    ViewUnderTest(const ViewUnderTest&) = delete;
    ViewUnderTest& operator=(const ViewUnderTest&) = delete;

    int Redraws() const { return box.pictures; }

    CountingPaintBox box;
    curvix::Plotter view{box};
};

inline bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Moves the focus as a click or a Tab of the user does, so that the control that had it is left.
inline void FocusTo(QWidget* control) {
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// The controls that Tab visits from `start`, in order, until the focus comes back to it.
inline QStringList TabChain(QWidget* start) {
    FocusTo(start);
    QStringList visited;
    for (int step = 0; step < 64; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused == start)
            break;
        visited << focused->objectName();
    }
    return visited;
}
