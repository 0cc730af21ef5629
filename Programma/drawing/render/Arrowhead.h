#pragma once

#include "platform/ColorRef.h"

class CDrawContext;
struct CPoint2D;

// One arrowhead of a style of the arrowhead table (0-18; 19 "NONE" and any
// other value draw nothing) at the tip, pointing along the direction
// (radians), size a drawing length. Lines and outlines take the context's
// current pen; filled shapes the colour, blank ones the background (white
// when printing).
void DrawArrowhead(CDrawContext& context, int style, double size, const CPoint2D& tip, double direction,
                   COLORREF color);
