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
#include "drawing/entities/KindTable.h"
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

// Takes one entity through a scale about a base point. CTLXCurve::ScaleXY bundles the factors,
// collection and undo recorder into a ScaleJob, looks the kind up in kScaleByKind and runs the
// routine found there. Those routines either push a matrix through the geometry record or rebuild
// the entity from mapped points, angles and lengths. A polyline with arc spans may instead be
// split: ScalePolylineXY appends pieces to the collection, sends them back through ScaleXY and has
// the original erased. State has to be saved for undo before the first change, and what the
// setters would wipe is put back afterwards.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

// One scale operation as the helpers see it. IsUniform tells whether circles stay circles, the
// sign of Product whether the scale mirrors and so reverses arc direction, and Mean how a size
// without direction grows. Factors 4 and 1 are not uniform and have a Mean of 2, the square root
// of the area growth.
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

// The result lies between -pi and pi, so callers bring it into the range they need before storing
// it.
double AngleFrom(const CPoint2D& from, const CPoint2D& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

// A null record, or one that is not a polyline, counts as having no arc spans; a bare arc record
// therefore answers false.
bool HasArcSpan(const GK_CURVE* record)
{
    return record && record->tag == GK_TAG_PLINE && record->data &&
           gk_pline_has_arcs(static_cast<const GK_PLINE*>(record->data));
}

// Changes the record in place and ignores a null one, so the result of GetGeometry can be passed
// unchecked. The base point is part of the matrix, so nothing has to be moved to the origin first.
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
    // Kept because the slant is worked out from the old baseline after the new one has been
    // written.
    const double oldRotation = rotation;
    // The up vector is a quarter turn from the baseline and as long as the text is high. Scaled on
    // its own it may no longer stand square to the new baseline, which the cosine further down
    // makes up for. At 45 degrees under factors 2 and 1, a height of 5 becomes a vector of about
    // 7.91 that is 36.9 degrees off the new upright, leaving a height of about 6.32.
    double up = rotation + kPi / 2.0;
    double height = style.m_height;
    CTLXCurve::ScalePolarXY(f.sx, f.sy, up, height);

    double theta = rotation;
    double baseline = width;
    CTLXCurve::ScalePolarXY(f.sx, f.sy, theta, baseline);
    WrapToRange(theta, -kPi, kPi);
    // A baseline that now points left is turned by half a turn and the backwards flag toggled
    // instead. Rotation 0 under factors -1 and 1 gives theta pi, which becomes 0 with the flag
    // flipped. The limit lies slightly past a quarter turn, so rounding does not turn vertical
    // text over.
    if (theta < -1.570796426794897 || theta > 1.570796426794897) {
        style.m_backwards = style.m_backwards ? 0 : 1;
        theta += kPi;
        WrapToRange(theta, -kPi, kPi);
    }
    rotation = theta;
    // Only the part of the scaled up vector across the new baseline.
    height *= std::fabs(std::cos(up - (theta + kPi / 2.0)));

    // The slant is a lean away from the upright, so the stroke direction is the baseline plus a
    // quarter turn minus the slant. That direction is scaled like any other and measured against
    // the new upright; the difference with its sign reversed is the new slant.
    double sheared = oldRotation + kPi / 2.0 - style.m_obliqueAngle;
    CTLXCurve::ScaleAngleXY(f.sx, f.sy, sheared);
    double delta = sheared - theta - kPi / 2.0;
    WrapToRange(delta, -kPi, kPi);
    // A stroke that points below the new baseline means a vertical mirror. Factors 1 and -1 at
    // rotation 0 send the stroke to -pi/2 and delta to half a turn, which is traded for the
    // upside-down flag and leaves a slant of 0.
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
    // ScalePolarXY overwrites its angle, so it works on copies here and the caller's rotation
    // stays as it was. Under factors 2 and 1 an unrotated box of 10 by 4 becomes 20 by 4, while
    // one turned by 90 degrees becomes 10 by 8.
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
    // A mirror reverses the sense of travel, so the ends trade places to keep the range running
    // the same way. The range 0 to 90 degrees under -1 and 1 maps to 180 and 90, which is swapped
    // to 90 and 180.
    if (f.Product() < 0.0)
        std::swap(start, end);
    WrapToRange(start, 0.0, kTwoPi);
    // Has to follow the wrapping of start, since end is placed relative to it.
    NormalizeAngleFrom(end, start);
}

// --- Per kind ------------------------------------------------------------------------

struct ScaleJob
{
    Factors f;
    // Null when there is nowhere to add entities; a polyline is then flattened instead of split.
    CTLXCurves* curves;
    CUndoRecorder* undo;
    int32_t index;
};

using KindScale = void (*)(CTLXCurve&, const ScaleJob&);

// For geometry that must remain one entity: arc spans become straight ones first, because unequal
// factors cannot keep them circular. The tolerance applies at the size before the scale.
void FlattenAndScale(CTLXCurve& entity, const Factors& f)
{
    GK_CURVE* record = entity.GetGeometry(1);
    if (!record)
        return;
    if (HasArcSpan(record))
        entity.SetGeometry(FlattenedIfCurved(record, entity.GetTolerance()), false, -1);
    // Fetched again, since SetGeometry may have put another record in place of the one read above.
    ApplyMatrix(entity.GetGeometry(1), f);
}

// Rebuilt from its mapped end points, so the length check in SetLine applies: a line that a small
// factor shrinks below the length tolerance turns into a point. If either end cannot be read, the
// entity stays as it was.
void ScaleLine(CTLXCurve& entity, const ScaleJob& job)
{
    GK_CURVE* record = entity.GetGeometry(1);
    GK_POINT s{}, e{};
    if (record && gk_curve_start_point(record, &s) && gk_curve_end_point(record, &e))
        entity.SetLine(job.f.Map(s), job.f.Map(e), entity.GetKind());
}

// Equal factors keep the arc circular and a matrix is enough. Otherwise it is rebuilt as an
// elliptical arc whose semi-axes are the radius times each factor: radius 10 under 2 and 1 gives
// 20 and 10.
void ScaleArc(CTLXCurve& entity, const ScaleJob& job)
{
    const Factors& f = job.f;
    if (f.IsUniform()) {
        ApplyMatrix(entity.GetGeometry(1), f);
        return;
    }
    ArcSpanRecord arc;
    if (!ReadArcSpanRecord(entity.GetGeometry(1), arc))
        return;
    const CPoint2D c = f.Map(arc.centre);
    // Measured between mapped points, since unequal factors shift directions: an end at 45 degrees
    // lies at about 26.6 degrees under 2 and 1.
    double startAngle = AngleFrom(c, f.Map(arc.start));
    double endAngle = AngleFrom(c, f.Map(arc.end));
    // True when the arc runs clockwise once scaled, as a mirror reverses it. Such an arc is handed
    // over from its end to its start. A counter-clockwise arc from 0 to 90 degrees under -2 and 1
    // has mapped angles 180 and 90 and is stored as 90 to 180.
    const bool clockwise = arc.counterClockwise == (f.Product() < 0.0);
    if (clockwise) {
        NormalizeAngleFrom(startAngle, endAngle);
        std::swap(startAngle, endAngle);
    } else {
        NormalizeAngleFrom(endAngle, startAngle);
    }
    SetAxisAlignedEllipticalArc(entity, c, std::fabs(f.sx) * arc.radius, std::fabs(f.sy) * arc.radius,
                                startAngle, endAngle);
}

void ScaleCircle(CTLXCurve& entity, const ScaleJob& job)
{
    GK_CURVE* record = entity.GetGeometry(1);
    GK_POINT centre{};
    double r = 0.0;
    if (!record || !gk_arc_get(record, &centre, &r, nullptr, nullptr, nullptr))
        return;
    const CPoint2D c = job.f.Map(centre);
    // Uniform factors may still differ in sign, hence the absolute value for the radius.
    if (job.f.IsUniform())
        entity.SetCircle(c.x, c.y, r * std::fabs(job.f.sx));
    else
        entity.SetEllipse(c.x, c.y, r * job.f.sx, r * job.f.sy, 0.0);
}

// With a collection the polyline may be broken into pieces and this entity erased; without one it
// stays a single entity at the price of its arcs.
void ScalePolyline(CTLXCurve& entity, const ScaleJob& job)
{
    if (job.curves)
        entity.ScalePolylineXY(job.f.base, job.f.sx, job.f.sy, job.curves, job.undo, job.index, nullptr);
    else
        FlattenAndScale(entity, job.f);
}

void ScaleSpline(CTLXCurve& entity, const ScaleJob& job)
{
    const CCurveSplineData* spline = entity.GetSplineData();
    if (!spline)
        return;
    const Factors& f = job.f;
    // A working copy, because the setters below rebuild the entity that owns the original points.
    CPointArray points(spline->m_points);
    for (int i = 0; i < points.GetSize(); ++i)
        f.MapInPlace(*points.GetAt(i));
    // Tangents are vectors, so they take the factors but not the base point. The old data decides
    // which setter is used, so a spline fitted to end tangents or a closed one is rebuilt in the
    // same form.
    if (spline->m_fitWithTangents)
        entity.SetSplineFit(&points, spline->m_startTangentX * f.sx, spline->m_startTangentY * f.sy,
                            spline->m_endTangentX * f.sx, spline->m_endTangentY * f.sy);
    else if (spline->m_closed)
        entity.SetSplineInterpolated(&points);
    else
        entity.SetSpline(&points);
    // When the setter yields no curve, a point at the first mapped vertex stands in, so the entity
    // is not left without geometry.
    if (!entity.GetGeometry(1) && points.GetSize() > 0) {
        CTLXCurve::PointRecord point;
        point.x = points.GetAt(0)->x;
        point.y = points.GetAt(0)->y;
        point.size = 5.0;
        entity.SetPoint(point);
    }
}

void ScaleEllipse(CTLXCurve& entity, const ScaleJob& job)
{
    ApplyMatrix(entity.GetGeometry(1), job.f);
    // An approximation made before the scale would still follow the old shape.
    entity.FreeApproximation();
}

void ScaleEllipticalArc(CTLXCurve& entity, const ScaleJob& job)
{
    const Factors& f = job.f;
    // The ends must be read before the matrix changes the record; they are mapped separately
    // further down.
    CPoint2D start, end;
    if (!entity.GetGeometry(1) || !entity.GetEndPointRec(0, start) || !entity.GetEndPointRec(1, end))
        return;
    ApplyMatrix(entity.GetGeometry(1), f);
    entity.FreeApproximation();
    GK_POINT c{};
    double a = 0.0, b = 0.0, alpha = 0.0;
    if (!gk_ellipse_get(entity.GetGeometry(1), &c, &a, &b, &alpha))
        return;
    const CPoint2D centre(c.x, c.y);
    // The matrix can turn the ellipse's axes, so the ends are measured against the new alpha.
    // Under a mirror they trade places, which keeps the arc running from first to last in the same
    // sense.
    const double t1 = AngleFrom(centre, f.Map(start)) - alpha;
    const double t2 = AngleFrom(centre, f.Map(end)) - alpha;
    double first = f.Product() > 0.0 ? t1 : t2;
    double last = f.Product() > 0.0 ? t2 : t1;
    WrapToRange(first, 0.0, kTwoPi);
    NormalizeAngleFrom(last, first);
    entity.SetEllipticalArc(c.x, c.y, std::fabs(a), std::fabs(b), alpha, first, last, false, false);
}

void ScalePoint(CTLXCurve& entity, const ScaleJob& job)
{
    GK_CURVE* record = entity.GetGeometry(1);
    GK_POINT centre{};
    if (record && gk_arc_get_centre(record, &centre)) {
        const CPoint2D p = job.f.Map(centre);
        // The record is shifted, not scaled, so the point keeps its size. A centre at (10, 5)
        // scaled by 3 about the origin moves by (20, 10).
        const GK_POINT move{p.x - centre.x, p.y - centre.y};
        gk_curve_move(record, &move);
    }
}

void ScaleSmartShape(CTLXCurve& entity, const ScaleJob& job)
{
    if (const CCurveSmartShapeData* shape = entity.GetSmartShapeData()) {
        CCurveSmartShapeData scaled(*shape);
        for (int i = 0; i < scaled.m_corners.GetSize(); ++i)
            job.f.MapInPlace(*scaled.m_corners.GetAt(i));
        // The first four values follow x and the last four y. Absolute factors keep a mirror from
        // changing their sign.
        for (int i = 0; i < 8; ++i)
            scaled.m_values[i] *= std::fabs(i < 4 ? job.f.sx : job.f.sy);
        entity.SetSmartShape(scaled);
    }
}

void ScaleRegion(CTLXCurve& entity, const ScaleJob& job)
{
    const Factors& f = job.f;
    FlattenAndScale(entity, f);
    auto* region = entity.GetKindDataAs<CRegionData>();
    if (!region)
        return;
    // The boundaries are entities of their own and need the same flattening and matrix as the
    // region's outline; one without a record is skipped.
    for (int i = 0; i < region->GetBoundaryCount(); ++i) {
        CTLXCurve* boundary = region->GetBoundary(i);
        GK_CURVE* record = boundary ? boundary->GetGeometry(1) : nullptr;
        if (!record)
            continue;
        // The tolerance is the region's, not the boundary's, so outline and boundaries are
        // flattened alike.
        if (HasArcSpan(record))
            boundary->SetGeometry(FlattenedIfCurved(record, entity.GetTolerance()), false, CTLXCurve::kPolyline);
        ApplyMatrix(boundary->GetGeometry(1), f);
    }
    CPoint2D reference(region->m_refX, region->m_refY);
    f.MapInPlace(reference);
    region->m_refX = reference.x;
    region->m_refY = reference.y;
}

void ScaleText(CTLXCurve& entity, const ScaleJob& job)
{
    const auto* text = entity.GetKindDataAs<CCurveTextData>();
    if (!text)
        return;
    // Scaled on a copy, so that the arguments of SetText do not refer to data the setter replaces.
    CCurveTextData scaled(*text);
    ScaleTextPlacement(job.f, scaled.m_insertion, scaled.m_rotation, scaled.m_width, scaled.m_style);
    entity.SetText(scaled.m_text, scaled.m_insertion, scaled.m_rotation, scaled.m_width, scaled.m_style.m_height,
                   scaled.m_alignment, scaled.m_style);
}

void ScaleAttribute(CTLXCurve& entity, const ScaleJob& job)
{
    const CCurveAttributeData* attribute = entity.GetAttributeData();
    if (!attribute)
        return;
    CCurveAttributeData scaled(*attribute);
    ScaleTextPlacement(job.f, scaled.m_insertion, scaled.m_rotation, scaled.m_width, scaled.m_style);
    entity.SetAttributeData(scaled, scaled.m_style.m_height);
}

void ScaleTextPath(CTLXCurve& entity, const ScaleJob& job)
{
    // The height takes the Mean, not the factor of one direction: 5 under 4 and 1 becomes 10. It
    // is set before the text is fitted to the scaled path.
    if (auto* text = entity.GetKindDataAs<CCurveTextData>())
        text->m_style.m_height = static_cast<float>(text->m_style.m_height * job.f.Mean());
    FlattenAndScale(entity, job.f);
    entity.FitText14();
    entity.RebuildText14();
}

void ScaleMetafileText(CTLXCurve& entity, const ScaleJob& job)
{
    auto* text = entity.GetKindDataAs<CCurveMetafileTextData>();
    if (!text)
        return;
    ScaleRotatedBox(job.f, text->m_rotation, text->m_width, text->m_height);
    CPoint2D centre(text->m_centreX, text->m_centreY);
    job.f.MapInPlace(centre);
    text->m_centreX = centre.x;
    text->m_centreY = centre.y;
    // Comes last, after the size and centre hold their new values.
    entity.RebuildMetafileTextOutline();
}

void ScaleRasterImage(CTLXCurve& entity, const ScaleJob& job)
{
    auto* raster = entity.GetKindDataAs<CCurveRasterData>();
    if (!raster)
        return;
    raster->m_option = 0;
    ScaleRotatedBox(job.f, raster->m_rotation, raster->m_width, raster->m_height);
    job.f.MapInPlace(raster->m_reference);
    entity.RebuildRasterOutline();
}

void ScaleBlock(CTLXCurve& entity, const ScaleJob& job)
{
    auto* block = entity.GetKindDataAs<CCurveBlockData>();
    if (!block)
        return;
    const Factors& f = job.f;
    // Contents, outline and placement hold their positions separately, so each one present is
    // scaled. No undo recorder goes along, as ScaleXY has already saved the block when one was
    // given.
    if (block->m_expansion)
        block->m_expansion->ScaleXYAll(f.base, f.sx, f.sy);
    // Without a collection the outline is flattened, never split into pieces
    // that would replace the block itself.
    if (GK_CURVE* outline = entity.GetGeometry(1))
        entity.ScalePolylineXY(f.base, f.sx, f.sy, nullptr, nullptr, job.index, outline);
    if (block->m_placement)
        block->m_placement->ScaleAbout(f.base, f.sx, f.sy);
}

void ScaleXRef(CTLXCurve& entity, const ScaleJob& job)
{
    auto* xref = entity.GetKindDataAs<CCurveXRefData>();
    if (!xref)
        return;
    if (xref->m_curves)
        xref->m_curves->ScaleXYAll(job.f.base, job.f.sx, job.f.sy);
    if (xref->m_placement)
        xref->m_placement->ScaleAbout(job.f.base, job.f.sx, job.f.sy);
}

// --- Dimensions: the definition of each record, then the style and the layout ---------

void ScaleLinearDim(CDimLinearData& d, const Factors& f)
{
    for (CPoint2D* p : {&d.m_defPoint1, &d.m_defPoint2, &d.m_dimLineStart, &d.m_dimLineEnd, &d.m_textPoint})
        f.MapInPlace(*p);
}

// Under unequal factors too: the dimension follows the arc it measures as far
// as a circular record can.
void ScaleArcAngleDim(CDimArcAngleData& d, const Factors& f)
{
    f.MapInPlace(d.m_centre);
    f.MapInPlace(d.m_textPoint);
    d.m_arcRadius *= f.Mean();
    d.m_dimArcRadius *= f.Mean();
    ScaleAngleRange(f, d.m_startAngle, d.m_endAngle);
}

void ScaleOrdinateDim(CDimOrdinateData& d, const Factors& f)
{
    f.MapInPlace(d.m_featurePoint);
    f.MapInPlace(d.m_leaderEnd);
}

void ScaleAngularDim(CDimAngularData& d, const Factors& f)
{
    for (CPoint2D* p : {&d.m_line1Start, &d.m_line1End, &d.m_line2Start, &d.m_line2End, &d.m_centre,
                        &d.m_textPosition})
        f.MapInPlace(*p);
    d.m_radius *= f.Mean();
}

void ScaleRadialDim(CDimRadialData& d, const Factors& f)
{
    // Both conversions must start from the old angle, and ScalePolarXY overwrites the one it is
    // given, so each gets its own copy and m_angle is written only after the second has been
    // taken. Radius 10 at 45 degrees under 2 and 1 becomes about 15.81 at 26.6 degrees.
    double radiusAngle = d.m_angle;
    CTLXCurve::ScalePolarXY(f.sx, f.sy, radiusAngle, d.m_radius);
    double textAngle = d.m_angle;
    CTLXCurve::ScalePolarXY(f.sx, f.sy, textAngle, d.m_lineLength);
    d.m_angle = radiusAngle;
    f.MapInPlace(d.m_centre);
    // Uses the centre already mapped and the line length already scaled; moved further up, it
    // would mix old and new values.
    d.m_textPosition.x = d.m_centre.x + d.m_lineLength * std::cos(textAngle);
    d.m_textPosition.y = d.m_centre.y + d.m_lineLength * std::sin(textAngle);
}

void ScaleFrameDim(CDimFrameData& d, const Factors& f)
{
    CTLXCurve::ScaleAngleXY(f.sx, f.sy, d.m_angle);
    f.MapInPlace(d.m_anchor);
}

void ScaleLeader(CDimLeaderData& d, const Factors& f)
{
    for (int i = 0; i < d.m_vertices.GetSize(); ++i)
        f.MapInPlace(*d.m_vertices.GetAt(i));
    CTLXCurve::ScaleAngleXY(f.sx, f.sy, d.m_textAngle);
}

// The record's routine is a template argument, so every instantiation has the KindScale signature
// and fits the table. The overall scale of the style grows by the Mean to keep step with the
// geometry, and the layout is redone once record and style are up to date.
template <typename Record, void (*ScaleRecord)(Record&, const Factors&)>
void ScaleDimension(CTLXCurve& entity, const ScaleJob& job)
{
    if (auto* d = entity.GetKindDataAs<Record>()) {
        ScaleRecord(*d, job.f);
        if (d->m_style)
            d->m_style->m_overallScale = static_cast<float>(d->m_style->m_overallScale * job.f.Mean());
    }
    entity.RelayoutDimension();
}

// A kind without an entry has no routine: ScaleXY then leaves its geometry alone but still
// invalidates the caches and marks it changed. A new kind needs a row here to be scaled.
constexpr CKindTable<KindScale> kScaleByKind{{
    {{CTLXCurve::kLine, CTLXCurve::kConstructionLine, CTLXCurve::kRay}, ScaleLine},
    {{CTLXCurve::kArc}, ScaleArc},
    {{CTLXCurve::kCircle}, ScaleCircle},
    {{CTLXCurve::kPolyline}, ScalePolyline},
    {{CTLXCurve::kSpline}, ScaleSpline},
    {{CTLXCurve::kEllipse}, ScaleEllipse},
    {{CTLXCurve::kEllipticalArc}, ScaleEllipticalArc},
    {{CTLXCurve::kPoint}, ScalePoint},
    {{CTLXCurve::kSmartShape}, ScaleSmartShape},
    {{CTLXCurve::kRegion}, ScaleRegion},
    {{CTLXCurve::kText}, ScaleText},
    {{CTLXCurve::kTextPath}, ScaleTextPath},
    {{CTLXCurve::kMetafileText}, ScaleMetafileText},
    {{CTLXCurve::kRasterImage}, ScaleRasterImage},
    {{CTLXCurve::kDimLinear}, ScaleDimension<CDimLinearData, ScaleLinearDim>},
    {{CTLXCurve::kDimArcAngle}, ScaleDimension<CDimArcAngleData, ScaleArcAngleDim>},
    {{CTLXCurve::kDimOrdinate}, ScaleDimension<CDimOrdinateData, ScaleOrdinateDim>},
    {{CTLXCurve::kDimAngular}, ScaleDimension<CDimAngularData, ScaleAngularDim>},
    {{CTLXCurve::kDimRadial}, ScaleDimension<CDimRadialData, ScaleRadialDim>},
    {{CTLXCurve::kDimFrame}, ScaleDimension<CDimFrameData, ScaleFrameDim>},
    {{CTLXCurve::kDimLeader}, ScaleDimension<CDimLeaderData, ScaleLeader>},
    {{CTLXCurve::kBlock}, ScaleBlock},
    {{CTLXCurve::kAttribute}, ScaleAttribute},
    {{CTLXCurve::kXRef}, ScaleXRef},
}};

} // namespace

// The two coordinates are independent: (12, 5) about (10, 5) by 3 and 2 becomes (16, 5).
void CTLXCurve::ScalePointXY(const CPoint2D& base, double sx, double sy, CPoint2D& point)
{
    point.x = base.x + (point.x - base.x) * sx;
    point.y = base.y + (point.y - base.y) * sy;
}

// Scales the unit vector of the direction and reads the angle back, between -pi and pi. The signs
// of the factors count, so a mirror needs no special case: 45 degrees under -1 and 1 gives 135.
void CTLXCurve::ScaleAngleXY(double sx, double sy, double& angle)
{
    angle = std::atan2(std::sin(angle) * sy, std::cos(angle) * sx);
}

// The same for a vector with a length. The length comes back without a sign, so a negative one
// returns positive with the direction reversed. A zero length has no direction to carry over;
// ScaleAngleXY is the one for a bare direction.
void CTLXCurve::ScalePolarXY(double sx, double sy, double& angle, double& length)
{
    const double x = length * std::cos(angle) * sx;
    const double y = length * std::sin(angle) * sy;
    length = std::hypot(x, y);
    angle = std::atan2(y, x);
}

// A null record means the entity's own geometry. The result is one of three: a matrix in place
// when there are no arcs or they can stay circular, one flattened or transformed record when there
// is no collection, or separate pieces that replace this entity.
void CTLXCurve::ScalePolylineXY(const CPoint2D& base, double sx, double sy, CTLXCurves* curves,
                                CUndoRecorder* undo, int32_t index, GK_CURVE* record)
{
    if (!record)
        record = GetGeometry(0);
    if (!record)
        return;
    const Factors f{base, sx, sy};
    // Saved ahead of the first change. ScaleXY leaves this step to here for a polyline with a
    // collection, so the state is not recorded twice.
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
    // Without pieces the polyline stays as it was, not erased with nothing to replace it.
    if (firstNew < 0)
        return;
    // Read once, so the loop covers just the pieces appended above although their ScaleXY receives
    // the same collection.
    const int lastNew = curves->GetCount();
    // The pieces get no undo recorder, since they did not exist before this operation;
    // EraseReplacedEntity receives it for the replacement.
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
    const uint16_t flags = GetFlags();
    const int16_t eraseStamp = m_eraseStamp;

    if (const KindScale scale = kScaleByKind.Find(m_kind))
        scale(*this, ScaleJob{f, curves, undo, index});

    m_camData = std::move(cam);
    // Unless the entity was just replaced by pieces and erased.
    if (m_eraseStamp == 0 || m_eraseStamp == eraseStamp) {
        // A stamp of zero may come from a setter that cleared the entity, so the old one is put
        // back. A different stamp that is not zero was set during the scale and must survive
        // together with its flags.
        RestoreFlags(flags);
        m_eraseStamp = eraseStamp;
    }
    InvalidateCaches();
    SetGeometryChanged(true);
}
