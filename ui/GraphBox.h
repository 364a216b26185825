#pragma once
// The paint box that shows the Plotter's picture. Painting only copies the last picture; the
// mouse is reported to the main window, with the moves of a burst folded into one: a move is
// handed on from a posted call, by which time any further queued moves have replaced it, so a
// drag redraws at most once per turn of the event loop. Every finished picture is painted at
// once, so each one drawn is also seen.

#include <QColor>
#include <QPointF>
#include <QVector>
#include <QWidget>

#include "plot/PaintBox.h"

class QPainter;

// A dot over the picture at a special point of the picked function; the chosen one is ringed.
struct TPointMark {
    QPointF at;
    QColor colour;
    bool chosen = false;
};

class TGraphBox : public QWidget, public curvix::PaintBox {
    Q_OBJECT
public:
    explicit TGraphBox(QWidget* parent = nullptr);

    std::int32_t Width() const override { return width(); }
    std::int32_t Height() const override { return height(); }
    void SetSize(std::int32_t width, std::int32_t height) override;
    void Show(const curvix::Picture& picture) override;
    // On a high-density screen the picture is drawn with the screen's device pixels.
    double DeviceScale() const override { return devicePixelRatioF(); }
    // Forgets the picture, which is about to be destroyed.
    void Detach() { shown = nullptr; }
    const curvix::Picture* ShownPicture() const { return shown; }
    // How many finished pictures have been handed over: one per redraw.
    int Presentations() const { return presentations; }
    // How many times the box was painted, each time showing the latest picture.
    int Paints() const { return paints; }

    // Dots drawn over the picture, never into it: the picture and every export stay as they are.
    void SetMarks(const QVector<TPointMark>& newMarks);
    const QVector<TPointMark>& Marks() const { return marks; }

    // Hands on a move that is still waiting, so that it is seen before a press or release.
    void DeliverPendingMove();

signals:
    // A new picture has been handed over (after every redraw).
    void pictureShown();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y);
    void mouseMoved(Qt::KeyboardModifiers keys, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y);
    void wheelTurned(Qt::KeyboardModifiers keys, int x, int y, QPoint angleDelta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PaintMarks(QPainter& painter) const;

    const curvix::Picture* shown = nullptr;
    QVector<TPointMark> marks;
    int presentations = 0;
    int paints = 0;
    bool movePending = false;
    Qt::KeyboardModifiers pendingKeys;
    QPoint pendingPosition;
};
