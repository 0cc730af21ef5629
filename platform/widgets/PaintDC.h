#pragma once

#include "platform/gui/PaintDeviceDC.h"

class CWnd;

// The surface a window paints on, made inside its OnPaint handler only.
class CPaintDC : public CPaintDeviceDC {
public:
    explicit CPaintDC(CWnd* window);
};
