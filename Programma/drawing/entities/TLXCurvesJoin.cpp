#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurve.h"

#include "geomlib/gk_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Only what can be appended as spans takes part: lines, arcs and open
// polylines. Splines, elliptical arcs, dimensions and the like keep their
// own kind, so a join never loses them.
bool IsJoinCandidate(CTLXCurve& curve)
{
    if (curve.IsErased())
        return false;
    const int16_t kind = curve.GetKind();
    if (kind != CTLXCurve::kLine && kind != CTLXCurve::kArc && kind != CTLXCurve::kPolyline)
        return false;
    return curve.GetGeometry(1) && !curve.IsClosed();
}

// Every piece's vertices in one buffer: a million small lists cost more in
// the allocator than the join itself.
class CJoinPieces
{
public:
    explicit CJoinPieces(double tolerance) : m_cell(tolerance) {}

    // Room for the pieces of this many curves of two vertices each, so that
    // a large collection is not copied as it grows.
    void Reserve(size_t curves)
    {
        m_index.reserve(curves);
        m_first.reserve(curves);
        m_vertices.reserve(curves * 2);
    }

    // False when the curve has no ends to join.
    bool Add(int index, const GK_CURVE* record)
    {
        const size_t before = m_vertices.size();
        if (!AppendCurveVertices(record, m_vertices))
            return false;
        if (m_vertices.size() - before < 2 || !IsPlaceable(m_vertices[before]) ||
            !IsPlaceable(m_vertices.back())) {
            m_vertices.resize(before);
            return false;
        }
        m_index.push_back(index);
        m_first.push_back(static_cast<uint32_t>(before));
        return true;
    }

    // The same pieces, piece k of the result being piece order[k].
    CJoinPieces Reordered(const std::vector<int>& order) const
    {
        CJoinPieces out(m_cell);
        out.m_index.reserve(order.size());
        out.m_first.reserve(order.size());
        out.m_vertices.reserve(m_vertices.size());
        // The pieces are read in an order of their own: ask early for the
        // places of later pieces, and a little later for their vertices,
        // whose address needs the place.
        constexpr size_t kPlaceAhead = 32;
        constexpr size_t kVerticesAhead = 16;
        for (size_t k = 0; k < order.size(); ++k) {
            if (k + kPlaceAhead < order.size()) {
                __builtin_prefetch(&m_first[order[k + kPlaceAhead]]);
                __builtin_prefetch(&m_index[order[k + kPlaceAhead]]);
            }
            if (k + kVerticesAhead < order.size())
                __builtin_prefetch(Vertices(order[k + kVerticesAhead]));
            const int piece = order[k];
            out.m_index.push_back(m_index[piece]);
            out.m_first.push_back(static_cast<uint32_t>(out.m_vertices.size()));
            const GK_VERTEX* vertices = Vertices(piece);
            out.m_vertices.insert(out.m_vertices.end(), vertices, vertices + VertexCount(piece));
        }
        return out;
    }

    int Count() const { return static_cast<int>(m_index.size()); }
    // The piece's curve in the collection.
    int IndexOf(int piece) const { return m_index[piece]; }
    const GK_VERTEX* Vertices(int piece) const { return m_vertices.data() + m_first[piece]; }
    size_t VertexCount(int piece) const
    {
        const size_t end = piece + 1 < Count() ? m_first[piece + 1] : m_vertices.size();
        return end - m_first[piece];
    }
    const GK_VERTEX& End(int piece, bool atEnd) const
    {
        return Vertices(piece)[atEnd ? VertexCount(piece) - 1 : 0];
    }

private:
    // Ends whose grid cell cannot be told at this tolerance are left out.
    bool IsPlaceable(const GK_VERTEX& v) const
    {
        constexpr double kMaxCell = 1e15;
        return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x / m_cell) < kMaxCell &&
               std::fabs(v.y / m_cell) < kMaxCell;
    }

    double m_cell;
    std::vector<int> m_index;
    std::vector<uint32_t> m_first;
    std::vector<GK_VERTEX> m_vertices;
};

// An end of a piece: 2 p + 1 is the end of piece p, 2 p its start.
using EndId = uint32_t;

EndId EndOf(int piece, bool atEnd)
{
    return static_cast<EndId>(piece) * 2 + (atEnd ? 1 : 0);
}

int PieceOf(EndId end)
{
    return static_cast<int>(end / 2);
}

bool IsEnd(EndId end)
{
    return end % 2 != 0;
}

// Bands of equal width over a range of grid columns, each band holding
// about kBandEnds ends when the ends spread evenly; a band's columns all
// come before those of the next.
class CColumnBands
{
public:
    explicit CColumnBands(const std::vector<int64_t>& columns)
    {
        if (columns.empty())
            return;
        const auto [low, high] = std::minmax_element(columns.begin(), columns.end());
        m_low = *low;
        const uint64_t bands = std::max<uint64_t>(1, columns.size() / kBandEnds);
        m_width = static_cast<uint64_t>(*high - *low) / bands + 1;
        m_starts.assign(bands + 1, 0);
        for (const int64_t column : columns)
            ++m_starts[BandOf(column) + 1];
        for (size_t band = 1; band < m_starts.size(); ++band)
            m_starts[band] += m_starts[band - 1];
    }

    size_t BandOf(int64_t column) const
    {
        return static_cast<size_t>(static_cast<uint64_t>(column - m_low) / m_width);
    }

    // Where each band begins in the dealt order, and where the last ends.
    const std::vector<size_t>& Starts() const { return m_starts; }

private:
    static constexpr size_t kBandEnds = 8192;

    int64_t m_low = 0;
    uint64_t m_width = 1;
    std::vector<size_t> m_starts = {0};
};

// Which ends lie within the tolerance of which. The ends are sorted into
// grid cells of the tolerance's size and a sweep over the sorted cells
// lists each end's neighbours in the nine cells around it, the nearest
// first (the earlier piece in the collection on a tie). The pieces are
// ranked in the order in which their ends come in that sort, so that
// pieces whose ends meet lie close together in memory: a chain then walks
// through nearby memory however the collection is ordered.
class CJoinGraph
{
public:
    CJoinGraph(const CJoinPieces& pieces, double tolerance)
    {
        std::vector<GridEnd> ends = SortedEnds(pieces, tolerance);
        Rank(ends, pieces.Count());
        Link(ends, tolerance);
    }

    // Rank r is piece RankOrder()[r] of the collection order.
    const std::vector<int>& RankOrder() const { return m_pieceOfRank; }
    int RankOf(int piece) const { return m_rankOfPiece[piece]; }

    // The nearest end next to the ranked end whose piece is not used yet.
    std::optional<EndId> NearestFree(EndId end, const std::vector<char>& used) const
    {
        const uint32_t slot = m_slotOfEnd[end];
        for (uint32_t k = m_start[slot]; k < m_start[slot + 1]; ++k) {
            const EndId other = m_endOfSlot[m_neighbours[k]];
            if (!used[PieceOf(other)])
                return other;
        }
        return std::nullopt;
    }

    uint32_t NeighbourCount(EndId end) const
    {
        const uint32_t slot = m_slotOfEnd[end];
        return m_start[slot + 1] - m_start[slot];
    }

    template <typename Visit>
    void ForEachNeighbour(EndId end, Visit visit) const
    {
        const uint32_t slot = m_slotOfEnd[end];
        for (uint32_t k = m_start[slot]; k < m_start[slot + 1]; ++k)
            visit(m_endOfSlot[m_neighbours[k]]);
    }

private:
    struct GridEnd
    {
        int64_t cx;
        int64_t cy;
        double x;
        double y;
        EndId id;  // of the collection order until ranked
    };

    static int64_t CellOf(double value, double cell)
    {
        return static_cast<int64_t>(std::floor(value / cell));
    }

    static bool Before(const GridEnd& e, int64_t cx, int64_t cy)
    {
        return e.cx != cx ? e.cx < cx : e.cy < cy;
    }

    // The ends in the order of their cells, then of their ids. A sort of
    // more ends than the caches hold runs through main memory on every
    // level, so the ends are first dealt into bands of columns small enough
    // to be sorted in the cache, and the bands are sorted one by one.
    static std::vector<GridEnd> SortedEnds(const CJoinPieces& pieces, double tolerance)
    {
        const size_t count = static_cast<size_t>(pieces.Count()) * 2;
        std::vector<int64_t> columns(count);
        for (EndId k = 0; k < count; ++k)
            columns[k] = CellOf(pieces.End(PieceOf(k), IsEnd(k)).x, tolerance);
        const CColumnBands bands(columns);
        std::vector<size_t> next = bands.Starts();
        std::vector<GridEnd> ends(count);
        for (EndId k = 0; k < count; ++k) {
            const GK_VERTEX& v = pieces.End(PieceOf(k), IsEnd(k));
            ends[next[bands.BandOf(columns[k])]++] =
                GridEnd{columns[k], CellOf(v.y, tolerance), v.x, v.y, k};
        }
        const std::vector<size_t>& starts = bands.Starts();
        for (size_t band = 0; band + 1 < starts.size(); ++band)
            std::sort(ends.begin() + static_cast<std::ptrdiff_t>(starts[band]),
                      ends.begin() + static_cast<std::ptrdiff_t>(starts[band + 1]),
                      [](const GridEnd& a, const GridEnd& b) {
                          return Before(a, b.cx, b.cy) || (!Before(b, a.cx, a.cy) && a.id < b.id);
                      });
        return ends;
    }

    // Ranks the pieces as their ends come; the ends take ranked ids.
    void Rank(std::vector<GridEnd>& ends, int count)
    {
        m_rankOfPiece.assign(count, -1);
        m_pieceOfRank.reserve(count);
        m_endOfSlot.resize(ends.size());
        m_slotOfEnd.resize(ends.size());
        // The ends come in no order of their pieces: ask for later ones early.
        constexpr size_t kAhead = 32;
        for (size_t slot = 0; slot < ends.size(); ++slot) {
            if (slot + kAhead < ends.size())
                __builtin_prefetch(&m_rankOfPiece[PieceOf(ends[slot + kAhead].id)]);
            const int piece = PieceOf(ends[slot].id);
            if (m_rankOfPiece[piece] < 0) {
                m_rankOfPiece[piece] = static_cast<int>(m_pieceOfRank.size());
                m_pieceOfRank.push_back(piece);
            }
            const EndId ranked = EndOf(m_rankOfPiece[piece], IsEnd(ends[slot].id));
            m_endOfSlot[slot] = ranked;
            m_slotOfEnd[ranked] = static_cast<uint32_t>(slot);
        }
    }

    void Link(const std::vector<GridEnd>& ends, double tolerance)
    {
        m_start.assign(1, 0);
        m_start.reserve(ends.size() + 1);
        m_neighbours.reserve(ends.size());
        struct Found
        {
            double distance;
            EndId id;  // of the collection order, for ties
            uint32_t slot;
        };
        std::vector<Found> found;
        // Per row cx - 1, cx, cx + 1: the first end not before (row, cy - 1);
        // these only move forward as the sweep goes on.
        size_t row[3] = {0, 0, 0};
        for (size_t first = 0; first < ends.size();) {
            const int64_t cx = ends[first].cx;
            const int64_t cy = ends[first].cy;
            size_t last = first;
            while (last < ends.size() && ends[last].cx == cx && ends[last].cy == cy)
                ++last;
            std::pair<size_t, size_t> around[3];
            for (int dx = 0; dx < 3; ++dx) {
                size_t& k = row[dx];
                while (k < ends.size() && Before(ends[k], cx + dx - 1, cy - 1))
                    ++k;
                size_t end = k;
                while (end < ends.size() && Before(ends[end], cx + dx - 1, cy + 2))
                    ++end;
                around[dx] = {k, end};
            }
            for (size_t i = first; i < last; ++i) {
                found.clear();
                for (const auto& [from, to] : around)
                    for (size_t j = from; j < to; ++j) {
                        if (PieceOf(ends[j].id) == PieceOf(ends[i].id))
                            continue;
                        const double d = std::hypot(ends[j].x - ends[i].x, ends[j].y - ends[i].y);
                        if (d < tolerance)
                            found.push_back(Found{d, ends[j].id, static_cast<uint32_t>(j)});
                    }
                std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
                    if (a.distance < b.distance || b.distance < a.distance)
                        return a.distance < b.distance;
                    return a.id < b.id;
                });
                for (const Found& f : found)
                    m_neighbours.push_back(f.slot);
                m_start.push_back(static_cast<uint32_t>(m_neighbours.size()));
            }
            first = last;
        }
    }

    std::vector<int> m_pieceOfRank;
    std::vector<int> m_rankOfPiece;
    std::vector<EndId> m_endOfSlot;      // ranked
    std::vector<uint32_t> m_slotOfEnd;   // per ranked end
    std::vector<uint32_t> m_start;       // per slot, into m_neighbours
    std::vector<uint32_t> m_neighbours;  // slots
};

// A link of a chain: the ranked piece, reversed to continue the chain or not.
struct JoinLink
{
    int piece;
    bool reversed;
};

// The chain grown from the seed at both ends, each piece oriented so that
// it continues the chain; links holds it on return.
void GrowChain(int seed, const CJoinGraph& graph, std::vector<char>& used,
               std::vector<JoinLink>& links, std::vector<JoinLink>& head)
{
    links.clear();
    head.clear();
    links.push_back({seed, false});
    used[seed] = 1;
    EndId tail = EndOf(seed, true);
    while (const std::optional<EndId> next = graph.NearestFree(tail, used)) {
        used[PieceOf(*next)] = 1;
        // Reached at its end, the piece runs backwards from there.
        links.push_back({PieceOf(*next), IsEnd(*next)});
        tail = *next ^ 1u;
    }
    EndId front = EndOf(seed, false);
    while (const std::optional<EndId> next = graph.NearestFree(front, used)) {
        used[PieceOf(*next)] = 1;
        head.push_back({PieceOf(*next), !IsEnd(*next)});
        front = *next ^ 1u;
    }
    links.insert(links.begin(), head.rbegin(), head.rend());
}

// Appends the piece after its first vertex, which the chain's last vertex
// stands for, as AppendChainPiece does; read backwards when reversed.
void AppendLink(std::vector<GK_VERTEX>& chain, const GK_VERTEX* piece, size_t n, bool reversed)
{
    auto vertex = [&](size_t k) {
        if (!reversed)
            return piece[k];
        GK_VERTEX v = piece[n - 1 - k];
        v.bulge = k + 1 < n ? -piece[n - 2 - k].bulge : 0.0;
        return v;
    };
    if (chain.empty())
        chain.push_back(vertex(0));
    else
        chain.back().bulge = vertex(0).bulge;
    for (size_t k = 1; k < n; ++k)
        chain.push_back(vertex(k));
    chain.back().bulge = 0.0;
}

void ChainVertices(const std::vector<JoinLink>& links, const CJoinPieces& pieces, double tolerance,
                   std::vector<GK_VERTEX>& vertices)
{
    vertices.clear();
    for (const JoinLink& link : links)
        AppendLink(vertices, pieces.Vertices(link.piece), pieces.VertexCount(link.piece),
                   link.reversed);
    const GK_VERTEX& first = vertices.front();
    GK_VERTEX& last = vertices.back();
    if (std::hypot(last.x - first.x, last.y - first.y) < tolerance) {
        last.x = first.x;
        last.y = first.y;
    }
}

// The pieces that share a point with more than one other end, and every
// piece connected to them: there the chains depend on the order of the
// seeds, elsewhere each chain is a whole run or ring of pieces.
std::vector<char> BranchedPieces(const CJoinGraph& graph, int count)
{
    std::vector<char> branched(count, 0);
    std::vector<int> pending;
    for (int piece = 0; piece < count; ++piece)
        if (graph.NeighbourCount(EndOf(piece, false)) > 1 ||
            graph.NeighbourCount(EndOf(piece, true)) > 1) {
            branched[piece] = 1;
            pending.push_back(piece);
        }
    while (!pending.empty()) {
        const int piece = pending.back();
        pending.pop_back();
        for (const bool atEnd : {false, true})
            graph.ForEachNeighbour(EndOf(piece, atEnd), [&](EndId other) {
                if (!branched[PieceOf(other)]) {
                    branched[PieceOf(other)] = 1;
                    pending.push_back(PieceOf(other));
                }
            });
    }
    return branched;
}

// A whole run or ring of pieces found from any of them, turned into the
// chain that grows from its earliest curve in the collection: that curve
// forward, a ring starting with it. The earliest piece's index on return.
int OrientFromEarliest(std::vector<JoinLink>& links, const CJoinGraph& graph,
                       const CJoinPieces& pieces)
{
    // A run ends on free ends; a ring's first end meets its last piece.
    const bool ring = graph.NeighbourCount(EndOf(links.front().piece, links.front().reversed)) > 0;
    size_t earliest = 0;
    for (size_t k = 1; k < links.size(); ++k)
        if (pieces.IndexOf(links[k].piece) < pieces.IndexOf(links[earliest].piece))
            earliest = k;
    if (links[earliest].reversed) {
        std::reverse(links.begin(), links.end());
        for (JoinLink& link : links)
            link.reversed = !link.reversed;
        earliest = links.size() - 1 - earliest;
    }
    if (ring) {
        const auto first = links.begin() + static_cast<std::ptrdiff_t>(earliest);
        std::rotate(links.begin(), first, links.end());
        earliest = 0;
    }
    return links[earliest].piece;
}

// A joined chain waiting to be put in place of its first curve.
struct JoinedChain
{
    int host;  // in the collection
    GkCurvePtr record;
    int links;
};

}  // namespace

int CTLXCurves::JoinCurves(double tolerance)
{
    if (!std::isfinite(tolerance) || tolerance <= 0.0)
        return 0;
    WaitWhileBusy();
    auto lock = LockEntities();
    const int count = GetCount();
    CJoinPieces collected(tolerance);
    collected.Reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CTLXCurve& curve = *GetItem(i);
        if (IsJoinCandidate(curve))
            collected.Add(i, curve.GetGeometry(1));
    }
    const CJoinGraph graph(collected, tolerance);
    const CJoinPieces pieces = collected.Reordered(graph.RankOrder());
    const std::vector<char> branched = BranchedPieces(graph, pieces.Count());

    std::vector<char> used(pieces.Count(), 0);
    std::vector<char> removed(count, 0);
    std::vector<JoinedChain> chains;
    std::vector<JoinLink> links, head;
    std::vector<GK_VERTEX> vertices;
    auto keep = [&](int host) {
        ChainVertices(links, pieces, tolerance, vertices);
        GkCurvePtr record(NewPolylineFromVertices(vertices));
        if (!record)
            return;
        for (const JoinLink& link : links)
            if (link.piece != host)
                removed[pieces.IndexOf(link.piece)] = 1;
        chains.push_back({pieces.IndexOf(host), std::move(record), static_cast<int>(links.size())});
    };
    // Runs and rings in memory order, where each chain's pieces lie close.
    for (int piece = 0; piece < pieces.Count(); ++piece) {
        if (used[piece] || branched[piece])
            continue;
        GrowChain(piece, graph, used, links, head);
        if (links.size() >= 2)
            keep(OrientFromEarliest(links, graph, pieces));
    }
    // Where ends branch, seeds in the collection's order.
    std::vector<int> seeds;
    for (int piece = 0; piece < pieces.Count(); ++piece)
        if (branched[piece])
            seeds.push_back(piece);
    std::sort(seeds.begin(), seeds.end(),
              [&](int a, int b) { return pieces.IndexOf(a) < pieces.IndexOf(b); });
    for (const int seed : seeds) {
        if (used[seed])
            continue;
        GrowChain(seed, graph, used, links, head);
        if (links.size() >= 2)
            keep(seed);
    }

    // Each chain takes its first curve's place, in the collection's order.
    std::sort(chains.begin(), chains.end(),
              [](const JoinedChain& a, const JoinedChain& b) { return a.host < b.host; });
    int joined = 0;
    for (JoinedChain& chain : chains) {
        CTLXCurve& first = *GetItem(chain.host);
        CTLXCurve* host = &first;
        if (first.GetKind() != CTLXCurve::kPolyline) {
            host = GetItem(AddCurveRecord(first.GetLayer(), first.GetColor(), first.GetLineType(),
                                          first.GetLineWeight(), first.GetLineTypeScale(),
                                          nullptr));
            removed[chain.host] = 1;
        }
        host->SetPolylineGeometry(chain.record.release(), true);
        joined += chain.links - 1;
    }
    m_curves.RemoveAndDeleteFlagged(removed);
    return joined;
}

int CTLXCurve::AppendJoined(CTLXCurve& neighbour, bool atStart, bool reversed)
{
    if (m_kind != kPolyline || !m_geometry || m_geometry->tag != GK_TAG_PLINE)
        return 0;
    const int16_t kind = neighbour.GetKind();
    if (kind != kLine && kind != kArc && kind != kPolyline)
        return 0;
    std::vector<GK_VERTEX> piece = GetCurveVertices(neighbour.GetGeometry(1));
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(m_geometry.get());
    if (piece.size() < 2 || vertices.empty())
        return 0;
    if (atStart)
        vertices = ReversedVertices(vertices);
    AppendChainPiece(vertices, reversed ? ReversedVertices(piece) : piece);
    if (!SetPolylineVertices(m_geometry.get(), vertices))
        return 0;
    MarkGeometryChanged();
    return 1;
}
