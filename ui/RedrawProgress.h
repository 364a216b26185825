#pragma once
// The window while a redraw runs long. The drawing stays on the one thread; after about half a
// second this shows its progress in the status bar and lets the window's events run now and
// then: Esc or any menu command stops the drawing ("Drawing stopped."), the menu command then
// runs, and every other input waits until the drawing has ended, so that nothing the drawing
// uses changes under it.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "plot/RedrawWatch.h"

class QEvent;
class QProgressBar;
class TStatusBar;

class TRedrawProgress : public QObject, public curvix::RedrawWatch {
    Q_OBJECT
public:
    explicit TRedrawProgress(TStatusBar* statusBar);
    ~TRedrawProgress() override;

    static constexpr int showAfterMilliseconds = 500;

    void DrawingStarted() override;
    bool StopDrawing(double done) override;
    void DrawingEnded(bool stopped) override;
    bool ShowingProgress() const override { return showing; }

    QProgressBar* ProgressBar() const { return bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Deferred {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    void StartShowing();
    void LetEventsRun(double done);
    void Defer(QObject* receiver, QEvent* event);

    TStatusBar* statusBar;
    QProgressBar* bar;
    QElapsedTimer sinceStart;
    QElapsedTimer sinceEvents;
    bool showing = false;
    bool stopRequested = false;
    std::vector<Deferred> deferred;
    std::vector<QPointer<QWidget>> closeAfterwards;
};
