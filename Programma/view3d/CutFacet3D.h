#pragma once

#include "view3d/Facet3D.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLoop3DList;

// A facet being split by a plane cut: its outline edges (the boundary, split
// where cuts meet it), the cut segments lying in it (each normally in both
// directions) and the graph of both that loop chaining consumes.
class CCutFacet3D : public CFacet3D
{
public:
    struct Segment {
        CPoint3D start;
        CPoint3D end;
        int32_t kind = 0;   // graph edges: 1 outline edge, 0 cut segment
    };
    static constexpr int32_t kCutKind = 0;
    static constexpr int32_t kOutlineKind = 1;

    using CFacet3D::CFacet3D;

    void AddOutlineEdge(const CPoint3D& start, const CPoint3D& end) { m_outline.push_back({start, end, kOutlineKind}); }
    const Segment& GetOutlineEdge(int index) const { return m_outline[static_cast<size_t>(index)]; }
    int GetOutlineEdgeCount() const { return static_cast<int>(m_outline.size()); }

    // False when refused: a copy of an existing segment, one of the facet's
    // edges, or a piece of one edge. A zero-length segment on an edge is
    // kept in one direction only.
    bool AddCutSegment(const CPoint3D& start, const CPoint3D& end, bool addReverse);
    const Segment& GetCutSegment(int index) const { return m_cuts[static_cast<size_t>(index)]; }
    int GetCutSegmentCount() const { return static_cast<int>(m_cuts.size()); }
    void RemoveCutSegment(int index);

    void AddGraphEdge(const CPoint3D& start, const CPoint3D& end, int32_t kind) { m_graph.push_back({start, end, kind}); }
    const Segment& GetGraphEdge(int index) const { return m_graph[static_cast<size_t>(index)]; }
    int GetGraphEdgeCount() const { return static_cast<int>(m_graph.size()); }
    void RemoveGraphEdge(int index);

    // The outline edges become P0 -> P1, P1 -> P2, P2 -> P0, each split where
    // a cut segment starts strictly inside it.
    void SplitOutline();
    // Outline edges, then cut segments.
    void BuildGraph();
    // Deletes each zero-length cut segment that another segment starts or ends at.
    void RemoveIsolatedPoints();
    // Deletes outline edges and cut segments whose ends are closer than 1e-7.
    void RemoveNullSegments();
    // Chains graph edges into closed loops, taking the sharpest left turn
    // seen from the facet's normal; with outlineStart every loop starts on
    // an outline edge. The number of loops added.
    int ChainLoops(CLoop3DList& loops, bool outlineStart);

private:
    bool AcceptSegment(const CPoint3D& start, const CPoint3D& end) const;
    bool IsNearCorner(const CPoint3D& point) const;
    int FindOnSameEdge(const CPoint3D& a, const CPoint3D& b) const;

    std::vector<Segment> m_outline;
    std::vector<Segment> m_cuts;
    std::vector<Segment> m_graph;
};

// The owning array of the facets a cut works on. A slot emptied by Release
// stays null until the array is compacted.
class CCutFacet3DArray
{
public:
    int GetSize() const { return static_cast<int>(m_facets.size()); }
    // Null for a released slot.
    CCutFacet3D* GetAt(int index) const { return m_facets[static_cast<size_t>(index)].get(); }
    CCutFacet3D* AddNew();
    void Reserve(int count) { m_facets.reserve(static_cast<size_t>(count)); }
    // Deletes the facet; its slot stays, empty.
    void Release(int index) { m_facets[static_cast<size_t>(index)].reset(); }
    std::unique_ptr<CCutFacet3D> Detach(int index) { return std::move(m_facets[static_cast<size_t>(index)]); }
    void RemoveAll() { m_facets.clear(); }

private:
    std::vector<std::unique_ptr<CCutFacet3D>> m_facets;
};
