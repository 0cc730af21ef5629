/*
 * Checks how loose curves are chained end to end into contours, how closed contours are nested
 * into sets of one outer loop followed by its holes, and what is then measured on them: area,
 * orientation, length, rightmost and nearest points, and whether a point lies inside. Curves
 * mostly travel in a list which the chaining or nesting call empties, so from then on they belong
 * to the result. Many tests take a count of live objects first, do their work in an inner block
 * and compare the count after the block has released its handles. Shape tables hold functions
 * rather than curves, because a run consumes what it is given.
 */
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include "gk_contour_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace gk_test;

constexpr double kPi = std::numbers::pi;

// Walks the linked list to position i and gives null when the list is shorter. Position 0 is the
// outer loop and later positions are holes.
GK_CONTOUR* set_contour(const GK_CONTOUR_SET* s, int i)
{
    GK_NODE* n = s->contours->first;
    for (int k = 0; k < i && n; ++k)
        n = n->next;
    return n ? static_cast<GK_CONTOUR*>(n->data) : nullptr;
}

// Gives null past the end of the list. Callers use the result without testing it, so they check
// the count of the list beforehand.
GK_CONTOUR_SET* list_set(const GK_LIST* l, int i)
{
    GK_NODE* n = l->first;
    for (int k = 0; k < i && n; ++k)
        n = n->next;
    return n ? static_cast<GK_CONTOUR_SET*>(n->data) : nullptr;
}

// The curves move to the target and the source list is deleted, so a list made on the spot can be
// passed and must not be used afterwards.
void append_all(GK_LIST* to, GK_LIST* from)
{
    gk_list_concat(to, from);
    gk_list_delete(from);
}

// Swaps the ends of a line (its direction reverses, the geometry stays).
GK_CURVE* reversed_line(const GK_POINT& a, const GK_POINT& b)
{
    return gk_line_new(&b, &a);
}

GK_CURVE* circle(double cx, double cy, double r)
{
    const GK_POINT c{cx, cy};
    return gk_circle_new(&c, r);
}

// The curves in a list, in an order shuffled with the seed.
CurveList shuffled_list(std::vector<GK_CURVE*> curves, unsigned seed)
{
    // A fixed seed keeps the order the same from run to run, so a failure can be repeated.
    std::mt19937 rng(seed);
    // The vector was passed by value, so shuffling it leaves the caller's order alone.
    std::shuffle(curves.begin(), curves.end(), rng);
    CurveList list(gk_list_new());
    for (GK_CURVE* c : curves)
        gk_list_append(list.get(), c);
    return list;
}

// --- Chaining ----------------------------------------------------------------------------

TEST(GkContourChain, ShuffledAndReversedCurvesChainIntoOneClosedContour)
{
    // Taken before anything is built. The inner block ends the life of the list and the chains, so
    // the comparison after it sees whatever was not released.
    const LiveCounts before;
    {
        const std::vector<GK_POINT> p = {{0, 0}, {6, 0}, {8, 3}, {5, 7}, {1, 5}, {-1, 2}};
        std::vector<GK_CURVE*> curves;
        for (size_t i = 0; i < p.size(); ++i) {
            const GK_POINT& a = p[i];
            const GK_POINT& b = p[(i + 1) % p.size()];
            // Lines with an odd index run against the outline, so the chainer has to turn some
            // curves round as well as put them in order.
            curves.push_back(i % 2 ? reversed_line(a, b) : gk_line_new(&a, &b));
        }
        CurveList list = shuffled_list(curves, 7);
        ContourList chains(gk_contour_chain_list(list.get(), nullptr, 1e-9));
        ASSERT_TRUE(chains);
        ASSERT_EQ(chains->count, 1);
        // The curves have moved into the contour and the list is left empty but still alive.
        EXPECT_EQ(list->count, 0);
        GK_CONTOUR* c = static_cast<GK_CONTOUR*>(chains->first->data);
        EXPECT_EQ(c->closed, 1);
        EXPECT_EQ(edge_count(c), 6);
        // Consecutive edges meet: each edge's end is the next one's start.
        for (int i = 0; i < 6; ++i) {
            GK_POINT e{};
            GK_POINT s{};
            // The edge functions take the edge's direction into account, so a line that was turned
            // round reports its ends as they are travelled.
            gk_edge_end_point(edge_n(c, i), &e);
            gk_edge_start_point(edge_n(c, (i + 1) % 6), &s);
            EXPECT_NEAR(e.x, s.x, 1e-12);
            EXPECT_NEAR(e.y, s.y, 1e-12);
        }
        // The shoelace sum is 18 + 41 + 18 + 7 = 84, half of which is 42. The sign depends on
        // which way the first curve of the shuffled list runs, so only the size is checked.
        EXPECT_NEAR(std::fabs(gk_contour_area(c)), 42.0, 1e-9);
    }
    EXPECT_EQ(before, LiveCounts{});
}

TEST(GkContourChain, CurveFartherThanTheToleranceStartsANewChain)
{
    CurveList list(polygon_curves({{0, 0}, {4, 0}, {4, 4}}, false));
    // The new line starts 0.1 to the right of the open chain's end at (4, 4): ten times the
    // distance of 0.01 allowed in the first run, half of the 0.2 allowed in the second.
    const GK_POINT a{4.1, 4};
    const GK_POINT b{0, 4};
    gk_list_append(list.get(), gk_line_new(&a, &b));
    ContourList chains(gk_contour_chain_list(list.get(), nullptr, 0.01));
    ASSERT_EQ(chains->count, 2);
    EXPECT_EQ(edge_count(static_cast<GK_CONTOUR*>(chains->first->data)), 2);
    EXPECT_EQ(static_cast<GK_CONTOUR*>(chains->first->data)->closed, 0);

    // Within a larger tolerance the gap closes into one loop.
    CurveList again(polygon_curves({{0, 0}, {4, 0}, {4, 4}}, false));
    gk_list_append(again.get(), gk_line_new(&a, &b));
    const GK_POINT origin{0, 0};
    // The line from (0, 4) down to the origin supplies the last side, so in this run the only gap
    // left is the one of 0.1.
    gk_list_append(again.get(), gk_line_new(&b, &origin));
    ContourList one(gk_contour_chain_list(again.get(), nullptr, 0.2));
    ASSERT_EQ(one->count, 1);
    EXPECT_EQ(static_cast<GK_CONTOUR*>(one->first->data)->closed, 1);
}

// The chain takes the curve whose end is nearest to one of its ends, not
// the first one within reach; equally near ones go by list order.
TEST(GkContourChain, NearestEndWinsAndTiesGoByListOrder)
{
    const GK_POINT o{0, 0}, a{1, 0};
    // Seen from the chain's end at (1, 0) the candidates lie 0.004, 0.001 and 0.001 away, all
    // within the 0.01 allowed. The first one listed is the farthest, and of the two equal ones the
    // earlier must win.
    const GK_POINT far_end{1.004, 0}, near_end{1.001, 0}, twin_end{1.001, 0};
    const GK_POINT up{1.004, 5}, down{1.001, -5}, side{1.001, 7};
    CurveList list(gk_list_new());
    GK_CURVE* first = gk_line_new(&o, &a);
    gk_list_append(list.get(), first);
    gk_list_append(list.get(), gk_line_new(&far_end, &up));
    GK_CURVE* nearest = gk_line_new(&near_end, &down);
    gk_list_append(list.get(), nearest);
    gk_list_append(list.get(), gk_line_new(&twin_end, &side));
    // Naming a curve makes the chain begin with it, so its end at (1, 0) is where the candidates
    // compete.
    ContourList chains(gk_contour_chain_list(list.get(), first, 0.01));
    ASSERT_TRUE(chains);
    const auto* c = static_cast<GK_CONTOUR*>(chains->first->data);
    ASSERT_GE(edge_count(c), 2);
    EXPECT_EQ(edge_n(c, 1)->curve, nearest);
}

// Ends a little either side of a multiple of the chaining distance, and far
// from the origin, still find each other.
TEST(GkContourChain, EndsChainAcrossAnyGridOfTheirDistance)
{
    // At -3e9 neighbouring doubles are about 4.8e-7 apart. The gaps below stay 1e-4 short of the
    // limit, so this rounding cannot push one past it.
    for (double offset : {0.0, 1e6, -3e9}) {
        SCOPED_TRACE(offset);
        const double t = 0.01;
        std::vector<GK_POINT> pts;
        for (int i = 0; i < 40; ++i) {
            const double a = 2.0 * std::numbers::pi * i / 40;
            // Rounding puts the vertices on whole multiples of the chaining distance. They lie
            // about 0.157 apart on a circle of radius 1, far more than 0.01, so only the proper
            // neighbour is within reach.
            pts.push_back({offset + std::round(100.0 * std::cos(a)) * t,
                           offset + std::round(100.0 * std::sin(a)) * t});
        }
        std::vector<GK_CURVE*> curves;
        for (size_t i = 0; i < pts.size(); ++i) {
            // Each line stops short of the next vertex by just under t, across
            // the cell border there.
            const GK_POINT& p = pts[i];
            const GK_POINT& q = pts[(i + 1) % pts.size()];
            // The end misses the vertex by 0.0099, on the right for even lines and on the left for
            // odd ones, so joints are approached from both sides.
            const GK_POINT end{q.x - 0.99 * t * (i % 2 ? 1.0 : -1.0), q.y};
            curves.push_back(gk_line_new(&p, &end));
        }
        CurveList list = shuffled_list(curves, 3);
        ContourList chains(gk_contour_chain_list(list.get(), nullptr, t));
        ASSERT_EQ(chains->count, 1);
        EXPECT_EQ(static_cast<GK_CONTOUR*>(chains->first->data)->closed, 1);
        EXPECT_EQ(list->count, 0);
    }
}

TEST(GkContourChain, ShuffledSpansOfALargePolygonMakeOneContourInTheirOrder)
{
    const int n = 20000;
    std::vector<GK_POINT> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        pts.push_back({100.0 * std::cos(a), 60.0 * std::sin(a)});
    }
    std::vector<GK_CURVE*> curves;
    for (int i = 0; i < n; ++i)
        curves.push_back(gk_line_new(&pts[i], &pts[(i + 1) % n]));
    // Remembered before the shuffle, because the order of the list no longer tells which line came
    // first.
    GK_CURVE* first = curves.front();
    CurveList list = shuffled_list(curves, 5);
    ContourList chains(gk_contour_chain_list(list.get(), first, 1e-9));
    ASSERT_EQ(chains->count, 1);
    const auto* c = static_cast<GK_CONTOUR*>(chains->first->data);
    EXPECT_EQ(c->closed, 1);
    ASSERT_EQ(edge_count(c), n);
    // The polygon's vertices in their order, from wherever the chain began.
    GK_POINT s{};
    gk_edge_start_point(edge_n(c, 0), &s);
    // Exact comparison is meant: the start of an edge must be a vertex as it was given, not a
    // point moved while chaining.
    const auto at = std::find_if(pts.begin(), pts.end(),
                                 [&](const GK_POINT& p) { return p.x == s.x && p.y == s.y; });
    ASSERT_NE(at, pts.end());
    size_t i = static_cast<size_t>(at - pts.begin());
    // Goes through the edges and the vertices in step, wrapping round at the last vertex. A chain
    // that ran the other way, or skipped a line, would differ at once.
    for (GK_NODE* e = c->edges->first; e; e = e->next, i = (i + 1) % pts.size()) {
        gk_edge_start_point(static_cast<GK_EDGE*>(e->data), &s);
        ASSERT_EQ(s.x, pts[i].x);
        ASSERT_EQ(s.y, pts[i].y);
    }
}

TEST(GkContourChain, ClosedChainsComeBeforeOpenOnes)
{
    // The open line is listed ahead of the square, so the expected order cannot come from the
    // order of the list.
    CurveList list(polygon_curves({{20, 0}, {25, 0}}, false));
    append_all(list.get(), polygon_curves(square(0, 0, 2)));
    ContourList chains(gk_contour_chain_list(list.get(), nullptr, 1e-9));
    ASSERT_EQ(chains->count, 2);
    EXPECT_EQ(static_cast<GK_CONTOUR*>(chains->first->data)->closed, 1);
    EXPECT_EQ(static_cast<GK_CONTOUR*>(chains->last->data)->closed, 0);
}

TEST(GkContourChain, AppendingWinsOverPrependingAtEqualDistance)
{
    // The first line runs 0 -> 1; two candidates touch its end and its start.
    CurveList list(gk_list_new());
    const GK_POINT p0{0, 0}, p1{1, 0}, up{1, 1}, down{0, -1};
    GK_CURVE* first = gk_line_new(&p0, &p1);
    GK_CURVE* at_start = gk_line_new(&down, &p0);
    GK_CURVE* at_end = gk_line_new(&p1, &up);
    gk_list_append(list.get(), at_start);
    gk_list_append(list.get(), first);
    gk_list_append(list.get(), at_end);
    ContourList chains(gk_contour_chain_list(list.get(), first, 1e-9));
    ASSERT_EQ(chains->count, 1);
    GK_CONTOUR* c = static_cast<GK_CONTOUR*>(chains->first->data);
    ASSERT_EQ(edge_count(c), 3);
    // The named curve starts the chain but ends up in the middle: one neighbour is put in front of
    // it at (0, 0), the other is added behind it at (1, 0).
    EXPECT_EQ(edge_n(c, 0)->curve, at_start);
    EXPECT_EQ(edge_n(c, 1)->curve, first);
    EXPECT_EQ(edge_n(c, 2)->curve, at_end);
}

// The chain runs along the x axis; a curve listed early, left waiting, ends
// exactly where the chain reaches (3, 0), as does the next curve in the
// list: the earlier one wins the tie, turned round.
TEST(GkContourChain, ExactTieGoesToTheCurveEarlierInTheList)
{
    const GK_POINT p0{0, 0}, p1{1, 0}, p2{2, 0}, p3{3, 0}, p4{4, 0}, away{9, 9};
    CurveList list(gk_list_new());
    GK_CURVE* a = gk_line_new(&p0, &p1);
    GK_CURVE* early = gk_line_new(&away, &p3);
    GK_CURVE* b = gk_line_new(&p1, &p2);
    GK_CURVE* c = gk_line_new(&p2, &p3);
    GK_CURVE* d = gk_line_new(&p3, &p4);
    for (GK_CURVE* curve : {a, early, b, c, d})
        gk_list_append(list.get(), curve);
    // No starting curve is named, so the chain begins with the first of the list, a.
    ContourList chains(gk_contour_chain_list(list.get(), nullptr, 1e-9));
    ASSERT_EQ(chains->count, 2);
    const auto* first = static_cast<GK_CONTOUR*>(chains->first->data);
    ASSERT_EQ(edge_count(first), 4);
    EXPECT_EQ(edge_n(first, 0)->curve, a);
    EXPECT_EQ(edge_n(first, 1)->curve, b);
    EXPECT_EQ(edge_n(first, 2)->curve, c);
    EXPECT_EQ(edge_n(first, 3)->curve, early);
    // The curve runs from (9, 9) to (3, 0) but the chain leaves (3, 0) along it, so it is
    // travelled backwards.
    EXPECT_EQ(edge_n(first, 3)->direction, -1);
    // After the turned curve the chain ends at (9, 9), out of reach of d. That leaves d as an open
    // chain of its own.
    const auto* second = static_cast<GK_CONTOUR*>(chains->first->next->data);
    ASSERT_EQ(edge_count(second), 1);
    EXPECT_EQ(edge_n(second, 0)->curve, d);
}

TEST(GkContourChain, KinkedLinesThatMeetKeepTheirVertex)
{
    // A 1 m panel edge with a 0.05 degree kink, closed into a panel.
    const double rise = 500.0 * std::tan(0.05 * kPi / 180.0);
    const GK_POINT kink{500.0, 0.0};
    // The second line rises 0.436 over 500. Two lines so nearly parallel have a poorly defined
    // intersection, so a joint worked out anew could slide along them.
    CurveList list(polygon_curves({{0, 0}, kink, {1000, rise}, {1000, 100}, {0, 100}}));
    ContourList chains(gk_contour_chain_list(list.get(), nullptr, 1e-9));
    ASSERT_EQ(chains->count, 1);
    const GK_CONTOUR* panel = static_cast<GK_CONTOUR*>(chains->first->data);
    GK_POINT end{}, start{};
    ASSERT_TRUE(gk_edge_end_point(edge_n(panel, 0), &end));
    ASSERT_TRUE(gk_edge_start_point(edge_n(panel, 1), &start));
    // Both edges must report the kink exactly as it was given, with no tolerance.
    EXPECT_EQ(end.x, kink.x);
    EXPECT_EQ(end.y, kink.y);
    EXPECT_EQ(start.x, kink.x);
    EXPECT_EQ(start.y, kink.y);
}

TEST(GkContourChain, FullCircleBecomesTwoHalfArcs)
{
    const LiveCounts before;
    {
        CurveList list(gk_list_new());
        gk_list_append(list.get(), circle(3, 4, 2));
        ContourList chains(gk_contour_chain_list(list.get(), nullptr, 1e-9));
        ASSERT_EQ(chains->count, 1);
        GK_CONTOUR* c = static_cast<GK_CONTOUR*>(chains->first->data);
        EXPECT_EQ(c->closed, 1);
        ASSERT_EQ(edge_count(c), 2);
        for (int i = 0; i < 2; ++i) {
            // The circle is split so that each edge has two distinct ends. Each half of the radius
            // 2 circle is 2 pi long, and the area of 4 pi is positive, so the halves run
            // counter-clockwise.
            EXPECT_EQ(edge_n(c, i)->curve->tag, GK_TAG_ARC);
            EXPECT_NEAR(gk_edge_length_between(edge_n(c, i), nullptr, nullptr), 2 * kPi, 1e-9);
        }
        EXPECT_NEAR(gk_contour_area(c), 4 * kPi, 1e-9);
    }
    EXPECT_EQ(before, LiveCounts{});
}

TEST(GkContourChain, PolylineContourFromItsSpans)
{
    const LiveCounts before;
    {
        // A 4 x 2 slot: two lines and two half circles of bulge 1.
        const GK_POINT pts[5] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}};
        GK_CURVE* pl = gk_pline_new_from(pts, 5);
        ASSERT_TRUE(pl);
        GK_PLINE* data = static_cast<GK_PLINE*>(pl->data);
        ASSERT_GE(data->count, 5);
        // A vertex's bulge bends the span that leaves it: vertex 1 bends the side from (4, 0) to
        // (4, 2), vertex 3 the one from (0, 2) to (0, 0).
        data->vertices[1].bulge = 1.0;
        data->vertices[3].bulge = 1.0;
        // The polyline was built with straight spans, so its box has to be computed again once the
        // bulges are set.
        gk_curve_update_box(pl);
        Contour c(gk_contour_from_curve(nullptr, pl));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->closed, 1);
        EXPECT_EQ(edge_count(c.get()), 4);
        // The rectangle gives 4 * 2 = 8 and the two half discs of radius 1 together give pi. The
        // length is two sides of 4 plus two half circles of pi each.
        EXPECT_NEAR(gk_contour_area(c.get()), 8.0 + kPi, 1e-9);
        EXPECT_NEAR(gk_contour_length_between(c.get(), nullptr, nullptr), 8.0 + 2 * kPi, 1e-9);
        GK_CURVE* round = circle(0, 0, 1);
        // Only the polyline can be turned into a contour this way; a circle gives null. In both
        // cases the curve stays with the caller, which is why both are freed by hand below.
        EXPECT_EQ(gk_contour_from_curve(nullptr, round), nullptr);
        gk_curve_free(round);
        gk_curve_free(pl);
    }
    EXPECT_EQ(before, LiveCounts{});
}

// A square shuffled among a line apart and a line, running backwards,
// that starts 0.058 from its end.
std::vector<GK_CURVE*> square_line_and_gap()
{
    std::vector<GK_CURVE*> out;
    GK_LIST* sq = polygon_curves(square(0, 0, 2));
    for (GK_NODE* n = sq->first; n; n = n->next)
        out.push_back(static_cast<GK_CURVE*>(n->data));
    // Only the list goes away here; its curves are already held by the vector.
    gk_list_delete(sq);
    // From b to c the gap is the root of 0.05 squared + 0.03 squared, about 0.058. It is open at a
    // distance of 0.01 and bridged at 1.0.
    const GK_POINT a{20, 0}, b{25, 0}, c{25.05, 0.03}, d{25, 4};
    out.insert(out.begin() + 2, gk_line_new(&a, &b));
    out.insert(out.begin(), reversed_line(c, d));
    // The generator is seeded anew in each call, so two calls give the same order. The comparison
    // of list and array depends on that.
    std::mt19937 rng(3);
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

std::vector<GK_CURVE*> circle_and_polyline()
{
    // Four points make three spans, of which the one from (14, 0) to (14, 2) is bent. Neither
    // curve can be chained whole, so this case exercises the splitting.
    const GK_POINT pts[4] = {{10, 0}, {14, 0}, {14, 2}, {10, 0}};
    GK_CURVE* pl = gk_pline_new_from(pts, 4);
    static_cast<GK_PLINE*>(pl->data)->vertices[1].bulge = 0.5;
    gk_curve_update_box(pl);
    return {circle(3, 4, 2), pl};
}

// Chaining an array of curves makes the contours chaining a list of them
// in the same order makes, edge for edge, and empties the array: with a
// gap below and above the distance, curves running backwards, and curves
// split before chaining.
TEST(GkContourChain, AnArrayChainsAsAListInItsOrder)
{
    // The case holds a function so that the list and the array each get curves of their own;
    // either chaining call takes over those it is given.
    struct Case {
        const char* name;
        std::vector<GK_CURVE*> (*curves)();
        double t;
    };
    const Case cases[] = {
        {"a gap wider than the distance", square_line_and_gap, 0.01},
        {"a gap within the distance", square_line_and_gap, 1.0},
        {"a full circle and a polyline", circle_and_polyline, 1e-9},
    };
    const LiveCounts before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveList list(gk_list_new());
        for (GK_CURVE* curve : c.curves())
            gk_list_append(list.get(), curve);
        ContourList from_list(gk_contour_chain_list(list.get(), nullptr, c.t));
        std::vector<GK_CURVE*> array = c.curves();
        ContourList from_array(gk_contour_chain_curves(array, c.t));
        ASSERT_TRUE(from_list && from_array);
        EXPECT_EQ(list->count, 0);
        // The array keeps its length, but its entries are set to null as a sign that the curves
        // have been taken over.
        EXPECT_TRUE(std::all_of(array.begin(), array.end(),
                                [](const GK_CURVE* curve) { return !curve; }));
        ASSERT_EQ(from_array->count, from_list->count);
        // The lists are walked in step. The counts were asserted equal just before, so the second
        // pointer does not run out ahead of the first.
        for (GK_NODE *a = from_array->first, *l = from_list->first; a; a = a->next, l = l->next) {
            const auto* ca = static_cast<const GK_CONTOUR*>(a->data);
            const auto* cl = static_cast<const GK_CONTOUR*>(l->data);
            EXPECT_EQ(ca->closed, cl->closed);
            ASSERT_EQ(edge_count(ca), edge_count(cl));
            for (int32_t i = 0; i < edge_count(ca); ++i) {
                GK_POINT pa{}, pl{};
                gk_edge_start_point(edge_n(ca, i), &pa);
                gk_edge_start_point(edge_n(cl, i), &pl);
                // Both ways are to take the same steps in the same order, so coordinates are
                // compared exactly.
                EXPECT_EQ(pa.x, pl.x);
                EXPECT_EQ(pa.y, pl.y);
                EXPECT_EQ(edge_n(ca, i)->curve->tag, edge_n(cl, i)->curve->tag);
            }
        }
    }
    EXPECT_EQ(before, LiveCounts{});
}

// --- Nesting -----------------------------------------------------------------------------

// A polyline through the points; bulges[i] bends span i.
GK_CURVE* pline_of(const std::vector<GK_POINT>& pts, const std::vector<double>& bulges = {})
{
    // The bulge list may be shorter than the number of spans; the spans without an entry stay
    // straight.
    GK_CURVE* pl = gk_pline_new_from(pts.data(), static_cast<int32_t>(pts.size()));
    auto* data = static_cast<GK_PLINE*>(pl->data);
    for (size_t i = 0; i < bulges.size(); ++i)
        data->vertices[i].bulge = bulges[i];
    gk_curve_update_box(pl);
    return pl;
}

// A rounded outline, a clockwise hole in it and an island in the hole.
std::vector<GK_CURVE*> outline_hole_and_island()
{
    return {pline_of({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {0.0, 0.3, 0.0, -0.2}),
            pline_of({{2, 2}, {2, 8}, {8, 8}, {8, 2}, {2, 2}}),
            pline_of({{4, 4}, {6, 4}, {6, 6}, {4, 4}}, {0.4})};
}

std::vector<GK_CURVE*> outline_open_at_its_end()
{
    // The first polyline stops 0.5 short of its start, far beyond the 0.01 used for chaining, so
    // it stays open. The second one is closed and still provides a set.
    return {pline_of({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.5}}),
            pline_of({{2, 2}, {2, 8}, {8, 8}, {2, 2}})};
}

// The third vertex lies within the distance of the first.
std::vector<GK_CURVE*> outline_back_at_its_start_early()
{
    // After two spans the path is 0.0001 from its start, well within 0.01, so a loop can close
    // there with spans of the same polyline still to come.
    return {pline_of({{0, 0}, {4, 0}, {0, 0.0001}, {0, 4}, {-2, 2}, {0, 0}})};
}

std::vector<GK_CURVE*> hole_before_a_circle_round_it()
{
    // The square runs clockwise and is listed before the circle that surrounds it, so neither
    // direction nor list order points to the outer loop.
    return {pline_of({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}), circle(0, 0, 3)};
}

// The sets of records are the sets of a list of their pieces, contour for
// contour and edge for edge: for polylines whose spans chain in turn and for
// records that do not.
TEST(GkContourNesting, RecordsGiveTheSetsOfAListOfTheirPieces)
{
    struct Case {
        const char* name;
        std::vector<GK_CURVE*> (*records)();
    };
    const Case cases[] = {
        {"closed polylines", outline_hole_and_island},
        {"a polyline open at its end", outline_open_at_its_end},
        {"a polyline back at its start before its end", outline_back_at_its_start_early},
        {"a record other than a polyline", hole_before_a_circle_round_it},
    };
    const double t = 0.01;
    const LiveCounts before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GK_CURVE*> records = c.records();
        CurveList pieces(gk_list_new());
        for (const GK_CURVE* record : records) {
            // Polylines are broken into their spans and other curves are copied. The records stay
            // whole for the second call.
            if (record->tag == GK_TAG_PLINE)
                gk_pline_explode(record, pieces.get());
            else
                gk_list_append(pieces.get(), gk_curve_copy(record));
        }
        SetList from_list(gk_contours_from_curve_list(pieces.get(), nullptr, t, nullptr));
        SetList from_records(gk_contours_from_records(
            std::vector<const GK_CURVE*>(records.begin(), records.end()), t, nullptr));
        // The records were only read, so they still belong to the test. They are freed before the
        // assertions, which could leave the function early.
        for (GK_CURVE* record : records)
            gk_curve_free(record);
        ASSERT_TRUE(from_list && from_records);
        // Two empty results would agree with each other and prove nothing, so at least one set is
        // required.
        ASSERT_GT(from_list->count, 0);
        ASSERT_EQ(from_records->count, from_list->count);
        for (int32_t s = 0; s < from_list->count; ++s) {
            const GK_CONTOUR_SET* sr = list_set(from_records.get(), s);
            const GK_CONTOUR_SET* sl = list_set(from_list.get(), s);
            ASSERT_EQ(sr->contours->count, sl->contours->count);
            for (int i = 0; i < sl->contours->count; ++i) {
                const GK_CONTOUR* cr = set_contour(sr, i);
                const GK_CONTOUR* cl = set_contour(sl, i);
                EXPECT_EQ(cr->closed, cl->closed);
                ASSERT_EQ(edge_count(cr), edge_count(cl));
                for (int32_t e = 0; e < edge_count(cl); ++e) {
                    GK_POINT pr{}, pl{};
                    gk_edge_start_point(edge_n(cr, e), &pr);
                    gk_edge_start_point(edge_n(cl, e), &pl);
                    EXPECT_EQ(pr.x, pl.x);
                    EXPECT_EQ(pr.y, pl.y);
                    // Direction is compared as well as position, because an edge turned round
                    // differently would run against its contour.
                    EXPECT_EQ(edge_n(cr, e)->direction, edge_n(cl, e)->direction);
                    EXPECT_EQ(edge_n(cr, e)->curve->tag, edge_n(cl, e)->curve->tag);
                }
            }
        }
    }
    EXPECT_EQ(before, LiveCounts{});
}

TEST(GkContourNesting, RecordsWithANullAmongThemGiveNoSets)
{
    const LiveCounts before;
    {
        GkCurvePtr square(pline_of({{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
        // One null spoils the whole request: the result is null and not the sets of the remaining
        // records. The square still belongs to its own handle.
        EXPECT_EQ(gk_contours_from_records({square.get(), nullptr}, 0.01, nullptr), nullptr);
    }
    EXPECT_EQ(before, LiveCounts{});
}


TEST(GkContourNesting, SquareWithHoleAndIslandGivesTwoSets)
{
    const LiveCounts before;
    {
        // Listed innermost first, the squares have sides 2, 6 and 10, so nesting cannot lean on
        // the order of the list.
        CurveList list(gk_list_new());
        // Drawn in mixed directions and listed inner first.
        append_all(list.get(), polygon_curves(square(4, 4, 2)));
        std::vector<GK_POINT> hole = square(2, 2, 6);
        std::reverse(hole.begin(), hole.end());
        append_all(list.get(), polygon_curves(hole));
        append_all(list.get(), polygon_curves(square(0, 0, 10)));
        SetList sets(gk_contours_from_curve_list(list.get(), nullptr, 1e-9, nullptr));
        ASSERT_TRUE(sets);
        ASSERT_EQ(sets->count, 2);
        EXPECT_EQ(list->count, 0);

        const GK_CONTOUR_SET* outer = list_set(sets.get(), 0);
        ASSERT_EQ(outer->contours->count, 2);
        EXPECT_NEAR(gk_contour_area(set_contour(outer, 0)), 100.0, 1e-9);
        // A hole runs clockwise and its area is negative, so adding up a set gives the material
        // left over: 100 - 36 = 64.
        EXPECT_NEAR(gk_contour_area(set_contour(outer, 1)), -36.0, 1e-9);
        // Each contour points back to the set that holds it.
        EXPECT_EQ(set_contour(outer, 1)->owner, outer);
        EXPECT_NEAR(gk_contour_list_area(outer->contours), 64.0, 1e-9);

        // The island lies inside the hole and not in the material, so it starts a set of its own
        // instead of joining the outer one.
        const GK_CONTOUR_SET* island = list_set(sets.get(), 1);
        ASSERT_EQ(island->contours->count, 1);
        EXPECT_NEAR(gk_contour_area(set_contour(island, 0)), 4.0, 1e-9);
    }
    EXPECT_EQ(before, LiveCounts{});
}

// Rings in rings: each ring's hole holds the next ring, over a grid of such
// nests; every ring is a set with one hole.
TEST(GkContourNesting, NestsOfRingsOverAGridGiveOneSetPerRing)
{
    CurveList list(gk_list_new());
    // 12 * 12 nests of 3 rings make 432 sets from 864 squares. Nests are 80 wide and 100 apart, so
    // they do not meet.
    const int grid = 12, depth = 3;
    for (int gx = 0; gx < grid; ++gx) {
        for (int gy = 0; gy < grid; ++gy) {
            for (int k = 0; k < depth; ++k) {
                // Ring k begins 8k inside the nest and is 80 - 16k wide, with walls of 3. The next
                // ring thus starts 5 inside the hole of the one before it, and the sides run
                // 80/74, 64/58, 48/42.
                const double x = 100.0 * gx + 8.0 * k, y = 100.0 * gy + 8.0 * k;
                const double side = 80.0 - 16.0 * k;
                append_all(list.get(), polygon_curves(square(x, y, side)));
                append_all(list.get(), polygon_curves(square(x + 3, y + 3, side - 6)));
            }
        }
    }
    SetList sets(gk_contours_from_curve_list(list.get(), nullptr, 1e-9, nullptr));
    ASSERT_TRUE(sets);
    ASSERT_EQ(sets->count, grid * grid * depth);
    double area = 0.0;
    for (GK_NODE* n = sets->first; n; n = n->next) {
        const auto* s = static_cast<const GK_CONTOUR_SET*>(n->data);
        ASSERT_EQ(s->contours->count, 2);
        EXPECT_LT(gk_contour_area(set_contour(s, 1)), 0.0);
        area += gk_contour_list_area(s->contours);
    }
    double ring_areas = 0.0;
    for (int k = 0; k < depth; ++k) {
        const double side = 80.0 - 16.0 * k;
        // The rings have areas 924, 732 and 540, together 2196 for a nest and 316224 for the grid.
        ring_areas += side * side - (side - 6) * (side - 6);
    }
    EXPECT_NEAR(area, grid * grid * ring_areas, 1e-6);
}

// Thin strips slanted side by side, each with a hole: the box round a strip
// holds the start points of the holes of many strips beside it, and only
// the strip round a hole takes it, for a few strips or many.
TEST(GkContourNesting, SlantedStripsSideBySideEachKeepTheirHole)
{
    for (const int strips : {6, 40}) {
        SCOPED_TRACE(strips);
        CurveList list(gk_list_new());
        for (int k = 0; k < strips; ++k) {
            // Strips stand 3 apart but each box is 52 wide. The box of a strip can therefore hold
            // the first corner of its own hole and of up to 16 holes to the right, so the boxes
            // alone cannot decide.
            const double x = 3.0 * k;
            append_all(list.get(),
                       polygon_curves({{x, 0}, {x + 2, 0}, {x + 52, 50}, {x + 50, 50}}));
            append_all(list.get(),
                       polygon_curves({{x + 1.5, 1}, {x + 2.5, 1}, {x + 50.5, 49}, {x + 49.5, 49}}));
        }
        SetList sets(gk_contours_from_curve_list(list.get(), nullptr, 1e-9, nullptr));
        ASSERT_TRUE(sets);
        ASSERT_EQ(sets->count, strips);
        for (GK_NODE* n = sets->first; n; n = n->next) {
            const auto* s = static_cast<const GK_CONTOUR_SET*>(n->data);
            ASSERT_EQ(s->contours->count, 2);
            // Both shapes are parallelograms: base 2 by height 50 for the strip, base 1 by height
            // 48 for the hole.
            EXPECT_NEAR(gk_contour_area(set_contour(s, 0)), 100.0, 1e-9);
            EXPECT_NEAR(gk_contour_area(set_contour(s, 1)), -48.0, 1e-9);
            // The hole lies in its own strip: their boxes start together.
            EXPECT_NEAR(set_contour(s, 1)->box.xmin, set_contour(s, 0)->box.xmin + 1.5, 1e-9);
        }
    }
}

TEST(GkContourNesting, SideBySideSquaresAreSeparateSetsAndOpenChainsAreDropped)
{
    CurveList list(polygon_curves(square(0, 0, 2)));
    append_all(list.get(), polygon_curves(square(5, 0, 2)));
    // A single line cannot close, so it produces no set and does not disturb the two squares.
    append_all(list.get(), polygon_curves({{0, 9}, {3, 9}}, false));
    SetList sets(gk_contours_from_curve_list(list.get(), nullptr, 1e-9, nullptr));
    ASSERT_EQ(sets->count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list_set(sets.get(), i)->contours->count, 1);
        EXPECT_NEAR(gk_contour_area(set_contour(list_set(sets.get(), i), 0)), 4.0, 1e-9);
    }
}

// A closed chain whose area lies within the tolerance has no orientation
// and encloses nothing: the square beside it stays a set of its own with
// its area, never a hole of the sliver.
TEST(GkContourNesting, SliverOfNoAreaHoldsNoHoles)
{
    // Loosens the tolerance for this test. The sliver below has an area of half of 1.1 * 0.000001,
    // about 5.5e-7.
    const GkToleranceScope scope(10.0, 1e-6);
    CurveList list(polygon_curves(square(0, 0, 10)));
    // Above the square and reaching farther right, so that it is nested first.
    append_all(list.get(), polygon_curves({{9.9, 12}, {11, 12}, {9.9, 12.000001}}));
    SetList sets(gk_contours_from_curve_list(list.get(), nullptr, 1e-9, nullptr));
    ASSERT_TRUE(sets);
    double area = 0.0;
    for (GK_NODE* n = sets->first; n; n = n->next) {
        const auto* s = static_cast<const GK_CONTOUR_SET*>(n->data);
        // A square taken for a hole would count as -100 here, so no set may come out negative.
        EXPECT_GE(gk_contour_list_area(s->contours), 0.0);
        area += gk_contour_list_area(s->contours);
    }
    // The allowance of 1e-5 is wider than the sliver's own area, so the total is right whether or
    // not the sliver is kept as a set.
    EXPECT_NEAR(area, 100.0, 1e-5);
}

TEST(GkContourNesting, CirclesTouchingAtASeamAreSeparateSets)
{
    // The left circle starts (and its halves meet) at the point where it
    // touches the right one: that point is on the right circle, so it tells
    // nothing about which contour lies in which.
    CurveList list(gk_list_new());
    // The centres are 20 apart and both radii are 10, so the circles share the single point (10,
    // 0).
    gk_list_append(list.get(), circle(0, 0, 10));
    gk_list_append(list.get(), circle(20, 0, 10));
    SetList sets(gk_contours_from_curve_list(list.get(), nullptr, 1e-9, nullptr));
    ASSERT_EQ(sets->count, 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(list_set(sets.get(), i)->contours->count, 1);
        EXPECT_NEAR(gk_contour_area(set_contour(list_set(sets.get(), i), 0)), 100 * kPi, 1e-9);
    }
}

TEST(GkContourNesting, SetFromCurvesKeepsHolesAndGivesBackTheRest)
{
    const LiveCounts before;
    {
        // Four squares of four lines each, 16 curves in all. Each call below takes one outer loop
        // with its holes and leaves the rest in the list.
        CurveList list(polygon_curves(square(1, 1, 2)));
        append_all(list.get(), polygon_curves(square(0, 0, 10)));
        append_all(list.get(), polygon_curves(square(20, 20, 1)));  // outside: given back
        append_all(list.get(), polygon_curves(square(-8, 0, 1)));
        ContourSet set(gk_contour_set_from_curves(list.get(), nullptr, 1e-9));
        ASSERT_TRUE(set);
        // The far square reaches farthest right, so it is the outer one.
        ASSERT_EQ(set->contours->count, 1);
        EXPECT_NEAR(gk_contour_area(set_contour(set.get(), 0)), 1.0, 1e-9);
        // The far square reaches x = 21 and is taken alone: 16 - 4 = 12 curves go back.
        EXPECT_EQ(list->count, 12);

        // With the far square gone, the large one reaches farthest right at x = 10. It takes the
        // small square inside it as its hole, and 12 - 8 = 4 curves of the square on the left
        // remain.
        ContourSet main_set(gk_contour_set_from_curves(list.get(), nullptr, 1e-9));
        ASSERT_TRUE(main_set);
        ASSERT_EQ(main_set->contours->count, 2);
        EXPECT_NEAR(gk_contour_area(set_contour(main_set.get(), 0)), 100.0, 1e-9);
        EXPECT_NEAR(gk_contour_area(set_contour(main_set.get(), 1)), -4.0, 1e-9);
        EXPECT_EQ(list->count, 4);
    }
    EXPECT_EQ(before, LiveCounts{});
    CurveList empty(gk_list_new());
    // With nothing to build from, the call gives null instead of an empty set.
    EXPECT_EQ(gk_contour_set_from_curves(empty.get(), nullptr, 1e-9), nullptr);
}

TEST(GkContourNesting, ListToSetsDropsOrphanHolesAndEmptySets)
{
    const LiveCounts before;
    {
        ContourList contours(gk_list_new());
        GK_CONTOUR* outer = polygon_contour(square(0, 0, 10));
        GK_CONTOUR* hole = polygon_contour(square(2, 2, 3));
        // Contours reach this function with their directions already set, and clockwise means
        // hole. Reversing a counter-clockwise square turns it into one.
        gk_contour_reverse(hole);
        GK_CONTOUR* orphan = polygon_contour(square(20, 0, 5));
        gk_contour_reverse(orphan);
        // This one runs counter-clockwise, but it lies inside a hole that has no outer loop, and
        // it produces no set either.
        GK_CONTOUR* in_orphan = polygon_contour(square(21, 1, 1));
        GK_CONTOUR* open = polygon_contour({{0, 20}, {5, 20}}, false);
        for (GK_CONTOUR* c : {hole, orphan, outer, in_orphan, open})
            gk_list_append(contours.get(), c);
        SetList sets(gk_contour_list_to_sets(contours.get(), nullptr));
        // The orphan hole and the square in it are taken from the list and released, which the
        // count of live objects at the end confirms.
        ASSERT_EQ(sets->count, 1);
        const GK_CONTOUR_SET* s = list_set(sets.get(), 0);
        ASSERT_EQ(s->contours->count, 2);
        // The pointers are compared because the contours themselves move into the set; no copies
        // are made.
        EXPECT_EQ(set_contour(s, 0), outer);
        EXPECT_EQ(set_contour(s, 1), hole);
        // Only the open contour is left to the caller.
        ASSERT_EQ(contours->count, 1);
        EXPECT_EQ(contours->first->data, open);
    }
    EXPECT_EQ(before, LiveCounts{});
}

// --- Areas and orientation -----------------------------------------------------------------

struct AreaCase {
    std::string name;
    // Builds a new list on each call, and the caller takes it over.
    GK_LIST* (*make)();
    // The area when the loop runs counter-clockwise, so it is positive. The test expects its
    // negative after reversing.
    double area;
    // Zero or less means that no length is given, and the length check is then skipped, as for the
    // ellipse.
    double length;
};

GK_LIST* l_shape()
{
    // A foot of 4 by 1 and an upright of 1 by 2 give area 6. The sides 4 + 1 + 3 + 2 + 1 + 3 give
    // length 14.
    return polygon_curves({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}});
}

GK_LIST* two_arcs()
{
    GK_LIST* l = gk_list_new();
    // One circle is enough: chaining splits it into the two half arcs.
    gk_list_append(l, circle(-2, 1, 3));
    return l;
}

// Half disc: a chord and an arc of bulge 1 closing it counter-clockwise.
GK_LIST* half_disc()
{
    GK_LIST* l = gk_list_new();
    const GK_POINT a{-1, 0}, b{1, 0};
    gk_list_append(l, gk_line_new(&a, &b));
    // The arc starts where the chord ends, at (1, 0), and returns over the top to (-1, 0). With
    // bulge 1 and radius 1 this gives area pi / 2 and length 2 + pi.
    gk_list_append(l, gk_arc_new_bulge(&b, &a, 1.0));
    return l;
}

GK_LIST* ellipse_loop()
{
    GK_LIST* l = gk_list_new();
    const GK_POINT c{1, 2};
    // Turning the ellipse changes neither its area, 3 * 2 * pi, nor its length, for which there is
    // no simple formula.
    gk_list_append(l, gk_ellipse_new(&c, 3, 2, 0.4));
    return l;
}

GK_LIST* spline_square()
{
    // Four straight cubic splines (control points on the lines) round a square.
    GK_LIST* l = gk_list_new();
    const std::vector<GK_POINT> sq = square(0, 0, 3);
    for (int i = 0; i < 4; ++i) {
        const GK_POINT& a = sq[i];
        const GK_POINT& b = sq[(i + 1) % 4];
        GK_POINT pts[4];
        for (int k = 0; k < 4; ++k)
            pts[k] = GK_POINT{a.x + (b.x - a.x) * k / 3.0, a.y + (b.y - a.y) * k / 3.0};
        // The control points sit at 0, 1/3, 2/3 and 1 of the side, so the spline runs along the
        // straight line and the loop keeps the square's area 9 and length 12.
        gk_list_append(l, gk_spline_new_control(pts, 4));
    }
    return l;
}

// GoogleTest finds this overload through the type's namespace and prints the name instead of the
// raw bytes.
void PrintTo(const AreaCase& k, std::ostream* os)
{
    *os << k.name;
}

class GkContourArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(GkContourArea, AreaLengthAndOrientationBothWays)
{
    const AreaCase& k = GetParam();
    CurveList curves(k.make());
    // The curves go through nesting and not just chaining, so the outer loop comes out
    // counter-clockwise whichever way the curves were drawn.
    SetList sets(gk_contours_from_curve_list(curves.get(), nullptr, 1e-9, nullptr));
    ASSERT_EQ(sets->count, 1);
    GK_CONTOUR* c = set_contour(list_set(sets.get(), 0), 0);
    EXPECT_EQ(c->closed, 1);
    EXPECT_NEAR(gk_contour_area(c), k.area, 1e-7);
    EXPECT_EQ(gk_contour_orientation(c), GK_ORIENT_CCW);
    if (k.length > 0) {
        EXPECT_NEAR(gk_contour_length_between(c, nullptr, nullptr), k.length, 1e-7);
    }
    gk_contour_reverse(c);
    EXPECT_NEAR(gk_contour_area(c), -k.area, 1e-7);
    EXPECT_EQ(gk_contour_orientation(c), GK_ORIENT_CW);
    // The result tells whether the contour had to be turned: true for the reversed loop, false on
    // the second call, when it already runs counter-clockwise.
    EXPECT_TRUE(gk_contour_set_orientation(c, true));
    EXPECT_FALSE(gk_contour_set_orientation(c, true));
    EXPECT_NEAR(gk_contour_area(c), k.area, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GkContourArea,
    ::testing::Values(AreaCase{"polygon", l_shape, 6.0, 14.0},
                      AreaCase{"circle_of_two_arcs", two_arcs, 9 * kPi, 6 * kPi},
                      AreaCase{"half_disc", half_disc, kPi / 2, 2 + kPi},
                      AreaCase{"ellipse", ellipse_loop, 6 * kPi, -1},
                      AreaCase{"spline_loop", spline_square, 9.0, 12.0}),
    [](const auto& info) { return info.param.name; });

TEST(GkContourArea, OpenOrFlatContoursHaveNoOrientation)
{
    Contour open(polygon_contour({{0, 0}, {4, 0}, {4, 4}}, false));
    EXPECT_EQ(gk_contour_orientation(open.get()), GK_ORIENT_NONE);
    // An open contour encloses nothing and cannot be oriented, so the request changes nothing and
    // returns false.
    EXPECT_FALSE(gk_contour_set_orientation(open.get(), false));
    // Two points closed into a loop give a line there and back: closed, but with area zero.
    Contour flat(polygon_contour({{0, 0}, {4, 0}}));
    EXPECT_EQ(gk_contour_orientation(flat.get()), GK_ORIENT_NONE);
}

TEST(GkContourArea, AreaDoesNotDependOnWhereTheShapeLies)
{
    Contour near(polygon_contour(square(0, 0, 2)));
    Contour far(polygon_contour(square(1e5, -3e5, 2)));
    EXPECT_NEAR(gk_contour_area(near.get()), gk_contour_area(far.get()), 1e-6);
}

// --- Lengths, rightmost and nearest points --------------------------------------------------

TEST(GkContourLength, BetweenLocationsAndRoundTheCorner)
{
    Contour c(polygon_contour(square(0, 0, 10)));
    const GK_LOCATION a{edge_n(c.get(), 0), {0.5, 1}};  // (5, 0)
    const GK_LOCATION b{edge_n(c.get(), 2), {0.2, 1}};  // (8, 10)
    // From (5, 0) it is 5 to the corner, 10 up the side and 2 back along the top.
    EXPECT_NEAR(gk_contour_length_between(c.get(), &a, &b), 5 + 10 + 2, 1e-9);
    // The way always runs forwards and passes the joint, so this is the rest of the loop: 17 + 23
    // = 40, the perimeter.
    EXPECT_NEAR(gk_contour_length_between(c.get(), &b, &a), 8 + 10 + 5, 1e-9);
    // A null first location stands for the contour's start and a null second one for its end.
    EXPECT_NEAR(gk_contour_length_between(c.get(), nullptr, &a), 5, 1e-9);
    EXPECT_NEAR(gk_contour_length_between(c.get(), &a, nullptr), 35, 1e-9);
    const GK_LOCATION a2{edge_n(c.get(), 0), {0.7, 1}};
    EXPECT_NEAR(gk_contour_length_between(c.get(), &a, &a2), 2, 1e-9);
    // On one edge with the target behind the start, the way goes round the whole loop: 40 - 2 =
    // 38.
    EXPECT_NEAR(gk_contour_length_between(c.get(), &a2, &a), 38, 1e-9);

    Contour open(polygon_contour(square(0, 0, 10), false));
    const GK_LOCATION o1{edge_n(open.get(), 2), {0.5, 1}};
    const GK_LOCATION o0{edge_n(open.get(), 0), {0.5, 1}};
    // An open contour has no way round from its end to its start, so going backwards is reported
    // by a negative value.
    EXPECT_LT(gk_contour_length_between(open.get(), &o1, &o0), 0.0);
}

TEST(GkContourRightmost, ArcReachesPastItsEnds)
{
    // Half disc bulging to the right: chord on x = 0 from (0, 2) down to (0, -2)
    // would be clockwise, so the arc runs up from (0, -2) to (0, 2) on the right.
    CurveList list(gk_list_new());
    const GK_POINT lo{0, -2}, hi{0, 2};
    gk_list_append(list.get(), gk_arc_new_bulge(&lo, &hi, 1.0));
    gk_list_append(list.get(), gk_line_new(&hi, &lo));
    ContourList chains(gk_contour_chain_list(list.get(), nullptr, 1e-9));
    GK_CONTOUR* c = static_cast<GK_CONTOUR*>(chains->first->data);
    GK_LOCATION where{};
    EXPECT_NEAR(gk_contour_rightmost(c, &where), 2.0, 1e-9);
    ASSERT_TRUE(where.edge);
    EXPECT_EQ(where.edge->curve->tag, GK_TAG_ARC);
    GK_POINT p{};
    ASSERT_TRUE(gk_edge_point_at(where.edge, &where.position, &p));
    EXPECT_NEAR(p.x, 2.0, 1e-9);
    // Near the rightmost point x hardly changes with y: an error of 1e-6 in y moves x by only
    // 2.5e-13 on this circle of radius 2. Hence y gets a looser tolerance than x.
    EXPECT_NEAR(p.y, 0.0, 1e-6);
}

TEST(GkContourRightmost, EllipseAndPolygon)
{
    Contour poly(polygon_contour({{0, 0}, {5, 1}, {3, 4}}));
    GK_LOCATION where{};
    EXPECT_DOUBLE_EQ(gk_contour_rightmost(poly.get(), &where), 5.0);
    // Edges 0 and 1 meet at (5, 1) and reach equally far; the earlier one is reported.
    EXPECT_EQ(where.edge, edge_n(poly.get(), 0));

    CurveList curves(ellipse_loop());
    ContourList chains(gk_contour_chain_list(curves.get(), nullptr, 1e-9));
    GK_CONTOUR* c = static_cast<GK_CONTOUR*>(chains->first->data);
    // x extent of an ellipse with semi-axes 3, 2 turned by 0.4 about (1, 2).
    const double ca = std::cos(0.4), sa = std::sin(0.4);
    const double reach = std::sqrt(9 * ca * ca + 4 * sa * sa);
    // With the angle 0.4 the reach is about 2.871, so the result is about 3.871. The location may
    // be null when only the value is wanted.
    EXPECT_NEAR(gk_contour_rightmost(c, nullptr), 1 + reach, 1e-9);
}

TEST(GkContourNearest, FootOnEdgeOrCorner)
{
    Contour c(polygon_contour(square(0, 0, 10)));
    GK_LOCATION where{};
    GK_POINT foot{};
    const GK_POINT p{4, -3};
    ASSERT_TRUE(gk_contour_nearest_point(c.get(), &p, false, &where, &foot));
    EXPECT_EQ(where.edge, edge_n(c.get(), 0));
    EXPECT_NEAR(foot.x, 4, 1e-12);
    EXPECT_NEAR(foot.y, 0, 1e-12);

    const GK_POINT q{12, 13};
    // From (12, 13) the perpendiculars to the sides fall outside the square, so the nearest point
    // is the corner (10, 10).
    ASSERT_TRUE(gk_contour_nearest_point(c.get(), &q, true, &where, &foot));
    EXPECT_NEAR(foot.x, 10, 1e-12);
    EXPECT_NEAR(foot.y, 10, 1e-12);
}

// --- Point classification ------------------------------------------------------------------

struct ClassCase {
    std::string name;
    GK_LIST* (*make)();
    GK_POINT point;
    // The answer for the loop run counter-clockwise. The test derives the answer for the reversed
    // loop from it.
    int32_t expected;
};

GK_LIST* square10()
{
    return polygon_curves(square(0, 0, 10));
}

GK_LIST* diamond()
{
    // Two vertices lie at height 0, so a horizontal ray from (-5, 0) passes exactly through both.
    return polygon_curves({{0, -2}, {2, 0}, {0, 2}, {-2, 0}});
}

GK_LIST* triangle_apex_right()
{
    // The apex (4, 2) is level with the points tested. Two edges meet there, and a ray that
    // counted it wrongly would take (-1, 2) for inside.
    return polygon_curves({{0, 0}, {4, 2}, {0, 4}});
}

GK_LIST* circle3()
{
    GK_LIST* l = gk_list_new();
    // The halves join on the x axis, which is why (-3, 0) is tested as a joint as well as a plain
    // point on an arc.
    gk_list_append(l, circle(0, 0, 3));
    return l;
}

// Tips are at (10, 4), (6, 4) and (2, 4), notches at (8, 2), (4, 2) and (0, 2). The point (5, 3.9)
// lies between two teeth: the edge from (6, 4) to (4, 2) is only at height 3 there.
GK_LIST* comb()
{
    // Teeth pointing up: rays at tooth-tip height pass through several vertices.
    return polygon_curves({{0, 0}, {10, 0}, {10, 4}, {8, 2}, {6, 4}, {4, 2}, {2, 4}, {0, 2}});
}

void PrintTo(const ClassCase& k, std::ostream* os)
{
    *os << k.name << " (" << k.point.x << ", " << k.point.y << ")";
}

class GkContourClassify : public ::testing::TestWithParam<ClassCase> {};

TEST_P(GkContourClassify, CounterClockwiseAndAsHole)
{
    const ClassCase& k = GetParam();
    CurveList curves(k.make());
    SetList sets(gk_contours_from_curve_list(curves.get(), nullptr, 1e-9, nullptr));
    ASSERT_EQ(sets->count, 1);
    GK_CONTOUR* c = set_contour(list_set(sets.get(), 0), 0);
    EXPECT_EQ(gk_contour_classify_point(c, &k.point), k.expected);
    // As a hole the material is outside the loop: inside and outside swap.
    gk_contour_reverse(c);
    // A point on the boundary is on it in either direction, so only the other two answers change
    // places.
    const int32_t swapped = k.expected == GK_POINT_INSIDE    ? GK_POINT_OUTSIDE
                            : k.expected == GK_POINT_OUTSIDE ? GK_POINT_INSIDE
                                                             : k.expected;
    EXPECT_EQ(gk_contour_classify_point(c, &k.point), swapped);
}

// Most of the outside points lie level with a vertex, a side or the top of an arc, where a ray
// touches the outline without crossing it or meets two edges at once. The point (2.5, 2.5) is
// inside the circle's box but 3.54 from its centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, GkContourClassify,
    ::testing::Values(
        ClassCase{"square_inside", square10, {5, 5}, GK_POINT_INSIDE},
        ClassCase{"square_outside_left", square10, {-5, 5}, GK_POINT_OUTSIDE},
        ClassCase{"square_outside_right", square10, {15, 5}, GK_POINT_OUTSIDE},
        ClassCase{"square_on_edge", square10, {10, 3}, GK_POINT_ON},
        ClassCase{"square_on_vertex", square10, {10, 10}, GK_POINT_ON},
        ClassCase{"square_ray_along_bottom_edge", square10, {-3, 0}, GK_POINT_OUTSIDE},
        ClassCase{"square_left_at_top_height", square10, {-1, 10}, GK_POINT_OUTSIDE},
        ClassCase{"diamond_ray_through_vertex", diamond, {-1, 0}, GK_POINT_INSIDE},
        ClassCase{"diamond_ray_through_two_vertices", diamond, {-5, 0}, GK_POINT_OUTSIDE},
        ClassCase{"diamond_on_vertex", diamond, {2, 0}, GK_POINT_ON},
        ClassCase{"triangle_left_of_apex", triangle_apex_right, {-1, 2}, GK_POINT_OUTSIDE},
        ClassCase{"triangle_inside_apex_height", triangle_apex_right, {1, 2}, GK_POINT_INSIDE},
        ClassCase{"comb_between_teeth", comb, {5, 3.9}, GK_POINT_OUTSIDE},
        ClassCase{"comb_tooth_tip_height", comb, {-1, 4}, GK_POINT_OUTSIDE},
        ClassCase{"comb_notch_height", comb, {-1, 2}, GK_POINT_OUTSIDE},
        ClassCase{"comb_inside_notch_height", comb, {1, 2}, GK_POINT_INSIDE},
        ClassCase{"circle_centre", circle3, {0, 0}, GK_POINT_INSIDE},
        ClassCase{"circle_on_arc", circle3, {3 * std::cos(1.0), 3 * std::sin(1.0)}, GK_POINT_ON},
        ClassCase{"circle_on_joint", circle3, {-3, 0}, GK_POINT_ON},
        ClassCase{"circle_outside", circle3, {2.5, 2.5}, GK_POINT_OUTSIDE},
        ClassCase{"circle_tangent_ray", circle3, {-5, 3}, GK_POINT_OUTSIDE},
        ClassCase{"circle_inside_near_top", circle3, {0, 2.999}, GK_POINT_INSIDE},
        ClassCase{"ellipse_inside", ellipse_loop, {1, 2}, GK_POINT_INSIDE},
        ClassCase{"ellipse_outside", ellipse_loop, {-3, 2}, GK_POINT_OUTSIDE},
        ClassCase{"spline_square_inside", spline_square, {1.5, 1.5}, GK_POINT_INSIDE},
        ClassCase{"spline_square_ray_through_corner", spline_square, {-1, 3}, GK_POINT_OUTSIDE},
        ClassCase{"spline_square_on_side", spline_square, {3, 1}, GK_POINT_ON}),
    [](const auto& info) { return info.param.name; });

TEST(GkContourClassify, WorksAtTheEntityOffsetScale)
{
    // These settings are global, so they are read first and put back at the end. The checks in
    // between are EXPECTs, which do not leave the function, so the restoring lines are reached.
    const double factor = gk_get_tolerance_factor();
    const double scale = gk_get_unit_scale();
    gk_set_tolerance_factor(10);
    gk_set_unit_scale(1e-6);
    {
        Contour c(polygon_contour({{0, -2}, {2, 0}, {0, 2}, {-2, 0}}));
        // The side through this point is x + y = 2, so the point is about 7e-7 off it and must
        // count as on the contour under this tolerance.
        const GK_POINT on{1.000001, 1.0};
        const GK_POINT in{-1, 0};
        const GK_POINT out{-3, 0};
        EXPECT_EQ(gk_contour_classify_point(c.get(), &on), GK_POINT_ON);
        EXPECT_EQ(gk_contour_classify_point(c.get(), &in), GK_POINT_INSIDE);
        EXPECT_EQ(gk_contour_classify_point(c.get(), &out), GK_POINT_OUTSIDE);
    }
    gk_set_tolerance_factor(factor);
    gk_set_unit_scale(scale);
}

}  // namespace

namespace {

// --- A free-form spline loop against its dense polygon -----------------------------------

std::vector<GK_POINT> dense_points(const GK_CURVE* c, int n)
{
    std::vector<GK_POINT> pts;
    for (int i = 0; i < n; ++i) {
        // The parameter runs evenly from the curve's start towards its end. As i stays below n the
        // end itself is left out, since on a closed loop it would repeat the first point.
        GK_PARAM p{c->start.t + (c->end.t - c->start.t) * i / n, c->start.span};
        // The span taken from the start need not fit the new t, so it is brought into line before
        // the point is evaluated.
        gk_curve_param_span(c, &p);
        GK_POINT q{};
        gk_curve_point_at(c, &p, &q);
        pts.push_back(q);
    }
    return pts;
}

// Even-odd test: each edge that crosses the horizontal ray to the right of q flips the answer. The
// distance handed back is to the nearest vertex, not the nearest edge, which is close enough only
// while the vertices are dense.
bool polygon_inside(const std::vector<GK_POINT>& p, const GK_POINT& q, double* nearest)
{
    bool inside = false;
    *nearest = HUGE_VAL;
    // Here j trails i by one and starts at the last vertex, so the closing edge is included.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const GK_POINT& a = p[i];
        const GK_POINT& b = p[j];
        // The height test comes first and lets through only edges whose ends lie on different
        // sides of the ray, so the division by b.y - a.y cannot be by zero. A vertex level with q
        // counts as below, so it is not counted for both of its edges.
        if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
        *nearest = std::min(*nearest, std::hypot(a.x - q.x, a.y - q.y));
    }
    return inside;
}

TEST(GkContourSplineLoop, AreaAndClassificationAgreeWithTheDensePolygon)
{
    const GK_POINT through[6] = {{0, 0}, {5, -1}, {8, 2}, {6, 6}, {2, 5}, {-1, 3}};
    CurveList curves(gk_list_new());
    GK_CURVE* loop = gk_spline_new_interpolated(through, 6, 0);
    ASSERT_TRUE(loop);
    // Sampled before the loop is handed to the list, since nesting takes the curve over. The same
    // points later serve as samples lying on the contour.
    const std::vector<GK_POINT> poly = dense_points(loop, 4000);
    gk_list_append(curves.get(), loop);
    SetList sets(gk_contours_from_curve_list(curves.get(), nullptr, 1e-9, nullptr));
    ASSERT_EQ(sets->count, 1);
    GK_CONTOUR* c = set_contour(list_set(sets.get(), 0), 0);
    // The signed sum depends on which way the spline runs, while the outer contour's area is
    // positive, hence the absolute value.
    EXPECT_NEAR(gk_contour_area(c), std::fabs(shoelace(poly)), 1e-3);

    int checked = 0;
    for (double y = -2.0; y <= 7.0; y += 0.37) {
        for (double x = -2.0; x <= 9.0; x += 0.41) {
            const GK_POINT q{x, y};
            double nearest = 0.0;
            const bool inside = polygon_inside(poly, q, &nearest);
            // Close to the outline the polygon and the true curve may disagree about a point, so
            // the grid points near a vertex are left out.
            if (nearest < 0.05)
                continue;
            ++checked;
            EXPECT_EQ(gk_contour_classify_point(c, &q), inside ? GK_POINT_INSIDE : GK_POINT_OUTSIDE)
                << x << ", " << y;
        }
    }
    // The grid has 25 * 27 = 675 points. This makes sure that the skipping above has left most of
    // them to be compared.
    EXPECT_GT(checked, 400);
    // Points on the curve itself, away from its joint.
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(gk_contour_classify_point(c, &poly[i * 450]), GK_POINT_ON) << i;
}

}  // namespace
