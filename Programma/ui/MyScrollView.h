#pragma once

#include "core/ViewTransform.h"
#include "platform/CString.h"
#include "platform/widgets/ScrollView.h"

class CBitmap;
class CDC;

// The common base of the CAD and CAM views: the world-to-pixel mapping with
// an optional left-right mirror, scroll sizes taken from the main window,
// and scrolling to a position. Every live view is counted.
class CMyScrollView : public CScrollView {
public:
    CMyScrollView();
    ~CMyScrollView() override;

    // (mirror extent − x when mirrored, else x) × scale x + offset x + 0.5,
    // truncated toward zero.
    int ToPixelX(double x) const;
    // y × scale y + offset y + 0.5, truncated toward zero (never mirrored).
    int ToPixelY(double y) const;
    // The total size; a page is half the main window's client size, a line
    // a fifteenth of it.
    void SetScrollExtent(int mapMode, CSize total);
    // Direct: the contents scroll there; otherwise only the scroll boxes move.
    void ScrollTo(int x, int y, bool direct);

    // How many CAD and CAM views exist.
    static int LiveViews();

    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_offsetX = 0;
    double m_offsetY = 0;
    int m_mirrored = 0;
    double m_mirrorExtent = 0;
    CViewTransform m_viewTransform;
};

// The string of the format id with the string of the argument id for its one
// argument ("%s"), or with the two strings for its two arguments.
CString FormatResString(unsigned formatId, unsigned argumentId);
CString FormatResString2(unsigned formatId, unsigned firstId, unsigned secondId);

// Replaces the bitmap by a section of the size with as many bits per pixel as
// the surface has; false when it cannot be made.
bool CreateCompatibleDib(CBitmap& bitmap, const CDC& dc, int width, int height);
