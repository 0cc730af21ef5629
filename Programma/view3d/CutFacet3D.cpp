/*
 * Splits a facet along the cut segments lying in it and chains the pieces into closed loops.
 * AddCutSegment collects the cuts; SplitOutline then rebuilds the outline from the corners and
 * breaks it where cuts start, BuildGraph copies outline and cuts into the graph, and ChainLoops
 * uses that graph up. The cleaning calls work on the outline and the cuts, not on the graph, so
 * they affect the loops only when made before BuildGraph.
 */
#include "view3d/CutFacet3D.h"

#include "core/Tolerances.h"
#include "view3d/Geometry3D.h"
#include "view3d/Loop3DList.h"

namespace {

constexpr double kNoDistance = 99999.0;
constexpr double kSplitDistance = 1e-9;
constexpr double kClosingDistance = 1e-9;
constexpr double kNoTurn = 1000.0;

bool Close(const CPoint3D& a, const CPoint3D& b)
{
    return a.ManhattanDistance(b) < kLengthTolMm;
}

} // namespace

bool CCutFacet3D::IsNearCorner(const CPoint3D& point) const
{
    return Close(point, Corner(0)) || Close(point, Corner(1)) || Close(point, Corner(2));
}

// The edge (0, 1, 2) both points lie on, or -1.
int CCutFacet3D::FindOnSameEdge(const CPoint3D& a, const CPoint3D& b) const
{
    for (int e = 0; e < 3; ++e) {
        const CPoint3D& p = Corner(e);
        const CPoint3D& q = Corner((e + 1) % 3);
        if (IsPointOnSegment(a, p, q) && IsPointOnSegment(b, p, q))
            return e;
    }
    return -1;
}

// A reversed repeat is caught through the reverse copy, when one was stored. A longer piece of one
// edge is refused because the outline already covers it, while a single point on an edge passes,
// since SplitOutline can split there.
bool CCutFacet3D::AcceptSegment(const CPoint3D& start, const CPoint3D& end) const
{
    for (const Segment& s : m_cuts) {
        if (Close(s.start, start) && Close(s.end, end))
            return false;
    }
    if (IsNearCorner(start) && IsNearCorner(end))
        return false;
    return !(FindOnSameEdge(start, end) >= 0 && start.Distance(end) >= kLengthTolMm);
}

bool CCutFacet3D::AddCutSegment(const CPoint3D& start, const CPoint3D& end, bool addReverse)
{
    if (!AcceptSegment(start, end))
        return false;
    m_cuts.push_back({start, end, kCutKind});
    // A point on an edge gets one entry; a point inside the facet is stored twice with addReverse,
    // and RemoveIsolatedPoints drops one of the two.
    const bool pointOnEdge = start.Distance(end) < kLengthTolMm && FindOnSameEdge(start, end) >= 0;
    if (addReverse && !pointOnEdge)
        m_cuts.push_back({end, start, kCutKind});
    return true;
}

void CCutFacet3D::RemoveCutSegment(int index)
{
    if (index >= 0 && index < GetCutSegmentCount())
        m_cuts.erase(m_cuts.begin() + index);
}

void CCutFacet3D::RemoveGraphEdge(int index)
{
    if (index >= 0 && index < GetGraphEdgeCount())
        m_graph.erase(m_graph.begin() + index);
}

void CCutFacet3D::RemoveIsolatedPoints()
{
    // Running from the end keeps the indices still to be visited valid after an erase. Of two
    // equal points the later one goes first, and the earlier then stays unless another segment
    // touches it.
    for (int i = GetCutSegmentCount() - 1; i >= 0; --i) {
        const Segment s = m_cuts[static_cast<size_t>(i)];
        if (!Close(s.start, s.end))
            continue;
        for (int j = 0; j < GetCutSegmentCount(); ++j) {
            const Segment& other = m_cuts[static_cast<size_t>(j)];
            if (j != i && (Close(other.start, s.start) || Close(other.end, s.start))) {
                RemoveCutSegment(i);
                break;
            }
        }
    }
}

void CCutFacet3D::SplitOutline()
{
    m_outline.clear();
    for (int e = 0; e < 3; ++e)
        AddOutlineEdge(Corner(e), Corner((e + 1) % 3));
    // Only starts are looked at; a cut's end splits the outline through its reverse copy. With
    // edge (0,0)-(4,0) and a cut starting at (1,0), the edge shrinks to (0,0)-(1,0) and
    // (1,0)-(4,0) is appended, open to later splits.
    for (const Segment& cut : m_cuts) {
        const CPoint3D& s = cut.start;
        double best = kNoDistance;
        int bestEdge = -1;
        for (int k = 0; k < GetOutlineEdgeCount(); ++k) {
            const Segment& edge = m_outline[static_cast<size_t>(k)];
            double d = 0.0;
            if (PointSegmentDistance(s, edge.start, edge.end, d) && s.Distance(edge.start) >= kLengthTolMm &&
                s.Distance(edge.end) >= kLengthTolMm && d < best) {
                best = d;
                bestEdge = k;
            }
        }
        if (bestEdge >= 0 && best < kSplitDistance) {
            const CPoint3D end = m_outline[static_cast<size_t>(bestEdge)].end;
            m_outline[static_cast<size_t>(bestEdge)].end = s;
            AddOutlineEdge(s, end);
        }
    }
}

void CCutFacet3D::RemoveNullSegments()
{
    auto isNull = [](const Segment& s) { return s.start.Distance(s.end) < kLengthTolMm; };
    std::erase_if(m_outline, isNull);
    std::erase_if(m_cuts, isNull);
}

void CCutFacet3D::BuildGraph()
{
    m_graph.clear();
    for (const Segment& s : m_outline)
        AddGraphEdge(s.start, s.end, kOutlineKind);
    for (const Segment& s : m_cuts)
        AddGraphEdge(s.start, s.end, kCutKind);
}

int CCutFacet3D::ChainLoops(CLoop3DList& loops, bool outlineStart)
{
    const CPoint3D normal = GetNormal();
    int added = 0;
    // Every step consumes a graph edge, so chaining ends.
    while (GetGraphEdgeCount() > 0) {
        // BuildGraph puts outline edges first and erasing keeps the order, so a cut at the front
        // means no outline edge is left.
        if (outlineStart && m_graph.front().kind == kCutKind)
            break;
        CLoop3D* loop = loops.AddNew();
        loop->Add(m_graph.front().start);
        loop->Add(m_graph.front().end);
        RemoveGraphEdge(0);
        bool closed = false;
        while (!closed) {
            const int n = loop->GetSize();
            const CPoint3D last = *loop->GetAt(n - 1);
            const CPoint3D beforeLast = *loop->GetAt(n - 2);
            int chosen = -1;
            double bestTurn = kNoTurn;
            int candidates = 0;
            for (int k = 0; k < GetGraphEdgeCount(); ++k) {
                const Segment& edge = m_graph[static_cast<size_t>(k)];
                if (edge.start.Distance(last) >= kLengthTolMm)
                    continue;
                // Cuts usually run both ways; without this test the chain could turn straight back
                // along the cut it came by.
                if (n >= 3 && edge.end.Distance(beforeLast) < kLengthTolMm)
                    continue;
                ++candidates;
                const double turn = TurnAngle(beforeLast, last, edge.start, edge.end, normal);
                if (chosen < 0 || turn < bestTurn) {
                    chosen = k;
                    bestTurn = turn;
                }
            }
            // A dead end: the chain is dropped below, and the edges it used are not put back.
            if (candidates == 0)
                break;
            loop->Add(m_graph[static_cast<size_t>(chosen)].end);
            RemoveGraphEdge(chosen);
            closed = loop->GetAt(loop->GetSize() - 1)->Distance(*loop->GetAt(0)) < kClosingDistance;
        }
        // The start point is repeated at the end, so a triangle has 4 points.
        if (closed && loop->GetSize() > 3) {
            loop->ResetCache();
            ++added;
        } else {
            loops.RemoveLast();
        }
    }
    return added;
}

// The array owns the facet; the returned pointer survives growth, since only the owning pointers
// move.
CCutFacet3D* CCutFacet3DArray::AddNew()
{
    m_facets.push_back(std::make_unique<CCutFacet3D>());
    return m_facets.back().get();
}
