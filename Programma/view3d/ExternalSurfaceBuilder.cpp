/*
 * Cuts a closed triangle solid with the plane y = m_d and delivers what is left on one side as one
 * or more new solids. Build stores the settings in members and runs the steps in a fixed order:
 * m_working receives copies of the facets, crossed ones are replaced by their pieces, and those on
 * the wanted side move to m_kept. Walls and cap are then added to m_kept, and the finished facets
 * move into a local list that is swapped into the caller's. The steps hand data on through
 * m_working, m_kept, m_cutCount and m_singleOutline, so none of them can run alone or out of turn.
 */
#include "view3d/ExternalSurfaceBuilder.h"

#include "core/Point3DArray.h"
#include "core/Tolerances.h"
#include "platform/Reporter.h"
#include "view3d/EdgeIndex.h"
#include "view3d/Geometry3D.h"
#include "view3d/Loop3DList.h"
#include "view3d/SolidMeshList.h"
#include "view3d/TessellationScope.h"

#include <cmath>
#include <deque>
#include <exception>
#include <new>

namespace {

// Marks a facet already assigned to a piece in CollectComponents. SetCorners and ResetCache put
// the mark back to 0, so neither may run on kept facets during the walk.
constexpr int32_t kTakenMark = 3;
// A closed triangle surface needs at least four facets, as in a tetrahedron; smaller pieces are
// dropped.
constexpr int kSmallestPiece = 4;

bool Close(const CPoint3D& a, const CPoint3D& b)
{
    return a.ManhattanDistance(b) < kLengthTolMm;
}

CPoint3D Plus(const CPoint3D& a, const CPoint3D& v)
{
    return {a.x + v.x, a.y + v.y, a.z + v.z};
}

// Finds solids flat along x, y or z, for example 30 x 0 x 20. The box is axis-aligned, so a flat
// piece lying at a slant is not recognised.
bool IsThin(const CSolidMesh& solid)
{
    const CBox3D box = solid.GetBounds();
    return box.SizeX() < kLengthTolMm || box.SizeY() < kLengthTolMm || box.SizeZ() < kLengthTolMm;
}

} // namespace

bool CExternalSurfaceBuilder::Build(const CSolidMesh& source, double d, CSolidMeshList& solids, bool keepAbove,
                                    bool cap, double offset)
{
    if (source.m_facets.IsEmpty())
        return false;
    m_d = d;
    m_keepAbove = keepAbove;
    m_cap = cap;
    m_offsetSet = std::fabs(offset) > kLengthTolMm;
    // A positive offset points away from the kept part. With d = 10, offset = 5 and keepAbove, the
    // cut outline moves from y = 10 down to y = 5; keeping the lower side moves it up to y = 15.
    m_offset = CPoint3D(0, keepAbove ? -offset : offset, 0);
    // Only CloseCut changes this, so it stays true when no cap or offset is wanted or no outline
    // closes.
    m_singleOutline = true;
    try {
        // The results are built apart and replace the list only once complete.
        CSolidMeshList result;
        PrepareFacets(source);
        CutFacets();
        SplitCutFacets();
        KeepSide();
        CollectResult(source, result);
        solids.Swap(result);
        return true;
    } catch (const std::bad_alloc&) {
        if (m_reportErrors)
            AfxMessageBox("Not enough memory to cut the solid with the plane.", MessageKind::Error);
    } catch (const std::exception& e) {
        if (m_reportErrors)
            AfxMessageBox(CString::Formatted("The solid could not be cut with the plane: %s", e.what()),
                          MessageKind::Error);
    }
    // Reached only after an exception; half-processed facets are dropped here and the caller's
    // list has not been swapped yet.
    m_working.RemoveAll();
    m_kept.RemoveAll();
    return false;
}

// A centroid exactly on the plane counts as below, so the two sides never both claim the same
// facet.
bool CExternalSurfaceBuilder::IsOnKeptSide(const CPoint3D& centroid) const
{
    return m_keepAbove ? centroid.y > m_d : centroid.y <= m_d;
}

// Copies of the source's corners, snapped; the caller's solid is not touched.
void CExternalSurfaceBuilder::PrepareFacets(const CSolidMesh& source)
{
    m_working.RemoveAll();
    m_kept.RemoveAll();
    m_working.Reserve(source.m_facets.GetSize());
    const double step = std::pow(10.0, -m_inputDecimals);
    for (int i = 0; i < source.m_facets.GetSize(); ++i) {
        const CFacet3D& facet = *source.m_facets.GetAt(i);
        CCutFacet3D* copy = m_working.AddNew();
        copy->SetCorners(facet.Corner(0), facet.Corner(1), facet.Corner(2));
        // Snap moves the corners but leaves cached values alone, hence the reset after it. With 12
        // decimals the step is 1e-12.
        if (m_snapInput) {
            copy->Snap(step);
            copy->ResetCache();
        }
    }
}

void CExternalSurfaceBuilder::CutFacets()
{
    m_cutCount = 0;
    const CPoint3D origin(0, m_d, 0);
    const CPoint3D normal(0, 1, 0);
    for (int i = 0; i < m_working.GetSize(); ++i) {
        CCutFacet3D& facet = *m_working.GetAt(i);
        const CBox3D box = facet.GetBounds();
        // Facets that merely touch the plane pass this test too; the number of distinct points
        // found below decides whether they are cut.
        if (!(box.minY <= m_d && m_d <= box.maxY))
            continue;
        CPoint3DArray points;
        for (int e = 0; e < 3; ++e)
            IntersectSegmentPlane(facet.Corner(e), facet.Corner((e + 1) % 3), origin, normal, points);
        // A plane through a corner can yield that point from both edges meeting there. Only two
        // distinct points make a cut; a facet touched at a single corner stays whole.
        PruneDuplicatePoints(points);
        if (points.GetSize() == 2) {
            facet.AddCutSegment(*points.GetAt(0), *points.GetAt(1), true);
            ++m_cutCount;
        }
    }
}

void CExternalSurfaceBuilder::SplitCutFacets()
{
    // Facets added here have no cut segments; the count is taken once.
    const int count = m_working.GetSize();
    for (int i = 0; i < count; ++i) {
        CCutFacet3D* facet = m_working.GetAt(i);
        if (facet && facet->GetCutSegmentCount() > 0)
            SplitFacet(i);
    }
}

void CExternalSurfaceBuilder::AddCutFacets(const CLoop3D& loop, const CFacet3D& facet)
{
    // Loops repeat their first point at the end, so four points are a triangle and need no
    // tessellation.
    if (loop.GetSize() == 4) {
        m_working.AddNew()->SetCorners(*loop.GetAt(0), *loop.GetAt(1), *loop.GetAt(2));
        return;
    }
    CTessellationScope scope;
    scope.TessellateLoop(loop, &facet, false);
    // m_working holds CCutFacet3D objects while the tessellator returns plain facets, so the
    // corners are copied into new objects rather than the triangles being appended as in Cap.
    const CFacet3DArray& triangles = scope.Result();
    for (int t = 0; t < triangles.GetSize(); ++t) {
        const CFacet3D& tri = *triangles.GetAt(t);
        m_working.AddNew()->SetCorners(tri.Corner(0), tri.Corner(1), tri.Corner(2));
    }
}

// Splits the facet along its cut segments into the pieces they divide it
// into, each running the facet's way, and deletes it.
void CExternalSurfaceBuilder::SplitFacet(int index)
{
    CCutFacet3D& facet = *m_working.GetAt(index);
    facet.RemoveIsolatedPoints();
    const int cutsBefore = facet.GetCutSegmentCount();
    facet.SplitOutline();
    facet.RemoveNullSegments();
    facet.BuildGraph();
    CLoop3DList loops;
    facet.ChainLoops(loops, true);
    const int freeLoops = facet.ChainLoops(loops, false);
    // The ordinary case is one straight cut that leaves two loops and nothing loose. The cut count
    // is read before the outline is split, so it refers to the cuts as recorded.
    const bool plain = loops.GetCount() == 2 && cutsBefore == 2 && freeLoops == 0;
    if (plain) {
        for (int l = 0; l < loops.GetCount(); ++l) {
            const CLoop3D& loop = *loops.GetAt(l);
            // Five points are a quadrilateral. A piece of a triangle cut by a straight line is
            // convex, so the diagonal from point 0 to point 2 lies inside it: points 0, 1, 2, 3, 0
            // give the triangles 0-1-2 and 2-3-0.
            if (loop.GetSize() == 5) {
                m_working.AddNew()->SetCorners(*loop.GetAt(0), *loop.GetAt(1), *loop.GetAt(2));
                m_working.AddNew()->SetCorners(*loop.GetAt(2), *loop.GetAt(3), *loop.GetAt(0));
            } else {
                AddCutFacets(loop, facet);
            }
        }
    } else if (loops.GetCount() == 1) {
        AddCutFacets(*loops.GetAt(0), facet);
    } else if (loops.GetCount() > 1) {
        CLoop3DList standalone;
        // Loops that stand alone are filled one by one; those left in the list are tessellated
        // together.
        loops.ExtractStandalone(standalone);
        for (int l = 0; l < standalone.GetCount(); ++l)
            AddCutFacets(*standalone.GetAt(l), facet);
        if (loops.GetCount() > 0) {
            CTessellationScope scope;
            scope.TessellateLoops(loops, &facet);
            const CFacet3DArray& triangles = scope.Result();
            for (int t = 0; t < triangles.GetSize(); ++t) {
                const CFacet3D& tri = *triangles.GetAt(t);
                m_working.AddNew()->SetCorners(tri.Corner(0), tri.Corner(1), tri.Corner(2));
            }
        }
    }
    // The facet must live until here, because the tessellation calls above still read it.
    m_working.Release(index);
}

// Crossing facets have been split by now, so the centroid alone tells the side. With d = 10, a
// piece with corners at y = 10, 10 and 16 has its centroid at y = 12 and is kept when keeping
// above.
void CExternalSurfaceBuilder::KeepSide()
{
    for (int i = 0; i < m_working.GetSize(); ++i) {
        CCutFacet3D* facet = m_working.GetAt(i);
        if (!facet || facet->IsDegenerate() || !IsOnKeptSide(facet->GetCentroid()))
            continue;
        // Detach hands ownership to m_kept; whatever is still in m_working after the loop is
        // deleted.
        m_kept.Add(m_working.Detach(i));
    }
    m_working.RemoveAll();
    // Without cap and offset the outline is never examined, so the result is gathered as one solid
    // even if its parts are not connected.
    if (m_cap || m_offsetSet)
        CloseCut();
}

// Loops run against the open border of the kept facets, so a cap built on
// them faces outward.
void CExternalSurfaceBuilder::ChainCutOutline(CPoint3DArray& starts, CPoint3DArray& ends, CLoop3DList& loops) const
{
    while (starts.GetSize() > 0) {
        CLoop3D* loop = loops.AddNew();
        loop->Add(*ends.GetAt(0));
        loop->Add(*starts.GetAt(0));
        starts.RemoveAt(0);
        ends.RemoveAt(0);
        bool closed = false;
        bool extended = true;
        while (!closed && extended) {
            extended = false;
            for (int k = 0; k < starts.GetSize() && !extended; ++k) {
                const CPoint3D start = *starts.GetAt(k);
                const CPoint3D end = *ends.GetAt(k);
                const CPoint3D first = *loop->GetAt(0);
                const CPoint3D last = *loop->GetAt(loop->GetSize() - 1);
                extended = true;
                if (Close(start, first))
                    loop->InsertAt(0, end);
                else if (Close(start, last))
                    loop->Add(end);
                else if (Close(end, first))
                    loop->InsertAt(0, start);
                else if (Close(end, last))
                    loop->Add(start);
                else
                    extended = false;
                if (extended) {
                    starts.RemoveAt(k);
                    ends.RemoveAt(k);
                }
            }
            closed = Close(*loop->GetAt(0), *loop->GetAt(loop->GetSize() - 1));
        }
        if (closed)
            loop->ResetCache();
        else
            loops.RemoveLast();
    }
}

void CExternalSurfaceBuilder::CloseCut()
{
    CEdgeIndex index;
    index.Build(m_kept, CEdgeIndex::kMidpointKeys);
    CPoint3DArray allStarts, allEnds;
    index.CollectOpenEdges(allStarts, allEnds);
    index.Free();
    CPoint3DArray starts, ends;
    for (int k = 0; k < allStarts.GetSize(); ++k) {
        // Keeps open edges with both ends on the plane, so holes elsewhere in the source are
        // neither walled nor capped.
        if (std::fabs(allStarts.GetAt(k)->y - m_d) < kLengthTolMm && std::fabs(allEnds.GetAt(k)->y - m_d) < kLengthTolMm) {
            starts.Add(*allStarts.GetAt(k));
            ends.Add(*allEnds.GetAt(k));
        }
    }
    CLoop3DList loops;
    ChainCutOutline(starts, ends, loops);
    if (loops.GetCount() == 0)
        return;
    m_singleOutline = loops.GetCount() == 1;
    if (m_offsetSet) {
        for (int l = 0; l < loops.GetCount(); ++l) {
            CLoop3D& loop = *loops.GetAt(l);
            for (int i = 0; i + 1 < loop.GetSize(); ++i) {
                const CPoint3D a = *loop.GetAt(i);
                const CPoint3D b = *loop.GetAt(i + 1);
                // Two triangles form the wall below or above each edge. With a = (0,10,0), b =
                // (4,10,0) and offset (0,-5,0) they are (0,10,0), (4,10,0), (0,5,0) and (4,5,0),
                // (0,5,0), (4,10,0). They run their shared diagonal in opposite directions, which
                // keeps the winding consistent.
                m_kept.AddNew()->SetCorners(a, b, Plus(a, m_offset));
                m_kept.AddNew()->SetCorners(Plus(b, m_offset), Plus(a, m_offset), b);
            }
            // The outline moves only after its walls are built from the old position; the cap then
            // closes the far end of the walls.
            if (m_cap) {
                for (int i = 0; i < loop.GetSize(); ++i)
                    *loop.GetAt(i) = Plus(*loop.GetAt(i), m_offset);
                loop.ResetCache();
            }
        }
    }
    if (m_cap)
        Cap(loops);
}

void CExternalSurfaceBuilder::Cap(CLoop3DList& loops)
{
    auto fill = [this](const CLoop3D& loop, bool preferOwn) {
        if (loop.GetSize() == 4) {
            m_kept.AddNew()->SetCorners(*loop.GetAt(0), *loop.GetAt(1), *loop.GetAt(2));
            return;
        }
        CTessellationScope scope;
        // No facet is passed to give a direction, so the way the cap faces rests on the loop order
        // set up in ChainCutOutline.
        scope.TessellateLoop(loop, nullptr, preferOwn);
        m_kept.Append(scope.Result());
    };
    if (loops.GetCount() == 1) {
        fill(*loops.GetAt(0), true);
        return;
    }
    CLoop3DList standalone;
    loops.ExtractStandalone(standalone);
    for (int l = 0; l < standalone.GetCount(); ++l)
        fill(*standalone.GetAt(l), false);
    if (loops.GetCount() > 0) {
        CTessellationScope scope;
        scope.TessellateLoops(loops, nullptr);
        m_kept.Append(scope.Result());
    }
}

void CExternalSurfaceBuilder::CollectResult(const CSolidMesh& source, CSolidMeshList& result)
{
    // The plane split nothing, so the first facet decides for the whole solid: either a copy of
    // the source is returned or the result stays empty, and Build still succeeds. Build has
    // already refused a source without facets, so index 0 exists.
    if (m_cutCount == 0) {
        m_kept.RemoveAll();
        const CFacet3D& first = *source.m_facets.GetAt(0);
        if (IsOnKeptSide(first.GetCentroid())) {
            CSolidMesh* copy = result.AddCopy(source);
            if (m_snapInput)
                copy->m_facets.Snap(m_inputDecimals);
        }
        return;
    }
    if (m_singleOutline)
        CollectOneSolid(result);
    else
        CollectComponents(result);
    // Runs backwards so that a removal does not shift the solids still to be tested.
    for (int i = result.GetSize() - 1; i >= 0; --i) {
        if (IsThin(*result.GetAt(i)))
            result.RemoveAt(i);
    }
}

void CExternalSurfaceBuilder::Clean(CSolidMesh& solid) const
{
    if (m_cleanResult) {
        // Snapping can collapse facets, so bad ones are looked for afterwards, and the caches are
        // reset in between because the test would otherwise use normals from before the snap.
        solid.m_facets.Snap(m_resultDecimals);
        solid.m_facets.ResetCache();
        solid.m_facets.RemoveBadFacets();
    }
    if (m_closeHoles) {
        // The index is built only after the cleaning, so that it describes the facets that remain.
        CEdgeIndex index;
        index.Build(solid.m_facets, CEdgeIndex::kMidpointKeys);
        solid.m_facets.CloseHoles(index);
    }
}

void CExternalSurfaceBuilder::CollectOneSolid(CSolidMeshList& result)
{
    CSolidMesh* solid = result.AddNew();
    solid->m_facets.Swap(m_kept);
    Clean(*solid);
}

// Splits the kept facets into pieces connected across shared edges.
void CExternalSurfaceBuilder::CollectComponents(CSolidMeshList& result)
{
    CEdgeIndex index;
    index.Build(m_kept, CEdgeIndex::kMidpointKeys);
    std::vector<int> order;
    std::vector<int> pieceStarts;
    for (int i = 0; i < m_kept.GetSize(); ++i) {
        if (m_kept.GetAt(i)->GetMark() == kTakenMark)
            continue;
        pieceStarts.push_back(static_cast<int>(order.size()));
        std::deque<int> queue{i};
        m_kept.GetAt(i)->SetMark(kTakenMark);
        while (!queue.empty()) {
            const int current = queue.front();
            queue.pop_front();
            order.push_back(current);
            CFacet3D& facet = *m_kept.GetAt(current);
            for (int e = 0; e < 3; ++e) {
                int at = -1;
                CFacet3D* next = index.GetNeighbour(facet.Corner(e), facet.Corner((e + 1) % 3), &facet, at);
                if (next && at >= 0 && next->GetMark() != kTakenMark) {
                    // Marked when queued, not when taken out, so a facet reached from several
                    // neighbours enters order only once.
                    next->SetMark(kTakenMark);
                    queue.push_back(at);
                }
            }
        }
    }
    index.Free();
    // The closing entry gives the last piece its end: pieces of 12 and 8 facets yield 0, 12, 20.
    pieceStarts.push_back(static_cast<int>(order.size()));
    std::vector<std::unique_ptr<CFacet3D>> facets = m_kept.DetachAll();
    for (size_t p = 0; p + 1 < pieceStarts.size(); ++p) {
        const int begin = pieceStarts[p];
        const int end = pieceStarts[p + 1];
        if (end - begin < kSmallestPiece)
            continue;
        CSolidMesh* solid = result.AddNew();
        solid->m_facets.Reserve(end - begin);
        for (int k = begin; k < end; ++k) {
            std::unique_ptr<CFacet3D>& facet = facets[static_cast<size_t>(order[static_cast<size_t>(k)])];
            // Clears the walk's mark as well, so the finished solid starts with marks of 0.
            facet->ResetCache();
            solid->m_facets.Add(std::move(facet));
        }
        Clean(*solid);
    }
}
