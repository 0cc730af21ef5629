/*
 * Keeps vertices in a sorted vector and treats points within a tolerance on each axis as one;
 * Insert relies on Find both to detect an equal record and to name the slot for a new one.
 */
#include "view3d/SortedVertexTable.h"

#include <cmath>

namespace {

constexpr double kVertexTol = 1e-5;

int CompareCoordinate(double a, double b)
{
    if (std::fabs(a - b) > kVertexTol)
        return a < b ? -1 : 1;
    return 0;
}

} // namespace

int CompareVertices(const CPoint3D& p, const CPoint3D& q)
{
    // Zero means too close to tell and passes the decision on: (0, 0, 0) against (0.000005, 1, 0)
    // ties on x and gives -1 on y.
    if (const int x = CompareCoordinate(p.x, q.x))
        return x;
    if (const int y = CompareCoordinate(p.y, q.y))
        return y;
    return CompareCoordinate(p.z, q.z);
}

int CSortedVertexTable::Find(const CPoint3D& point, bool& found) const
{
    int low = 0;
    int high = GetSize();
    // The candidates are low to high - 1. As mid stays below high, each round shrinks the range;
    // an empty table goes straight to slot 0.
    while (low < high) {
        const int mid = low + (high - low) / 2;
        const int order = CompareVertices(m_records[static_cast<size_t>(mid)].point, point);
        if (order == 0) {
            found = true;
            return mid;
        }
        if (order < 0)
            low = mid + 1;
        else
            high = mid;
    }
    found = false;
    return low;
}

void CSortedVertexTable::Insert(const Record& record)
{
    bool found = false;
    const int at = Find(record.point, found);
    if (found)
        return;
    m_records.insert(m_records.begin() + at, Record{record.point, record.second, {}});
}
