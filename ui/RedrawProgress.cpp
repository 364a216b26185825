#include "ui/RedrawProgress.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>

#include "ui/StatusPanels.h"

namespace {

// Often enough for the window to answer at once, rarely enough to cost the drawing nothing.
constexpr int eventsEveryMilliseconds = 40;
constexpr int progressSteps = 1000;

// Keys that reach the menu: its shortcuts (Alt+F4 among them) are seen as shortcut events.
bool OpensMenu(const QKeyEvent& key) {
    return key.key() == Qt::Key_Alt || key.key() == Qt::Key_F10 ||
           (key.modifiers() & Qt::AltModifier) != 0;
}

// A press from the window system is seen first by the window, before it has found the widget
// under the pointer.
bool OnMenuBar(QObject* watched, const QMouseEvent& press) {
    QWidget* target = qobject_cast<QWidget*>(watched);
    if (!target) {
        target = QApplication::widgetAt(press.globalPosition().toPoint());
    }
    for (QWidget* widget = target; widget; widget = widget->parentWidget()) {
        if (qobject_cast<QMenuBar*>(widget)) {
            return true;
        }
    }
    return false;
}

// Input of a modal window opened during the drawing (the engine's "Bug Found") goes on as usual.
bool InModalWindow(QObject* watched) {
    const QWidget* modal = QApplication::activeModalWidget();
    const auto* widget = qobject_cast<QWidget*>(watched);
    return modal && widget && (widget == modal || modal->isAncestorOf(widget));
}

} // namespace

TRedrawProgress::TRedrawProgress(TStatusBar* statusBar)
    : QObject(statusBar), statusBar(statusBar), bar(new QProgressBar(statusBar)) {
    bar->setObjectName(QStringLiteral("DrawingProgress"));
    bar->setRange(0, progressSteps);
    bar->setFormat(QStringLiteral("Drawing %p%"));
    bar->setToolTip(QStringLiteral("Esc or any menu command stops the drawing"));
    bar->setTextVisible(true);
    bar->hide();
}

TRedrawProgress::~TRedrawProgress() {
    if (showing) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

void TRedrawProgress::DrawingStarted() {
    sinceStart.start();
    stopRequested = false;
}

bool TRedrawProgress::StopDrawing(double done) {
    if (!showing) {
        if (sinceStart.elapsed() < showAfterMilliseconds) {
            return false;
        }
        StartShowing();
        LetEventsRun(done);
    } else if (sinceEvents.elapsed() >= eventsEveryMilliseconds) {
        LetEventsRun(done);
    }
    return stopRequested;
}

void TRedrawProgress::StartShowing() {
    showing = true;
    bar->setGeometry(0, 0, statusBar->PanelWidth(0), TStatusBar::barHeight);
    bar->setValue(0);
    bar->show();
    bar->raise();
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    qApp->installEventFilter(this);
}

void TRedrawProgress::LetEventsRun(double done) {
    bar->setValue(qBound(0, qRound(done * progressSteps), progressSteps));
    QCoreApplication::processEvents();
    sinceEvents.start();
}

void TRedrawProgress::DrawingEnded(bool stopped) {
    if (showing) {
        showing = false;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
        bar->hide();
    }
    if (stopped) {
        statusBar->SetPanelText(0, QStringLiteral("Drawing stopped."));
    }
    // What waited is handed on in its order, once the loop runs again.
    for (Deferred& waiting : deferred) {
        if (waiting.receiver) {
            QCoreApplication::postEvent(waiting.receiver, waiting.event.release());
        }
    }
    deferred.clear();
    for (const QPointer<QWidget>& window : closeAfterwards) {
        if (window) {
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        }
    }
    closeAfterwards.clear();
}

void TRedrawProgress::Defer(QObject* receiver, QEvent* event) {
    deferred.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
}

bool TRedrawProgress::eventFilter(QObject* watched, QEvent* event) {
    if (InModalWindow(watched)) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            if (event->type() == QEvent::KeyPress) {
                stopRequested = true;
            }
            return true;
        }
        if (event->type() == QEvent::KeyPress && OpensMenu(*key)) {
            stopRequested = true;
        }
        Defer(watched, event);
        return true;
    }
    case QEvent::Shortcut:
        if (qobject_cast<QAction*>(watched)) {
            stopRequested = true;
        }
        Defer(watched, event);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (OnMenuBar(watched, *static_cast<QMouseEvent*>(event))) {
            stopRequested = true;
        }
        Defer(watched, event);
        return true;
    case QEvent::MouseButtonRelease:
        Defer(watched, event);
        return true;
    case QEvent::Close:
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
            closeAfterwards.push_back(window);
            stopRequested = true;
            event->ignore();
            return true;
        }
        return false;
    // The pointer's moves are taken afresh from where it is once the drawing has ended.
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
