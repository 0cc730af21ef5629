/*
 * Computes the plane geometry for laying out dimensions: offsets, directions, where segments and
 * arcs cross a turned rectangle, and where two infinite lines meet. The crossing routines take the
 * rectangle's four points from CDimRect::Corners and walk them as edges i to i + 1, wrapping from
 * the last corner to the first. Hits closer than kLengthTolMm count as one, so a crossing at a
 * shared corner is not reported twice. No state is kept between calls, and angles are in radians.
 */
#include "drawing/entities/DimGeometry.h"

#include "drawing/entities/AngleHelpers.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTextQuarterTurn = 1.570796326794897;

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

void AddUnique(std::vector<CPoint2D>& points, const CPoint2D& p)
{
    for (const CPoint2D& q : points)
        if (DimSamePoint(p, q))
            return;
    points.push_back(p);
}

} // namespace

CPoint2D DimPolar(const CPoint2D& a, double angle, double length)
{
    return {a.x + length * std::cos(angle), a.y + length * std::sin(angle)};
}

CPoint2D DimMidpoint(const CPoint2D& a, const CPoint2D& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

double DimDistance(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

double DimDirection(const CPoint2D& from, const CPoint2D& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

bool DimSamePoint(const CPoint2D& a, const CPoint2D& b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < kLengthTolMm;
}

bool DimIsFinite(const CPoint2D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool DimIsOrigin(const CPoint2D& p)
{
    return ExactlyEqual(p.x, 0.0) && ExactlyEqual(p.y, 0.0);  // the stored "none"
}

CPoint2D DimLiftAbove(const CPoint2D& p, double angle, double distance)
{
    // At angle pi a plain offset of 2 would be (0, -2), below the line; taking the size of the y
    // part gives (0, +2).
    return {p.x + distance * std::cos(angle + kTextQuarterTurn),
            p.y + std::fabs(distance * std::sin(angle + kTextQuarterTurn))};
}

double DimUprightAngle(double angle)
{
    WrapToRange(angle, -kTextQuarterTurn, kTextQuarterTurn);
    return angle;
}

void CDimRect::Corners(CPoint2D out[4]) const
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx[4] = {-halfWidth, halfWidth, halfWidth, -halfWidth};
    const double dy[4] = {-halfHeight, -halfHeight, halfHeight, halfHeight};
    for (int i = 0; i < 4; ++i)
        out[i] = {centre.x + dx[i] * c - dy[i] * s, centre.y + dx[i] * s + dy[i] * c};
}

bool CDimRect::Contains(const CPoint2D& p) const
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    // Turning the offset by -angle puts p in the rectangle's own axes, where two range tests
    // suffice; points on an edge count as inside.
    const double u = dx * c + dy * s, v = -dx * s + dy * c;
    return std::fabs(u) <= halfWidth && std::fabs(v) <= halfHeight;
}

std::vector<CPoint2D> DimCrossSegmentRect(const CPoint2D& a, const CPoint2D& b, const CDimRect& rect)
{
    CPoint2D corners[4];
    rect.Corners(corners);
    std::vector<CPoint2D> points;
    for (int i = 0; i < 4; ++i) {
        CPoint2D hit;
        if (IntersectSegmentRecords(a, b, corners[i], corners[(i + 1) % 4], hit, false, true))
            AddUnique(points, hit);
    }
    return points;
}

CPoint2D DimFirstCrossing(const CPoint2D& a, const CPoint2D& b, const CDimRect& rect)
{
    const std::vector<CPoint2D> hits = DimCrossSegmentRect(a, b, rect);
    if (hits.empty())
        return b;
    return *std::min_element(hits.begin(), hits.end(), [&](const CPoint2D& p, const CPoint2D& q) {
        return DimDistance(a, p) < DimDistance(a, q);
    });
}

std::vector<double> DimCrossArcRect(const CPoint2D& centre, double radius, double start, double sweep,
                                    const CDimRect& rect)
{
    std::vector<double> angles;
    // Written as a negation so that a NaN radius returns no angles too.
    if (!(radius > kLengthTolMm))
        return angles;
    CPoint2D corners[4];
    rect.Corners(corners);
    std::vector<CPoint2D> found;
    for (int i = 0; i < 4; ++i) {
        const CPoint2D& p = corners[i];
        const CPoint2D& q = corners[(i + 1) % 4];
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double fx = p.x - centre.x, fy = p.y - centre.y;
        const double A = dx * dx + dy * dy;
        // A collapsed edge has no direction, and A is a divisor below.
        if (A < kLengthTolMm * kLengthTolMm)
            continue;
        const double B = 2.0 * (fx * dx + fy * dy);
        const double C = fx * fx + fy * fy - radius * radius;
        const double disc = B * B - 4.0 * A * C;
        if (disc < 0.0)
            continue;
        const double root = std::sqrt(disc);
        // Edge (-5,3) to (5,3) with a circle of radius 5 about the origin: A = 100, B = -100, C =
        // 9 and root = 80, so t = 0.1 and 0.9, giving (-4,3) and (4,3).
        for (double t : {(-B - root) / (2.0 * A), (-B + root) / (2.0 * A)}) {
            if (t < -1e-12 || t > 1.0 + 1e-12)
                continue;
            const CPoint2D hit{p.x + t * dx, p.y + t * dy};
            double a = DimDirection(centre, hit);
            // The hit's angle is counted from start before it is compared with the sweep: with
            // start 350 degrees and sweep 40, a hit at 10 becomes 370, and 20 <= 40 keeps it.
            NormalizeAngleFrom(a, start);
            if (a - start <= sweep + 1e-12)
                AddUnique(found, hit);
        }
    }
    // The results are atan2 values in edge order, neither sorted along the arc nor counted from
    // start.
    for (const CPoint2D& hit : found)
        angles.push_back(DimDirection(centre, hit));
    return angles;
}

bool DimCrossLines(const CPoint2D& p, double a, const CPoint2D& q, double b, CPoint2D& out)
{
    const double ux = std::cos(a), uy = std::sin(a);
    const double vx = std::cos(b), vy = std::sin(b);
    const double d = Cross(ux, uy, vx, vy);
    // Both directions are unit vectors, so d is the sine of the angle between them; near zero the
    // lines count as parallel and out is left untouched.
    if (std::fabs(d) < 1e-12)
        return false;
    const double t = Cross(q.x - p.x, q.y - p.y, vx, vy) / d;
    out = {p.x + t * ux, p.y + t * uy};
    return true;
}

double DimDistanceToSegment(const CPoint2D& p, const CPoint2D& a, const CPoint2D& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0.0)
        return DimDistance(p, a);
    // For a (0,0), b (10,0) and p (13,4), t = 1.3 is clamped to 1, so the distance is taken to b
    // and is 5.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return DimDistance(p, {a.x + t * dx, a.y + t * dy});
}
