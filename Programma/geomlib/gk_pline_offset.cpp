/*
 * Builds the offset of a polyline as a list of separate chunks. Each input chunk is consumed in
 * runs: a run walks the spans in order, offsets one, compares its start with the end of the output
 * so far, and then joins, cuts or stops. Progress lives in the output chunk, whose last span
 * serves as the previous offset span and is rewritten in place by a cut. The vertex count a run
 * returns decides whether the next run retries the blocking span or passes over it.
 */
#include "geomlib/gk_pline_offset.h"

#include "geomlib/gk_arc.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_derivs.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_span_intersect.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <cmath>

namespace {

GK_ARC span_of(const GK_VERTEX* v, int32_t i)
{
    return {v[i].x, v[i].y, v[i].bulge, v[i + 1].x, v[i + 1].y, 0};
}

GK_POINT point_of(const GK_VERTEX& v)
{
    return {v.x, v.y};
}

// The last span of the output, copied out of the vertex storage.
GK_ARC last_span(const GK_PLINE* out)
{
    return span_of(out->vertices, out->count - 2);
}

// The span's start vertex stays as it is, since a cut shortens this span only at its end.
void store_last_span(GK_PLINE* out, const GK_ARC& a)
{
    GK_VERTEX* v = out->vertices;
    const int32_t n = out->count;
    v[n - 2].bulge = a.bulge;
    v[n - 1].x = a.x1;
    v[n - 1].y = a.y1;
}

// The end vertex is shared with the second span and is left alone; only the start and the bulge
// change.
void store_first_span(GK_PLINE* out, const GK_ARC& a)
{
    GK_VERTEX* v = out->vertices;
    v[0].x = a.x0;
    v[0].y = a.y0;
    v[0].bulge = a.bulge;
}

bool same_sign(double a, double b)
{
    return (a > 0.0) == (b > 0.0);
}

// With both points at distance |d| from the corner this is the signed sine of the turn. Travelling
// east then north with d = 1 gives offsets (0, -1) and (1, 0) from the corner, so the ratio is 1:
// it matches the sign of d and the offset runs outside the corner. Turning south instead gives (0,
// -1) and (-1, 0), ratio -1, the inside.
double corner_ratio(const GK_POINT& a, const GK_POINT& b, const GK_POINT& at, double d)
{
    const GK_POINT u{a.x - at.x, a.y - at.y};
    const GK_POINT v{b.x - at.x, b.y - at.y};
    return gk_vector_cross(&u, &v) / (d * d);
}

// Trim of the output's last span against the new offset span.
int trim_last(GK_PLINE* out, GK_ARC* next)
{
    GK_ARC last = last_span(out);
    const int r = gk_offset_span_trim(&last, next);
    if (r == 1)
        store_last_span(out, last);
    return r;
}

// Closing corner of a closed input at its first vertex.
void close_run(const GK_VERTEX* v, double d, GK_PLINE* out)
{
    // A single output span would be both first and last, leaving no pair to join or cut.
    if (out->count < 3)
        return;
    const GK_POINT at = point_of(v[0]);
    const GK_POINT L = point_of(out->vertices[out->count - 1]);
    const GK_POINT F = point_of(out->vertices[0]);
    const double r = corner_ratio(L, F, at, d);
    if (!(std::fabs(r) > gk_get_unit_scale()))
        return;
    if (same_sign(r, d)) {
        gk_pline_chunk_append_centre(out, &at, &F);
        return;
    }
    GK_ARC last = last_span(out);
    GK_ARC first = span_of(out->vertices, 0);
    if (gk_offset_span_trim(&last, &first) == 1) {
        store_last_span(out, last);
        store_first_span(out, first);
    }
}

bool is_closed(const GK_VERTEX* v, int32_t n)
{
    const double tol = gk_get_tolerance();
    return std::fabs(v[0].x - v[n - 1].x) <= tol && std::fabs(v[0].y - v[n - 1].y) <= tol;
}

}  // namespace

bool gk_offset_first_point(const GK_ARC* span, double d, GK_POINT* out)
{
    GK_POINT c[2];
    return gk_arc_sample(span, 0.0, 1, c) && gk_offset_derivs(c, d, 0, out);
}

// Both spans stay untouched unless the result is 1, so a caller can still use them whole after a
// refusal.
int gk_offset_span_trim(GK_ARC* last, GK_ARC* next)
{
    double ta[2];
    double tb[2];
    GK_POINT p[2];
    int32_t m[2];
    const int n = gk_span_intersect(last, next, ta, tb, p, m);
    if (n <= 0)
        return -3;
    int k = 0;
    if (n == 2) {
        // Of two crossings, takes the one later on the last span and earlier on the new one, which
        // cuts least from both. With ta = {0.3, 0.8} and tb = {0.6, 0.2} that is the second; with
        // tb = {0.2, 0.6} neither crossing wins on both spans, and the result is 0.
        if (ta[1] > ta[0] && tb[1] < tb[0])
            k = 1;
        else if (!(ta[0] >= ta[1] && tb[0] <= tb[1]))
            return 0;
    }
    const double eps = gk_get_unit_scale();
    if (!(ta[k] > eps))
        return -1;
    if (!(tb[k] < 1.0 - eps))
        return -2;
    gk_arc_sub(last, 0.0, ta[k], last);
    gk_arc_sub(next, tb[k], 1.0, next);
    return 1;
}

// Returning i makes span i the first one of the next run, i + 1 leaves span i out, and n means the
// whole input was handled.
int32_t gk_pline_offset_spans(const GK_VERTEX* v, int32_t n, double d, GK_PLINE* out)
{
    // A distance of nothing (or no number) has no side to move to.
    if (!v || !out || out->count < 1 || n < 2 || !(std::fabs(d) > gk_get_tolerance()) ||
        !std::isfinite(d))
        return 0;
    const GK_ARC first = span_of(v, 0);
    GK_POINT start;
    if (!gk_offset_first_point(&first, d, &start))
        return 0;
    out->count = 1;
    gk_pline_chunk_set_first(out, &start);

    const double eps = gk_get_unit_scale();
    for (int32_t i = 0; i + 1 < n; ++i) {
        const GK_ARC span = span_of(v, i);
        GK_ARC o{};
        if (!gk_arc_values_offset(&span, d, &o))
            continue;  // the span vanishes under the offset: join across it
        const GK_POINT os{o.x0, o.y0};
        if (out->count < 2) {
            // Nothing kept before this span: the piece starts on its offset.
            gk_pline_chunk_set_first(out, &os);
            if (!gk_pline_chunk_append_arc(out, &o))
                return i;
            continue;
        }
        const GK_POINT at = point_of(v[i]);
        const GK_POINT L = point_of(out->vertices[out->count - 1]);
        const GK_POINT u{L.x - at.x, L.y - at.y};
        const GK_POINT w{os.x - at.x, os.y - at.y};
        const double r = corner_ratio(L, os, at, d);
        const bool turn = std::fabs(r) > eps;
        if (turn && same_sign(r, d)) {
            if (!gk_pline_chunk_append_tangent(out, &os))
                return i + 1;
        } else if (turn) {
            switch (trim_last(out, &o)) {
            case 1:
                break;
            case -1:
            case -3:
                // The new span is still whole, so it opens the next piece.
                return i;
            default:
                return i + 1;
            }
        } else if (gk_vector_dot(&u, &w) <= 0.0) {
            // The offset spans point back at each other.
            if (trim_last(out, &o) < 1 && !gk_pline_chunk_append_tangent(out, &os))
                return i + 1;
        }
        // After a cut, o already starts at the crossing that trim_last stored as the output's end.
        if (!gk_pline_chunk_append_arc(out, &o))
            return i + 1;
    }
    // Reached only when no corner stopped the run. The test uses the run's own first vertex, not
    // the chunk's.
    if (is_closed(v, n))
        close_run(v, d, out);
    return n;
}

int32_t gk_pline_offset_run(const GK_PLINE* chunk, int32_t start, double d, GK_PLINE* out)
{
    if (!chunk || !chunk->vertices || start < 0 || start >= chunk->count)
        return 0;
    // The result is relative to start, because the run sees only the shifted array.
    return gk_pline_offset_spans(chunk->vertices + start, chunk->count - start, d, out);
}

GK_LIST* gk_pline_offset_pieces(const GK_PLINE* pline, double d)
{
    GK_LIST* list = gk_list_new();
    if (!list || !pline)
        return list;
    auto cut = [&](const GK_PLINE* chunk) {
        // Every run consumes at least one vertex or ends the chunk, so this
        // ends after at most count runs.
        int32_t start = 0;
        while (chunk->count - start >= 2) {
            const int32_t r = chunk->count - start;
            GK_PLINE* piece = gk_pline_chunk_new(3 * r / 2, 1);
            if (!piece)
                return;
            const int32_t used = gk_pline_offset_run(chunk, start, d, piece);
            if (piece->count < 2) {
                gk_pline_free(piece);
            } else if (!gk_list_append(list, piece)) {
                gk_pline_free(piece);
                return;
            }
            // Without progress, as when the distance is within the tolerance, the same run would
            // repeat for ever.
            if (used <= 0)
                return;
            start += used;
        }
    };
    // Each chunk is cut on its own: no piece crosses a chunk joint, and giving up on one chunk
    // does not keep the next from being tried.
    cut(pline);
    for (const GK_NODE* n = pline->cont ? pline->cont->first : nullptr; n; n = n->next)
        cut(static_cast<const GK_PLINE*>(n->data));
    return list;
}
