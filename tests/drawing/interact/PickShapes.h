/*
 * Builds small, visible curves for tests to pick and snap to. Each builder that takes a collection
 * appends one entity through AddNew, gives it its geometry, makes it visible and returns a
 * reference to that same entity, so a test can go on changing it in place. Square is the
 * exception: it reshapes an entity handed to it and leaves its visibility alone, which lets
 * SquareRegion use it both for a scratch outline and for each hole.
 */
#pragma once

// Entities of the curve kinds that picking and snapping meet, built small.

#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/PointArray.h"

#include <memory>
#include <numbers>
#include <vector>

namespace pick {

constexpr double kPi = std::numbers::pi;

inline CTLXCurve& Line(CTLXCurves& curves, double x0, double y0, double x1, double y1)
{
    CTLXCurve& e = *curves.AddNew();
    e.SetLine(CPoint2D(x0, y0), CPoint2D(x1, y1), CTLXCurve::kLine);
    e.SetVisible(true);
    return e;
}

inline CTLXCurve& Circle(CTLXCurves& curves, double cx, double cy, double r)
{
    CTLXCurve& e = *curves.AddNew();
    e.SetCircle(cx, cy, r);
    e.SetVisible(true);
    return e;
}

// Counter-clockwise from the start angle through the sweep.
inline CTLXCurve& Arc(CTLXCurves& curves, double cx, double cy, double r, double start, double sweep)
{
    CTLXCurve& e = *curves.AddNew();
    e.SetArc(CPoint2D(cx, cy), r, start, sweep, 1);
    e.SetVisible(true);
    return e;
}

// (0, 0) - (10, 0), then a half circle bulging down to (20, 0), then (20, 10).
inline CTLXCurve& BulgedPolyline(CTLXCurves& curves)
{
    CTLXCurve& e = *curves.AddNew();
    e.BeginPolyline(0, 0);
    e.AppendVertex(10, 0);
    // The span is centred on (15, 0) with radius 5. Starting at angle pi it begins at (10, 0), the
    // vertex just added, and half a turn counter-clockwise takes it through (15, -5) to (20, 0).
    e.AppendArcSpan(15, 0, 5, kPi, kPi, 1, false);
    e.AppendVertex(20, 10);
    e.SetVisible(true);
    return e;
}

// The closed rectangle (0, 0)-(40, 20).
inline CTLXCurve& Rectangle(CTLXCurves& curves)
{
    CTLXCurve& e = *curves.AddNew();
    e.BeginPolyline(0, 0);
    // The last point repeats the start; that is what closes the outline, as no closed flag is set
    // here.
    for (const CPoint2D& p : {CPoint2D(40, 0), CPoint2D(40, 20), CPoint2D(0, 20), CPoint2D(0, 0)})
        e.AppendVertex(p.x, p.y);
    e.SetVisible(true);
    return e;
}

inline CTLXCurve& Spline(CTLXCurves& curves)
{
    CTLXCurve& e = *curves.AddNew();
    CPointArray points;
    for (const CPoint2D& p : {CPoint2D(0, 0), CPoint2D(10, 10), CPoint2D(20, -10), CPoint2D(30, 0)})
        points.Add(p);
    e.SetSpline(&points);
    e.SetVisible(true);
    return e;
}

inline CTLXCurve& Ellipse(CTLXCurves& curves, double cx, double cy, double a, double b, double rotation)
{
    CTLXCurve& e = *curves.AddNew();
    e.SetEllipse(cx, cy, a, b, rotation);
    e.SetVisible(true);
    return e;
}

inline CTLXCurve& Point(CTLXCurves& curves, double x, double y)
{
    CTLXCurve& e = *curves.AddNew();
    CTLXCurve::PointRecord record;
    record.x = x;
    record.y = y;
    record.size = 0.0;
    e.SetPoint(record);
    e.SetVisible(true);
    return e;
}

// A counter-clockwise closed square polyline of the given corner and side.
inline void Square(CTLXCurve& e, double x0, double y0, double side)
{
    // With corner (10, 20) and side 20 the vertices are (10, 20), (30, 20), (30, 40), (10, 40) and
    // (10, 20) again.
    e.BeginPolyline(x0, y0);
    for (const CPoint2D& p : {CPoint2D(x0 + side, y0), CPoint2D(x0 + side, y0 + side), CPoint2D(x0, y0 + side),
                              CPoint2D(x0, y0)})
        e.AppendVertex(p.x, p.y);
}

// A region of the square (0, 0)-(100, 100) with square holes of side 20 at
// the given lower-left corners.
inline CTLXCurve& SquareRegion(CTLXCurves& curves, const std::vector<CPoint2D>& holes)
{
    CTLXCurve& region = *curves.AddNew();
    // A scratch entity outside the collection, so that curves gains the region alone.
    CTLXCurve outline(-1);
    Square(outline, 0, 0, 100);
    region.SetGeometry(outline.GetGeometry(1), true, CTLXCurve::kRegion);
    auto data = std::make_unique<CRegionData>();
    for (const CPoint2D& corner : holes) {
        // The new boundary is fetched at count - 1, so it has to be added before Square can shape
        // it. With no holes the loop does nothing and the region gets data without boundaries.
        data->AddEmptyBoundary();
        Square(*data->GetBoundary(data->GetBoundaryCount() - 1), corner.x, corner.y, 20);
    }
    // The move empties data, so all holes must be in place by now.
    region.SetKindData(std::move(data));
    region.SetVisible(true);
    return region;
}

} // namespace pick
