// The walk over every kind that reflecting and turning share. Kinds that
// keep their geometry as parameters have each parameter mapped and are
// rebuilt by their own setter.

#include "drawing/entities/TLXCurvePointMap.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The quarter turn as the texts compare with it, two units in the last
// place above pi / 2.
constexpr double kTextQuarterTurn = 1.570796326794897;

// The generated curves follow the record until the layout replaces them.
void MapGenerated(const CCurvePointMap& map, CDimData& dim)
{
    if (dim.m_generated)
        map.Curves(*dim.m_generated);
}

template <std::size_t N>
void ClearWords(int32_t (&words)[N])
{
    for (int32_t& word : words)
        word = 0;
}

void MapDimensionRecord(const CCurvePointMap& map, CTLXCurve& entity)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        if (auto* d = entity.GetKindDataAs<CDimLinearData>()) {
            ClearWords(d->m_reserved);
            map.Point(d->m_defPoint1);
            map.Point(d->m_defPoint2);
            map.Point(d->m_dimLineStart);
            map.Point(d->m_dimLineEnd);
            map.Point(d->m_textPoint);
            map.RecordAngle(d->m_rotation);
            map.RecordAngle(d->m_textAngle);
            MapGenerated(map, *d);
        }
        break;
    case CTLXCurve::kDimArcAngle:
        if (auto* d = entity.GetKindDataAs<CDimArcAngleData>()) {
            ClearWords(d->m_reserved);
            map.Point(d->m_centre);
            map.Point(d->m_textPoint);
            map.ArcAngles(d->m_startAngle, d->m_endAngle);
            map.RecordAngle(d->m_textAngle);
            MapGenerated(map, *d);
        }
        break;
    case CTLXCurve::kDimOrdinate:
        // The datum point is the origin measured from; it stays. Only a
        // reflection moves a fixed text angle.
        if (auto* d = entity.GetKindDataAs<CDimOrdinateData>()) {
            ClearWords(d->m_reserved);
            map.Point(d->m_featurePoint);
            map.Point(d->m_leaderEnd);
            if (d->m_textAngleFixed && map.ReversesOrientation())
                map.RecordAngle(d->m_textAngle);
            MapGenerated(map, *d);
        }
        break;
    case CTLXCurve::kDimAngular:
        if (auto* d = entity.GetKindDataAs<CDimAngularData>()) {
            ClearWords(d->m_references);
            map.Point(d->m_centre);
            map.Point(d->m_line1Start);
            map.Point(d->m_line1End);
            map.Point(d->m_line2Start);
            map.Point(d->m_line2End);
            map.Point(d->m_textPosition);
            map.ArcAngles(d->m_startAngle, d->m_endAngle);
            map.RecordAngle(d->m_textAngle);
            MapGenerated(map, *d);
        }
        break;
    case CTLXCurve::kDimRadial:
        if (auto* d = entity.GetKindDataAs<CDimRadialData>()) {
            ClearWords(d->m_references);
            map.Point(d->m_centre);
            map.Point(d->m_textPosition);
            map.RecordAngle(d->m_angle);
            map.RecordAngle(d->m_textAngle);
            MapGenerated(map, *d);
        }
        break;
    case CTLXCurve::kDimFrame:
        if (auto* d = entity.GetKindDataAs<CDimFrameData>()) {
            map.Point(d->m_anchor);
            map.RecordAngle(d->m_angle);
            MapGenerated(map, *d);
        }
        break;
    case CTLXCurve::kDimLeader:
        if (auto* d = entity.GetKindDataAs<CDimLeaderData>()) {
            map.Points(d->m_vertices);
            map.Angle(d->m_textAngle);
            // A reflected leader text is kept readable.
            if (map.ReversesOrientation())
                WrapToRange(d->m_textAngle, -kTextQuarterTurn, kTextQuarterTurn);
            MapGenerated(map, *d);
        }
        break;
    default:
        break;
    }
}

} // namespace

void CCurvePointMap::Points(CPointArray& points) const
{
    for (int i = 0; i < points.GetSize(); ++i)
        Point(*points.GetAt(i));
}

void CCurvePointMap::ArcAngles(double& start, double& end) const
{
    RecordAngle(start);
    RecordAngle(end);
    if (!ReversesOrientation())
        return;
    std::swap(start, end);
    if (start > end)
        end += std::ceil((start - end) / kTwoPi) * kTwoPi;
}

void CTLXCurve::ApplyPointMap(const CCurvePointMap& map)
{
    switch (m_kind) {
    case kConstructionLine:
    case kRay: {
        CPoint2D start, end;
        if (GetEndPointRec(0, start, m_geometry.get()) && GetEndPointRec(1, end, m_geometry.get())) {
            map.Point(start);
            map.Point(end);
            SetLineRecord(start.x, start.y, end.x, end.y);
        }
        break;
    }
    case kCircle: {
        GK_POINT centre{};
        double radius = 0.0;
        if (m_geometry && gk_arc_get(m_geometry.get(), &centre, &radius, nullptr, nullptr, nullptr)) {
            CPoint2D c(centre.x, centre.y);
            map.Point(c);
            SetCircle(c.x, c.y, radius);
        }
        break;
    }
    case kSpline:
        if (const CCurveSplineData* spline = GetSplineData()) {
            CCurveSplineData mapped(*spline);
            map.Points(mapped.m_points);
            if (mapped.m_fitWithTangents) {
                map.Vector(mapped.m_startTangentX, mapped.m_startTangentY);
                map.Vector(mapped.m_endTangentX, mapped.m_endTangentY);
                SetSplineFit(&mapped.m_points, mapped.m_startTangentX, mapped.m_startTangentY,
                             mapped.m_endTangentX, mapped.m_endTangentY);
            } else if (mapped.m_closed) {
                SetSplineInterpolated(&mapped.m_points);
            } else {
                SetSpline(&mapped.m_points);
            }
        }
        break;
    case kEllipse: {
        GK_POINT centre{};
        double a = 0.0, b = 0.0, alpha = 0.0;
        if (m_geometry && gk_ellipse_get(m_geometry.get(), &centre, &a, &b, &alpha)) {
            CPoint2D c(centre.x, centre.y);
            map.Point(c);
            map.Angle(alpha);
            SetEllipse(c.x, c.y, a, b, alpha);
        }
        break;
    }
    case kEllipticalArc:
    case kMetafileText:
    case kRasterImage:
        map.OwnRule(*this);
        break;
    case kSmartShape:
        // The outline last built from the shape becomes a plain polyline.
        m_kindData.reset();
        m_kind = kPolyline;
        map.Geometry(*this, m_geometry.get());
        break;
    case kRegion:
        map.Geometry(*this, m_geometry.get());
        if (auto* region = GetKindDataAs<CRegionData>()) {
            for (int i = 0; i < region->GetBoundaryCount(); ++i) {
                CTLXCurve* boundary = region->GetBoundary(i);
                map.Geometry(*boundary, boundary->GetGeometry(1));
                boundary->InvalidateCaches();
                boundary->SetGeometryChanged(true);
            }
            CPoint2D reference(region->m_refX, region->m_refY);
            map.Point(reference);
            region->m_refX = reference.x;
            region->m_refY = reference.y;
        }
        break;
    case kText:
        if (auto* text = GetKindDataAs<CCurveTextData>()) {
            TextPlacement placement{text->m_insertion, text->m_rotation, text->m_width,
                                    text->m_alignment, &text->m_style};
            map.Text(placement);
            // Until texts are measured, the placement outline is carried
            // along.
            GkCurvePtr outline(DetachGeometry());
            map.Geometry(*this, outline.get());
            const CString string = text->m_text;
            const CTextStyle style = text->m_style;
            SetText(string, placement.insertion, placement.rotation, placement.width,
                    style.m_height, placement.alignment, style);
            m_geometry = std::move(outline);
        }
        break;
    case kAttribute:
        if (CCurveAttributeData* attribute = GetAttributeData()) {
            CCurveAttributeData mapped(*attribute);
            TextPlacement placement{mapped.m_insertion, mapped.m_rotation, mapped.m_width,
                                    mapped.m_alignment, &mapped.m_style};
            map.Text(placement);
            mapped.m_insertion = placement.insertion;
            mapped.m_rotation = placement.rotation;
            GkCurvePtr outline(DetachGeometry());
            map.Geometry(*this, outline.get());
            SetAttributeData(mapped, mapped.m_style.m_height);
            m_geometry = std::move(outline);
        }
        break;
    case kTextPath:
        map.Geometry(*this, m_geometry.get());
        if (map.ReversesOrientation())
            ReverseDirection();
        break;
    case kDimLinear:
    case kDimArcAngle:
    case kDimAngular:
    case kDimRadial:
    case kDimFrame:
        map.Geometry(*this, m_geometry.get());
        MapDimensionRecord(map, *this);
        RelayoutDimension();
        break;
    case kDimOrdinate:
    case kDimLeader:
        MapDimensionRecord(map, *this);
        RelayoutDimension();
        break;
    case kBlock:
        map.Geometry(*this, m_geometry.get());
        if (auto* block = GetKindDataAs<CCurveBlockData>()) {
            if (block->m_expansion)
                map.Curves(*block->m_expansion);
            if (block->m_placement)
                map.Placement(*block->m_placement);
        }
        break;
    case kXRef:
        map.Geometry(*this, m_geometry.get());
        if (CTLXCurves* referenced = GetXRefCurves())
            map.Curves(*referenced);
        if (auto* xref = GetKindDataAs<CCurveXRefData>(); xref && xref->m_placement)
            map.Placement(*xref->m_placement);
        break;
    case kPrintArea:
        break;
    default:
        map.Geometry(*this, m_geometry.get());
        break;
    }

    if (CCurveCamData* cam = GetCamData(false)) {
        map.Bridges(cam->m_bridges);
        for (CTLXCurves* paths : {cam->m_paths.get(), cam->m_workPaths.get(),
                                  cam->m_plungePoints.get()})
            if (paths)
                map.Curves(*paths);
    }
    InvalidateCaches();
    SetGeometryChanged(true);
}
