// Scaling entities about a base point by separate x and y factors. Equal
// factors keep every kind; unequal ones turn circular geometry elliptic.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/ArcSpanRecord.h"
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/ReplacedEntity.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/UndoRecorder.h"

#include "core/Tolerances.h"
#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_vector.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

struct Factors
{
    CPoint2D base;
    double sx;
    double sy;

    // sx = -sy is a similarity too.
    bool IsUniform() const { return std::fabs(std::fabs(sx) - std::fabs(sy)) < kFactorTol; }
    double Product() const { return sx * sy; }
    // The factor of sizes that have no direction.
    double Mean() const { return std::sqrt(std::fabs(sx * sy)); }

    CPoint2D Map(CPoint2D p) const
    {
        CTLXCurve::ScalePointXY(base, sx, sy, p);
        return p;
    }
    CPoint2D Map(const GK_POINT& p) const { return Map(CPoint2D(p.x, p.y)); }
    void MapInPlace(CPoint2D& p) const { CTLXCurve::ScalePointXY(base, sx, sy, p); }
};

double AngleFrom(const CPoint2D& from, const CPoint2D& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

bool HasArcSpan(const GK_CURVE* record)
{
    return record && record->tag == GK_TAG_PLINE && record->data &&
           gk_pline_has_arcs(static_cast<const GK_PLINE*>(record->data));
}

void ApplyMatrix(GK_CURVE* record, const Factors& f)
{
    if (!record)
        return;
    const GK_POINT base{f.base.x, f.base.y};
    GK_MATRIX matrix{};
    gk_matrix_scale_about(&base, f.sx, f.sy, &matrix);
    gk_curve_transform(record, &matrix);
}

// A polyline with arc spans replaced by a straight one within the drawing
// tolerance; the record itself when it has none or cannot be flattened.
GK_CURVE* FlattenedIfCurved(GK_CURVE* record, double tolerance)
{
    if (!HasArcSpan(record))
        return record;
    GK_CURVE* flat = FlattenCurveToPolyline(record, tolerance);
    return flat ? flat : record;
}

// An elliptical arc with axes along x (a) and y (b) between geometric angles.
void SetAxisAlignedEllipticalArc(CTLXCurve& entity, const CPoint2D& c, double a, double b,
                                 double startAngle, double endAngle)
{
    entity.SetEllipticalArc(c.x, c.y, a, b, 0.0, startAngle, endAngle, false, false);
}

// The text rule of kinds 13 and 26 on the fields both records share.
void ScaleTextPlacement(const Factors& f, CPoint2D& insertion, double& rotation, double& width,
                        CTextStyle& style)
{
    f.MapInPlace(insertion);
    const double oldRotation = rotation;
    double up = rotation + kPi / 2.0;
    double height = style.m_height;
    CTLXCurve::ScalePolarXY(f.sx, f.sy, up, height);

    double theta = rotation;
    double baseline = width;
    CTLXCurve::ScalePolarXY(f.sx, f.sy, theta, baseline);
    WrapToRange(theta, -kPi, kPi);
    if (theta < -1.570796426794897 || theta > 1.570796426794897) {
        style.m_backwards = style.m_backwards ? 0 : 1;
        theta += kPi;
        WrapToRange(theta, -kPi, kPi);
    }
    rotation = theta;
    // Only the part of the scaled up vector across the new baseline.
    height *= std::fabs(std::cos(up - (theta + kPi / 2.0)));

    double sheared = oldRotation + kPi / 2.0 - style.m_obliqueAngle;
    CTLXCurve::ScaleAngleXY(f.sx, f.sy, sheared);
    double delta = sheared - theta - kPi / 2.0;
    WrapToRange(delta, -kPi, kPi);
    if (delta < -1.570796326794897 || delta > 1.570796326794897) {
        style.m_upsideDown = style.m_upsideDown ? 0 : 1;
        delta -= kPi;
        WrapToRange(delta, -kPi, kPi);
    }
    style.m_obliqueAngle = static_cast<float>(-delta);
    style.m_height = static_cast<float>(height);
    width = baseline;
}

// Width and height of a rotated box scaled along their own directions.
void ScaleRotatedBox(const Factors& f, double rotation, double& width, double& height)
{
    double along = rotation;
    CTLXCurve::ScalePolarXY(f.sx, f.sy, along, width);
    double across = rotation + kPi / 2.0;
    CTLXCurve::ScalePolarXY(f.sx, f.sy, across, height);
}

// Start and end angle of an arc-angle dimension, scaled as directions.
void ScaleAngleRange(const Factors& f, double& start, double& end)
{
    CTLXCurve::ScaleAngleXY(f.sx, f.sy, start);
    CTLXCurve::ScaleAngleXY(f.sx, f.sy, end);
    if (f.Product() < 0.0)
        std::swap(start, end);
    WrapToRange(start, 0.0, kTwoPi);
    NormalizeAngleFrom(end, start);
}

void ScaleDimension(int16_t kind, CCurveKindData* data, const Factors& f)
{
    auto* dim = dynamic_cast<CDimData*>(data);
    if (!dim)
        return;
    const double m = f.Mean();
    switch (kind) {
    case CTLXCurve::kDimLinear:
        if (auto* d = dynamic_cast<CDimLinearData*>(dim)) {
            for (CPoint2D* p : {&d->m_defPoint1, &d->m_defPoint2, &d->m_dimLineStart,
                                &d->m_dimLineEnd, &d->m_textPoint})
                f.MapInPlace(*p);
        }
        break;
    case CTLXCurve::kDimArcAngle:
        // Under unequal factors too: the dimension follows the arc it
        // measures as far as a circular record can.
        if (auto* d = dynamic_cast<CDimArcAngleData*>(dim)) {
            f.MapInPlace(d->m_centre);
            f.MapInPlace(d->m_textPoint);
            d->m_arcRadius *= m;
            d->m_dimArcRadius *= m;
            ScaleAngleRange(f, d->m_startAngle, d->m_endAngle);
        }
        break;
    case CTLXCurve::kDimOrdinate:
        if (auto* d = dynamic_cast<CDimOrdinateData*>(dim)) {
            f.MapInPlace(d->m_featurePoint);
            f.MapInPlace(d->m_leaderEnd);
        }
        break;
    case CTLXCurve::kDimAngular:
        if (auto* d = dynamic_cast<CDimAngularData*>(dim)) {
            for (CPoint2D* p : {&d->m_line1Start, &d->m_line1End, &d->m_line2Start,
                                &d->m_line2End, &d->m_centre, &d->m_textPosition})
                f.MapInPlace(*p);
            d->m_radius *= m;
        }
        break;
    case CTLXCurve::kDimRadial:
        if (auto* d = dynamic_cast<CDimRadialData*>(dim)) {
            double radiusAngle = d->m_angle;
            CTLXCurve::ScalePolarXY(f.sx, f.sy, radiusAngle, d->m_radius);
            double textAngle = d->m_angle;
            CTLXCurve::ScalePolarXY(f.sx, f.sy, textAngle, d->m_lineLength);
            d->m_angle = radiusAngle;
            f.MapInPlace(d->m_centre);
            d->m_textPosition.x = d->m_centre.x + d->m_lineLength * std::cos(textAngle);
            d->m_textPosition.y = d->m_centre.y + d->m_lineLength * std::sin(textAngle);
        }
        break;
    case CTLXCurve::kDimFrame:
        if (auto* d = dynamic_cast<CDimFrameData*>(dim)) {
            CTLXCurve::ScaleAngleXY(f.sx, f.sy, d->m_angle);
            f.MapInPlace(d->m_anchor);
        }
        break;
    case CTLXCurve::kDimLeader:
        if (auto* d = dynamic_cast<CDimLeaderData*>(dim)) {
            for (int i = 0; i < d->m_vertices.GetSize(); ++i)
                f.MapInPlace(*d->m_vertices.GetAt(i));
            CTLXCurve::ScaleAngleXY(f.sx, f.sy, d->m_textAngle);
        }
        break;
    default:
        return;
    }
    if (dim->m_style)
        dim->m_style->m_overallScale = static_cast<float>(dim->m_style->m_overallScale * m);
}

} // namespace

void CTLXCurve::ScalePointXY(const CPoint2D& base, double sx, double sy, CPoint2D& point)
{
    point.x = base.x + (point.x - base.x) * sx;
    point.y = base.y + (point.y - base.y) * sy;
}

void CTLXCurve::ScaleAngleXY(double sx, double sy, double& angle)
{
    angle = std::atan2(std::sin(angle) * sy, std::cos(angle) * sx);
}

void CTLXCurve::ScalePolarXY(double sx, double sy, double& angle, double& length)
{
    const double x = length * std::cos(angle) * sx;
    const double y = length * std::sin(angle) * sy;
    length = std::hypot(x, y);
    angle = std::atan2(y, x);
}

void CTLXCurve::ScalePolylineXY(const CPoint2D& base, double sx, double sy, CTLXCurves* curves,
                                CUndoRecorder* undo, int32_t index, GK_CURVE* record)
{
    if (!record)
        record = GetGeometry(0);
    if (!record)
        return;
    const Factors f{base, sx, sy};
    if (undo)
        undo->SaveObject(*this, index);
    if (f.IsUniform() || !HasArcSpan(record)) {
        ApplyMatrix(record, f);
        return;
    }
    if (!curves) {
        // Arcs cannot stay arcs and there is nowhere to put pieces: the
        // entity's own polyline is flattened; a record of the caller's
        // becomes the library's elliptic form.
        if (record == m_geometry.get()) {
            SetGeometry(FlattenedIfCurved(record, m_tolerance), false, -1);
            record = m_geometry.get();
        }
        ApplyMatrix(record, f);
        return;
    }
    const int firstNew = AppendStraightRunsAndArcs(*curves, record);
    if (firstNew < 0)
        return;
    const int lastNew = curves->GetCount();
    for (int i = firstNew; i < lastNew; ++i)
        curves->GetItem(i)->ScaleXY(base, sx, sy, curves, nullptr, index);
    EraseReplacedEntity(*this, *curves, undo);
}

void CTLXCurve::ScaleXY(CPoint2D base, double sx, double sy, CTLXCurves* curves, CUndoRecorder* undo,
                        int32_t index)
{
    const Factors f{base, sx, sy};
    // A polyline is saved by the polyline routine, or here when it is
    // flattened without a collection: its change must be undoable too.
    if (undo && (m_kind != kPolyline || !curves))
        undo->SaveObject(*this, index);

    // Some setters below start from a cleared entity: what the scale must
    // not touch is kept across them.
    std::unique_ptr<CCurveCamData> cam = std::move(m_camData);
    const uint16_t flags = m_flags;
    const int16_t eraseStamp = m_eraseStamp;

    switch (m_kind) {
    case kLine:
    case kConstructionLine:
    case kRay: {
        GK_POINT s{}, e{};
        if (m_geometry && gk_curve_start_point(m_geometry.get(), &s) &&
            gk_curve_end_point(m_geometry.get(), &e))
            SetLine(f.Map(s), f.Map(e), m_kind);
        break;
    }
    case kArc:
        if (f.IsUniform()) {
            ApplyMatrix(m_geometry.get(), f);
        } else {
            ArcSpanRecord arc;
            if (!ReadArcSpanRecord(m_geometry.get(), arc))
                break;
            const CPoint2D c = f.Map(arc.centre);
            double startAngle = AngleFrom(c, f.Map(arc.start));
            double endAngle = AngleFrom(c, f.Map(arc.end));
            const bool clockwise = arc.counterClockwise == (f.Product() < 0.0);
            if (clockwise) {
                NormalizeAngleFrom(startAngle, endAngle);
                std::swap(startAngle, endAngle);
            } else {
                NormalizeAngleFrom(endAngle, startAngle);
            }
            SetAxisAlignedEllipticalArc(*this, c, std::fabs(sx) * arc.radius,
                                        std::fabs(sy) * arc.radius, startAngle, endAngle);
        }
        break;
    case kCircle: {
        GK_POINT centre{};
        double r = 0.0;
        if (!m_geometry || !gk_arc_get(m_geometry.get(), &centre, &r, nullptr, nullptr, nullptr))
            break;
        const CPoint2D c = f.Map(centre);
        if (f.IsUniform())
            SetCircle(c.x, c.y, r * std::fabs(sx));
        else
            SetEllipse(c.x, c.y, r * sx, r * sy, 0.0);
        break;
    }
    case kPolyline:
        if (curves) {
            ScalePolylineXY(base, sx, sy, curves, undo, index, nullptr);
        } else if (m_geometry) {
            if (HasArcSpan(m_geometry.get()))
                SetGeometry(FlattenedIfCurved(m_geometry.get(), m_tolerance), false, -1);
            ApplyMatrix(m_geometry.get(), f);
        }
        break;
    case kSpline:
        if (CCurveSplineData* spline = GetSplineData()) {
            CPointArray points(spline->m_points);
            for (int i = 0; i < points.GetSize(); ++i)
                f.MapInPlace(*points.GetAt(i));
            if (spline->m_fitWithTangents)
                SetSplineFit(&points, spline->m_startTangentX * sx, spline->m_startTangentY * sy,
                             spline->m_endTangentX * sx, spline->m_endTangentY * sy);
            else if (spline->m_closed)
                SetSplineInterpolated(&points);
            else
                SetSpline(&points);
            if (!m_geometry && points.GetSize() > 0) {
                PointRecord point;
                point.x = points.GetAt(0)->x;
                point.y = points.GetAt(0)->y;
                point.size = 5.0;
                SetPoint(point);
            }
        }
        break;
    case kEllipse:
        ApplyMatrix(m_geometry.get(), f);
        FreeApproximation();
        break;
    case kEllipticalArc: {
        CPoint2D start, end;
        if (!m_geometry || !GetEndPointRec(0, start) || !GetEndPointRec(1, end))
            break;
        ApplyMatrix(m_geometry.get(), f);
        FreeApproximation();
        GK_POINT c{};
        double a = 0.0, b = 0.0, alpha = 0.0;
        if (!gk_ellipse_get(m_geometry.get(), &c, &a, &b, &alpha))
            break;
        const CPoint2D centre(c.x, c.y);
        const double t1 = AngleFrom(centre, f.Map(start)) - alpha;
        const double t2 = AngleFrom(centre, f.Map(end)) - alpha;
        double first = f.Product() > 0.0 ? t1 : t2;
        double last = f.Product() > 0.0 ? t2 : t1;
        WrapToRange(first, 0.0, kTwoPi);
        NormalizeAngleFrom(last, first);
        SetEllipticalArc(c.x, c.y, std::fabs(a), std::fabs(b), alpha, first, last, false, false);
        break;
    }
    case kPoint: {
        GK_POINT centre{};
        if (m_geometry && gk_arc_get_centre(m_geometry.get(), &centre)) {
            const CPoint2D p = f.Map(centre);
            const GK_POINT move{p.x - centre.x, p.y - centre.y};
            gk_curve_move(m_geometry.get(), &move);
        }
        break;
    }
    case kSmartShape:
        if (const CCurveSmartShapeData* shape = GetSmartShapeData()) {
            CCurveSmartShapeData scaled(*shape);
            for (int i = 0; i < scaled.m_corners.GetSize(); ++i)
                f.MapInPlace(*scaled.m_corners.GetAt(i));
            for (int i = 0; i < 8; ++i)
                scaled.m_values[i] *= std::fabs(i < 4 ? sx : sy);
            SetSmartShape(scaled);
        }
        break;
    case kRegion:
        if (m_geometry) {
            if (HasArcSpan(m_geometry.get()))
                SetGeometry(FlattenedIfCurved(m_geometry.get(), m_tolerance), false, -1);
            ApplyMatrix(m_geometry.get(), f);
        }
        if (auto* region = GetKindDataAs<CRegionData>()) {
            for (int i = 0; i < region->GetBoundaryCount(); ++i) {
                CTLXCurve* boundary = region->GetBoundary(i);
                GK_CURVE* record = boundary ? boundary->GetGeometry(1) : nullptr;
                if (!record)
                    continue;
                if (HasArcSpan(record))
                    boundary->SetGeometry(FlattenedIfCurved(record, m_tolerance), false, kPolyline);
                ApplyMatrix(boundary->GetGeometry(1), f);
            }
            CPoint2D reference(region->m_refX, region->m_refY);
            f.MapInPlace(reference);
            region->m_refX = reference.x;
            region->m_refY = reference.y;
        }
        break;
    case kText:
        if (const auto* text = GetKindDataAs<CCurveTextData>()) {
            CCurveTextData scaled(*text);
            ScaleTextPlacement(f, scaled.m_insertion, scaled.m_rotation, scaled.m_width,
                               scaled.m_style);
            SetText(scaled.m_text, scaled.m_insertion, scaled.m_rotation, scaled.m_width,
                    scaled.m_style.m_height, scaled.m_alignment, scaled.m_style);
        }
        break;
    case kAttribute:
        if (const CCurveAttributeData* attribute = GetAttributeData()) {
            CCurveAttributeData scaled(*attribute);
            ScaleTextPlacement(f, scaled.m_insertion, scaled.m_rotation, scaled.m_width,
                               scaled.m_style);
            SetAttributeData(scaled, scaled.m_style.m_height);
        }
        break;
    case kTextPath:
        if (auto* text = GetKindDataAs<CCurveTextData>())
            text->m_style.m_height = static_cast<float>(text->m_style.m_height * f.Mean());
        if (m_geometry) {
            if (HasArcSpan(m_geometry.get()))
                SetGeometry(FlattenedIfCurved(m_geometry.get(), m_tolerance), false, -1);
            ApplyMatrix(m_geometry.get(), f);
        }
        FitText14();
        RebuildText14();
        break;
    case kMetafileText:
        if (auto* text = GetKindDataAs<CCurveMetafileTextData>()) {
            ScaleRotatedBox(f, text->m_rotation, text->m_width, text->m_height);
            CPoint2D centre(text->m_centreX, text->m_centreY);
            f.MapInPlace(centre);
            text->m_centreX = centre.x;
            text->m_centreY = centre.y;
            RebuildMetafileTextOutline();
        }
        break;
    case kRasterImage:
        if (auto* raster = GetKindDataAs<CCurveRasterData>()) {
            raster->m_option = 0;
            ScaleRotatedBox(f, raster->m_rotation, raster->m_width, raster->m_height);
            f.MapInPlace(raster->m_reference);
            RebuildRasterOutline();
        }
        break;
    case kBlock:
        if (auto* block = GetKindDataAs<CCurveBlockData>()) {
            if (block->m_expansion)
                block->m_expansion->ScaleXYAll(base, sx, sy);
            // Without a collection the outline is flattened, never split
            // into pieces that would replace the block itself.
            if (m_geometry)
                ScalePolylineXY(base, sx, sy, nullptr, nullptr, index, m_geometry.get());
            if (block->m_placement)
                block->m_placement->ScaleAbout(base, sx, sy);
        }
        break;
    case kXRef:
        if (auto* xref = GetKindDataAs<CCurveXRefData>()) {
            if (xref->m_curves)
                xref->m_curves->ScaleXYAll(base, sx, sy);
            if (xref->m_placement)
                xref->m_placement->ScaleAbout(base, sx, sy);
        }
        break;
    default:
        if (IsDimension()) {
            ScaleDimension(m_kind, m_kindData.get(), f);
            RelayoutDimension();
        }
        break;
    }

    m_camData = std::move(cam);
    // Unless the entity was just replaced by pieces and erased.
    if (m_eraseStamp == 0 || m_eraseStamp == eraseStamp) {
        m_flags = flags;
        m_eraseStamp = eraseStamp;
    }
    InvalidateCaches();
    SetGeometryChanged(true);
}
