// Giving an entity its geometry: polylines built vertex by vertex and arc by
// arc, and whole records of every kind.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/CurveSplineData.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

GK_POINT ToGk(const CPoint2D& p)
{
    return GK_POINT{p.x, p.y};
}

// Arcs shorter than this are kept as their chord.
bool KeptAsArc(double radius, double sweep)
{
    // Either a length of 1 or a sweep of 0.1 is enough, with the sign ignored. Radius 5 and sweep
    // 0.08 give length 0.4 and a chord; radius 20 with the same sweep gives 1.6 and stays an arc.
    return std::fabs(radius * sweep) >= 1.0 || std::fabs(sweep) >= 0.1;
}

// Sum of the coordinate differences: the library's test for coinciding ends.
double ManhattanDistance(const GK_POINT& a, const GK_POINT& b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

GK_PLINE* PolylineData(GK_CURVE* record)
{
    // Null for a missing record as well as for another kind of curve, so callers may pass unset
    // geometry.
    return record && record->tag == GK_TAG_PLINE ? static_cast<GK_PLINE*>(record->data) : nullptr;
}

// The chunk that takes a fast vertex: a polyline without continuation
// chunks whose storage still has room.
GK_PLINE* RoomyHeadChunk(GK_CURVE* record)
{
    GK_PLINE* pline = PolylineData(record);
    // A chunk without a vertex is refused too, because the fast append writes the bulge into the
    // vertex before the new one.
    if (!pline || (pline->cont && pline->cont->count > 0) || pline->count < 1 ||
        pline->count >= pline->capacity)
        return nullptr;
    return pline;
}

// The polar angle theta as the parametric angle of an ellipse with semi-axes
// a and b, taken in the half turn around theta.
double PolarToParametric(double theta, double a, double b)
{
    // From tan t = (a / b) tan theta. With a = 2 and b = 1, 45 degrees becomes about 63.4. For 225
    // degrees atan also answers 63.4, and the loop adds a half turn to reach 243.4. The caller
    // must rule out b = 0.
    double t = std::atan(std::tan(theta) * a / b);
    // atan answers within a half turn of theta: one or two steps suffice.
    for (int i = 0; i < 4 && std::fabs(t - theta) > kPi / 2.0; ++i)
        t += t <= theta ? kPi : -kPi;
    return t;
}

} // namespace

// --- Polyline building ---------------------------------------------------------------

void CTLXCurve::StartOrAppendPolyline(const GK_POINT& point)
{
    // The first point creates the polyline; later ones extend it.
    if (!m_geometry) {
        m_geometry.reset(gk_pline_new_at(&point));
        return;
    }
    GK_POINT last{};
    // The start point stands in when the record reports no end point. With neither there is
    // nothing to measure from and the point is dropped.
    if (!gk_curve_end_point(m_geometry.get(), &last) && !gk_curve_start_point(m_geometry.get(), &last))
        return;
    // A point that coincides with the last one is left out, so that no span of zero length arises.
    if (ManhattanDistance(last, point) <= gk_get_tolerance())
        return;
    gk_pline_append_point(m_geometry.get(), &point);
}

void CTLXCurve::AppendPoint(const CPoint2D& point)
{
    StartOrAppendPolyline(ToGk(point));
    MarkGeometryChanged();
}

void CTLXCurve::AppendVertex(double x, double y)
{
    AppendPoint(CPoint2D(x, y));
}

void CTLXCurve::AppendVertexBulge(double x, double y, double bulge)
{
    GK_PLINE* last = gk_pline_data_last_chunk(PolylineData(m_geometry.get()));
    const GK_POINT point{x, y};
    // A first vertex has no span to carry the bulge.
    if (!last || last->count < 1 || !gk_pline_chunk_append(last, &point, bulge)) {
        AppendVertex(x, y);
        return;
    }
    // Appending straight to the chunk bypasses the record, so its end parameter and box are
    // brought up to date here. Going from two vertices to three moves end from t 1, span 0 to t 2,
    // span 1.
    m_geometry->end.t += 1.0;
    m_geometry->end.span += 1;
    gk_pline_box_last_span(static_cast<const GK_PLINE*>(m_geometry->data), &m_geometry->box);
    MarkGeometryChanged();
}

void CTLXCurve::AppendVertexFast(double x, double y)
{
    AppendVertexBulgeFast(x, y, 0.0);
}

// Writes straight into the head chunk's storage and leaves the work to AppendVertexBulge when
// there is no room. The direct path makes no test for coinciding points, does not grow the box and
// does not mark the geometry as changed, so whoever adds a run of vertices must see to these
// afterwards, for the box with UpdateGeometryBox.
void CTLXCurve::AppendVertexBulgeFast(double x, double y, double bulge)
{
    GK_PLINE* pline = RoomyHeadChunk(m_geometry.get());
    if (!pline) {
        AppendVertexBulge(x, y, bulge);
        return;
    }
    GK_VERTEX* vertices = pline->vertices;
    // The last vertex of a chunk has no bulge slot: only x and y are written.
    vertices[pline->count].x = x;
    vertices[pline->count].y = y;
    // A bulge belongs to the vertex its span starts from, hence the one before the new vertex.
    vertices[pline->count - 1].bulge = bulge;
    ++pline->count;
    // Vertices are numbered from 0: three of them end at t 2, in span 1.
    m_geometry->end = GK_PARAM{static_cast<double>(pline->count - 1), pline->count - 2};
}

// Adds the arc through middle to end. start is used only to create a missing polyline; otherwise
// the arc sets out from the polyline's present end. If the library refuses the arc, a polyline
// created here remains with its single vertex, so callers that need an arc must look at the span,
// as SetArc does.
void CTLXCurve::AppendArc3P(const CPoint2D& start, const CPoint2D& middle, const CPoint2D& end)
{
    if (!m_geometry) {
        const GK_POINT first = ToGk(start);
        m_geometry.reset(gk_pline_new_at(&first));
    }
    if (!m_geometry)
        return;
    const GK_POINT m = ToGk(middle);
    const GK_POINT e = ToGk(end);
    // A refused span leaves the record as it was.
    if (!gk_pline_append_vertex_ex(m_geometry.get(), &m, &e))
        return;
    MarkGeometryChanged();
}

void CTLXCurve::AppendTangentArcTo(const CPoint2D& point)
{
    // Without a previous span there is no direction to continue, so the point just becomes the
    // first vertex.
    if (!m_geometry) {
        AppendPoint(point);
        return;
    }
    const GK_POINT e = ToGk(point);
    if (!gk_pline_append_vertex_rec(m_geometry.get(), &e))
        return;
    MarkGeometryChanged();
}

// The sign of sweep alone gives the sense of the arc; direction is not read. The end is computed
// from the angles, whereas AppendArcSpanTo takes it as given, so that the arc meets that very
// point.
void CTLXCurve::AppendArcSpan(double cx, double cy, double radius, double startAngle, double sweep,
                              int /*direction*/, bool reversed)
{
    const double endAngle = startAngle + sweep;
    const CPoint2D e(cx + radius * std::cos(endAngle), cy + radius * std::sin(endAngle));
    AppendArcThrough(cx, cy, radius, startAngle, sweep, e, reversed);
}

void CTLXCurve::AppendArcSpanTo(double cx, double cy, double radius, double startAngle,
                                double sweep, int /*direction*/, double endX, double endY)
{
    AppendArcThrough(cx, cy, radius, startAngle, sweep, CPoint2D(endX, endY), false);
}

void CTLXCurve::AppendArcThrough(double cx, double cy, double radius, double startAngle,
                                 double sweep, const CPoint2D& end, bool reversed)
{
    // The start is written only when reversed or first: otherwise the
    // polyline already ends there, and end stands in unread.
    const bool startWritten = reversed || !m_geometry;
    const CPoint2D start = startWritten
        ? CPoint2D(cx + radius * std::cos(startAngle), cy + radius * std::sin(startAngle))
        : end;
    // Reversing swaps the ends and keeps the middle. Radius 10 about the origin from angle 0 with
    // sweep pi/2 runs from (10, 0) through (7.07, 7.07) to (0, 10), and reversed from (0, 10) back
    // to (10, 0).
    const CPoint2D& first = reversed ? end : start;
    const CPoint2D& last = reversed ? start : end;
    if (KeptAsArc(radius, sweep)) {
        // The point at half the sweep tells the short way round from the long one, which the two
        // ends alone cannot.
        const double mid = startAngle + sweep / 2.0;
        const CPoint2D middle(cx + radius * std::cos(mid), cy + radius * std::sin(mid));
        AppendArc3P(first, middle, last);
        return;
    }
    // Too small to keep as an arc: a straight vertex to the far end.
    if (!m_geometry)
        AppendPoint(first);
    AppendPoint(last);
}

// Makes an arc from its ends and a counter-clockwise sweep of at most one turn. The radius serves
// only for the tests; the shape follows from the ends and the bulge. Refused values leave the
// entity cleared.
int CTLXCurve::SetArcBetween(const CPoint2D& start, const CPoint2D& end, double radius, double sweep)
{
    Clear(false, false);
    // The negated comparisons refuse NaN as well.
    if (!(radius >= kLengthTolMm) || !(sweep >= kAngleTolRad) || !(sweep <= kTwoPi))
        return 0;
    if (!KeptAsArc(radius, sweep)) {
        AppendPoint(start);
        AppendPoint(end);
    } else {
        const GK_POINT first = ToGk(start);
        // Room for both vertices is asked for at once, because AppendVertexBulge falls back to a
        // straight vertex when the chunk does not take the point.
        m_geometry.reset(gk_pline_new_capacity(&first, 2));
        if (!m_geometry)
            return 0;
        // The bulge is the tangent of a quarter of the sweep: 1 for a half turn, about 0.414 for a
        // quarter turn.
        AppendVertexBulge(end.x, end.y, std::tan(sweep / 4.0));
    }
    m_kind = kArc;
    return 1;
}

// --- Whole geometries -------------------------------------------------------------------

void CTLXCurve::SetLineRecord(double x1, double y1, double x2, double y2)
{
    // Replaces the geometry only: m_kind is not assigned here, nor in the two arc setters below,
    // while SetCircle and the ellipse setters do assign it.
    FreeGeometry();
    const GK_POINT a{x1, y1};
    const GK_POINT b{x2, y2};
    m_geometry.reset(gk_line_new(&a, &b));
    MarkGeometryChanged();
}

void CTLXCurve::SetArcRecord(double cx, double cy, double radius, double startAngle, double sweep,
                             int /*direction*/)
{
    FreeGeometry();
    const GK_POINT c{cx, cy};
    m_geometry.reset(gk_arc_new(&c, radius, startAngle, sweep, 1));
    MarkGeometryChanged();
}

void CTLXCurve::SetArcCentreStartEnd(double cx, double cy, double sx, double sy, double ex,
                                     double ey, int direction)
{
    FreeGeometry();
    const GK_POINT c{cx, cy};
    const GK_POINT s{sx, sy};
    const GK_POINT e{ex, ey};
    m_geometry.reset(gk_arc_new_centre_points(&c, &s, &e, direction));
    MarkGeometryChanged();
}

// Makes the circle record and, when that reports the centre or radius with other bits than were
// given, keeps the given values beside it.
void CTLXCurve::SetCircle(double cx, double cy, double radius)
{
    FreeGeometry();
    const GK_POINT c{cx, cy};
    m_geometry.reset(gk_circle_new(&c, radius));
    m_kind = kCircle;
    MarkGeometryChanged();
    // Most records report the given centre and radius to the bit: then there
    // is nothing to keep, and the angles need not be measured.
    if (ReportsCircleAsGiven(cx, cy, radius)) {
        // Values kept for an earlier shape must go, or they would answer for the new circle.
        m_storedShape.reset();
        return;
    }
    // What the record reports, and the values given in its place.
    StoredShapeValues stored;
    if (!GetShapeValues(stored.reported))
        return;
    // Starts from all six reported values and replaces only those that were given, so the
    // remaining slots stay as the record has them.
    std::copy(stored.reported, stored.reported + 6, stored.read);
    stored.read[0] = cx;
    stored.read[1] = cy;
    // A radius of zero, as SetPoint passes, is not put in: the reported one stays.
    if (radius > 0.0 && stored.read[2] > 0.0)
        stored.read[2] = radius;
    KeepShapeValues(stored);
}

bool CTLXCurve::ReportsCircleAsGiven(double cx, double cy, double radius) const
{
    GK_POINT c{};
    double reported = 0.0;
    if (!gk_arc_get_centre(m_geometry.get(), &c) || !gk_arc_get_radius(m_geometry.get(), &reported))
        return false;
    // Compares bits, not values: 0.0 and -0.0 differ here although == holds them equal, and a NaN
    // matches the same NaN.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // A radius the record does not report as positive is kept as reported.
    const bool radiusKept = !(radius > 0.0 && reported > 0.0);
    return same(c.x, cx) && same(c.y, cy) && (radiusKept || same(reported, radius));
}

int CTLXCurve::MakeCircle(const CPoint2D& centre, double radius, double* radiusOut)
{
    Clear(false, false);
    // Comes after Clear, so a radius that is too small or NaN leaves an empty entity and radiusOut
    // unwritten.
    if (!(radius >= kLengthTolMm))
        return 0;
    SetCircle(centre.x, centre.y, radius);
    if (radiusOut)
        *radiusOut = radius;
    return 1;
}

// The values given are stored in place of those the record reports, so that
// an ellipse read back is built from the same values, to the same record and
// box, whichever way it was first made.
void CTLXCurve::RememberEllipseValues(double cx, double cy, double firstAxis, double secondAxis,
                                      double rotation)
{
    const double given[6] = {cx, cy, firstAxis, secondAxis, rotation, 0.0};
    RememberShapeValues(given);
}

void CTLXCurve::SetEllipse(double cx, double cy, double firstAxis, double secondAxis,
                           double rotation)
{
    FreeGeometry();
    const GK_POINT c{cx, cy};
    m_geometry.reset(gk_ellipse_new(&c, firstAxis, secondAxis, rotation));
    m_kind = kEllipse;
    MarkGeometryChanged();
    RememberEllipseValues(cx, cy, firstAxis, secondAxis, rotation);
}

// Stores the whole ellipse as the record and the part in use as two parametric angles in the kind
// data, where BuildApproximation reads them. Each angle has its own flag, so one may come in as
// polar and the other as parametric.
void CTLXCurve::SetEllipticalArc(double cx, double cy, double firstAxis, double secondAxis,
                                 double rotation, double startAngle, double endAngle,
                                 bool startIsParametric, bool endIsParametric)
{
    FreeGeometry();
    auto& arc = EnsureKindData<CCurveEllipseArcData>();
    // The conversion divides by the second axis; with an axis of zero the angles are taken as they
    // are.
    const bool axesUsable = std::fabs(secondAxis) > 0.0;
    if (!startIsParametric && axesUsable)
        startAngle = PolarToParametric(startAngle, firstAxis, secondAxis);
    if (!endIsParametric && axesUsable)
        endAngle = PolarToParametric(endAngle, firstAxis, secondAxis);

    const GK_POINT c{cx, cy};
    m_geometry.reset(gk_ellipse_new(&c, firstAxis, secondAxis, rotation));
    m_kind = kEllipticalArc;

    WrapToRange(startAngle, 0.0, kTwoPi);
    WrapToRange(endAngle, 0.0, kTwoPi);
    // Keeps the end at or after the start, as a walk from start to end needs: 350 to 10 degrees is
    // stored as 350 to 370, a part of 20 degrees.
    if (startAngle > endAngle)
        endAngle += kTwoPi;
    arc.m_startAngle = startAngle;
    arc.m_endAngle = endAngle;
    MarkGeometryChanged();
    RememberEllipseValues(cx, cy, firstAxis, secondAxis, rotation);
}

int CTLXCurve::SetSpline(const CPointArray* points)
{
    return BuildSpline(points, SplineFit::Control, 0.0, 0.0, 0.0, 0.0);
}

int CTLXCurve::SetSplineInterpolated(const CPointArray* points)
{
    return BuildSpline(points, SplineFit::Closed, 0.0, 0.0, 0.0, 0.0);
}

int CTLXCurve::SetSplineFit(const CPointArray* points, double startTx, double startTy,
                            double endTx, double endTy)
{
    return BuildSpline(points, SplineFit::Tangents, startTx, startTy, endTx, endTy);
}

// Builds a spline of any of the three fits. Null points mean the ones already held in the kind
// data, so the curve can be fitted anew without passing them again. The tangents matter for
// SplineFit::Tangents only. Returns 0 when fewer than two distinct points remain or the library
// makes no record.
int CTLXCurve::BuildSpline(const CPointArray* points, SplineFit fit, double startTx,
                           double startTy, double endTx, double endTy)
{
    FreeGeometry();
    auto& spline = EnsureKindData<CCurveSplineData>();
    if (points) {
        // Thinned as a copy, so the caller's array stays as it was.
        CPointArray given(*points);
        given.RemoveNearPoints(m_tolerance);
        spline.m_points = given;
    }
    // Needed for points already held, which have not passed through the branch above.
    spline.m_points.RemoveNearPoints(m_tolerance);
    const int n = spline.m_points.GetSize();
    if (n < 2) {
        // Destroys the object that spline refers to, so nothing may use the reference after this
        // and the return must follow at once.
        m_kindData.reset();
        return 0;
    }
    std::vector<GK_POINT> fitPoints;
    fitPoints.reserve(n);
    for (int i = 0; i < n; ++i)
        fitPoints.push_back(ToGk(*spline.m_points.GetAt(i)));

    const GK_POINT startTangent{startTx, startTy};
    const GK_POINT endTangent{endTx, endTy};
    switch (fit) {
    case SplineFit::Control:
        m_geometry.reset(gk_spline_new_control(fitPoints.data(), n));
        break;
    case SplineFit::Closed:
        m_geometry.reset(gk_spline_new_interpolated(fitPoints.data(), n, 3));
        break;
    case SplineFit::Tangents:
        m_geometry.reset(gk_spline_new_fit_tangents(fitPoints.data(), n, 3, &startTangent, 1,
                                                    &endTangent, 1));
        break;
    }
    m_kind = kSpline;
    spline.m_fitWithTangents = fit == SplineFit::Tangents ? 1 : 0;
    spline.m_closed = fit == SplineFit::Closed ? 1 : 0;
    // Other fits leave earlier tangents in place; m_fitWithTangents tells whether they apply.
    if (fit == SplineFit::Tangents) {
        spline.m_startTangentX = startTx;
        spline.m_startTangentY = startTy;
        spline.m_endTangentX = endTx;
        spline.m_endTangentY = endTy;
    }
    MarkGeometryChanged();
    return m_geometry ? 1 : 0;
}

void CTLXCurve::SetPoint(const PointRecord& point)
{
    auto& data = EnsureKindData<CCurvePointData>();
    // A point is kept as a circle of radius 0. SetCircle sets the kind to kCircle, so kPoint has
    // to be assigned after it.
    SetCircle(point.x, point.y, 0.0);
    m_kind = kPoint;
    data.m_style = point.style;
    data.m_sizeMode = point.sizeMode;
    data.m_size = point.size;
    data.m_label = point.label;
    data.m_rotation = point.rotation;
    data.m_words[0] = 0;
    data.m_words[1] = 0;
    const double given[6] = {point.x, point.y, 0.0, 0.0, 0.0, 0.0};
    RememberShapeValues(given);
}

// Builds the arc as a polyline span and then asks what came of it. A small arc is stored as its
// chord, for instance radius 5 with sweep 0.08, and the entity is then a kPolyline.
int CTLXCurve::SetArc(const CPoint2D& centre, double radius, double startAngle, double sweep,
                      int direction)
{
    Clear(false, false);
    AppendArcSpan(centre.x, centre.y, radius, startAngle, sweep, direction, false);
    bool isArc = false;
    gk_pline_get_span(m_geometry.get(), 0, &isArc, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
    m_kind = isArc ? kArc : kPolyline;
    return 1;
}

void CTLXCurve::UpdateGeometryBox(GK_CURVE* record)
{
    // Null stands for the entity's own geometry; when there is none either, nothing happens.
    GK_CURVE* target = record ? record : GetGeometry(0);
    if (target)
        gk_curve_update_box(target);
}

// Gives the kind data as a Record, creating it when there is none or it is of another type. Data
// of the right type is kept with its values, so callers must overwrite each field they rely on.
template <typename Record>
Record& CTLXCurve::EnsureKindData()
{
    if (auto* present = GetKindDataAs<Record>())
        return *present;
    auto created = std::make_unique<Record>();
    // The reference is taken before the move, since created is empty afterwards; it stays valid
    // until m_kindData is replaced.
    Record& record = *created;
    m_kindData = std::move(created);
    return record;
}
