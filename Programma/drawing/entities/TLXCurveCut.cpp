// Cutting an entity's start or end off at a position on it: the entity
// keeps its id and display properties and gets the shorter geometry.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/ArcSpanRecord.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/PolylineTrim.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double AngleAbout(const GK_POINT& centre, const CPoint2D& p)
{
    return std::atan2(p.y - centre.y, p.x - centre.x);
}

bool Coincide(const CPoint2D& a, const GK_POINT& b)
{
    return std::hypot(b.x - a.x, b.y - a.y) < kLengthTolMm;
}

struct EllipseShape
{
    GK_POINT centre{};
    double firstAxis = 0.0;
    double secondAxis = 0.0;
    double rotation = 0.0;
};

bool ReadEllipse(const GK_CURVE* record, EllipseShape& out)
{
    return record && gk_ellipse_get(record, &out.centre, &out.firstAxis, &out.secondAxis,
                                    &out.rotation);
}

}  // namespace

int CTLXCurve::CanBeCut() const
{
    switch (m_kind) {
    case kLine:
    case kArc:
    case kCircle:
    case kPolyline:
    case kSpline:
    case kEllipse:
    case kEllipticalArc:
    case kSmartShape:
        return 1;
    default:
        return 0;
    }
}

int CTLXCurve::CutAt(int32_t span, double param, bool atStart)
{
    if (!CanBeCut())
        return 0;
    CPoint2D p;
    if (!PointAtParameter(p, param, span) || !std::isfinite(p.x) || !std::isfinite(p.y))
        return 0;
    switch (m_kind) {
    case kLine:
        return CutLine(p, atStart);
    case kArc:
        return CutArc(p, atStart);
    case kCircle:
        return CutCircle(p, atStart);
    case kEllipse:
    case kEllipticalArc:
        return CutEllipse(p, atStart);
    default:
        break;
    }
    // Splines and smart shapes are cut through their polyline form, on which
    // the position was taken.
    if (m_kind != kPolyline && !ConvertToPolyline())
        return 0;
    const GK_PARAM where{param, span};
    GkCurvePtr part(atStart ? TrimRecordStart(m_geometry.get(), where)
                            : TrimRecordEnd(m_geometry.get(), where));
    if (!part)
        return 0;
    SetGeometry(part.release(), false, kPolyline);
    return 1;
}

int CTLXCurve::CutLine(const CPoint2D& p, bool atStart)
{
    CPoint2D start, end;
    if (!GetEndPointRec(0, start) || !GetEndPointRec(1, end))
        return 0;
    if (atStart)
        SetLine(p, end, kLine);
    else
        SetLine(start, p, kLine);
    return 1;
}

// A cut on the arc's far end would leave no arc (the setters read a start
// on the end as a whole circle): refused.
int CTLXCurve::CutArc(const CPoint2D& p, bool atStart)
{
    ArcSpanRecord arc;
    if (!ReadArcSpanRecord(GetGeometry(1), arc))
        return 0;
    const GK_POINT& kept = atStart ? arc.end : arc.start;
    if (Coincide(p, kept))
        return 0;
    const double pAngle = AngleAbout(arc.centre, p);
    const double keptAngle = std::atan2(kept.y - arc.centre.y, kept.x - arc.centre.x);
    const double sweep = atStart ? SweepBetween(pAngle, keptAngle, arc.counterClockwise)
                                 : SweepBetween(keptAngle, pAngle, arc.counterClockwise);
    const CPoint2D from = atStart ? p : CPoint2D(arc.start.x, arc.start.y);
    const CPoint2D centre(arc.centre.x, arc.centre.y);
    return SetArcStartCentreSweep(from, centre, sweep, nullptr, nullptr, nullptr);
}

// The circle opens at its angle-0 point: the start cut keeps the arc from
// the point round to there, the end cut the arc from there to the point.
int CTLXCurve::CutCircle(const CPoint2D& p, bool atStart)
{
    GK_POINT centre{};
    double radius = 0.0;
    if (!m_geometry || !gk_arc_get_centre(m_geometry.get(), &centre) ||
        !gk_arc_get_radius(m_geometry.get(), &radius) || !(radius >= kLengthTolMm))
        return 0;
    const double pAngle = AngleAbout(centre, p);
    const CPoint2D zero(centre.x + radius, centre.y);
    const CPoint2D c(centre.x, centre.y);
    if (atStart)
        return SetArcStartCentreSweep(p, c, SweepBetween(pAngle, 0.0, true), nullptr, nullptr,
                                      nullptr);
    return SetArcStartCentreSweep(zero, c, SweepBetween(0.0, pAngle, true), nullptr, nullptr,
                                  nullptr);
}

// The point's angle about the centre (less the rotation) becomes the new
// end parameter through the elliptical-arc setter's own conversion.
int CTLXCurve::CutEllipse(const CPoint2D& p, bool atStart)
{
    EllipseShape e;
    if (!ReadEllipse(m_geometry.get(), e))
        return 0;
    double start = 0.0;
    double end = kTwoPi;
    if (m_kind == kEllipticalArc) {
        const auto* arc = GetKindDataAs<CCurveEllipseArcData>();
        if (!arc)
            return 0;
        start = arc->m_startAngle;
        end = arc->m_endAngle;
    }
    const double polar = AngleAbout(e.centre, p) - e.rotation;
    if (atStart)
        SetEllipticalArc(e.centre.x, e.centre.y, e.firstAxis, e.secondAxis, e.rotation, polar, end,
                         false, true);
    else
        SetEllipticalArc(e.centre.x, e.centre.y, e.firstAxis, e.secondAxis, e.rotation, start,
                         polar, true, false);
    return 1;
}

int CTLXCurve::CutStartAt(int32_t span, double param)
{
    return CutAt(span, param, true);
}

int CTLXCurve::CutEndAt(int32_t span, double param)
{
    return CutAt(span, param, false);
}

int CTLXCurve::CutStartAtPoint(const CPoint2D& point)
{
    int32_t span = 0;
    double param = 0.0;
    if (!CanBeCut() || !ProjectPoint(span, param, point.x, point.y, nullptr))
        return 0;
    return CutStartAt(span, param);
}

int CTLXCurve::CutEndAtPoint(const CPoint2D& point)
{
    int32_t span = 0;
    double param = 0.0;
    if (!CanBeCut() || !ProjectPoint(span, param, point.x, point.y, nullptr))
        return 0;
    return CutEndAt(span, param);
}

// Works on a copy, so a step that fails leaves the entity as it was.
int CTLXCurve::KeepBetween(int32_t firstSpan, double firstParam, int32_t secondSpan,
                           double secondParam)
{
    if (!CanBeCut())
        return 0;
    CTLXCurve work(m_id, m_tolerance);
    work.CopyFrom(*this);
    if (firstSpan == secondSpan) {
        // Cutting the end moves the parameters of a single span: the first
        // position is found again on the shortened entity.
        CPoint2D first;
        int32_t span = 0;
        double param = 0.0;
        if (!work.PointAtParameter(first, firstParam, firstSpan) ||
            !work.CutEndAt(secondSpan, secondParam) ||
            !work.ProjectPoint(span, param, first.x, first.y, nullptr) ||
            !work.CutStartAt(span, param))
            return 0;
    } else if (!work.CutEndAt(secondSpan, secondParam) || !work.CutStartAt(firstSpan, firstParam)) {
        return 0;
    }
    CopyFrom(work);
    MarkGeometryChanged();
    return 1;
}
