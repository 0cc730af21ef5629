// Moving an end of a curve to a point along its own course, the fillet arc
// between two entities, and fillets at the corners of polylines.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/ArcSpanRecord.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/SegmentPolyline.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

double Distance(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The point of the circle nearest to p; false when p is its centre.
bool NearestOnCircle(double cx, double cy, double r, const CPoint2D& p, GK_POINT& out)
{
    const double d = std::hypot(p.x - cx, p.y - cy);
    // Near the centre no direction is defined and the division below would fail. Otherwise, with
    // centre (0, 0) and radius 5, the point (6, 8) lies at distance 10 and gives (3, 4).
    if (d < kDirectionLengthMm)
        return false;
    out = GK_POINT{cx + r * (p.x - cx) / d, cy + r * (p.y - cy) / d};
    return true;
}

// Moves the start and leaves the end in place. On an arc the end angle is worked out before the
// start angle changes, and the sweep keeps its sense: a quarter turn from 0 whose start moves to
// pi / 4 keeps a sweep of pi / 4.
void SetSegmentStart(CLineArc& s, double x, double y)
{
    s.m_startX = x;
    s.m_startY = y;
    if (s.IsArc()) {
        const double endAngle = s.m_startAngle + s.m_sweep;
        s.m_startAngle = std::atan2(y - s.m_centreY, x - s.m_centreX);
        s.m_sweep = SweepBetween(s.m_startAngle, endAngle, s.m_sweep >= 0.0);
    }
}

// The start angle stays, so only the sweep has to follow the new end.
void SetSegmentEnd(CLineArc& s, double x, double y)
{
    s.m_endX = x;
    s.m_endY = y;
    if (s.IsArc())
        s.m_sweep = SweepBetween(s.m_startAngle, std::atan2(y - s.m_centreY, x - s.m_centreX),
                                 s.m_sweep >= 0.0);
}

int ExtendLine(CTLXCurve& line, const CPoint2D& t, bool atEnd)
{
    CPoint2D start, end;
    if (!line.GetEndPointRec(0, start, line.GetGeometry(1)) ||
        !line.GetEndPointRec(1, end, line.GetGeometry(1)))
        return 0;
    const double length = Distance(start, end);
    if (length < kLengthTolMm)
        return 0;
    const CPoint2D& fixed = atEnd ? start : end;
    const CPoint2D& moved = atEnd ? end : start;
    // The new length is the distance from the fixed end to the target, laid along the line. For a
    // line from (0, 0) to (10, 0) the target (12, 5) lies 13 away and moves the end to (13, 0).
    // The factor is never negative, so the line cannot flip over.
    const double k = Distance(fixed, t) / length;
    const CPoint2D newEnd(fixed.x + (moved.x - fixed.x) * k, fixed.y + (moved.y - fixed.y) * k);
    if (atEnd)
        line.SetLine(start, newEnd, CTLXCurve::kLine);
    else
        line.SetLine(newEnd, end, CTLXCurve::kLine);
    return 1;
}

int ExtendArc(CTLXCurve& arc, const CPoint2D& t, bool atEnd)
{
    ArcSpanRecord a;
    GK_POINT nearest{};
    if (!ReadArcSpanRecord(arc.GetGeometry(1), a) ||
        !NearestOnCircle(a.centre.x, a.centre.y, a.radius, t, nearest))
        return 0;
    // The target is drawn onto the arc's circle and replaces one end. The other end, the radius
    // and the sense of rotation stay: a counterclockwise arc from 0 to pi / 2 with its end moved
    // to pi gets a sweep of pi.
    const GK_POINT& s = atEnd ? a.start : nearest;
    const GK_POINT& e = atEnd ? nearest : a.end;
    const double startAngle = std::atan2(s.y - a.centre.y, s.x - a.centre.x);
    const double endAngle = std::atan2(e.y - a.centre.y, e.x - a.centre.x);
    arc.SetArc(CPoint2D(a.centre.x, a.centre.y), a.radius, startAngle,
               SweepBetween(startAngle, endAngle, a.counterClockwise), a.counterClockwise ? 1 : -1);
    return 1;
}

// Cuts the polyline at the foot on the span: the part after it (atEnd) or
// before it goes.
int CutPolylineAt(CTLXCurve& polyline, const CLineArcArray& segments, int span, const CPoint2D& foot,
                  bool atEnd)
{
    if (span < 0 || span >= segments.GetSize())
        return 0;
    CLineArcArray kept;
    // With five spans and the foot on span 2, cutting at the end keeps spans 0 to 2 and cutting at
    // the start keeps 2 to 4. The span holding the foot stays in both cases and is then shortened
    // to it.
    const int first = atEnd ? 0 : span;
    const int last = atEnd ? span : segments.GetSize() - 1;
    for (int i = first; i <= last; ++i)
        kept.Add(*segments.GetAt(i));
    if (atEnd)
        SetSegmentEnd(*kept.GetAt(kept.GetSize() - 1), foot.x, foot.y);
    else
        SetSegmentStart(*kept.GetAt(0), foot.x, foot.y);
    RebuildPolylineFromSegments(polyline, kept);
    return 1;
}

int ExtendPolyline(CTLXCurve& polyline, const CPoint2D& t, bool atEnd)
{
    CLineArcArray segments;
    if (polyline.GetSegmentList(segments, false, polyline.GetGeometry(1)) == 0)
        return 0;
    int32_t span = 0;
    double param = 0.0;
    CPoint2D foot;
    // A target on the polyline, within its tolerance, shortens it there. Anywhere else the first
    // or last span is carried on along its own line or circle.
    if (polyline.ProjectPoint(span, param, t.x, t.y, &foot, polyline.GetGeometry(1)) &&
        Distance(foot, t) < polyline.GetTolerance())
        return CutPolylineAt(polyline, segments, span, foot, atEnd);

    CLineArc& s = *segments.GetAt(atEnd ? segments.GetSize() - 1 : 0);
    if (s.IsArc()) {
        GK_POINT nearest{};
        if (!NearestOnCircle(s.m_centreX, s.m_centreY, s.m_radius, t, nearest))
            return 0;
        if (atEnd)
            SetSegmentEnd(s, nearest.x, nearest.y);
        else
            SetSegmentStart(s, nearest.x, nearest.y);
        RebuildPolylineFromSegments(polyline, segments);
        return 1;
    }
    const double length = std::hypot(s.m_endX - s.m_startX, s.m_endY - s.m_startY);
    if (length < kLengthTolMm)
        return 0;
    const double ux = (s.m_endX - s.m_startX) / length;
    const double uy = (s.m_endY - s.m_startY) / length;
    if (atEnd) {
        // The old end vertex stays; the new one follows along the span.
        const double reach = std::hypot(t.x - s.m_startX, t.y - s.m_startY);
        // A last span from (0, 0) to (10, 0) with the target (13, 0) gains the vertex (13, 0)
        // behind (10, 0).
        polyline.AppendVertex(s.m_startX + ux * reach, s.m_startY + uy * reach);
        return 1;
    }
    const double reach = std::hypot(t.x - s.m_endX, t.y - s.m_endY);
    // At the start no vertex is added: the first span itself is stretched or shortened, measured
    // from its fixed end.
    SetSegmentStart(s, s.m_endX - ux * reach, s.m_endY - uy * reach);
    RebuildPolylineFromSegments(polyline, segments);
    return 1;
}

int ExtendEllipticalArc(CTLXCurve& arc, const CPoint2D& t, bool atEnd)
{
    GK_CURVE* ellipse = arc.GetGeometry(1);
    const auto* data = arc.GetKindDataAs<CCurveEllipseArcData>();
    GK_POINT c{};
    double a = 0.0, b = 0.0, rotation = 0.0;
    const GK_POINT target{t.x, t.y};
    GK_POINT nearest{};
    if (!data || !ellipse || !gk_ellipse_get(ellipse, &c, &a, &b, &rotation) ||
        std::fabs(b) < kLengthTolMm || !gk_curve_project_point(ellipse, &target, nullptr, &nearest))
        return 0;
    // The polar angle of the foot, measured from the ellipse's own axis. The arc's limits are
    // ellipse parameters, which differ from polar angles unless both radii are equal, hence the
    // conversion below.
    const double theta = std::atan2(nearest.y - c.y, nearest.x - c.x) - rotation;
    // Tangents relate as tan(param) = tan(theta) * a / b, but the arctangent loses the half turn.
    // With a = 10, b = 5 and theta = 2.356 it gives -1.107; adding pi makes 2.034, on the same
    // side as theta.
    double param = std::atan2(std::tan(theta) * a / b, 1.0);
    // atan2 answers within a half turn of theta: two steps at most.
    for (int i = 0; i < 4 && std::fabs(param - theta) > 1.570796326794897; ++i)
        param += param < theta ? kPi : -kPi;
    const double start = atEnd ? data->m_startAngle : param;
    const double end = atEnd ? param : data->m_endAngle;
    arc.SetEllipticalArc(c.x, c.y, a, b, rotation, start, end, true, true);
    return 1;
}

// Every crossing of the two records; unbounded tells the library to take
// lines whole and arcs as their circles.
void Intersections(const GK_CURVE* a, const GK_CURVE* b, bool unbounded, CPointArray& out)
{
    const GkIntersectionList list(gk_list_new());
    if (!a || !b || !list)
        return;
    if (unbounded)
        gk_curve_intersect_general(a, b, list.get());
    else
        gk_curve_intersect_list(a, b, list.get());
    for (GK_NODE* node = gk_list_first(list.get()); node; node = gk_node_next(node)) {
        const auto* hit = static_cast<const GK_INTERSECTION*>(gk_node_data(node));
        out.AddXY(hit->point.x, hit->point.y);
    }
}

// Which end of the entity moves to the corner: 0 the start, 1 the end.
int MoveEndFlag(CTLXCurve& entity, const CPoint2D& corner, double pickParam)
{
    CPoint2D start, end;
    entity.GetEndPointRec(0, start);
    entity.GetEndPointRec(1, end);
    // A corner already at one end settles the choice without looking at the pick.
    if (Distance(corner, start) < kLengthTolMm)
        return 0;
    if (Distance(corner, end) < kLengthTolMm)
        return 1;
    int32_t span = 0;
    double param = 0.0;
    CPoint2D foot;
    // The corner lies on the entity, so the picked side must survive. On a line picked at 3 with
    // the corner at 7, the end moves and the stretch from the start to 7 remains.
    if (entity.ProjectPoint(span, param, corner.x, corner.y, &foot) && Distance(foot, corner) < kLengthTolMm)
        return param > pickParam ? 1 : 0;
    // The corner is off the entity: the nearer end reaches out to it, and a tie goes to the end.
    return Distance(corner, start) >= Distance(corner, end) ? 1 : 0;
}

// The copy that the fillet works on: a polyline with its straight chains
// refitted within half the tolerance, any other curve reaching the corner.
void PrepareFilletCopy(CTLXCurve& copy, CTLXCurve& source, const CPoint2D& corner, int moveEnd)
{
    // The fillet is computed on copies, so ComputeFillet leaves both source entities unchanged.
    copy.CopyFrom(source);
    if (copy.GetKind() == CTLXCurve::kPolyline)
        copy.RebuildSpans(copy.GetTolerance() / 2.0);
    else
        copy.ExtendToPoint(corner.x, corner.y, moveEnd);
}

// The pieces of an offset polyline, their straight chains refitted as the
// copy itself was.
void ReapproximatePieces(CTLXCurves& pieces, double tolerance)
{
    for (int i = 0; i < pieces.GetCount(); ++i) {
        CTLXCurve& piece = *pieces.GetItem(i);
        CTLXCurve fresh(-1, tolerance);
        // A piece that cannot be refitted stays as the offset made it.
        if (fresh.ReapproximatePolyline(piece, -1.0))
            piece.CopyFrom(fresh);
    }
}

// False for an empty array, in which case out is left as it was.
bool NearestTo(const CPointArray& points, const CPoint2D& m, CPoint2D& out)
{
    return points.GetSize() > 0 && points.FindNearest(m.x, m.y, out) >= 0;
}

} // namespace

// Moves the start or end of a line, arc, polyline or elliptical arc to the place its own course
// reaches for the point. Only atEnd == 1 means the end; every other value moves the start.
int CTLXCurve::ExtendToPoint(double x, double y, int atEnd)
{
    if (m_kind != kLine && m_kind != kArc && m_kind != kPolyline && m_kind != kEllipticalArc)
        return 0;
    // The line and arc setters start from a cleared entity.
    std::unique_ptr<CCurveCamData> cam = std::move(m_camData);
    const uint16_t flags = GetFlags();
    const int16_t eraseStamp = m_eraseStamp;
    const CPoint2D t(x, y);
    const bool toEnd = atEnd == 1;
    int changed = 0;
    switch (m_kind) {
    case kLine: changed = ExtendLine(*this, t, toEnd); break;
    case kArc: changed = ExtendArc(*this, t, toEnd); break;
    case kPolyline: changed = ExtendPolyline(*this, t, toEnd); break;
    default: changed = ExtendEllipticalArc(*this, t, toEnd); break;
    }
    // Restored on failure as well as on success, since the data was moved out, not copied.
    m_camData = std::move(cam);
    RestoreFlags(flags);
    m_eraseStamp = eraseStamp;
    // Marked last, after the old flags are back, and only when a helper really changed the curve.
    if (changed)
        SetGeometryChanged(true);
    return changed;
}

int CTLXCurve::CanFillet() const
{
    // The kinds accepted are open curves with two ends to move; circles and full ellipses are
    // turned down.
    switch (m_kind) {
    case kLine:
    case kArc:
    case kPolyline:
    case kSpline:
    case kEllipticalArc:
        return 1;
    default:
        return 0;
    }
}

// Works out a fillet without applying it: the corner, the end each entity should move, the centre
// and the two tangent points. The picks in the request are replaced by their feet on the entities,
// even if a later step fails. The other entity is not tested with CanFillet() here, only for its
// end points.
int CTLXCurve::ComputeFillet(FilletRequest& request)
{
    CTLXCurve* other = request.other;
    CPoint2D ends[4];
    if (!CanFillet() || !other || !GetEndPointRec(0, ends[0]) || !GetEndPointRec(1, ends[1]) ||
        !other->GetEndPointRec(0, ends[2]) || !other->GetEndPointRec(1, ends[3]))
        return 0;
    int32_t span = 0;
    double pickParamA = 0.0, pickParamB = 0.0;
    CPoint2D pickA, pickB;
    if (!ProjectPoint(span, pickParamA, request.pickA.x, request.pickA.y, &pickA) ||
        !other->ProjectPoint(span, pickParamB, request.pickB.x, request.pickB.y, &pickB))
        return 0;
    request.pickA = pickA;
    request.pickB = pickB;
    // The midpoint between the picks decides among several candidates at each stage: corner,
    // centre and tangent points. Picks close to the wanted corner therefore select the right
    // solution.
    const CPoint2D m((pickA.x + pickB.x) / 2.0, (pickA.y + pickB.y) / 2.0);

    CPointArray corners;
    // Taken unbounded, so two lines that stop short of each other still have a corner.
    Intersections(GetGeometry(0), other->GetGeometry(0), true, corners);
    CPoint2D corner;
    if (!NearestTo(corners, m, corner))
        return 0;
    request.corner = corner;
    request.moveEndA = MoveEndFlag(*this, corner, pickParamA);
    request.moveEndB = MoveEndFlag(*other, corner, pickParamB);

    // A radius below the tolerance asks for a sharp corner. That is a success with the fillet
    // flags at 0 and all points on the corner, so callers must read the flags as well as the
    // result.
    if (request.radius < m_tolerance) {
        request.filletA = request.filletB = 0;
        request.centre = request.tangentA = request.tangentB = corner;
        return 1;
    }

    CTLXCurve copyA(-1, m_tolerance), copyB(-1, m_tolerance);
    PrepareFilletCopy(copyA, *this, corner, request.moveEndA);
    PrepareFilletCopy(copyB, *other, corner, request.moveEndB);
    CTLXCurves offsetsA, offsetsB;
    // The centre lies one radius from both curves, so it is a crossing of their offsets. Both
    // sides are offset because the side facing the fillet is not known yet. For lines along the
    // axes, radius 2 and picks (10, 0) and (0, 10), the offsets y = 2 and x = 2 meet in (2, 2).
    for (double side : {1.0, -1.0}) {
        copyA.OffsetInto(offsetsA, side * request.radius, false);
        copyB.OffsetInto(offsetsB, side * request.radius, false);
    }
    if (copyA.GetKind() == kPolyline)
        ReapproximatePieces(offsetsA, m_tolerance);
    if (copyB.GetKind() == kPolyline)
        ReapproximatePieces(offsetsB, m_tolerance);
    CPointArray centres;
    for (int i = 0; i < offsetsA.GetCount(); ++i)
        for (int j = 0; j < offsetsB.GetCount(); ++j)
            Intersections(offsetsA.GetItem(i)->GetGeometry(0), offsetsB.GetItem(j)->GetGeometry(0),
                          false, centres);
    CPoint2D centre;
    if (!NearestTo(centres, m, centre))
        return 0;

    CTLXCurve circle(-1, m_tolerance);
    // The exact circle would only touch the curves, and rounding could lose the contact. The
    // slightly larger one crosses each in points close to the tangent point, and the one nearest
    // the picks is kept.
    circle.SetCircle(centre.x, centre.y, request.radius + kLengthTolMm);
    CPointArray onA, onB;
    Intersections(circle.GetGeometry(1), copyA.GetGeometry(0), false, onA);
    Intersections(circle.GetGeometry(1), copyB.GetGeometry(0), false, onB);
    CPoint2D tangentA, tangentB;
    double param = 0.0;
    if (!NearestTo(onA, m, tangentA) || !NearestTo(onB, m, tangentB) ||
        !copyA.ProjectPoint(span, param, tangentA.x, tangentA.y, nullptr) ||
        !copyB.ProjectPoint(span, param, tangentB.x, tangentB.y, nullptr))
        return 0;
    // Centre, tangent points and flags are filled in only once every check has passed.
    request.centre = centre;
    request.tangentA = tangentA;
    request.tangentB = tangentB;
    request.filletA = request.filletB = 1;
    return 1;
}

// Rounds the corner between a span and the one after it by trimming both and inserting an arc. The
// span list is edited only after the last check, so a return of 0 leaves it untouched.
int CTLXCurve::FilletPolylineCorner(CLineArcArray& spans, int index, double radius)
{
    const int count = spans.GetSize();
    if (m_kind != kPolyline || index < 0 || index >= count)
        return 0;
    // The last span pairs with span 0, the corner where a closed outline meets itself. A single
    // span would pair with itself and is refused below.
    const int next = index + 1 < count ? index + 1 : 0;
    CLineArc& first = *spans.GetAt(index);
    CLineArc& second = *spans.GetAt(next);
    if (first.IsArc() || second.IsArc() || next == index)
        return 0;
    CTLXCurve lineA(-1, m_tolerance), lineB(-1, m_tolerance);
    lineA.SetLine(CPoint2D(first.m_startX, first.m_startY), CPoint2D(first.m_endX, first.m_endY),
                  kLine);
    lineB.SetLine(CPoint2D(second.m_startX, second.m_startY),
                  CPoint2D(second.m_endX, second.m_endY), kLine);
    if (lineA.GetKind() != kLine || lineB.GetKind() != kLine)
        return 0;
    FilletRequest request;
    request.other = &lineB;
    // The span midpoints serve as picks, which puts the fillet on the inner side of the corner.
    request.pickA = CPoint2D((first.m_startX + first.m_endX) / 2.0,
                             (first.m_startY + first.m_endY) / 2.0);
    request.pickB = CPoint2D((second.m_startX + second.m_endX) / 2.0,
                             (second.m_startY + second.m_endY) / 2.0);
    request.radius = radius;
    if (!lineA.ComputeFillet(request) ||
        Distance(request.tangentA, request.tangentB) < m_tolerance)
        return 0;
    CLineArc arc;
    const double startAngle =
        std::atan2(request.tangentA.y - request.centre.y, request.tangentA.x - request.centre.x);
    const double endAngle =
        std::atan2(request.tangentB.y - request.centre.y, request.tangentB.x - request.centre.x);
    // The fillet turns the way the corner turns.
    const double turn = (first.m_endX - first.m_startX) * (second.m_endY - second.m_startY) -
                        (first.m_endY - first.m_startY) * (second.m_endX - second.m_startX);
    CTLXCurve arcEntity(-1, m_tolerance);
    // The radius is measured to the tangent point and not taken from the request, because the
    // enlarged circle puts that point slightly farther out; the arc then starts exactly where the
    // first span ends.
    arcEntity.SetArc(request.centre, Distance(request.centre, request.tangentA), startAngle,
                     SweepBetween(startAngle, endAngle, turn > 0.0), turn > 0.0 ? 1 : -1);
    if (!arcEntity.GetSegment(arc, 0, true, arcEntity.GetGeometry(1)))
        return 0;
    first.m_endX = request.tangentA.x;
    first.m_endY = request.tangentA.y;
    second.m_startX = request.tangentB.x;
    second.m_startY = request.tangentB.y;
    // Both spans have a new end, so their stored midpoints must follow.
    first.UpdateMidpoint();
    second.UpdateMidpoint();
    // Comes last because inserting may move the array's items, after which first and second must
    // not be used. At the wrapped corner the arc becomes span 0, and every span from next onwards
    // moves up by one index.
    spans.InsertAt(next, arc);
    return 1;
}
