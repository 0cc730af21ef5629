#include "view3d/SolidMesh.h"

#include "core/Tolerances.h"
#include "platform/File.h"
#include "view3d/Geometry3D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kShortestWrittenNormal = 1e-10;
// A ray runs close to one axis, tilted about 4.5 degrees off it.
constexpr double kRayMain = 0.9969277961190803;
constexpr double kRayTilt = 0.055384877562171135;
// Records per write: more than the file's own buffer, so they go straight through.
constexpr size_t kRecordsPerChunk = 2048;

bool IsWritable(double value)
{
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

unsigned char* PutFloat(unsigned char* out, double value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(value));
    out[0] = static_cast<unsigned char>(bits);
    out[1] = static_cast<unsigned char>(bits >> 8);
    out[2] = static_cast<unsigned char>(bits >> 16);
    out[3] = static_cast<unsigned char>(bits >> 24);
    return out + 4;
}

unsigned char* PutPoint(unsigned char* out, const CPoint3D& p)
{
    return PutFloat(PutFloat(PutFloat(out, p.x), p.y), p.z);
}

CPoint3D WrittenNormal(const CFacet3D& facet)
{
    const CPoint3D n = facet.GetNormal();
    const double length = VectorLength(n);
    if (!std::isfinite(length) || length < kShortestWrittenNormal)
        return {};
    return n;
}

void PutRecord(unsigned char* out, const CFacet3D& facet)
{
    out = PutPoint(out, WrittenNormal(facet));
    for (int c = 0; c < 3; ++c)
        out = PutPoint(out, facet.Corner(c));
    out[0] = 0;
    out[1] = 0;
}

// The places where the ray meets the surface. A ray through an edge or a
// corner hits every facet there, but crosses the surface once.
int CountCrossings(const CFacet3DArray& facets, const CPoint3D& origin, const CPoint3D& direction)
{
    std::vector<double> distances;
    CPoint3D hit;
    for (int i = 0; i < facets.GetSize(); ++i) {
        if (facets.GetAt(i)->IntersectRay(origin, direction, hit))
            distances.push_back(origin.Distance(hit));
    }
    std::sort(distances.begin(), distances.end());
    const auto distinct = std::unique(distances.begin(), distances.end(),
                                      [](double a, double b) { return b - a < kLengthTolMm; });
    return static_cast<int>(distinct - distances.begin());
}

} // namespace

void CSolidMesh::Transform(const CTransform3D& transform)
{
    m_facets.Transform(transform);
    ResetCache();
}

void CSolidMesh::Mirror(bool swap)
{
    for (int i = 0; i < m_facets.GetSize(); ++i) {
        CFacet3D& facet = *m_facets.GetAt(i);
        CPoint3D p[3] = {facet.Corner(0), facet.Corner(1), facet.Corner(2)};
        for (CPoint3D& corner : p)
            corner.y = -corner.y;
        if (swap)
            facet.SetCorners(p[0], p[2], p[1]);
        else
            facet.SetCorners(p[0], p[1], p[2]);
    }
    ResetCache();
}

bool CSolidMesh::IsPointInside(const CPoint3D& point) const
{
    if (!GetBounds().ContainsPoint(point.x, point.y, point.z))
        return false;
    const CPoint3D rays[3] = {{kRayMain, kRayTilt, kRayTilt}, {kRayTilt, kRayMain, kRayTilt},
                              {kRayTilt, kRayTilt, kRayMain}};
    int insideVotes = 0;
    for (const CPoint3D& direction : rays)
        insideVotes += CountCrossings(m_facets, point, direction) % 2;
    return insideVotes >= 2;
}

bool CSolidMesh::HasUnwritableCorner() const
{
    for (int i = 0; i < m_facets.GetSize(); ++i) {
        const CFacet3D& facet = *m_facets.GetAt(i);
        for (int c = 0; c < 3; ++c) {
            const CPoint3D& p = facet.Corner(c);
            if (!IsWritable(p.x) || !IsWritable(p.y) || !IsWritable(p.z))
                return true;
        }
    }
    return false;
}

void CSolidMesh::WriteStlFacets(CFile& file) const
{
    WriteStlCount(file, static_cast<uint32_t>(m_facets.GetSize()));
    WriteStlRecords(file);
}

void CSolidMesh::WriteStlRecords(CFile& file) const
{
    const size_t total = static_cast<size_t>(m_facets.GetSize());
    std::vector<unsigned char> chunk(std::min(total, kRecordsPerChunk) * kStlRecordBytes);
    for (size_t first = 0; first < total; first += kRecordsPerChunk) {
        const size_t count = std::min(kRecordsPerChunk, total - first);
        for (size_t k = 0; k < count; ++k)
            PutRecord(chunk.data() + k * kStlRecordBytes, *m_facets.GetAt(static_cast<int>(first + k)));
        file.Write(chunk.data(), static_cast<unsigned>(count * kStlRecordBytes));
    }
}

void WriteStlCount(CFile& file, uint32_t count)
{
    unsigned char bytes[4];
    for (int b = 0; b < 4; ++b)
        bytes[b] = static_cast<unsigned char>(count >> (8 * b));
    file.Write(bytes, sizeof bytes);
}
