#include "ui/GraphBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtEndian>

// A pixel 0x00BBGGRR lies in memory as R, G, B, 0 on a little-endian machine, which is exactly
// QImage's RGBX8888: the picture is shown straight from its buffer, without a copy or a swap.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the picture is shown as RGBX8888 bytes");

TGraphBox::TGraphBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GraphBox"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TGraphBox::SetSize(std::int32_t width, std::int32_t height) {
    resize(width, height);
}

void TGraphBox::Show(const curvix::Picture& picture) {
    shown = &picture;
    ++presentations;
    // Painted at once rather than when the loop gets round to it: a drag's next move would
    // otherwise often be handled first, and its picture would replace this one unseen.
    repaint();
    emit pictureShown();
}

void TGraphBox::SetMarks(const QVector<TPointMark>& newMarks) {
    marks = newMarks;
    update();
}

void TGraphBox::PaintMarks(QPainter& painter) const {
    if (marks.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TPointMark& mark : marks) {
        // A dark ring keeps a dot visible on its own curve and on any background.
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(mark.colour);
        painter.drawEllipse(mark.at, 3.5, 3.5);
        if (mark.chosen) {
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(mark.at, 6.5, 6.5);
        }
    }
}

void TGraphBox::paintEvent(QPaintEvent* event) {
    ++paints;
    QPainter painter(this);
    if (!shown || shown->Width() <= 0 || shown->Height() <= 0) {
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        return;
    }
    QImage image(reinterpret_cast<const uchar*>(shown->Pixels().data()), shown->Width(),
                 shown->Height(), static_cast<qsizetype>(shown->Stride() * 4),
                 QImage::Format_RGBX8888);
    if (shown->Width() == width()) {
        painter.drawImage(event->rect().topLeft(), image, event->rect());
        PaintMarks(painter);
        return;
    }
    // A picture of the device's resolution: shown at its ratio, so that each of its pixels is
    // one pixel of the screen.
    image.setDevicePixelRatio(static_cast<qreal>(shown->Width()) / width());
    painter.drawImage(QPointF(0, 0), image);
    PaintMarks(painter);
}

void TGraphBox::DeliverPendingMove() {
    if (movePending) {
        movePending = false;
        emit mouseMoved(pendingKeys, pendingPosition.x(), pendingPosition.y());
    }
}

void TGraphBox::mousePressEvent(QMouseEvent* event) {
    DeliverPendingMove();
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TGraphBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void TGraphBox::mouseMoveEvent(QMouseEvent* event) {
    pendingKeys = event->modifiers();
    pendingPosition = event->position().toPoint();
    if (!movePending) {
        movePending = true;
        QMetaObject::invokeMethod(this, &TGraphBox::DeliverPendingMove, Qt::QueuedConnection);
    }
}

void TGraphBox::mouseReleaseEvent(QMouseEvent* event) {
    DeliverPendingMove();
    const QPoint at = event->position().toPoint();
    emit mouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TGraphBox::wheelEvent(QWheelEvent* event) {
    DeliverPendingMove();
    const QPoint at = event->position().toPoint();
    emit wheelTurned(event->modifiers(), at.x(), at.y(), event->angleDelta());
    event->accept();
}
