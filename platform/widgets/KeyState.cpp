#include "platform/widgets/KeyState.h"

#include "platform/gui/CRect.h"

#include <QCursor>
#include <QGuiApplication>

bool IsShiftKeyDown() { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }

CPoint GetCursorScreenPos()
{
    const QPoint point = QCursor::pos();
    return CPoint{point.x(), point.y()};
}
