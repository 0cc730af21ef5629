/*
 * Repairs a facet surface until its edges pair up, working from an edge index that finds
 * neighbours and open edges. MakeClosed runs CloseHoles in passes and rebuilds the index after
 * each, since its counts decide whether to go on. Within a pass, facets are turned over first,
 * then open edges are chained into loops, and closed loops are filled with new facets that go into
 * both the array and the index. FixSlivers is separate and leaves the flipping to the index.
 */
#include "view3d/Facet3DArray.h"

#include "core/Point3DArray.h"
#include "core/Tolerances.h"
#include "view3d/EdgeIndex.h"
#include "view3d/Loop3D.h"
#include "view3d/TessellationScope.h"

namespace {

bool Close(const CPoint3D& a, const CPoint3D& b)
{
    return a.ManhattanDistance(b) < kLengthTolMm;
}

// Turns over every facet that runs at least two of its three edges the same
// way as the neighbour across them.
bool TurnOverMisoriented(CFacet3DArray& facets, const CEdgeIndex& index)
{
    bool turned = false;
    for (int i = 0; i < facets.GetSize(); ++i) {
        CFacet3D& facet = *facets.GetAt(i);
        // An edge from P to Q should run from Q to P in the neighbour, so a reported neighbour
        // corner at P means both run the same way. One reversed facet among good ones scores 3 and
        // is turned, while each of its neighbours scores 1 and stays. A facet lacking a neighbour
        // on any edge is left alone.
        int sameWay = 0;
        bool allNeighbours = true;
        for (int e = 0; e < 3 && allNeighbours; ++e) {
            int corner = -1;
            const CFacet3D* other =
                index.GetNeighbourCorner(facet.Corner(e), facet.Corner((e + 1) % 3), &facet, corner);
            allNeighbours = other && corner >= 0;
            if (allNeighbours && Close(other->Corner(corner), facet.Corner(e)))
                ++sameWay;
        }
        if (allNeighbours && sameWay >= 2) {
            facet.Flip();
            turned = true;
        }
    }
    return turned;
}

// Takes the edges that extend the loop, each removed, until the loop closes
// (true) or nothing extends it. Loops run against their border facets.
bool ChainHole(CPoint3DArray& starts, CPoint3DArray& ends, CLoop3D& loop)
{
    // Every pass either closes the loop, stops, or uses up one edge.
    while (!Close(*loop.GetAt(0), *loop.GetAt(loop.GetSize() - 1))) {
        bool extended = false;
        for (int k = 0; k < starts.GetSize() && !extended; ++k) {
            const CPoint3D start = *starts.GetAt(k);
            const CPoint3D end = *ends.GetAt(k);
            const CPoint3D first = *loop.GetAt(0);
            const CPoint3D last = *loop.GetAt(loop.GetSize() - 1);
            extended = true;
            // Either end of the loop can grow, and edges of either direction fit. With a loop from
            // P to Q, an edge from Q to P fails the guarded tests and reaches the last one, which
            // adds P and closes the loop.
            if (Close(start, first))
                loop.InsertAt(0, end);
            else if (!Close(start, last) && Close(end, first))
                loop.InsertAt(0, start);
            else if (!Close(start, last) && Close(end, last))
                loop.Add(start);
            else if (Close(start, last))
                loop.Add(end);
            else
                extended = false;
            if (extended) {
                starts.RemoveAt(k);
                ends.RemoveAt(k);
            }
        }
        // The edges already taken stay removed, so those of an unfinished loop are not tried again
        // in this pass.
        if (!extended)
            return false;
    }
    loop.ResetCache();
    return true;
}

void AddFilling(CFacet3DArray& facets, CEdgeIndex& index, const CLoop3D& loop)
{
    auto add = [&](const CPoint3D& a, const CPoint3D& b, const CPoint3D& c) {
        CFacet3D* facet = facets.AddNew();
        facet->SetCorners(a, b, c);
        index.AddFacet(*facet, facets.GetSize() - 1);
    };
    // A closed loop repeats its first point at the end, so four points mean a triangle, which
    // needs no tessellation.
    if (loop.GetSize() == 4) {
        add(*loop.GetAt(0), *loop.GetAt(1), *loop.GetAt(2));
        return;
    }
    CTessellationScope scope;
    scope.TessellateWithHoles(loop, nullptr);
    const CFacet3DArray& triangles = scope.Result();
    for (int t = 0; t < triangles.GetSize(); ++t)
        add(triangles.GetAt(t)->Corner(0), triangles.GetAt(t)->Corner(1), triangles.GetAt(t)->Corner(2));
}

} // namespace

bool CFacet3DArray::IsClosed(const CEdgeIndex& index) const
{
    int open = 0, misoriented = 0, overshared = 0;
    return index.Check(open, misoriented, overshared);
}

bool CFacet3DArray::CloseHoles(CEdgeIndex& index)
{
    int open = 0, misoriented = 0, overshared = 0;
    if (index.Check(open, misoriented, overshared))
        return true;
    // The order of the operands matters: facets are turned even when no edge is open, and the
    // index is rebuilt only when open edges are left to collect.
    if (misoriented > 0 && TurnOverMisoriented(*this, index) && open > 0)
        index.Build(*this, CEdgeIndex::kEndPointKeys);
    CPoint3DArray starts, ends;
    index.CollectOpenEdges(starts, ends);
    for (int position = 0; position < starts.GetSize(); ++position) {
        CLoop3D loop;
        // The end goes in before the start, against the border facet's edge, so that the filling
        // is wound to match that facet.
        loop.Add(*ends.GetAt(position));
        loop.Add(*starts.GetAt(position));
        starts.RemoveAt(position);
        ends.RemoveAt(position);
        if (ChainHole(starts, ends, loop))
            AddFilling(*this, index, loop);
    }
    return index.Check(open, misoriented, overshared);
}

bool CFacet3DArray::MakeClosed()
{
    CEdgeIndex index;
    index.Build(*this, CEdgeIndex::kEndPointKeys);
    int open = 0, misoriented = 0, overshared = 0;
    if (index.Check(open, misoriented, overshared))
        return true;
    // A pass that mends nothing ends the repair; one that mends something
    // removes at least one bad edge, which bounds the passes.
    const int maxPasses = open + misoriented + 1;
    for (int pass = 0; pass < maxPasses; ++pass) {
        const int openBefore = open;
        const int misorientedBefore = misoriented;
        CloseHoles(index);
        index.Build(*this, CEdgeIndex::kEndPointKeys);
        if (index.Check(open, misoriented, overshared))
            return true;
        // A fall in either count is enough to go on: 4 open and 0 misoriented becoming 2 and 1
        // continues. Overshared edges do not count as progress.
        if (open >= openBefore && misoriented >= misorientedBefore)
            return false;
    }
    return false;
}

bool CFacet3DArray::FixSlivers()
{
    const int slivers = CountSlivers();
    if (slivers == 0)
        return true;
    CEdgeIndex index;
    index.Build(*this, CEdgeIndex::kEndPointKeys);
    return index.FlipSlivers(*this, slivers);
}
