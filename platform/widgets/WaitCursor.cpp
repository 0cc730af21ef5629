/*
 * Pushes a wait cursor onto Qt's cursor stack for an object's lifetime and counts the nesting;
 * without a QApplication just the count changes.
 */
#include "platform/widgets/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace {

int g_depth = 0;

}  // namespace

CWaitCursor::CWaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++g_depth;
}

CWaitCursor::~CWaitCursor()
{
    --g_depth;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

int CWaitCursor::Depth() { return g_depth; }
