/*
 * Keeps a list of separately allocated 3D points and moves it to and from files. Growth, insertion
 * and removal shift only the owning pointers, so the points themselves stay where they are. Copy
 * construction keeps a point's flag and assignment clears it; Copy and Assign are built on that
 * difference. Read fills a list of its own and swaps it in at the end.
 */
#include "core/Point3DArray.h"

#include "core/CountedString.h"
#include "core/DamagedFile.h"
#include "core/FileVersion.h"
#include "core/Transform3D.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <algorithm>

namespace {

constexpr uint64_t kPointBytes = 3 * sizeof(double);

} // namespace

CPoint3D* CPoint3DArray::GetItem(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_points[index].get();
}

void CPoint3DArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        m_points.erase(m_points.begin() + index);
}

int CPoint3DArray::AddCopy(const CPoint3D& point)
{
    m_points.push_back(std::make_unique<CPoint3D>(point));
    return GetSize() - 1;
}

int CPoint3DArray::AddXYZFlag(double x, double y, double z, uint8_t flag)
{
    CPoint3D point(x, y, z);
    point.flag = flag;
    return AddCopy(point);
}

CPoint3D* CPoint3DArray::AddNew()
{
    m_points.push_back(std::make_unique<CPoint3D>());
    return m_points.back().get();
}

void CPoint3DArray::InsertCopyAt(int index, const CPoint3D& point)
{
    // begin() + index must stay within the vector: with 3 points, 7 becomes 3 (append) and -2
    // becomes 0.
    index = std::clamp(index, 0, GetSize());
    m_points.insert(m_points.begin() + index, std::make_unique<CPoint3D>(point));
}

CPoint3DArray& CPoint3DArray::Copy(const CPoint3DArray& other)
{
    // RemoveAll would destroy the source points before they could be copied.
    if (this == &other)
        return *this;
    RemoveAll();
    m_points.reserve(other.m_points.size());
    for (const auto& p : other.m_points)
        m_points.push_back(std::make_unique<CPoint3D>(*p));
    return *this;
}

CPoint3DArray& CPoint3DArray::Assign(const CPoint3DArray& other)
{
    // Assigning an array to itself must still end with the flags at 0, as for another source.
    if (this == &other) {
        for (auto& p : m_points)
            p->flag = 0;
        return *this;
    }
    RemoveAll();
    m_points.reserve(other.m_points.size());
    for (const auto& p : other.m_points) {
        // Construction first and assignment second goes through operator=, which drops the flag;
        // make_unique with *p would keep it.
        auto copy = std::make_unique<CPoint3D>();
        *copy = *p;
        m_points.push_back(std::move(copy));
    }
    return *this;
}

void CPoint3DArray::Transform(const CTransform3D& transform)
{
    for (auto& p : m_points)
        p->Transform(transform);
}

CBox3D& CPoint3DArray::GetBounds(CBox3D& out) const
{
    out = CBox3D();
    if (m_points.empty())
        return out;
    // The first point seeds all six limits, so the result is made of point coordinates alone: x
    // values 5 and 8 give 5 to 8.
    const CPoint3D& first = *m_points.front();
    out = {first.x, first.x, first.y, first.y, first.z, first.z};
    for (const auto& p : m_points) {
        out.minX = std::min(out.minX, p->x);
        out.maxX = std::max(out.maxX, p->x);
        out.minY = std::min(out.minY, p->y);
        out.maxY = std::max(out.maxY, p->y);
        out.minZ = std::min(out.minZ, p->z);
        out.maxZ = std::max(out.maxZ, p->z);
    }
    return out;
}

int CPoint3DArray::Write(CFile& file, bool withFlags) const
{
    CArchive ar(file, CArchive::store);
    WriteCountedString(ar, GetStyleFileVersion());
    ar << static_cast<int32_t>(GetSize());
    for (const auto& p : m_points)
        p->Write(ar, withFlags);
    return 1;
}

int CPoint3DArray::Read(CFile& file, bool withFlags)
{
    const uint64_t start = file.GetPosition();
    try {
        CArchive ar(file, CArchive::load);
        if (IsNewerFileVersion(ReadCountedString(ar))) {
            ReportNewerFileVersion(file);
            return 0;
        }
        // The size of one stored point, 24 bytes or 25 with its flag, lets an impossible count be
        // refused before memory is reserved for it.
        const uint32_t count = ar.ReadCount(kPointBytes + (withFlags ? 1 : 0));
        std::vector<std::unique_ptr<CPoint3D>> points;
        points.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            auto point = std::make_unique<CPoint3D>();
            point->Read(ar, withFlags);
            points.push_back(std::move(point));
        }
        m_points.swap(points);
        return 1;
    } catch (const CArchiveException&) {
        // Back to where the array began, so the failed read consumes nothing.
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return 0;
    }
}
