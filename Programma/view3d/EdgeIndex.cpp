/*
 * Numbers the edges of a triangle mesh by a printed text key and records the facets on them.
 * PrintKey writes the key into scratch text, the key table turns it into a number, and the number
 * indexes m_edges; adding, finding and erasing share this path, so they must work with the same
 * mode and precision. FlipSlivers uses the index to find a sliver's neighbour, changes both facets
 * and fills the records anew after a flip.
 */
#include "view3d/EdgeIndex.h"

#include "core/Point3DArray.h"
#include "core/Tolerances.h"
#include "view3d/Facet3DArray.h"

#include <algorithm>
#include <cmath>

namespace {

// Two ends closer than this in one coordinate do not decide their key order on it.
constexpr double kEndOrderTol = 0.01;
constexpr double kSameCorner = 1e-10;

// -1: key (B, A); 1: key (A, B); 0: both orders tie.
int EndOrder(const CPoint3D& a, const CPoint3D& b)
{
    // The first coordinate in which the ends differ by more than the tolerance decides, and the
    // end with the larger value goes first: A = (0,0,0) and B = (5,0,0) give -1, key (B, A), and
    // swapping them gives the same key.
    for (double d : {b.x - a.x, b.y - a.y, b.z - a.z}) {
        if (d > kEndOrderTol)
            return -1;
        if (d < -kEndOrderTol)
            return 1;
    }
    return 0;
}

} // namespace

// Overwrites m_scratch even in const lookups, so a key must be used before the next call.
void CEdgeIndex::PrintKey(const CPoint3D& a, const CPoint3D& b) const
{
    m_scratch.clear();
    if (m_mode == kMidpointKeys) {
        // The sum stands in for the midpoint and is the same for both directions.
        m_key.AppendPoint(m_scratch, CPoint3D(a.x + b.x, a.y + b.y, a.z + b.z));
        return;
    }
    auto print = [this](std::string& text, const CPoint3D& p, const CPoint3D& q) {
        text.clear();
        m_key.AppendPoint(text, p);
        text += ':';
        m_key.AppendPoint(text, q);
    };
    switch (EndOrder(a, b)) {
    case -1:
        print(m_scratch, b, a);
        return;
    case 1:
        print(m_scratch, a, b);
        return;
    default:
        print(m_scratch, a, b);
        print(m_reversed, b, a);
        // With the ends this close, the larger of the two texts wins, which again does not depend
        // on direction.
        if (m_reversed > m_scratch)
            m_scratch.swap(m_reversed);
    }
}

std::string CEdgeIndex::MakeKey(const CPoint3D& a, const CPoint3D& b) const
{
    PrintKey(a, b);
    return m_scratch;
}

void CEdgeIndex::Build(CFacet3DArray& facets, KeyMode mode)
{
    m_mode = mode;
    // Must come before the first key is printed, since keys printed at different precisions would
    // not match.
    SetPrecision(facets.GetBounds());
    Allocate(facets.GetSize());
    AddAllFacets(facets);
}

void CEdgeIndex::Allocate(int facetCount)
{
    m_numbers.Clear();
    m_edges.clear();
    // More than a triangle mesh can have: at most three edges per facet.
    const size_t capacity = 4 * static_cast<size_t>(std::max(facetCount, 0)) + 50;
    m_edges.reserve(capacity);
    // A closed mesh has one and a half edges per facet.
    m_numbers.Reserve(2 * static_cast<size_t>(std::max(facetCount, 0)) + 50);
}

void CEdgeIndex::AddAllFacets(CFacet3DArray& facets)
{
    for (int i = 0; i < facets.GetSize(); ++i)
        AddFacet(*facets.GetAt(i), i);
}

void CEdgeIndex::AddFacet(CFacet3D& facet, int index)
{
    AddEdge(facet.Corner(0), facet.Corner(1), facet, index, 0);
    AddEdge(facet.Corner(1), facet.Corner(2), facet, index, 1);
    AddEdge(facet.Corner(2), facet.Corner(0), facet, index, 2);
}

void CEdgeIndex::AddEdge(const CPoint3D& a, const CPoint3D& b, CFacet3D& facet, int index, int corner)
{
    PrintKey(a, b);
    // A new key is offered the next free number, and the record array grows to hold it. The
    // reference to the record is taken after that, because resize can move the records.
    const size_t number = static_cast<size_t>(m_numbers.FindOrInsert(m_scratch, GetEdgeCount()).first);
    if (number >= m_edges.size())
        m_edges.resize(number + 1);
    Edge& edge = m_edges[number];
    if (!edge.first) {
        edge.first = &facet;
        edge.firstIndex = index;
        edge.firstCorner = corner;
    } else if (!edge.second) {
        edge.second = &facet;
        edge.secondIndex = index;
        edge.secondCorner = corner;
    } else {
        // From the third facet on only the count is kept, and the neighbour lookups then answer
        // null.
        ++edge.further;
    }
}

int CEdgeIndex::FindEdge(const CPoint3D& a, const CPoint3D& b) const
{
    PrintKey(a, b);
    return m_numbers.Find(m_scratch);
}

const CEdgeIndex::Edge* CEdgeIndex::FindRecord(const CPoint3D& a, const CPoint3D& b) const
{
    const int number = FindEdge(a, b);
    if (number < 0 || number >= GetEdgeCount())
        return nullptr;
    return &m_edges[static_cast<size_t>(number)];
}

CFacet3D* CEdgeIndex::GetNeighbour(const CPoint3D& a, const CPoint3D& b, const CFacet3D* facet, int& index) const
{
    index = -1;
    const Edge* edge = FindRecord(a, b);
    if (!edge || edge->further > 0)
        return nullptr;
    if (edge->first != facet) {
        index = edge->firstIndex;
        return edge->first;
    }
    // When the only facet on an open edge asks, the result is null and the index stays -1.
    if (edge->second)
        index = edge->secondIndex;
    return edge->second;
}

CFacet3D* CEdgeIndex::GetNeighbourCorner(const CPoint3D& a, const CPoint3D& b, const CFacet3D* facet,
                                         int& corner) const
{
    corner = -1;
    const Edge* edge = FindRecord(a, b);
    if (!edge || edge->further > 0)
        return nullptr;
    if (edge->first != facet) {
        corner = edge->firstCorner;
        return edge->first;
    }
    if (edge->second)
        corner = edge->secondCorner;
    return edge->second;
}

bool CEdgeIndex::Check(int& open, int& misoriented, int& overshared) const
{
    open = misoriented = overshared = 0;
    for (const Edge& edge : m_edges) {
        if (edge.first && !edge.second)
            ++open;
        // Two facets that agree in orientation run their common edge in opposite directions, so
        // starting it at the same point means one is reversed. Such an edge can count as
        // over-shared too.
        if (edge.first && edge.second &&
            edge.first->Corner(edge.firstCorner).ManhattanDistance(edge.second->Corner(edge.secondCorner)) <
                kLengthTolMm)
            ++misoriented;
        if (edge.further > 0)
            ++overshared;
    }
    return open == 0 && misoriented == 0 && overshared == 0;
}

void CEdgeIndex::CollectOpenEdges(CPoint3DArray& starts, CPoint3DArray& ends) const
{
    for (const Edge& edge : m_edges) {
        if (!edge.first || edge.second)
            continue;
        const CPoint3D& start = edge.first->Corner(edge.firstCorner);
        // For corner number 2 the end is corner (2 + 1) % 3 = 0.
        const CPoint3D& end = edge.first->Corner((edge.firstCorner + 1) % 3);
        if (start.ManhattanDistance(end) >= kLengthTolMm) {
            starts.Add(start);
            ends.Add(end);
        }
    }
}

void CEdgeIndex::EraseKey(const CPoint3D& a, const CPoint3D& b)
{
    PrintKey(a, b);
    m_numbers.Erase(m_scratch);
}

// Until the facets are added again the records are empty and lookups find no neighbour.
void CEdgeIndex::Renumber()
{
    m_numbers.RenumberInKeyOrder();
    m_edges.assign(m_numbers.GetCount(), Edge{});
}

void CEdgeIndex::Free()
{
    m_numbers.Clear();
    m_edges.clear();
    m_edges.shrink_to_fit();
}

bool CEdgeIndex::FlipSlivers(CFacet3DArray& facets, int maxPasses)
{
    if (maxPasses < 0)
        maxPasses = facets.CountSlivers();
    if (facets.CountSlivers() == 0)
        return true;
    if (IsEmpty())
        Build(facets, kEndPointKeys);
    // A flip changes the edges, so the next pass searches again from the first facet; the loop
    // ends early when no sliver can be flipped.
    for (int pass = 0; pass < maxPasses && FlipOneSliver(facets); ++pass) {
    }
    return facets.CountSlivers() == 0;
}

// One pass: the first sliver that has a proper neighbour across its long
// edge AB takes the neighbour's apex T; the neighbour G = (B, A, T) becomes
// (B, O, T) and the sliver (O, A, T), splitting G's area at O.
bool CEdgeIndex::FlipOneSliver(CFacet3DArray& facets)
{
    for (int i = 0; i < facets.GetSize(); ++i) {
        CFacet3D& sliver = *facets.GetAt(i);
        int h = 0;
        if (!sliver.FindSliverCorner(h))
            continue;
        const int l = (h + 1) % 3;
        // Copies, because setting corners below overwrites points that are still needed.
        const CPoint3D a = sliver.Corner(l);
        const CPoint3D b = sliver.Corner((l + 1) % 3);
        const CPoint3D o = sliver.Corner(h);
        int index = -1;
        CFacet3D* neighbour = GetNeighbour(a, b, &sliver, index);
        if (!neighbour || neighbour == &sliver || neighbour->HasNullNormal())
            continue;
        int atA = -1;
        for (int c = 0; c < 3 && atA < 0; ++c) {
            if (neighbour->Corner(c).ManhattanDistance(a) < kSameCorner)
                atA = c;
        }
        if (atA < 0)
            continue;
        neighbour->SetCorner(atA, o);
        neighbour->ResetCache();
        int apex = -1;
        for (int c = 0; c < 3 && apex < 0; ++c) {
            const CPoint3D& p = neighbour->Corner(c);
            if (p.ManhattanDistance(o) > kSameCorner && p.ManhattanDistance(b) > kSameCorner)
                apex = c;
        }
        // Without a corner apart from O and B there is no apex to take, so the neighbour gets its
        // old corner back.
        if (apex < 0) {
            neighbour->SetCorner(atA, a);
            neighbour->ResetCache();
            continue;
        }
        sliver.SetCorners(o, a, neighbour->Corner(apex));
        // The edge AB is gone, and renumbering with its key still present would keep an empty
        // record for it. The new edge from O to the apex gets its number in AddAllFacets.
        EraseKey(a, b);
        Renumber();
        AddAllFacets(facets);
        return true;
    }
    return false;
}
