/*
 * Holds an ordered list of 2D points and edits, searches, sorts, interpolates and stores it. The
 * points live in m_slots and m_points holds their order as plain pointers, so both must change
 * together. InterpolateY builds m_curve on demand, a second array of dense samples along a spline,
 * and looks y up on it as on a polyline. Changes that add or remove points drop that curve;
 * changes that only move or reorder points keep it, and the caller then has to ask for a rebuild.
 */
#include "core/PointArray.h"

#include "core/DamagedFile.h"
#include "core/IniFile.h"
#include "core/Tolerances.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>

namespace {

// Profile lists longer than this are taken as damaged rather than read.
constexpr int kMaxProfilePoints = 1000000;
// A fixed number of sweeps bounds the work; the tangents are therefore approximate, with no test
// for convergence.
constexpr int kJacobiSweeps = 10;

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y}; }
double Length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y); }

CString CountKey(const char* name)
{
    return CString::Formatted("%s_NumItems", name);
}

CString ItemKey(const char* name, int i, const char* axis)
{
    return CString::Formatted("%s_#%i_%s", name, i, axis);
}

} // namespace

CPointArray::CPointArray(const CPointArray& other)
{
    // Only the points are copied; the new array builds its own curve when one is needed.
    Append(other, true);
}

CPointArray& CPointArray::operator=(const CPointArray& other)
{
    if (this != &other)
        Append(other, false);
    return *this;
}

void CPointArray::Append(const CPointArray& other, bool keep)
{
    if (!keep)
        RemoveAll();
    DropCurve();
    const int count = other.GetSize();   // fixed first: other may be this array
    Reserve(GetSize() + count);
    for (int i = 0; i < count; ++i)
        m_points.push_back(m_slots.Take(*other.m_points[i]));
}

void CPointArray::Reserve(int count)
{
    if (count <= GetSize())
        return;
    // The slots need room for the additional points only, while the pointer list is sized for the
    // total.
    m_slots.Reserve(static_cast<std::size_t>(count - GetSize()));
    m_points.reserve(static_cast<std::size_t>(count));
}

CPoint2D* CPointArray::GetItem(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_points[index];
}

int CPointArray::Add(const CPoint2D& point)
{
    DropCurve();
    m_points.push_back(m_slots.Take(point));
    return GetSize() - 1;
}

void CPointArray::InsertAt(int index, const CPoint2D& point)
{
    DropCurve();
    index = std::clamp(index, 0, GetSize());
    m_points.insert(m_points.begin() + index, m_slots.Take(point));
}

int CPointArray::AddXY(double x, double y, uint8_t kind)
{
    return Add(CPoint2D(x, y, kind));
}

int CPointArray::AddXYTag(double x, double y, int32_t tag)
{
    CPoint2D point(x, y, 1);
    point.tag = tag;
    return Add(point);
}

void CPointArray::InsertXY(int index, double x, double y, uint8_t kind)
{
    InsertAt(index, CPoint2D(x, y, kind));
}

void CPointArray::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    DropCurve();
    Erase(index);
}

// Expects a valid index and leaves the curve alone; RemoveAt adds the range check and the drop.
void CPointArray::Erase(int index)
{
    // The slot goes back first, because erasing the entry loses the pointer to it.
    m_slots.Give(m_points[index]);
    m_points.erase(m_points.begin() + index);
}

void CPointArray::RemoveAll()
{
    // The pointers go together with the slots, since clearing the slots frees the memory they
    // point to.
    m_points.clear();
    m_slots.Clear();
    DropCurve();
}

void CPointArray::Offset(double dx, double dy)
{
    for (auto& p : m_points) {
        p->x += dx;
        p->y += dy;
    }
}

// Measures from the last kept point, not from the direct neighbour: x = 0, 0.4, 0.8, 1.2 with
// minDistance 1 keeps 0 and 1.2. The first point stays in any case, the last one may go. After a
// removal i stands still, as the next point has moved into its place.
void CPointArray::RemoveNearPoints(double minDistance)
{
    int kept = 0;
    for (int i = 1; i < GetSize();) {
        const CPoint2D& last = *m_points[kept];
        const CPoint2D& p = *m_points[i];
        if (std::hypot(p.x - last.x, p.y - last.y) < minDistance) {
            RemoveAt(i);
        } else {
            kept = i;
            ++i;
        }
    }
}

// Works from the back in strides of s and removes s - 1 neighbours per stride, so the indices
// still to be visited do not shift. With 100 points and k = 10, s is 11: the first pass removes
// ten points at index 86, the next ten at index 75. Nothing happens when k is not positive or
// exceeds the size.
void CPointArray::Thin(int k)
{
    const int n = GetSize();
    if (k <= 0 || n < k)
        return;
    const int s = n / k + 1;
    int c = n - s - 2;
    int e = c - 1;
    while (c > 0 && GetSize() >= k) {
        // Each removal pulls the next point into index e, so the same index is used again. The
        // limits 1 and size - 2 protect the first and the last point.
        for (int j = 0; j < s - 1 && GetSize() > 2; ++j)
            RemoveAt(std::max(1, std::min(e, GetSize() - 2)));
        c -= s;
        e -= s;
    }
}

int CPointArray::FindNearest(double x, double y, CPoint2D& out) const
{
    if (m_points.empty())
        return 0;
    const CPoint2D* best = nullptr;
    double bestDist = 0.0;
    for (const auto& p : m_points) {
        const double d = std::hypot(p->x - x, p->y - y);
        if (!best || d < bestDist) {
            best = p;
            bestDist = d;
        }
    }
    out = *best;
    return 1;
}

CPoint2D* CPointArray::GetMinYPoint() const
{
    CPoint2D* best = nullptr;
    // The limit also acts as a bound: the answer is null when the array is empty or no y lies
    // below 99999.
    double limit = 99999.0;
    for (const auto& p : m_points) {
        if (p->y < limit) {
            limit = p->y;
            best = p;
        }
    }
    return best;
}

CPoint2D* CPointArray::GetMaxYPoint() const
{
    CPoint2D* best = nullptr;
    // Mirror of GetMinYPoint: null when empty or when no y lies above -99999.
    double limit = -99999.0;
    for (const auto& p : m_points) {
        if (p->y > limit) {
            limit = p->y;
            best = p;
        }
    }
    return best;
}

CPoint2D* CPointArray::GetMinXPoint() const
{
    CPoint2D* best = nullptr;
    GetMinXIndex(&best);
    return best;
}

CPoint2D* CPointArray::GetMaxXPoint() const
{
    CPoint2D* best = nullptr;
    GetMaxXIndex(&best);
    return best;
}

int CPointArray::GetMinXIndex(CPoint2D** out) const
{
    int best = m_points.empty() ? -1 : 0;
    // The strict comparison keeps the lowest index among equal x values.
    for (int i = 1; i < GetSize(); ++i)
        if (m_points[i]->x < m_points[best]->x)
            best = i;
    if (out)
        *out = best < 0 ? nullptr : m_points[best];
    return best;
}

int CPointArray::GetMaxXIndex(CPoint2D** out) const
{
    int best = m_points.empty() ? -1 : 0;
    for (int i = 1; i < GetSize(); ++i)
        if (m_points[i]->x > m_points[best]->x)
            best = i;
    if (out)
        *out = best < 0 ? nullptr : m_points[best];
    return best;
}

// Shoelace sum over the closed outline; the modulo joins the last point to the first. The square
// (0,0), (0,1), (1,1), (1,0) adds 0 + 1 + 1 + 0 = 2 and gives an area of 1. An empty array skips
// the loop and gives 0.
double CPointArray::GetArea() const
{
    const int n = GetSize();
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const CPoint2D& p = *m_points[i];
        const CPoint2D& q = *m_points[(i + 1) % n];
        sum += p.y * q.x - p.x * q.y;
    }
    return sum * 0.5;
}

// Not const, because building the curve may remove points from this array. Pass rebuild after
// Offset, a sort or an edit through a pointer, which leave an outdated curve in place.
double CPointArray::InterpolateY(double x, bool rebuild)
{
    if (rebuild)
        DropCurve();
    if (!m_curve)
        BuildCurve();
    return m_curve->LookupY(x);
}

// Finds the first point to the right of x and interpolates from the one before it: between (0,0)
// and (10,5), x = 4 gives 2. Left of the first point and right of the last the end values hold; an
// empty array gives 0.
double CPointArray::LookupY(double x) const
{
    const int n = GetSize();
    if (n == 0)
        return 0.0;
    for (int i = 0; i < n; ++i) {
        const CPoint2D& p = *m_points[i];
        if (std::fabs(p.x - x) < kProfileLookupTolMm)
            return p.y;
        if (x < p.x) {
            if (i == 0)
                return p.y;
            const CPoint2D& prev = *m_points[i - 1];
            if (std::fabs(p.x - prev.x) < kProfileLookupTolMm)
                return prev.y;
            return prev.y + (p.y - prev.y) * (x - prev.x) / (p.x - prev.x);
        }
    }
    return m_points.back()->y;
}

void CPointArray::RemoveNearDuplicates()
{
    int kept = 0;
    for (int i = 1; i < GetSize();) {
        const CPoint2D& last = *m_points[kept];
        const CPoint2D& p = *m_points[i];
        // Both axes must be within the tolerance, so points stacked vertically at one x survive.
        if (std::fabs(p.x - last.x) < kDuplicatePointTolMm && std::fabs(p.y - last.y) < kDuplicatePointTolMm) {
            Erase(i);
        } else {
            kept = i;
            ++i;
        }
    }
}

// A cubic Hermite spline through the points whose tangents keep the
// curvature continuous across chords of different length, sampled into
// about kCurveSamples points.
void CPointArray::BuildCurve()
{
    auto curve = std::make_unique<CPointArray>();
    // An array this dense serves as its own curve, without spline or duplicate removal.
    if (GetSize() >= kCurveSamples) {
        curve->Append(*this, true);
        m_curve = std::move(curve);
        return;
    }
    // Coinciding neighbours would make a chord of length zero, and the chord ratios below divide
    // by chord lengths.
    if (GetSize() > 1)
        RemoveNearDuplicates();
    const int n = GetSize();
    if (n < 2) {
        curve->Append(*this, true);
        m_curve = std::move(curve);
        return;
    }

    std::vector<Vec> p(n);
    for (int i = 0; i < n; ++i)
        p[i] = {m_points[i]->x, m_points[i]->y};
    std::vector<Vec> d(n - 1);
    for (int i = 0; i < n - 1; ++i)
        d[i] = p[i + 1] - p[i];
    // r[i] is the length of chord i over that of the next: chords of 2 and 4 give 0.5. The last
    // chord has no successor and keeps 1.
    std::vector<double> r(n - 1, 1.0);
    for (int i = 0; i < n - 2; ++i)
        r[i] = Length(d[i]) / Length(d[i + 1]);

    // One equation per point ties its tangent to those of its two neighbours, with x and y solved
    // side by side. The inner rows equate the second derivatives where two chords meet, scaled by
    // their lengths; the first and last rows set the second derivative to zero at the ends.
    std::vector<double> lower(n, 0.0), diag(n, 0.0), upper(n, 0.0);
    std::vector<Vec> rhs(n);
    diag[0] = 2.0;
    upper[0] = r[0];
    rhs[0] = 3.0 * d[0];
    for (int i = 1; i < n - 1; ++i) {
        const double q = r[i - 1];
        lower[i] = 1.0;
        diag[i] = 2.0 * q * (q + 1.0);
        upper[i] = q * q * r[i];
        rhs[i] = 3.0 * (q * q * d[i] + d[i - 1]);
    }
    lower[n - 1] = 1.0;
    diag[n - 1] = 2.0 * r[n - 2];
    rhs[n - 1] = 3.0 * d[n - 2];

    // The first guess ignores the neighbours' tangents.
    std::vector<Vec> t(n);
    for (int i = 0; i < n; ++i)
        t[i] = (1.0 / diag[i]) * rhs[i];
    std::vector<Vec> next(n);
    for (int sweep = 0; sweep < kJacobiSweeps; ++sweep) {
        for (int i = 0; i < n; ++i) {
            Vec v = rhs[i];
            if (i > 0)
                v = v - lower[i] * t[i - 1];
            if (i < n - 1)
                v = v - upper[i] * t[i + 1];
            // Each sweep reads only the previous sweep's tangents, so the results go to next and
            // not into t.
            next[i] = (1.0 / diag[i]) * v;
        }
        t.swap(next);
    }

    // Steps per chord: 20 points give 51 steps on each of 19 chords, 970 samples with the starting
    // point.
    const int m = kCurveSamples / n + 1;
    for (int i = 0; i < n - 1; ++i) {
        const CPoint2D* last = curve->IsEmpty() ? nullptr : curve->GetAt(curve->GetSize() - 1);
        // The steps below begin at j = 1, so the chord's start is added here, unless the previous
        // chord's last sample already lies there.
        if (!last || std::fabs(last->x - p[i].x) >= kSamplePointTolMm || std::fabs(last->y - p[i].y) >= kSamplePointTolMm)
            curve->AddXY(p[i].x, p[i].y, 1);
        for (int j = 1; j <= m; ++j) {
            const double u = static_cast<double>(j) / m;
            const double h1 = u * u * (3.0 - 2.0 * u);
            const double h2 = u * (u - 1.0) * (u - 1.0);
            const double h3 = u * u * (u - 1.0);
            // At u = 1 the weights are 1, 0 and 0, so the curve hits the next point. Tangent i + 1
            // is scaled for the chord after it, and r[i] converts it to this chord's length.
            const Vec s = p[i] + h1 * d[i] + h2 * t[i] + (h3 * r[i]) * t[i + 1];
            curve->AddXY(s.x, s.y, 1);
        }
    }
    m_curve = std::move(curve);
}

template <typename Key>
void CPointArray::ShellSort(Key key, bool ascending)
{
    const int n = GetSize();
    // Repeats exchange passes at each gap until nothing moves, then halves the gap: 10 points use
    // 5, 2 and 1. Only pointers are swapped, so points keep their addresses. Points with equal
    // keys may change their order.
    for (int gap = n / 2; gap >= 1; gap /= 2) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int i = 0; i < n - gap; ++i) {
                const double a = key(*m_points[i]);
                const double b = key(*m_points[i + gap]);
                if (ascending ? a > b : a < b) {
                    std::swap(m_points[i], m_points[i + gap]);
                    swapped = true;
                }
            }
        }
    }
}

void CPointArray::SortByX(bool ascending)
{
    ShellSort([](const CPoint2D& p) { return p.x; }, ascending);
}

void CPointArray::SortByY(bool ascending)
{
    ShellSort([](const CPoint2D& p) { return p.y; }, ascending);
}

void CPointArray::SortByDistance(double px, double py, bool ascending)
{
    // Squared distances sort in the same order as distances and save the square root.
    ShellSort([px, py](const CPoint2D& p) { return (p.x - px) * (p.x - px) + (p.y - py) * (p.y - py); }, ascending);
}

int CPointArray::LoadFromProfile(CIniFile& ini, const char* section, const char* name)
{
    const int count = ini.GetInt(section, CountKey(name), 0);
    // Checked before RemoveAll, so a refused count leaves the points alone. A zero or negative
    // count empties the array and answers 1.
    if (count > kMaxProfilePoints)
        return 0;
    RemoveAll();
    for (int i = 0; i < count; ++i) {
        const double x = ini.GetDouble(section, ItemKey(name, i, "x"), 0.0);
        const double y = ini.GetDouble(section, ItemKey(name, i, "y"), 0.0);
        AddXY(x, y, 1);
    }
    return 1;
}

// Only x and y are written; kind and tag are not, and loaded points get kind 1.
void CPointArray::SaveToProfile(CIniFile& ini, const char* section, const char* name) const
{
    ini.WriteInt(section, CountKey(name), GetSize());
    for (int i = 0; i < GetSize(); ++i) {
        ini.WriteDouble(section, ItemKey(name, i, "x"), m_points[i]->x);
        ini.WriteDouble(section, ItemKey(name, i, "y"), m_points[i]->y);
    }
}

void CPointArray::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    ar << static_cast<int32_t>(GetSize());
    for (const auto& p : m_points)
        ar << p->x << p->y;
}

int CPointArray::Read(CFile& file)
{
    const uint64_t start = file.GetPosition();
    try {
        CArchive ar(file, CArchive::load);
        const uint32_t count = ar.ReadCount(2 * sizeof(double));
        // Filled separately, so an exception halfway leaves this array's points untouched.
        CPointArray points;
        points.Reserve(static_cast<int>(count));
        for (uint32_t i = 0; i < count; ++i) {
            double x = 0.0;
            double y = 0.0;
            ar >> x >> y;
            points.AddXY(x, y, 1);
        }
        // The pointers refer into the blocks of m_slots, so both members move together; moving the
        // blocks' owners does not change the addresses.
        m_slots = std::move(points.m_slots);
        m_points = std::move(points.m_points);
        DropCurve();
        return 1;
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return 0;
    }
}
