// Reflecting an entity of any kind across a line. Kinds that keep their
// geometry as parameters have each parameter reflected and are rebuilt by
// their own setter.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/AngleHelpers.h"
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
#include "drawing/entities/EntityOptions.h"
#include "drawing/entities/PointTransforms.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Globals.h"
#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_vector.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
// The quarter turn as the texts compare with it, two units in the last
// place above pi / 2.
constexpr double kTextQuarterTurn = 1.570796326794897;

// The reflection: its line and the line's direction angle.
struct MirrorLine
{
    CPoint2D p1, p2;
    double phi;

    void Point(CPoint2D& point) const { MirrorPointAboutLine(p1, p2, point); }
    void Angle(double& theta) const { theta = 2.0 * phi - theta; }
    // Reflected and brought into [0, 2 pi].
    void WrappedAngle(double& theta) const
    {
        Angle(theta);
        WrapToRange(theta, 0.0, kTwoPi);
    }
    // Start and end of an arc: reflected, wrapped, exchanged (a reflection
    // reverses the sense of travel), and the end taken past the start.
    void ArcAngles(double& start, double& end) const
    {
        WrappedAngle(start);
        WrappedAngle(end);
        std::swap(start, end);
        if (start > end)
            end += std::ceil((start - end) / kTwoPi) * kTwoPi;
    }
};

// What a text or an attribute is placed by.
struct TextPlacement
{
    CPoint2D insertion;
    double rotation;
    double width;
    int32_t alignment;
    CTextStyle* style;
};

// The anchor moves to the other end of the text when it is turned half round
// to stay readable, by the alignment's horizontal part.
void MoveAnchorToOtherEnd(TextPlacement& text, double mirroredAngle)
{
    switch (text.alignment) {
    case 0: case 1: case 2: case 6: case 7: case 10: case 13:
        text.insertion.x += text.width * std::cos(mirroredAngle);
        text.insertion.y += text.width * std::sin(mirroredAngle);
        break;
    case 5: case 9: case 12: case 15:
        text.insertion.x += text.width * std::cos(mirroredAngle + kPi);
        text.insertion.y += text.width * std::sin(mirroredAngle + kPi);
        break;
    default:
        break;
    }
}

void MirrorTextPlacement(const MirrorLine& line, TextPlacement& text)
{
    line.Angle(text.rotation);
    line.Point(text.insertion);
    WrapToRange(text.rotation, -kPi, kPi);
    const bool facesBack = text.rotation > kTextQuarterTurn || text.rotation < -kTextQuarterTurn;
    if (g_ReverseTextOnMirror) {
        if (facesBack) {
            text.rotation += kPi;
            text.style->m_backwards = text.style->m_backwards ? 0 : 1;
        } else {
            text.style->m_upsideDown = text.style->m_upsideDown ? 0 : 1;
        }
    } else if (facesBack) {
        const double mirroredAngle = text.rotation;
        text.rotation += kPi;
        MoveAnchorToOtherEnd(text, mirroredAngle);
    }
}

void MirrorPoints(const MirrorLine& line, CPointArray& points)
{
    for (int i = 0; i < points.GetSize(); ++i)
        line.Point(*points.GetAt(i));
}

// The generated curves follow the record until dimensions are laid out
// again from it.
void MirrorGenerated(const MirrorLine& line, CDimData& dim)
{
    if (dim.m_generated)
        dim.m_generated->MirrorAll(line.p1, line.p2);
}

template <std::size_t N>
void ClearWords(int32_t (&words)[N])
{
    for (int32_t& word : words)
        word = 0;
}

void MirrorDimensionRecord(const MirrorLine& line, CTLXCurve& entity)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        if (auto* d = entity.GetKindDataAs<CDimLinearData>()) {
            ClearWords(d->m_reserved);
            line.Point(d->m_defPoint1);
            line.Point(d->m_defPoint2);
            line.Point(d->m_dimLineStart);
            line.Point(d->m_dimLineEnd);
            line.Point(d->m_textPoint);
            line.WrappedAngle(d->m_rotation);
            line.WrappedAngle(d->m_textAngle);
            MirrorGenerated(line, *d);
        }
        break;
    case CTLXCurve::kDimArcAngle:
        if (auto* d = entity.GetKindDataAs<CDimArcAngleData>()) {
            ClearWords(d->m_reserved);
            line.Point(d->m_centre);
            line.Point(d->m_textPoint);
            line.ArcAngles(d->m_startAngle, d->m_endAngle);
            line.WrappedAngle(d->m_textAngle);
            MirrorGenerated(line, *d);
        }
        break;
    case CTLXCurve::kDimOrdinate:
        // The datum point is the origin measured from; it stays.
        if (auto* d = entity.GetKindDataAs<CDimOrdinateData>()) {
            ClearWords(d->m_reserved);
            line.Point(d->m_featurePoint);
            line.Point(d->m_leaderEnd);
            if (d->m_textAngleFixed)
                line.WrappedAngle(d->m_textAngle);
            MirrorGenerated(line, *d);
        }
        break;
    case CTLXCurve::kDimAngular:
        if (auto* d = entity.GetKindDataAs<CDimAngularData>()) {
            ClearWords(d->m_references);
            line.Point(d->m_centre);
            line.Point(d->m_line1Start);
            line.Point(d->m_line1End);
            line.Point(d->m_line2Start);
            line.Point(d->m_line2End);
            line.Point(d->m_textPosition);
            line.ArcAngles(d->m_startAngle, d->m_endAngle);
            line.WrappedAngle(d->m_textAngle);
            MirrorGenerated(line, *d);
        }
        break;
    case CTLXCurve::kDimRadial:
        if (auto* d = entity.GetKindDataAs<CDimRadialData>()) {
            ClearWords(d->m_references);
            line.Point(d->m_centre);
            line.Point(d->m_textPosition);
            line.WrappedAngle(d->m_angle);
            line.WrappedAngle(d->m_textAngle);
            MirrorGenerated(line, *d);
        }
        break;
    case CTLXCurve::kDimFrame:
        if (auto* d = entity.GetKindDataAs<CDimFrameData>()) {
            line.Point(d->m_anchor);
            line.WrappedAngle(d->m_angle);
            MirrorGenerated(line, *d);
        }
        break;
    case CTLXCurve::kDimLeader:
        if (auto* d = entity.GetKindDataAs<CDimLeaderData>()) {
            MirrorPoints(line, d->m_vertices);
            line.Angle(d->m_textAngle);
            WrapToRange(d->m_textAngle, -kTextQuarterTurn, kTextQuarterTurn);
            MirrorGenerated(line, *d);
        }
        break;
    default:
        break;
    }
}

} // namespace

void CTLXCurve::MirrorPoint(const CPoint2D& p1, const CPoint2D& p2, CPoint2D& point)
{
    MirrorPointAboutLine(p1, p2, point);
}

void CTLXCurve::MirrorAngle(const CPoint2D& p1, const CPoint2D& p2, double& angle)
{
    angle = 2.0 * std::atan2(p2.y - p1.y, p2.x - p1.x) - angle;
}

void CTLXCurve::MirrorVector(const CPoint2D& p1, const CPoint2D& p2, double& x, double& y)
{
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    if (!(length > 0.0))
        return;
    const GK_POINT n{(p2.y - p1.y) / length, (p1.x - p2.x) / length};
    const GK_POINT v{x, y};
    GK_POINT out{};
    gk_vector_mirror(&v, &n, &out);
    x = out.x;
    y = out.y;
}

void CTLXCurve::MirrorGeometry(const CPoint2D& p1, const CPoint2D& p2, GK_CURVE* record)
{
    GK_CURVE* target = record ? record : GetGeometry(0);
    if (target)
        gk_curve_mirror(target, p1.x, p1.y, p2.x, p2.y);
}

void CTLXCurve::Mirror(CPoint2D p1, CPoint2D p2)
{
    if (std::hypot(p2.x - p1.x, p2.y - p1.y) < g_DrawingTolerance)
        return;
    const MirrorLine line{p1, p2, std::atan2(p2.y - p1.y, p2.x - p1.x)};

    switch (m_kind) {
    case kConstructionLine:
    case kRay: {
        CPoint2D start, end;
        if (GetEndPointRec(0, start, m_geometry.get()) && GetEndPointRec(1, end, m_geometry.get())) {
            line.Point(start);
            line.Point(end);
            SetLineRecord(start.x, start.y, end.x, end.y);
        }
        break;
    }
    case kCircle: {
        GK_POINT centre{};
        double radius = 0.0;
        if (m_geometry && gk_arc_get(m_geometry.get(), &centre, &radius, nullptr, nullptr, nullptr)) {
            CPoint2D c(centre.x, centre.y);
            line.Point(c);
            SetCircle(c.x, c.y, radius);
        }
        break;
    }
    case kSpline:
        if (const CCurveSplineData* spline = GetSplineData()) {
            CCurveSplineData mirrored(*spline);
            MirrorPoints(line, mirrored.m_points);
            if (mirrored.m_fitWithTangents) {
                MirrorVector(p1, p2, mirrored.m_startTangentX, mirrored.m_startTangentY);
                MirrorVector(p1, p2, mirrored.m_endTangentX, mirrored.m_endTangentY);
                SetSplineFit(&mirrored.m_points, mirrored.m_startTangentX,
                             mirrored.m_startTangentY, mirrored.m_endTangentX,
                             mirrored.m_endTangentY);
            } else if (mirrored.m_closed) {
                SetSplineInterpolated(&mirrored.m_points);
            } else {
                SetSpline(&mirrored.m_points);
            }
        }
        break;
    case kEllipse: {
        GK_POINT centre{};
        double a = 0.0, b = 0.0, alpha = 0.0;
        if (m_geometry && gk_ellipse_get(m_geometry.get(), &centre, &a, &b, &alpha)) {
            CPoint2D c(centre.x, centre.y);
            line.Point(c);
            line.Angle(alpha);
            SetEllipse(c.x, c.y, a, b, alpha);
        }
        break;
    }
    case kEllipticalArc: {
        GK_POINT centre{};
        double a = 0.0, b = 0.0, alpha = 0.0;
        const auto* arc = GetKindDataAs<CCurveEllipseArcData>();
        if (arc && m_geometry && gk_ellipse_get(m_geometry.get(), &centre, &a, &b, &alpha)) {
            double start = arc->m_startAngle + alpha;
            double end = arc->m_endAngle + alpha;
            CPoint2D c(centre.x, centre.y);
            line.Point(c);
            line.Angle(alpha);
            line.Angle(start);
            line.Angle(end);
            // The reflection reverses the sense of travel: the ends exchange.
            SetEllipticalArc(c.x, c.y, a, b, alpha, end - alpha, start - alpha, true, true);
        }
        break;
    }
    case kSmartShape:
        // The outline last built from the shape becomes a plain polyline.
        m_kindData.reset();
        m_kind = kPolyline;
        MirrorGeometry(p1, p2, m_geometry.get());
        break;
    case kRegion:
        MirrorGeometry(p1, p2, m_geometry.get());
        if (auto* region = GetKindDataAs<CRegionData>()) {
            for (int i = 0; i < region->GetBoundaryCount(); ++i) {
                CTLXCurve* boundary = region->GetBoundary(i);
                boundary->MirrorGeometry(p1, p2, boundary->GetGeometry(1));
                boundary->InvalidateCaches();
                boundary->SetGeometryChanged(true);
            }
            CPoint2D reference(region->m_refX, region->m_refY);
            line.Point(reference);
            region->m_refX = reference.x;
            region->m_refY = reference.y;
        }
        break;
    case kText:
        if (auto* text = GetKindDataAs<CCurveTextData>()) {
            TextPlacement placement{text->m_insertion, text->m_rotation, text->m_width,
                                    text->m_alignment, &text->m_style};
            MirrorTextPlacement(line, placement);
            // Until texts are measured, the placement outline is carried
            // across: the readable box covers the mirrored one.
            GkCurvePtr outline(DetachGeometry());
            MirrorGeometry(p1, p2, outline.get());
            const CString string = text->m_text;
            const CTextStyle style = text->m_style;
            SetText(string, placement.insertion, placement.rotation, placement.width,
                    style.m_height, placement.alignment, style);
            m_geometry = std::move(outline);
        }
        break;
    case kAttribute:
        if (CCurveAttributeData* attribute = GetAttributeData()) {
            CCurveAttributeData mirrored(*attribute);
            TextPlacement placement{mirrored.m_insertion, mirrored.m_rotation, mirrored.m_width,
                                    mirrored.m_alignment, &mirrored.m_style};
            MirrorTextPlacement(line, placement);
            mirrored.m_insertion = placement.insertion;
            mirrored.m_rotation = placement.rotation;
            GkCurvePtr outline(DetachGeometry());
            MirrorGeometry(p1, p2, outline.get());
            SetAttributeData(mirrored, mirrored.m_style.m_height);
            m_geometry = std::move(outline);
        }
        break;
    case kTextPath:
        MirrorGeometry(p1, p2, m_geometry.get());
        ReverseDirection();
        break;
    case kMetafileText:
        if (auto* text = GetKindDataAs<CCurveMetafileTextData>()) {
            CPoint2D centre(text->m_centreX, text->m_centreY);
            line.Point(centre);
            text->m_centreX = centre.x;
            text->m_centreY = centre.y;
            line.Angle(text->m_rotation);
            text->m_rotation += kPi;
            WrapToRange(text->m_rotation, 0.0, kTwoPi);
            RebuildMetafileTextOutline();
        }
        break;
    case kRasterImage:
        if (auto* raster = GetKindDataAs<CCurveRasterData>()) {
            line.Point(raster->m_reference);
            line.WrappedAngle(raster->m_rotation);
            RebuildRasterOutline();
        }
        break;
    case kDimLinear:
    case kDimArcAngle:
    case kDimAngular:
    case kDimRadial:
    case kDimFrame:
        MirrorGeometry(p1, p2, m_geometry.get());
        MirrorDimensionRecord(line, *this);
        break;
    case kDimOrdinate:
    case kDimLeader:
        MirrorDimensionRecord(line, *this);
        break;
    case kBlock:
        if (auto* block = GetKindDataAs<CCurveBlockData>()) {
            if (block->m_expansion)
                block->m_expansion->MirrorAll(p1, p2);
            if (block->m_placement)
                block->m_placement->MirrorAboutLine(p1, p2);
        }
        MirrorGeometry(p1, p2, m_geometry.get());
        break;
    case kXRef:
        if (CTLXCurves* referenced = GetXRefCurves())
            referenced->MirrorAll(p1, p2);
        if (auto* xref = GetKindDataAs<CCurveXRefData>(); xref && xref->m_placement)
            xref->m_placement->MirrorAboutLine(p1, p2);
        MirrorGeometry(p1, p2, m_geometry.get());
        break;
    case kPrintArea:
        break;
    default:
        MirrorGeometry(p1, p2, m_geometry.get());
        break;
    }

    if (CCurveCamData* cam = GetCamData(false)) {
        cam->m_bridges.Mirror(p1, p2);
        for (CTLXCurves* paths : {cam->m_paths.get(), cam->m_workPaths.get(),
                                  cam->m_plungePoints.get()})
            if (paths)
                paths->MirrorAll(p1, p2);
    }
    InvalidateCaches();
    SetGeometryChanged(true);
}

void CTLXCurves::MirrorAll(CPoint2D p1, CPoint2D p2)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *GetItem(i);
        if (!curve.IsErased())
            curve.Mirror(p1, p2);
    }
}
