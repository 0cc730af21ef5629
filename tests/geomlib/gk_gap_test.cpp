/*
 * Exercises closing gaps between edges, joining pairs of curves, dropping or merging short edges,
 * and chaining loose edges into paths. Most tests build a contour from literal lines and arcs, run
 * a library call that changes it in place, and read the ends back through start_of and end_of,
 * which follow the direction an edge runs in. Expected points are worked out by hand, and many
 * tests also check that the far ends stayed put. An edge's curve may be rebuilt by a call, so it
 * is fetched again through the edge afterwards. A contour in a ContourHolder remains the holder's
 * to free even while a library list or set refers to it.
 */
#include "geomlib/gk_gap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "geomlib/gk_box.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_limits.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include "gk_contour_test_util.h"

namespace {

GK_POINT pt(double x, double y)
{
    return GK_POINT{x, y};
}

// The edge starts without an owner. With direction -1 it runs from b to a, although the line
// itself is still stored from a to b.
GK_EDGE* line_edge(GK_POINT a, GK_POINT b, int32_t direction = 1)
{
    return gk_edge_new(nullptr, gk_line_new(&a, &b), direction);
}

// Arc from a to b with the given bulge.
GK_EDGE* arc_edge(GK_POINT a, GK_POINT b, double bulge, int32_t direction = 1)
{
    // The bulge is the tangent of a quarter of the arc's included angle, and its sign tells which
    // way the arc turns; 0 is the straight chord.
    return gk_edge_new(nullptr, gk_arc_new_bulge(&a, &b, bulge), direction);
}

// A failed call is recorded but does not stop the test, which then carries on with the point (0,
// 0).
GK_POINT start_of(const GK_EDGE* e)
{
    GK_POINT p{0.0, 0.0};
    EXPECT_TRUE(gk_edge_start_point(e, &p));
    return p;
}

GK_POINT end_of(const GK_EDGE* e)
{
    GK_POINT p{0.0, 0.0};
    EXPECT_TRUE(gk_edge_end_point(e, &p));
    return p;
}

// An eps of 0.0 asks for exactly equal coordinates, for ends that a call must not have touched.
void expect_point(const GK_POINT& p, GK_POINT q, double eps = 1e-9)
{
    EXPECT_NEAR(p.x, q.x, eps);
    EXPECT_NEAR(p.y, q.y, eps);
}

double dist(GK_POINT a, GK_POINT b)
{
    return gk_point_distance(&a, &b);
}

// Owns a contour made of the given edges (freed at the end of the test).
class ContourHolder {
public:
    explicit ContourHolder(std::initializer_list<GK_EDGE*> edges)
    {
        // The list passes to the contour, so it is not deleted here. With no edges given, the
        // result is an empty contour that a test can fill later.
        GK_LIST* list = gk_list_new();
        for (GK_EDGE* e : edges)
            gk_list_append(list, e);
        contour_ = gk_contour_new(nullptr, list);
    }
    ~ContourHolder() { gk_contour_free(contour_); }
    // A copy would free the same contour a second time.
    ContourHolder(const ContourHolder&) = delete;
    ContourHolder& operator=(const ContourHolder&) = delete;

    GK_CONTOUR* get() const { return contour_; }
    // Walks the list afresh on each call, so an index refers to the edges as they stand after any
    // merge or drop. Past the end the result is null, so settle the count before using an index
    // that may have gone.
    GK_EDGE* edge(int i) const
    {
        GK_NODE* n = contour_->edges->first;
        for (int k = 0; k < i && n; ++k)
            n = n->next;
        return n ? static_cast<GK_EDGE*>(n->data) : nullptr;
    }
    int count() const { return contour_->edges->count; }

    // Every edge ends where the next one starts (and the last where the first starts).
    void expect_connected(bool closed, double eps) const
    {
        // Comparing i + 1 with the count leaves the loop idle for zero or one edge. The closing
        // check below, in contrast, needs at least one edge.
        for (int i = 0; i + 1 < count(); ++i)
            EXPECT_LT(dist(end_of(edge(i)), start_of(edge(i + 1))), eps) << "joint " << i;
        if (closed) {
            EXPECT_LT(dist(end_of(edge(count() - 1)), start_of(edge(0))), eps) << "closing joint";
        }
    }

private:
    GK_CONTOUR* contour_;
};

// --- Closing gaps -------------------------------------------------------------------

struct GapCase {
    const char* name;
    // The gap is the opening between the two lines, and g is the size passed to the call. The
    // cases expect closing for 1e-6 < gap < 1.1 g.
    double gap;
    double g;
    bool closes;
};

class GkGapLimits : public ::testing::TestWithParam<GapCase> {};

TEST_P(GkGapLimits, OnlyGapsBetweenOneMillionthAndTheRuleAreClosed)
{
    const GapCase& c = GetParam();
    // Two perpendicular lines whose corner is open by `gap` along x.
    ContourHolder h{line_edge(pt(-1, 0), pt(0, 0)), line_edge(pt(c.gap, 0), pt(c.gap, 1.5))};
    gk_edge_pair_close_gap(h.edge(0), h.edge(1), c.g);
    const double after = dist(end_of(h.edge(0)), start_of(h.edge(1)));
    if (c.closes) {
        EXPECT_LT(after, 1e-12);
    } else {
        // A gap outside the limits must stay as it is, not be partly closed.
        EXPECT_DOUBLE_EQ(after, c.gap);
        expect_point(end_of(h.edge(0)), pt(0, 0), 0.0);
    }
}

// Both limits are exclusive. For g = 0.1 the upper one is 0.11, so 0.109 closes. AtRule spells out
// the product because 1.1 * 0.1 in doubles comes out slightly above the literal 0.11. The lambda
// puts the case name into the test name, so names must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Gaps, GkGapLimits,
                         ::testing::Values(GapCase{"AtOneMillionth", 1e-6, 0.1, false},
                                           GapCase{"BelowOneMillionth", 5e-7, 0.1, false},
                                           GapCase{"JustAboveOneMillionth", 2e-6, 0.1, true},
                                           GapCase{"WellInside", 0.05, 0.1, true},
                                           GapCase{"JustBelowRule", 0.109, 0.1, true},
                                           GapCase{"AtRule", 1.1 * 0.1, 0.1, false},
                                           GapCase{"Beyond", 0.5, 0.1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gap is about 0.036, within the limit of 0.11. With lengths 1 and 20 the long line alone
// moves: its start goes to (1, 0) and its far end stays. Spread over 20 units the shift hardly
// turns it, while the short line would turn visibly.
TEST(GkGapClose, MuchLongerLineTakesTheGapAlone)
{
    // A line 1 long, then a line 20 long starting a little off its end.
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1.02, 0.03), pt(1.02, 20.03))};
    gk_edge_pair_close_gap(h.edge(0), h.edge(1), 0.1);
    expect_point(end_of(h.edge(0)), pt(1, 0), 0.0);
    expect_point(start_of(h.edge(1)), pt(1, 0));
    expect_point(end_of(h.edge(1)), pt(1.02, 20.03));
}

// The same choice with the long edge first: its end goes to (0.02, 0.03), and the short edge must
// keep its start exactly.
TEST(GkGapClose, MuchLongerFirstEdgeReachesTheSecond)
{
    ContourHolder h{line_edge(pt(-20, 0), pt(0, 0)), line_edge(pt(0.02, 0.03), pt(0.02, 1.03))};
    gk_edge_pair_close_gap(h.edge(0), h.edge(1), 0.1);
    expect_point(end_of(h.edge(0)), pt(0.02, 0.03));
    expect_point(start_of(h.edge(0)), pt(-20, 0));
    expect_point(start_of(h.edge(1)), pt(0.02, 0.03), 0.0);
}

// At lengths 1 and 2 neither line takes the gap alone. Both ends go to the midpoint of (1, 0) and
// (1.02, 0.01), which is (1.01, 0.005).
TEST(GkGapClose, ComparableLinesMeetAtTheMiddleOfTheGap)
{
    // Lengths 1 and 2, no intersection between them.
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1.02, 0.01), pt(1.02, 2.01))};
    gk_edge_pair_close_gap(h.edge(0), h.edge(1), 0.1);
    expect_point(end_of(h.edge(0)), pt(1.01, 0.005));
    expect_point(start_of(h.edge(1)), pt(1.01, 0.005));
    expect_point(start_of(h.edge(0)), pt(0, 0));
    expect_point(end_of(h.edge(1)), pt(1.02, 2.01));
}

// The lines y = 0 and x = 1 cross at (1, 0), and that point wins over the midpoint of the gap,
// which would be (1.005, -0.005).
TEST(GkGapClose, OvershootIsCutAtTheCrossing)
{
    // The first line runs past the second, which starts below it.
    ContourHolder h{line_edge(pt(0, 0), pt(1.01, 0)), line_edge(pt(1, -0.01), pt(1, 2))};
    gk_edge_pair_close_gap(h.edge(0), h.edge(1), 0.1);
    expect_point(end_of(h.edge(0)), pt(1, 0));
    expect_point(start_of(h.edge(1)), pt(1, 0));
}

// The second line is stored from top to bottom but runs upwards, so the joint is at (1.02, 0.01)
// and the result matches the forward case. Code that keeps a direction across this call would be
// out of date: -1 has become 1.
TEST(GkGapClose, ReversedEdgeIsRebuiltForwards)
{
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1.02, 2.01), pt(1.02, 0.01), -1)};
    gk_edge_pair_close_gap(h.edge(0), h.edge(1), 0.1);
    EXPECT_EQ(h.edge(1)->direction, 1);
    expect_point(start_of(h.edge(1)), pt(1.01, 0.005));
    expect_point(end_of(h.edge(1)), pt(1.02, 2.01));
}

TEST(GkGapClose, RebuiltCurveKeepsTheUserWord)
{
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1.02, 0.01), pt(1.02, 2.01))};
    // The word is set on the curve before the call and read through the edge after it, so it must
    // survive even if the edge has been given a new curve object.
    h.edge(0)->curve->user = 77;
    gk_edge_pair_close_gap(h.edge(0), h.edge(1), 0.1);
    EXPECT_EQ(h.edge(0)->curve->user, 77);
}

// Two of the four gaps lie inside p and q, the other two between them. The list is treated as one
// loop: p ends at (1.01, 1) near q's start (1, 1.02), and q ends at (-0.01, 0.01) near p's start
// (0, 0).
TEST(GkGapClose, ListClosesEveryJointIncludingTheLastToTheFirst)
{
    // A square in two open halves with small gaps at all four corners.
    ContourHolder p{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1.01, 0.01), pt(1.01, 1))};
    ContourHolder q{line_edge(pt(1, 1.02), pt(0, 1.02)), line_edge(pt(-0.01, 1), pt(-0.01, 0.01))};
    GK_LIST* list = gk_list_new();
    gk_list_append(list, p.get());
    gk_list_append(list, q.get());
    gk_contour_list_close_gaps(list, 0.05);
    // Deletes the list alone; the contours in it are still needed and belong to the holders.
    gk_list_delete(list);
    p.expect_connected(false, 1e-12);
    q.expect_connected(false, 1e-12);
    ASSERT_EQ(p.count(), 2);
    ASSERT_EQ(q.count(), 2);
    EXPECT_LT(dist(end_of(p.edge(1)), start_of(q.edge(0))), 1e-12) << "p to q";
    EXPECT_LT(dist(end_of(q.edge(1)), start_of(p.edge(0))), 1e-12) << "q back to p";
    EXPECT_LT(dist(end_of(p.edge(1)), start_of(q.edge(0))), 1e-12);
    EXPECT_LT(dist(end_of(q.edge(1)), start_of(p.edge(0))), 1e-12);
}

// With a single contour in the list, the joint from last to first is that contour's own closing
// joint. Moving ends changes both whether it is closed and how far it reaches, so the flag and the
// box have to be brought up to date after the last edge has moved.
TEST(GkGapClose, ListLeavesEachContourClosedAndBoxedAsItEnds)
{
    // A square with a small gap at every corner, its last corner included.
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1.01, 0.01), pt(1.01, 1)),
                    line_edge(pt(1, 1.02), pt(0, 1.02)), line_edge(pt(-0.01, 1), pt(-0.01, 0.01))};
    ASSERT_FALSE(h.get()->closed);
    GK_LIST* list = gk_list_new();
    gk_list_append(list, h.get());
    gk_contour_list_close_gaps(list, 0.05);
    gk_list_delete(list);
    EXPECT_TRUE(h.get()->closed);
    GK_BOX edges = h.edge(0)->curve->box;
    for (int i = 1; i < h.count(); ++i)
        gk_box_merge(&edges, &h.edge(i)->curve->box);
    // The comparison is exact because the contour's box should be the plain union of the edge
    // boxes, with no margin added.
    const GK_BOX& box = h.get()->box;
    EXPECT_EQ(box.xmin, edges.xmin);
    EXPECT_EQ(box.ymin, edges.ymin);
    EXPECT_EQ(box.xmax, edges.xmax);
    EXPECT_EQ(box.ymax, edges.ymax);
}

// --- Joining curves exactly ------------------------------------------------------------

TEST(GkCurveJoin, OppositeCollinearLinesMeetAtTheMiddleOfTheirJoints)
{
    // The second line runs back over the first, so the two have no single crossing point. The
    // joint ends at x = 1 and x = 0.9 meet at 0.95, and the value returned is their distance
    // before the join.
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(0.9, 0), pt(0.2, 0))};
    EXPECT_NEAR(gk_edge_pair_join(h.edge(0), h.edge(1)), 0.1, 1e-12);
    expect_point(end_of(h.edge(0)), pt(0.95, 0));
    expect_point(start_of(h.edge(1)), pt(0.95, 0));
    expect_point(start_of(h.edge(0)), pt(0, 0));
    expect_point(end_of(h.edge(1)), pt(0.2, 0));
}

// The first line is lengthened by 0.1 to reach x = 1.1, while the second loses the 0.5 below y =
// 0. One join can thus extend one edge and trim the other.
TEST(GkCurveJoin, CrossingLinesMeetAtTheirIntersection)
{
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1.1, -0.5), pt(1.1, 1))};
    gk_edge_pair_join(h.edge(0), h.edge(1));
    expect_point(end_of(h.edge(0)), pt(1.1, 0));
    expect_point(start_of(h.edge(1)), pt(1.1, 0));
}

TEST(GkCurveJoin, ParallelLinesMeetBetweenTheirFarEnds)
{
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1, 0.1), pt(3, 0.1))};
    // Parallel lines have no crossing, so the meeting point is set by their lengths, 1 and 2: a
    // third of the way from the far end (0, 0) to the far end (3, 0.1), which is (1, 0.0333).
    gk_edge_pair_join(h.edge(0), h.edge(1));
    // lambda = 1 / (1 + 2) along from the first far end to the second.
    const GK_POINT meet{3.0 / 3.0, 0.1 / 3.0};
    expect_point(end_of(h.edge(0)), meet);
    expect_point(start_of(h.edge(1)), meet);
    expect_point(start_of(h.edge(0)), pt(0, 0));
    expect_point(end_of(h.edge(1)), pt(3, 0.1));
}

TEST(GkCurveJoin, LimitedLineKeepsItsLimitsAndFarEnd)
{
    ContourHolder h{line_edge(pt(0, 0), pt(4, 0)), line_edge(pt(2.1, -0.5), pt(2.1, 1))};
    const GK_PARAM s{0.25, 1}, e{0.5, 2};
    gk_curve_set_limits(h.edge(0)->curve, &s, &e);
    gk_edge_pair_join(h.edge(0), h.edge(1));
    EXPECT_DOUBLE_EQ(h.edge(0)->curve->start.t, 0.25);
    EXPECT_DOUBLE_EQ(h.edge(0)->curve->end.t, 0.5);
    expect_point(start_of(h.edge(0)), pt(1, 0));
    expect_point(end_of(h.edge(0)), pt(2.1, 0));
}

// A join never moves an end further than the gap it closes, and ends that
// already coincide stay where they are.
TEST(GkCurveJoin, EndsMoveNoFurtherThanTheGap)
{
    struct Case {
        const char* name;
        GK_POINT a0, a1, b0, b1;
    };
    // The second line climbs at 0.05 degrees, so it rises by about 0.436 over 500 units. Lines
    // this close to parallel cross far from the joint for a tiny gap.
    const double rise = 500.0 * std::tan(0.05 * std::numbers::pi / 180.0);
    // In KinkWithAGap the infinite lines cross about 0.115 before the joint although the gap is
    // 1e-4, and in NearlyParallel they cross at (0, 0), the first line's far end. Joining at the
    // crossing would break the bound in both. In Crossing it is allowed: the ends move 0.1 and 0.5
    // for a gap of about 0.51.
    const Case cases[] = {
        {"KinkMeetingExactly", pt(0, 0), pt(500, 0), pt(500, 0), pt(1000, rise)},
        {"KinkWithAGap", pt(0, 0), pt(500, 0), pt(500, 1e-4), pt(1000, rise)},
        {"NearlyParallel", pt(0, 0), pt(1, 0), pt(1, 1e-3), pt(2, 2e-3)},
        {"Crossing", pt(0, 0), pt(1, 0), pt(1.1, -0.5), pt(1.1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourHolder h{line_edge(c.a0, c.a1), line_edge(c.b0, c.b1)};
        const double gap = gk_edge_pair_join(h.edge(0), h.edge(1));
        EXPECT_DOUBLE_EQ(gap, dist(c.a1, c.b0));
        const GK_POINT meet = end_of(h.edge(0));
        EXPECT_LT(dist(meet, start_of(h.edge(1))), 1e-12);
        // For KinkMeetingExactly the gap is 0, so these two checks demand that the shared point
        // does not move at all.
        EXPECT_LE(dist(meet, c.a1), gap);
        EXPECT_LE(dist(meet, c.b0), gap);
        expect_point(start_of(h.edge(0)), c.a0);
        expect_point(end_of(h.edge(1)), c.b1);
    }
}

// The two flags choose an arc or a line for each edge, and a direction of -1 stores that edge back
// to front without changing the path it follows.
struct JoinCase {
    const char* name;
    bool first_arc;
    bool second_arc;
    int32_t first_direction;
    int32_t second_direction;
};

class GkCurveJoinShapes : public ::testing::TestWithParam<JoinCase> {};

// The joint ends coincide afterwards, the far ends stay and so do the
// directions the edges run in.
TEST_P(GkCurveJoinShapes, JointsCoincideAndFarEndsStay)
{
    const JoinCase& c = GetParam();
    // First edge runs from (0, 0) to about (1, 0); the second from near
    // there to (2, 1), with a small gap.
    const GK_POINT a0 = pt(0, 0), a1 = pt(1, 0), b0 = pt(1.02, 0.01), b1 = pt(2, 1);
    // A reversed edge stores the same arc the other way round.
    auto make = [](bool arc, GK_POINT s, GK_POINT e, double bulge, int32_t direction) {
        // Followed from its other end an arc turns the opposite way, so swapping the ends also
        // requires the opposite bulge. Without the sign change the reversed cases would test a
        // different shape.
        if (direction == -1) {
            std::swap(s, e);
            bulge = -bulge;
        }
        return arc ? arc_edge(s, e, bulge, direction) : line_edge(s, e, direction);
    };
    ContourHolder h{make(c.first_arc, a0, a1, 0.2, c.first_direction),
                    make(c.second_arc, b0, b1, 0.3, c.second_direction)};
    const double gap = gk_edge_pair_join(h.edge(0), h.edge(1));
    EXPECT_NEAR(gap, dist(a1, b0), 1e-12);
    EXPECT_LT(dist(end_of(h.edge(0)), start_of(h.edge(1))), 1e-9);
    // The exact meeting point depends on the shapes, so it is only bounded here: near the old
    // joint, not at some distant second crossing of the extended curves.
    EXPECT_LT(dist(end_of(h.edge(0)), a1), 0.1);
    expect_point(start_of(h.edge(0)), a0);
    expect_point(end_of(h.edge(1)), b1);
    EXPECT_EQ(h.edge(0)->direction, c.first_direction);
    EXPECT_EQ(h.edge(1)->direction, c.second_direction);
}

INSTANTIATE_TEST_SUITE_P(Pairs, GkCurveJoinShapes,
                         ::testing::Values(JoinCase{"LineArc", false, true, 1, 1},
                                           JoinCase{"ArcLine", true, false, 1, 1},
                                           JoinCase{"ArcArc", true, true, 1, 1},
                                           JoinCase{"ReversedLineArc", false, true, -1, -1},
                                           JoinCase{"ReversedArcArc", true, true, -1, 1},
                                           JoinCase{"ArcReversedArc", true, true, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// When the joint end of an arc moves, its far end and the tangent there stay fixed, so whatever
// follows the arc still continues smoothly.
TEST(GkCurveJoin, ArcKeepsItsTangentAtTheFarEnd)
{
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), arc_edge(pt(1.02, 0.01), pt(2, 1), 0.4)};
    GK_POINT before, after, p;
    gk_curve_end_eval(h.edge(1)->curve, &p, &before);
    gk_edge_pair_join(h.edge(0), h.edge(1));
    gk_curve_end_eval(h.edge(1)->curve, &p, &after);
    // Cross product over both lengths is the sine of the angle between the tangents. It is also 0
    // for opposite tangents, which the positive dot product rules out.
    EXPECT_NEAR(
        gk_vector_cross(&before, &after) / gk_vector_length(&before) / gk_vector_length(&after),
        0.0, 1e-9);
    EXPECT_GT(gk_vector_dot(&before, &after), 0.0);
}

TEST(GkCurveJoin, UnsupportedPairChangesNothing)
{
    const GK_POINT pts[4] = {pt(1, 0), pt(2, 1), pt(3, 0), pt(4, 1)};
    GK_CURVE* spline = gk_spline_new_fit(pts, 4, 0);
    ASSERT_NE(spline, nullptr);
    GK_POINT a = pt(0, 0), b = pt(0.9, 0);
    GK_CURVE* line = gk_line_new(&a, &b);
    // A line and a spline cannot be joined this way. The refusal must come before either curve is
    // altered, so the line's end is compared exactly.
    EXPECT_FALSE(gk_curve_pair_join(line, 1, spline, 1));
    GK_POINT e;
    gk_curve_end_point(line, &e);
    expect_point(e, b, 0.0);
    // No edge holds these two curves, so the test frees them itself.
    gk_curve_free(line);
    gk_curve_free(spline);
}

// --- Short curves and cleaning ---------------------------------------------------------

TEST(GkContourAppend, MovesEdgesAndClosesTheLoop)
{
    // Taken before the contours exist and compared after the inner scope has released them, so an
    // edge lost or freed twice in the move shows up in the counts.
    const gk_test::LiveCounts before;
    {
        gk_test::Contour a(gk_test::polygon_contour({{0, 0}, {3, 0}, {3, 3}}, false));
        gk_test::Contour b(gk_test::polygon_contour({{3, 3}, {0, 3}, {0, 0}}, false));
        // The two edges of b move over rather than being copied: b is left empty but still has to
        // be freed, and the moved edges name a as their owner. The path then returns to (0, 0), so
        // a becomes closed, with area 3 · 3 = 9.
        EXPECT_EQ(gk_contour_append_contour(a.get(), b.get()), a.get());
        EXPECT_EQ(gk_test::edge_count(a.get()), 4);
        EXPECT_EQ(gk_test::edge_count(b.get()), 0);
        EXPECT_EQ(a->closed, 1);
        EXPECT_EQ(gk_test::edge_n(a.get(), 3)->owner, a.get());
        EXPECT_NEAR(gk_contour_area(a.get()), 9.0, 1e-9);
    }
    EXPECT_EQ(before, gk_test::LiveCounts{});
}

// The limit is inclusive: a line of length 0.5 is short for 0.5 and not for 0.4.
TEST(GkCurveShort, LinesAgainstTheLimit)
{
    GK_POINT a = pt(0, 0), b = pt(0.5, 0);
    GK_CURVE* line = gk_line_new(&a, &b);
    EXPECT_TRUE(gk_curve_is_short(line, 0.5));
    EXPECT_FALSE(gk_curve_is_short(line, 0.4));
    gk_curve_free(line);
}

TEST(GkCurveShort, ArcDirectionDoesNotMatter)
{
    // A quarter circle of chord 0.28: not short whichever way it turns.
    for (double bulge : {0.41421356, -0.41421356}) {
        // The bulge tan(π/8) makes a quarter circle. Its chord of 0.28 is below the limit 1.0 and
        // the arc still does not count as short, so for a curve this bent the chord does not
        // decide alone. The sign of the bulge must not matter, which calls for its magnitude.
        GK_POINT a = pt(0, 0), b = pt(0.2, 0.2);
        GK_CURVE* arc = gk_arc_new_bulge(&a, &b, bulge);
        EXPECT_FALSE(gk_curve_is_short(arc, 1.0)) << "bulge " << bulge;
        EXPECT_FALSE(gk_curve_is_short(arc, 0.1)) << "bulge " << bulge;
        gk_curve_free(arc);
    }
}

TEST(GkCurveShort, AlmostStraightArcBecomesStraight)
{
    const double tol = 1e-11;  // the library's start tolerance
    GK_POINT a = pt(0, 0), b = pt(1e-3, 0);
    // Chord x bulge between the tolerance and twice the tolerance.
    GK_CURVE* arc = gk_arc_new_bulge(&a, &b, 1.5 * tol / 1e-3);
    // The question has a side effect: with chord x bulge at 1.5e-11 the arc is reported as not
    // short, even though its chord of 0.001 is below the limit 0.01, and its bulge is set to 0.
    // Callers should not treat this check as read-only.
    EXPECT_FALSE(gk_curve_is_short(arc, 0.01));
    EXPECT_EQ(static_cast<GK_ARC*>(arc->data)->bulge, 0.0);
    GK_POINT e;
    gk_curve_end_point(arc, &e);
    expect_point(e, b, 1e-15);
    gk_curve_free(arc);

    // Here chord x bulge is 0.5e-11, below the tolerance, so the arc is judged like a line and its
    // chord of 0.001 falls under the limit 0.01.
    GK_CURVE* flat = gk_arc_new_bulge(&a, &b, 0.5 * tol / 1e-3);
    EXPECT_TRUE(gk_curve_is_short(flat, 0.01));
    gk_curve_free(flat);
}

TEST(GkContourClean, LongEdgesOnlyMeetExactly)
{
    // A closed square with small gaps at its corners.
    ContourHolder h{line_edge(pt(0, 0), pt(10, 0)), line_edge(pt(10, 1e-5), pt(10, 10)),
                    line_edge(pt(10, 10), pt(0, 10.00002)), line_edge(pt(0, 10), pt(0, 1e-5))};
    // The gaps are 1e-5 at two corners, 2e-5 at (0, 10) and none at (10, 10). The call returns the
    // largest it met, the closing joint included, and a second clean reports 0 since nothing is
    // left to close.
    const double largest = gk_contour_clean(h.get(), 1e-3);
    EXPECT_NEAR(largest, 2e-5, 1e-9);
    EXPECT_EQ(h.count(), 4);
    h.expect_connected(true, 1e-12);
    EXPECT_TRUE(h.get()->flags & GK_CONTOUR_CLEANED);
    EXPECT_TRUE(h.get()->closed);
    EXPECT_EQ(gk_contour_clean(h.get(), 1e-3), 0.0);
}

// The middle line is 0.0005 long, under the limit 0.001, and continues the first in the same
// direction. The first is lengthened to 5.0005, so the outline keeps its reach.
TEST(GkContourClean, ShortCollinearNeighbourIsMerged)
{
    ContourHolder h{line_edge(pt(0, 0), pt(5, 0)), line_edge(pt(5, 0), pt(5.0005, 0)),
                    line_edge(pt(5.0005, 0), pt(5.0005, 3))};
    gk_contour_clean(h.get(), 1e-3);
    ASSERT_EQ(h.count(), 2);
    expect_point(end_of(h.edge(0)), pt(5.0005, 0));
    h.expect_connected(false, 1e-12);
}

// The diagonal is about 0.0004 long and in line with neither neighbour, so it cannot be merged.
// Once it is gone the neighbours are extended to the crossing of y = 0 and x = 5.0003, which
// leaves a sharp corner.
TEST(GkContourClean, ShortEdgeAcrossACornerIsDropped)
{
    ContourHolder h{line_edge(pt(0, 0), pt(5, 0)), line_edge(pt(5, 0), pt(5.0003, 0.0003)),
                    line_edge(pt(5.0003, 0.0003), pt(5.0003, 3))};
    gk_contour_clean(h.get(), 1e-3);
    ASSERT_EQ(h.count(), 2);
    h.expect_connected(false, 1e-12);
    expect_point(end_of(h.edge(0)), pt(5.0003, 0));
}

TEST(GkContourClean, MergesCoCircularArcs)
{
    // A half circle of radius 1 split near its end into a long and a tiny arc.
    GK_POINT c = pt(0, 0);
    // The arcs share centre and radius, and the second starts at the angle where the first stops.
    // At radius 1 the tiny one is 1e-4 long, under the limit, and the merged arc has to sweep the
    // full π.
    GK_CURVE* big = gk_arc_new(&c, 1.0, 0.0, std::numbers::pi - 1e-4, 1);
    GK_CURVE* tiny = gk_arc_new(&c, 1.0, std::numbers::pi - 1e-4, 1e-4, 1);
    ContourHolder h{gk_edge_new(nullptr, big, 1), gk_edge_new(nullptr, tiny, 1)};
    gk_contour_clean(h.get(), 1e-3);
    ASSERT_EQ(h.count(), 1);
    expect_point(start_of(h.edge(0)), pt(1, 0));
    expect_point(end_of(h.edge(0)), pt(-1, 0));
    EXPECT_NEAR(gk_curve_length(h.edge(0)->curve), std::numbers::pi, 1e-9);
}

TEST(GkContourClean, DifferentFlagsAreNotMerged)
{
    ContourHolder h{line_edge(pt(0, 0), pt(5, 0)), line_edge(pt(5, 0), pt(5.0005, 0))};
    h.edge(1)->flags = 4;
    gk_contour_clean(h.get(), 1e-4);
    EXPECT_EQ(h.count(), 2);
}

// Contours whose edges meet exactly (the closing joint aside): the quicker
// clean of such a contour must leave what the full one leaves, also when it
// merges, drops or has a closing gap to join.
struct JoinedCase {
    const char* name;
    // Start and end of each line in path order. Consecutive lines repeat the same literals at
    // their shared point, so those joints meet exactly; only the closing one may be open.
    std::vector<std::pair<GK_POINT, GK_POINT>> lines;
};

class GkContourCleanJoined : public ::testing::TestWithParam<JoinedCase> {};

TEST_P(GkContourCleanJoined, LeavesWhatTheFullCleanLeaves)
{
    // Cleaning changes a contour in place, so each of the two routines needs its own copy built
    // from the same lines.
    const auto make = [](const std::vector<std::pair<GK_POINT, GK_POINT>>& lines) {
        GK_LIST* list = gk_list_new();
        for (const auto& [a, b] : lines)
            gk_list_append(list, line_edge(a, b));
        return gk_contour_new(nullptr, list);
    };
    GK_CONTOUR* full = make(GetParam().lines);
    GK_CONTOUR* joined = make(GetParam().lines);
    // Results are compared for exact equality, here and below: the quick clean has to take the
    // same decisions in the same order, as a different order of joins could already alter the last
    // digits.
    EXPECT_EQ(gk_contour_clean_joined(joined, 1e-3), gk_contour_clean(full, 1e-3));
    ASSERT_EQ(joined->edges->count, full->edges->count);
    // Both lists are walked in step on the strength of the equal counts asserted above; j is not
    // tested for null.
    for (GK_NODE *f = full->edges->first, *j = joined->edges->first; f; f = f->next, j = j->next) {
        const auto* fe = static_cast<const GK_EDGE*>(f->data);
        const auto* je = static_cast<const GK_EDGE*>(j->data);
        EXPECT_EQ(start_of(je).x, start_of(fe).x);
        EXPECT_EQ(start_of(je).y, start_of(fe).y);
        EXPECT_EQ(end_of(je).x, end_of(fe).x);
        EXPECT_EQ(end_of(je).y, end_of(fe).y);
    }
    EXPECT_EQ(joined->closed, full->closed);
    gk_contour_free(full);
    gk_contour_free(joined);
}

// The cases cover the places where dropping an edge disturbs a neighbouring joint: the first edge,
// the last edge, two short edges in a row, and drops at separate places. A drop opens a gap in a
// contour that had none, so the quick clean must join there although its input met exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, GkContourCleanJoined,
    ::testing::Values(
        JoinedCase{"NothingToDo",
                   {{pt(0, 0), pt(10, 0)}, {pt(10, 0), pt(10, 10)}, {pt(10, 10), pt(0, 0)}}},
        JoinedCase{"ShortNeighbourMerged",
                   {{pt(0, 0), pt(5, 0)}, {pt(5, 0), pt(5.0005, 0)}, {pt(5.0005, 0), pt(5.0005, 3)}}},
        JoinedCase{"CornerEdgeDroppedAndItsGapJoined",
                   {{pt(0, 0), pt(5, 0)},
                    {pt(5, 0), pt(5.0003, 0.0003)},
                    {pt(5.0003, 0.0003), pt(5.0003, 3)}}},
        JoinedCase{"ClosingGapJoined",
                   {{pt(0, 0), pt(10, 0)}, {pt(10, 0), pt(10, 10)}, {pt(10, 10), pt(0, 2e-5)}}},
        JoinedCase{"FirstEdgeDroppedAndAnother",
                   {{pt(0, 0), pt(0.0003, 0.0003)},
                    {pt(0.0003, 0.0003), pt(10, 0)},
                    {pt(10, 0), pt(10.0003, 0.0003)},
                    {pt(10.0003, 0.0003), pt(10, 10)},
                    {pt(10, 10), pt(0, 0)}}},
        JoinedCase{"LastEdgeDropped",
                   {{pt(0, 0), pt(10, 0)},
                    {pt(10, 0), pt(10, 10)},
                    {pt(10, 10), pt(0.0003, 0.0003)},
                    {pt(0.0003, 0.0003), pt(0, 0)}}},
        JoinedCase{"ShortEdgesInARowDropped",
                   {{pt(0, 0), pt(5, 0)},
                    {pt(5, 0), pt(5.0002, 0.0002)},
                    {pt(5.0002, 0.0002), pt(5.0003, 0.0004)},
                    {pt(5.0003, 0.0004), pt(5.0003, 3)},
                    {pt(5.0003, 3), pt(0, 0)}}},
        JoinedCase{"DropsInTwoPlaces",
                   {{pt(0, 0), pt(10, 0)},
                    {pt(10, 0), pt(10.0003, 0.0003)},
                    {pt(10.0003, 0.0003), pt(10.0003, 10)},
                    {pt(10.0003, 10), pt(10, 10.0003)},
                    {pt(10, 10.0003), pt(0, 10.0003)},
                    {pt(0, 10.0003), pt(0, 0)}}}),
    [](const ::testing::TestParamInfo<JoinedCase>& info) { return std::string(info.param.name); });

// --- Chaining and closing -------------------------------------------------------------

TEST(GkEdgeChain, ScrambledEdgesBecomeOnePath)
{
    // A path (0,0) -> (1,0) -> (1,1) -> (0,1) -> (0,2), given out of order
    // and partly reversed.
    GK_LIST* loose = gk_list_new();
    // In path order this is the second edge. The path reaches (0, 0) and (0, 2) through edges that
    // were stored the other way round, so chaining has to grow at both ends and flip directions.
    gk_list_append(loose, line_edge(pt(1, 0), pt(1, 1)));
    gk_list_append(loose, line_edge(pt(0, 2), pt(0, 1)));
    gk_list_append(loose, line_edge(pt(1, 0), pt(0, 0)));
    gk_list_append(loose, line_edge(pt(0, 1), pt(1, 1)));
    GK_LIST* chain = gk_list_new();
    EXPECT_TRUE(gk_edge_list_chain(loose, 1e-9, chain));
    // Edges are moved, not copied: what is in the chain has left the loose list, so no edge is
    // freed through both.
    EXPECT_EQ(loose->count, 0);
    ASSERT_EQ(chain->count, 4);
    // An empty contour takes the edges over from the chain, which brings in expect_connected and
    // leaves the freeing to the holder. The two list shells are then deleted separately.
    ContourHolder h{};
    gk_list_concat(h.get()->edges, chain);
    gk_list_delete(chain);
    gk_list_delete(loose);
    h.expect_connected(false, 1e-12);
    const GK_POINT s = start_of(h.edge(0));
    const GK_POINT e = end_of(h.edge(3));
    // Either end of the path may come first.
    EXPECT_TRUE((dist(s, pt(0, 0)) < 1e-12 && dist(e, pt(0, 2)) < 1e-12) ||
                (dist(s, pt(0, 2)) < 1e-12 && dist(e, pt(0, 0)) < 1e-12));
}

// The edge at (5, 5) stands between the two that fit, so the search must pass over it and go on.
// The false result tells that edges remain; those already chained stay chained, and the caller has
// two lists to free.
TEST(GkEdgeChain, FarEdgeStaysBehind)
{
    GK_LIST* loose = gk_list_new();
    gk_list_append(loose, line_edge(pt(0, 0), pt(1, 0)));
    gk_list_append(loose, line_edge(pt(5, 5), pt(6, 5)));
    gk_list_append(loose, line_edge(pt(1, 0), pt(1, 1)));
    GK_LIST* chain = gk_list_new();
    EXPECT_FALSE(gk_edge_list_chain(loose, 1e-6, chain));
    EXPECT_EQ(chain->count, 2);
    EXPECT_EQ(loose->count, 1);
    gk_list_free(chain, gk_edge_free);
    gk_list_free(loose, gk_edge_free);
}

TEST(GkEdgeChain, AppendingWinsATieWithPrepending)
{
    // The candidate fits the chain's end and its start equally well.
    GK_LIST* loose = gk_list_new();
    gk_list_append(loose, line_edge(pt(0, 0), pt(1, 0)));
    gk_list_append(loose, line_edge(pt(1, 0), pt(0, 0)));
    GK_LIST* chain = gk_list_new();
    gk_edge_list_chain(loose, 1e-6, chain);
    ASSERT_EQ(chain->count, 2);
    // As stored, the second edge already starts at (1, 0), where the first one ends, so it fits
    // without being reversed.
    const auto* second = static_cast<GK_EDGE*>(chain->last->data);
    EXPECT_EQ(second->direction, 1);
    gk_list_free(chain, gk_edge_free);
    gk_list_delete(loose);
}

TEST(GkContourTrim, OvershootingEndsAreCutToTheirCrossing)
{
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1, 0), pt(0, 1)),
                    line_edge(pt(0, 1), pt(0.005, -0.01))};
    ASSERT_FALSE(h.get()->closed);
    EXPECT_TRUE(gk_contour_close_by_trim(h.get(), 0.05));
    EXPECT_TRUE(h.get()->closed);
    // The last line goes from (0, 1) to (0.005, -0.01) and falls 1.01 in all. It meets y = 0 after
    // falling 1, at x = 0.005 / 1.01, or about 0.00495, where both open ends are cut.
    const double x = 0.005 / 1.01;
    expect_point(start_of(h.edge(0)), pt(x, 0));
    expect_point(end_of(h.edge(2)), pt(x, 0));
}

// The ends are about 0.36 apart, far over the limit of 0.05. The contour must then be left alone,
// first point included.
TEST(GkContourTrim, DistantEndsStayOpen)
{
    ContourHolder h{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(1, 0), pt(0, 1)),
                    line_edge(pt(0, 1), pt(0.2, 0.3))};
    EXPECT_FALSE(gk_contour_close_by_trim(h.get(), 0.05));
    EXPECT_FALSE(h.get()->closed);
    expect_point(start_of(h.edge(0)), pt(0, 0), 0.0);
}

// The first and third edges share (1, 0) and form one chain, with the third running backwards. The
// edge at (5, 5) is the last chain and stays in the original contour.
TEST(GkContourRegroup, EveryChainButTheLastBecomesAContour)
{
    ContourHolder piece{line_edge(pt(0, 0), pt(1, 0)), line_edge(pt(5, 5), pt(6, 5)),
                        line_edge(pt(1, 1), pt(1, 0))};
    GK_LIST* results = gk_list_new();
    EXPECT_TRUE(gk_contour_regroup(piece.get(), gk_get_tolerance(), results));
    ASSERT_EQ(results->count, 1);
    auto* first = static_cast<GK_CONTOUR*>(results->first->data);
    EXPECT_EQ(first->edges->count, 2);
    // The new contour records where it came from, while edges left behind still name the original
    // as owner. The two are separate objects, so the results list is freed with its contours and
    // the piece by its holder.
    EXPECT_EQ(first->origin, piece.get());
    EXPECT_EQ(piece.count(), 1);
    EXPECT_EQ(piece.edge(0)->owner, piece.get());
    gk_list_free(results, gk_contour_free);
}

TEST(GkSetShortEdges, TinyEdgeGoesAndItsNeighboursMeet)
{
    // A closed square with a tiny edge at its first corner.
    ContourHolder h{line_edge(pt(0, 0), pt(10, 0)), line_edge(pt(10, 0), pt(10, 5e-11)),
                    line_edge(pt(10, 5e-11), pt(10, 10)), line_edge(pt(10, 10), pt(0, 10)),
                    line_edge(pt(0, 10), pt(0, 0))};
    // The set refers to the holder's own contour, so changes made through the set are visible
    // through h.
    GK_CONTOUR_SET* set = gk_contour_set_from_contour(h.get());
    gk_contour_set_drop_short_edges(set);
    EXPECT_EQ(h.count(), 4);
    h.expect_connected(true, 1e-12);
    expect_point(end_of(h.edge(0)), pt(10, 0), 1e-12);
    // The contour belongs to the holder. It is taken out of the set before the set is freed,
    // otherwise it would be released twice.
    gk_list_remove_first(set->contours);
    gk_contour_set_free(set);
}

TEST(GkSetShortEdges, TellsWhetherDroppingWouldRemoveAnEdge)
{
    // A closed square, first with a tiny edge at its first corner.
    ContourHolder h{line_edge(pt(0, 0), pt(10, 0)), line_edge(pt(10, 0), pt(10, 5e-11)),
                    line_edge(pt(10, 5e-11), pt(10, 10)), line_edge(pt(10, 10), pt(0, 10)),
                    line_edge(pt(0, 10), pt(0, 0))};
    GK_CONTOUR_SET* set = gk_contour_set_from_contour(h.get());
    // The query must agree with the drop: true while there is an edge to remove, false right after
    // the removal.
    EXPECT_TRUE(gk_contour_set_has_short_edges(set));
    gk_contour_set_drop_short_edges(set);
    EXPECT_FALSE(gk_contour_set_has_short_edges(set));
    // An edge without a curve counts as one of no length.
    GK_EDGE* bare = gk_edge_new(h.get(), nullptr, 1);
    // Appended straight to the list, the bare edge becomes part of the contour and is released
    // with it.
    gk_list_append(h.get()->edges, bare);
    EXPECT_TRUE(gk_contour_set_has_short_edges(set));
    gk_list_remove_first(set->contours);
    gk_contour_set_free(set);
}

}  // namespace
