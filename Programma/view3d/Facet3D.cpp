/*
 * Implements the triangle's geometry: normal, centroid, bounds, tests for unusable shapes, ray
 * hits and storage. Derived values are computed on first request and kept in mutable members, so
 * even const getters write to the object. They stay valid only while the corners do not move;
 * SetCorners, Flip and Transform clear them, whereas Snap leaves that to the caller.
 */
#include "view3d/Facet3D.h"

#include "core/Transform3D.h"
#include "platform/Archive.h"
#include "view3d/Geometry3D.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCornerClose = 1e-7;
constexpr double kNullComponent = 1e-10;
constexpr double kThirdFactor = 0.3333333333333333;
constexpr double kRayParallel = 1e-7;
constexpr double kParamLow = -1e-9;
constexpr double kParamHigh = 1.000000001;

CPoint3D Minus(const CPoint3D& a, const CPoint3D& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

} // namespace

CFacet3D::CFacet3D(const CPoint3D& p0, const CPoint3D& p1, const CPoint3D& p2)
{
    SetCorners(p0, p1, p2);
}

void CFacet3D::SetCorners(const CPoint3D& p0, const CPoint3D& p1, const CPoint3D& p2)
{
    m_corners[0] = p0;
    m_corners[1] = p1;
    m_corners[2] = p2;
    ResetCache();
}

void CFacet3D::Flip()
{
    std::swap(m_corners[1], m_corners[2]);
    ResetCache();
}

CPoint3D CFacet3D::ComputeNormal() const
{
    // The winding sets the side: (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and exchanging the last
    // two corners turns it round.
    m_normal = CrossProduct(Minus(m_corners[1], m_corners[0]), Minus(m_corners[2], m_corners[0]));
    NormalizeVector(m_normal);
    m_normalValid = true;
    return m_normal;
}

CPoint3D CFacet3D::GetCentroid() const
{
    if (!m_centroidValid) {
        const CPoint3D& a = m_corners[0];
        const CPoint3D& b = m_corners[1];
        const CPoint3D& c = m_corners[2];
        m_centroid = CPoint3D((a.x + b.x + c.x) * kThirdFactor, (a.y + b.y + c.y) * kThirdFactor,
                              (a.z + b.z + c.z) * kThirdFactor);
        m_centroidValid = true;
    }
    return m_centroid;
}

CBox3D CFacet3D::GetBounds() const
{
    // An empty box doubles as the "not computed" state, so there is no separate flag for it.
    if (m_box.IsEmpty()) {
        const CPoint3D& a = m_corners[0];
        const CPoint3D& b = m_corners[1];
        const CPoint3D& c = m_corners[2];
        m_box = {std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                 std::max({a.y, b.y, c.y}), std::min({a.z, b.z, c.z}), std::max({a.z, b.z, c.z})};
    }
    return m_box;
}

double CFacet3D::GetDiagonal() const
{
    if (!m_diagonalValid) {
        // Built on the cached box, so a stale box gives a wrong diagonal too.
        const CBox3D box = GetBounds();
        m_diagonal = VectorLength(CPoint3D(box.SizeX(), box.SizeY(), box.SizeZ()));
        m_diagonalValid = true;
    }
    return m_diagonal;
}

void CFacet3D::ResetCache()
{
    m_mark = 0;
    m_centroidValid = false;
    m_diagonalValid = false;
    m_normalValid = false;
    m_box = CBox3D();
}

// Finds only corners that coincide. Three separate corners on one line pass this test and are
// caught by HasNullNormal.
bool CFacet3D::IsDegenerate() const
{
    return m_corners[0].ManhattanDistance(m_corners[1]) < kCornerClose ||
           m_corners[1].ManhattanDistance(m_corners[2]) < kCornerClose ||
           m_corners[2].ManhattanDistance(m_corners[0]) < kCornerClose;
}

bool CFacet3D::HasNullNormal() const
{
    const CPoint3D n = GetNormal();
    // A unit vector has a component of at least about 0.577, so only a normal too short to be
    // normalised can pass.
    return std::fabs(n.x) <= kNullComponent && std::fabs(n.y) <= kNullComponent && std::fabs(n.z) <= kNullComponent;
}

bool CFacet3D::FindSliverCorner(int& corner) const
{
    if (!HasNullNormal() || IsDegenerate())
        return false;
    const double d01 = m_corners[0].ManhattanDistance(m_corners[1]);
    const double d12 = m_corners[1].ManhattanDistance(m_corners[2]);
    const double d20 = m_corners[2].ManhattanDistance(m_corners[0]);
    // For such a flat triangle the corner wanted lies between the other two. Corners at x = 0, 10
    // and 4 have distances 10, 6 and 4; edge 0-1 is the longest, so the answer is corner 2. Ties
    // fall to corner 1.
    if (d01 > d12 && d20 < d01)
        corner = 2;
    else if (d01 < d12 && d20 < d12)
        corner = 0;
    else
        corner = 1;
    return true;
}

bool CFacet3D::IntersectRay(const CPoint3D& origin, const CPoint3D& direction, CPoint3D& hit) const
{
    const CBox3D box = GetBounds();
    const CPoint3D centre((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2);
    const double reach = GetDiagonal();
    const double d = centre.Distance(origin);
    // Cheap rejection before the exact test: q is the point on the ray as far from the origin as
    // the box centre is. If q misses the centre by more than the diagonal, the ray cannot meet the
    // facet. This relies on direction having unit length.
    if (d > reach) {
        const CPoint3D q(origin.x + d * direction.x, origin.y + d * direction.y, origin.z + d * direction.z);
        if (q.Distance(centre) > reach)
            return false;
    }
    const CPoint3D e1 = Minus(m_corners[1], m_corners[0]);
    const CPoint3D e2 = Minus(m_corners[2], m_corners[0]);
    // Left unnormalised, because its length cancels out in t.
    const CPoint3D n = CrossProduct(e1, e2);
    if (std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z) < kCornerClose)
        return false;
    const double den = DotProduct(n, direction);
    if (std::fabs(den) < kRayParallel)
        return false;
    const double t = -DotProduct(n, Minus(origin, m_corners[0])) / den;
    if (t < 0.0)
        return false;
    // hit is written before the inside test, so it may have changed even when the result is false.
    hit = CPoint3D(origin.x + t * direction.x, origin.y + t * direction.y, origin.z + t * direction.z);
    const CPoint3D w = Minus(hit, m_corners[0]);
    const double uu = DotProduct(e1, e1);
    const double uv = DotProduct(e1, e2);
    const double vv = DotProduct(e2, e2);
    const double wu = DotProduct(w, e1);
    const double wv = DotProduct(w, e2);
    // Solves w = s * e1 + r * e2. For corners (0,0,0), (4,0,0), (0,3,0) and a hit at (1,1,0), den2
    // is -144, s is 0.25 and r about 0.333; their sum stays below 1, so the point is inside. den2
    // is minus the squared length of n, which was checked above.
    const double den2 = uv * uv - uu * vv;
    const double s = (uv * wv - vv * wu) / den2;
    const double r = (uv * wu - uu * wv) / den2;
    return s >= kParamLow && s <= kParamHigh && r >= kParamLow && s + r <= kParamHigh;
}

bool CFacet3D::IsPointOnEdge(const CPoint3D& point) const
{
    for (int edge = 0; edge < 3; ++edge) {
        if (IsPointOnSegment(point, m_corners[edge], m_corners[(edge + 1) % 3]))
            return true;
    }
    return false;
}

void CFacet3D::Snap(double step)
{
    for (CPoint3D& corner : m_corners)
        corner.Snap(step);
}

void CFacet3D::Transform(const CTransform3D& transform)
{
    ResetCache();
    for (CPoint3D& corner : m_corners)
        corner.Transform(transform);
}

// Read expects the same corner order and the same false argument; corner normals and mark are not
// stored.
void CFacet3D::Write(CArchive& ar) const
{
    for (const CPoint3D& corner : m_corners)
        corner.Write(ar, false);
}

void CFacet3D::Read(CArchive& ar)
{
    // Read into locals first, so that an exception midway leaves the members untouched.
    CPoint3D read[3];
    for (CPoint3D& corner : read)
        corner.Read(ar, false);
    SetCorners(read[0], read[1], read[2]);
}
