// Turning an entity of any kind about a centre. Kinds that keep their
// geometry as parameters have each parameter turned and are rebuilt by their
// own setter; angles grow without wrapping.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/PointTransforms.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_vector.h"

#include <cstddef>
#include <memory>

namespace {

struct Turn
{
    CPoint2D centre;
    double angle;

    void Point(CPoint2D& point) const { RotatePointAbout(centre, angle, point); }
    void Angle(double& theta) const { theta += angle; }
};

void RotatePoints(const Turn& turn, CPointArray& points)
{
    for (int i = 0; i < points.GetSize(); ++i)
        turn.Point(*points.GetAt(i));
}

// The generated curves follow the record until dimensions are laid out
// again from it.
void RotateGenerated(const Turn& turn, CDimData& dim)
{
    if (dim.m_generated)
        dim.m_generated->RotateAll(turn.centre, turn.angle);
}

template <std::size_t N>
void ClearWords(int32_t (&words)[N])
{
    for (int32_t& word : words)
        word = 0;
}

void RotateDimensionRecord(const Turn& turn, CTLXCurve& entity)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        if (auto* d = entity.GetKindDataAs<CDimLinearData>()) {
            ClearWords(d->m_reserved);
            turn.Point(d->m_defPoint1);
            turn.Point(d->m_defPoint2);
            turn.Point(d->m_dimLineStart);
            turn.Point(d->m_dimLineEnd);
            turn.Point(d->m_textPoint);
            turn.Angle(d->m_rotation);
            turn.Angle(d->m_textAngle);
            RotateGenerated(turn, *d);
        }
        break;
    case CTLXCurve::kDimArcAngle:
        if (auto* d = entity.GetKindDataAs<CDimArcAngleData>()) {
            ClearWords(d->m_reserved);
            turn.Point(d->m_centre);
            turn.Point(d->m_textPoint);
            turn.Angle(d->m_startAngle);
            turn.Angle(d->m_endAngle);
            turn.Angle(d->m_textAngle);
            RotateGenerated(turn, *d);
        }
        break;
    case CTLXCurve::kDimOrdinate:
        if (auto* d = entity.GetKindDataAs<CDimOrdinateData>()) {
            ClearWords(d->m_reserved);
            turn.Point(d->m_featurePoint);
            turn.Point(d->m_leaderEnd);
            RotateGenerated(turn, *d);
        }
        break;
    case CTLXCurve::kDimAngular:
        if (auto* d = entity.GetKindDataAs<CDimAngularData>()) {
            ClearWords(d->m_references);
            turn.Point(d->m_centre);
            turn.Point(d->m_line1Start);
            turn.Point(d->m_line1End);
            turn.Point(d->m_line2Start);
            turn.Point(d->m_line2End);
            turn.Point(d->m_textPosition);
            turn.Angle(d->m_startAngle);
            turn.Angle(d->m_endAngle);
            turn.Angle(d->m_textAngle);
            RotateGenerated(turn, *d);
        }
        break;
    case CTLXCurve::kDimRadial:
        if (auto* d = entity.GetKindDataAs<CDimRadialData>()) {
            ClearWords(d->m_references);
            turn.Point(d->m_centre);
            turn.Point(d->m_textPosition);
            turn.Angle(d->m_angle);
            turn.Angle(d->m_textAngle);
            RotateGenerated(turn, *d);
        }
        break;
    case CTLXCurve::kDimFrame:
        if (auto* d = entity.GetKindDataAs<CDimFrameData>()) {
            turn.Point(d->m_anchor);
            turn.Angle(d->m_angle);
            RotateGenerated(turn, *d);
        }
        break;
    case CTLXCurve::kDimLeader:
        if (auto* d = entity.GetKindDataAs<CDimLeaderData>()) {
            RotatePoints(turn, d->m_vertices);
            turn.Angle(d->m_textAngle);
            RotateGenerated(turn, *d);
        }
        break;
    default:
        break;
    }
}

bool IsIdentityOrNone(const std::unique_ptr<CTransform2D>& transform)
{
    return !transform || transform->IsIdentity();
}

} // namespace

void CTLXCurve::RotatePoint(const CPoint2D& centre, double angle, CPoint2D& point)
{
    RotatePointAbout(centre, angle, point);
}

void CTLXCurve::RotateAngle(const CPoint2D& /*centre*/, double angle, double& theta)
{
    theta += angle;
}

void CTLXCurve::RotateVector(const CPoint2D& /*centre*/, double angle, double& x, double& y)
{
    const GK_POINT v{x, y};
    GK_POINT out{};
    gk_vector_rotate(&v, angle, &out);
    x = out.x;
    y = out.y;
}

void CTLXCurve::RotateGeometry(const CPoint2D& centre, double angle, GK_CURVE* record)
{
    GK_CURVE* target = record ? record : GetGeometry(0);
    if (!target)
        return;
    const GK_POINT c{centre.x, centre.y};
    gk_curve_rotate(target, &c, angle);
}

void CTLXCurve::Rotate(CPoint2D centre, double angle)
{
    const Turn turn{centre, angle};

    switch (m_kind) {
    case kConstructionLine:
    case kRay: {
        CPoint2D start, end;
        if (GetEndPointRec(0, start, m_geometry.get()) && GetEndPointRec(1, end, m_geometry.get())) {
            turn.Point(start);
            turn.Point(end);
            SetLineRecord(start.x, start.y, end.x, end.y);
        }
        break;
    }
    case kCircle: {
        GK_POINT c{};
        double radius = 0.0;
        if (m_geometry && gk_arc_get(m_geometry.get(), &c, &radius, nullptr, nullptr, nullptr)) {
            CPoint2D point(c.x, c.y);
            turn.Point(point);
            SetCircle(point.x, point.y, radius);
        }
        break;
    }
    case kSpline:
        if (const CCurveSplineData* spline = GetSplineData()) {
            CCurveSplineData turned(*spline);
            RotatePoints(turn, turned.m_points);
            if (turned.m_fitWithTangents) {
                RotateVector(centre, angle, turned.m_startTangentX, turned.m_startTangentY);
                RotateVector(centre, angle, turned.m_endTangentX, turned.m_endTangentY);
                SetSplineFit(&turned.m_points, turned.m_startTangentX, turned.m_startTangentY,
                             turned.m_endTangentX, turned.m_endTangentY);
            } else if (turned.m_closed) {
                SetSplineInterpolated(&turned.m_points);
            } else {
                SetSpline(&turned.m_points);
            }
        }
        break;
    case kEllipse:
    case kEllipticalArc: {
        GK_POINT c{};
        double a = 0.0, b = 0.0, alpha = 0.0;
        if (!m_geometry || !gk_ellipse_get(m_geometry.get(), &c, &a, &b, &alpha))
            break;
        CPoint2D point(c.x, c.y);
        turn.Point(point);
        if (m_kind == kEllipse) {
            SetEllipse(point.x, point.y, a, b, alpha + angle);
        } else if (const auto* arc = GetKindDataAs<CCurveEllipseArcData>()) {
            // Relative to the axis, the arc's angles turn with it.
            SetEllipticalArc(point.x, point.y, a, b, alpha + angle, arc->m_startAngle,
                             arc->m_endAngle, true, true);
        }
        break;
    }
    case kSmartShape:
        // The outline last built from the shape becomes a plain polyline.
        m_kindData.reset();
        m_kind = kPolyline;
        RotateGeometry(centre, angle, m_geometry.get());
        break;
    case kRegion:
        RotateGeometry(centre, angle, m_geometry.get());
        if (auto* region = GetKindDataAs<CRegionData>()) {
            for (int i = 0; i < region->GetBoundaryCount(); ++i) {
                CTLXCurve* boundary = region->GetBoundary(i);
                boundary->RotateGeometry(centre, angle, boundary->GetGeometry(1));
                boundary->InvalidateCaches();
                boundary->SetGeometryChanged(true);
            }
            CPoint2D reference(region->m_refX, region->m_refY);
            turn.Point(reference);
            region->m_refX = reference.x;
            region->m_refY = reference.y;
        }
        break;
    case kText:
        if (auto* text = GetKindDataAs<CCurveTextData>()) {
            CPoint2D insertion = text->m_insertion;
            turn.Point(insertion);
            // Until texts are measured, the placement outline turns along.
            GkCurvePtr outline(DetachGeometry());
            RotateGeometry(centre, angle, outline.get());
            const CString string = text->m_text;
            const CTextStyle style = text->m_style;
            SetText(string, insertion, text->m_rotation + angle, text->m_width, style.m_height,
                    text->m_alignment, style);
            m_geometry = std::move(outline);
        }
        break;
    case kAttribute:
        if (CCurveAttributeData* attribute = GetAttributeData()) {
            CCurveAttributeData turned(*attribute);
            turn.Point(turned.m_insertion);
            turned.m_rotation += angle;
            GkCurvePtr outline(DetachGeometry());
            RotateGeometry(centre, angle, outline.get());
            SetAttributeData(turned, turned.m_style.m_height);
            m_geometry = std::move(outline);
        }
        break;
    case kTextPath:
        RotateGeometry(centre, angle, m_geometry.get());
        break;
    case kMetafileText:
        if (auto* text = GetKindDataAs<CCurveMetafileTextData>()) {
            CPoint2D insertion(text->m_centreX, text->m_centreY);
            turn.Point(insertion);
            text->m_centreX = insertion.x;
            text->m_centreY = insertion.y;
            if (IsIdentityOrNone(text->m_transform)) {
                RotateGeometry(centre, angle, m_geometry.get());
                text->m_rotation += angle;
            } else {
                text->m_transform->RotateAbout(CPoint2D(0.0, 0.0), angle);
                RebuildMetafileTextOutline();
            }
        }
        break;
    case kRasterImage:
        if (auto* raster = GetKindDataAs<CCurveRasterData>()) {
            turn.Point(raster->m_reference);
            if (IsIdentityOrNone(raster->m_transform)) {
                RotateGeometry(centre, angle, m_geometry.get());
                raster->m_rotation += angle;
            } else {
                raster->m_transform->RotateAbout(CPoint2D(0.0, 0.0), angle);
                RebuildRasterOutline();
            }
        }
        break;
    case kDimLinear:
    case kDimArcAngle:
    case kDimAngular:
    case kDimRadial:
    case kDimFrame:
        RotateGeometry(centre, angle, m_geometry.get());
        RotateDimensionRecord(turn, *this);
        break;
    case kDimOrdinate:
    case kDimLeader:
        RotateDimensionRecord(turn, *this);
        break;
    case kBlock:
        RotateGeometry(centre, angle, m_geometry.get());
        if (auto* block = GetKindDataAs<CCurveBlockData>()) {
            if (block->m_expansion)
                block->m_expansion->RotateAll(centre, angle);
            if (block->m_placement)
                block->m_placement->RotateAbout(centre, angle);
        }
        break;
    case kXRef:
        RotateGeometry(centre, angle, m_geometry.get());
        if (CTLXCurves* referenced = GetXRefCurves())
            referenced->RotateAll(centre, angle);
        if (auto* xref = GetKindDataAs<CCurveXRefData>(); xref && xref->m_placement)
            xref->m_placement->RotateAbout(centre, angle);
        break;
    case kPrintArea:
        break;
    default:
        RotateGeometry(centre, angle, GetGeometry(0));
        break;
    }

    if (CCurveCamData* cam = GetCamData(false)) {
        cam->m_bridges.Rotate(centre, angle);
        for (CTLXCurves* paths : {cam->m_paths.get(), cam->m_workPaths.get(),
                                  cam->m_plungePoints.get()})
            if (paths)
                paths->RotateAll(centre, angle);
    }
    InvalidateCaches();
    SetGeometryChanged(true);
}

void CTLXCurves::RotateAll(CPoint2D centre, double angle)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *GetItem(i);
        if (!curve.IsErased())
            curve.Rotate(centre, angle);
    }
}
