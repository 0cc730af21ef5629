#include "geomlib/gk_pline_intersect.h"

#include "geomlib/gk_box_tree.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_span_intersect.h"
#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

int32_t span_count(const GK_PLINE* chunk)
{
    return chunk && chunk->vertices && chunk->count > 1 ? chunk->count - 1 : 0;
}

GK_ARC span_of(const GK_PLINE* chunk, int32_t i)
{
    const GK_VERTEX& v = chunk->vertices[i];
    const GK_VERTEX& w = chunk->vertices[i + 1];
    return {v.x, v.y, v.bulge, w.x, w.y, 0};
}

// Calls fn(chunk, base) for the head and then every continuation chunk,
// base being the chunk's running span offset.
template <typename Fn>
void for_each_chunk(const GK_PLINE* pline, Fn fn)
{
    if (!pline)
        return;
    int32_t base = 0;
    fn(pline, base);
    base += span_count(pline);
    for (const GK_NODE* n = pline->cont ? pline->cont->first : nullptr; n; n = n->next) {
        const auto* chunk = static_cast<const GK_PLINE*>(n->data);
        fn(chunk, base);
        base += span_count(chunk);
    }
}

// Records added by one driver call: later hits are compared with these only.
struct Run {
    GK_LIST* list;
    int n = 0;

    void add(double ta, int32_t sa, double tb, int32_t sb, const GK_POINT& p, int32_t mult)
    {
        if (gk_isect_add_unique(ta, sa, tb, sb, &p, mult, n, list))
            ++n;
    }
};

// Which hits of a curve with itself are no self-intersection: the vertex two
// neighbouring spans share, and the closing vertex of a closed chain.
struct SelfFilter {
    double closing_start = 0.0;
    double closing_end = -1.0;  // below closing_start: the chain is open

    bool skips(double ta, double tb) const
    {
        if (std::fabs(ta - tb) <= gk_get_tolerance())
            return true;
        if (closing_end < closing_start)
            return false;
        const double near = std::sqrt(gk_get_unit_scale());
        const double lo = std::fmin(ta, tb);
        const double hi = std::fmax(ta, tb);
        return std::fabs(lo - closing_start) <= near && std::fabs(hi - closing_end) <= near;
    }
};

bool points_meet(const GK_VERTEX& a, const GK_VERTEX& b)
{
    const double tol = gk_get_tolerance();
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// Span pairs of two chunks. With a filter (parts of one polyline) the
// coincident stretches are not followed and shared vertices are skipped.
void chunk_pair(const GK_PLINE* a, int32_t base_a, const GK_PLINE* b, int32_t base_b,
                const SelfFilter* self, Run& run)
{
    double ta[2];
    double tb[2];
    GK_POINT p[2];
    int32_t m[2];
    for (int32_t i = 0; i < span_count(a); ++i) {
        const GK_ARC sa = span_of(a, i);
        for (int32_t j = 0; j < span_count(b); ++j) {
            const GK_ARC sb = span_of(b, j);
            int n = gk_span_intersect(&sa, &sb, ta, tb, p, m);
            if (n < 0 && !self)
                n = gk_span_overlap(&sa, &sb, ta, tb, p, m);
            for (int k = 0; k < n; ++k) {
                const double TA = base_a + i + ta[k];
                const double TB = base_b + j + tb[k];
                if (!self || !self->skips(TA, TB))
                    run.add(TA, i, TB, j, p[k], m[k]);
            }
        }
    }
}

// Below this many spans every pair is tried; above it only the pairs whose
// boxes meet.
constexpr int32_t kSelfPairsByBoxes = 64;
// Room in the boxes for the rounding of the points found.
constexpr double kBoxRoom = 1e-6;

// Calls fn(j, k) for the span pairs j < k of a chunk that can cross, in the
// order j, then k.
template <typename Fn>
void for_each_self_pair(const GK_PLINE* chunk, Fn fn)
{
    const int32_t spans = span_count(chunk);
    if (spans < kSelfPairsByBoxes) {
        for (int32_t j = 0; j < spans; ++j)
            for (int32_t k = j + 1; k < spans; ++k)
                fn(j, k);
        return;
    }
    std::vector<GK_BOX> boxes(static_cast<size_t>(spans));
    for (int32_t i = 0; i < spans; ++i) {
        const GK_ARC arc = span_of(chunk, i);
        GK_BOX& box = boxes[static_cast<size_t>(i)];
        gk_arc_box_start(&arc, 0.0, 1.0, &box);
        const double room = kBoxRoom * (box.xmax - box.xmin + box.ymax - box.ymin);
        box = GK_BOX{box.xmin - room, box.ymin - room, box.xmax + room, box.ymax + room};
    }
    std::vector<std::pair<int32_t, int32_t>> pairs;
    GkBoxTree(boxes, GkBoxTree::Order::AsGiven).overlapping_pairs(gk_get_tolerance(), pairs);
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [j, k] : pairs)
        if (j != k)
            fn(j, k);
}

void chunk_self(const GK_PLINE* chunk, int32_t base, const SelfFilter& filter, Run& run)
{
    double ta[2];
    double tb[2];
    GK_POINT p[2];
    int32_t m[2];
    for_each_self_pair(chunk, [&](int32_t j, int32_t k) {
        const GK_ARC sj = span_of(chunk, j);
        const GK_ARC sk = span_of(chunk, k);
        const int n = gk_span_intersect(&sj, &sk, ta, tb, p, m);
        for (int e = 0; e < n; ++e) {
            const double TA = base + j + ta[e];
            const double TB = base + k + tb[e];
            if (!filter.skips(TA, TB))
                run.add(TA, j, TB, k, p[e], m[e]);
        }
    });
}

// The unbounded line as a unit normal and its offset, to tell the spans that
// lie wholly to one side of it.
struct LineSides {
    explicit LineSides(const GK_LINE& line)
    {
        const double dx = line.end.x - line.start.x;
        const double dy = line.end.y - line.start.y;
        const double length = std::hypot(dx, dy);
        usable = length > 0.0 && std::isfinite(length);
        if (usable) {
            nx = -dy / length;
            ny = dx / length;
            offset = nx * line.start.x + ny * line.start.y;
        }
        // The span routine's root tests are relative to its coefficients'
        // size; this many times their threshold keeps a skipped span one
        // whose roots it could never take.
        scale = 1e3 * std::max(gk_get_unit_scale(), 1e-12);
        room = 10.0 * gk_get_tolerance();
    }

    // Whether every point of the span lies farther from the line than the
    // span routine could ever report as a hit. Spans of more than half a
    // circle are always tried.
    bool clear_of(const GK_ARC& s) const
    {
        if (!usable || !(std::fabs(s.bulge) <= 1.0))
            return false;
        const double d0 = nx * s.x0 + ny * s.y0 - offset;
        const double d1 = nx * s.x1 + ny * s.y1 - offset;
        // The chord's Manhattan length bounds its length and is cheaper.
        const double chord = std::fabs(s.x1 - s.x0) + std::fabs(s.y1 - s.y0);
        const double sagitta = 0.5 * std::fabs(s.bulge) * chord;
        const double margin =
            scale * (std::fabs(d0) + std::fabs(d1) + chord) + room + sagitta;
        return std::fmin(d0, d1) > margin || std::fmax(d0, d1) < -margin;
    }

    double nx = 0.0;
    double ny = 0.0;
    double offset = 0.0;
    double scale = 0.0;
    double room = 0.0;
    bool usable = false;
};

void chunk_line(const GK_PLINE* chunk, int32_t base, const GK_LINE* line, Run& run)
{
    double ts[2];
    double tl[2];
    GK_POINT p[2];
    int32_t m[2];
    const LineSides sides(*line);
    for (int32_t i = 0; i < span_count(chunk); ++i) {
        const GK_ARC s = span_of(chunk, i);
        if (sides.clear_of(s))
            continue;
        const int n = gk_span_intersect_line(&s, line, ts, tl, p, m);
        for (int k = 0; k < n; ++k)
            run.add(base + i + ts[k], i, tl[k], 1, p[k], m[k]);
    }
}

void chunk_arc(const GK_PLINE* chunk, int32_t base, const GK_ARC* arc, bool whole_circle, Run& run)
{
    GK_ARC complement{};
    const bool has_complement = whole_circle && gk_arc_complement(arc, &complement);
    const double seam = std::sqrt(gk_get_unit_scale());
    double ts[2];
    double ty[2];
    GK_POINT p[2];
    int32_t m[2];
    auto against = [&](const GK_ARC& s, int32_t i, const GK_ARC* y, int32_t part) {
        int n = gk_span_intersect(&s, y, ts, ty, p, m);
        if (n < 0)
            n = gk_span_overlap(&s, y, ts, ty, p, m);
        for (int k = 0; k < n; ++k) {
            double t = part + ty[k];
            int32_t span = part;
            // On a whole circle the seam is parameter 2, so that the hit the
            // arc and its complement share there is recorded once.
            if (has_complement && part == 0 && ty[k] <= seam) {
                t = 2.0 - ty[k];
                span = 1;
            }
            run.add(base + i + ts[k], i, t, span, p[k], m[k]);
        }
    };
    for (int32_t i = 0; i < span_count(chunk); ++i) {
        const GK_ARC s = span_of(chunk, i);
        against(s, i, arc, 0);
        if (has_complement)
            against(s, i, &complement, 1);
    }
}

SelfFilter closing_of(const GK_PLINE* chunk, int32_t base)
{
    SelfFilter f;
    if (chunk->count > 2 && points_meet(chunk->vertices[0], chunk->vertices[chunk->count - 1])) {
        f.closing_start = base;
        f.closing_end = base + chunk->count - 1;
    }
    return f;
}

}  // namespace

bool gk_isect_add_unique(double ta, int32_t span_a, double tb, int32_t span_b,
                         const GK_POINT* point, int32_t mult, int n, GK_LIST* list)
{
    if (!list || !point)
        return false;
    const double tol = gk_get_tolerance();
    const double near = std::sqrt(gk_get_unit_scale());
    const GK_NODE* node = list->last;
    for (int k = 0; k < n && node; ++k, node = node->prev) {
        auto* r = static_cast<GK_INTERSECTION*>(node->data);
        const double da = std::fabs(ta - r->first.t);
        const double db = std::fabs(tb - r->second.t);
        // One curve alone repeating a parameter is another hit: the other
        // curve may pass there twice.
        if (std::fmin(da, db) <= tol && std::fmax(da, db) <= near) {
            if (mult < 0)
                r->kind = mult;
            return false;
        }
    }
    const GK_INTERSECTION hit{*point, 0.0, {ta, span_a}, {tb, span_b}, mult, 0};
    return gk_list_append_copy(list, hit) != nullptr;
}

int gk_pline_chunk_intersect_chunk(const GK_PLINE* a, int32_t* base_a, const GK_PLINE* b,
                                   int32_t* base_b, GK_LIST* list)
{
    if (a == b) {
        const int n = gk_pline_chunk_self_intersect(a, base_a, list);
        if (base_b != base_a)
            *base_b += span_count(b);
        return n;
    }
    Run run{list};
    if (a && b && list)
        chunk_pair(a, *base_a, b, *base_b, nullptr, run);
    *base_a += span_count(a);
    *base_b += span_count(b);
    return run.n;
}

int gk_pline_chunk_self_intersect(const GK_PLINE* chunk, int32_t* base, GK_LIST* list)
{
    Run run{list};
    if (chunk && list)
        chunk_self(chunk, *base, closing_of(chunk, *base), run);
    *base += span_count(chunk);
    return run.n;
}

int gk_pline_chunk_intersect_line(const GK_PLINE* chunk, int32_t* base, const GK_LINE* line,
                                  GK_LIST* list)
{
    Run run{list};
    if (chunk && line && list)
        chunk_line(chunk, *base, line, run);
    *base += span_count(chunk);
    return run.n;
}

int gk_pline_chunk_intersect_arc(const GK_PLINE* chunk, int32_t* base, const GK_ARC* arc,
                                 bool whole_circle, GK_LIST* list)
{
    Run run{list};
    if (chunk && arc && list)
        chunk_arc(chunk, *base, arc, whole_circle, run);
    *base += span_count(chunk);
    return run.n;
}

int gk_pline_chunk_intersect_all(const GK_PLINE* a, const GK_PLINE* chunk_b, int32_t* base_b,
                                 GK_LIST* list)
{
    Run run{list};
    if (list && chunk_b)
        for_each_chunk(a, [&](const GK_PLINE* c, int32_t base) {
            chunk_pair(c, base, chunk_b, *base_b, nullptr, run);
        });
    // B's offset moves once per chunk of B, however many chunks A has.
    *base_b += span_count(chunk_b);
    return run.n;
}

int gk_pline_pline_intersect(const GK_PLINE* a, const GK_PLINE* b, GK_LIST* list)
{
    if (a == b)
        return gk_pline_self_intersect(a, list);
    Run run{list};
    if (!list)
        return 0;
    for_each_chunk(b, [&](const GK_PLINE* cb, int32_t bb) {
        for_each_chunk(a, [&](const GK_PLINE* ca, int32_t ba) {
            chunk_pair(ca, ba, cb, bb, nullptr, run);
        });
    });
    return run.n;
}

int gk_pline_self_intersect(const GK_PLINE* pline, GK_LIST* list)
{
    Run run{list};
    if (!list || !pline)
        return 0;
    const GK_PLINE* last = pline;
    int32_t spans = 0;
    for_each_chunk(pline, [&](const GK_PLINE* c, int32_t base) {
        last = c;
        spans = base + span_count(c);
    });
    SelfFilter filter;
    if (last->count > 0 && pline->count > 0 &&
        points_meet(pline->vertices[0], last->vertices[last->count - 1]) && spans > 1) {
        filter.closing_start = 0.0;
        filter.closing_end = spans;
    }
    for_each_chunk(pline, [&](const GK_PLINE* ci, int32_t bi) {
        chunk_self(ci, bi, filter, run);
        bool after = false;
        for_each_chunk(pline, [&](const GK_PLINE* cj, int32_t bj) {
            if (after)
                chunk_pair(ci, bi, cj, bj, &filter, run);
            after = after || cj == ci;
        });
    });
    return run.n;
}

int gk_pline_line_intersect(const GK_PLINE* pline, const GK_LINE* line, GK_LIST* list)
{
    Run run{list};
    if (line && list)
        for_each_chunk(pline, [&](const GK_PLINE* c, int32_t base) {
            chunk_line(c, base, line, run);
        });
    return run.n;
}

int gk_pline_arc_intersect(const GK_PLINE* pline, const GK_ARC* arc, bool whole_circle,
                           GK_LIST* list)
{
    Run run{list};
    if (arc && list)
        for_each_chunk(pline, [&](const GK_PLINE* c, int32_t base) {
            chunk_arc(c, base, arc, whole_circle, run);
        });
    return run.n;
}
