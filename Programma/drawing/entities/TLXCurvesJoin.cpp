#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurve.h"

#include "geomlib/gk_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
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

struct JoinPiece
{
    int index;                       // in the collection
    std::vector<GK_VERTEX> vertices;
};

// The free ends of the pieces, sorted by grid cell (cell size = the
// tolerance), so that the ends near a point are found by binary search in
// the nine cells around it.
class CEndpointGrid
{
public:
    // Ends whose cell cannot be told at this tolerance are left out.
    static bool IsPlaceable(const GK_VERTEX& v, double cell)
    {
        constexpr double kMaxCell = 1e15;
        return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x / cell) < kMaxCell &&
               std::fabs(v.y / cell) < kMaxCell;
    }

    CEndpointGrid(const std::vector<JoinPiece>& pieces, double cell) : m_cell(cell)
    {
        m_ends.reserve(pieces.size() * 2);
        for (int p = 0; p < static_cast<int>(pieces.size()); ++p) {
            for (int atEnd = 0; atEnd < 2; ++atEnd) {
                const GK_VERTEX& v = atEnd ? pieces[p].vertices.back() : pieces[p].vertices.front();
                m_ends.push_back(End{CellOf(v.x), CellOf(v.y), v.x, v.y, p, atEnd != 0});
            }
        }
        std::sort(m_ends.begin(), m_ends.end(), [](const End& a, const End& b) {
            return a.cx != b.cx ? a.cx < b.cx : a.cy < b.cy;
        });
    }

    struct Match
    {
        int piece = -1;
        bool atEnd = false;
    };

    // The nearest end of a piece still free, closer than the tolerance (the
    // earlier piece on a tie); piece -1 when none.
    Match Nearest(double x, double y, double tolerance, const std::vector<char>& used) const
    {
        Match best;
        double bestDistance = tolerance;
        const int64_t cx = CellOf(x);
        const int64_t cy = CellOf(y);
        for (int64_t i = cx - 1; i <= cx + 1; ++i) {
            for (int64_t j = cy - 1; j <= cy + 1; ++j) {
                const End key{i, j, 0.0, 0.0, 0, false};
                auto [first, last] = std::equal_range(
                    m_ends.begin(), m_ends.end(), key, [](const End& a, const End& b) {
                        return a.cx != b.cx ? a.cx < b.cx : a.cy < b.cy;
                    });
                for (auto it = first; it != last; ++it) {
                    if (used[it->piece])
                        continue;
                    const double d = std::hypot(it->x - x, it->y - y);
                    if (!std::isfinite(d))
                        continue;
                    const bool tie = !(bestDistance < d) && best.piece >= 0 &&
                                     it->piece < best.piece;
                    if (d < bestDistance || tie) {
                        bestDistance = d;
                        best = Match{it->piece, it->atEnd};
                    }
                }
            }
        }
        return best;
    }

private:
    struct End
    {
        int64_t cx;
        int64_t cy;
        double x;
        double y;
        int piece;
        bool atEnd;
    };

    int64_t CellOf(double value) const { return static_cast<int64_t>(std::floor(value / m_cell)); }

    double m_cell;
    std::vector<End> m_ends;
};

// A chain grown from one piece at both ends, each piece oriented so that
// it continues the chain.
struct JoinChain
{
    struct Link
    {
        int piece;
        bool reversed;
    };
    std::deque<Link> links;
};

JoinChain GrowChain(int seed, const std::vector<JoinPiece>& pieces, const CEndpointGrid& grid,
                    double tolerance, std::vector<char>& used)
{
    JoinChain chain;
    chain.links.push_back({seed, false});
    used[seed] = 1;
    GK_VERTEX tail = pieces[seed].vertices.back();
    for (;;) {
        const CEndpointGrid::Match m = grid.Nearest(tail.x, tail.y, tolerance, used);
        if (m.piece < 0)
            break;
        used[m.piece] = 1;
        chain.links.push_back({m.piece, m.atEnd});
        tail = m.atEnd ? pieces[m.piece].vertices.front() : pieces[m.piece].vertices.back();
    }
    GK_VERTEX head = pieces[seed].vertices.front();
    for (;;) {
        const CEndpointGrid::Match m = grid.Nearest(head.x, head.y, tolerance, used);
        if (m.piece < 0)
            break;
        used[m.piece] = 1;
        chain.links.push_front({m.piece, !m.atEnd});
        head = m.atEnd ? pieces[m.piece].vertices.front() : pieces[m.piece].vertices.back();
    }
    return chain;
}

std::vector<GK_VERTEX> ChainVertices(const JoinChain& chain, const std::vector<JoinPiece>& pieces,
                                     double tolerance)
{
    std::vector<GK_VERTEX> vertices;
    for (const JoinChain::Link& link : chain.links) {
        const std::vector<GK_VERTEX>& own = pieces[link.piece].vertices;
        AppendChainPiece(vertices, link.reversed ? ReversedVertices(own) : own);
    }
    const GK_VERTEX& first = vertices.front();
    GK_VERTEX& last = vertices.back();
    if (std::hypot(last.x - first.x, last.y - first.y) < tolerance) {
        last.x = first.x;
        last.y = first.y;
    }
    return vertices;
}

}  // namespace

int CTLXCurves::JoinCurves(double tolerance)
{
    if (!std::isfinite(tolerance) || tolerance <= 0.0)
        return 0;
    WaitWhileBusy();
    auto lock = LockEntities();
    const int count = GetCount();
    std::vector<JoinPiece> pieces;
    for (int i = 0; i < count; ++i) {
        CTLXCurve& curve = *GetItem(i);
        if (!IsJoinCandidate(curve))
            continue;
        std::vector<GK_VERTEX> vertices = GetCurveVertices(curve.GetGeometry(1));
        if (vertices.size() < 2 || !CEndpointGrid::IsPlaceable(vertices.front(), tolerance) ||
            !CEndpointGrid::IsPlaceable(vertices.back(), tolerance))
            continue;
        pieces.push_back(JoinPiece{i, std::move(vertices)});
    }

    const CEndpointGrid grid(pieces, tolerance);
    std::vector<char> used(pieces.size(), 0);
    std::vector<char> removed(count, 0);
    int joined = 0;
    for (int seed = 0; seed < static_cast<int>(pieces.size()); ++seed) {
        if (used[seed])
            continue;
        const JoinChain chain = GrowChain(seed, pieces, grid, tolerance, used);
        if (chain.links.size() < 2)
            continue;
        GkCurvePtr record(NewPolylineFromVertices(ChainVertices(chain, pieces, tolerance)));
        if (!record)
            continue;
        CTLXCurve& first = *GetItem(pieces[seed].index);
        CTLXCurve* host = &first;
        if (first.GetKind() != CTLXCurve::kPolyline) {
            host = GetItem(AddCurveRecord(first.GetLayer(), first.GetColor(), first.GetLineType(),
                                          first.GetLineWeight(), first.GetLineTypeScale(),
                                          nullptr));
            removed[pieces[seed].index] = 1;
        }
        host->SetPolylineGeometry(record.release(), true);
        for (const JoinChain::Link& link : chain.links) {
            if (link.piece != seed)
                removed[pieces[link.piece].index] = 1;
        }
        joined += static_cast<int>(chain.links.size()) - 1;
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
