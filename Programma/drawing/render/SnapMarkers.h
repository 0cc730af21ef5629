#pragma once

#include "core/Point2D.h"
#include "platform/ColorRef.h"

#include <cstdint>

class CDC;
class CTLXCurves;
struct CViewTransform;

// One extension of an extended-intersection or extension snap: from its
// origin to the snapped point, straight or along the shorter arc about its
// centre.
struct CSnapExtension
{
    bool isArc = false;
    CPoint2D origin;
    CPoint2D centre;
};

// The marker of a snap type (the layer named by its bit in decimal) drawn on
// the device square of the half size around the point, in the colour, two
// pixels wide; extended intersections, extended self-intersections and
// extensions also get their extensions as dotted tracking lines.
void DrawSnapMarker(CDC& dc, const CViewTransform& view, const CTLXCurves& markers, int32_t snapType, double x,
                    double y, int halfSize, COLORREF color, const CSnapExtension* extensions, int extensionCount);
// The marker of the layer with that name, with cosmetic pens.
void DrawTrackingMarker(CDC& dc, const CViewTransform& view, const CTLXCurves& markers, double x, double y,
                        int halfSize, const char* name, COLORREF color);
// The shorter arc about the centre between two points, in steps of 0.01
// radians; nothing when an angle is not a usable number.
void DrawTrackingArc(CDC& dc, const CViewTransform& view, const CPoint2D& centre, const CPoint2D& from,
                     const CPoint2D& to);
