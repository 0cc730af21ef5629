/*
 * Does vector arithmetic and intersection tests on points in space, with no state between calls.
 * Two segments are solved in the coordinate plane where their directions are least parallel, and
 * segments on one line go to a separate overlap computation. A facet is cut by a plane edge by
 * edge, and the hits are merged before they are counted. Some tolerances bound a distance, others
 * a cross or dot product that grows with segment length, and some comparisons are exact.
 */
#include "view3d/Geometry3D.h"

#include "core/Point3DArray.h"
#include "core/Tolerances.h"
#include "view3d/Facet3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPointClose = 1e-7;
constexpr double kOnSegmentTol = 1e-9;
constexpr double kMinLength = 1e-10;
constexpr double kParallelTol = 1e-7;
constexpr double kStraightSpacing = 0.1;
constexpr double kParamLow = -1e-9;
constexpr double kParamHigh = 1.000000001;

CPoint3D Minus(const CPoint3D& a, const CPoint3D& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

CPoint3D PlusScaled(const CPoint3D& a, const CPoint3D& d, double t)
{
    return {a.x + t * d.x, a.y + t * d.y, a.z + t * d.z};
}

bool IsZeroLength(const CPoint3D& d)
{
    return ExactlyEqual(d.x, 0.0) && ExactlyEqual(d.y, 0.0) && ExactlyEqual(d.z, 0.0);
}

bool WithinSpan(const CPoint3D& p, const CPoint3D& a, const CPoint3D& b, double tol)
{
    // With A at x 0, B at 2 and P at 3, the second product is 2 * 1 = 2, so P lies past B.
    const CPoint3D ab = Minus(b, a);
    return DotProduct(ab, Minus(p, a)) >= -tol && DotProduct(ab, Minus(p, b)) <= tol;
}

// The coordinate plane on which AB and CD are solved: the one where their
// directions' 2D cross product is largest (yz first on near ties).
int SolvingPlane(const CPoint3D& d1, const CPoint3D& d2)
{
    const double yz = std::fabs(Cross2D(d1, d2, 0));
    const double xz = std::fabs(Cross2D(d1, d2, 1));
    const double xy = std::fabs(Cross2D(d1, d2, 2));
    // For parallel directions all three are about 0, so plane 0 is taken and the caller then finds
    // a cross product near 0.
    const double m = std::max({yz, xz, xy}) - kParallelTol;
    if (yz > m)
        return 0;
    if (xz > m)
        return 1;
    return 2;
}

int IntersectCollinear(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c, const CPoint3D& d, CPoint3D& p,
                       CPoint3D& q)
{
    const CPoint3D d1 = Minus(b, a);
    const CPoint3D d2 = Minus(d, c);
    if (IsZeroLength(d1)) {
        if (!IsZeroLength(d2)) {
            if (!IsBetweenOnAxis(a, c, d))
                return 0;
        } else if (a.Distance(c) > kPointClose) {
            return 0;
        }
        p = a;
        return 1;
    }
    if (IsZeroLength(d2)) {
        if (!IsBetweenOnAxis(c, a, b))
            return 0;
        p = c;
        // q is not written here, so a result of 2 alone does not mean that it holds a point.
        return 2;
    }
    const bool onX = !ExactlyEqual(d2.x, 0.0);
    // s0 and e0 place A and B along CD, 0 at C and 1 at D. On the x axis with A 0, B 10, C 5 and D
    // 20 they are -1/3 and 1/3; clamped to 0 and 1/3, they give p at 5 and q at 10.
    const double s0 = onX ? (a.x - c.x) / d2.x : (a.y - c.y) / d2.y;
    const double e0 = onX ? (b.x - c.x) / d2.x : (b.y - c.y) / d2.y;
    double s = std::min(s0, e0);
    double e = std::max(s0, e0);
    if (!(s <= 1.0 && e >= 0.0))
        return 0;
    s = std::max(s, 0.0);
    e = std::min(e, 1.0);
    p = PlusScaled(c, d2, s);
    if (ExactlyEqual(s, e))
        return 1;
    q = PlusScaled(c, d2, e);
    return 2;
}

} // namespace

CPoint3D CrossProduct(const CPoint3D& a, const CPoint3D& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double DotProduct(const CPoint3D& a, const CPoint3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double VectorLength(const CPoint3D& v)
{
    return std::sqrt(DotProduct(v, v));
}

void NormalizeVector(CPoint3D& v)
{
    const double length = VectorLength(v);
    if (length < kMinLength)
        return;
    v = CPoint3D(v.x / length, v.y / length, v.z / length);
}

bool IsPointOnSegmentTol(const CPoint3D& p, const CPoint3D& a, const CPoint3D& b, double tol)
{
    return VectorLength(CrossProduct(Minus(p, a), Minus(b, a))) <= tol && WithinSpan(p, a, b, tol);
}

bool IsPointOnSegment(const CPoint3D& p, const CPoint3D& a, const CPoint3D& b)
{
    return IsPointOnSegmentTol(p, a, b, kOnSegmentTol);
}

bool PointSegmentDistance(const CPoint3D& p, const CPoint3D& a, const CPoint3D& b, double& d)
{
    // This is the perpendicular distance times the length of AB: a P 0.5 away from an AB of length
    // 4 gives 2.
    d = VectorLength(CrossProduct(Minus(p, a), Minus(b, a)));
    return WithinSpan(p, a, b, kOnSegmentTol);
}

bool IsStraightThrough(const CPoint3D& a, const CPoint3D& m, const CPoint3D& b)
{
    if (a.Distance(m) < kStraightSpacing || m.Distance(b) < kStraightSpacing || a.Distance(b) < kStraightSpacing)
        return false;
    double d = 0.0;
    return PointSegmentDistance(m, a, b, d) && d < kLengthTolMm;
}

double TurnAngle(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c, const CPoint3D& d, const CPoint3D& n)
{
    CPoint3D u = Minus(b, a);
    CPoint3D w = Minus(d, c);
    NormalizeVector(u);
    NormalizeVector(w);
    // Rounding can leave the dot product of unit vectors just outside [-1, 1].
    const double theta = std::acos(std::clamp(DotProduct(u, w), -1.0, 1.0));
    // A left turn of 90 degrees about n has theta pi/2 and gives pi/2; the same turn to the right
    // gives 3 pi/2. With no turn the cross product is 0 and the result is pi.
    if (DotProduct(CrossProduct(u, w), n) > 0.0)
        return std::numbers::pi - theta;
    return std::numbers::pi + theta;
}

int IntersectSegments3D(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c, const CPoint3D& d, CPoint3D& p,
                        CPoint3D& q)
{
    const CPoint3D d1 = Minus(b, a);
    const CPoint3D d2 = Minus(d, c);
    const CPoint3D r = Minus(a, c);
    const int plane = SolvingPlane(d1, d2);
    const double cross = Cross2D(d1, d2, plane);
    if (std::fabs(cross) >= kParallelTol) {
        // In a + t*d1 = c + u*d2, crossing with d2 leaves t and crossing with d1 leaves u. For A
        // (0,0,0), B (2,0,0), C (1,-1,0) and D (1,1,0), cross is 4, t and u are both 2 / 4 = 0.5,
        // and p is (1,0,0).
        const double t = Cross2D(d2, r, plane) / cross;
        const double u = Cross2D(d1, r, plane) / cross;
        if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
            return 0;
        p = PlusScaled(a, d1, t);
        return ExactlyEqual(u, 1.0) ? 2 : 1;
    }
    // Parallel: the solving plane may flatten both segments to points, so
    // only segments on one line in space can share points.
    if (!IsZeroLength(CrossProduct(d1, r)) || !IsZeroLength(CrossProduct(d2, r)))
        return 0;
    return IntersectCollinear(a, b, c, d, p, q);
}

bool IsBetweenOnAxis(const CPoint3D& p, const CPoint3D& a, const CPoint3D& b)
{
    if (!ExactlyEqual(a.x, b.x))
        return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x);
    return p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

double Cross2D(const CPoint3D& a, const CPoint3D& b, int plane)
{
    switch (plane) {
    case 0:
        // Planes 0 and 1 have the opposite sign to the x and y components of CrossProduct.
        // IntersectSegments3D divides two values from the same plane, so the sign cancels there.
        return a.z * b.y - a.y * b.z;
    case 1:
        return a.x * b.z - a.z * b.x;
    case 2:
        return a.x * b.y - a.y * b.x;
    default:
        return 0.0;
    }
}

void IntersectSegmentPlane(const CPoint3D& a, const CPoint3D& b, const CPoint3D& origin, const CPoint3D& normal,
                           CPoint3DArray& points)
{
    const CPoint3D d = Minus(b, a);
    const double den = DotProduct(normal, d);
    const double num = -DotProduct(normal, Minus(a, origin));
    // An edge in the plane (den exactly 0) would be 0/0 or a division by zero.
    if (ExactlyEqual(den, 0.0))
        return;
    // Nearly parallel edges are dropped, unless A lies exactly on the plane, which gives t = 0 and
    // adds A.
    if (std::fabs(den) < kParallelTol && !ExactlyEqual(num, 0.0))
        return;
    const double t = num / den;
    if (t >= kParamLow && t <= kParamHigh)
        points.Add(PlusScaled(a, d, t));
}

void PruneDuplicatePoints(CPoint3DArray& points)
{
    bool removed = true;
    // Two points stay even if they coincide: four equal points end as two, where
    // RemoveDuplicatePoints leaves one.
    while (removed && points.GetSize() > 2) {
        removed = false;
        for (int i = 0; i < points.GetSize() && !removed; ++i) {
            for (int j = i + 1; j < points.GetSize(); ++j) {
                if (points.GetAt(i)->ManhattanDistance(*points.GetAt(j)) < kPointClose) {
                    points.RemoveAt(j);
                    removed = true;
                    break;
                }
            }
        }
    }
}

void RemoveDuplicatePoints(CPoint3DArray& points)
{
    for (int i = 0; i < points.GetSize(); ++i) {
        // Running backwards keeps RemoveAt from shifting points that are still to be compared.
        for (int j = points.GetSize() - 1; j > i; --j) {
            if (points.GetAt(i)->ManhattanDistance(*points.GetAt(j)) < kPointClose)
                points.RemoveAt(j);
        }
    }
}

bool IntersectFacetPlane(const CFacet3D& facet, const CPoint3D& origin, const CPoint3D& normal, CPoint3D& a,
                         CPoint3D& b)
{
    CPoint3DArray points;
    for (int edge = 0; edge < 3; ++edge)
        IntersectSegmentPlane(facet.Corner(edge), facet.Corner((edge + 1) % 3), origin, normal, points);
    RemoveDuplicatePoints(points);
    // A cut through a corner is reported by both edges there, which merge into one point. An edge
    // lying in the plane adds nothing itself, but the other two edges give its ends; a facet
    // wholly in the plane gives no points and answers false.
    if (points.GetSize() != 2)
        return false;
    a = *points.GetAt(0);
    b = *points.GetAt(1);
    return true;
}
