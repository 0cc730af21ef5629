// Arcs given by points: each clears the entity and leaves it empty (kind 0)
// when the points do not define an arc.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/AngleHelpers.h"

#include "core/Tolerances.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

double Distance(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

double AngleAbout(const CPoint2D& centre, const CPoint2D& p)
{
    return std::atan2(p.y - centre.y, p.x - centre.x);
}

void Put(double* out, double value)
{
    if (out)
        *out = value;
}

// Radius and counter-clockwise sweep (in [0, 2 pi]) of the arc about the
// centre from start round to the direction of towards; false when either
// point sits on the centre or the sweep vanishes.
bool CounterClockwiseArc(const CPoint2D& start, const CPoint2D& centre, const CPoint2D& towards,
                         double& radius, double& startAngle, double& sweep)
{
    radius = Distance(centre, start);
    if (radius < kLengthTolMm || Distance(centre, towards) < kLengthTolMm)
        return false;
    startAngle = AngleAbout(centre, start);
    sweep = AngleAbout(centre, towards) - startAngle;
    NormalizeAngleFrom(sweep, 0.0);
    return std::fabs(sweep) >= kAngleTolRad;
}

// Radius and sweep of span 0 when it is an arc of some sweep and of a
// radius that did not overflow (a point too far out for its circle).
bool FirstSpanArc(const GK_CURVE* record, double* radius, double* sweep)
{
    bool arc = false;
    double r = 0.0, s = 0.0;
    if (!gk_pline_get_span(record, 0, &arc, nullptr, nullptr, &r, nullptr, &s, nullptr) || !arc ||
        std::fabs(s) < kAngleTolRad || !std::isfinite(r) || !std::isfinite(s))
        return false;
    Put(radius, r);
    Put(sweep, s);
    return true;
}

} // namespace

int CTLXCurve::SetArcThroughPoints(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3,
                                   double* radiusOut, double* sweepOut, double* chordOut)
{
    Clear(false, false);
    AppendArc3P(p1, p2, p3);
    // Points the library refuses to join by an arc leave no arc to report,
    // whether or not the caller asked for its radius.
    if (!FirstSpanArc(m_geometry.get(), radiusOut, sweepOut)) {
        Clear(false, false);
        return 0;
    }
    m_kind = kArc;
    Put(chordOut, Distance(p1, p3));
    return 1;
}

int CTLXCurve::SetArcThreePoints(const CPoint2D& start, const CPoint2D& centre,
                                 const CPoint2D& towards, double* radiusOut, double* sweepOut,
                                 double* chordOut)
{
    return SetArcDirected(start, centre, towards, 1, radiusOut, sweepOut, chordOut);
}

int CTLXCurve::SetArcDirected(const CPoint2D& start, const CPoint2D& centre,
                              const CPoint2D& towards, int direction, double* radiusOut,
                              double* sweepOut, double* chordOut)
{
    Clear(false, false);
    double r = 0.0, a = 0.0, s = 0.0;
    if (!CounterClockwiseArc(start, centre, towards, r, a, s))
        return 0;
    const double sweep = direction >= 1 ? s : -std::fabs(kTwoPi - s);
    AppendArcSpan(centre.x, centre.y, r, a, sweep, direction >= 1 ? 1 : -1, false);
    m_kind = kArc;
    Put(radiusOut, r);
    Put(sweepOut, s);
    Put(chordOut, Distance(start, towards));
    return 1;
}

int CTLXCurve::SetArcMinor(const CPoint2D& start, const CPoint2D& centre, const CPoint2D& end)
{
    Clear(false, false);
    double r = 0.0, a = 0.0, s = 0.0;
    if (!CounterClockwiseArc(start, centre, end, r, a, s))
        return 0;
    const double sweep = s >= kPi ? -(kTwoPi - s) : s;
    AppendArcSpan(centre.x, centre.y, r, a, sweep, sweep > 0.0 ? 1 : -1, false);
    m_kind = kArc;
    return 1;
}

int CTLXCurve::SetArcStartCentreSweep(const CPoint2D& start, const CPoint2D& centre, double sweep,
                                      double* radiusOut, double* sweepOut, double* chordOut)
{
    Clear(false, false);
    const double r = Distance(centre, start);
    if (r < kLengthTolMm || !(std::fabs(sweep) >= kAngleTolRad))
        return 0;
    const double a = AngleAbout(centre, start);
    AppendArcSpan(centre.x, centre.y, r, a, sweep, sweep > 0.0 ? 1 : -1, false);
    m_kind = kArc;
    const CPoint2D end(centre.x + r * std::cos(a + sweep), centre.y + r * std::sin(a + sweep));
    Put(radiusOut, r);
    Put(sweepOut, sweep);
    Put(chordOut, Distance(start, end));
    return 1;
}

int CTLXCurve::SetArcChordSweep(const CPoint2D& p1, const CPoint2D& p2, double sweep,
                                double* radiusOut, double* sweepOut, double* chordOut)
{
    Clear(false, false);
    const double chord = Distance(p1, p2);
    const double halfSine = std::sin(sweep / 2.0);
    // A sweep of no turn or a whole turn has no circle through two points.
    if (chord < kLengthTolMm || !(std::fabs(halfSine) >= kAngleTolRad))
        return 0;
    const double radius = std::fabs(chord / 2.0 / halfSine);

    // Both circles have the same radius: the centres lie on the bisector.
    const CPoint2D middle((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
    const double h2 = radius * radius - chord * chord / 4.0;
    const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    const double nx = -(p2.y - p1.y) / chord;
    const double ny = (p2.x - p1.x) / chord;
    CPoint2D centre(middle.x + h * nx, middle.y + h * ny);
    if (h > 0.0) {
        const double turn = AngleAbout(centre, p2) - AngleAbout(centre, p1);
        const bool matches = std::fabs(turn - sweep) < kAngleTolRad ||
                             std::fabs(turn + kTwoPi - sweep) < kAngleTolRad ||
                             std::fabs(turn - kTwoPi - sweep) < kAngleTolRad;
        if (!matches)
            centre = CPoint2D(middle.x - h * nx, middle.y - h * ny);
    }
    Put(radiusOut, radius);
    Put(sweepOut, sweep);
    Put(chordOut, chord);
    return sweep > 0.0 ? SetArcThreePoints(p1, centre, p2, nullptr, nullptr, nullptr)
                       : SetArcThreePoints(p2, centre, p1, nullptr, nullptr, nullptr);
}
