/*
 * Keeps the facets of a surface as owned heap objects in a vector, with a box of bounds computed
 * on demand. GetBounds fills the box through ComputeBounds when it is empty, and ResetCache,
 * Transform and a successful Read empty it again. Snapping, transforming and storing are passed on
 * to each facet in array order. Reading builds a separate list and swaps it in at the end, so a
 * damaged stream leaves the old facets in place.
 */
#include "view3d/Facet3DArray.h"

#include "core/CountedString.h"
#include "core/DamagedFile.h"
#include "core/FileVersion.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>

namespace {

// Sources above this size are copied into slots sized once.
constexpr int kAppendOneByOneLimit = 500;
// Three corners of three doubles each, 72 bytes with 8-byte doubles.
constexpr uint64_t kFacetRecordBytes = 9 * sizeof(double);

} // namespace

CFacet3D* CFacet3DArray::GetItem(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return GetAt(index);
}

CFacet3D* CFacet3DArray::AddNew()
{
    m_facets.push_back(std::make_unique<CFacet3D>());
    return m_facets.back().get();
}

int CFacet3DArray::Add(std::unique_ptr<CFacet3D> facet)
{
    m_facets.push_back(std::move(facet));
    return GetSize() - 1;
}

void CFacet3DArray::Reserve(int count)
{
    if (count > 0)
        m_facets.reserve(static_cast<size_t>(count));
}

void CFacet3DArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        m_facets.erase(m_facets.begin() + index);
}

std::unique_ptr<CFacet3D> CFacet3DArray::Detach(int index)
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    // The pointer is moved out first, so erasing the slot destroys only an empty pointer and the
    // facet lives on with the caller.
    std::unique_ptr<CFacet3D> facet = std::move(m_facets[static_cast<size_t>(index)]);
    m_facets.erase(m_facets.begin() + index);
    return facet;
}

std::vector<std::unique_ptr<CFacet3D>> CFacet3DArray::DetachAll()
{
    std::vector<std::unique_ptr<CFacet3D>> facets;
    facets.swap(m_facets);
    return facets;
}

void CFacet3DArray::Swap(CFacet3DArray& other) noexcept
{
    m_facets.swap(other.m_facets);
    std::swap(m_box, other.m_box);
}

void CFacet3DArray::CopyFrom(const CFacet3DArray& other)
{
    if (this == &other)
        return;
    RemoveAll();
    Append(other);
}

void CFacet3DArray::Append(const CFacet3DArray& other)
{
    // The count is taken before the loop, so appending an array to itself doubles it once instead
    // of running on. The source reference is to the facet, not to its slot, and survives a
    // reallocation.
    const int count = other.GetSize();
    if (count > kAppendOneByOneLimit)
        m_facets.reserve(m_facets.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const CFacet3D& source = *other.GetAt(i);
        m_facets.push_back(std::make_unique<CFacet3D>(source.Corner(0), source.Corner(1), source.Corner(2)));
    }
}

CBox3D CFacet3DArray::GetBounds() const
{
    if (m_box.IsEmpty())
        ComputeBounds();
    return m_box;
}

void CFacet3DArray::ComputeBounds() const
{
    if (m_facets.empty())
        return;
    // The box starts from a real corner; starting from zeros would pull the origin into the bounds
    // of a surface far from it.
    const CPoint3D& first = m_facets.front()->Corner(0);
    CBox3D box{first.x, first.x, first.y, first.y, first.z, first.z};
    for (const auto& facet : m_facets) {
        for (int c = 0; c < 3; ++c) {
            const CPoint3D& p = facet->Corner(c);
            box.minX = std::min(box.minX, p.x);
            box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y);
            box.maxY = std::max(box.maxY, p.y);
            box.minZ = std::min(box.minZ, p.z);
            box.maxZ = std::max(box.maxZ, p.z);
        }
    }
    m_box = box;
}

void CFacet3DArray::ResetCache()
{
    m_box = CBox3D();
    for (auto& facet : m_facets)
        facet->ResetCache();
}

void CFacet3DArray::Transform(const CTransform3D& transform)
{
    m_box = CBox3D();
    for (auto& facet : m_facets)
        facet->Transform(transform);
}

void CFacet3DArray::Snap(int decimals)
{
    // Two decimals give a step of 0.01, and -1 gives a step of 10.
    const double step = std::pow(10.0, -decimals);
    for (auto& facet : m_facets)
        facet->Snap(step);
}

void CFacet3DArray::RemoveBadFacets()
{
    // The remaining facets keep their order but move down to close the gaps, so indices taken
    // earlier may no longer fit.
    std::erase_if(m_facets, [](const std::unique_ptr<CFacet3D>& facet) { return facet->IsBad(); });
}

int CFacet3DArray::CountSlivers() const
{
    // The call needs a variable for the corner; only its yes or no is counted here.
    int corner = 0;
    return static_cast<int>(std::count_if(m_facets.begin(), m_facets.end(), [&corner](const auto& facet) {
        return facet->FindSliverCorner(corner);
    }));
}

void CFacet3DArray::Write(CArchive& ar) const
{
    WriteCountedString(ar, GetStyleFileVersion());
    ar << static_cast<int32_t>(GetSize());
    for (const auto& facet : m_facets)
        facet->Write(ar);
}

int CFacet3DArray::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    Write(ar);
    return 1;
}

int CFacet3DArray::Read(CFile& file)
{
    const uint64_t start = file.GetPosition();
    try {
        CArchive ar(file, CArchive::load);
        if (IsNewerFileVersion(ReadCountedString(ar))) {
            ReportNewerFileVersion(file);
            return 0;
        }
        const uint32_t count = ar.ReadCount(kFacetRecordBytes);
        std::vector<std::unique_ptr<CFacet3D>> facets;
        facets.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            auto facet = std::make_unique<CFacet3D>();
            facet->Read(ar);
            facets.push_back(std::move(facet));
        }
        m_facets.swap(facets);
        m_box = CBox3D();
        return 1;
    } catch (const CArchiveException&) {
        // Unwinding has already destroyed the archive when this runs, so it no longer uses the
        // file while the position goes back to where reading began.
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return 0;
    }
}
