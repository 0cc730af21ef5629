/*
 * Finds the outlines in which a plane meets a triangle solid. Build fixes the normal to the y axis
 * and leaves the work to Cut, which collects one segment per crossed facet, removes repeated ones
 * and chains the rest into loops. The segments sit in the parallel arrays m_starts and m_ends,
 * where equal indices belong together, so each insertion or removal must be made in both. Chaining
 * uses the segments up.
 */
#include "view3d/ExternalSurfaceSection.h"

#include "core/Tolerances.h"
#include "view3d/Geometry3D.h"
#include "view3d/Loop3DList.h"
#include "view3d/SolidMesh.h"

namespace {

bool Close(const CPoint3D& a, const CPoint3D& b)
{
    return a.ManhattanDistance(b) < kLengthTolMm;
}

} // namespace

bool CExternalSurfaceSection::Build(const CSolidMesh& solid, const CPoint3D& planePoint, CLoop3DList& loops,
                                    bool join)
{
    return Cut(solid, planePoint, CPoint3D(0, 1, 0), loops, join);
}

bool CExternalSurfaceSection::Cut(const CSolidMesh& solid, const CPoint3D& planePoint, const CPoint3D& normal,
                                  CLoop3DList& loops, bool join)
{
    (void)join;
    m_planePoint = planePoint;
    m_normal = normal;
    // Emptied before the first test, so a caller who gets false does not find old loops in the
    // list.
    loops.RemoveAll();
    if (!CollectSegments(solid))
        return false;
    RemoveDuplicateSegments();
    ChainSegments(loops);
    return true;
}

bool CExternalSurfaceSection::CollectSegments(const CSolidMesh& solid)
{
    m_starts.RemoveAll();
    m_ends.RemoveAll();
    CPoint3D a, b;
    for (int i = 0; i < solid.m_facets.GetSize(); ++i) {
        if (IntersectFacetPlane(*solid.m_facets.GetAt(i), m_planePoint, m_normal, a, b)) {
            m_starts.Add(a);
            m_ends.Add(b);
        }
    }
    // A closed outline needs at least three segments. They are counted before duplicates are
    // removed, so fewer may reach the chaining.
    return m_starts.GetSize() > 2;
}

// Facets sharing an edge in the plane both give that edge.
void CExternalSurfaceSection::RemoveDuplicateSegments()
{
    for (int i = 0; i < m_starts.GetSize(); ++i) {
        const CPoint3D start = *m_starts.GetAt(i);
        const CPoint3D end = *m_ends.GetAt(i);
        // Runs backwards because RemoveAt shifts later entries. The first of several equal
        // segments stays.
        for (int j = m_starts.GetSize() - 1; j > i; --j) {
            const CPoint3D& s = *m_starts.GetAt(j);
            const CPoint3D& e = *m_ends.GetAt(j);
            // Neighbouring facets can run their common edge in opposite directions, so both orders
            // are compared.
            if ((Close(s, end) && Close(e, start)) || (Close(s, start) && Close(e, end))) {
                m_starts.RemoveAt(j);
                m_ends.RemoveAt(j);
            }
        }
    }
}

// Each loop grows at either end by the nearest segment end until it closes
// or no segment is within reach; an open loop stays in the list.
void CExternalSurfaceSection::ChainSegments(CLoop3DList& loops)
{
    while (m_starts.GetSize() > 0) {
        CLoop3D* loop = loops.AddNew();
        loop->Add(*m_starts.GetAt(0));
        loop->Add(*m_ends.GetAt(0));
        m_starts.RemoveAt(0);
        m_ends.RemoveAt(0);
        while (m_starts.GetSize() > 0) {
            const CPoint3D first = *loop->GetAt(0);
            const CPoint3D last = *loop->GetAt(loop->GetSize() - 1);
            double best = 1e20;
            int bestSegment = -1;
            int bestMatch = 0;
            for (int k = 0; k < m_starts.GetSize(); ++k) {
                // Entries 0 and 1 measure from the loop's last point, 2 and 3 from its first. For
                // a loop P, Q and a segment R-Q, entry 1 is zero, so the segment's start R is
                // added after Q.
                const double d[4] = {last.Distance(*m_starts.GetAt(k)), last.Distance(*m_ends.GetAt(k)),
                                     first.Distance(*m_starts.GetAt(k)), first.Distance(*m_ends.GetAt(k))};
                for (int m = 0; m < 4; ++m) {
                    // The strict comparison lets the earlier segment and the lower entry win a
                    // tie, so a segment that fits both ends is added at the back.
                    if (d[m] < best) {
                        best = d[m];
                        bestSegment = k;
                        bestMatch = m;
                    }
                }
            }
            // The nearest end counts only within tolerance; a gap ends this loop, and the
            // remaining segments start new ones.
            if (bestSegment < 0 || best >= kLengthTolMm)
                break;
            // Matches 0 and 2 met the segment's start, so its end is added.
            const CPoint3D other = (bestMatch % 2 == 0) ? *m_ends.GetAt(bestSegment) : *m_starts.GetAt(bestSegment);
            if (bestMatch < 2)
                loop->Add(other);
            else
                loop->InsertAt(0, other);
            m_starts.RemoveAt(bestSegment);
            m_ends.RemoveAt(bestSegment);
            // Stops at closure, since a further segment touching this point belongs to another
            // loop.
            if (Close(*loop->GetAt(0), *loop->GetAt(loop->GetSize() - 1)))
                break;
        }
        loop->ResetCache();
    }
}
