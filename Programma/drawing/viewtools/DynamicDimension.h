#pragma once

#include "core/Point2D.h"
#include "platform/CString.h"

#include <vector>

class CTLXCurves;
struct CViewTransform;

// A label the view shows at a client pixel: style 0 the snap tooltip (the
// label's own background), style 1 a dimension value (background 0xFFFF80).
struct CInfoLabel
{
    int style = 0;
    CString text;
    int x = 0;
    int y = 0;
};

// The temporary dimension of the rubber-band segment from anchor to cursor:
// the horizontal reference line, the angle arc, extension and dimension
// lines and their end points go into out (each selected in plain mode, so
// they draw in the selection colour), the length and angle labels into
// labels. s, the dimension's offset, is 5 % of the visible drawing width;
// a segment no longer than s / 10 gets nothing. False when nothing was made.
bool BuildDynamicDimension(const CPoint2D& anchor, const CPoint2D& cursor, double visibleWidth,
                           const CViewTransform& view, CTLXCurves& out, std::vector<CInfoLabel>& labels);
