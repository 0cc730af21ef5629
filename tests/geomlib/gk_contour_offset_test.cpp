/*
 * Offsets known shapes and checks what comes back: exact areas where a formula exists, otherwise
 * sampled distances to the input, orientation, closure and edge kinds. Most tests build a contour,
 * hand it to the offset call and hold input and result in small owning structs that free them when
 * the scope ends. Others drive single stages directly, such as corner classification, edge
 * copying, splitting into pieces, crossing records, span collection and assembly. The first
 * fixture sets process-wide tolerance values and compares live edge and curve counts around each
 * test. The parameterised fixture at the end repeats harder shapes at two unit scales and uses
 * GEOS as an independent reference for areas.
 */
#include "geomlib/gk_contour_offset.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_crossing_prune.h"
#include "geomlib/gk_crossing_search.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_kept_spans.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_offset_trim.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_set_trim.h"
#include "geomlib/gk_tolerance.h"

#include "gk_contour_test_util.h"
#include "gk_geos_oracle.h"
#include "gk_rib_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The library values the drawing engine offsets with.
class ContourOffsetTest : public ::testing::Test {
protected:
    // Remembers the global factor and scale before overwriting them, then takes the live counts as
    // a baseline. The counts must be read before the test body builds anything, or its own objects
    // would hide in the baseline.
    void SetUp() override
    {
        m_factor = gk_get_tolerance_factor();
        m_scale = gk_get_unit_scale();
        gk_set_tolerance_factor(10.0);
        gk_set_unit_scale(1e-6);
        m_edges = gk_edge_live_count();
        m_curves = gk_curve_live_count();
    }
    // Runs after the test body has returned, so the owning structs declared there have already
    // freed their contours. EXPECT rather than ASSERT matters here: a leak is reported, yet the
    // function goes on and still restores the global values for later tests.
    void TearDown() override
    {
        EXPECT_EQ(m_edges, gk_edge_live_count()) << "edges leaked";
        EXPECT_EQ(m_curves, gk_curve_live_count()) << "curves leaked";
        gk_set_tolerance_factor(m_factor);
        gk_set_unit_scale(m_scale);
    }

private:
    double m_factor = 0.0;
    double m_scale = 0.0;
    int32_t m_edges = 0;
    int32_t m_curves = 0;
};

using P = GK_POINT;
using gk_test::polygon_contour;
using gk_test::shoelace;
using gk_test::square;

// Turns a counter-clockwise ring into a clockwise one. The start moves too: the former last vertex
// comes first, so edge indices differ from those of the original ring.
std::vector<P> reversed(std::vector<P> pts)
{
    return {pts.rbegin(), pts.rend()};
}

// Counter-clockwise w x h rectangle at the origin with corners of radius r.
GK_CONTOUR* rounded_rectangle(double w, double h, double r)
{
    // The eight edges are appended in travel order, and each must start where the one before ends.
    // With w 10, h 6 and r 1 the bottom line ends at (9, 0), and the first arc, round (9, 1) from
    // -90 degrees, runs from there to (10, 1). A radius of half the shorter side or more would
    // leave sides of zero or reversed length.
    GK_LIST* edges = gk_list_new();
    auto line = [&](double x0, double y0, double x1, double y1) {
        const GK_POINT a{x0, y0}, b{x1, y1};
        // The last argument 1 runs the edge along its curve; ReversedEdgesOffsetAlike passes -1 to
        // run it backwards.
        gk_list_append(edges, gk_edge_new(nullptr, gk_line_new(&a, &b), 1));
    };
    auto arc = [&](double cx, double cy, double start) {
        const GK_POINT c{cx, cy};
        gk_list_append(edges, gk_edge_new(nullptr, gk_arc_new(&c, r, start, kPi / 2, 1), 1));
    };
    line(r, 0, w - r, 0);
    arc(w - r, r, -kPi / 2);
    line(w, r, w, h - r);
    arc(w - r, h - r, 0);
    line(w - r, h, r, h);
    arc(r, h - r, kPi / 2);
    line(0, h - r, 0, r);
    arc(r, r, kPi);
    return gk_contour_new(nullptr, edges);
}

// A circle of two half arcs, counter-clockwise.
GK_CONTOUR* circle(double r)
{
    // Both arcs sweep half a turn, from (r, 0) to (-r, 0) and back, so the closed contour has two
    // tangent joints and no corner. The tests therefore expect two arcs in an offset circle, not
    // one.
    GK_LIST* edges = gk_list_new();
    const GK_POINT c{0, 0};
    gk_list_append(edges, gk_edge_new(nullptr, gk_arc_new(&c, r, 0, kPi, 1), 1));
    gk_list_append(edges, gk_edge_new(nullptr, gk_arc_new(&c, r, kPi, kPi, 1), 1));
    return gk_contour_new(nullptr, edges);
}

// Owns a result list together with its contours. Copying an instance would free the list twice, so
// the tests build it in place and pass it nowhere by value. The results' origin pointers refer to
// the input, which is why the input's owner is declared first and destroyed last.
struct Results {
    GK_LIST* list = nullptr;
    ~Results() { gk_list_free(list, gk_contour_free); }
    // A null list counts as -1, so an expected count of 0 is met by an empty result but not by a
    // failed call.
    int32_t count() const { return list ? list->count : -1; }
    // Walks i links from the head without a bounds check, so the count has to be asserted before
    // this is called.
    GK_CONTOUR* at(int i) const
    {
        const GK_NODE* n = list->first;
        while (i-- > 0)
            n = n->next;
        return static_cast<GK_CONTOUR*>(n->data);
    }
};

// The same ownership for a list of contour sets. It needs its own type because the elements must
// be released with gk_contour_set_free, which takes the place of gk_contour_free.
struct Sets {
    GK_LIST* list = nullptr;
    ~Sets() { gk_list_free(list, gk_contour_set_free); }
    int32_t count() const { return list ? list->count : -1; }
    GK_CONTOUR_SET* at(int i) const
    {
        const GK_NODE* n = list->first;
        while (i-- > 0)
            n = n->next;
        return static_cast<GK_CONTOUR_SET*>(n->data);
    }
};

// Frees a single input contour at the end of the scope, also when an ASSERT leaves the test early.
struct Owned {
    GK_CONTOUR* c;
    ~Owned() { gk_contour_free(c); }
};

int count_tag(const GK_CONTOUR* c, int32_t tag)
{
    int k = 0;
    // The comparison yields 0 or 1, so adding it up counts the matching edges.
    for (GK_NODE* n = c->edges->first; n; n = n->next)
        k += static_cast<GK_EDGE*>(n->data)->curve->tag == tag;
    return k;
}

// The modulo joins the last point to the first, so the closing side is included: the square of
// side 10 gives 40. For an open path it would count a segment that is not there.
double perimeter(const std::vector<P>& pts)
{
    double p = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const P& a = pts[i];
        const P& b = pts[(i + 1) % pts.size()];
        p += std::hypot(b.x - a.x, b.y - a.y);
    }
    return p;
}

// Largest deviation of |distance to the input| from |d| over sample
// points of every result edge (end caps included).
double worst_distance_error(GK_CONTOUR* input, const GK_CONTOUR* result, double d)
{
    // Takes nine points per edge, both ends included, at equal steps of the curve parameter, and
    // measures from each to its nearest point on the input. The distance has no sign, so d may be
    // passed with either sign; the side of the offset has to be checked through area, box or
    // orientation.
    double worst = 0.0;
    for (GK_NODE* n = result->edges->first; n; n = n->next) {
        const auto* e = static_cast<GK_EDGE*>(n->data);
        for (int k = 0; k <= 8; ++k) {
            const double t = e->curve->start.t + (e->curve->end.t - e->curve->start.t) * k / 8;
            GK_PARAM pos{t, 0};
            // A position is a parameter plus a span number. A line has the single span 1, while
            // for other curves the span is the whole part of t, so t = 2.75 lies in span 2.
            if (e->curve->tag == GK_TAG_LINE)
                pos.span = 1;
            else
                pos.span = static_cast<int32_t>(t);
            GK_POINT p{}, foot{};
            // EXPECT is needed here because ASSERT returns without a value and so does not compile
            // in a function that returns a double.
            EXPECT_TRUE(gk_edge_point_at(e, &pos, &p));
            EXPECT_TRUE(gk_contour_nearest_point(input, &p, true, nullptr, &foot));
            worst = std::max(worst, std::fabs(std::hypot(p.x - foot.x, p.y - foot.y) - std::fabs(d)));
        }
    }
    return worst;
}

// Every consecutive pair of edges meets, and the last meets the first.
bool edges_connected(const GK_CONTOUR* c, double e)
{
    // Compares the end of each edge with the start of the next and wraps from the last to the
    // first. An open contour would fail on that final pair, so the tests call this just for
    // results they expect to be closed. Both points are taken in travel direction, not in the
    // curve's stored direction.
    for (GK_NODE* n = c->edges->first; n; n = n->next) {
        const auto* a = static_cast<GK_EDGE*>(n->data);
        const auto* b = static_cast<GK_EDGE*>(n->next ? n->next->data : c->edges->first->data);
        GK_POINT pa{}, pb{};
        gk_edge_end_point(a, &pa);
        gk_edge_start_point(b, &pb);
        if (std::hypot(pa.x - pb.x, pa.y - pb.y) > e)
            return false;
    }
    return true;
}

// --- The square of the examples ---------------------------------------------------------

TEST_F(ContourOffsetTest, SquareGrowsWithQuarterArcs)
{
    // The square runs counter-clockwise, so a positive distance moves to the right of travel,
    // which is outwards. Each side moves out by 1 and each corner is filled by a quarter circle of
    // radius 1 round the old vertex.
    Owned sq{polygon_contour(square(0, 0, 10))};
    Results r{gk_contour_offset(sq.c, 1.0, nullptr, nullptr)};
    ASSERT_EQ(1, r.count());
    GK_CONTOUR* c = r.at(0);
    EXPECT_TRUE(c->closed);
    EXPECT_EQ(4, count_tag(c, GK_TAG_LINE));
    ASSERT_EQ(4, count_tag(c, GK_TAG_ARC));
    for (GK_NODE* n = c->edges->first; n; n = n->next) {
        GK_CURVE* curve = static_cast<GK_EDGE*>(n->data)->curve;
        if (curve->tag != GK_TAG_ARC)
            continue;
        double radius = 0.0, sweep = 0.0;
        ASSERT_TRUE(gk_arc_get_radius(curve, &radius));
        ASSERT_TRUE(gk_arc_get_sweep(curve, &sweep));
        EXPECT_NEAR(1.0, radius, 1e-9);
        EXPECT_NEAR(kPi / 2, sweep, 1e-9);
    }
    // The old area of 100, four strips of 10 x 1 along the sides, and four quarter circles that
    // add up to one circle of radius 1: about 143.14.
    EXPECT_NEAR(100.0 + 40.0 + kPi, gk_contour_area(c), 1e-6);
    EXPECT_EQ(sq.c, c->origin);
    // Offset lines stem from the input's edges; rounding arcs from nothing.
    for (GK_NODE* n = c->edges->first; n; n = n->next) {
        const auto* e = static_cast<GK_EDGE*>(n->data);
        if (e->curve->tag == GK_TAG_ARC)
            EXPECT_EQ(nullptr, e->origin);
        else
            EXPECT_NE(nullptr, gk_list_find(sq.c->edges, e->origin));
    }
    EXPECT_TRUE(edges_connected(c, 1e-6));
}

TEST_F(ContourOffsetTest, SquareShrinksWithSharpCornersInItsOwnDirection)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    // Inwards the neighbouring offset lines cross each other at the corners, so they are cut at
    // the crossing and need no arc: the sides run from 1 to 9 and enclose 8 x 8 = 64.
    Results r{gk_contour_offset(sq.c, -1.0, nullptr, nullptr)};
    ASSERT_EQ(1, r.count());
    GK_CONTOUR* c = r.at(0);
    EXPECT_TRUE(c->closed);
    EXPECT_EQ(0, count_tag(c, GK_TAG_ARC));
    EXPECT_EQ(4, count_tag(c, GK_TAG_LINE));
    EXPECT_NEAR(64.0, gk_contour_area(c), 1e-6);  // counter-clockwise like the input
    // The area alone would also fit an 8 x 8 square in another place; the box pins its position.
    GK_BOX box = c->box;
    EXPECT_NEAR(1.0, box.xmin, 1e-6);
    EXPECT_NEAR(9.0, box.xmax, 1e-6);
    EXPECT_NEAR(1.0, box.ymin, 1e-6);
    EXPECT_NEAR(9.0, box.ymax, 1e-6);
}

TEST_F(ContourOffsetTest, ClockwiseInputKeepsItsDirectionOnNegativeOffset)
{
    // Clockwise: a negative offset moves left of travel, i.e. outwards.
    Owned sq{polygon_contour(reversed(square(0, 0, 10)))};
    Results r{gk_contour_offset(sq.c, -1.0, nullptr, nullptr)};
    ASSERT_EQ(1, r.count());
    EXPECT_EQ(GK_ORIENT_CW, gk_contour_orientation(r.at(0)));
    // The area is signed, so a clockwise result counts negative. Its size is that of the grown
    // counter-clockwise square, 100 + 40 + pi.
    EXPECT_NEAR(-(140.0 + kPi), gk_contour_area(r.at(0)), 1e-6);
}

TEST_F(ContourOffsetTest, OffsetWithinToleranceIsACopy)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    // Covers zero, a value within the tolerance and its exact negative limit, which still counts
    // as no offset.
    for (double d : {0.0, 0.5 * gk_get_tolerance(), -gk_get_tolerance()}) {
        SCOPED_TRACE(d);
        Results r{gk_contour_offset(sq.c, d, nullptr, nullptr)};
        ASSERT_EQ(1, r.count());
        // The copy has to be a separate object because the caller frees input and result
        // independently. Its origin still leads back to the input.
        EXPECT_NE(sq.c, r.at(0));
        EXPECT_EQ(sq.c, r.at(0)->origin);
        EXPECT_NEAR(100.0, gk_contour_area(r.at(0)), 1e-9);
    }
}

TEST_F(ContourOffsetTest, ResultsAreAppendedToTheGivenList)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    // The call returns the very list it was given, so this struct remains its single owner. Both
    // calls add to it: one grown and one shrunk contour make two.
    Results r{gk_list_new()};
    ASSERT_EQ(r.list, gk_contour_offset(sq.c, 1.0, nullptr, r.list));
    ASSERT_EQ(r.list, gk_contour_offset(sq.c, -1.0, nullptr, r.list));
    EXPECT_EQ(2, r.count());
}

// --- Invariants -------------------------------------------------------------------------

struct ConvexCase {
    // One polygon with the distance to offset it by. The points are listed counter-clockwise, so a
    // positive d grows the shape and a negative one shrinks it.
    const char* name;
    std::vector<P> pts;
    double d;
};

TEST_F(ContourOffsetTest, ConvexPolygonsGrowByPerimeterAndCircle)
{
    // The sliver is the hard case: its sharp tip is about 0.3 degrees wide, so the rounding arc
    // there sweeps almost half a turn.
    const std::vector<ConvexCase> cases = {
        {"triangle", {{0, 0}, {10, 0}, {3, 7}}, 1.5},
        {"pentagon", {{0, 0}, {4, -1}, {7, 2}, {4, 6}, {-1, 4}}, 0.75},
        {"rectangle", {{-5, -2}, {5, -2}, {5, 2}, {-5, 2}}, 3.0},
        {"thin sliver", {{0, 0}, {20, 0}, {20, 0.1}}, 2.0},
    };
    for (const ConvexCase& k : cases) {
        SCOPED_TRACE(k.name);
        Owned c{polygon_contour(k.pts)};
        Results r{gk_contour_offset(c.c, k.d, nullptr, nullptr)};
        ASSERT_EQ(1, r.count());
        // For a convex polygon each side adds a strip of its length times d, and the corner arcs
        // together turn through one full circle. The 10 x 4 rectangle at 3 gives 40 + 28 * 3 + 9 *
        // pi, about 152.27. The formula does not hold once there is a concave corner or a negative
        // d.
        const double expected = shoelace(k.pts) + perimeter(k.pts) * k.d + kPi * k.d * k.d;
        EXPECT_NEAR(expected, gk_contour_area(r.at(0)), 1e-6 * expected);
        EXPECT_TRUE(r.at(0)->closed);
        EXPECT_TRUE(edges_connected(r.at(0), 1e-6));
        EXPECT_LT(worst_distance_error(c.c, r.at(0), k.d), 1e-6);
    }
}

// Shapes with concave corners, or shrunk ones, where the perimeter formula no longer applies. They
// are held to general properties: one closed loop, edges that meet, samples at the right distance
// and an unchanged direction.
TEST_F(ContourOffsetTest, InwardOffsetsStayAtTheDistance)
{
    const std::vector<ConvexCase> cases = {
        {"L shape in", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, -1.0},
        {"L shape out", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 1.0},
        {"pentagon in", {{0, 0}, {4, -1}, {7, 2}, {4, 6}, {-1, 4}}, -1.0},
        {"arrow out", {{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}}, 0.5},
    };
    for (const ConvexCase& k : cases) {
        SCOPED_TRACE(k.name);
        Owned c{polygon_contour(k.pts)};
        Results r{gk_contour_offset(c.c, k.d, nullptr, nullptr)};
        ASSERT_EQ(1, r.count());
        EXPECT_TRUE(r.at(0)->closed);
        EXPECT_TRUE(edges_connected(r.at(0), 1e-6));
        EXPECT_LT(worst_distance_error(c.c, r.at(0), k.d), 1e-6);
        EXPECT_EQ(GK_ORIENT_CCW, gk_contour_orientation(r.at(0)));
    }
}

TEST_F(ContourOffsetTest, LShapeInwardAreaIsExact)
{
    // The L of arm width 4 shrunk by 1 is an L of arm width 2 (8 x 2 + 2 x 6)
    // with the square between its inner corner and the old one, less the
    // quarter circle round the old inner corner.
    Owned c{polygon_contour({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}})};
    Results r{gk_contour_offset(c.c, -1.0, nullptr, nullptr)};
    ASSERT_EQ(1, r.count());
    // In numbers 28 for the smaller L, plus the unit square from (3, 3) to (4, 4), less pi / 4.
    // The one arc runs round the concave vertex (4, 4) between (4, 3) and (3, 4); the five convex
    // corners stay sharp.
    EXPECT_NEAR(29.0 - kPi / 4, gk_contour_area(r.at(0)), 1e-6);
    EXPECT_EQ(1, count_tag(r.at(0), GK_TAG_ARC));
}

TEST_F(ContourOffsetTest, NarrowPartsSplitOrVanish)
{
    // Two 4 x 4 squares joined by a bar 1 wide and 4 long.
    Owned dumbbell{polygon_contour({{0, 0}, {4, 0}, {4, 1.5}, {8, 1.5}, {8, 0}, {12, 0}, {12, 4},
                            {8, 4}, {8, 2.5}, {4, 2.5}, {4, 4}, {0, 4}})};
    // The bar is 1 wide, so its middle lies 0.5 from the boundary and cannot survive 0.75, while
    // the squares are 2 from theirs at the centre.
    Results split{gk_contour_offset(dumbbell.c, -0.75, nullptr, nullptr)};
    ASSERT_EQ(2, split.count());
    for (int i = 0; i < 2; ++i) {
        // A 2.5 x 2.5 square with a small bump round the bar's corners.
        EXPECT_TRUE(split.at(i)->closed);
        EXPECT_GT(gk_contour_area(split.at(i)), 2.5 * 2.5);
        // The arcs of radius 0.75 round (4, 1.5) and (4, 2.5) meet at about (3.44, 2), 0.19 beyond
        // the straight side at x = 3.25. The bump between them adds about 0.06, well under the
        // limit of 0.2.
        EXPECT_LT(gk_contour_area(split.at(i)), 2.5 * 2.5 + 0.2);
        EXPECT_LT(worst_distance_error(dumbbell.c, split.at(i), 0.75), 1e-6);
    }
    Owned slot{polygon_contour({{0, 0}, {10, 0}, {10, 1}, {0, 1}})};
    // Nothing in a strip 1 high lies 0.75 from both long sides. The outcome is an empty list
    // rather than a null one, as the work succeeded and nothing was left.
    Results none{gk_contour_offset(slot.c, -0.75, nullptr, nullptr)};
    ASSERT_NE(nullptr, none.list);
    EXPECT_EQ(0, none.count());
}

TEST_F(ContourOffsetTest, OpenContourOffsetIsOneSided)
{
    // The end caps only take part in the trimming; the result runs along
    // the right side from the start's normal to the end's.
    struct Case {
        // The arc count tells on which side of the turn the offset runs, and the end point shows
        // that the result stops square to the end of the path, without a cap.
        const char* name;
        std::vector<P> pts;
        int arcs;
        P end;
    };
    // The offset lies to the right of travel. A left turn has its outer side there, so one arc
    // fills the gap; a right turn has its inner side there, so the two offset lines are cut where
    // they cross at (9, -1) and no arc appears.
    const std::vector<Case> cases = {
        {"line", {{0, 0}, {10, 0}}, 0, {10, -1}},
        {"left turn", {{0, 0}, {10, 0}, {10, 10}}, 1, {11, 10}},
        {"right turn", {{0, 0}, {10, 0}, {10, -10}}, 0, {9, -10}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Owned path{polygon_contour(k.pts, false)};
        Results r{gk_contour_offset(path.c, 1.0, nullptr, nullptr)};
        ASSERT_EQ(1, r.count());
        GK_CONTOUR* c = r.at(0);
        EXPECT_FALSE(c->closed);
        EXPECT_EQ(k.arcs, count_tag(c, GK_TAG_ARC));
        GK_POINT s{}, e{};
        ASSERT_TRUE(gk_contour_start_point(c, &s));
        ASSERT_TRUE(gk_contour_end_point(c, &e));
        // All three paths leave the origin heading along +x, whose right-hand normal is (0, -1),
        // so the start point is the same in each case.
        EXPECT_NEAR(0.0, s.x, 1e-9);
        EXPECT_NEAR(-1.0, s.y, 1e-9);
        EXPECT_NEAR(k.end.x, e.x, 1e-9);
        EXPECT_NEAR(k.end.y, e.y, 1e-9);
        EXPECT_LT(worst_distance_error(path.c, c, 1.0), 1e-6);
    }
}

TEST_F(ContourOffsetTest, CurvedOutlinesOffsetByTheirInvariants)
{
    struct Case {
        // The shape is stored as a function and built inside the loop, where it gets an owner at
        // once. Contours built in the table itself would have nothing to free them.
        const char* name;
        GK_CONTOUR* (*make)();
        double d;
        double area;
        int arcs;
    };
    // The 10 x 6 rectangle loses, at its four corners together, a 2 x 2 square less a circle of
    // radius 1: 60 - 0.858 = 59.142. The perimeter is 24 of straight sides plus one full circle,
    // about 30.28.
    const double rr_area = 60.0 - (4.0 - kPi);
    const double rr_perimeter = 2.0 * (8.0 + 4.0) + 2.0 * kPi;
    // Moving out by 1 gives a 12 x 8 rectangle with radius 2, area 92.57, the same as area +
    // perimeter + pi. At -0.5 the corner radius shrinks from 1 to 0.5. At -2 it would fall below
    // zero, so the arcs drop out and the sides cross in sharp corners, leaving 6 x 2.
    const std::vector<Case> cases = {
        {"rounded out", [] { return rounded_rectangle(10, 6, 1); }, 1.0,
         rr_area + rr_perimeter + kPi, 4},
        {"rounded in, arcs stay", [] { return rounded_rectangle(10, 6, 1); }, -0.5,
         rr_area - 0.5 * rr_perimeter + kPi * 0.25, 4},
        {"rounded in, arcs collapse", [] { return rounded_rectangle(10, 6, 1); }, -2.0,
         6.0 * 2.0, 0},
        {"circle out", [] { return circle(2); }, 1.0, 9.0 * kPi, 2},
        {"circle in", [] { return circle(2); }, -1.5, 0.25 * kPi, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Owned c{k.make()};
        Results r{gk_contour_offset(c.c, k.d, nullptr, nullptr)};
        ASSERT_EQ(1, r.count());
        EXPECT_TRUE(r.at(0)->closed);
        EXPECT_NEAR(k.area, gk_contour_area(r.at(0)), 1e-6);
        EXPECT_EQ(k.arcs, count_tag(r.at(0), GK_TAG_ARC));
        EXPECT_TRUE(edges_connected(r.at(0), 1e-6));
        EXPECT_LT(worst_distance_error(c.c, r.at(0), k.d), 1e-6);
    }
}

TEST_F(ContourOffsetTest, CircleShrunkBeyondItsRadiusVanishes)
{
    Owned c{circle(2)};
    // No point inside a circle of radius 2 is more than 2 from it. Arcs moved by 2.5 would pass
    // the centre and come out on its far side, and those must not be taken for a result.
    Results r{gk_contour_offset(c.c, -2.5, nullptr, nullptr)};
    ASSERT_NE(nullptr, r.list);
    EXPECT_EQ(0, r.count());
}

TEST_F(ContourOffsetTest, SlotNarrowerThanTwiceTheDistanceCloses)
{
    // A 10 x 10 block with a slot cut from the top, 3 or 1 wide, 5 deep.
    auto slotted = [](double width) {
        const double a = 5.0 - width / 2, b = 5.0 + width / 2;
        return polygon_contour({{0, 0}, {10, 0}, {10, 10}, {b, 10}, {b, 5}, {a, 5}, {a, 10}, {0, 10}});
    };
    Owned wide{slotted(3.0)};
    Results open{gk_contour_offset(wide.c, 1.0, nullptr, nullptr)};
    ASSERT_EQ(1, open.count());
    EXPECT_LT(worst_distance_error(wide.c, open.at(0), 1.0), 1e-6);
    // The slot stays, 1 wide and 4 deep.
    const GK_POINT in_slot{5.0, 7.0};
    EXPECT_EQ(GK_POINT_OUTSIDE, gk_contour_classify_point(open.at(0), &in_slot));

    Owned narrow{slotted(1.0)};
    Results closed{gk_contour_offset(narrow.c, 1.0, nullptr, nullptr)};
    ASSERT_EQ(1, closed.count());
    EXPECT_TRUE(closed.at(0)->closed);
    EXPECT_LT(worst_distance_error(narrow.c, closed.at(0), 1.0), 1e-6);
    EXPECT_EQ(GK_POINT_INSIDE, gk_contour_classify_point(closed.at(0), &in_slot));
    // Less than the grown block, by the small dip above the slot only.
    EXPECT_LT(gk_contour_area(closed.at(0)), 140.0 + kPi);
    // The arcs round the slot's upper corners (4.5, 10) and (5.5, 10) meet at about (5, 10.87),
    // below the grown top side at 11. The dip between them takes away about 0.043, so the limit of
    // 0.2 leaves room for it but not for a slot that stayed open.
    EXPECT_GT(gk_contour_area(closed.at(0)), 140.0 + kPi - 0.2);
}

// --- Trimming building blocks -----------------------------------------------------------

GK_EDGE* nth_edge(const GK_CONTOUR* c, int i)
{
    // Counts from zero and does not check the range, so i must be below the edge count.
    const GK_NODE* n = c->edges->first;
    while (i-- > 0)
        n = n->next;
    return static_cast<GK_EDGE*>(n->data);
}

TEST_F(ContourOffsetTest, RecordsAtASharedVertexCountAsOne)
{
    // The second path passes through the corner (10, 0) of the first. That point is both the end
    // of edge 0 and the start of edge 1, so one geometric crossing is recorded twice.
    Owned path{polygon_contour({{0, 0}, {10, 0}, {10, 10}}, false)};
    Owned other{polygon_contour({{10, -5}, {10, 5}}, false)};
    const GK_PARAM end{1.0, 1}, start{0.0, 1}, mid{0.5, 1};
    gk_crossing_new(nth_edge(path.c, 0), &end, gk_contour_first_edge(other.c), &mid, 1, nullptr);
    gk_crossing_new(nth_edge(path.c, 1), &start, gk_contour_first_edge(other.c), &mid, 1,
                    nullptr);
    ASSERT_EQ(2, path.c->crossings->count);
    gk_contour_crossings_prune(path.c);
    EXPECT_EQ(1, path.c->crossings->count);
    // The twins sit in the other contour's own list, so that list is purged separately before its
    // count is read.
    gk_contour_crossings_purge(other.c, false);
    EXPECT_EQ(1, other.c->crossings->count);
    gk_contour_crossings_free(path.c);
    gk_contour_crossings_free(other.c);
}

TEST_F(ContourOffsetTest, LoneRecordOfAClosedPieceIsDiscarded)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    // The piece is the square grown by 1 with sharp corners. The record sits at the middle of its
    // bottom side, (5, -1), where the line on either side is exactly 1 from the input.
    Owned piece{polygon_contour(square(-1, -1, 12))};
    const GK_PARAM mid{0.5, 1};
    // Null for the second edge makes a record without a twin, and type 1 leaves it unclassified,
    // so the verdict has to come from the call below.
    GK_CROSSING* c = gk_crossing_new(nth_edge(piece.c, 0), &mid, nullptr, nullptr, 1, nullptr);
    gk_crossing_classify(c, sq.c, 1.0, nullptr);
    EXPECT_TRUE(c->flags & GK_CROSS_DISCARDED);
    gk_contour_crossings_free(piece.c);
}

TEST_F(ContourOffsetTest, RecordWithBothSidesValidGoesWithItsTwin)
{
    // Both sides of a record in the middle of the offset's bottom line lie
    // at the distance: the record separates nothing.
    Owned sq{polygon_contour(square(0, 0, 10))};
    Owned piece{polygon_contour({{-1, -1}, {11, -1}, {11, 11}}, false)};
    const GK_PARAM a{0.5, 1}, b{0.75, 1};
    // Both places lie on the same bottom line, at x = 5 and x = 8. The record and its twin must go
    // together: a twin left behind would refer to a crossing that no longer counts.
    GK_CROSSING* c =
        gk_crossing_new(nth_edge(piece.c, 0), &a, nth_edge(piece.c, 0), &b, 1, nullptr);
    gk_crossing_classify(c, sq.c, 1.0, nullptr);
    EXPECT_TRUE(c->flags & GK_CROSS_DISCARDED);
    EXPECT_TRUE(c->twin->flags & GK_CROSS_DISCARDED);
    gk_contour_crossings_free(piece.c);
}

TEST_F(ContourOffsetTest, AssemblyBridgesSmallGapsOnly)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    const double tol = gk_get_tolerance();
    struct Case {
        double gap;
        int contours;
        bool closed;
    };
    // The two gaps lie on either side of the limit up to which assembly joins neighbouring ends,
    // and both are given as multiples of the tolerance so that they follow it when it changes.
    const Case cases[] = {{50.0 * tol, 1, true}, {500.0 * tol, 2, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gap);
        GK_LIST* spans = gk_list_new();
        // Builds one kept stretch from parameter t0 on edge e0 to t1 on edge e1. The end points
        // are recorded apart from the edge positions, which lets the test open a gap without
        // moving the square's edges.
        auto span = [&](int e0, double t0, int e1, double t1, GK_POINT from, GK_POINT to) {
            auto* sp = static_cast<GK_KEPT_SPAN*>(gk_mem_alloc(sizeof(GK_KEPT_SPAN)));
            *sp = GK_KEPT_SPAN{{nth_edge(sq.c, e0), {t0, 1}}, {nth_edge(sq.c, e1), {t1, 1}}, from,
                               to};
            gk_list_append(spans, sp);
        };
        // Bottom and right side, then top and left side; the second span's
        // recorded start sits `gap` away from the first one's end.
        span(0, 0.0, 1, 1.0, {0, 0}, {10, 10});
        span(2, 0.0, 3, 1.0, {10 + k.gap, 10}, {0, 0});
        Results r{gk_list_new()};
        ASSERT_TRUE(gk_span_list_assemble(spans, r.list));
        ASSERT_EQ(k.contours, r.count());
        EXPECT_EQ(k.closed, r.at(0)->closed != 0);
        // Each span covers two whole sides. When the gap is bridged, both spans form one closed
        // contour of four edges; otherwise each remains an open contour of two.
        EXPECT_EQ(k.closed ? 4 : 2, r.at(0)->edges->count);
    }
}

TEST_F(ContourOffsetTest, SpansNeverWrapRoundTheCrossingList)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    const GK_PARAM a{0.25, 1}, b{0.75, 1};
    // Kept from the first record to the second; the stretch from the
    // second back round to the first would also pass the rule.
    gk_crossing_new(nth_edge(sq.c, 0), &a, nullptr, nullptr, 16, nullptr);
    gk_crossing_new(nth_edge(sq.c, 2), &b, nullptr, nullptr, 16, nullptr);
    GK_NODE* last = sq.c->crossings->last;
    static_cast<GK_CROSSING*>(last->data)->flags |= GK_CROSS_BEFORE_KEPT;
    GK_LIST* spans = gk_list_new();
    ASSERT_TRUE(gk_contour_collect_spans(sq.c, gk_span_rule_offset, spans));
    EXPECT_EQ(1, spans->count);
    // The list does not free its elements when deleted, so the spans are released one by one
    // first.
    gk_list_for_each(spans, gk_mem_free);
    gk_list_delete(spans);
    gk_contour_crossings_free(sq.c);
}

TEST_F(ContourOffsetTest, StretchBetweenPlacesWrapsRoundAClosedContour)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    // From (0, 5) on the left side to (5, 0) on the bottom side. The stretch runs past the end of
    // the edge list and on at its head, and gives two trimmed copies meeting at (0, 0).
    const GK_LOCATION from{nth_edge(sq.c, 3), {0.5, 1}}, to{nth_edge(sq.c, 0), {0.5, 1}};
    Results copies{gk_list_new()};
    ASSERT_TRUE(gk_contour_collect_edges_between(&from, &to, 0, copies.list));
    ASSERT_EQ(2, copies.list->count);
    GK_POINT s{}, e{};
    gk_edge_start_point(static_cast<GK_EDGE*>(copies.list->first->data), &s);
    gk_edge_end_point(static_cast<GK_EDGE*>(copies.list->last->data), &e);
    EXPECT_NEAR(0.0, s.x, 1e-12);
    EXPECT_NEAR(5.0, s.y, 1e-12);
    EXPECT_NEAR(5.0, e.x, 1e-12);
    EXPECT_NEAR(0.0, e.y, 1e-12);
    // The holder's destructor would release its elements as contours, but these are edges. They
    // are freed here as edges and the list is emptied, so that the destructor finds nothing left
    // in it.
    gk_list_for_each(copies.list, gk_edge_free);
    gk_list_clear(copies.list);
}

// --- Corner modes -----------------------------------------------------------------------

TEST_F(ContourOffsetTest, CornerModesReplaceRoundingArcsByPolygons)
{
    struct Mode {
        // The largest number of lines expected: four sides plus two per corner in mode 1, or three
        // per corner in mode 2. Fewer are accepted down to 8, since some corner lines continue a
        // side in the same direction.
        int32_t mode;
        int lines;
        double area;
    };
    // This is the length of the 45 degree line inside the sharp corner, 0.828. The corner tip lies
    // sqrt(2) from the old vertex and the line touches the arc at 1, so the triangle cut off is
    // sqrt(2) - 1 high and has the area cut * cut / 4 = 0.172. Four of them reduce 144 to about
    // 143.31.
    const double cut = 2.0 * (std::sqrt(2.0) - 1.0);  // triangle cut off per corner
    const Mode modes[] = {{1, 12, 144.0}, {2, 16, 144.0 - 4 * (cut * cut / 4)}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.mode);
        Owned sq{polygon_contour(square(0, 0, 10))};
        // Starting from null gives a fresh options object, which belongs to the test and is freed
        // as soon as the offset is done.
        GK_OFFSET_OPTIONS* options = gk_offset_options_set_corner_mode(nullptr, m.mode);
        Results r{gk_contour_offset(sq.c, 1.0, options, nullptr)};
        gk_offset_options_free(options);
        ASSERT_EQ(1, r.count());
        EXPECT_EQ(0, count_tag(r.at(0), GK_TAG_ARC));
        EXPECT_NEAR(m.area, gk_contour_area(r.at(0)), 1e-6);
        EXPECT_GE(m.lines, count_tag(r.at(0), GK_TAG_LINE));
        EXPECT_LE(8, count_tag(r.at(0), GK_TAG_LINE));
    }
}

TEST_F(ContourOffsetTest, CornerPolygonPoints)
{
    // Quarter arc from (1, 0) to (0, 1) around the origin.
    const GK_POINT c{0, 0};
    GK_CURVE* quarter = gk_arc_new(&c, 1.0, 0.0, kPi / 2, 1);
    GK_POINT pts[4];
    // Three points are the arc's start, the meeting point of the tangents at its ends and the
    // arc's end. For this quarter circle the tangents x = 1 and y = 1 meet at (1, 1).
    ASSERT_EQ(3, gk_curve_corner_polygon(quarter, 3, pts));
    EXPECT_NEAR(1.0, pts[1].x, 1e-12);
    EXPECT_NEAR(1.0, pts[1].y, 1e-12);
    ASSERT_EQ(4, gk_curve_corner_polygon(quarter, 4, pts));
    // The middle line touches the arc at 45 degrees.
    const double mx = (pts[1].x + pts[2].x) / 2, my = (pts[1].y + pts[2].y) / 2;
    EXPECT_NEAR(1.0, std::hypot(mx, my), 1e-12);
    gk_curve_free(quarter);

    GK_CURVE* half = gk_arc_new(&c, 1.0, 0.0, kPi, 1);
    // The tangents at the ends of a half circle are parallel and never meet, so a single corner
    // point does not exist and the four-point form comes back although three were asked for.
    EXPECT_EQ(4, gk_curve_corner_polygon(half, 3, pts));
    gk_curve_free(half);

    const GK_POINT a{0, 0}, b{1, 0};
    GK_CURVE* line = gk_line_new(&a, &b);
    // A line has no corner to replace, so the count is 0.
    EXPECT_EQ(0, gk_curve_corner_polygon(line, 3, pts));
    gk_curve_free(line);
}

// --- Corner classification --------------------------------------------------------------

TEST_F(ContourOffsetTest, CornerClassification)
{
    struct Case {
        const char* name;
        std::vector<P> pts;  // three points: two edges
        // Convex means a left turn, where an offset to the right opens a gap; concave is a right
        // turn, where it overlaps. A full reversal counts as concave when both edges are straight.
        // A bend of 1e-5 radians, about 0.0006 degrees, is still treated as tangent.
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, GK_CORNER_TANGENT},
        {"left turn", {{0, 0}, {1, 0}, {1, 1}}, GK_CORNER_CONVEX},
        {"right turn", {{0, 0}, {1, 0}, {1, -1}}, GK_CORNER_CONCAVE},
        {"reversal", {{0, 0}, {1, 0}, {0, 0}}, GK_CORNER_CONCAVE},
        {"tiny left turn", {{0, 0}, {1, 0}, {2, 1e-5}}, GK_CORNER_TANGENT},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Owned c{polygon_contour(k.pts, false)};
        auto* e1 = static_cast<GK_EDGE*>(c.c->edges->first->data);
        auto* e2 = static_cast<GK_EDGE*>(c.c->edges->last->data);
        GK_POINT t1{}, t2{};
        // The result is both returned and stored in the first edge, so an edge carries the code of
        // the corner at its end. The tangents come back as unit vectors.
        EXPECT_EQ(k.code, gk_edge_convexity(e1, e2, &t1, &t2));
        EXPECT_EQ(k.code, e1->corner);
        EXPECT_NEAR(1.0, std::hypot(t1.x, t1.y), 1e-12);
    }
}

TEST_F(ContourOffsetTest, CuspDecidedByCurvature)
{
    // A line running -x into (0, 0), then an arc leaving it heading +x.
    const GK_POINT a{1, 0}, b{0, 0}, above{0, 1}, below{0, -1};
    struct Case {
        const char* name;
        // The tangents are exactly opposite at the joint, so they cannot tell a left turn from a
        // right one; the bend of the arc has to decide. Seen along -x, up is to the right, so an
        // arc curling upwards makes a right turn and is concave, and one curling downwards is
        // convex.
        GK_POINT centre;
        double start_angle;
        int direction;
        int32_t code;
    };
    const Case cases[] = {
        {"arc bends left", above, -kPi / 2, 1, GK_CORNER_CONCAVE},
        {"arc bends right", below, kPi / 2, -1, GK_CORNER_CONVEX},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GK_EDGE* line = gk_edge_new(nullptr, gk_line_new(&a, &b), 1);
        GK_EDGE* arc = gk_edge_new(
            nullptr, gk_arc_new(&k.centre, 1.0, k.start_angle, kPi / 2, k.direction), 1);
        GK_POINT s{}, t{};
        ASSERT_TRUE(gk_edge_start_eval(arc, &s, &t));
        // First makes sure that the arc really starts at the origin heading along +x, since
        // otherwise the case would not be a cusp at all.
        EXPECT_NEAR(0.0, std::hypot(s.x, s.y), 1e-12);
        EXPECT_GT(t.x, 0.0);
        EXPECT_EQ(k.code, gk_edge_convexity(line, arc, nullptr, nullptr));
        gk_edge_free(line);
        gk_edge_free(arc);
    }
}

// --- Markers ----------------------------------------------------------------------------

TEST_F(ContourOffsetTest, MarkerDistancesTakeTheSignOfTheOffset)
{
    GK_OFFSET_OPTIONS* options = gk_offset_options_new();
    options->markers = gk_list_new();
    // A marker identifies its element by address, so here the address of a plain local variable
    // can stand in for an edge.
    int element = 0;
    gk_list_append(options->markers, gk_offset_marker_new(&element, nullptr, -2.0));
    double d = 0.0;
    // The marker supplies the size 2 and the requested offset supplies the sign. With a request of
    // zero there is no sign to take, and the marker's own -2 is used.
    EXPECT_NE(nullptr, gk_offset_distance_for(options, &element, 1.0, &d));
    EXPECT_DOUBLE_EQ(2.0, d);
    gk_offset_distance_for(options, &element, -1.0, &d);
    EXPECT_DOUBLE_EQ(-2.0, d);
    gk_offset_distance_for(options, &element, 0.0, &d);
    EXPECT_DOUBLE_EQ(-2.0, d);
    // The address of d serves as an element that has no marker. The call then returns null and
    // hands back the requested distance unchanged.
    EXPECT_EQ(nullptr, gk_offset_distance_for(options, &d, 1.5, &d));
    EXPECT_DOUBLE_EQ(1.5, d);
    // The effective distance is the larger in size of the request and the marker: -1 becomes -2,
    // while 3 stays 3. Without options the request is passed through.
    EXPECT_DOUBLE_EQ(-2.0, gk_offset_effective_distance(-1.0, options));
    EXPECT_DOUBLE_EQ(3.0, gk_offset_effective_distance(3.0, options));
    EXPECT_DOUBLE_EQ(-2.0, gk_offset_effective_distance(0.0, options));
    EXPECT_DOUBLE_EQ(0.5, gk_offset_effective_distance(0.5, nullptr));
    gk_offset_options_free(options);
}

TEST_F(ContourOffsetTest, EdgeMarkerGivesOneSideItsOwnDistance)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    GK_OFFSET_OPTIONS* options = gk_offset_options_new();
    options->markers = gk_list_new();
    // The bottom edge moves out by 2, the others by 1.
    gk_list_append(options->markers,
                   gk_offset_marker_new(sq.c->edges->first->data, nullptr, 2.0));
    Results r{gk_contour_offset(sq.c, 1.0, options, nullptr)};
    ASSERT_EQ(1, r.count());
    EXPECT_TRUE(r.at(0)->closed);
    // Just the bottom boundary moves to -2; the top at 11 and the left side at -1 show that the
    // marker did not spread to the other edges.
    EXPECT_NEAR(-2.0, r.at(0)->box.ymin, 1e-6);
    EXPECT_NEAR(11.0, r.at(0)->box.ymax, 1e-6);
    EXPECT_NEAR(-1.0, r.at(0)->box.xmin, 1e-6);
    gk_offset_options_free(options);
}

// --- Pieces -----------------------------------------------------------------------------

TEST_F(ContourOffsetTest, ConcaveClosingCornerEndsTheLastPiece)
{
    // Counter-clockwise with the only concave corner at the closing vertex
    // (4, 4): last edge (4, 10) -> (4, 4), first edge (4, 4) -> (10, 4).
    Owned ccw{polygon_contour({{4, 4}, {4, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 4}})};
    GK_LIST* W = gk_list_new();
    GK_LIST* R = gk_list_new();
    // A closed contour gives one copy per edge and no end caps, hence six.
    GK_LIST* copies = gk_offset_copy_edges(ccw.c, 1.0, nullptr, W);
    ASSERT_NE(nullptr, copies);
    EXPECT_EQ(6, copies->count);
    // Splitting inserts a corner edge at each convex vertex and ends a piece at a concave one. As
    // the concave vertex coincides with the closing vertex, the ring is cut exactly there and
    // stays in one piece.
    GK_LIST* pieces = gk_offset_split_at_corners(ccw.c, copies, 1.0, W, R);
    ASSERT_NE(nullptr, pieces);
    ASSERT_EQ(1, pieces->count);
    auto* piece = static_cast<GK_CONTOUR*>(pieces->first->data);
    // Six edges and five convex corners; no corner edge at the closing vertex.
    EXPECT_EQ(11, piece->edges->count);
    EXPECT_EQ(GK_TAG_LINE, static_cast<GK_EDGE*>(piece->edges->first->data)->curve->tag);
    EXPECT_EQ(GK_TAG_LINE, static_cast<GK_EDGE*>(piece->edges->last->data)->curve->tag);
    EXPECT_EQ(GK_CORNER_CONCAVE, static_cast<GK_EDGE*>(piece->edges->last->data)->corner);
    gk_list_free(pieces, gk_contour_free);
    gk_offset_marker_list_free(W);
    gk_offset_marker_list_free(R);
}

TEST_F(ContourOffsetTest, OpenContourGetsEndCaps)
{
    Owned path{polygon_contour({{0, 0}, {10, 0}}, false)};
    GK_LIST* copies = gk_offset_copy_edges(path.c, 1.0, nullptr, nullptr);
    ASSERT_NE(nullptr, copies);
    // One edge with a cap at either end. The caps are flagged so that the later stages can tell
    // them from real edges, and their joints are marked tangent, so they are not treated as
    // corners to be rounded.
    ASSERT_EQ(3, copies->count);
    auto* first = static_cast<GK_EDGE*>(copies->first->data);
    auto* last = static_cast<GK_EDGE*>(copies->last->data);
    EXPECT_EQ(GK_TAG_CORNER, first->curve->tag);
    EXPECT_EQ(GK_EDGE_END_CAP, first->flags);
    EXPECT_EQ(GK_CORNER_TANGENT, first->corner);
    EXPECT_EQ(GK_EDGE_END_CAP, last->flags);
    EXPECT_EQ(GK_CORNER_TANGENT, static_cast<GK_EDGE*>(copies->first->next->data)->corner);
    gk_list_free(copies, gk_edge_free);
}

// --- Trimming machinery -----------------------------------------------------------------

TEST_F(ContourOffsetTest, ConvexPieceGetsOnlyEndRecords)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    // The stages have to run in this order: copy the edges, split them into pieces, move the
    // pieces, then trim them against the input. Each one takes what the previous one returned.
    GK_LIST* copies = gk_offset_copy_edges(sq.c, 1.0, nullptr, nullptr);
    GK_LIST* pieces = gk_offset_split_at_corners(sq.c, copies, 1.0, nullptr, nullptr);
    pieces = gk_offset_edges(pieces, 1.0, nullptr, nullptr);
    ASSERT_NE(nullptr, pieces);
    ASSERT_EQ(1, pieces->count);
    ASSERT_TRUE(gk_offset_trim(sq.c, 1.0, nullptr, pieces));
    auto* piece = static_cast<GK_CONTOUR*>(pieces->first->data);
    ASSERT_NE(nullptr, piece->crossings);
    // A convex square grown outwards does not cross itself, so what remains are the records that
    // mark the two ends of the piece. They say that the whole stretch between them is kept.
    ASSERT_EQ(2, piece->crossings->count);
    const auto* s = static_cast<GK_CROSSING*>(piece->crossings->first->data);
    const auto* e = static_cast<GK_CROSSING*>(piece->crossings->last->data);
    EXPECT_EQ(GK_CROSS_BEFORE_DROPPED | GK_CROSS_AFTER_KEPT, s->flags);  // type 16
    EXPECT_EQ(GK_CROSS_BEFORE_KEPT | GK_CROSS_AFTER_DROPPED, e->flags);  // type 4
    // An end record has no counterpart on another edge, unlike a real crossing.
    EXPECT_EQ(nullptr, s->twin);
    Results r{gk_list_new()};
    ASSERT_TRUE(gk_offset_merge_results(pieces, r.list));
    // Merging removes the crossing records from the pieces but leaves the pieces themselves to the
    // caller, who frees them apart from the results.
    EXPECT_EQ(nullptr, piece->crossings);
    ASSERT_EQ(1, r.count());
    EXPECT_TRUE(r.at(0)->closed);
    gk_list_free(pieces, gk_contour_free);
}

TEST_F(ContourOffsetTest, CrossingTypesSetTheirFlags)
{
    // Two crossing lines, each in its own contour.
    Owned a{polygon_contour({{0, 0}, {10, 0}}, false)};
    Owned b{polygon_contour({{5, -5}, {5, 5}}, false)};
    GK_EDGE* ea = gk_contour_first_edge(a.c);
    GK_EDGE* eb = gk_contour_first_edge(b.c);
    const GK_PARAM pa{0.5, 1}, pb{0.5, 1};
    struct Case {
        int32_t type;
        // The flags expected on the record and on its twin. Types 8 and 16 swap the kept and
        // dropped sides between the two, since where one contour enters the other leaves; types
        // 128 and 256 swap start and end; types 1 and 32 are the same on both.
        uint32_t first, twin;
    };
    const Case cases[] = {
        {1, GK_CROSS_UNCLASSIFIED, GK_CROSS_UNCLASSIFIED},
        {16, GK_CROSS_BEFORE_DROPPED | GK_CROSS_AFTER_KEPT, GK_CROSS_BEFORE_KEPT | GK_CROSS_AFTER_DROPPED},
        {8, GK_CROSS_BEFORE_KEPT | GK_CROSS_AFTER_DROPPED, GK_CROSS_BEFORE_DROPPED | GK_CROSS_AFTER_KEPT},
        {32, GK_CROSS_SAME_START, GK_CROSS_SAME_START},
        {128, GK_CROSS_OPPOSITE_START, GK_CROSS_OPPOSITE_END},
        {256, GK_CROSS_OPPOSITE_END, GK_CROSS_OPPOSITE_START},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        GK_CROSSING* c = gk_crossing_new(ea, &pa, eb, &pb, k.type, nullptr);
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(k.first, c->flags);
        EXPECT_EQ(k.twin, c->twin->flags);
        EXPECT_EQ(c, c->twin->twin);
        EXPECT_DOUBLE_EQ(5.0, c->x);
        EXPECT_DOUBLE_EQ(0.0, c->twin->y);
        // Both lists are emptied in each round, as record and twin belong to different contours
        // and would otherwise pile up over the cases.
        gk_contour_crossings_free(a.c);
        gk_contour_crossings_free(b.c);
    }
}

TEST_F(ContourOffsetTest, CrossingRecordsStayInContourOrder)
{
    Owned path{polygon_contour({{0, 0}, {10, 0}, {10, 10}}, false)};
    GK_EDGE* e1 = gk_contour_first_edge(path.c);
    GK_EDGE* e2 = gk_contour_last_edge(path.c);
    // The records are added in the order (10, 5), (8, 0), (2, 0), which is the reverse of their
    // order along the path, so that plain appending would fail the test.
    const GK_PARAM p08{0.8, 1}, p02{0.2, 1}, p05{0.5, 1};
    gk_crossing_new(e2, &p05, nullptr, nullptr, 1, nullptr);
    gk_crossing_new(e1, &p08, nullptr, nullptr, 1, nullptr);
    gk_crossing_new(e1, &p02, nullptr, nullptr, 1, nullptr);
    ASSERT_EQ(3, path.c->crossings->count);
    std::vector<double> xs;
    for (GK_NODE* n = path.c->crossings->first; n; n = n->next)
        xs.push_back(static_cast<GK_CROSSING*>(n->data)->x + static_cast<GK_CROSSING*>(n->data)->y);
    EXPECT_EQ((std::vector<double>{2.0, 8.0, 15.0}), xs);
    gk_contour_crossings_free(path.c);
}

TEST_F(ContourOffsetTest, NeighbouringLineAndArcCrossAwayFromTheirJoint)
{
    // A line along the x axis, then an arc from its end round a centre above
    // it: three quarters of the circle cross back over the line at (2, 0),
    // half of it stays clear.
    const GK_POINT c{6.0, 2.0};
    // The distance from the centre (6, 2) to the line's end (10, 0). The circle meets the x axis
    // at x = 6 - 4 and 6 + 4, and the second hit, (2, 0), comes 233 degrees after the start:
    // within a sweep of 270 degrees, but beyond one of 180.
    const double r = std::sqrt(20.0);
    const double from = std::atan2(-2.0, 4.0);
    struct Case {
        double sweep;
        // One crossing counts as two records because line and arc belong to the same contour, so
        // the record and its twin share a list. The joint at (10, 0) must not be recorded.
        int records;
    };
    for (const Case k : {Case{1.5 * kPi, 2}, Case{kPi, 0}}) {
        SCOPED_TRACE(k.sweep);
        GK_LIST* edges = gk_list_new();
        const GK_POINT a{0, 0}, b{10, 0};
        gk_list_append(edges, gk_edge_new(nullptr, gk_line_new(&a, &b), 1));
        gk_list_append(edges, gk_edge_new(nullptr, gk_arc_new(&c, r, from, k.sweep, 1), 1));
        GK_LIST* list = gk_list_new();
        gk_list_append(list, gk_contour_new(nullptr, edges));
        ASSERT_TRUE(gk_contour_list_crossings(list, true, false));
        auto* path = static_cast<GK_CONTOUR*>(list->first->data);
        // A contour without crossings may have no record list at all, so null is read as zero.
        const int32_t found = path->crossings ? path->crossings->count : 0;
        ASSERT_EQ(k.records, found);
        for (GK_NODE* n = found ? path->crossings->first : nullptr; n; n = n->next) {
            const auto* x = static_cast<const GK_CROSSING*>(n->data);
            EXPECT_NEAR(2.0, x->x, 1e-9);
            EXPECT_NEAR(0.0, x->y, 1e-9);
        }
        gk_contour_crossings_free(path);
        gk_list_free(list, gk_contour_free);
    }
}

TEST_F(ContourOffsetTest, SideOfPointOnOpenContour)
{
    Owned path{polygon_contour({{0, 0}, {10, 0}}, false)};
    // Left of travel counts as inside, in keeping with a closed counter-clockwise contour, whose
    // interior is on its left.
    const GK_POINT right{5, -1}, left{5, 1}, on{5, 0};
    EXPECT_EQ(GK_POINT_OUTSIDE, gk_contour_side_of_point(path.c, &right));
    EXPECT_EQ(GK_POINT_INSIDE, gk_contour_side_of_point(path.c, &left));
    EXPECT_EQ(GK_POINT_ON, gk_contour_side_of_point(path.c, &on));
}

TEST_F(ContourOffsetTest, PointValidityFollowsTheDistance)
{
    Owned sq{polygon_contour(square(0, 0, 10))};
    // The corner point is sqrt(0.5 + 0.5) = 1 from the vertex (10, 0), so it lies on the rounding
    // arc and is valid. The point at y = 1 has the right distance but the wrong side for an
    // outward offset, and becomes valid when the sign changes.
    const GK_POINT below{5, -1}, inside{5, 1}, corner{10 + std::sqrt(0.5), -std::sqrt(0.5)};
    const GK_POINT too_close{5, -0.5};
    EXPECT_TRUE(gk_offset_point_is_valid(sq.c, 1.0, nullptr, &below));
    EXPECT_FALSE(gk_offset_point_is_valid(sq.c, 1.0, nullptr, &inside));
    EXPECT_TRUE(gk_offset_point_is_valid(sq.c, 1.0, nullptr, &corner));
    EXPECT_FALSE(gk_offset_point_is_valid(sq.c, 1.0, nullptr, &too_close));
    EXPECT_TRUE(gk_offset_point_is_valid(sq.c, -1.0, nullptr, &inside));
}

// --- Sets -------------------------------------------------------------------------------

GK_CONTOUR_SET* square_with_hole(double outer, double hole_at, double hole)
{
    // The outline comes first and runs counter-clockwise; the hole is reversed to run clockwise.
    // One signed distance therefore grows the outline and shrinks the hole, or the other way
    // round.
    GK_LIST* list = gk_list_new();
    gk_list_append(list, polygon_contour(square(0, 0, outer)));
    gk_list_append(list, polygon_contour(reversed(square(hole_at, hole_at, hole))));
    return gk_contour_set_new(list);
}

// Owns an input set in the way Owned owns a contour.
struct OwnedSet {
    GK_CONTOUR_SET* s;
    ~OwnedSet() { gk_contour_set_free(s); }
};

TEST_F(ContourOffsetTest, SetWithHoleOffsetsBoth)
{
    OwnedSet set{square_with_hole(20, 8, 4)};
    struct Case {
        double d;
        double outer_area;
        // Signed, so a hole counts negative. The result lists the outline first and the hole last,
        // as the input does.
        double hole_area;
    };
    const Case cases[] = {
        {1.0, 400.0 + 80.0 + kPi, -4.0},            // the hole shrinks to 2 x 2
        {-1.0, 324.0, -(16.0 + 16.0 + kPi)},         // it grows with round corners
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.d);
        Sets r{gk_contour_set_offset(set.s, k.d, nullptr, nullptr)};
        ASSERT_EQ(1, r.count());
        GK_LIST* contours = r.at(0)->contours;
        ASSERT_EQ(2, contours->count);
        EXPECT_NEAR(k.outer_area, gk_contour_area(static_cast<GK_CONTOUR*>(contours->first->data)),
                    1e-6);
        EXPECT_NEAR(k.hole_area, gk_contour_area(static_cast<GK_CONTOUR*>(contours->last->data)),
                    1e-6);
    }
}

TEST_F(ContourOffsetTest, SetStatusSaysWhenTheRegionVanishes)
{
    OwnedSet set{square_with_hole(20, 8, 4)};
    struct Case {
        double d;
        // At -3 a ring 2 wide remains. At 2.5 the hole disappears but the region itself stays, so
        // the status is still done. At -6 the grown hole covers all that is left of the outline,
        // and the region has vanished.
        int32_t sets;
        GK_STATUS status;
    };
    // The ring between the hole and the outline is 8 wide.
    for (const Case& k : {Case{-3.0, 1, GK_STATUS_DONE}, Case{2.5, 1, GK_STATUS_DONE},
                          Case{-6.0, 0, GK_STATUS_VANISHED}}) {
        SCOPED_TRACE(k.d);
        // Preset to -1 so that a call which leaves the status unwritten does not pass by chance.
        GK_STATUS status = -1;
        Sets r{gk_contour_set_offset(set.s, k.d, nullptr, nullptr, &status)};
        EXPECT_EQ(r.count(), k.sets);
        EXPECT_EQ(status, k.status) << gk_status_text(status);
    }
}

TEST_F(ContourOffsetTest, HoleSwallowedWhenItsOffsetVanishes)
{
    // The hole is 4 wide and closes once the distance exceeds 2, so at 2.5 the outline is the
    // single contour left.
    OwnedSet set{square_with_hole(20, 8, 4)};
    Sets r{gk_contour_set_offset(set.s, 2.5, nullptr, nullptr)};
    ASSERT_EQ(1, r.count());
    EXPECT_EQ(1, r.at(0)->contours->count);
}

TEST_F(ContourOffsetTest, HoleMeetingTheOutlineMergesWithIt)
{
    // A hole 1 from the right and the top side: grown by 1 it cuts through
    // the outline shrunk by 1, leaving an L of arms 2 wide without a hole,
    // rounded on the inside round the hole's corner.
    OwnedSet set{square_with_hole(20, 4, 15)};
    Sets r{gk_contour_set_offset(set.s, -1.0, nullptr, nullptr)};
    ASSERT_EQ(1, r.count());
    ASSERT_EQ(1, r.at(0)->contours->count);
    auto* outline = static_cast<GK_CONTOUR*>(r.at(0)->contours->first->data);
    EXPECT_TRUE(outline->closed);
    // The hole from 4 to 19 grows to reach from 3 to 20, and the outline shrinks to the range from
    // 1 to 19. What stays is 18 x 2 along the bottom, 2 x 16 up the left side and the unit square
    // at (3, 3) less a quarter circle round (4, 4), about 68.21.
    EXPECT_NEAR(18.0 * 2 + 2 * 16 + 1 - kPi / 4, gk_contour_area(outline), 1e-6);
}

std::vector<P> star(int points, double outer, double inner)
{
    std::vector<P> pts;
    // Even vertices take the outer radius and odd ones the inner, at equal angles
    // counter-clockwise from the +x axis. Five points thus give ten vertices, every second one
    // concave when the inner radius is small enough.
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = kPi * i / points;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

TEST_F(ContourOffsetTest, StarOffsetsStayAtTheDistance)
{
    struct Case {
        const char* name;
        std::vector<P> pts;
        // For the reversed stars the sign is turned round: -1 grows and 1 shrinks. The inner
        // vertices of the five-pointed star are 4 from its centre, so shrinking by 5 leaves
        // nothing.
        double d;
        int results;
    };
    const std::vector<Case> cases = {
        {"five points out", star(5, 10, 4), 1.0, 1},
        {"five points in", star(5, 10, 4), -0.5, 1},
        {"five points far in", star(5, 10, 4), -2.0, 1},
        {"eight points out far", star(8, 10, 6), 3.0, 1},
        {"gone", star(5, 10, 4), -5.0, 0},
        {"clockwise out", reversed(star(6, 10, 5)), -1.0, 1},
        {"clockwise in", reversed(star(6, 10, 5)), 1.0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Owned c{polygon_contour(k.pts)};
        Results r{gk_contour_offset(c.c, k.d, nullptr, nullptr)};
        ASSERT_EQ(k.results, r.count());
        for (int i = 0; i < r.count(); ++i) {
            EXPECT_TRUE(r.at(i)->closed);
            EXPECT_TRUE(edges_connected(r.at(i), 1e-6));
            EXPECT_LT(worst_distance_error(c.c, r.at(i), k.d), 1e-6);
            EXPECT_EQ(gk_contour_orientation(c.c), gk_contour_orientation(r.at(i)));
        }
    }
}

TEST_F(ContourOffsetTest, ReversedEdgesOffsetAlike)
{
    // The square's edges stored the other way round, run backwards.
    GK_LIST* edges = gk_list_new();
    const std::vector<P> pts = square(0, 0, 10);
    for (size_t i = 0; i < pts.size(); ++i) {
        const GK_POINT a{pts[i].x, pts[i].y};
        const GK_POINT b{pts[(i + 1) % 4].x, pts[(i + 1) % 4].y};
        // The line is stored from b to a and the direction -1 runs it backwards, so the contour
        // still travels from a to b. The side of the offset must follow the travel, not the stored
        // curve; otherwise the two areas below would change places.
        gk_list_append(edges, gk_edge_new(nullptr, gk_line_new(&b, &a), -1));
    }
    Owned sq{gk_contour_new(nullptr, edges)};
    for (double d : {1.0, -1.0}) {
        SCOPED_TRACE(d);
        Results r{gk_contour_offset(sq.c, d, nullptr, nullptr)};
        ASSERT_EQ(1, r.count());
        EXPECT_NEAR(d > 0 ? 140.0 + kPi : 64.0, gk_contour_area(r.at(0)), 1e-6);
    }
}

TEST_F(ContourOffsetTest, EllipseOffsetStaysNearTheDistance)
{
    const GK_POINT centre{0, 0};
    GK_LIST* edges = gk_list_new();
    // A single edge that ends where it starts already makes a closed contour.
    gk_list_append(edges, gk_edge_new(nullptr, gk_ellipse_new(&centre, 6.0, 3.0, 0.0), 1));
    Owned e{gk_contour_new(nullptr, edges)};
    ASSERT_TRUE(e.c->closed);
    for (double d : {1.0, -1.0}) {
        SCOPED_TRACE(d);
        Results r{gk_contour_offset(e.c, d, nullptr, nullptr)};
        ASSERT_EQ(1, r.count());
        EXPECT_TRUE(r.at(0)->closed);
        // The parallel curve of an ellipse is not itself an ellipse, so the result is an
        // approximation and the limit is wider than the 1e-6 used for lines and arcs.
        EXPECT_LT(worst_distance_error(e.c, r.at(0), d), 1e-3);
    }
}

TEST_F(ContourOffsetTest, GrowingHolesMerge)
{
    GK_LIST* list = gk_list_new();
    gk_list_append(list, polygon_contour(square(0, 0, 30)));
    gk_list_append(list, polygon_contour(reversed({{5, 5}, {13, 5}, {13, 12}, {5, 12}})));
    gk_list_append(list, polygon_contour(reversed({{14, 5}, {22, 5}, {22, 12}, {14, 12}})));
    OwnedSet set{gk_contour_set_new(list)};
    // The holes run clockwise, so -1 makes them grow while the outline shrinks. They are 1 apart
    // and reach x = 14 and x = 13 after growing, so they overlap and join into one.
    Sets r{gk_contour_set_offset(set.s, -1.0, nullptr, nullptr)};
    ASSERT_EQ(1, r.count());
    ASSERT_EQ(2, r.at(0)->contours->count);
    auto* hole = static_cast<GK_CONTOUR*>(r.at(0)->contours->last->data);
    EXPECT_EQ(GK_ORIENT_CW, gk_contour_orientation(hole));
    // One hole of 19 x 9 with round outer corners, the 1-wide bridge gone
    // but for two notches where the grown corners of the two holes meet:
    // each 2 (1/2 - integral of sqrt(1 - x^2) over [0, 1/2]).
    const double quarter_integral = (0.5 * std::sqrt(0.75) + std::asin(0.5)) / 2;
    const double notch = 2.0 * (0.5 - quarter_integral);
    EXPECT_NEAR(-(19.0 * 9.0 - (4.0 - kPi) - 2.0 * notch), gk_contour_area(hole), 1e-6);
}

TEST_F(ContourOffsetTest, SetOfOpenContourGivesOpenSets)
{
    GK_LIST* list = gk_list_new();
    gk_list_append(list, polygon_contour({{0, 0}, {10, 0}, {10, 10}}, false));
    OwnedSet set{gk_contour_set_new(list)};
    Sets r{gk_contour_set_offset(set.s, 1.0, nullptr, nullptr)};
    ASSERT_EQ(1, r.count());
    auto* c = static_cast<GK_CONTOUR*>(r.at(0)->contours->first->data);
    // The result is wrapped in a set like any other but stays an open path; it must not be closed
    // to form a region.
    EXPECT_FALSE(c->closed);
}

// The edges of the two contours have the same kinds and the same ends.
void expect_same_edges(const GK_CONTOUR* a, const GK_CONTOUR* b)
{
    // ASSERT needs a function that returns void, and on failure it leaves this helper, not the
    // calling test. The equal counts also let the loop below follow both lists while testing just
    // one of them for its end.
    ASSERT_EQ(a->edges->count, b->edges->count);
    ASSERT_EQ(a->closed, b->closed);
    for (GK_NODE *m = a->edges->first, *n = b->edges->first; m; m = m->next, n = n->next) {
        const auto* ea = static_cast<const GK_EDGE*>(m->data);
        const auto* eb = static_cast<const GK_EDGE*>(n->data);
        EXPECT_EQ(ea->curve->tag, eb->curve->tag);
        GK_POINT pa{}, pb{}, qa{}, qb{};
        gk_edge_start_point(ea, &pa);
        gk_edge_start_point(eb, &pb);
        gk_edge_end_point(ea, &qa);
        gk_edge_end_point(eb, &qb);
        // The coordinates are compared exactly, without a tolerance: both routes must arrive at
        // the same numbers, edge by edge and from the same starting edge.
        EXPECT_EQ(pa.x, pb.x);
        EXPECT_EQ(pa.y, pb.y);
        EXPECT_EQ(qa.x, qb.x);
        EXPECT_EQ(qa.y, qb.y);
    }
}

TEST_F(ContourOffsetTest, SetOfOneContourGivesItsTrimmedOffset)
{
    struct Case {
        const char* name;
        std::vector<P> outline;
        double d;
    };
    // One loop, and a dumbbell whose bar vanishes, leaving two.
    const Case cases[] = {
        {"square grown", square(0, 0, 10), 1.0},
        {"dumbbell shrunk",
         {{0, 0}, {4, 0}, {4, 1.5}, {8, 1.5}, {8, 0}, {12, 0}, {12, 4}, {8, 4}, {8, 2.5},
          {4, 2.5}, {4, 4}, {0, 4}},
         -0.75},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GK_LIST* list = gk_list_new();
        gk_list_append(list, polygon_contour(k.outline));
        OwnedSet set{gk_contour_set_new(list)};
        // The set call is compared with the same work done by hand: offset the contour, trim the
        // results against each other, then gather them into sets. The dumbbell also checks that
        // the two loops come out in the same order.
        Sets r{gk_contour_set_offset(set.s, k.d, nullptr, nullptr)};
        Owned c{polygon_contour(k.outline)};
        Results offset{gk_contour_offset(c.c, k.d, nullptr, nullptr)};
        Results trimmed{gk_offset_trim_contours(offset.list, nullptr)};
        Sets general{gk_contour_list_to_sets(trimmed.list, nullptr)};
        ASSERT_EQ(general.count(), r.count());
        for (int i = 0; i < r.count(); ++i) {
            ASSERT_EQ(1, r.at(i)->contours->count);
            ASSERT_EQ(1, general.at(i)->contours->count);
            expect_same_edges(static_cast<GK_CONTOUR*>(general.at(i)->contours->first->data),
                              static_cast<GK_CONTOUR*>(r.at(i)->contours->first->data));
        }
    }
}

TEST_F(ContourOffsetTest, CrossingCountIsBounded)
{
    // Two combs laid across each other, every tooth crossing every tooth.
    auto comb = [](int teeth, bool vertical) {
        std::vector<P> pts;
        const double lo = -1.0, hi = teeth + 1.0;
        for (int i = 0; i < teeth; ++i) {
            const double a = i * 1.0;
            const P p0 = vertical ? P{a, i % 2 ? hi : lo} : P{i % 2 ? hi : lo, a};
            const P p1 = vertical ? P{a, i % 2 ? lo : hi} : P{i % 2 ? lo : hi, a};
            pts.push_back(p0);
            pts.push_back(p1);
        }
        return polygon_contour(pts, false);
    };
    struct Case {
        int teeth;
        bool trimmed;
    };
    // 900 crossings are trimmed; over 100000 make more records than one
    // trim may hold, and the trim fails instead of running on.
    const Case cases[] = {{30, true}, {330, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.teeth);
        GK_LIST* list = gk_list_new();
        gk_list_append(list, comb(k.teeth, true));
        gk_list_append(list, comb(k.teeth, false));
        Results r{gk_offset_trim_contours(list, nullptr)};
        EXPECT_EQ(k.trimmed, r.list != nullptr);
        // Whether the trim succeeds or gives up, it must leave no crossing records on the input
        // contours. Those still belong to the caller and are freed here.
        for (GK_NODE* n = list->first; n; n = n->next)
            EXPECT_EQ(nullptr, static_cast<GK_CONTOUR*>(n->data)->crossings);
        gk_list_free(list, gk_contour_free);
    }
}

// A spike whose arc leaves its tip a hair past a half turn from the line
// that came in: the boundary crosses itself just behind the tip.
GK_CONTOUR* crossed_spike()
{
    const std::vector<P> p{{-19.910840, 13.215741}, {-36.677436, 16.190420},
                           {-21.064344, 5.086338},  {-10, -5},
                           {0, 20},                 {-19.910840, 13.215741}};
    // The first and last points are equal, so the outline closes on itself. The bulge set on
    // vertex 1 turns the segment leaving the tip into an arc.
    GK_CURVE* outline = gk_pline_new_from(p.data(), static_cast<int32_t>(p.size()));
    static_cast<GK_PLINE*>(outline->data)->vertices[1].bulge = -0.225223;
    // The box was made for straight segments and has to be renewed after the bulge is changed by
    // hand, because the arc can reach beyond its end points.
    gk_curve_update_box(outline);
    GK_CONTOUR* c = gk_contour_from_curve(nullptr, outline);
    // The polyline is just a template; it is freed before the contour is handed out.
    gk_curve_free(outline);
    return c;
}

// An empty result says whether nothing is left at that distance or the work
// could not be done; a shrinking contour vanishes only when it is narrow
// enough for it.
TEST_F(ContourOffsetTest, StatusTellsVanishingFromFailing)
{
    struct Case {
        const char* name;
        GK_CONTOUR* (*make)();
        double d;
        // Size decides between done and vanished: a square of side 10 or a circle of radius 5 has
        // nothing deeper than 5, so 5.5 empties it. An open path has no interior to use up, so
        // even 20 gives a result. A contour that crosses itself is reported as failed and a NaN
        // vertex as not finite.
        GK_STATUS status;
    };
    const Case cases[] = {
        {"SquareGrows", [] { return polygon_contour(square(0, 0, 10)); }, 1.0, GK_STATUS_DONE},
        {"SquareShrunkAway", [] { return polygon_contour(square(0, 0, 10)); }, -5.5,
         GK_STATUS_VANISHED},
        {"HoleShrunkAway", [] { return polygon_contour(reversed(square(0, 0, 10))); }, 5.5,
         GK_STATUS_VANISHED},
        {"CircleShrunkAway", [] { return circle(5.0); }, -5.5, GK_STATUS_VANISHED},
        {"OpenPath", [] { return polygon_contour({{0, 0}, {10, 0}, {10, 5}}, false); }, 20.0,
         GK_STATUS_DONE},
        {"CrossedSpikeGrows", crossed_spike, 1.0, GK_STATUS_FAILED},
        {"VertexNotFinite", [] { return polygon_contour({{0, 0}, {10, 0}, {10, std::nan("")}}); },
         1.0, GK_STATUS_NON_FINITE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Owned c{k.make()};
        GK_STATUS status = -1;
        Results r{gk_contour_offset(c.c, k.d, nullptr, nullptr, &status)};
        EXPECT_EQ(status, k.status) << gk_status_text(status);
        // A result is expected exactly when the status is done. The test for a count above zero
        // covers both other outcomes, an empty list with 0 and a null list with -1.
        EXPECT_EQ(r.count() > 0, k.status == GK_STATUS_DONE);
    }
    Owned sq{polygon_contour(square(0, 0, 10))};
    GK_STATUS status = -1;
    EXPECT_EQ(gk_contour_offset(sq.c, std::nan(""), nullptr, nullptr, &status), nullptr);
    EXPECT_EQ(status, GK_STATUS_NON_FINITE);
}

TEST_F(ContourOffsetTest, BadInputFails)
{
    // A contour without edges is valid input with nothing to offset and gives an empty list,
    // whereas a null contour or set and a NaN distance give null.
    Owned empty{gk_contour_new(nullptr, nullptr)};
    Results none{gk_contour_offset(empty.c, 1.0, nullptr, nullptr)};
    ASSERT_NE(nullptr, none.list);
    EXPECT_EQ(0, none.count());
    EXPECT_EQ(nullptr, gk_contour_offset(nullptr, 1.0, nullptr, nullptr));
    EXPECT_EQ(nullptr, gk_contour_set_offset(nullptr, 1.0, nullptr, nullptr));
    Owned sq{polygon_contour(square(0, 0, 10))};
    EXPECT_EQ(nullptr, gk_contour_offset(sq.c, std::nan(""), nullptr, nullptr));
}

// --- Shapes that once came back wrong, at the start values and the engine's -----------------

class ContourOffsetScales : public ::testing::TestWithParam<double> {
protected:
    // The unit scale comes from the test parameter, so each test of this fixture runs once per
    // scale. The live counts of the other fixture are not checked here.
    ContourOffsetScales() : scope_(10.0, GetParam()) {}

    // GEOS's offset of the polygon, its round joins flattened to 1e-3.
    double geos_area(const std::vector<P>& pts, double d) const
    {
        // GEOS hands out the polygon and its buffer as separate objects, so both are destroyed
        // after the area has been read.
        GEOSGeometry* polygon = geos_.polygon(pts);
        GEOSGeometry* offset = geos_.buffer(polygon, d, 1e-3);
        const double area = geos_.area(offset);
        geos_.destroy(offset);
        geos_.destroy(polygon);
        return area;
    }

    gk_test::GeosOracle geos_;

private:
    GkToleranceScope scope_;
};

INSTANTIATE_TEST_SUITE_P(CallerScales, ContourOffsetScales, ::testing::Values(1e-12, 1e-6),
                         [](const auto& info) {
                             // Names the test after its scale: 1e-12 falls below the threshold and
                             // becomes StartValues, 1e-6 becomes EngineValues.
                             return info.param < 1e-9 ? std::string("StartValues")
                                                      : std::string("EngineValues");
                         });

TEST_P(ContourOffsetScales, BarOfExactlyTwiceTheDistanceLeavesBothArms)
{
    // A U channel of arms 5 wide on a bottom 3 thick: at 1.5 the bottom
    // shrinks to a line, and the two arms stand apart.
    const std::vector<P> u{{0, 0}, {20, 0}, {20, 20}, {15, 20}, {15, 3}, {5, 3}, {5, 20}, {0, 20}};
    struct Case {
        double d;
        // At 1.49 a strip 0.02 high still connects the arms. At exactly 1.5 it has no height left
        // and must not survive as a flat bridge between them; the arms, 5 wide, keep a width of 2.
        int32_t parts;
    };
    for (const Case& k : {Case{-1.49, 1}, Case{-1.5, 2}, Case{-1.51, 2}}) {
        SCOPED_TRACE(k.d);
        Owned c{polygon_contour(u)};
        Results r{gk_contour_offset(c.c, k.d, nullptr, nullptr)};
        ASSERT_EQ(k.parts, r.count());
        double area = 0.0;
        for (int i = 0; i < r.count(); ++i) {
            EXPECT_TRUE(r.at(i)->closed);
            EXPECT_LT(worst_distance_error(c.c, r.at(i), k.d), 1e-6);
            area += gk_contour_area(r.at(i));
        }
        // The reference replaces arcs by chords up to 1e-3 away, so the areas may differ by about
        // that much times the length of the boundary, here 0.114.
        EXPECT_NEAR(area, geos_area(u, k.d), 1e-3 * perimeter(u));
    }
}

TEST_P(ContourOffsetScales, TurnBelowTheCornerAngleLeavesNoGap)
{
    // A 0.005 degree turn counts as tangent: the offset edges on either side
    // stay apart by d times the turn, which must close for any distance.
    const double turn = 0.005 * kPi / 180.0;
    for (double side : {1.0, -1.0}) {
        // The third point is moved up or down by 0.0044, which makes the bend at (50, 0) a left or
        // a right turn.
        const std::vector<P> pts{{0, 0}, {50, 0}, {100, side * 50 * std::tan(turn)}, {100, 60}, {0, 60}};
        for (double d : {-20.0, -10.0, 10.0, 20.0}) {
            SCOPED_TRACE(std::to_string(side) + " " + std::to_string(d));
            Owned c{polygon_contour(pts)};
            Results r{gk_contour_offset(c.c, d, nullptr, nullptr)};
            ASSERT_EQ(1, r.count());
            EXPECT_TRUE(r.at(0)->closed);
            EXPECT_NEAR(gk_contour_area(r.at(0)), geos_area(pts, d), 1e-3 * perimeter(pts));
            EXPECT_LT(worst_distance_error(c.c, r.at(0), d), 1e-6);
        }
    }
}

// A clamped spline of the given order through (or on) the points.
GK_CURVE* spline_of(const std::vector<P>& pts, int32_t order)
{
    // The record is made with its knots first, the points are then filled in, and the finishing
    // call completes it and returns the curve to use.
    GK_CURVE* c = gk_spline_new_knots(static_cast<int32_t>(pts.size()), order, 2);
    gk_nurbs_set_points(pts.data(), static_cast<GK_NURBS*>(c->data));
    return gk_nurbs_record_finish(c);
}

TEST_P(ContourOffsetScales, SquareStoredAsOneLinearSplineOffsetsBothWays)
{
    GK_LIST* edges = gk_list_new();
    // Order 2 makes the spline run straight from point to point, so the whole square is one edge
    // with three of its corners inside the curve. The offset has to find them there; the expected
    // areas are those of the square built from four lines.
    gk_list_append(edges, gk_edge_new(nullptr, spline_of({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 2), 1));
    Owned c{gk_contour_new(nullptr, edges)};
    Results grown{gk_contour_offset(c.c, 1.0, nullptr, nullptr)};
    ASSERT_EQ(1, grown.count());
    EXPECT_NEAR(gk_contour_area(grown.at(0)), 140.0 + kPi, 1e-6);
    Results shrunk{gk_contour_offset(c.c, -1.0, nullptr, nullptr)};
    ASSERT_EQ(1, shrunk.count());
    EXPECT_NEAR(gk_contour_area(shrunk.at(0)), 64.0, 1e-6);
}

TEST_P(ContourOffsetScales, RibFittedAsOneSplineShrinks)
{
    // One closed spline through the outline, its corner at the trailing
    // edge where it closes.
    std::vector<P> pts;
    for (int i = 0; i <= 200; ++i)
        pts.push_back(gk_test::naca_point(i, 100));
    // Overwrites the last point with the first, so that the fitted spline closes exactly and the
    // contour counts as closed.
    pts.back() = pts.front();
    GK_LIST* edges = gk_list_new();
    gk_list_append(edges, gk_edge_new(nullptr, gk_spline_new_fit(pts.data(), 201, 1), 1));
    Owned rib{gk_contour_new(nullptr, edges)};
    // GEOS works on polygons, so the rib is flattened for the reference, and the result is
    // flattened in the same way before the areas are compared.
    const std::vector<P> outline = gk_test::flattened(rib.c, 1e-3);
    for (double d : {-0.1, -0.5, -1.5}) {
        SCOPED_TRACE(d);
        Results r{gk_contour_offset(rib.c, d, nullptr, nullptr)};
        ASSERT_EQ(1, r.count());
        EXPECT_TRUE(r.at(0)->closed);
        const std::vector<P> result = gk_test::flattened(r.at(0), 1e-3);
        EXPECT_NEAR(shoelace(result), geos_area(outline, d), 1e-3 * perimeter(outline));
    }
}

}  // namespace
