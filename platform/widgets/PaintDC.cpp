/*
 * Opens the surface on the window's widget, which must already exist.
 */
#include "platform/widgets/PaintDC.h"

#include "platform/widgets/Wnd.h"

#include <QWidget>

CPaintDC::CPaintDC(CWnd* window) : CPaintDeviceDC(*window->GetWidget()) {}
