#pragma once

// Small entities the operation tests build: closed rectangles, circles as
// polylines, regions with holes.

#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/Point2D.h"

#include <memory>
#include <vector>

namespace shapes {

inline void Polyline(CTLXCurve& entity, const std::vector<CPoint2D>& points)
{
    entity.BeginPolyline(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        entity.AppendVertex(points[i].x, points[i].y);
}

// Counter-clockwise from (x0, y0), closed on its start.
inline void Rectangle(CTLXCurve& entity, double x0, double y0, double x1, double y1)
{
    Polyline(entity, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
}

// A closed polyline of two half-circle spans, counter-clockwise.
inline void CirclePolyline(CTLXCurve& entity, double cx, double cy, double r)
{
    entity.BeginPolyline(cx + r, cy);
    entity.AppendArcSpan(cx, cy, r, 0.0, 3.141592653589793, 1, false);
    entity.AppendArcSpan(cx, cy, r, 3.141592653589793, 3.141592653589793, 1, false);
}

// The entity becomes a region of the outline with the holes; the outline
// and holes are closed polylines.
inline void Region(CTLXCurve& entity, const CTLXCurve& outline,
                   const std::vector<const CTLXCurve*>& holes = {})
{
    entity.Clear(false, false);
    entity.SetGeometry(const_cast<CTLXCurve&>(outline).GetGeometry(1), true, CTLXCurve::kRegion);
    auto data = std::make_unique<CRegionData>();
    for (const CTLXCurve* hole : holes) {
        data->AddEmptyBoundary();
        CTLXCurve* boundary = data->GetBoundary(data->GetBoundaryCount() - 1);
        boundary->SetPolylineGeometry(const_cast<CTLXCurve*>(hole)->GetGeometry(1), false);
    }
    entity.SetKindData(std::move(data));
}

inline void RectangleRegion(CTLXCurve& entity, double x0, double y0, double x1, double y1)
{
    CTLXCurve outline(-1);
    Rectangle(outline, x0, y0, x1, y1);
    Region(entity, outline);
}

} // namespace shapes
