/*
 * Converts curve records to plain vertex lists and back, and edits polylines through those lists.
 * In a list each vertex carries the bulge of the span that starts at it, and the last carries 0;
 * reversing, joining and rebuilding all depend on that. Edits build a fresh record first and then
 * exchange contents with the caller's, so the caller's pointer stays valid and a failed build
 * changes nothing. Where one chunk holds all vertices, shorter paths read or copy its storage
 * directly.
 */
#include "drawing/entities/PolylineVertices.h"

#include "drawing/entities/GkCurvePtr.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

// Adds to whatever the list already holds. On failure the list keeps its earlier vertices, and a
// record that yields no vertex also returns false.
bool AppendPolylineVertices(const GK_CURVE* record, std::vector<GK_VERTEX>& out)
{
    if (!record || record->tag != GK_TAG_PLINE || !record->data)
        return false;
    const int32_t n = gk_pline_vertex_count(record);
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    const size_t before = out.size();
    // A negative count is raised to 0 first, as the cast would turn it into a huge size.
    out.reserve(before + static_cast<size_t>(std::max(n, 0)));
    if (!pline->cont) {
        // One chunk: its vertices in storage order, the last without a bulge.
        for (int32_t j = 0; j < n; ++j)
            out.push_back(GK_VERTEX{pline->vertices[j].x, pline->vertices[j].y,
                                    j + 1 < n ? pline->vertices[j].bulge : 0.0});
        return out.size() > before;
    }
    // With continuation chunks the vertices come from span queries. Each span gives its start and
    // the last one also its end: for n = 3, j = 0 adds one vertex and j = 1 adds two.
    for (int32_t j = 0; j + 1 < n; ++j) {
        GK_POINT start{}, end{};
        double bulge = 0.0;
        if (!gk_pline_span_points(pline, j, &start, &end, &bulge)) {
            out.resize(before);
            return false;
        }
        out.push_back(GK_VERTEX{start.x, start.y, bulge});
        if (j + 2 == n)
            out.push_back(GK_VERTEX{end.x, end.y, 0.0});
    }
    // A single vertex has no span, so the loop above adds nothing for it.
    if (n == 1)
        out.push_back(GK_VERTEX{pline->vertices[0].x, pline->vertices[0].y, 0.0});
    return out.size() > before;
}

std::vector<GK_VERTEX> GetPolylineVertices(const GK_CURVE* record)
{
    std::vector<GK_VERTEX> vertices;
    AppendPolylineVertices(record, vertices);
    return vertices;
}

// Lines and arcs become two vertices. Everything that can fail is queried before the first push,
// so these cases never leave half a curve in the list.
bool AppendCurveVertices(const GK_CURVE* record, std::vector<GK_VERTEX>& out)
{
    if (!record)
        return false;
    if (record->tag == GK_TAG_PLINE)
        return AppendPolylineVertices(record, out);
    if (record->tag != GK_TAG_LINE && record->tag != GK_TAG_ARC)
        return false;
    GK_POINT start{}, end{};
    if (!gk_curve_start_point(record, &start) || !gk_curve_end_point(record, &end))
        return false;
    double bulge = 0.0;
    if (record->tag == GK_TAG_ARC) {
        double sweep = 0.0;
        int32_t direction = 1;
        if (!gk_arc_get_sweep(record, &sweep) || !gk_arc_get_direction(record, &direction))
            return false;
        // A sweep of pi gives bulge 1 in direction 1 and -1 otherwise.
        bulge = std::tan((direction == 1 ? sweep : -sweep) / 4.0);
    }
    out.push_back(GK_VERTEX{start.x, start.y, bulge});
    out.push_back(GK_VERTEX{end.x, end.y, 0.0});
    return true;
}

std::vector<GK_VERTEX> GetCurveVertices(const GK_CURVE* record)
{
    std::vector<GK_VERTEX> vertices;
    AppendCurveVertices(record, vertices);
    return vertices;
}

// The caller owns the result. A record of an unsupported kind yields no vertices and therefore
// null.
GK_CURVE* NewPolylineFromCurve(const GK_CURVE* record)
{
    if (record && record->tag == GK_TAG_PLINE)
        return gk_curve_copy(record);
    return NewPolylineFromVertices(GetCurveVertices(record));
}

std::vector<GK_VERTEX> ReversedVertices(const std::vector<GK_VERTEX>& vertices)
{
    const size_t n = vertices.size();
    std::vector<GK_VERTEX> reversed(n);
    for (size_t k = 0; k < n; ++k) {
        reversed[k] = vertices[n - 1 - k];
        // A span's bulge moves to its other end and changes sign: A(0.5), B(-1), C(0) becomes
        // C(1), B(-0.5), A(0).
        reversed[k].bulge = k + 1 < n ? -vertices[n - 2 - k].bulge : 0.0;
    }
    return reversed;
}

// The piece must start where the chain ends: its first vertex is dropped without comparing
// positions, and only its bulge passes to the joint. Pieces without a span are ignored.
void AppendChainPiece(std::vector<GK_VERTEX>& chain, const std::vector<GK_VERTEX>& piece)
{
    if (piece.size() < 2)
        return;
    if (chain.empty()) {
        chain = piece;
        return;
    }
    chain.back().bulge = piece.front().bulge;
    chain.insert(chain.end(), piece.begin() + 1, piece.end());
    chain.back().bulge = 0.0;
}

GK_CURVE* NewPolylineFromVertices(const std::vector<GK_VERTEX>& vertices)
{
    const auto count = static_cast<int32_t>(vertices.size());
    if (count < 1)
        return nullptr;
    GkCurvePtr fresh(gk_pline_new(count, count));
    if (!fresh)
        return nullptr;
    auto* pline = static_cast<GK_PLINE*>(fresh->data);
    for (int32_t i = 0; i < count; ++i) {
        pline->vertices[i].x = vertices[i].x;
        pline->vertices[i].y = vertices[i].y;
        // The last vertex of a chunk has no bulge slot.
        if (i + 1 < count)
            pline->vertices[i].bulge = vertices[i].bulge;
    }
    // The coordinates were written straight into the storage, so the box has to be worked out
    // afterwards.
    gk_curve_update_box(fresh.get());
    return fresh.release();
}

GK_CURVE* NewBoxOutline(double left, double bottom, double right, double top)
{
    return NewPolylineFromVertices({{left, bottom, 0.0},
                                    {right, bottom, 0.0},
                                    {right, top, 0.0},
                                    {left, top, 0.0},
                                    {left, bottom, 0.0}});
}

namespace {

// After the swap, fresh holds the record's old tag and data, which go when its owner frees it.
// Pointers into the record's former vertices must not be used after this.
void TakeFresh(GK_CURVE* record, GK_CURVE* fresh)
{
    std::swap(record->tag, fresh->tag);
    std::swap(record->data, fresh->data);
    record->box = fresh->box;
    record->start = fresh->start;
    record->end = fresh->end;
}

// Stricter than ==: 0.0 and -0.0 differ here, while a NaN equals an identical NaN.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The last vertex already holds the first's bits over the whole range: a
// snap would rebuild the record as it is.
bool EndsOnItsStart(const GK_CURVE& record, const GK_PLINE& pline)
{
    // Needs at least two vertices, which the caller checks. For five vertices the whole range runs
    // from span 0, t 0 to span 3, t 4.
    const GK_VERTEX& first = pline.vertices[0];
    const GK_VERTEX& last = pline.vertices[pline.count - 1];
    return SameBits(last.x, first.x) && SameBits(last.y, first.y) && record.start.span == 0 &&
           SameBits(record.start.t, 0.0) && record.end.span == pline.count - 2 &&
           SameBits(record.end.t, pline.count - 1.0);
}

// Within 1e-7 in x and in y.
bool Coincide(const GK_VERTEX& a, const GK_VERTEX& b)
{
    return std::fabs(a.x - b.x) < kLengthTolMm && std::fabs(a.y - b.y) < kLengthTolMm;
}

// Only neighbours are compared, so a closed outline's matching first and last vertices do not
// count as duplicates.
bool HasDuplicateVertex(const GK_VERTEX* vertices, int32_t count)
{
    for (int32_t i = 0; i + 1 < count; ++i) {
        if (Coincide(vertices[i], vertices[i + 1]))
            return true;
    }
    return false;
}

} // namespace

// The record becomes a polyline whatever its tag was. An empty list returns false and leaves it
// unchanged.
bool SetPolylineVertices(GK_CURVE* record, const std::vector<GK_VERTEX>& vertices)
{
    if (!record)
        return false;
    GkCurvePtr fresh(NewPolylineFromVertices(vertices));
    if (!fresh)
        return false;
    TakeFresh(record, fresh.get());
    return true;
}

// True means the record was changed; an end that already matches gives false, just as a failure
// does.
bool SnapPolylineEnd(GK_CURVE* record)
{
    const auto* pline = record && record->tag == GK_TAG_PLINE ? static_cast<const GK_PLINE*>(record->data)
                                                              : nullptr;
    if (pline && !pline->cont && pline->count >= 2) {
        const int32_t count = pline->count;
        if (EndsOnItsStart(*record, *pline))
            return false;
        // One chunk holds every vertex in the layout a rebuild from the
        // vertex list gives: its storage is copied whole.
        GkCurvePtr fresh(gk_pline_new(count, count));
        if (!fresh)
            return false;
        auto* copy = gk_pline_chunk_copy_vertices(pline, static_cast<GK_PLINE*>(fresh->data));
        // Only x and y move. The last span keeps its bulge, so an arc there is reshaped to reach
        // the new end.
        copy->vertices[count - 1].x = copy->vertices[0].x;
        copy->vertices[count - 1].y = copy->vertices[0].y;
        gk_curve_update_box(fresh.get());
        TakeFresh(record, fresh.get());
        return true;
    }
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(record);
    if (vertices.size() < 2)
        return false;
    vertices.back().x = vertices.front().x;
    vertices.back().y = vertices.front().y;
    return SetPolylineVertices(record, vertices);
}

int RemoveDuplicateVertices(GK_CURVE* record)
{
    // Most records have none: one chunk is read in place, without the lists.
    if (record && record->tag == GK_TAG_PLINE && record->data) {
        const auto* pline = static_cast<const GK_PLINE*>(record->data);
        if (!pline->cont && !HasDuplicateVertex(pline->vertices, pline->count))
            return 0;
    }
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(record);
    std::vector<GK_VERTEX> kept;
    kept.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Of a coinciding pair the later vertex stays, because its bulge belongs to the span that
        // goes on. Vertices at x = 0, 0, 5 keep the second and third, and the last vertex is never
        // dropped.
        const bool duplicate = i + 1 < vertices.size() && Coincide(vertices[i], vertices[i + 1]);
        if (!duplicate)
            kept.push_back(vertices[i]);
    }
    if (kept.size() == vertices.size())
        return 0;
    // 1 reports a change, not how many vertices went; a failed rebuild gives 0 with the record as
    // it was.
    return SetPolylineVertices(record, kept) ? 1 : 0;
}
