#pragma once
// The arrowheads of dimensions and leaders as DXF geometry: each style's own
// shape, filled parts as SOLIDs, outlines as lines, polylines, circles and
// arcs, all in the current colour and block of the DXF drawing.

#include "core/Point2D.h"

class CDxfDrawing;

// style: an arrowhead index (CArrowheadTable); size: the arrow's length;
// tip: the point of the arrow; direction: radians, counter-clockwise from
// the x axis, the way the arrow points. Style 19 ("NONE") and indices
// outside the table write nothing. The number of entities added.
int WriteArrowheadSolid(CDxfDrawing& dxf, int style, double size, const CPoint2D& tip, double direction);
