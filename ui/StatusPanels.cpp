#include "ui/StatusPanels.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    panels[0].width = 100;
    panels[1].width = 50;
}

void TStatusBar::SetPanelText(int panel, const QString& text) {
    Panel& target = panels[Checked(panel)];
    if (target.text != text) {
        target.text = text;
        update();
    }
}

void TStatusBar::SetPanelAlignment(int panel, Qt::Alignment alignment) {
    panels[Checked(panel)].alignment = alignment;
    update();
}

void TStatusBar::SetPanelWidth(int panel, int width) {
    panels[Checked(panel)].width = width;
    update();
}

int TStatusBar::PanelWidth(int panel) const {
    const int first = std::clamp(panels[0].width, 0, width());
    return Checked(panel) == 0 ? first : width() - first;
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int left = 0;
    for (int i = 0; i < panelCount; ++i) {
        const QRect cell(left, 0, PanelWidth(i), height());
        left += cell.width();
        if (cell.width() <= 0) {
            continue;
        }
        // A 2-pixel gap between panels, each a thin sunken frame around its text.
        const QRect frame = cell.adjusted(0, 2, i + 1 < panelCount ? -2 : 0, 0);
        QStyleOptionFrame option;
        option.initFrom(this);
        option.rect = frame;
        option.lineWidth = 1;
        option.state |= QStyle::State_Sunken;
        option.frameShape = QFrame::Panel;
        style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect text = TextRect(frame);
        painter.drawText(text, panels[i].alignment | Qt::AlignVCenter,
                         fontMetrics().elidedText(panels[i].text, Qt::ElideRight, text.width()));
    }
}

QRect TStatusBar::TextRect(const QRect& frame) {
    return frame.adjusted(3, 0, -3, 0);
}

// A text longer than its panel ends in an ellipsis; resting the pointer on it shows it whole.
bool TStatusBar::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    int left = 0;
    for (int i = 0; i < panelCount; ++i) {
        const QRect cell(left, 0, PanelWidth(i), height());
        left += cell.width();
        if (cell.contains(at) &&
            fontMetrics().horizontalAdvance(panels[i].text) > TextRect(cell).width()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), panels[i].text, this,
                               cell);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void TStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}
