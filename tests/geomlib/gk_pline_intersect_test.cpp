/*
 * Checks intersection from single spans up to whole polylines, against lines, arcs, full circles,
 * other polylines and themselves. Expected results come from hand-worked figures, from a reference
 * that measures distances between curves, or from trying each span on its own. Polylines are built
 * from plain vertex lists and can be cut into chunks, so that the same shape can be run with
 * different chunk lengths. A hit carries a parameter on each curve; on a polyline its whole part
 * counts spans from the start and its fraction is the place within the span.
 */
#include "geomlib/gk_pline_intersect.h"

#include "geomlib/gk_arc.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_span_intersect.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_workers.h"
#include "gk_span_ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using span_ref::Vtx;

// --- Span routines ------------------------------------------------------------------------

GK_ARC span(double x0, double y0, double b, double x1, double y1)
{
    // The third value is the bulge, the tangent of a quarter of the arc's sweep: 0 is straight, 1
    // a half circle counter-clockwise from start to end, and a negative value turns clockwise.
    return {x0, y0, b, x1, y1, 0};
}

TEST(GkSpanIntersect, StraightSpansCrossingAtRightAngles)
{
    const GK_ARC a = span(0, 0, 0, 4, 0);
    const GK_ARC b = span(1, -1, 0, 1, 3);
    double ta[2], tb[2];
    GK_POINT p[2];
    int32_t m[2];
    // The hit (1, 0) lies 1 of 4 along the first span and 1 of 4 up the second, so both parameters
    // are 0.25.
    ASSERT_EQ(gk_span_intersect(&a, &b, ta, tb, p, m), 1);
    EXPECT_NEAR(ta[0], 0.25, 1e-14);
    EXPECT_NEAR(tb[0], 0.25, 1e-14);
    EXPECT_NEAR(p[0].x, 1, 1e-14);
    EXPECT_NEAR(p[0].y, 0, 1e-14);
    EXPECT_EQ(m[0], 1);
}

TEST(GkSpanIntersect, SpanTouchingAnotherCircleIsADoubleRoot)
{
    // Upper half of the unit circle, counter-clockwise from (1, 0), and the
    // line y = 1 touching it at (0, 1).
    const GK_ARC arc = span(1, 0, 1, -1, 0);
    const GK_ARC line = span(-3, 1, 0, 2, 1);
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap);
        double ta[2], tb[2];
        GK_POINT p[2];
        int32_t m[2];
        // The parameter arrays are swapped along with the spans, so ta belongs to the arc and tb
        // to the line in both rounds.
        const int n = swap ? gk_span_intersect(&line, &arc, tb, ta, p, m)
                           : gk_span_intersect(&arc, &line, ta, tb, p, m);
        ASSERT_EQ(n, 1);
        // The two roots fall together and come back as one hit with multiplicity 2.
        EXPECT_EQ(m[0], 2);
        // Near a tangent point an error of e in height shifts the place along the line by about
        // the square root of e, so x and the parameters get a looser bound than y.
        EXPECT_NEAR(p[0].x, 0, 1e-7);
        EXPECT_NEAR(p[0].y, 1, 1e-12);
        EXPECT_NEAR(ta[0], 0.5, 1e-7);
        // The line runs from x = -3 to x = 2, so x = 0 lies 3/5 of the way along it.
        EXPECT_NEAR(tb[0], 0.6, 1e-7);
    }
}

TEST(GkSpanIntersect, HalfCirclesOfOneCircleMeetEndToEnd)
{
    const GK_ARC upper = span(1, 0, 1, -1, 0);
    const GK_ARC lower = span(-1, 0, 1, 1, 0);
    double ta[2], tb[2];
    GK_POINT p[2];
    int32_t m[2];
    // The result -1 says that both spans lie on the same circle or line, where single crossings
    // have no meaning; gk_span_overlap then gives the ends of what they share.
    EXPECT_EQ(gk_span_intersect(&upper, &lower, ta, tb, p, m), -1);
    ASSERT_EQ(gk_span_overlap(&upper, &lower, ta, tb, p, m), 2);
    // The halves share no stretch, just their two end points, which this kind tells apart from the
    // ends of a real overlap.
    EXPECT_EQ(m[0], GK_HIT_OVERLAP_END);
    EXPECT_EQ(m[1], GK_HIT_OVERLAP_END);
    // The first hit is (1, 0), where the upper half starts and the lower one ends; the second is
    // (-1, 0), with the roles reversed.
    EXPECT_NEAR(ta[0], 0, 1e-12);
    EXPECT_NEAR(tb[0], 1, 1e-12);
    EXPECT_NEAR(ta[1], 1, 1e-12);
    EXPECT_NEAR(tb[1], 0, 1e-12);
}

TEST(GkSpanIntersect, CollinearSpansOverlappingInTheirMiddles)
{
    const GK_ARC a = span(0, 0, 0, 10, 0);
    const GK_ARC b = span(5, 0, 0, 15, 0);
    double ta[2], tb[2];
    GK_POINT p[2];
    int32_t m[2];
    EXPECT_EQ(gk_span_intersect(&a, &b, ta, tb, p, m), -1);
    ASSERT_EQ(gk_span_overlap(&a, &b, ta, tb, p, m), 2);
    // The shared stretch runs from x = 5 to x = 10: 0.5 to 1 on the first span, 0 to 0.5 on the
    // second.
    EXPECT_NEAR(ta[0], 0.5, 1e-14);
    EXPECT_NEAR(tb[0], 0.0, 1e-14);
    EXPECT_NEAR(ta[1], 1.0, 1e-14);
    EXPECT_NEAR(tb[1], 0.5, 1e-14);
    EXPECT_EQ(m[0], GK_HIT_OVERLAP_INSIDE);
    EXPECT_EQ(m[1], GK_HIT_OVERLAP_INSIDE);
}

TEST(GkSpanIntersect, IdenticalSpansOverlapFromEndToEnd)
{
    const GK_ARC a = span(0, 0, 0.4, 3, 1);
    double ta[2], tb[2];
    GK_POINT p[2];
    int32_t m[2];
    ASSERT_EQ(gk_span_intersect(&a, &a, ta, tb, p, m), -1);
    ASSERT_EQ(gk_span_overlap(&a, &a, ta, tb, p, m), 2);
    EXPECT_EQ(m[0], GK_HIT_OVERLAP_INSIDE);
    EXPECT_EQ(m[1], GK_HIT_OVERLAP_INSIDE);
    EXPECT_DOUBLE_EQ(ta[0], 0);
    EXPECT_DOUBLE_EQ(ta[1], 1);
}

TEST(GkSpanIntersect, ArcCrossingALineTwiceInRootOrder)
{
    const GK_ARC arc = span(1, 0, 1, -1, 0);  // upper unit half circle
    const GK_LINE line{{-2, 0.5}, {2, 0.5}};
    double ts[2], tl[2];
    GK_POINT p[2];
    int32_t m[2];
    ASSERT_EQ(gk_span_intersect_line(&arc, &line, ts, tl, p, m), 2);
    // Hits come in the order of the arc's own parameter. The arc starts at (1, 0), so the crossing
    // with positive x is first, although it lies further along the line.
    EXPECT_LT(ts[0], ts[1]);
    EXPECT_NEAR(p[0].x, std::sqrt(0.75), 1e-12);
    EXPECT_NEAR(p[1].x, -std::sqrt(0.75), 1e-12);
    // The line starts at x = -2 and is 4 long, so x = 0.866 gives (2 + 0.866) / 4 = 0.7165.
    EXPECT_NEAR(tl[0], (2 + std::sqrt(0.75)) / 4, 1e-12);
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(m[1], 1);
}

TEST(GkSpanIntersect, LineCountsAsUnbounded)
{
    const GK_ARC s = span(0, -1, 0, 0, 1);
    const GK_LINE line{{1, 0}, {2, 0}};
    double ts[2], tl[2];
    GK_POINT p[2];
    int32_t m[2];
    ASSERT_EQ(gk_span_intersect_line(&s, &line, ts, tl, p, m), 1);
    // The line is given from x = 1 to x = 2. The span meets it at x = 0, one length before its
    // start, and the hit is still reported.
    EXPECT_NEAR(tl[0], -1, 1e-14);
}

TEST(GkSpanIntersect, ZeroChordsMeetNothing)
{
    // The dot lies on the middle of the other span, so the zero count comes from its missing
    // length, not from its place.
    const GK_ARC dot = span(1, 1, 0, 1, 1);
    const GK_ARC s = span(0, 0, 0, 2, 2);
    const GK_LINE point_line{{1, 1}, {1, 1}};
    double ta[2], tb[2];
    GK_POINT p[2];
    int32_t m[2];
    EXPECT_EQ(gk_span_intersect(&dot, &s, ta, tb, p, m), 0);
    EXPECT_EQ(gk_span_intersect(&s, &dot, ta, tb, p, m), 0);
    EXPECT_EQ(gk_span_intersect_line(&s, &point_line, ta, tb, p, m), 0);
}

TEST(GkSpanOverlapUnique, RefusesRepeatedEndsAcrossTheSeam)
{
    // A full circle's parameter runs from 0 to 2, one unit for each half, so 0 and 2 are the same
    // point. The last argument picks the entry that is compared with those before it.
    const double ta[3] = {0.0, 1.0, 2.0};
    const double tb[3] = {0.5, 0.5, 0.5};
    EXPECT_TRUE(gk_span_overlap_unique(ta, tb, -1, 1));
    EXPECT_FALSE(gk_span_overlap_unique(ta, tb, -1, 2));  // 2 repeats 0 across the seam
    EXPECT_TRUE(gk_span_overlap_unique(ta, tb, -2, 2));   // only stretch ends are filtered
}

// --- Polylines against a brute-force reference ------------------------------------------------

struct IsectList {
    // The list owns its records; the destructor frees both, so a test that stops at a failed
    // ASSERT still releases them.
    GK_LIST* list = gk_list_new();
    ~IsectList() { gk_list_free(list, gk_intersection_free); }
    // Copies the records out in list order, so a test can sort or change them without touching the
    // list.
    std::vector<GK_INTERSECTION> records() const
    {
        std::vector<GK_INTERSECTION> out;
        for (const GK_NODE* n = list->first; n; n = n->next)
            out.push_back(*static_cast<const GK_INTERSECTION*>(n->data));
        return out;
    }
};

struct PlineFree {
    void operator()(GK_PLINE* p) const { gk_pline_free(p); }
};
using Pline = std::unique_ptr<GK_PLINE, PlineFree>;

// A vertex in the list holds the bulge of the span that leaves it, while the append call takes the
// bulge of the span that arrives. Hence the value of the vertex before, and 0 for the first one;
// the last vertex's bulge goes unused here.
GK_PLINE* chunk_of(const std::vector<Vtx>& v, bool head)
{
    GK_PLINE* c = head ? gk_pline_chunk_new(int32_t(v.size()), 0) : gk_pline_cont_new(nullptr, int32_t(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
        const GK_POINT p{v[i].x, v[i].y};
        gk_pline_chunk_append(c, &p, i > 0 ? v[i - 1].b : 0.0);
    }
    return c;
}

// A polyline cut into chunks of at most `per_chunk` vertices (each starting
// at the last vertex of the one before).
Pline make_pline(const std::vector<Vtx>& v, size_t per_chunk = 1000)
{
    // Neighbouring chunks share a vertex, so each start moves on by per_chunk - 1, and per_chunk
    // must be at least 2 for the loop to advance. With 6 vertices and 3 per chunk, the chunks hold
    // vertices 0 to 2, 2 to 4 and 4 to 5. The shared vertex's bulge is ignored where it ends a
    // chunk and used where it starts the next.
    std::vector<Vtx> part(v.begin(), v.begin() + std::min(v.size(), per_chunk));
    Pline p(chunk_of(part, true));
    for (size_t at = part.size() - 1; at + 1 < v.size(); at += per_chunk - 1) {
        std::vector<Vtx> more(v.begin() + at, v.begin() + std::min(v.size(), at + per_chunk));
        // The list of further chunks hangs on the head and is made when the first of them is
        // needed; a polyline that fits in one chunk gets none.
        if (!p->cont)
            p->cont = gk_list_new();
        gk_list_append(p->cont, chunk_of(more, false));
    }
    return p;
}

GK_POINT eval(const GK_PLINE* p, double t)
{
    GK_POINT q{};
    gk_pline_eval(p, t, &q, nullptr);
    return q;
}

// Every reference point matched by exactly one record, every record by a
// reference point, each record's parameters giving its point on both curves.
template <typename EvalB>
void expect_matches(const std::vector<GK_INTERSECTION>& got, const std::vector<GK_POINT>& want,
                    const GK_PLINE* a, EvalB eval_b)
{
    // Equal counts alone would let a doubled hit hide a missing one, so the points are also
    // matched in both directions.
    EXPECT_EQ(got.size(), want.size());
    for (const GK_POINT& w : want) {
        int hits = 0;
        // Each comparison adds 0 or 1. The reference points must lie further apart than the 1e-6
        // bound, or one record would count for two of them.
        for (const GK_INTERSECTION& r : got)
            hits += span_ref::dist(r.point, w) < 1e-6;
        EXPECT_EQ(hits, 1) << "reference point (" << w.x << ", " << w.y << ")";
    }
    for (const GK_INTERSECTION& r : got) {
        bool known = false;
        for (const GK_POINT& w : want)
            known = known || span_ref::dist(r.point, w) < 1e-6;
        EXPECT_TRUE(known) << "extra point (" << r.point.x << ", " << r.point.y << ")";
        // A right point with a wrong parameter would pass the checks above, so both parameters are
        // turned back into points.
        EXPECT_LT(span_ref::dist(eval(a, r.first.t), r.point), 1e-6);
        EXPECT_LT(span_ref::dist(eval_b(r.second.t), r.point), 1e-6);
        EXPECT_EQ(r.error, 0.0);
        EXPECT_EQ(r.near, 0);
    }
}

// One pair of polylines for the parameterized test; per_chunk applies to both of them.
struct PairCase {
    std::string name;
    std::vector<Vtx> a;
    std::vector<Vtx> b;
    size_t per_chunk;
};

std::vector<PairCase> pair_cases()
{
    // A quarter circle sweeps 90 degrees, so its bulge is tan(22.5 degrees), about 0.414.
    const double q = std::tan(std::numbers::pi / 8);  // quarter-circle bulge
    return {
        {"zigzags", {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 2, 0}, {4, 0, 0}},
         {{-1, 1, 0}, {5, 1.2, 0}}, 1000},
        {"arcs crossing arcs", {{0, 0, 0.5}, {4, 0, -0.7}, {8, 1, 0}, {9, -2, 0}},
         {{1, -2, 0.3}, {3, 3, 0}, {6, -1, 0.9}, {8, 3, 0}}, 1000},
        {"tangent touch inside spans", {{-2, 1, 0}, {2, 1, 0}},
         {{1, 0, 1}, {-1, 0, -1}, {-3, 0, 0}}, 1000},
        {"circles touching", {{0, -1, 1}, {0, 1, 0}}, {{2, 1, 1}, {2, -1, 0}}, 1000},
        {"vertex on the other curve", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}},
         {{-1, 1, 0}, {3, 1, 0}}, 1000},
        {"vertex on vertex", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {{0, 2, 0}, {1, 1, 0}, {2, 2, 0}},
         1000},
        {"quarter arcs around a square", {{1, 0, q}, {0, 1, q}, {-1, 0, q}, {0, -1, q}, {1, 0, 0}},
         {{-2, -2, 0}, {0.5, 0.5, 0}, {2, -2, 0}, {0.2, 2, 0}}, 1000},
        {"chunked", {{0, 0, 0}, {1, 2, 0.3}, {2, 0, 0}, {3, 2, -0.2}, {4, 0, 0}, {5, 2, 0}},
         {{-1, 1, 0}, {2.5, 1.5, 0.4}, {5.5, 0.8, 0}, {6, 1.1, 0}}, 3},
    };
}

class PlinePair : public ::testing::TestWithParam<PairCase> {};

TEST_P(PlinePair, AgreesWithTheReferenceInBothOrders)
{
    const PairCase& c = GetParam();
    const Pline a = make_pline(c.a, c.per_chunk);
    const Pline b = make_pline(c.b, c.per_chunk);
    const auto sa = span_ref::spans_of(c.a);
    const auto sb = span_ref::spans_of(c.b);
    // The reference walks the spans of the first polyline and keeps the points where the distance
    // to the second comes down to zero. The points do not depend on the order of the curves, so
    // one list serves both rounds.
    const auto want = span_ref::touch_points(sa, [&](const GK_POINT& p) { return span_ref::distance(sb, p); });
    // An empty reference would let the comparison pass without testing a single hit.
    ASSERT_FALSE(want.empty());
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "b, a" : "a, b");
        const GK_PLINE* first = swap ? b.get() : a.get();
        const GK_PLINE* second = swap ? a.get() : b.get();
        IsectList hits;
        const int n = gk_pline_pline_intersect(first, second, hits.list);
        EXPECT_EQ(n, hits.list->count);
        expect_matches(hits.records(), want, first, [&](double t) { return eval(second, t); });
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlinePair, ::testing::ValuesIn(pair_cases()),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores in a test
                             // name, so spaces and commas are replaced. Names must still differ
                             // from each other after that.
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });

TEST(GkPlineIntersect, PolylineAgainstALineAgreesWithTheReference)
{
    const std::vector<Vtx> v{{0, 0, 0.6}, {3, 0, -0.4}, {5, 2, 0}, {6, -1, 1}, {8, 0, 0}};
    const Pline p = make_pline(v, 3);
    const GK_LINE line{{-1, 0.3}, {0, 0.3}};  // short: the line is unbounded
    const auto want = span_ref::touch_points(span_ref::spans_of(v), [](const GK_POINT& q) {
        return std::fabs(q.y - 0.3);
    });
    ASSERT_GE(want.size(), 2u);
    IsectList hits;
    EXPECT_EQ(gk_pline_line_intersect(p.get(), &line, hits.list), int(want.size()));
    expect_matches(hits.records(), want, p.get(), [&](double t) {
        // The line is level, so its y is constant and just x moves with the parameter: t = 2 gives
        // x = 1, beyond the given end at x = 0.
        return GK_POINT{line.start.x + t * (line.end.x - line.start.x), line.start.y};
    });
    for (const GK_INTERSECTION& r : hits.records())
        EXPECT_EQ(r.second.span, 1);
}

// Every span of the polyline tried alone against the line, the hits kept as
// the polyline routine keeps them: what it must give bit for bit, however
// many spans it leaves untried as lying wholly to one side.
std::vector<GK_INTERSECTION> hits_span_by_span(const std::vector<Vtx>& v, const GK_LINE& line)
{
    // n counts the records kept so far and tells gk_isect_add_unique how many to compare with. A
    // hit at a vertex is found by both spans that meet there, at 1 on span i and 0 on span i + 1;
    // both become parameter i + 1, so the second is dropped.
    IsectList hits;
    int n = 0;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const GK_ARC s = span(v[i].x, v[i].y, v[i].b, v[i + 1].x, v[i + 1].y);
        double ts[2], tl[2];
        GK_POINT p[2];
        int32_t m[2];
        const int found = gk_span_intersect_line(&s, &line, ts, tl, p, m);
        for (int k = 0; k < found; ++k)
            n += gk_isect_add_unique(double(i) + ts[k], int32_t(i), tl[k], 1, &p[k], m[k], n,
                                     hits.list);
    }
    return hits.records();
}

// Uses exact equality, also for the order of the hits. The size is asserted first because the loop
// indexes both lists.
void expect_same_hits(const std::vector<GK_INTERSECTION>& got,
                      const std::vector<GK_INTERSECTION>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].point.x, want[i].point.x) << i;
        EXPECT_EQ(got[i].point.y, want[i].point.y) << i;
        EXPECT_EQ(got[i].first.t, want[i].first.t) << i;
        EXPECT_EQ(got[i].second.t, want[i].second.t) << i;
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
    }
}

TEST(GkPlineIntersect, PolylineAgainstALineFindsWhatEachSpanFindsAlone)
{
    // Read before any scope is opened, so the lines placed a few tolerances off a vertex keep the
    // same position at each scale tried below.
    const double tol = gk_get_tolerance();
    // Straight and bulged spans (beyond half a circle too), a near-zero
    // chord and an arc whose top is the line y = 1 + sagitta.
    const std::vector<Vtx> v{{0, 0, 0},      {2, 1, 0.4},     {4, 1, -1.6},  {5, 3, 0},
                             {5, 3 + 1e-13, 0}, {7, 2, 1},   {9, 2, -0.2}, {9, -1, 0},
                             {3, -2, 0.05},  {0, 0, 0}};
    struct LineCase {
        const char* name;
        GK_LINE line;
    };
    const LineCase lines[] = {
        {"vertical through a vertex", {{4, -5}, {4, 5}}},
        {"vertical between vertices", {{6.3, -5}, {6.3, 8}}},
        {"horizontal through two vertices", {{-1, 2}, {10, 2}}},
        {"tangent to the half circle's top", {{0, 3}, {1, 3}}},
        {"a tolerance off a vertex", {{9 + tol, -5}, {9 + tol, 5}}},
        {"ten tolerances off a vertex", {{9 + 10 * tol, -5}, {9 + 10 * tol, 5}}},
        {"a thousandth off a vertex", {{9.001, -5}, {9.001, 5}}},
        {"diagonal", {{-1, -3}, {10, 4.5}}},
        {"short, far from the spans it crosses", {{1.0, -0.5}, {1.1, -0.45}}},
        {"missing everything", {{-5, 20}, {20, 21}}},
        {"zero length", {{3, 3}, {3, 3}}},
    };
    struct ScaleCase {
        const char* name;
        double scale;
    };
    const ScaleCase scales[] = {{"default", gk_get_unit_scale()},
                                {"a Boolean's at 200 mm", 2e-6},
                                {"coarse", 1e-3}};
    for (const ScaleCase& sc : scales) {
        // Opened inside the loop, so it ends with each round and the scales do not stack. The
        // polyline is built and both searches run while it is in force.
        const GkToleranceScope scope(sc.scale);
        for (const LineCase& c : lines) {
            SCOPED_TRACE(std::string(sc.name) + ": " + c.name);
            // Ten vertices with 4 per chunk give three chunks of three spans, so hits also fall on
            // the vertices where chunks join.
            const Pline p = make_pline(v, 4);
            IsectList hits;
            gk_pline_line_intersect(p.get(), &c.line, hits.list);
            std::vector<GK_INTERSECTION> got = hits.records();
            // The span number counts within its chunk here but from the start of the polyline in
            // the reference, so the two cannot be compared; the parameters can.
            for (GK_INTERSECTION& r : got)
                r.first.span = 0;
            std::vector<GK_INTERSECTION> want = hits_span_by_span(v, c.line);
            for (GK_INTERSECTION& r : want)
                r.first.span = 0;
            expect_same_hits(got, want);
        }
    }
}

TEST(GkPlineIntersect, RandomPolylinesAgainstLinesFindWhatEachSpanFindsAlone)
{
    std::mt19937 rng(43);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    std::uniform_real_distribution<double> bulge(-1.5, 1.5);
    std::uniform_real_distribution<double> angle(0.0, std::numbers::pi);
    for (int round = 0; round < 20; ++round) {
        std::vector<Vtx> v;
        for (int i = 0; i < 80; ++i)
            v.push_back({coordinate(rng), coordinate(rng), i % 3 == 0 ? 0.0 : bulge(rng)});
        const Pline p = make_pline(v);
        for (int k = 0; k < 40; ++k) {
            // Half of the lines run through a vertex.
            const Vtx& at = v[size_t(k) % v.size()];
            // Odd k takes a vertex as the line's origin, and k % 4 == 1 makes that line vertical
            // as well. Such a line meets two spans at their shared vertex, where skipping a span
            // as lying to one side is most delicate.
            const GK_POINT o = k % 2 ? GK_POINT{at.x, at.y} : GK_POINT{coordinate(rng), coordinate(rng)};
            const double a = k % 4 == 1 ? std::numbers::pi / 2 : angle(rng);
            const GK_LINE line{o, {o.x + std::cos(a), o.y + std::sin(a)}};
            // Round 3 with k = 7 shows as 307 in a failure message.
            SCOPED_TRACE(round * 100 + k);
            IsectList hits;
            gk_pline_line_intersect(p.get(), &line, hits.list);
            expect_same_hits(hits.records(), hits_span_by_span(v, line));
        }
    }
}

TEST(GkPlineIntersect, PolylineAgainstAWholeCircleAgreesWithTheReference)
{
    GK_ARC circle{};
    const GK_POINT c{1, 0};
    // The arc data describe just the upper half; the true passed below asks for the whole circle,
    // whose other half takes the parameters from 1 to 2.
    gk_circle_data_set(&c, 2, &circle);  // half circle from (3, 0) to (-1, 0)
    const std::vector<Vtx> v{{-3, 0.5, 0}, {5, -0.5, 0.3}, {1, -3, 0}, {3, 0, 0}, {4, 3, 0}};
    const Pline p = make_pline(v);
    const auto want = span_ref::touch_points(span_ref::spans_of(v), [&](const GK_POINT& q) {
        return std::fabs(span_ref::dist(q, c) - 2.0);
    });
    IsectList hits;
    gk_pline_arc_intersect(p.get(), &circle, true, hits.list);
    expect_matches(hits.records(), want, p.get(), [&](double t) {
        GK_POINT q{};
        gk_arc_data_eval(&circle, t, &q, nullptr);
        return q;
    });
    bool lower_half = false;
    for (const GK_INTERSECTION& r : hits.records()) {
        // The second span of the circle is the half that the arc data leave out.
        EXPECT_EQ(r.second.span, r.second.t > 1.0 ? 1 : 0);
        lower_half = lower_half || (r.second.t > 1.0 && r.second.t < 2.0);
    }
    // Without a hit on the lower half, the test would say nothing about the whole-circle flag.
    EXPECT_TRUE(lower_half);
}

TEST(GkPlineIntersect, HitOnTheCircleSeamIsRecordedOnce)
{
    GK_ARC circle{};
    const GK_POINT c{0, 0};
    gk_circle_data_set(&c, 1, &circle);  // seam at (1, 0)
    // The span meets the circle at (1, 0), which is both parameter 0 and parameter 2. One record
    // is kept, with 2 as its parameter.
    const Pline p = make_pline({{0, 0, 0}, {2, 0, 0}});
    IsectList hits;
    gk_pline_arc_intersect(p.get(), &circle, true, hits.list);
    ASSERT_EQ(hits.list->count, 1);
    EXPECT_NEAR(hits.records()[0].second.t, 2.0, 1e-6);
}

TEST(GkPlineIntersect, ArcDriverWithoutTheWholeCircleKeepsToTheArc)
{
    const GK_ARC upper = span(1, 0, 1, -1, 0);
    // The vertical span crosses the full circle at (0, -1) and (0, 1). With the flag false, just
    // the one on the upper arc counts, halfway along it.
    const Pline p = make_pline({{0, -2, 0}, {0, 2, 0}});
    IsectList hits;
    ASSERT_EQ(gk_pline_arc_intersect(p.get(), &upper, false, hits.list), 1);
    EXPECT_NEAR(hits.records()[0].point.y, 1, 1e-12);
    EXPECT_NEAR(hits.records()[0].second.t, 0.5, 1e-12);
}

// The line passes through the polyline's own crossing: two hits at one
// point, with the same parameter on the line.
TEST(GkPlineIntersect, HitsRepeatingOnlyOneCurvesParameterAreKept)
{
    const Pline p = make_pline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}});
    const GK_LINE line{{-1, 1}, {3, 1}};
    IsectList hits;
    // The polyline meets y = 1 at parameters 0.5, 1.5 and 2.5. The first and last are both at (1,
    // 1), at 0.5 on the line. They differ on the polyline, so neither is dropped as a repeat.
    EXPECT_EQ(gk_pline_line_intersect(p.get(), &line, hits.list), 3);
    int at_crossing = 0;
    for (const GK_INTERSECTION& r : hits.records())
        at_crossing += span_ref::dist(r.point, {1, 1}) < 1e-12;
    EXPECT_EQ(at_crossing, 2);
}

TEST(GkPlineIntersect, ChunkDriversAdvanceTheirOffsets)
{
    const Pline a = make_pline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const GK_LINE line{{0.5, -1}, {0.5, 1}};
    IsectList hits;
    // The offset is added to the chunk's parameters and then moved on by its number of spans: the
    // hit at 0.5 becomes 4.5, and the base goes from 4 to 6. The span number stays local to the
    // chunk.
    int32_t base = 4;
    EXPECT_EQ(gk_pline_chunk_intersect_line(a.get(), &base, &line, hits.list), 1);
    EXPECT_EQ(base, 6);
    EXPECT_NEAR(hits.records()[0].first.t, 4.5, 1e-14);
    EXPECT_EQ(hits.records()[0].first.span, 0);

    const Pline b = make_pline({{0.5, -1, 0}, {0.5, 1, 0}});
    int32_t ba = 0;
    int32_t bb = 7;
    EXPECT_EQ(gk_pline_chunk_intersect_chunk(a.get(), &ba, b.get(), &bb, hits.list), 1);
    EXPECT_EQ(ba, 2);
    EXPECT_EQ(bb, 8);
    // The hit went to the same list as the one before, hence index 1. It lies halfway along the
    // span, so 7 + 0.5 = 7.5.
    EXPECT_NEAR(hits.records()[1].second.t, 7.5, 1e-14);
}

TEST(GkPlineIntersect, ChunkAgainstAChunkedPolylineMovesItsOffsetOnce)
{
    const Pline a = make_pline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 3);
    const Pline b = make_pline({{2.5, -1, 0}, {2.5, 1, 0}});
    IsectList hits;
    // The first polyline has two chunks, and the offset of the other must not move once for each
    // of them. It has one span, so 3 becomes 4 after the whole search.
    int32_t base_b = 3;
    EXPECT_EQ(gk_pline_chunk_intersect_all(a.get(), b.get(), &base_b, hits.list), 1);
    EXPECT_EQ(base_b, 4);
    // The crossing at x = 2.5 lies on the first span of the second chunk: 2 spans before it plus
    // 0.5.
    EXPECT_NEAR(hits.records()[0].first.t, 2.5, 1e-14);
    EXPECT_EQ(hits.records()[0].first.span, 0);  // span within the second chunk
    EXPECT_NEAR(hits.records()[0].second.t, 3.5, 1e-14);
}

TEST(GkPlineIntersect, SpanOnTheArcsCircleGivesTheOverlapEnds)
{
    const GK_ARC upper = span(1, 0, 1, -1, 0);
    const double q = std::tan(std::numbers::pi / 8);
    // A quarter of the same circle from (0, 1) to (-1, 0), then away.
    const Pline p = make_pline({{0, 1, q}, {-1, 0, 0}, {-1, -3, 0}});
    IsectList hits;
    // The straight span that leaves at (-1, 0) also touches the circle there. That hit has the
    // same two parameters as an end of the overlap, so the count stays at 2 and both kinds stay
    // negative.
    ASSERT_EQ(gk_pline_arc_intersect(p.get(), &upper, false, hits.list), 2);
    for (const GK_INTERSECTION& r : hits.records())
        EXPECT_LT(r.kind, 0);
}

TEST(GkPlineIntersect, OverlapEndsBetweenChunks)
{
    const Pline a = make_pline({{0, 0, 0}, {10, 0, 0}});
    const Pline b = make_pline({{5, 0, 0}, {15, 0, 0}});
    IsectList hits;
    ASSERT_EQ(gk_pline_pline_intersect(a.get(), b.get(), hits.list), 2);
    for (const GK_INTERSECTION& r : hits.records())
        EXPECT_EQ(r.kind, GK_HIT_OVERLAP_INSIDE);
}

// --- Self-intersection --------------------------------------------------------------------------

TEST(GkPlineSelfIntersect, ClosedFigureEightHasOneCrossing)
{
    // Spans 0 and 2 cross at (1, 1), halfway along each, which gives 0.5 and 2.5. The first and
    // last vertices coincide, and this closing joint must not count as a crossing.
    const Pline p = make_pline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    IsectList hits;
    int32_t base = 0;
    ASSERT_EQ(gk_pline_chunk_self_intersect(p.get(), &base, hits.list), 1);
    EXPECT_EQ(base, 4);
    const GK_INTERSECTION r = hits.records()[0];
    EXPECT_NEAR(r.point.x, 1, 1e-14);
    EXPECT_NEAR(r.point.y, 1, 1e-14);
    EXPECT_NEAR(r.first.t, 0.5, 1e-14);
    EXPECT_NEAR(r.second.t, 2.5, 1e-14);
}

TEST(GkPlineSelfIntersect, SmoothJointsAreNoCrossings)
{
    // Line, tangent half circle, line back: no crossing anywhere.
    const Pline p = make_pline({{0, 0, 0}, {4, 0, 1}, {4, 2, 0}, {0, 2, 0}});
    IsectList hits;
    EXPECT_EQ(gk_pline_self_intersect(p.get(), hits.list), 0);
}

TEST(GkPlineSelfIntersect, ChunkedPolylineCountsEachCrossingOnce)
{
    const std::vector<Vtx> v{{0, 0, 0}, {4, 0, 0}, {4, 2, 0.3}, {1, -1, 0}, {1, 3, 0}, {3, 3, -0.2}, {3, -2, 0}};
    const auto spans = span_ref::spans_of(v);
    // Reference: every pair of spans, without the vertex neighbours share.
    std::vector<GK_POINT> want;
    for (size_t i = 0; i < spans.size(); ++i)
        for (size_t j = i + 1; j < spans.size(); ++j)
            for (const GK_POINT& q : span_ref::touch_points({spans[i]}, [&](const GK_POINT& x) {
                     return span_ref::distance(spans[j], x);
                 })) {
                // Neighbouring spans meet at their shared vertex by construction, so that point is
                // left out. A second meeting of the same two spans, possible with an arc, is kept.
                if (j == i + 1 && span_ref::dist(q, spans[j].p0) < 1e-6)
                    continue;
                want.push_back(q);
            }
    ASSERT_GE(want.size(), 3u);
    // The seven vertices make one chunk, three chunks and two chunks in turn, so crossings are
    // found both within a chunk and between chunks.
    for (size_t per_chunk : {size_t(1000), size_t(3), size_t(4)}) {
        SCOPED_TRACE(per_chunk);
        const Pline p = make_pline(v, per_chunk);
        IsectList hits;
        gk_pline_self_intersect(p.get(), hits.list);
        expect_matches(hits.records(), want, p.get(), [&](double t) { return eval(p.get(), t); });
        IsectList same;
        // Passing one polyline as both arguments must behave like a self-intersection; a plain
        // pairing would count each crossing twice and add every shared vertex.
        EXPECT_EQ(gk_pline_pline_intersect(p.get(), p.get(), same.list), hits.list->count);
    }
}

// A long chunk tries only the span pairs whose boxes meet: it finds what
// the same polyline cut into short chunks, which try every pair, finds.
TEST(GkPlineSelfIntersect, LongChunkFindsWhatShortChunksFind)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> step(-3.0, 3.0);
    std::uniform_real_distribution<double> bulge(-0.6, 0.6);
    std::vector<Vtx> walk{{0, 0, 0}};
    for (int i = 0; i < 400; ++i)
        walk.push_back({walk.back().x + step(random), walk.back().y + step(random), i % 3 ? 0.0 : bulge(random)});
    const auto found = [&](size_t perChunk) {
        const Pline p = make_pline(walk, perChunk);
        IsectList hits;
        gk_pline_self_intersect(p.get(), hits.list);
        std::vector<GK_INTERSECTION> records = hits.records();
        // The order in which hits are found depends on how the polyline is cut, so both results
        // are sorted by their two parameters before they are compared one by one.
        std::sort(records.begin(), records.end(), [](const GK_INTERSECTION& a, const GK_INTERSECTION& b) {
            return std::pair(a.first.t, a.second.t) < std::pair(b.first.t, b.second.t);
        });
        return records;
    };
    const std::vector<GK_INTERSECTION> whole = found(1000);
    const std::vector<GK_INTERSECTION> pieces = found(20);
    // Makes sure that the walk crosses itself often enough for the comparison to mean something.
    ASSERT_GT(whole.size(), 20u);
    ASSERT_EQ(whole.size(), pieces.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        EXPECT_NEAR(whole[i].first.t, pieces[i].first.t, 1e-9) << i;
        EXPECT_NEAR(whole[i].second.t, pieces[i].second.t, 1e-9) << i;
        EXPECT_LT(span_ref::dist(whole[i].point, pieces[i].point), 1e-9) << i;
    }
}

TEST(GkIsectAddUnique, SameHitMarksOverlapAndAddsNothing)
{
    IsectList hits;
    const GK_POINT p{1, 2};
    // The argument before the list is the number of latest records to compare with. With 0 the hit
    // is added unseen; with 1 it matches the record before, adds nothing and passes its negative
    // kind on to that record.
    EXPECT_TRUE(gk_isect_add_unique(0.5, 0, 1.5, 1, &p, 1, 0, hits.list));
    EXPECT_FALSE(gk_isect_add_unique(0.5, 0, 1.5, 1, &p, -2, 1, hits.list));
    EXPECT_EQ(hits.records()[0].kind, -2);
    // Only the records of the current run are compared.
    EXPECT_TRUE(gk_isect_add_unique(0.5, 0, 1.5, 1, &p, 1, 0, hits.list));
    EXPECT_EQ(hits.list->count, 2);
}

}  // namespace
