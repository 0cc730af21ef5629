/*
 * Applies a grip movement to an entity and reports back to the view. DragGrip runs a primary step
 * and then a secondary one; each takes a CGripSnapshot, packs the entity, its earlier state and
 * the target into a GripStep, and looks up a handler by kind in one of two tables. Handlers mostly
 * read old values from the earlier state while they rebuild the entity. False from a handler ends
 * the step; true leads to a check for finite extents, which restores the snapshot on failure.
 * DragArcRadius stands apart from the tables but uses the same snapshot and check.
 */
#include "drawing/interact/GripDrag.h"

#include "drawing/interact/BoxGripDrag.h"
#include "drawing/interact/DimensionGripDrag.h"
#include "drawing/interact/GripSnapshot.h"
#include "drawing/interact/PathGripDrag.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/KindTable.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"
#include "core/Tolerances.h"
#include "geomlib/gk_record.h"
#include "platform/StringTable.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>

namespace {

constexpr unsigned IDS_ARC_STATUS = 62980;
constexpr unsigned IDS_SPLINE_STATUS = 63015;
constexpr unsigned IDS_GRIP_SHAPE_REFUSED = 64090;
constexpr StringRow kStatusRows[] = {
    {IDS_ARC_STATUS, " - Arc: radius = %.2f, angle = %.2f\xC2\xB0, chord %.2f, length %.2f"},
    {IDS_SPLINE_STATUS, " - Spline: tangent angle  = %.2f\xC2\xB0"},
    {IDS_GRIP_SHAPE_REFUSED, " - This grip position gives no valid shape: the object is left as it was"},
};

// The texts have to be registered before they are first loaded. The once flag makes later calls do
// nothing, and a concurrent first call waits until the registration is done.
void RegisterStatusTexts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDefaultStrings(kStatusRows, std::size(kStatusRows));
    });
}

// The list must hold one value or four, because the default branch reads v[0] to v[3]. The loaded
// text serves as the format, so a changed text must keep the same number of floating-point
// conversions. Output longer than 255 characters is cut.
CString Format(unsigned id, std::initializer_list<double> values)
{
    RegisterStatusTexts();
    const CString format = LoadResString(id);
    const double* v = values.begin();
    char text[256];
    switch (values.size()) {
    case 1: std::snprintf(text, sizeof text, format.c_str(), v[0]); break;
    default: std::snprintf(text, sizeof text, format.c_str(), v[0], v[1], v[2], v[3]); break;
    }
    return CString(text);
}

constexpr double kRadToDeg = 57.29577951308232;

// A shape whose coordinates overflowed (an arc through a point far out, a
// box of a huge size) is no shape.
bool HasFiniteShape(CTLXCurve& entity)
{
    // No geometry counts as no shape. Otherwise the extents stand for the whole entity, so the
    // test needs no case per kind.
    if (!entity.GetGeometry(1))
        return false;
    CBoundingBox box;
    entity.GetExtents(box);
    return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) && std::isfinite(box.bottom);
}

void SetRubberBand(const CGripFeedback& feedback, const CPoint2D& from, const CPoint2D& to)
{
    if (feedback.rubberBand)
        feedback.rubberBand->SetLine(from, to, CTLXCurve::kLine);
}

// The radius grips report the sweep without its sign.
void RadiusStatus(CTLXCurve& arc, const CGripFeedback& feedback)
{
    CLineArc span;
    if (!feedback.status || !arc.GetSegment(span, 0, false, arc.GetGeometry(1)) || !span.IsArc())
        return;
    // The chord comes from the end points and the length from radius times sweep. Radius 10 and a
    // sweep of -pi/2 show as angle 90.00, chord 14.14 and length 15.71.
    CPoint2D start, end;
    arc.GetEndPointRec(0, start, arc.GetGeometry(1));
    arc.GetEndPointRec(1, end, arc.GetGeometry(1));
    *feedback.status = FormatArcStatus(span.m_radius, std::fabs(span.m_sweep) * kRadToDeg,
                                       std::hypot(end.x - start.x, end.y - start.y),
                                       std::fabs(span.m_radius * span.m_sweep));
}

// The arc pointer decides the result: null gives a full ellipse, and start and end are then
// ignored.
void RebuildEllipse(CTLXCurve& entity, const CCurveEllipseArcData* arc, const CPoint2D& c, double a, double b,
                    double rotation, double start, double end)
{
    if (arc)
        entity.SetEllipticalArc(c.x, c.y, a, b, rotation, start, end, true, true);
    else
        entity.SetEllipse(c.x, c.y, a, b, rotation);
}

// The parameter angle of p on the ellipse, near the polar angle.
double ParameterAngle(const CPoint2D& c, double a, double b, double rotation, const CPoint2D& p)
{
    // A point of the ellipse is (a cos t, b sin t) in its own axes, so tan t is a/b times the
    // tangent of the polar angle theta. The caller must make sure that b is above 0 when it uses
    // the result.
    const double theta = std::atan2(p.y - c.y, p.x - c.x) - rotation;
    double t = std::atan((a / b) * std::tan(theta));
    // The arctangent knows only half the circle, so t is moved by pi until it is within a quarter
    // turn of theta. With a = 2, b = 1 and theta 135 degrees, t starts at -63.43 and ends at
    // 116.57 degrees, on the same side as the point.
    while (t - theta > std::numbers::pi / 2.0)
        t -= std::numbers::pi;
    while (theta - t > std::numbers::pi / 2.0)
        t += std::numbers::pi;
    return t;
}

void RebuildSpline(CTLXCurve& entity, const CCurveSplineData& spline, const CPointArray& points, double stx,
                   double sty, double etx, double ety)
{
    // Closed is tested first, so a closed spline is rebuilt without the tangents even when it is
    // marked as fitted with them.
    if (spline.m_closed)
        entity.SetSplineInterpolated(&points);
    else if (spline.m_fitWithTangents)
        entity.SetSplineFit(&points, stx, sty, etx, ety);
    else
        entity.SetSpline(&points);
}

// --- Smart shapes ---------------------------------------------------------------

// Corner grips move the corners the shape's code lets move, mirrored about
// the centre where the code keeps the shape symmetric; edge grips move an
// edge across, and its opposite edge the other way for symmetric codes.
void MoveSmartShapeGrip(CTLXCurve& entity, int grip, const CPoint2D& p)
{
    CCurveSmartShapeData* shape = entity.GetSmartShapeData();
    double cx = 0.0, cy = 0.0;
    // Grips 0 to 3 are corners and 4 to 7 edges; with any other index above them, or without a
    // centre, nothing changes.
    if (!shape || grip > 7 || !entity.GetSmartShapeCentre(cx, cy))
        return;
    const int t = shape->m_shapeCode;
    // The modulo closes the ring: edge 3 runs from corner 3 to corner 0, and the opposite edge can
    // be written as edge + 2 and edge + 3.
    const auto corner = [shape](int i) -> CPoint2D& { return *shape->m_corners.GetAt(i % 4); };
    if (grip < 4) {
        // Code 0 frees both coordinates of a corner, code 1 only y and code 2 only x; with code 3
        // a corner grip changes no corner.
        if (t == 0 || t == 2)
            corner(grip).x = p.x;
        if (t == 0 || t == 1)
            corner(grip).y = p.y;
        if (t == 1)
            corner(grip == 0 ? 3 : 2).y = 2.0 * cy - p.y;
        if (t == 2)
            corner(grip == 0 ? 1 : 2).x = 2.0 * cx - p.x;
    } else {
        const int edge = grip - 4;
        const bool acrossY = edge % 2 == 0;
        const CPoint2D& a = corner(edge);
        const CPoint2D& b = corner(edge + 1);
        // Measured from the middle of the edge, so both its corners move by the same amount and a
        // slanted edge keeps its slant. Corners at y 10 and 14 with p.y 15 give a shift of 3 and
        // move to 13 and 17. With a symmetric code the opposite edge moves by -3, which keeps the
        // centre in place.
        const double shift = acrossY ? p.y - (a.y + b.y) / 2.0 : p.x - (a.x + b.x) / 2.0;
        const bool symmetric = t == 3 || t == (acrossY ? 1 : 2);
        const auto move = [&](int i, double by) { (acrossY ? corner(i).y : corner(i).x) += by; };
        move(edge, shift);
        move(edge + 1, shift);
        if (symmetric) {
            move(edge + 2, -shift);
            move(edge + 3, -shift);
        }
    }
    // The corners are the source of the drawn shape, so the geometry has to be expanded from them
    // again after the edit.
    entity.SetGeometry(entity.ExpandSmartShape(), false, -1);
}

// --- One grip step per kind ------------------------------------------------------

// The grip (or handle) moved to p, d from where it was; the entity as it
// was before the step; what the view gets back.
struct GripStep
{
    CTLXCurve& entity;
    CTLXCurve& before;
    // The geometry record of before, not of entity, so it belongs in calls on before.
    GK_CURVE* old;
    int grip;
    CPoint2D p;
    // Zero for primary grips, and for a handle whose index is not in the grip list.
    CPoint2D d;
    // Taken from the view for secondary grips; primary grips pass 0.
    int polylineThreshold;
    const CGripFeedback& feedback;
    CGripSnapshot& snapshot;
};

// True when the entity was edited and its new shape must be checked; false
// when the step was refused or put back already.
using GripMove = bool (*)(const GripStep&);

// The angle keeps the sign of the sweep here, unlike in RadiusStatus; only the length is made
// positive. Radius 10 and sweep -pi/2 show as -90.00 and 15.71.
void ReportArc(const CGripFeedback& feedback, double radius, double sweep, double chord)
{
    if (feedback.status)
        *feedback.status = FormatArcStatus(radius, sweep * kRadToDeg, chord, std::fabs(radius * sweep));
}

// --- Primary grips

bool MoveLineEnd(const GripStep& s)
{
    CPoint2D ends[2];
    s.before.GetEndPointRec(0, ends[0], s.old);
    s.before.GetEndPointRec(1, ends[1], s.old);
    const int moved = s.grip == 0 ? 0 : 1;
    const CPoint2D& other = ends[1 - moved];
    // Within the tolerance of the fixed end on both axes, the dragged end keeps its old place, so
    // the drag cannot collapse the line to a point. The line is still rebuilt from its old ends.
    if (std::fabs(s.p.x - other.x) > kLengthTolMm || std::fabs(s.p.y - other.y) > kLengthTolMm)
        ends[moved] = s.p;
    s.entity.SetLine(ends[0], ends[1], s.entity.GetKind());
    s.snapshot.KeepFlags();
    s.feedback.SetAnchor(other);
    return true;
}

bool MoveArcEnd(const GripStep& s)
{
    CLineArc span;
    CPoint2D start, end;
    if (s.grip > 1 || !s.before.GetSegment(span, 0, true, s.old) || !s.before.GetEndPointRec(0, start, s.old) ||
        !s.before.GetEndPointRec(1, end, s.old))
        return false;
    // Start, middle and end determine the arc. Holding the middle while one end moves lets radius
    // and sweep adapt to the new end.
    const CPoint2D middle = StoredMiddle(s.feedback.state, true, CPoint2D(span.m_midX, span.m_midY));
    (s.grip == 0 ? start : end) = s.p;
    double radius = 0.0, sweep = 0.0, chord = 0.0;
    // Three points in a straight line define no circle, so the rebuild can fail. The entity is
    // then put back, and false keeps RunGripStep from checking it again.
    if (!s.entity.SetArcThroughPoints(start, middle, end, &radius, &sweep, &chord)) {
        s.snapshot.Restore(s.feedback);
        return false;
    }
    s.snapshot.KeepFlags();
    ReportArc(s.feedback, radius, sweep, chord);
    return true;
}

bool MoveCircleQuadrant(const GripStep& s)
{
    CPoint2D c;
    if (!s.before.GetSegmentCentre(0, c))
        return false;
    // The new radius is the distance from the old centre to the target: centre (1, 1) and p (4, 5)
    // give 5.
    if (!s.entity.MakeCircle(c, std::hypot(s.p.x - c.x, s.p.y - c.y), nullptr)) {
        s.snapshot.Restore(s.feedback);
        return false;
    }
    s.snapshot.KeepFlags();
    s.feedback.SetAnchor(c);
    if (s.feedback.reference)
        *s.feedback.reference = c;
    return true;
}

bool MovePolylineVertex(const GripStep& s)
{
    return MovePathVertex(s.entity, s.grip, s.p, s.feedback, s.snapshot);
}

bool MoveSmartShapeCorner(const GripStep& s)
{
    MoveSmartShapeGrip(s.entity, s.grip, s.p);
    return true;
}

bool MovePrintAreaGrip(const GripStep& s)
{
    MovePrintAreaCorner(s.entity, s.grip, s.p);
    return true;
}

// A control point may not fall onto its neighbours or the last point.
bool MoveSplinePoint(const GripStep& s)
{
    const CCurveSplineData* spline = s.before.GetSplineData();
    if (!spline || s.grip >= spline->m_points.GetSize())
        return false;
    // A copy is edited, because before must keep the old points.
    CPointArray points(spline->m_points);
    const int last = points.GetSize() - 1;
    const int i = s.grip;
    const double tol = s.entity.GetTolerance();
    const auto near = [&](int k) { return std::hypot(points.GetAt(k)->x - s.p.x, points.GetAt(k)->y - s.p.y) < tol; };
    // Tested against the target before anything is edited, so a refused position leaves the entity
    // untouched. The tolerance is the entity's own, not kLengthTolMm.
    if ((i > 0 && near(i - 1)) || (i == 0 && last >= 1 && near(1)) || (i != last && near(last)))
        return false;
    points.GetAt(i)->x = s.p.x;
    points.GetAt(i)->y = s.p.y;
    // The end tangents go in unchanged; moving a point does not turn them.
    RebuildSpline(s.entity, *spline, points, spline->m_startTangentX, spline->m_startTangentY, spline->m_endTangentX,
                  spline->m_endTangentY);
    s.snapshot.KeepFlags();
    return true;
}

bool MoveEllipseAxisEnd(const GripStep& s)
{
    CPoint2D c;
    double a = 0.0, b = 0.0, rotation = 0.0;
    if (s.grip > 3 || !GetEllipseAxes(s.before, c, a, b, rotation))
        return false;
    // Even grips set a and odd grips set b to this distance, and the rotation stays, so the axis
    // follows the pointer in length but not in direction. A target 3 across and 4 up from the
    // centre gives 5. At the centre the axis would vanish, hence the tolerance.
    const double distance = std::hypot(s.p.x - c.x, s.p.y - c.y);
    if (!(distance > kLengthTolMm)) {
        s.snapshot.Restore(s.feedback);
        return false;
    }
    (s.grip % 2 == 0 ? a : b) = distance;
    const auto* arc = s.before.GetKindDataAs<CCurveEllipseArcData>();
    RebuildEllipse(s.entity, s.entity.GetKind() == CTLXCurve::kEllipticalArc ? arc : nullptr, c, a, b, rotation,
                   arc ? arc->m_startAngle : 0.0, arc ? arc->m_endAngle : 0.0);
    s.snapshot.KeepFlags();
    SetRubberBand(s.feedback, c, s.p);
    s.feedback.SetAnchor(c);
    return true;
}

bool MovePoint(const GripStep& s)
{
    CTLXCurve::PointRecord point;
    // SetPoint takes a complete record, so a property that is not copied from before would not
    // carry over to the moved point.
    point.x = s.p.x;
    point.y = s.p.y;
    point.style = s.before.GetPointStyle();
    point.sizeMode = s.before.GetPointSizeMode();
    point.size = s.before.GetPointSize();
    point.label = s.before.GetPointLabel();
    if (const auto* data = s.before.GetKindDataAs<CCurvePointData>())
        point.rotation = data->m_rotation;
    s.entity.SetPoint(point);
    s.snapshot.KeepFlags();
    if (s.feedback.reference)
        SetRubberBand(s.feedback, *s.feedback.reference, s.p);
    return true;
}

bool MoveRegionVertex(const GripStep& s)
{
    MoveRegionGrip(s.entity, s.grip, s.p, s.feedback, s.snapshot);
    return true;
}

bool MoveTextInsertion(const GripStep& s)
{
    // The pointer leads into before, so the old text and style stay readable while SetText
    // rebuilds the entity.
    if (const auto* text = s.before.GetKindDataAs<CCurveTextData>()) {
        s.entity.SetText(text->m_text, s.p, text->m_rotation, text->m_width, text->m_style.m_height,
                         text->m_alignment, text->m_style);
        s.snapshot.KeepFlags();
    }
    return true;
}

bool MoveAttributeInsertion(const GripStep& s)
{
    if (const CCurveAttributeData* attribute = s.before.GetAttributeData()) {
        // The attribute data is replaced as a whole; starting from a copy keeps everything but the
        // insertion.
        CCurveAttributeData moved(*attribute);
        moved.m_insertion = s.p;
        s.entity.SetAttributeData(moved, attribute->m_style.m_height);
        s.snapshot.KeepFlags();
    }
    return true;
}

bool MoveBoxCornerGrip(const GripStep& s)
{
    MoveBoxCorner(s.entity, s.grip, s.p);
    return true;
}

// Any vertex but the anchor moves the whole frame.
bool MoveFrameVertex(const GripStep& s)
{
    CPointArray vertices;
    s.entity.GetVertexArray(vertices, s.entity.GetGeometry(1));
    // Grip 0 and indexes past the vertices do nothing. Otherwise the shift runs from the grabbed
    // vertex to the target: vertex (2, 3) and p (5, 3) move the frame by (3, 0).
    if (s.grip > 0 && s.grip < vertices.GetSize())
        s.entity.MoveBy(s.p.x - vertices.GetAt(s.grip)->x, s.p.y - vertices.GetAt(s.grip)->y);
    return true;
}

bool MoveReferenceInsertion(const GripStep& s)
{
    double rotation = 0.0;
    const CPoint2D at = GetReferenceInsertion(s.entity, rotation);
    s.entity.MoveBy(s.p.x - at.x, s.p.y - at.y);
    return true;
}

bool MoveDimensionDefinition(const GripStep& s)
{
    MoveDimensionGrip(s.entity, s.grip, s.p, s.feedback, s.snapshot);
    return true;
}

// Handlers for primary grips. RunGripStep skips a null handler, so a new kind needs an entry here
// before its grips do anything.
constexpr CKindTable<GripMove> kGripMoveByKind{{
    {{CTLXCurve::kLine, CTLXCurve::kConstructionLine, CTLXCurve::kRay}, MoveLineEnd},
    {{CTLXCurve::kArc}, MoveArcEnd},
    {{CTLXCurve::kCircle}, MoveCircleQuadrant},
    {{CTLXCurve::kPolyline, CTLXCurve::kTextPath}, MovePolylineVertex},
    {{CTLXCurve::kSmartShape}, MoveSmartShapeCorner},
    {{CTLXCurve::kPrintArea}, MovePrintAreaGrip},
    {{CTLXCurve::kSpline}, MoveSplinePoint},
    {{CTLXCurve::kEllipse, CTLXCurve::kEllipticalArc}, MoveEllipseAxisEnd},
    {{CTLXCurve::kPoint}, MovePoint},
    {{CTLXCurve::kRegion}, MoveRegionVertex},
    {{CTLXCurve::kText}, MoveTextInsertion},
    {{CTLXCurve::kAttribute}, MoveAttributeInsertion},
    {{CTLXCurve::kMetafileText, CTLXCurve::kRasterImage}, MoveBoxCornerGrip},
    {{CTLXCurve::kDimFrame}, MoveFrameVertex},
    {{CTLXCurve::kBlock, CTLXCurve::kXRef}, MoveReferenceInsertion},
    {{CTLXCurve::kDimLinear, CTLXCurve::kDimArcAngle, CTLXCurve::kDimOrdinate, CTLXCurve::kDimAngular,
      CTLXCurve::kDimRadial, CTLXCurve::kDimLeader},
     MoveDimensionDefinition},
}};

// --- Secondary grips

bool MoveWhole(const GripStep& s)
{
    s.entity.MoveBy(s.d.x, s.d.y);
    return true;
}

// The middle handle bends the arc through it; the centre handle moves the
// centre, the start following, the sweep kept.
bool MoveArcHandle(const GripStep& s)
{
    CLineArc span;
    CPoint2D start, end;
    if (s.grip > 1 || !s.before.GetSegment(span, 0, false, s.old) || !s.before.GetEndPointRec(0, start, s.old) ||
        !s.before.GetEndPointRec(1, end, s.old))
        return false;
    double radius = 0.0, sweep = 0.0, chord = 0.0;
    // For the centre handle the start is shifted by d along with the centre, so the radius stays
    // too. Centre (0, 0), start (5, 0) and p (2, 1) give d (2, 1), a start of (7, 1) and still
    // radius 5. This relies on d being measured from the old centre.
    const int built = s.grip == 0 ? s.entity.SetArcThroughPoints(start, s.p, end, &radius, &sweep, &chord)
                                  : s.entity.SetArcStartCentreSweep(CPoint2D(start.x + s.d.x, start.y + s.d.y), s.p,
                                                                    span.m_sweep, &radius, &sweep, &chord);
    if (!built) {
        s.snapshot.Restore(s.feedback);
        return false;
    }
    s.snapshot.KeepFlags();
    ReportArc(s.feedback, radius, sweep, chord);
    CPoint2D centre;
    // Asked of the rebuilt entity, because bending the arc through a new middle also moves its
    // centre.
    if (s.entity.GetSegmentCentre(0, centre))
        s.feedback.SetAnchor(centre);
    return true;
}

bool MoveCircleCentre(const GripStep& s)
{
    CPoint2D c, start;
    if (!s.before.GetSegmentCentre(0, c) || !s.before.GetEndPointRec(0, start, s.old))
        return false;
    // The radius is measured on the old circle, between its start point and its centre, so only
    // the position changes.
    s.entity.SetCircle(c.x + s.d.x, c.y + s.d.y, std::hypot(start.x - c.x, start.y - c.y));
    s.snapshot.KeepFlags();
    return true;
}

bool MovePathSpanHandle(const GripStep& s)
{
    MovePathSpan(s.entity, s.grip, s.d, s.polylineThreshold, s.feedback, s.snapshot);
    return true;
}

bool MoveRegionSpanHandle(const GripStep& s)
{
    MoveRegionSpan(s.entity, s.grip, s.d, s.polylineThreshold, s.feedback, s.snapshot);
    return true;
}

bool MoveBoxHandleGrip(const GripStep& s)
{
    MoveBoxHandle(s.entity, s.grip, s.p, s.d);
    return true;
}

// The tangent handles of a spline fitted with end tangents.
bool MoveSplineTangent(const GripStep& s)
{
    const CCurveSplineData* spline = s.before.GetSplineData();
    // Without a fit by end tangents there is nothing for these handles to change, and the step is
    // refused.
    if (!spline || s.grip > 1 || !spline->m_fitWithTangents)
        return false;
    double stx = spline->m_startTangentX, sty = spline->m_startTangentY;
    double etx = spline->m_endTangentX, ety = spline->m_endTangentY;
    // The drag counts against the start tangent but with the end tangent: with d (1, 0) a start
    // tangent (3, 0) becomes (2, 0), while an end tangent (3, 0) becomes (4, 0).
    if (s.grip == 0) {
        stx -= s.d.x;
        sty -= s.d.y;
    } else {
        etx += s.d.x;
        ety += s.d.y;
    }
    const CPointArray points(spline->m_points);
    RebuildSpline(s.entity, *spline, points, stx, sty, etx, ety);
    s.snapshot.KeepFlags();
    if (s.feedback.status) {
        // The angle shown is that of the reversed tangent vector: a tangent of (0, -1) reads as 90
        // degrees.
        const double tx = s.grip == 0 ? stx : etx;
        const double ty = s.grip == 0 ? sty : ety;
        *s.feedback.status = FormatSplineStatus(std::atan2(-ty, -tx) * kRadToDeg);
    }
    return true;
}

// Centre, the two rotation handles, and an arc's start and end angle.
bool MoveEllipseHandle(const GripStep& s)
{
    CPoint2D c;
    double a = 0.0, b = 0.0, rotation = 0.0;
    if (s.grip > 4 || !GetEllipseAxes(s.before, c, a, b, rotation))
        return false;
    // Null for a full ellipse, which makes RebuildEllipse choose that form.
    const auto* arc = s.entity.GetKind() == CTLXCurve::kEllipticalArc ? s.before.GetKindDataAs<CCurveEllipseArcData>()
                                                                       : nullptr;
    double start = arc ? arc->m_startAngle : 0.0;
    double end = arc ? arc->m_endAngle : 0.0;
    // Grip 0 moves the centre, 1 and 2 turn the ellipse towards the target, 3 and 4 set the start
    // and end of an arc. An arc whose b is not above 0 is refused there, because ParameterAngle
    // divides by b. On a full ellipse grips 3 and 4 leave the shape as it was, since
    // RebuildEllipse ignores the angles.
    if (s.grip == 0)
        c = s.p;
    else if (s.grip <= 2)
        rotation = std::atan2(s.p.y - c.y, s.p.x - c.x);
    else if (arc && !(b > 0.0))
        return false;
    else
        (s.grip == 3 ? start : end) = ParameterAngle(c, a, b, rotation, s.p);
    RebuildEllipse(s.entity, arc, c, a, b, rotation, start, end);
    s.snapshot.KeepFlags();
    SetRubberBand(s.feedback, c, s.p);
    s.feedback.SetAnchor(c);
    return true;
}

bool TurnPointLabel(const GripStep& s)
{
    // Only the stored rotation changes, to the direction from the point to the target; the
    // position is read from before and the entity is not rebuilt.
    if (auto* point = s.entity.GetKindDataAs<CCurvePointData>()) {
        CPoint2D at;
        s.before.GetEndPointRec(0, at, s.old);
        point->m_rotation = std::atan2(s.p.y - at.y, s.p.x - at.x);
        SetRubberBand(s.feedback, at, s.p);
    }
    return true;
}

// The angle handle turns the text and sets its width.
bool TurnText(const GripStep& s)
{
    if (const auto* text = s.before.GetKindDataAs<CCurveTextData>()) {
        // The distance from the insertion to the target becomes the width and its direction the
        // rotation: insertion (1, 1) and p (4, 5) give width 5 at about 53.13 degrees. Too close
        // to the insertion neither is usable, so the step is refused.
        const double length = std::hypot(s.p.x - text->m_insertion.x, s.p.y - text->m_insertion.y);
        if (!(length > kLengthTolMm))
            return false;
        const double angle = std::atan2(s.p.y - text->m_insertion.y, s.p.x - text->m_insertion.x);
        s.entity.SetText(text->m_text, text->m_insertion, angle, length, text->m_style.m_height, text->m_alignment,
                         text->m_style);
        s.snapshot.KeepFlags();
    }
    return true;
}

bool TurnAttribute(const GripStep& s)
{
    if (const CCurveAttributeData* attribute = s.before.GetAttributeData()) {
        const double length = std::hypot(s.p.x - attribute->m_insertion.x, s.p.y - attribute->m_insertion.y);
        if (!(length > kLengthTolMm))
            return false;
        // Rotation and width change together on a copy, which then replaces the attribute data as
        // a whole.
        CCurveAttributeData turned(*attribute);
        turned.m_rotation = std::atan2(s.p.y - attribute->m_insertion.y, s.p.x - attribute->m_insertion.x);
        turned.m_width = length;
        s.entity.SetAttributeData(turned, attribute->m_style.m_height);
        s.snapshot.KeepFlags();
    }
    return true;
}

bool TurnReference(const GripStep& s)
{
    double rotation = 0.0;
    const CPoint2D at = GetReferenceInsertion(s.entity, rotation);
    // Rotate takes a relative angle, so the present rotation is subtracted: a reference at 30
    // degrees with the target at 90 turns by 60.
    s.entity.Rotate(at, std::atan2(s.p.y - at.y, s.p.x - at.x) - rotation);
    return true;
}

bool MoveDimensionHandleGrip(const GripStep& s)
{
    MoveDimensionHandle(s.entity, s.grip, s.p, s.d, s.feedback, s.snapshot);
    return true;
}

// Handlers for secondary grips. Print areas have no entry, so their secondary grips do nothing,
// and dimension frames go to the dimension handler here although their primary grips have a
// handler of their own.
constexpr CKindTable<GripMove> kHandleMoveByKind{{
    {{CTLXCurve::kLine, CTLXCurve::kConstructionLine, CTLXCurve::kRay, CTLXCurve::kSmartShape}, MoveWhole},
    {{CTLXCurve::kArc}, MoveArcHandle},
    {{CTLXCurve::kCircle}, MoveCircleCentre},
    {{CTLXCurve::kPolyline, CTLXCurve::kTextPath}, MovePathSpanHandle},
    {{CTLXCurve::kRegion}, MoveRegionSpanHandle},
    {{CTLXCurve::kMetafileText, CTLXCurve::kRasterImage}, MoveBoxHandleGrip},
    {{CTLXCurve::kSpline}, MoveSplineTangent},
    {{CTLXCurve::kEllipse, CTLXCurve::kEllipticalArc}, MoveEllipseHandle},
    {{CTLXCurve::kPoint}, TurnPointLabel},
    {{CTLXCurve::kText}, TurnText},
    {{CTLXCurve::kAttribute}, TurnAttribute},
    {{CTLXCurve::kBlock, CTLXCurve::kXRef}, TurnReference},
    {{CTLXCurve::kDimLinear, CTLXCurve::kDimArcAngle, CTLXCurve::kDimOrdinate, CTLXCurve::kDimAngular,
      CTLXCurve::kDimRadial, CTLXCurve::kDimFrame, CTLXCurve::kDimLeader},
     MoveDimensionHandleGrip},
}};

// One step through the kind's handler; a shape that overflowed is put back.
void RunGripStep(const CKindTable<GripMove>& table, const GripStep& step)
{
    // The order of the tests matters: without a handler, or after false, the extents are not
    // examined and nothing is restored here. Only a shape the handler reports as edited is
    // checked.
    const GripMove move = table.Find(step.entity.GetKind());
    if (move && move(step) && !HasFiniteShape(step.entity))
        step.snapshot.Restore(step.feedback);
}

} // namespace

// --- Drag state --------------------------------------------------------------

CGripDragState::Slot* CGripDragState::Current()
{
    // Null while no slot is selected or the index is past the slots; the four functions below rely
    // on this range check.
    return m_current >= 0 && m_current < GetSlotCount() ? &m_slots[m_current] : nullptr;
}

// The pointer is returned even while valid is false, so a caller can fill the point and then call
// MarkFirstSpanPoint. It must look at valid before reading, and at null when there is no current
// slot.
CPoint2D* CGripDragState::GetFirstSpanPoint(bool& valid)
{
    Slot* slot = Current();
    valid = slot && slot->firstValid;
    return slot ? &slot->first : nullptr;
}

CPoint2D* CGripDragState::GetSecondSpanPoint(bool& valid)
{
    Slot* slot = Current();
    valid = slot && slot->secondValid;
    return slot ? &slot->second : nullptr;
}

void CGripDragState::MarkFirstSpanPoint()
{
    if (Slot* slot = Current())
        slot->firstValid = true;
}

void CGripDragState::MarkSecondSpanPoint()
{
    if (Slot* slot = Current())
        slot->secondValid = true;
}

// --- Status texts --------------------------------------------------------------

CString FormatArcStatus(double radius, double sweepDegrees, double chord, double length)
{
    return Format(IDS_ARC_STATUS, {radius, sweepDegrees, chord, length});
}

CString FormatSplineStatus(double tangentDegrees)
{
    return Format(IDS_SPLINE_STATUS, {tangentDegrees});
}

CString GripShapeRefusedStatus()
{
    // This text is loaded without Format, so it has to make sure of the registration itself.
    RegisterStatusTexts();
    return LoadResString(IDS_GRIP_SHAPE_REFUSED);
}

// --- Moves -----------------------------------------------------------------------

void DragGrip(CTLXCurve& entity, double x, double y, int primary, int secondary, const CGripView& view,
              const CGripFeedback& feedback)
{
    // Non-finite coordinates are refused before any change, because they would spread into the
    // geometry.
    if (!entity.GetGeometry(1) || !std::isfinite(x) || !std::isfinite(y))
        return;
    // The primary grip goes first, so the secondary step takes its handles and its snapshot from
    // the entity as already changed. A negative index skips its step.
    MoveGrip(entity, x, y, primary, feedback);
    MoveSecondaryGrip(entity, x, y, secondary, view, feedback);
    // Data derived from the old shape is dropped once for both steps, and also when a step was
    // refused.
    entity.FreeApproximation();
    entity.SetGeometryChanged(true);
    entity.InvalidateCaches();
}

void MoveGrip(CTLXCurve& entity, double x, double y, int primary, const CGripFeedback& feedback)
{
    if (primary < 0 || !entity.GetGeometry(1) || !std::isfinite(x) || !std::isfinite(y))
        return;
    CGripSnapshot snapshot(entity);
    CTLXCurve& before = snapshot.Before();
    // Primary handlers work from the absolute target, so offset and threshold are passed as zero.
    RunGripStep(kGripMoveByKind, {entity, before, before.GetGeometry(1), primary, CPoint2D(x, y), CPoint2D(0, 0), 0,
                                  feedback, snapshot});
}

void MoveSecondaryGrip(CTLXCurve& entity, double x, double y, int secondary, const CGripView& view,
                       const CGripFeedback& feedback)
{
    if (secondary < 0 || !entity.GetGeometry(1) || !std::isfinite(x) || !std::isfinite(y))
        return;
    // The handles depend on the view, and this call has to come before the list is read, so that
    // the index refers to the handles of this view.
    GetViewGripPoints(entity, view);
    const CPointArray& handles = entity.GetGripPoints();
    const CPoint2D p(x, y);
    // Offset from the handle's place before the step: handle (10, 10) and p (13, 14) give (3, 4).
    // An index past the list gives zero, so handlers that move by d leave the entity in place.
    const CPoint2D d = secondary < handles.GetSize()
                           ? CPoint2D(p.x - handles.GetAt(secondary)->x, p.y - handles.GetAt(secondary)->y)
                           : CPoint2D(0, 0);
    CGripSnapshot snapshot(entity);
    CTLXCurve& before = snapshot.Before();
    RunGripStep(kHandleMoveByKind,
                {entity, before, before.GetGeometry(1), secondary, p, d, view.polylineThreshold, feedback, snapshot});
}

int DragArcRadius(CTLXCurve& entity, double x, double y, int radiusGrip, const CGripFeedback& feedback)
{
    CLineArc span;
    if (radiusGrip < 0 || entity.GetKind() != CTLXCurve::kArc || !std::isfinite(x) || !std::isfinite(y) ||
        !entity.GetSegment(span, 0, false, entity.GetGeometry(1)) || !span.IsArc())
        return 0;
    // The pointer sets just the radius, as its distance from the centre; its direction plays no
    // part.
    const double r = std::hypot(x - span.m_centreX, y - span.m_centreY);
    // Nothing has been edited yet, so a refusal needs the status text but no restore.
    if (!(r > kLengthTolMm)) {
        if (feedback.status)
            *feedback.status = GripShapeRefusedStatus();
        return 0;
    }
    CGripSnapshot snapshot(entity);
    // The arc is built anew as a path of one span with the old centre, start angle and sweep.
    // Centre (0, 0), start angle 0 and r 5 put the start at (5, 0). The sweep goes in as a
    // magnitude, with its direction passed separately.
    entity.BeginPolyline(span.m_centreX + r * std::cos(span.m_startAngle), span.m_centreY + r * std::sin(span.m_startAngle));
    entity.AppendArcSpan(span.m_centreX, span.m_centreY, r, span.m_startAngle, std::fabs(span.m_sweep),
                         span.GetDirection(), false);
    // The path is handed over with the kind given as kArc, so the entity remains an arc and does
    // not become a polyline.
    entity.SetGeometry(entity.DetachGeometry(), false, CTLXCurve::kArc);
    snapshot.KeepFlags();
    // This function does not pass through RunGripStep, so it makes the overflow check itself,
    // before any feedback is given.
    if (!HasFiniteShape(entity)) {
        snapshot.Restore(feedback);
        return 0;
    }
    const CPoint2D c(span.m_centreX, span.m_centreY);
    feedback.SetAnchor(c);
    if (feedback.reference)
        *feedback.reference = c;
    // Called after the rebuild, so the figures describe the new arc.
    RadiusStatus(entity, feedback);
    return 1;
}
