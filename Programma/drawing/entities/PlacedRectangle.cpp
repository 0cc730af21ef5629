/*
 * Lays a rectangle out about the origin as five points, carries them through one combined matrix
 * and hands back the polyline made of them, or null when none is made.
 */
#include "drawing/entities/PlacedRectangle.h"

#include "core/Tolerances.h"
#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"

#include <cmath>

GkCurvePtr BuildPlacedRectangle(double centreX, double centreY, double width, double height,
                                double rotation, const CTransform2D& transform)
{
    const double w = width / 2.0;
    const double h = height / 2.0;
    // The fifth corner repeats the first to close the outline: a 4 x 2 box runs from (-2, 1) back
    // to (-2, 1).
    GK_POINT corners[5] = {{-w, h}, {w, h}, {w, -h}, {-w, -h}, {-w, h}};
    CTransform2D placement;
    if (std::fabs(rotation) > kAngleTolRad)
        placement.Rotate(rotation);
    placement.Multiply(transform);
    placement.Translate(centreX, centreY);
    for (GK_POINT& corner : corners)
        placement.TransformPointRecord(corner);
    GkCurvePtr outline(gk_pline_new_from(corners, 5));
    if (outline)
        gk_curve_update_box(outline.get());
    return outline;
}
