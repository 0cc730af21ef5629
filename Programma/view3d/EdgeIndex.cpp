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
    for (double d : {b.x - a.x, b.y - a.y, b.z - a.z}) {
        if (d > kEndOrderTol)
            return -1;
        if (d < -kEndOrderTol)
            return 1;
    }
    return 0;
}

} // namespace

std::string CEdgeIndex::MakeKey(const CPoint3D& a, const CPoint3D& b) const
{
    std::string key;
    if (m_mode == kMidpointKeys) {
        m_key.AppendPoint(key, CPoint3D(a.x + b.x, a.y + b.y, a.z + b.z));
        return key;
    }
    auto print = [this](const CPoint3D& p, const CPoint3D& q) {
        std::string text;
        m_key.AppendPoint(text, p);
        text += ':';
        m_key.AppendPoint(text, q);
        return text;
    };
    switch (EndOrder(a, b)) {
    case -1:
        return print(b, a);
    case 1:
        return print(a, b);
    default:
        return std::max(print(a, b), print(b, a));
    }
}

void CEdgeIndex::Build(CFacet3DArray& facets, KeyMode mode)
{
    m_mode = mode;
    SetPrecision(facets.GetBounds());
    Allocate(facets.GetSize());
    AddAllFacets(facets);
}

void CEdgeIndex::Allocate(int facetCount)
{
    m_numbers.clear();
    m_edges.clear();
    const size_t capacity = 4 * static_cast<size_t>(std::max(facetCount, 0)) + 50;
    m_edges.reserve(capacity);
    m_numbers.reserve(capacity);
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
    const auto at = m_numbers.try_emplace(MakeKey(a, b), GetEdgeCount()).first;
    if (static_cast<size_t>(at->second) >= m_edges.size())
        m_edges.resize(static_cast<size_t>(at->second) + 1);
    Edge& edge = m_edges[static_cast<size_t>(at->second)];
    if (!edge.first) {
        edge.first = &facet;
        edge.firstIndex = index;
        edge.firstCorner = corner;
    } else if (!edge.second) {
        edge.second = &facet;
        edge.secondIndex = index;
        edge.secondCorner = corner;
    } else {
        ++edge.further;
    }
}

int CEdgeIndex::FindEdge(const CPoint3D& a, const CPoint3D& b) const
{
    const auto at = m_numbers.find(MakeKey(a, b));
    return at == m_numbers.end() ? -1 : at->second;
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
        const CPoint3D& end = edge.first->Corner((edge.firstCorner + 1) % 3);
        if (start.ManhattanDistance(end) >= kLengthTolMm) {
            starts.Add(start);
            ends.Add(end);
        }
    }
}

void CEdgeIndex::EraseKey(const CPoint3D& a, const CPoint3D& b)
{
    m_numbers.erase(MakeKey(a, b));
}

void CEdgeIndex::Renumber()
{
    std::vector<std::pair<const std::string, int>*> keys;
    keys.reserve(m_numbers.size());
    for (auto& entry : m_numbers)
        keys.push_back(&entry);
    std::sort(keys.begin(), keys.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    for (size_t n = 0; n < keys.size(); ++n)
        keys[n]->second = static_cast<int>(n);
    m_edges.assign(keys.size(), Edge{});
}

void CEdgeIndex::Free()
{
    m_numbers.clear();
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
        if (apex < 0) {
            neighbour->SetCorner(atA, a);
            neighbour->ResetCache();
            continue;
        }
        sliver.SetCorners(o, a, neighbour->Corner(apex));
        EraseKey(a, b);
        Renumber();
        AddAllFacets(facets);
        return true;
    }
    return false;
}
