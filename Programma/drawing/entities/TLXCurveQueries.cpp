// Read-only questions about an entity's geometry. Without a record they are
// answered on the processing geometry (approximations of unbounded and
// curved kinds).

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveRecordQueries.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <cmath>

namespace {

// Appends the polyline's start point (kind startKind) and every span end
// (kind 1); false for other records.
bool AppendVertices(const GK_CURVE* record, CPointArray& out, uint8_t startKind)
{
    // A null record and one of another tag are refused before out is touched, so false means "not
    // a polyline" and never "half a polyline".
    if (!record || record->tag != GK_TAG_PLINE)
        return false;
    GK_POINT start{};
    if (GetCurveStartPoint(record, start))
        out.AddXY(start.x, start.y, startKind);
    // Only span ends are added, since each span starts where the one before ended: four vertices
    // make three spans, and the start plus three ends gives the four points again. Where the last
    // vertex repeats the first, that place is listed twice.
    const int32_t spans = gk_pline_vertex_count(record) - 1;
    for (int32_t i = 0; i < spans; ++i) {
        GK_POINT end{};
        if (gk_pline_get_span(record, i, nullptr, nullptr, &end, nullptr, nullptr, nullptr,
                              nullptr))
            out.AddXY(end.x, end.y, 1);
    }
    return true;
}

// Reads the box stored in the record and computes nothing. The record is not tested here, so
// callers must have ruled out null.
CBoundingBox BoxOf(const GK_CURVE* record)
{
    CBoundingBox box;
    box.SetFromCorners(record->box.xmin, record->box.ymin, record->box.xmax, record->box.ymax);
    return box;
}

// Union of the two boxes; a box that is no box yet takes the other as it is.
void Grow(CBoundingBox& box, bool& present, const CBoundingBox& other)
{
    if (!present) {
        box = other;
        present = true;
        return;
    }
    box.Union(box, other);
}

} // namespace

GK_CURVE* CTLXCurve::QueryRecord(GK_CURVE* record)
{
    // A record passed in wins over the entity's own, which lets every query below run on a record
    // the entity does not hold. The result can still be null when the entity has no processing
    // geometry.
    return record ? record : GetGeometry(0);
}

const GK_CURVE* CTLXCurve::QueryRecord(const GK_CURVE* record) const
{
    return record ? record : GetGeometry(0);
}

int CTLXCurve::GetEndPointTo(int which, GK_POINT& out, const GK_CURVE* record) const
{
    const GK_CURVE* target = QueryRecord(record);
    if (!target)
        return 0;
    // Zero asks for the start; every other value of which asks for the end.
    return (which == 0 ? gk_curve_start_point(target, &out) : gk_curve_end_point(target, &out)) ? 1
                                                                                                 : 0;
}

int CTLXCurve::GetEndPoint(int which, double& x, double& y, const GK_CURVE* record) const
{
    // The answer goes through a local, so x and y keep the caller's values on failure.
    // GetEndPointRec and EvaluateAt work the same way.
    GK_POINT p{};
    if (!GetEndPointTo(which, p, record))
        return 0;
    x = p.x;
    y = p.y;
    return 1;
}

int CTLXCurve::GetEndPointRec(int which, CPoint2D& out, const GK_CURVE* record) const
{
    GK_POINT p{};
    if (!GetEndPointTo(which, p, record))
        return 0;
    // Only the coordinates are written; whatever else the point carries, such as its kind, stays
    // as the caller left it.
    out.x = p.x;
    out.y = p.y;
    return 1;
}

int CTLXCurve::GetEndTangent(int which, double& tx, double& ty, const GK_CURVE* record) const
{
    const GK_CURVE* target = QueryRecord(record);
    GK_POINT t{};
    if (!target ||
        !(which == 0 ? gk_curve_start_tangent(target, &t) : gk_curve_end_tangent(target, &t)))
        return 0;
    tx = t.x;
    ty = t.y;
    return 1;
}

int CTLXCurve::GetEndTangentAngle(int which, double& angle, const GK_CURVE* record) const
{
    double tx = 0.0, ty = 0.0;
    if (!GetEndTangent(which, tx, ty, record)) {
        // Failure sets the angle to 0, which is also the angle of a tangent along +x, so only the
        // return value tells the two apart.
        angle = 0.0;
        return 0;
    }
    // The y component goes first and the result lies between -pi and pi: tangent (0, 1) gives
    // pi/2. The tangent's length does not matter.
    angle = std::atan2(ty, tx);
    return 1;
}

int CTLXCurve::EvaluateAt(const GK_PARAM& param, double& x, double& y, const GK_CURVE* record) const
{
    const GK_CURVE* target = QueryRecord(record);
    GK_POINT p{};
    if (!target || !gk_curve_point_at(target, &param, &p))
        return 0;
    x = p.x;
    y = p.y;
    return 1;
}

int CTLXCurve::ProjectPoint(int32_t& span, double& param, double x, double y, CPoint2D* foot,
                            GK_CURVE* record)
{
    const GK_CURVE* target = QueryRecord(record);
    if (!target)
        return 0;
    const GK_POINT p{x, y};
    GK_PARAM where{};
    GK_POINT f{};
    if (!gk_curve_project_point(target, &p, &where, &f))
        return 0;
    // Span and parameter belong together: the parameter has meaning only within its span. Neither
    // is written when the projection fails, and the foot is optional.
    span = where.span;
    param = where.t;
    if (foot) {
        foot->x = f.x;
        foot->y = f.y;
    }
    return 1;
}

int CTLXCurve::GetSegmentCount(const GK_CURVE* record) const
{
    const GK_CURVE* target = QueryRecord(record);
    // Spans are one fewer than vertices, so five vertices give 4; a count of 0 would give -1,
    // which the clamp turns into 0.
    return std::max(0, gk_pline_vertex_count(target) - 1);
}

int CTLXCurve::GetPolylineSegmentCount() const
{
    // Narrower than GetSegmentCount: a circle or spline answers 0 here, even if its processing
    // geometry is a polyline with spans to count.
    if ((m_kind != kPolyline && m_kind != kRegion) || !m_geometry)
        return 0;
    return GetSegmentCount(nullptr);
}

int CTLXCurve::GetVertexArray(CPointArray& out, const GK_CURVE* record) const
{
    // AppendVertices only adds, so the array is emptied first; on failure the caller gets an empty
    // array, not its old points.
    out.RemoveAll();
    return AppendVertices(QueryRecord(record), out, 1) ? 1 : 0;
}

int CTLXCurve::FindNearestVertex(double x, double y, CPoint2D& out, int& index, GK_CURVE* record)
{
    CPointArray vertices;
    if (!GetVertexArray(vertices, record) || vertices.IsEmpty())
        return 0;
    double best = 0.0;
    for (int i = 0; i < vertices.GetSize(); ++i) {
        const CPoint2D& v = *vertices.GetAt(i);
        const double d = std::hypot(v.x - x, v.y - y);
        // The first vertex is taken unconditionally, so best needs no large starting value. The
        // strict comparison keeps the lowest index on a tie: in an outline whose last vertex
        // repeats the first, index 0 is answered.
        if (i == 0 || d < best) {
            best = d;
            index = i;
            out = v;
        }
    }
    return 1;
}

int CTLXCurve::GetCharacteristicPoints(CPointArray& out)
{
    // Points are added to what out already holds, and the closing test looks at the whole array,
    // so a caller wanting this entity's points alone must pass it empty.
    switch (m_kind) {
    case kLine:
    case kConstructionLine:
    case kRay: {
        GK_POINT s{}, e{};
        // Reads the stored record, not the processing geometry, and adds nothing unless both ends
        // can be read.
        if (m_geometry && gk_curve_start_point(m_geometry.get(), &s) &&
            gk_curve_end_point(m_geometry.get(), &e)) {
            out.AddXY(s.x, s.y);
            out.AddXY(e.x, e.y);
        }
        break;
    }
    case kCircle:
    case kPoint: {
        GK_POINT c{};
        if (m_geometry && gk_arc_get_centre(m_geometry.get(), &c))
            out.AddXY(c.x, c.y);
        break;
    }
    case kSpline:
        // The spline's own points are given, not the vertices of the polyline that approximates
        // it.
        if (const CCurveSplineData* spline = GetSplineData())
            out.AppendKeep(spline->m_points);
        break;
    case kRegion:
        AppendVertices(m_geometry.get(), out, 1);
        if (const auto* region = GetKindDataAs<CRegionData>()) {
            // A hole's first point has kind 0 while the outline's has kind 1, so the start of each
            // hole can be found in the flat list.
            for (int i = 0; i < region->GetBoundaryCount(); ++i)
                if (CTLXCurve* boundary = region->GetBoundary(i))
                    AppendVertices(boundary->GetGeometry(0), out, 0);
        }
        break;
    default:
        AppendVertices(GetGeometry(0), out, 1);
        break;
    }
    return out.IsEmpty() ? 0 : 1;
}

bool CTLXCurve::IsClosed() const
{
    const GK_CURVE* record = GetGeometry(0);
    if (!record)
        return false;
    // The first group is closed by kind alone, but only once geometry exists, because the null
    // test comes before the switch.
    switch (m_kind) {
    case kCircle:
    case kEllipse:
    case kPoint:
    case kSmartShape:
    case kText:
    case kMetafileText:
    case kRasterImage:
    case kDimFrame:
    case kAttribute:
        return true;
    case kSpline:
        // The spline's flag is enough to answer yes; without it the geometry decides.
        if (const CCurveSplineData* spline = GetSplineData(); spline && spline->m_closed)
            return true;
        return gk_curve_is_closed(record);
    case kArc:
    case kPolyline:
    case kEllipticalArc:
    case kRegion:
    case kTextPath:
    case kUnused: {
        GK_POINT s{}, e{};
        // The ends are compared per axis, not by distance: at tolerance 0.01, ends 0.009 apart in
        // both x and y count as closed. With fewer than two spans, or an end that cannot be read,
        // the library's own test decides.
        if (GetSegmentCount(record) >= 2 && GetCurveStartPoint(record, s) &&
            GetCurveEndPoint(record, e))
            return std::fabs(s.x - e.x) < m_tolerance && std::fabs(s.y - e.y) < m_tolerance;
        return gk_curve_is_closed(record);
    }
    default:
        return false;
    }
}

void CTLXCurve::GetExtents(CBoundingBox& box) const
{
    box.SetEmpty();
    bool present = false;
    // Unbounded kinds leave with the box just emptied; the extents of their approximation would be
    // arbitrary.
    if (m_kind == kConstructionLine || m_kind == kRay)
        return;
    if (m_kind == kPoint) {
        // The point it stands for: its zero-size circle's ends lie a
        // tolerance-sized step either side, and their box rounds differently
        // at each tolerance.
        double v[6];
        // Only the first two stored values are used, as both corners, giving a box of no size at
        // the point itself.
        if (GetGeometry(0)) {
            GetValuesToStore(v);
            box.SetFromCorners(v[0], v[1], v[0], v[1]);
        }
        return;
    }
    if (const GK_CURVE* record = GetGeometry(0))
        Grow(box, present, BoxOf(record));

    if (m_kind == kTextPath) {
        if (const auto* text = GetKindDataAs<CCurveTextData>(); text && present)
            box.Inflate(text->m_style.m_height, text->m_style.m_height);
    } else if (m_kind >= kDimLinear && m_kind <= kDimRadial) {
        // A dimension not built yet has no cached outline to add.
        if (const auto* dim = GetKindDataAs<CDimData>(); dim && dim->m_textBox)
            Grow(box, present, BoxOf(dim->m_textBox.get()));
    } else if (m_kind == kDimLeader) {
        // A leader's extents take in each generated item that has geometry, then the text box;
        // either may be absent.
        if (const auto* dim = GetKindDataAs<CDimData>()) {
            if (dim->m_generated) {
                for (int i = 0; i < dim->m_generated->GetCount(); ++i)
                    if (CTLXCurve* item = dim->m_generated->GetItem(i))
                        if (const GK_CURVE* record = item->GetGeometry(0))
                            Grow(box, present, BoxOf(record));
            }
            if (dim->m_textBox)
                Grow(box, present, BoxOf(dim->m_textBox.get()));
        }
    }
}

double CTLXCurve::GetRelativeTolerance() const
{
    CBoundingBox box;
    GetExtents(box);
    // Adding the tolerance below keeps the division defined for an entity of no size, which gives
    // 1. A tolerance of 0.01 on a 10 by 4 box gives 0.01 / 10.01, about 0.001.
    return m_tolerance / (std::max(box.Width(), box.Height()) + m_tolerance);
}
