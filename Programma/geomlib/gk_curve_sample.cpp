// Point sampling of curve records: the per-tag front ends and the entry point.
#include "geomlib/gk_curve_sample.h"

#include <cmath>

#include "geomlib/gk_curve.h"
#include "geomlib/gk_limits.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_workers.h"

namespace {

// Bundles the caller's output arrays. count points at the caller's own counter, so consecutive
// runs through one Sink append behind each other.
struct Sink {
    GK_POINT* points;
    GK_PARAM* params;
    int32_t max;
    int32_t* count;
};

// c is added to the parameters of the run: 0 for the record itself, 1 for its complement, so a
// local 0.5 on the complement comes out as 1.5.
int span_run(const GK_ARC* arc, double t0, double t1, int32_t c, double tolerance, bool forward,
             const Sink& s, GK_PARAM* resume)
{
    return gk_span_sample_points(arc, t0, t1, c, tolerance, forward, s.points, s.params, s.max,
                                 s.count, resume);
}

// Two runs joined at a shared point: the second run's first point replaces
// the first run's last.
template <typename First, typename Second>
int joined(const Sink& s, First first, Second second)
{
    // A first run that stopped early or failed ends the sampling here, and the resume parameter it
    // set stays the answer.
    const int r = first();
    if (r != 1)
        return r;
    // Dropping the duplicate also leaves a free slot, so the second run can start even when the
    // first one filled the array exactly.
    --*s.count;
    return second();
}

// A degenerate arc is sampled as its centre stored twice, once per end of the range, so the
// parameters of both ends are kept: a range from 0 to 2 gives {0, span 0} and {2, span 1}.
int degenerate_arc(const GK_ARC* arc, double from, double to, const Sink& s, GK_PARAM* resume)
{
    GK_POINT centre;
    gk_arc_data_centre(arc, &centre);
    const GK_PARAM ends[2] = {{from, from > 1.0 ? 1 : 0}, {to, to > 1.0 ? 1 : 0}};
    for (const GK_PARAM& p : ends) {
        if (*s.count >= s.max) {
            *resume = p;
            return 0;
        }
        s.points[*s.count] = centre;
        if (s.params)
            s.params[*s.count] = p;
        ++*s.count;
    }
    *resume = ends[1];
    return 1;
}

}  // namespace

int gk_arc_data_sample_points(const GK_ARC* arc, double from, double to, double tolerance,
                              bool forward, GK_POINT* points, GK_PARAM* params, int32_t max,
                              int32_t* count, GK_PARAM* resume)
{
    if (!arc || !points || !count || !resume)
        return GK_SAMPLE_FAILED;
    const Sink s{points, params, max, count};
    if (gk_arc_data_is_degenerate(arc))
        return degenerate_arc(arc, from, to, s, resume);
    const double scale = gk_get_unit_scale();
    GK_ARC other{};
    // Without a complement, other stays zeroed. The clamping to 1 below then sends both directions
    // into their record-only branch, so other is not sampled.
    const bool has_complement = gk_arc_data_complement(arc, &other) != nullptr;
    auto record = [&](double a, double b) {
        return span_run(arc, a, b, 0, tolerance, forward, s, resume);
    };
    auto complement = [&](double a, double b) {
        return span_run(&other, a, b, 1, tolerance, forward, s, resume);
    };
    if (!has_complement) {
        // A straight record has nothing beyond 1.
        from = std::fmin(from, 1.0);
        to = std::fmin(to, 1.0);
    }
    if (forward) {
        if (to <= 1.0 + scale)
            return record(from, std::fmin(to, 1.0));
        // A range that crosses 1 is split there: 0.5 to 1.5 runs the record over 0.5..1 and the
        // complement over 0..0.5, which reports the parameters 1..1.5.
        if (from < 1.0 - scale)
            return joined(s, [&] { return record(from, 1.0); },
                          [&] { return complement(0.0, to - 1.0); });
        return complement(from - 1.0, to - 1.0);
    }
    if (from <= 1.0 + scale)
        return record(std::fmin(from, 1.0), to);
    // Going back from 1.5 to 0.5 the complement comes first, 0.5 down to 0, then the record from 1
    // down to 0.5.
    if (to < 1.0 - scale)
        return joined(s, [&] { return complement(from - 1.0, 0.0); },
                      [&] { return record(1.0, to); });
    return complement(from - 1.0, to - 1.0);
}

int gk_pline_sample_points(const GK_PLINE* pline, double from, double to, double tolerance,
                           bool forward, GK_POINT* points, GK_PARAM* params, int32_t max,
                           int32_t* count, GK_PARAM* resume)
{
    if (!pline || !points || !count || !resume)
        return GK_SAMPLE_FAILED;
    struct Entry {
        const GK_PLINE* chunk;
        int32_t base;
    };
    const int32_t chunks = 1 + (pline->cont ? pline->cont->count : 0);
    // The chunks are listed with their base parameters before any sampling, because a backward
    // walk starts at the last chunk while the nodes are followed through next.
    GkBuffer<Entry> entries(static_cast<size_t>(chunks));
    if (!entries.ok())
        return GK_SAMPLE_FAILED;
    Entry* e = entries.get();
    e[0] = Entry{pline, 0};
    int32_t used = 1;
    // The bound on used keeps the buffer from being overrun if the list holds more nodes than its
    // count says.
    for (const GK_NODE* node = pline->cont ? pline->cont->first : nullptr;
         node && used < chunks; node = node->next, ++used) {
        const Entry& prev = e[used - 1];
        // Neighbouring chunks share a vertex, so a chunk moves the base on by count - 1: after a
        // first chunk of 4 vertices the second starts at parameter 3.
        e[used] = Entry{static_cast<const GK_PLINE*>(node->data),
                        prev.base + (prev.chunk->count > 0 ? prev.chunk->count - 1 : 0)};
    }
    *resume = GK_PARAM{from, static_cast<int32_t>(from)};
    int r = 1;
    bool joined = false;  // the last stored point is the first of the next chunk
    for (int32_t k = 0; k < used && r == 1; ++k) {
        const Entry& c = e[forward ? k : used - 1 - k];
        const int32_t start = *count;
        // The shared point is given up so that the next chunk can store it again as its own first
        // point.
        if (joined)
            --*count;
        r = gk_pline_chunk_sample_points(c.chunk, from, to, c.base, tolerance, forward, points,
                                         params, max, count, resume);
        if (joined && *count == start - 1)
            ++*count;  // the chunk stored nothing: the shared point stays
        else if (*count != start)
            joined = true;
    }
    // A chunk outside the range returns 1 without setting resume, so the end is written here once
    // all chunks have passed.
    if (r == 1)
        *resume = GK_PARAM{to, static_cast<int32_t>(to)};
    return r;
}

int gk_nurbs_sample_points(const GK_NURBS* nurbs, const GK_PARAM* from, const GK_PARAM* to,
                           double tolerance, bool forward, GK_POINT* points, GK_PARAM* params,
                           int32_t max, int32_t* count, GK_PARAM* resume)
{
    if (!nurbs || !from)
        return GK_SAMPLE_FAILED;
    GK_PARAM limit{};
    if (to)
        limit = *to;
    else
        gk_nurbs_param_range(nurbs, forward ? nullptr : &limit, forward ? &limit : nullptr);
    return gk_nurbs_sample_range(nurbs->points, nurbs->n, nurbs->order, nurbs->knots,
                                 nurbs->offset, from, &limit, tolerance, nullptr, forward, points,
                                 params, max, count, resume);
}

bool gk_curve_sample(const GK_CURVE* record, const GK_PARAM* limit, GK_PARAM* cursor,
                     double tolerance, bool forward, GK_POINT* points, GK_PARAM* params,
                     int32_t max, int32_t* count)
{
    if (!record || !record->data || !cursor || !points || !count)
        return false;
    // A corner yields no points: it counts as finished at once, and the cursor and the count stay
    // as they were.
    if (record->tag == GK_TAG_CORNER)
        return true;
    const GK_PARAM to = limit ? *limit : (forward ? record->end : record->start);
    GK_PARAM resume = *cursor;
    int r = 0;
    switch (record->tag) {
    case GK_TAG_LINE:
        // The line sampler answers yes or no, which becomes 1 or 0, so a line does not take the
        // failure branch below.
        r = gk_line_sample_points(static_cast<const GK_LINE*>(record->data), cursor->t, to.t,
                                  points, params, max, count, &resume)
                ? 1
                : 0;
        break;
    case GK_TAG_ARC:
        r = gk_arc_data_sample_points(static_cast<const GK_ARC*>(record->data), cursor->t, to.t,
                                      tolerance, forward, points, params, max, count, &resume);
        break;
    case GK_TAG_PLINE:
        r = gk_pline_sample_points(static_cast<const GK_PLINE*>(record->data), cursor->t, to.t,
                                   tolerance, forward, points, params, max, count, &resume);
        break;
    default:
        r = gk_nurbs_sample_points(static_cast<const GK_NURBS*>(record->data), cursor, &to,
                                   tolerance, forward, points, params, max, count, &resume);
        break;
    }
    if (r == GK_SAMPLE_FAILED) {
        // The rest cannot be sampled: the cursor goes to the limit so that a
        // caller looping until the end stops after this call.
        *cursor = to;
        return false;
    }
    *cursor = resume;
    // The span is settled afresh for these types. A NURBS cursor keeps the knot span its sampler
    // reported.
    if (record->tag == GK_TAG_LINE)
        cursor->span = 1;
    else if (record->tag == GK_TAG_ARC || record->tag == GK_TAG_PLINE)
        gk_param_truncate_span(cursor);
    if (r == 1)
        return true;
    // Result 0 can still mean finished, since the point that filled the array may have been the
    // limit itself. With room for 10 points and the limit as the tenth, the cursor stands at the
    // limit and the answer is true. Otherwise the caller has to empty the arrays and call again
    // from the cursor.
    const double scale = gk_get_unit_scale();
    return forward ? cursor->t >= to.t - scale : cursor->t <= to.t + scale;
}
