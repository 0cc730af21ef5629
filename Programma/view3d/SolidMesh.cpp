/*
 * Moves, mirrors and probes a triangle solid and writes its facets as binary STL records. All of
 * it works on the one facet array; the methods that change corners finish by resetting its caches,
 * because IsPointInside starts from the bounds read through that array. For output,
 * WriteStlRecords packs facets into a chunk through PutRecord and stops at the first corner that
 * float32 cannot hold; what was written by then stays in the file.
 */
#include "view3d/SolidMesh.h"

#include "core/Tolerances.h"
#include "platform/File.h"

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
// Records per write (800 KB): past the file's own buffer, so they go straight through, and
// few system calls.
constexpr size_t kRecordsPerChunk = 16384;

// Not finite, or beyond float32: the one comparison fails for NaN too.
bool IsWritable(double value)
{
    return std::fabs(value) <= std::numeric_limits<float>::max();
}

// Shifting the bits out gives little-endian bytes on any host: 1.0f is 0x3F800000 and goes out as
// 00 00 80 3F.
void PutFloats(unsigned char* out, const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t bits = std::bit_cast<uint32_t>(values[i]);
        out[4 * i] = static_cast<unsigned char>(bits);
        out[4 * i + 1] = static_cast<unsigned char>(bits >> 8);
        out[4 * i + 2] = static_cast<unsigned char>(bits >> 16);
        out[4 * i + 3] = static_cast<unsigned char>(bits >> 24);
    }
}

CPoint3D WrittenNormal(const CFacet3D& facet)
{
    const CPoint3D n = facet.GetNormal();
    const double squared = n.x * n.x + n.y * n.y + n.z * n.z;
    // The negated comparison also catches NaN, and isfinite catches squares that overflow; either
    // way the record gets a zero normal.
    if (!(squared >= kShortestWrittenNormal * kShortestWrittenNormal) || !std::isfinite(squared))
        return {};
    return n;
}

// False, nothing put, for a corner STL cannot hold.
bool PutRecord(unsigned char* out, const CFacet3D& facet)
{
    const CPoint3D n = WrittenNormal(facet);
    float values[12] = {float(n.x), float(n.y), float(n.z)};
    for (int c = 0; c < 3; ++c) {
        const CPoint3D& p = facet.Corner(c);
        if (!IsWritable(p.x) || !IsWritable(p.y) || !IsWritable(p.z))
            return false;
        // Corner c fills values 3 + 3c to 5 + 3c, so the last corner ends at index 11 and the
        // floats take bytes 0 to 47.
        values[3 + 3 * c] = static_cast<float>(p.x);
        values[4 + 3 * c] = static_cast<float>(p.y);
        values[5 + 3 * c] = static_cast<float>(p.z);
    }
    PutFloats(out, values, 12);
    out[48] = 0;
    out[49] = 0;
    return true;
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
    // Each distance is compared with the last one kept, which needs the sorted order; hits at 5
    // and at 5 plus less than kLengthTolMm count once.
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
        // All three corners are copied before SetCorners overwrites the facet.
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
    // An odd number of crossings means inside. One ray that miscounts at a grazed edge is
    // outvoted: crossings of 1, 3 and 2 give 1 + 1 + 0 votes, so the point is inside.
    int insideVotes = 0;
    for (const CPoint3D& direction : rays)
        insideVotes += CountCrossings(m_facets, point, direction) % 2;
    return insideVotes >= 2;
}

bool CSolidMesh::WriteStlFacets(CFile& file) const
{
    WriteStlCount(file, static_cast<uint32_t>(m_facets.GetSize()));
    return WriteStlRecords(file);
}

bool CSolidMesh::WriteStlRecords(CFile& file) const
{
    const size_t total = static_cast<size_t>(m_facets.GetSize());
    std::vector<unsigned char> chunk(std::min(total, kRecordsPerChunk) * kStlRecordBytes);
    for (size_t first = 0; first < total; first += kRecordsPerChunk) {
        const size_t count = std::min(kRecordsPerChunk, total - first);
        for (size_t k = 0; k < count; ++k) {
            // 20000 facets go out as 16384 records and then 3616. A bad corner returns before its
            // own chunk is written, so the file holds only the whole chunks before it.
            if (!PutRecord(chunk.data() + k * kStlRecordBytes, *m_facets.GetAt(static_cast<int>(first + k))))
                return false;
        }
        file.Write(chunk.data(), static_cast<unsigned>(count * kStlRecordBytes));
    }
    return true;
}

void WriteStlCount(CFile& file, uint32_t count)
{
    unsigned char bytes[4];
    for (int b = 0; b < 4; ++b)
        bytes[b] = static_cast<unsigned char>(count >> (8 * b));
    file.Write(bytes, sizeof bytes);
}
