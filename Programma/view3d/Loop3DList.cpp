#include "view3d/Loop3DList.h"

#include "view3d/Facet3DArray.h"
#include "view3d/Geometry3D.h"

#include "core/DamagedFile.h"
#include "core/FileUtils.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/SafeFileWriter.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr double kSideTol = 0.5;
constexpr double kNormalLengthTol = 1e-7;
constexpr double kMisorientedDot = 1e-7;
// The widest turn a diagonal may make from a reflex corner: 179.5 degrees.
constexpr double kDiagonalAngleLimit = 3.132866007329821;
// The smallest stored loop: an empty version text and a count.
constexpr uint64_t kMinStoredLoopBytes = 8;

CPoint3D Minus(const CPoint3D& a, const CPoint3D& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The unit direction of (b - a) x (c - b): the side the path a, b, c turns to.
CPoint3D UnitTurn(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c)
{
    CPoint3D q = CrossProduct(Minus(b, a), Minus(c, b));
    NormalizeVector(q);
    return q;
}

double Gap(const CPoint3D& q, const CPoint3D& normal)
{
    return VectorLength(Minus(q, normal));
}

bool AllFinite(const CLoop3D& loop)
{
    for (int i = 0; i < loop.GetSize(); ++i) {
        const CPoint3D& p = *loop.GetAt(i);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    return true;
}

// The loop rotated to start at corner r and closed again there.
CLoop3D RotatedTo(const CLoop3D& loop, int r)
{
    CLoop3D rotated;
    for (int i = r; i < loop.GetSize(); ++i)
        rotated.Add(*loop.GetAt(i));
    for (int i = 1; i <= r; ++i)
        rotated.Add(*loop.GetAt(i));
    return rotated;
}

int FirstReflexCorner(const CLoop3D& loop, const CPoint3D& normal)
{
    for (int j = 1; j + 1 < loop.GetSize(); ++j) {
        const CPoint3D q = UnitTurn(*loop.GetAt(j - 1), *loop.GetAt(j), *loop.GetAt(j + 1));
        if (VectorLength(q) >= kNormalLengthTol && Gap(q, normal) > kSideTol)
            return j;
    }
    return -1;
}

// The corner R_k the best diagonal from R_0 reaches, or -1.
int BestDiagonal(const CLoop3D& r, const CPoint3D& normal)
{
    int best = -1;
    double bestAngle = kDiagonalAngleLimit;
    const int size = r.GetSize();
    const CPoint3D& r0 = *r.GetAt(0);
    const CPoint3D& r1 = *r.GetAt(1);
    for (int k = 2; k < size; ++k) {
        const CPoint3D& rk = *r.GetAt(k);
        const CPoint3D q = UnitTurn(r0, r1, rk);
        if (VectorLength(q) < kNormalLengthTol || !(Gap(q, normal) < kSideTol))
            continue;
        const double angle = TurnAngle(r0, r1, r1, rk, normal);
        if (!(angle < bestAngle))
            continue;
        bool crosses = false;
        for (int i = k + 1; i + 1 <= size - 2 && !crosses; ++i) {
            CPoint3D p, q;
            crosses = IntersectSegments3D(r0, rk, *r.GetAt(i), *r.GetAt(i + 1), p, q) != 0;
        }
        if (!crosses) {
            best = k;
            bestAngle = angle;
        }
    }
    return best;
}

}  // namespace

CLoop3D* CLoop3DList::AddNew()
{
    return m_items.GetAt(m_items.Add(std::make_unique<CLoop3D>()));
}

CLoop3D* CLoop3DList::AddCopy(const CPoint3DArray& points)
{
    CLoop3D* loop = AddNew();
    loop->Copy(points);
    return loop;
}

void CLoop3DList::SortBySize(bool ascending)
{
    const int count = GetCount();
    for (int gap = count / 2; gap >= 1; gap /= 2) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int i = 0; i + gap < count; ++i) {
                const double first = GetAt(i)->GetAbsArea();
                const double later = GetAt(i + gap)->GetAbsArea();
                if (ascending ? later < first : later > first) {
                    m_items.Swap(i, i + gap);
                    swapped = true;
                }
            }
        }
    }
}

void CLoop3DList::RemoveMisoriented(const CPoint3D& direction)
{
    if (direction.IsZero())
        return;
    std::vector<char> drop(static_cast<size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i) {
        CPoint3D normal;
        drop[static_cast<size_t>(i)] =
            GetAt(i)->GetNormal(normal) && DotProduct(normal, direction) < kMisorientedDot;
    }
    m_items.RemoveAndDeleteFlagged(drop);
}

void CLoop3DList::ExtractStandalone(CLoop3DList& target)
{
    if (GetCount() == 1) {
        target.AddCopy(*GetAt(0));
        RemoveAt(0);
        return;
    }
    SortBySize(false);
    std::vector<char> standalone(static_cast<size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i) {
        bool nested = false;
        for (int j = 0; j < GetCount() && !nested; ++j)
            nested = j != i && !standalone[static_cast<size_t>(j)] &&
                     (j < i ? GetAt(j)->Contains(*GetAt(i)) : GetAt(i)->Contains(*GetAt(j)));
        if (!nested) {
            target.AddCopy(*GetAt(i));
            standalone[static_cast<size_t>(i)] = 1;
        }
    }
    m_items.RemoveAndDeleteFlagged(standalone);
}

bool CLoop3DList::ConvexSplit(CFacet3DArray& facets)
{
    const CLoop3D* first = GetAt(0);
    const int limit = first ? first->GetSize() : 0;
    int unusable = 0;
    int totalPoints = 0;
    for (int i = 0; i < GetCount(); ++i)
        totalPoints += GetAt(i)->GetSize();
    // Each useful split cuts a corner off for good: a bound on the visits.
    long long visitsLeft = 4LL * totalPoints + limit + 16;
    for (int b = 0; b < GetCount();) {
        if (--visitsLeft < 0)
            return false;
        CLoop3D& loop = *GetAt(b);
        loop.Close();
        if (loop.FanTriangulate(facets, true)) {
            RemoveAt(b);
            continue;
        }
        CPoint3D normal;
        if (!loop.GetNormal(normal))
            return false;
        const int reflex = FirstReflexCorner(loop, normal);
        if (reflex < 0) {
            ++b;
            continue;
        }
        CLoop3D rotated = RotatedTo(loop, reflex);
        const int k = BestDiagonal(rotated, normal);
        if (k >= 0) {
            CLoop3D* head = AddNew();
            for (int i = 0; i <= k; ++i)
                head->Add(*rotated.GetAt(i));
            head->Close();
            CLoop3D* tail = AddNew();
            for (int i = k; i < rotated.GetSize(); ++i)
                tail->Add(*rotated.GetAt(i));
            tail->Close();
            if (head->GetSize() <= 3 || tail->GetSize() <= 3)
                return false;
        } else {
            AddCopy(rotated);
            if (++unusable > limit)
                return false;
        }
        RemoveAt(b);
    }
    return true;
}

void CLoop3DList::TransformAll(const CTransform3D& transform)
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->Transform(transform);
}

void CLoop3DList::Write(CFile& file) const
{
    {
        CArchive ar(file, CArchive::store);
        ar << static_cast<int32_t>(GetCount());
    }
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->Write(file, false);
}

bool CLoop3DList::WriteFile(const char* path) const
{
    try {
        for (int i = 0; i < GetCount(); ++i) {
            if (!AllFinite(*GetAt(i)))
                throw CFileException(CFileException::genericException, 0, path);
        }
        CSafeFileWriter writer;
        CFileException error;
        if (!writer.Open(path, CFile::modeWrite, &error))
            throw error;
        Write(writer);
        writer.Commit();
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    } catch (const std::bad_alloc&) {
        ReportFileError(path, CFileException(CFileException::genericException, 0, path));
        return false;
    }
    return true;
}

bool CLoop3DList::Read(CFile& file)
{
    const uint64_t start = file.GetPosition();
    CLoop3DList read;
    try {
        CArchive ar(file, CArchive::load);
        const uint32_t count = ar.ReadCount(kMinStoredLoopBytes);
        for (uint32_t i = 0; i < count; ++i) {
            if (!read.AddNew()->Read(file, false)) {
                file.Seek(static_cast<int64_t>(start), CFile::begin);
                return false;
            }
        }
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return false;
    }
    m_items = std::move(read.m_items);
    return true;
}
