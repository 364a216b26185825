#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

class PlacedWatcher : public QObject {
public:
    PlacedWatcher(QWindow& window, std::function<void()> action)
        : QObject(&window), action(std::move(action)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window->isExposed() && action) {
            // The expose event is seen before the window handles it: the action runs after.
            QMetaObject::invokeMethod(window, std::move(action), Qt::QueuedConnection);
            action = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action;
};

} // namespace

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QSize LargestFittingSize(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return {};
    const QMargins frame = FrameMargins(window);
    const QRect area = screen->availableGeometry();
    return {area.width() - frame.left() - frame.right(),
            area.height() - frame.top() - frame.bottom()};
}

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const int left =
        std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (left != frame.left() || top != frame.top())
        window.move(left, top);
}

void WhenPlaced(QWidget& window, std::function<void()> action) {
    QWindow* handle = window.windowHandle();
    if (handle && handle->isExposed()) {
        QMetaObject::invokeMethod(&window, std::move(action), Qt::QueuedConnection);
        return;
    }
    if (!handle) {
        window.winId();
        handle = window.windowHandle();
    }
    new PlacedWatcher(*handle, std::move(action));
}
