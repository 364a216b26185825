// Navigation with the mouse on the picture: the seven drag modes chosen by the keys held when
// the left button goes down, the right button's cancel, the coordinates under the pointer and
// the wheel's zoom about the point under the pointer.

#include <QApplication>
#include <cmath>

#include "plot/Plotter.h"
#include "ui/LocaleSeparator.h"
#include "ui/Mainunit.h"
#include "ui/PointReadout.h"
#include "ui/StatusPanels.h"
#include "util/NumberText.h"

namespace {

TMouseMode ModeForKeys(Qt::KeyboardModifiers keys) {
    const bool shift = keys & Qt::ShiftModifier;
    const bool ctrl = keys & Qt::ControlModifier;
    if (keys & Qt::AltModifier) {
        return shift ? mmXScaling : ctrl ? mmYScaling : mmIndeptScaling;
    }
    if (shift) {
        return ctrl ? mmConstAreaScaling : mmScaling;
    }
    return ctrl ? mmFreeScaling : mmMoving;
}

QString ModeText(TMouseMode mode) {
    switch (mode) {
    case mmMoving:
        return QStringLiteral("Moving");
    case mmScaling:
        return QStringLiteral("Scaling");
    case mmFreeScaling:
        return QStringLiteral("Free scaling");
    case mmConstAreaScaling:
        return QStringLiteral("Const. Area scaling");
    case mmXScaling:
        return QStringLiteral("x-Scaling");
    case mmYScaling:
        return QStringLiteral("y-Scaling");
    case mmIndeptScaling:
        return QStringLiteral("Indept. scaling");
    case mmNone:
        break;
    }
    return QString();
}

} // namespace

void TMainForm::SetDragCursor(bool dragging) {
    if (dragging && !overrideCursor) {
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
        overrideCursor = true;
    } else if (!dragging && overrideCursor) {
        QApplication::restoreOverrideCursor();
        overrideCursor = false;
    }
}

void TMainForm::GraphBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x,
                                  int y) {
    LastX = x;
    LastY = y;
    if (button == Qt::LeftButton) {
        mouseMode = ModeForKeys(keys);
        StatusBar->SetPanelText(0, ModeText(mouseMode));
        if (mouseMode != mmMoving) {
            SavedScale[0] = plotter->scaleX;
            SavedScale[1] = plotter->scaleY;
        }
        SavedCentre[0] = plotter->centreX;
        SavedCentre[1] = plotter->centreY;
        viewAtDragStart = curvix::ViewOf(*plotter);
        pressStayed = mouseMode == mmMoving;
        SetDragCursor(true);
    } else if (button == Qt::RightButton) {
        if (mouseMode != mmNone) {
            if (mouseMode != mmMoving) {
                plotter->SetScale(SavedScale[0], SavedScale[1]);
            }
            plotter->SetCentre(SavedCentre[0], SavedCentre[1]);
        }
        mouseMode = mmNone;
        SetDragCursor(false);
        ShowCoordinates(x, y);
    }
}

void TMainForm::GraphBoxMouseMove(Qt::KeyboardModifiers, int x, int y) {
    const int dx = x - LastX;
    const int dy = y - LastY;
    if (dx != 0 || dy != 0)
        pressStayed = false;
    switch (mouseMode) {
    case mmNone:
        ShowCoordinates(x, y);
        wheelZooming = false;
        break;
    case mmMoving:
        plotter->MoveBy(dx, dy);
        break;
    case mmScaling:
        plotter->Zoom(dx, dx);
        break;
    case mmFreeScaling:
        plotter->Zoom(dx, -dy);
        break;
    case mmConstAreaScaling:
        plotter->Zoom(dx, -dx);
        break;
    case mmXScaling:
        plotter->Zoom(dx, 0);
        break;
    case mmYScaling:
        plotter->Zoom(0, -dy);
        break;
    case mmIndeptScaling:
        if (std::abs(dy) > std::abs(dx)) {
            plotter->Zoom(0, -dy);
        } else {
            plotter->Zoom(dx, 0);
        }
        break;
    }
    LastX = x;
    LastY = y;
}

void TMainForm::GraphBoxMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    const bool dragged = mouseMode != mmNone;
    const bool clicked = pressStayed && mouseMode == mmMoving && x == LastX && y == LastY;
    pressStayed = false;
    mouseMode = mmNone;
    SetDragCursor(false);
    // The name of the drag has done its job; the point under the pointer, in the new view, is
    // what the panel is for until the next drag.
    ShowCoordinates(x, y);
    if (clicked)
        pointReadout->Click(x, y);
    RefreshSettings();
    if (dragged) {
        RecordViewChange(viewAtDragStart);
    }
}

void TMainForm::ShowCoordinates(int x, int y) {
    const char separator = LocaleDecimalSeparator();
    const QString unitsX =
        QString::fromStdString(curvix::FormatGeneral(plotter->ColumnToX(x), 5, separator));
    const QString unitsY =
        QString::fromStdString(curvix::FormatGeneral(plotter->RowToY(y), 5, separator));
    StatusBar->SetPanelText(0, QLatin1Char('(') + unitsX + QLatin1Char(',') + unitsY +
                                   QLatin1Char(')'));
}

void TMainForm::GraphBoxWheelTurned(Qt::KeyboardModifiers keys, int x, int y, QPoint angleDelta) {
    // A notch of the wheel is 120 units and ten zoom steps; a fine-grained wheel or a touchpad
    // sends parts of a notch, which add up.
    constexpr int unitsPerStep = 120 / 10;
    wheelRemainder += angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
    const int steps = wheelRemainder / unitsPerStep;
    wheelRemainder -= steps * unitsPerStep;
    if (steps != 0) {
        GraphBoxWheel(keys, x, y, steps);
    }
}

void TMainForm::GraphBoxWheel(Qt::KeyboardModifiers keys, int x, int y, int steps) {
    if (mouseMode != mmNone) {
        return;
    }
    const bool shift = keys & Qt::ShiftModifier;
    const bool ctrl = keys & Qt::ControlModifier;
    const int stepsX = ctrl && !shift ? 0 : steps;
    const int stepsY = shift && !ctrl ? 0 : steps;
    const curvix::ViewPosition before = curvix::ViewOf(*plotter);
    if (!plotter->ZoomAbout(x, y, stepsX, stepsY)) {
        return;
    }
    ShowCoordinates(x, y);
    RefreshSettings();
    RecordWheelZoom(before);
}
