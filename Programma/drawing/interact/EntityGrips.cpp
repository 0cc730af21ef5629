/*
 * Lists the points by which an entity can be grabbed, each with a flag that tells whether it is
 * active. CollectGrips fills three lists: primary grips and secondary handles, whose adders are
 * looked up by kind in two tables, and the two radius grips of an arc. The order in which an adder
 * appends its points becomes the grip index that the drag and marker code switches on, so a
 * changed order must be changed there too. Secondary handles are kept in the entity and made only
 * while that store is empty, so a new view setting has no effect on handles already stored.
 */
#include "drawing/interact/EntityGrips.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/KindTable.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"
#include "core/Tolerances.h"
#include "core/Transform2D.h"
#include "core/ViewTransform.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// One full turn in radians, used to fold angles and as the sweep of a full ellipse.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The label handle of a point lies this far out, in pixels, or in drawing
// units without a view.
constexpr int kLabelHandlePixels = 50;
constexpr double kLabelHandleUnits = 100.0;

// The angle is in radians. A negative length goes the opposite way, which the ellipse handles rely
// on: length -7 at angle 0 from (0, 0) gives (-7, 0).
CPoint2D Polar(const CPoint2D& origin, double length, double angle)
{
    return CPoint2D(origin.x + length * std::cos(angle), origin.y + length * std::sin(angle));
}

CPoint2D Mid(const CPoint2D& a, const CPoint2D& b)
{
    return CPoint2D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

// The start point, then the end of every span.
void AddVertexWalk(const CTLXCurve& entity, const GK_CURVE* record, CPointArray& grips)
{
    // Without a start point nothing is listed, so grip 0 of a walk is the start whenever there are
    // grips at all.
    CPoint2D start;
    if (!entity.GetEndPointRec(0, start, record))
        return;
    grips.AddXY(start.x, start.y);
    // A record that is not a polyline has just its two ends, so the span loop below is not needed
    // for it.
    if (record->tag != GK_TAG_PLINE) {
        CPoint2D end;
        if (entity.GetEndPointRec(1, end, record))
            grips.AddXY(end.x, end.y);
        return;
    }
    const int spans = entity.GetSegmentCount(record);
    for (int i = 0; i < spans; ++i) {
        GK_POINT end{};
        // Only the end is asked for, since each span starts where the one before it ended: 3 spans
        // give 4 grips together with the start.
        if (gk_pline_get_span(record, i, nullptr, nullptr, &end, nullptr, nullptr, nullptr, nullptr))
            grips.AddXY(end.x, end.y);
    }
}

// Ends of every span of a boundary (a hole lists no separate start).
void AddSpanEnds(const CTLXCurve& boundary, CPointArray& grips)
{
    // The last span of a closed boundary ends on its start, so the ends alone name each corner
    // once: a hole of 4 spans gives 4 grips.
    CLineArcArray spans;
    boundary.GetSegmentList(spans, false, boundary.GetGeometry(1));
    for (int i = 0; i < spans.GetSize(); ++i)
        grips.AddXY(spans.GetAt(i)->m_endX, spans.GetAt(i)->m_endY);
}

// Midpoints of the spans; active while the polyline is short, else arcs only.
void AddSpanMidpoints(const CTLXCurve& entity, const GK_CURVE* record, int threshold, CPointArray& grips)
{
    CLineArcArray spans;
    const int count = entity.GetSegmentList(spans, true, record);
    for (int i = 0; i < count; ++i) {
        const CLineArc& span = *spans.GetAt(i);
        // Inactive midpoints are still listed, so that index i remains span i. With a threshold of
        // 10, a path of 12 spans has active midpoints on its arcs only, while one of 9 spans has
        // them on straight spans as well.
        grips.AddXY(span.m_midX, span.m_midY, (count < threshold || span.IsArc()) ? 1 : 0);
    }
}

// Kind 9: the axis angle lies strictly inside the arc.
bool AxisInArc(double axisAngle, double start, double sweep)
{
    // fmod keeps the sign of its argument, so a negative offset gets one turn added. Axis angle 0
    // against a start of 5.0 gives -5.0, then 1.283, which is inside a sweep of 2.0.
    double offset = std::fmod(axisAngle - start, kTwoPi);
    if (offset < 0.0)
        offset += kTwoPi;
    // Both ends are excluded, because an elliptical arc lists its end points as handles of their
    // own.
    return offset > 0.0 && offset < sweep;
}

void AddEllipseAxisEnds(const CTLXCurve& entity, CPointArray& grips)
{
    CPoint2D c;
    double a = 0.0, b = 0.0, angle = 0.0;
    if (!GetEllipseAxes(entity, c, a, b, angle))
        return;
    const auto* arc = entity.GetKindDataAs<CCurveEllipseArcData>();
    // An entity without arc data is a full ellipse.
    const double sweep = arc ? arc->m_endAngle - arc->m_startAngle : kTwoPi;
    // Going round by quarter turns meets the half axes in turn: a, b, then a and b again on the
    // far side.
    const double axes[4] = {a, b, a, b};
    for (int i = 0; i < 4; ++i) {
        const double axisAngle = i * std::numbers::pi / 2.0;
        const CPoint2D p = Polar(c, axes[i], angle + axisAngle);
        // An arc of at most half a turn keeps all four grips active; a longer one only those
        // inside it. With start 0 and sweep 3pi/2, the grips at pi/2 and pi are active and those
        // at 0 and 3pi/2 are not. The axis angle is passed without the ellipse's rotation, since
        // the arc's angles count from its own first axis.
        const bool active = !arc || sweep <= std::numbers::pi || AxisInArc(axisAngle, arc->m_startAngle, sweep);
        grips.AddXY(p.x, p.y, active ? 1 : 0);
    }
}

// The first four spans' starts of a frame outline.
void AddFrameCorners(const CTLXCurve& entity, CPointArray& grips, uint8_t active = 1)
{
    CLineArcArray spans;
    // An outline with fewer than four spans is no frame and gives no corners, rather than a part
    // of them.
    if (entity.GetSegmentList(spans, false, entity.GetGeometry(1)) < 4)
        return;
    for (int i = 0; i < 4; ++i)
        grips.AddXY(spans.GetAt(i)->m_startX, spans.GetAt(i)->m_startY, active);
}

// The midpoints of the first four spans of a frame outline.
void AddFrameSideMidpoints(const CTLXCurve& entity, CPointArray& grips)
{
    // The midpoints are asked for with the true argument here; the corner listing above, which
    // reads only span starts, passes false.
    CLineArcArray spans;
    if (entity.GetSegmentList(spans, true, entity.GetGeometry(1)) < 4)
        return;
    for (int i = 0; i < 4; ++i)
        grips.AddXY(spans.GetAt(i)->m_midX, spans.GetAt(i)->m_midY);
}

// Half the first span of the dimension's text box, else a fifth of its value.
double TextHandleLength(const CDimData& dim)
{
    // The text box is a bare geometry record, so an empty entity is made just to read its first
    // span. Without a usable box the length comes from the value: a measured 50 puts the handle 10
    // units out.
    if (dim.m_textBox && dim.m_textBox->tag == GK_TAG_PLINE) {
        CTLXCurve box(-1);
        CLineArc first;
        if (box.GetSegment(first, 0, false, dim.m_textBox.get()))
            return first.GetLength() / 2.0;
    }
    return 0.2 * dim.m_measuredValue;
}

// Out from the last vertex along the text angle, by half the size of what
// the leader shows, or by its text height before it was ever generated.
void AddLeaderTextHandle(const CTLXCurve& entity, const CDimLeaderData& d, CPointArray& grips)
{
    // A leader without text lines and frame text has nothing to turn, so it gets no handle.
    // MoveLeaderHandle asks for the same before it accepts the text handle.
    if ((d.m_lines.empty() && !d.m_frameText) || d.m_vertices.IsEmpty())
        return;
    double length = 0.0;
    // Half of width plus height stands for the size of what is shown: extents of 30 by 10 put the
    // handle 20 units out.
    if (d.m_generated && d.m_generated->GetCount() > 0) {
        const CBoundingBox box = d.m_generated->GetExtents(false);
        length = (box.Width() + box.Height()) / 2.0;
    }
    // An empty or vanishing extent would put the handle on the leader's end, where it could not be
    // told from the vertex grip. The style's scaled text height is used instead: height 2.5 at
    // scale 10 gives 25.
    if (length < kLengthTolMm && d.m_style)
        length = d.m_style->m_textStyle.m_height * d.m_style->m_overallScale;
    const CPoint2D h = Polar(entity.GetLeaderEndPoint(), length, d.m_textAngle);
    grips.AddXY(h.x, h.y);
}

// Insertion point plus half the length of the outline's second span, or 10.
void AddRotationHandle(const CTLXCurve& entity, const CPoint2D& insertion, double rotation, CPointArray& grips)
{
    // The span index counts from 0, so 1 is the second span; the fixed length keeps the handle off
    // the insertion point when that span cannot be read.
    CLineArc second;
    const double length = entity.GetSegment(second, 1, false, entity.GetGeometry(1)) ? second.GetLength() / 2.0 : 10.0;
    const CPoint2D h = Polar(insertion, length, rotation);
    grips.AddXY(h.x, h.y);
}

// Gives raster images and metafile texts one common form for their handles. For other kinds it
// returns false and leaves the three outputs as they were.
bool GetBoxPlacement(const CTLXCurve& entity, CPoint2D& centre, double& width, double& rotation)
{
    if (const auto* raster = entity.GetKindDataAs<CCurveRasterData>()) {
        centre = raster->m_reference;
        width = raster->m_width;
        rotation = raster->m_rotation;
        return true;
    }
    if (const auto* text = entity.GetKindDataAs<CCurveMetafileTextData>()) {
        centre = CPoint2D(text->m_centreX, text->m_centreY);
        width = text->m_width;
        rotation = text->m_rotation;
        return true;
    }
    return false;
}

// --- Primary grips per kind -----------------------------------------------------------

using PrimaryGrips = void (*)(const CTLXCurve&, CPointArray&);

void AddVertices(const CTLXCurve& entity, CPointArray& grips)
{
    AddVertexWalk(entity, entity.GetGeometry(1), grips);
}

void AddCircleQuadrants(const CTLXCurve& entity, CPointArray& grips)
{
    CPoint2D c;
    if (!entity.GetSegmentCentre(0, c))
        return;
    CPoint2D start;
    entity.GetEndPointRec(0, start, entity.GetGeometry(1));
    // The radius is measured from the centre to the record's start point, which lies on the
    // circle.
    const double r = std::hypot(start.x - c.x, start.y - c.y);
    for (int i = 0; i < 4; ++i) {
        // The grips lie at 0, 90, 180 and 270 degrees wherever the circle's record starts.
        const CPoint2D p = Polar(c, r, i * std::numbers::pi / 2.0);
        grips.AddXY(p.x, p.y);
    }
}

void AddSplinePoints(const CTLXCurve& entity, CPointArray& grips)
{
    // The grips are the points stored in the spline's data and not points of its geometry record,
    // so the index is the one in m_points.
    if (const CCurveSplineData* s = entity.GetSplineData())
        for (int i = 0; i < s->m_points.GetSize(); ++i)
            grips.AddXY(s->m_points.GetAt(i)->x, s->m_points.GetAt(i)->y);
}

void AddPointPosition(const CTLXCurve& entity, CPointArray& grips)
{
    CPoint2D p;
    if (entity.GetEndPointRec(0, p, entity.GetGeometry(1)))
        grips.AddXY(p.x, p.y);
}

// The corners the shape's code lets move are active, then the edge midpoints.
void AddSmartShapeGrips(const CTLXCurve& entity, CPointArray& grips)
{
    const CCurveSmartShapeData* s = entity.GetSmartShapeData();
    // The shape is drawn from four stored corners; with fewer there is nothing to index and no
    // grips are given.
    if (!s || s->m_corners.GetSize() < 4)
        return;
    const int t = s->m_shapeCode;
    // Code 0 frees all four corners, 1 frees corners 0 and 1, 2 frees corners 0 and 3, and 3 frees
    // none. Locked corners are still listed, so the edge midpoints keep indices 4 to 7.
    const bool active[4] = {t != 3, t == 0 || t == 1, t == 0, t == 0 || t == 2};
    for (int i = 0; i < 4; ++i)
        grips.AddXY(s->m_corners.GetAt(i)->x, s->m_corners.GetAt(i)->y, active[i] ? 1 : 0);
    for (int i = 0; i < 4; ++i) {
        // The remainder closes the ring: the fourth midpoint lies between corner 3 and corner 0.
        const CPoint2D m = Mid(*s->m_corners.GetAt(i), *s->m_corners.GetAt((i + 1) % 4));
        grips.AddXY(m.x, m.y);
    }
}

void AddRegionVertices(const CTLXCurve& entity, CPointArray& grips)
{
    // The outer outline comes first, then the holes in their stored order, so hole grips are
    // numbered on from the outline's last one.
    AddVertices(entity, grips);
    for (int i = 0; i < entity.GetRegionBoundaryCount(); ++i)
        AddSpanEnds(*entity.GetRegionBoundary(i), grips);
}

void AddTextInsertion(const CTLXCurve& entity, CPointArray& grips)
{
    if (const auto* text = entity.GetKindDataAs<CCurveTextData>())
        grips.AddXY(text->m_insertion.x, text->m_insertion.y);
}

void AddAttributeInsertion(const CTLXCurve& entity, CPointArray& grips)
{
    if (const auto* attribute = entity.GetAttributeData())
        grips.AddXY(attribute->m_insertion.x, attribute->m_insertion.y);
}

void AddBoxCorners(const CTLXCurve& entity, CPointArray& grips)
{
    AddFrameCorners(entity, grips);
}

// The frame-geometry box grips need a frame collection, which print areas
// here do not carry.
void AddPrintAreaCorners(const CTLXCurve& entity, CPointArray& grips)
{
    // An area that prints the full drawing shows its corners but keeps them inactive.
    if (const CPrintAreaData* area = entity.GetPrintArea())
        AddFrameCorners(entity, grips, area->m_printFullDrawing ? 0 : 1);
}

void AddReferenceInsertion(const CTLXCurve& entity, CPointArray& grips)
{
    double rotation = 0.0;
    const CPoint2D p = GetReferenceInsertion(entity, rotation);
    grips.AddXY(p.x, p.y);
}

void AddLinearDimGrips(const CTLXCurve& entity, CPointArray& grips)
{
    // Indices 0 to 4 in the order MoveLinearGrip expects: the two measured points, the two ends of
    // the dimension line, the text.
    if (const auto* d = entity.GetKindDataAs<CDimLinearData>())
        for (const CPoint2D* p : {&d->m_defPoint1, &d->m_defPoint2, &d->m_dimLineStart, &d->m_dimLineEnd,
                                  &d->m_textPoint})
            grips.AddXY(p->x, p->y);
}

void AddArcLengthDimGrips(const CTLXCurve& entity, CPointArray& grips)
{
    const auto* d = entity.GetKindDataAs<CDimArcLengthData>();
    if (!d)
        return;
    // The grip on the dimension arc sits a third of the way along and not in the middle: angles 0
    // to 3 put it at 1.
    const double third = d->m_startAngle + (d->m_endAngle - d->m_startAngle) / 3.0;
    // The order gives the indices of MoveArcLengthGrip: 0 and 1 on the measured arc, 2 to 4 on the
    // dimension arc, 5 the text. The points on the arcs are computed from centre, radii and
    // angles, so they follow the record and not the drawn outline.
    for (const CPoint2D& p : {Polar(d->m_centre, d->m_arcRadius, d->m_startAngle),
                              Polar(d->m_centre, d->m_arcRadius, d->m_endAngle),
                              Polar(d->m_centre, d->m_dimArcRadius, d->m_startAngle),
                              Polar(d->m_centre, d->m_dimArcRadius, d->m_endAngle),
                              Polar(d->m_centre, d->m_dimArcRadius, third), d->m_textPoint})
        grips.AddXY(p.x, p.y);
}

void AddOrdinateDimGrips(const CTLXCurve& entity, CPointArray& grips)
{
    if (const auto* d = entity.GetKindDataAs<CDimOrdinateData>()) {
        grips.AddXY(d->m_featurePoint.x, d->m_featurePoint.y);
        grips.AddXY(d->m_leaderEnd.x, d->m_leaderEnd.y);
    }
}

void AddAngularDimGrips(const CTLXCurve& entity, CPointArray& grips)
{
    const auto* d = entity.GetKindDataAs<CDimAngularData>();
    if (!d)
        return;
    const double third = d->m_startAngle + (d->m_endAngle - d->m_startAngle) / 3.0;
    // The same layout as for arc-length dimensions, except that grips 0 and 1 are the stored ends
    // of the two measured lines.
    for (const CPoint2D& p : {d->m_line1End, d->m_line2End, Polar(d->m_centre, d->m_radius, d->m_startAngle),
                              Polar(d->m_centre, d->m_radius, d->m_endAngle), Polar(d->m_centre, d->m_radius, third),
                              d->m_textPosition})
        grips.AddXY(p.x, p.y);
}

void AddRadialDimGrips(const CTLXCurve& entity, CPointArray& grips)
{
    // Arc point and line end share the dimension's angle and differ only in their distance from
    // the centre. The text comes last as grip 2.
    if (const auto* d = entity.GetKindDataAs<CDimRadialData>())
        for (const CPoint2D& p : {Polar(d->m_centre, d->m_radius, d->m_angle),
                                  Polar(d->m_centre, d->m_lineLength, d->m_angle), d->m_textPosition})
            grips.AddXY(p.x, p.y);
}

void AddLeaderVertices(const CTLXCurve& entity, CPointArray& grips)
{
    // One grip for each vertex, so the grip index can be used on m_vertices directly.
    if (const auto* d = entity.GetKindDataAs<CDimLeaderData>())
        for (int i = 0; i < d->m_vertices.GetSize(); ++i)
            grips.AddXY(d->m_vertices.GetAt(i)->x, d->m_vertices.GetAt(i)->y);
}

// Each kind is tied to one adder. A kind with no row has no primary grips, so a new kind needs a
// row here, and one in the secondary table if it has handles.
constexpr CKindTable<PrimaryGrips> kPrimaryGripsByKind{{
    {{CTLXCurve::kLine, CTLXCurve::kConstructionLine, CTLXCurve::kRay, CTLXCurve::kArc, CTLXCurve::kPolyline,
      CTLXCurve::kTextPath, CTLXCurve::kDimFrame},
     AddVertices},
    {{CTLXCurve::kCircle}, AddCircleQuadrants},
    {{CTLXCurve::kSpline}, AddSplinePoints},
    {{CTLXCurve::kEllipse, CTLXCurve::kEllipticalArc}, AddEllipseAxisEnds},
    {{CTLXCurve::kPoint}, AddPointPosition},
    {{CTLXCurve::kSmartShape}, AddSmartShapeGrips},
    {{CTLXCurve::kRegion}, AddRegionVertices},
    {{CTLXCurve::kText}, AddTextInsertion},
    {{CTLXCurve::kAttribute}, AddAttributeInsertion},
    {{CTLXCurve::kMetafileText, CTLXCurve::kRasterImage}, AddBoxCorners},
    {{CTLXCurve::kPrintArea}, AddPrintAreaCorners},
    {{CTLXCurve::kBlock, CTLXCurve::kXRef}, AddReferenceInsertion},
    {{CTLXCurve::kDimLinear}, AddLinearDimGrips},
    {{CTLXCurve::kDimArcAngle}, AddArcLengthDimGrips},
    {{CTLXCurve::kDimOrdinate}, AddOrdinateDimGrips},
    {{CTLXCurve::kDimAngular}, AddAngularDimGrips},
    {{CTLXCurve::kDimRadial}, AddRadialDimGrips},
    {{CTLXCurve::kDimLeader}, AddLeaderVertices},
}};

// --- Secondary grips per kind ---------------------------------------------------------

using SecondaryGrips = void (*)(const CTLXCurve&, const CGripView&, CPointArray&);

void AddLineMiddle(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    const GK_CURVE* record = entity.GetGeometry(1);
    CPoint2D a, b;
    // Both ends have to be readable; otherwise the line gets no middle handle.
    if (entity.GetEndPointRec(0, a, record) && entity.GetEndPointRec(1, b, record)) {
        const CPoint2D m = Mid(a, b);
        grips.AddXY(m.x, m.y);
    }
}

void AddArcMiddleAndCentre(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    CLineArc span;
    // The span is read with its midpoint. The middle becomes handle 0 and the centre handle 1.
    if (entity.GetSegment(span, 0, true, entity.GetGeometry(1))) {
        grips.AddXY(span.m_midX, span.m_midY);
        grips.AddXY(span.m_centreX, span.m_centreY);
    }
}

void AddCircleCentre(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    CPoint2D centre;
    if (entity.GetSegmentCentre(0, centre))
        grips.AddXY(centre.x, centre.y);
}

void AddPathSpanMidpoints(const CTLXCurve& entity, const CGripView& view, CPointArray& grips)
{
    AddSpanMidpoints(entity, entity.GetGeometry(1), view.polylineThreshold, grips);
}

void AddSplineTangents(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    const CCurveSplineData* s = entity.GetSplineData();
    // Tangent handles exist only for a spline that is fitted with tangents, and the first and last
    // point read below need a list that is not empty.
    if (!s || !s->m_fitWithTangents || s->m_points.GetSize() <= 0)
        return;
    const CPoint2D& first = *s->m_points.GetAt(0);
    const CPoint2D& last = *s->m_points.GetAt(s->m_points.GetSize() - 1);
    // The start tangent is subtracted and the end tangent added, so that both handles lie outside
    // the curve. With points (0, 0) and (10, 0) and both tangents (2, 0), they lie at (-2, 0) and
    // (12, 0).
    grips.AddXY(first.x - s->m_startTangentX, first.y - s->m_startTangentY);
    grips.AddXY(last.x + s->m_endTangentX, last.y + s->m_endTangentY);
}

// The centre, the two rotation handles, and an arc's two ends.
void AddEllipseHandles(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    CPoint2D c;
    double a = 0.0, b = 0.0, angle = 0.0;
    if (!GetEllipseAxes(entity, c, a, b, angle))
        return;
    grips.AddXY(c.x, c.y);
    // At 0.7 of the half axis the rotation handles stay clear of the axis-end grips: with a = 10
    // they lie 7 units either side of the centre.
    const CPoint2D out = Polar(c, 0.7 * a, angle);
    const CPoint2D back = Polar(c, -0.7 * a, angle);
    grips.AddXY(out.x, out.y);
    grips.AddXY(back.x, back.y);
    // Centre and rotation handles take indices 0 to 2 for both kinds; only the arc goes on with
    // its ends as 3 and 4.
    if (entity.GetKind() != CTLXCurve::kEllipticalArc)
        return;
    const GK_CURVE* record = entity.GetGeometry(1);
    CPoint2D start, end;
    if (entity.GetEndPointRec(0, start, record) && entity.GetEndPointRec(1, end, record)) {
        grips.AddXY(start.x, start.y);
        grips.AddXY(end.x, end.y);
    }
}

void AddPointLabelHandle(const CTLXCurve& entity, const CGripView& view, CPointArray& grips)
{
    const auto* point = entity.GetKindDataAs<CCurvePointData>();
    // The handle turns the label, so a point without one has no handle.
    if (!point || point->m_label.IsEmpty())
        return;
    // With a view the reach is a pixel distance turned into drawing units, so it depends on the
    // zoom at the time the handle is made.
    const double reach = view.transform ? view.transform->ToWorldLengthX(kLabelHandlePixels) : kLabelHandleUnits;
    CPoint2D at;
    if (entity.GetEndPointRec(0, at, entity.GetGeometry(1))) {
        const CPoint2D h = Polar(at, reach, point->m_rotation);
        grips.AddXY(h.x, h.y);
    }
}

void AddRegionSpanMidpoints(const CTLXCurve& entity, const CGripView& view, CPointArray& grips)
{
    const int threshold = view.polylineThreshold;
    AddSpanMidpoints(entity, entity.GetGeometry(1), threshold, grips);
    for (int i = 0; i < entity.GetRegionBoundaryCount(); ++i) {
        CTLXCurve* hole = entity.GetRegionBoundary(i);
        // The threshold is held against each boundary's own number of spans. With a threshold of
        // 10, a hole of 4 spans keeps all its midpoints active inside an outline of 20.
        AddSpanMidpoints(*hole, hole->GetGeometry(1), threshold, grips);
    }
}

void AddTextAngleHandle(const CTLXCurve& entity, const CGripView& view, CPointArray& grips)
{
    // The handle sits one text width out from the insertion point along the text's rotation, and
    // appears only when the view asks for text handles.
    if (const auto* text = entity.GetKindDataAs<CCurveTextData>(); text && view.textHandles) {
        const CPoint2D h = Polar(text->m_insertion, text->m_width, text->m_rotation);
        grips.AddXY(h.x, h.y);
    }
}

void AddBoxHandles(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    // Side midpoints come first as 0 to 3, then the centre as 4 and the turning handle as 5, the
    // numbering MoveBoxHandle works with.
    AddFrameSideMidpoints(entity, grips);
    CPoint2D centre;
    double width = 0.0, rotation = 0.0;
    if (GetBoxPlacement(entity, centre, width, rotation)) {
        // A third of the width keeps the turning handle inside the box, short of the side
        // midpoint: a width of 30 puts it 10 units from the centre, where the side is at 15.
        const CPoint2D turn = Polar(centre, width / 3.0, rotation);
        grips.AddXY(centre.x, centre.y);
        grips.AddXY(turn.x, turn.y);
    }
}

// The record holds no frame of its own: only the centre handle.
void AddSmartShapeCentre(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    // Corner 3 is read below, so a shape with fewer than four corners gets no centre handle.
    if (const CCurveSmartShapeData* shape = entity.GetSmartShapeData(); shape && shape->m_corners.GetSize() >= 4) {
        const CPointArray& c = shape->m_corners;
        grips.AddXY((c.GetAt(0)->x + c.GetAt(1)->x) / 2.0, (c.GetAt(3)->y + c.GetAt(0)->y) / 2.0);
    }
}

void AddPrintAreaHandles(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    // An area that prints the full drawing gets no handles at all, whereas its corners are still
    // listed as inactive.
    if (const CPrintAreaData* area = entity.GetPrintArea(); area && !area->m_printFullDrawing) {
        AddFrameSideMidpoints(entity, grips);
        grips.AddXY(area->m_centre.x, area->m_centre.y);
    }
}

void AddAttributeAngleHandle(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    if (const CCurveAttributeData* attribute = entity.GetAttributeData()) {
        // Laid out like the text handle: one attribute width from the insertion point along its
        // rotation.
        const CPoint2D h = Polar(attribute->m_insertion, attribute->m_width, attribute->m_rotation);
        grips.AddXY(h.x, h.y);
    }
}

void AddFrameAngleHandle(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    if (const auto* frame = entity.GetKindDataAs<CDimFrameData>()) {
        CLineArc top;
        // The whole length of the outline's second span is used here, not half of it as for
        // blocks, with the same fallback of 10.
        const double length = entity.GetSegment(top, 1, false, entity.GetGeometry(1)) ? top.GetLength() : 10.0;
        const CPoint2D h = Polar(frame->m_anchor, length, frame->m_angle);
        grips.AddXY(h.x, h.y);
    }
}

void AddReferenceRotationHandle(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    double rotation = 0.0;
    // One call yields both the point and the rotation, for blocks and external references alike.
    const CPoint2D at = GetReferenceInsertion(entity, rotation);
    AddRotationHandle(entity, at, rotation, grips);
}

// The text-angle handle out from the record's text point, then the centre
// of the kinds that have one.
template <typename Record, auto kTextPoint, bool kWithCentre>
void AddDimTextHandle(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    const auto* d = entity.GetKindDataAs<Record>();
    if (!d)
        return;
    // The text point is passed as a member pointer because the records name it differently,
    // m_textPoint in some and m_textPosition in others.
    const CPoint2D h = Polar(d->*kTextPoint, TextHandleLength(*d), d->m_textAngle);
    grips.AddXY(h.x, h.y);
    // The branch is dropped at compile time when there is no centre handle, so the record type
    // then need not have an m_centre.
    if constexpr (kWithCentre)
        grips.AddXY(d->m_centre.x, d->m_centre.y);
}

void AddOrdinateDimHandles(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    const auto* d = entity.GetKindDataAs<CDimOrdinateData>();
    if (!d)
        return;
    // Without a text box the length is the mean of the horizontal and vertical distance: feature
    // point (0, 0) and leader end (6, 4) give 5.
    double length = (std::fabs(d->m_featurePoint.x - d->m_leaderEnd.x) +
                     std::fabs(d->m_featurePoint.y - d->m_leaderEnd.y)) / 2.0;
    if (d->m_textBox)
        length = TextHandleLength(*d);
    const CPoint2D h = Polar(d->m_leaderEnd, length, d->m_textAngle);
    grips.AddXY(h.x, h.y);
    // The datum point follows as handle 1, which MoveDimensionHandle moves to p.
    grips.AddXY(d->m_datumPoint.x, d->m_datumPoint.y);
}

// The midpoints of a straight leader's segments, then its text handle.
void AddLeaderHandles(const CTLXCurve& entity, const CGripView&, CPointArray& grips)
{
    const auto* d = entity.GetKindDataAs<CDimLeaderData>();
    if (!d)
        return;
    // A straight leader of 4 vertices gives midpoints 0 to 2 and its text handle 3. A spline skips
    // the loop and has the text handle as 0, the numbering that MoveLeaderHandle counts on.
    if (!d->m_spline)
        for (int i = 0; i + 1 < d->m_vertices.GetSize(); ++i) {
            const CPoint2D m = Mid(*d->m_vertices.GetAt(i), *d->m_vertices.GetAt(i + 1));
            grips.AddXY(m.x, m.y);
        }
    AddLeaderTextHandle(entity, *d, grips);
}

// These adders also receive the view, since some handles depend on its scale, its polyline
// threshold or its text setting. The dimension kinds with a text point share one template, filled
// in with the record, the point and whether a centre follows.
constexpr CKindTable<SecondaryGrips> kSecondaryGripsByKind{{
    {{CTLXCurve::kLine, CTLXCurve::kConstructionLine, CTLXCurve::kRay}, AddLineMiddle},
    {{CTLXCurve::kArc}, AddArcMiddleAndCentre},
    {{CTLXCurve::kCircle}, AddCircleCentre},
    {{CTLXCurve::kPolyline, CTLXCurve::kTextPath}, AddPathSpanMidpoints},
    {{CTLXCurve::kSpline}, AddSplineTangents},
    {{CTLXCurve::kEllipse, CTLXCurve::kEllipticalArc}, AddEllipseHandles},
    {{CTLXCurve::kPoint}, AddPointLabelHandle},
    {{CTLXCurve::kRegion}, AddRegionSpanMidpoints},
    {{CTLXCurve::kText}, AddTextAngleHandle},
    {{CTLXCurve::kMetafileText, CTLXCurve::kRasterImage}, AddBoxHandles},
    {{CTLXCurve::kSmartShape}, AddSmartShapeCentre},
    {{CTLXCurve::kPrintArea}, AddPrintAreaHandles},
    {{CTLXCurve::kAttribute}, AddAttributeAngleHandle},
    {{CTLXCurve::kDimFrame}, AddFrameAngleHandle},
    {{CTLXCurve::kBlock, CTLXCurve::kXRef}, AddReferenceRotationHandle},
    {{CTLXCurve::kDimLinear}, AddDimTextHandle<CDimLinearData, &CDimLinearData::m_textPoint, false>},
    {{CTLXCurve::kDimArcAngle}, AddDimTextHandle<CDimArcLengthData, &CDimArcLengthData::m_textPoint, true>},
    {{CTLXCurve::kDimOrdinate}, AddOrdinateDimHandles},
    {{CTLXCurve::kDimAngular}, AddDimTextHandle<CDimAngularData, &CDimAngularData::m_textPosition, true>},
    {{CTLXCurve::kDimRadial}, AddDimTextHandle<CDimRadialData, &CDimRadialData::m_textPosition, true>},
    {{CTLXCurve::kDimLeader}, AddLeaderHandles},
}};

} // namespace

// Returns 0 only for an entity without geometry; 1 does not promise grips, as a kind with no row
// also gives 1. With clear the list is emptied before that test, so it never keeps another
// entity's points; without it the grips are appended.
int GetGripPoints(const CTLXCurve& entity, CPointArray& grips, bool clear)
{
    if (clear)
        grips.RemoveAll();
    if (!entity.GetGeometry(1))
        return 0;
    if (const PrimaryGrips add = kPrimaryGripsByKind.Find(entity.GetKind()))
        add(entity, grips);
    return 1;
}

void GetViewGripPoints(const CTLXCurve& entity, const CGripView& view)
{
    if (!entity.GetGeometry(1))
        return;
    const SecondaryGrips add = kSecondaryGripsByKind.Find(entity.GetKind());
    // Stored handles are reused as they are, whatever view is passed. An adder that finds nothing
    // to add leaves the store empty, so it is asked again the next time.
    if (add && entity.GetGripPoints().IsEmpty())
        entity.FillGripPoints([&](CPointArray& cache) { add(entity, view, cache); });
}

int GetArcRadiusGrips(const CTLXCurve& entity, CPointArray& grips, bool clear)
{
    if (clear)
        grips.RemoveAll();
    const GK_CURVE* record = entity.GetGeometry(1);
    if (!record)
        return 0;
    CLineArc span;
    // Other kinds, and an arc whose span cannot be read as one, count as done without radius
    // grips.
    if (entity.GetKind() != CTLXCurve::kArc || !entity.GetSegment(span, 0, false, record) || !span.IsArc())
        return 1;
    for (double share : {0.25, 0.75}) {
        // The sign comes from the direction alone, as the sweep is made positive first. Start 0
        // and sweep 2 give 0.5 and 1.5 for direction 1, and -0.5 and -1.5 for direction -1.
        const double angle = span.m_startAngle + span.GetDirection() * std::fabs(span.m_sweep) * share;
        const CPoint2D p = Polar(CPoint2D(span.m_centreX, span.m_centreY), span.m_radius, angle);
        CPoint2D grip(p.x, p.y, 1);
        // The id holds the angle in whole thousandths of a radian, cut towards zero: 0.7854
        // becomes 785.
        grip.id = static_cast<int32_t>(angle * 1000.0);
        grips.Add(grip);
    }
    return 1;
}

bool GetEllipseAxes(const CTLXCurve& entity, CPoint2D& centre, double& a, double& b, double& rotation)
{
    GK_POINT c{};
    const int kind = entity.GetKind();
    // The kind is tested before the record is read as an ellipse. The centre is written only on
    // success, so callers have to check the result before using the outputs.
    if ((kind != CTLXCurve::kEllipse && kind != CTLXCurve::kEllipticalArc) ||
        !gk_ellipse_get(entity.GetGeometry(1), &c, &a, &b, &rotation))
        return false;
    centre = CPoint2D(c.x, c.y);
    return true;
}

CPoint2D GetReferenceInsertion(const CTLXCurve& entity, double& rotation)
{
    // The rotation is set first, so kinds that are neither block nor external reference return the
    // origin with angle 0.
    rotation = 0.0;
    if (entity.GetKind() == CTLXCurve::kBlock) {
        rotation = entity.GetInsertRotation();
        return entity.GetInsertPoint();
    }
    if (entity.GetKind() != CTLXCurve::kXRef)
        return CPoint2D(0, 0);
    // An external reference is placed by a transform, so its insertion is where the origin lands
    // and its rotation is what angle 0 turns into. A quarter turn with a shift of (100, 50) gives
    // (100, 50) and pi/2.
    const CTransform2D placement = entity.GetXRefTransform();
    CPoint2D origin(0, 0);
    placement.TransformPoint(origin);
    placement.TransformAngle(rotation);
    return origin;
}

void CEntityGripSource::CollectGrips(const CTLXCurve& entity, CEntityGrips& grips) const
{
    GetGripPoints(entity, grips.primary, true);
    // The handles have to be made before the next line copies them out of the entity. Primary and
    // radius grips are written straight into the caller's lists, which are emptied first.
    GetViewGripPoints(entity, m_view);
    grips.secondary = entity.GetGripPoints();
    GetArcRadiusGrips(entity, grips.radius, true);
}
