#pragma once
// The main window's status bar: 19 pixels high, two sunken panels side by side. Panel 0 takes
// the width the window gives it (set by the owner); the last panel always reaches the right edge.

#include "document/ClientSize.h"

#include <QString>
#include <QWidget>

class TStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = curvix::kStatusBarHeight;

    explicit TStatusBar(QWidget* parent = nullptr);

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const { return panels[Checked(panel)].text; }
    void SetPanelAlignment(int panel, Qt::Alignment alignment);
    Qt::Alignment PanelAlignment(int panel) const { return panels[Checked(panel)].alignment; }
    void SetPanelWidth(int panel, int width);
    // The width on screen: the last panel has whatever panel 0 leaves.
    int PanelWidth(int panel) const;
    static constexpr int panelCount = 2;

signals:
    void resized();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QRect TextRect(const QRect& frame);

    struct Panel {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft;
        int width = 0;
    };
    static int Checked(int panel) { return panel <= 0 ? 0 : panelCount - 1; }

    Panel panels[panelCount];
};
