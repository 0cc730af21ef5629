/*
 * Turns loops into triangles in m_result by one of three ways: a fan around a facet's centroid,
 * the loop's own triangulation, or GLU. The public methods choose the way and turn running out of
 * memory into a reported failure. The GLU paths meet in RunGlu, which clears m_result first, while
 * the other two append, so a caller that reuses a scope must Reset it if old facets should go.
 */
#include "view3d/TessellationScope.h"

#include "view3d/Facet3D.h"
#include "view3d/Loop3D.h"
#include "view3d/Loop3DList.h"

#include "platform/Reporter.h"

#include <new>

namespace {

constexpr double kCornerMatchTol = 1e-10;

void ReportTessellationError()
{
    Reporter().ShowMessage("Tessellation error", MessageKind::Error);
}

}  // namespace

bool CTessellationScope::IsLoopOnFacetBoundary(const CLoop3D& loop, const CFacet3D& facet)
{
    // An empty loop already fails at the first corner. Only positions are compared, not the order
    // of the loop's points.
    for (int c = 0; c < 3; ++c) {
        bool found = false;
        for (int i = 0; i < loop.GetSize() && !found; ++i)
            found = loop.GetAt(i)->ManhattanDistance(facet.Corner(c)) < kCornerMatchTol;
        if (!found)
            return false;
    }
    for (int i = 0; i < loop.GetSize(); ++i) {
        if (!facet.IsPointOnEdge(*loop.GetAt(i)))
            return false;
    }
    return true;
}

void CTessellationScope::FanFromCentroid(const CLoop3D& loop, const CFacet3D& facet)
{
    const CPoint3D c = facet.GetCentroid();
    // The pairs do not wrap round, so the loop must repeat its first point at the end to be
    // covered fully: A, M, B, C, A gives four triangles.
    for (int i = 0; i + 1 < loop.GetSize(); ++i)
        m_result.AddNew()->SetCorners(*loop.GetAt(i), *loop.GetAt(i + 1), c);
}

bool CTessellationScope::RunGlu(const std::vector<const CPoint3DArray*>& contours,
                                TessWinding winding)
{
    Reset();
    CGluTessellation run = RunGluTessellation(contours, winding);
    m_result.Reserve(static_cast<int>(run.triangles.size()));
    for (const auto& t : run.triangles) {
        auto facet = std::make_unique<CFacet3D>(t[0], t[1], t[2]);
        // Degenerate triangles are dropped before FixSlivers works on the list.
        if (!facet->IsDegenerate())
            m_result.Add(std::move(facet));
    }
    m_result.FixSlivers();
    // Triangles returned by a failed run stay in m_result, so callers must go by the answer, not
    // by whether facets exist.
    if (run.failed)
        ReportTessellationError();
    return !run.failed;
}

bool CTessellationScope::TessellateLoop(const CLoop3D& loop, const CFacet3D* facet, bool preferOwn)
{
    try {
        if (facet && IsLoopOnFacetBoundary(loop, *facet)) {
            FanFromCentroid(loop, *facet);
            return true;
        }
        // When Triangulate fails, GLU takes over, and the reset in RunGlu clears whatever the
        // attempt added.
        if ((preferOwn || loop.HasStraightThrough()) && loop.Triangulate(m_result))
            return true;
        return TessellateWithHoles(loop, nullptr);
    } catch (const std::bad_alloc&) {
        ReportTessellationError();
        return false;
    }
}

bool CTessellationScope::TessellateLoops(CLoop3DList& loops, const CFacet3D* facet)
{
    try {
        if (facet && loops.GetCount() == 1 && IsLoopOnFacetBoundary(*loops.GetAt(0), *facet)) {
            FanFromCentroid(*loops.GetAt(0), *facet);
            return true;
        }
        // A null normal gives no direction to compare with, so the loops all stay. Removal must
        // come before the contours are gathered, since those are bare pointers to the list's
        // loops.
        if (facet && !facet->HasNullNormal())
            loops.RemoveMisoriented(facet->GetNormal());
        std::vector<const CPoint3DArray*> contours;
        for (int i = 0; i < loops.GetCount(); ++i)
            contours.push_back(loops.GetAt(i));
        return RunGlu(contours, TessWinding::kNonzero);
    } catch (const std::bad_alloc&) {
        ReportTessellationError();
        return false;
    }
}

bool CTessellationScope::TessellateWithHoles(const CLoop3D& outline, const CLoop3DList* holes)
{
    try {
        std::vector<const CPoint3DArray*> contours{&outline};
        for (int i = 0; holes && i < holes->GetCount(); ++i)
            contours.push_back(holes->GetAt(i));
        // Inside the outline, a hole wound against it sums to 1 - 1 = 0 and stays open; one wound
        // the same way sums to 2 and would be filled.
        return RunGlu(contours, TessWinding::kPositive);
    } catch (const std::bad_alloc&) {
        ReportTessellationError();
        return false;
    }
}
