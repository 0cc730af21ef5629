#include "platform/widgets/KeyState.h"

#include <QGuiApplication>

bool IsShiftKeyDown() { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }
