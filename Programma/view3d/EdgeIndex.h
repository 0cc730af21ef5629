#pragma once

#include "view3d/KeyTable.h"
#include "view3d/PointKey.h"

#include <cstdint>
#include <string>
#include <vector>

class CFacet3D;
class CFacet3DArray;
class CPoint3DArray;

// The distinct edges of a facet array and the facets on their two sides. An
// edge's corner number c means the facet runs it from corner c to corner
// (c + 1) mod 3. Holds references to the array's facets: any change to the
// array invalidates it unless the change goes through AddFacet.
class CEdgeIndex
{
public:
    // Midpoint keys print A + B; end-point keys print both ends in an order
    // that does not depend on the edge's direction.
    enum KeyMode : int32_t { kEndPointKeys = 0, kMidpointKeys = 1 };

    struct Edge {
        CFacet3D* first = nullptr;
        CFacet3D* second = nullptr;
        int firstIndex = 0;
        int secondIndex = 0;
        int firstCorner = 0;
        int secondCorner = 0;
        int further = 0;   // facets beyond the second that claimed the edge
    };

    void Build(CFacet3DArray& facets, KeyMode mode);
    void SetPrecision(const CBox3D& box) { m_key.SetPrecision(box); }
    void Allocate(int facetCount);
    void AddFacet(CFacet3D& facet, int index);
    void AddEdge(const CPoint3D& a, const CPoint3D& b, CFacet3D& facet, int index, int corner);

    bool IsEmpty() const { return m_numbers.IsEmpty(); }
    int GetEdgeCount() const { return static_cast<int>(m_edges.size()); }
    const Edge& GetEdge(int number) const { return m_edges[static_cast<size_t>(number)]; }
    // The edge's number, or -1.
    int FindEdge(const CPoint3D& a, const CPoint3D& b) const;
    // The other facet on the edge and its array index; null (index -1) for
    // an unknown edge or one with further facets. For a facet that is not
    // the edge's first, the first is returned.
    CFacet3D* GetNeighbour(const CPoint3D& a, const CPoint3D& b, const CFacet3D* facet, int& index) const;
    // The same, giving the neighbour's corner number on the edge.
    CFacet3D* GetNeighbourCorner(const CPoint3D& a, const CPoint3D& b, const CFacet3D* facet, int& corner) const;

    // Counts open edges (one facet), mis-oriented ones (two facets running
    // it the same way) and over-shared ones; true when all are 0.
    bool Check(int& open, int& misoriented, int& overshared) const;
    // Every open edge at least 1e-7 long, as its facet runs it.
    void CollectOpenEdges(CPoint3DArray& starts, CPoint3DArray& ends) const;
    // Removes the edge's key; Renumber before the numbers are used again.
    void EraseKey(const CPoint3D& a, const CPoint3D& b);
    // Clears every edge record and numbers the remaining keys again, in key order.
    void Renumber();
    void Free();

    // Turns slivers into proper facets by flipping the long edge they share
    // with a neighbour, one per pass, for at most maxPasses passes (the
    // array's sliver count when negative); true when none remains.
    bool FlipSlivers(CFacet3DArray& facets, int maxPasses);

    std::string MakeKey(const CPoint3D& a, const CPoint3D& b) const;

private:
    // The key into m_scratch.
    void PrintKey(const CPoint3D& a, const CPoint3D& b) const;
    const Edge* FindRecord(const CPoint3D& a, const CPoint3D& b) const;
    bool FlipOneSliver(CFacet3DArray& facets);
    void AddAllFacets(CFacet3DArray& facets);

    KeyMode m_mode = kEndPointKeys;
    CPointKey m_key;
    CKeyTable m_numbers;
    std::vector<Edge> m_edges;
    mutable std::string m_scratch;
    mutable std::string m_reversed;
};
