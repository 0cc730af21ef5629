#include "view3d/Loop3D.h"

#include "view3d/Facet3D.h"
#include "view3d/Facet3DArray.h"
#include "view3d/Geometry3D.h"
#include "view3d/Loop3DList.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kCloseTol = 1e-7;
constexpr double kNormalLengthTol = 1e-7;
// A unit direction this far from the normal points to the other side.
constexpr double kSideTol = 0.5;

CPoint3D Minus(const CPoint3D& a, const CPoint3D& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Axis(const CPoint3D& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

void SetAxis(CPoint3D& p, int axis, double value)
{
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
}

}  // namespace

void CLoop3D::ResetCache()
{
    m_box.Clear();
    m_areaValid = false;
    m_normalValid = false;
    m_hasNormal = false;
    m_centroidValid = false;
}

void CLoop3D::Close()
{
    if (GetSize() >= 2 && !(GetAt(GetSize() - 1)->ManhattanDistance(*GetAt(0)) < kCloseTol))
        Add(*GetAt(0));
}

CBox3D CLoop3D::GetBounds() const
{
    if (m_box.IsEmpty())
        CPoint3DArray::GetBounds(m_box);
    return m_box;
}

double CLoop3D::Coordinate(int index, int axis) const
{
    return Axis(*GetAt(index), axis);
}

bool CLoop3D::GetNormal(CPoint3D& normal) const
{
    if (!m_normalValid) {
        const int n = GetSize();
        CPoint3D sum;
        if (n == 4) {
            sum = CrossProduct(Minus(*GetAt(1), *GetAt(0)), Minus(*GetAt(2), *GetAt(1)));
        } else if (n > 4) {
            for (int i = 0; i + 1 < n; ++i) {
                const CPoint3D& p = *GetAt(i);
                const CPoint3D& q = *GetAt(i + 1);
                sum.x += (p.z + q.z) * (p.y - q.y);
                sum.y += (p.z - q.z) * (p.x + q.x);
                sum.z += (p.y + q.y) * (p.x - q.x);
            }
        }
        m_hasNormal = n >= 4 && VectorLength(sum) > kNormalLengthTol;
        NormalizeVector(sum);
        m_normal = sum;
        m_normalValid = true;
    }
    normal = m_normal;
    return m_hasNormal;
}

double CLoop3D::ProjectedArea(int a, int b) const
{
    const int n = GetSize();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (int i = 1; i <= n - 2; ++i)
        sum += Coordinate(i, a) * (Coordinate(i + 1, b) - Coordinate(i - 1, b));
    sum += Coordinate(n - 1, a) * (Coordinate(1, b) - Coordinate(n - 2, b));
    return sum / 2.0;
}

double CLoop3D::GetArea() const
{
    if (!m_areaValid) {
        m_area = 0.0;
        CPoint3D n;
        if (GetSize() >= 3 && GetNormal(n)) {
            const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
            if (ax > ay && ax > az)
                m_area = GetAreaYZ() * VectorLength(n) / ax;
            else if (ay >= ax && ay > az)
                m_area = GetAreaXZ() * VectorLength(n) / ay;
            else
                m_area = GetAreaXY() * VectorLength(n) / az;
        }
        m_areaValid = true;
    }
    return m_area;
}

double CLoop3D::GetAbsArea() const
{
    return std::fabs(GetArea());
}

CPoint3D CLoop3D::GetCentroid() const
{
    if (m_centroidValid || GetSize() == 0)
        return m_centroid;
    CPoint3D n;
    m_centroid = *GetAt(0);
    m_centroidValid = true;
    if (GetSize() <= 2 || !GetNormal(n))
        return m_centroid;
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    const int dropped = az >= std::max(ax, ay) ? 2 : ax > ay ? 0 : 1;
    const int a = dropped == 0 ? 1 : 0;
    const int b = dropped == 2 ? 1 : 2;
    double area = 0.0, ca = 0.0, cb = 0.0;
    for (int i = 0; i + 1 < GetSize(); ++i) {
        const double ai = Coordinate(i, a), bi = Coordinate(i, b);
        const double aj = Coordinate(i + 1, a), bj = Coordinate(i + 1, b);
        const double cross = ai * bj - bi * aj;
        area += cross / 2.0;
        ca += cross * (ai + aj);
        cb += cross * (bi + bj);
    }
    if (!(std::fabs(area) > 0.0))
        return m_centroid;
    const CPoint3D p0 = *GetAt(0);
    CPoint3D c;
    SetAxis(c, a, ca / (6.0 * area));
    SetAxis(c, b, cb / (6.0 * area));
    const double rise = (Axis(c, a) - Axis(p0, a)) * Axis(n, a) + (Axis(c, b) - Axis(p0, b)) * Axis(n, b);
    SetAxis(c, dropped, Axis(p0, dropped) - rise / Axis(n, dropped));
    m_centroid = c;
    return m_centroid;
}

void CLoop3D::Reverse()
{
    CPoint3DArray reversed;
    for (int i = GetSize() - 1; i >= 0; --i)
        reversed.Add(*GetAt(i));
    Copy(reversed);
    ResetCache();
}

bool CLoop3D::HasStraightThrough() const
{
    const int n = GetSize();
    for (int i = 0; i + 2 < n; ++i) {
        if (IsStraightThrough(*GetAt(i), *GetAt(i + 1), *GetAt(i + 2)))
            return true;
    }
    return n >= 3 && IsStraightThrough(*GetAt(n - 2), *GetAt(n - 1), *GetAt(1));
}

void CLoop3D::RemoveNearDuplicates(double tolerance)
{
    if (GetSize() == 0)
        return;
    CPoint3DArray kept;
    kept.Add(*GetAt(0));
    for (int i = 1; i < GetSize(); ++i) {
        if (GetAt(i)->ManhattanDistance(*kept.GetAt(kept.GetSize() - 1)) > tolerance)
            kept.Add(*GetAt(i));
    }
    Copy(kept);
    ResetCache();
}

bool CLoop3D::IsOnBoundary(const CPoint3D& point) const
{
    for (int i = 0; i + 1 < GetSize(); ++i) {
        if (IsPointOnSegment(point, *GetAt(i), *GetAt(i + 1)))
            return true;
    }
    return false;
}

bool CLoop3D::ContainsPoint(const CPoint3D& point, bool boundaryCounts) const
{
    if (GetSize() < 4)
        return false;
    if (IsOnBoundary(point))
        return boundaryCounts;
    CPoint3D n;
    if (!GetNormal(n))
        return false;
    double sum = 0.0;
    for (int i = 0; i + 1 < GetSize(); ++i) {
        double angle = TurnAngle(*GetAt(i), point, point, *GetAt(i + 1), n);
        if (angle > std::numbers::pi)
            angle -= 2.0 * std::numbers::pi;
        sum += angle;
    }
    return std::fabs(sum) > std::numbers::pi;
}

bool CLoop3D::Contains(const CLoop3D& other) const
{
    const CBox3D box = other.GetBounds();
    if (!GetBounds().ContainsSegment({box.minX, box.minY, box.minZ}, {box.maxX, box.maxY, box.maxZ}))
        return false;
    for (int i = 0; i < other.GetSize(); ++i) {
        if (!ContainsPoint(*other.GetAt(i), false))
            return false;
    }
    return true;
}

void CLoop3D::Transform(const CTransform3D& transform)
{
    ResetCache();
    CPoint3DArray::Transform(transform);
}

bool CLoop3D::FanTriangulate(CFacet3DArray& facets, bool convexCheck) const
{
    const int n = GetSize();
    if (n < 3)
        return false;
    if (n <= 4) {
        const CFacet3D triangle(*GetAt(0), *GetAt(1), *GetAt(2));
        if (triangle.IsDegenerate())
            return false;
        facets.AddNew()->CopyFrom(triangle);
        return true;
    }
    const CPoint3D c = GetCentroid();
    if (convexCheck) {
        CPoint3D normal;
        if (!GetNormal(normal))
            return false;
        for (int i = 0; i + 1 < n; ++i) {
            CPoint3D q = CrossProduct(Minus(*GetAt(i + 1), *GetAt(i)), Minus(c, *GetAt(i + 1)));
            NormalizeVector(q);
            if (VectorLength(q) < kNormalLengthTol || VectorLength(Minus(q, normal)) > kSideTol)
                return false;
        }
    }
    for (int i = 0; i + 1 < n; ++i)
        facets.AddNew()->SetCorners(*GetAt(i), *GetAt(i + 1), c);
    return true;
}

bool CLoop3D::Triangulate(CFacet3DArray& facets) const
{
    const int before = facets.GetSize();
    CLoop3DList pieces;
    pieces.AddCopy(*this);
    if (!pieces.ConvexSplit(facets)) {
        while (facets.GetSize() > before)
            facets.RemoveAt(facets.GetSize() - 1);
        return false;
    }
    for (int i = 0; i < pieces.GetCount(); ++i)
        pieces.GetAt(i)->FanTriangulate(facets, false);
    return true;
}
