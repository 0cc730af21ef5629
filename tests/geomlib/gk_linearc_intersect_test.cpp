/*
 * Exercises the intersection and overlap routines for lines, arcs and segments, mostly through
 * tables of cases run by parameterised GoogleTest fixtures. Line and arc intersections are treated
 * as unbounded lines and whole circles, while the overlap tests pass explicit parameter ranges. A
 * circle is parameterised from 0 to 2, with 0..1 on the stored arc and 1..2 on its complement, so
 * 0 and 2 name the same place. Most pair tests call the routine with the operands in both orders
 * and expect the same points with the two parameters exchanged.
 */
#include "geomlib/gk_linearc_intersect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geomlib/gk_arc.h"
#include "geomlib/gk_overlap.h"
#include "geomlib/gk_workers.h"
#include "gk_arc_cases.h"

namespace {

using arc_cases::make_arc;
using arc_cases::unit_half_circle;

void expect_point(const GK_POINT& p, double x, double y, double eps = 1e-12)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

// Builds a full circle from centre and radius. The record is zeroed first, then filled by
// gk_circle_data_set. A radius of 0 is used by one table row to get a degenerate arc.
GK_ARC circle(double cx, double cy, double r)
{
    GK_ARC arc{};
    const GK_POINT c{cx, cy};
    gk_circle_data_set(&c, r, &arc);
    return arc;
}

// One hit, either returned or expected: ta is the parameter on the first operand, tb on the
// second. Exchanging the operands therefore means exchanging ta and tb while p and kind stay as
// they are.
struct Entry {
    double ta;
    double tb;
    GK_POINT p;
    int32_t kind;
};

// Distance of two parameters on a circle's 0..2 range, across the seam.
double seam_diff(double a, double b)
{
    // For 0.01 and 1.99 the plain difference is 1.98, and the way across the seam is |1.98 - 2| =
    // 0.02, which wins. For 0 and 2 the result is 0.
    const double d = std::fabs(a - b);
    return std::fmin(d, std::fabs(d - 2.0));
}

// --- Line and line --------------------------------------------------------------------

TEST(GkLineLine, CrossingInBothOrders)
{
    const GK_LINE a{{0, 0}, {1, 0}};
    const GK_LINE b{{0.5, -1}, {0.5, 1}};
    double ta = 0;
    double tb = 0;
    GK_POINT p;
    int32_t kind = 0;
    // Starts at a value the routine is not expected to give, so the check for 0 below also proves
    // that the flag was written.
    uint8_t flag = 7;
    ASSERT_EQ(gk_line_line_intersect(&a, &b, &ta, &tb, &p, &kind, &flag), 1);
    expect_point(p, 0.5, 0);
    EXPECT_NEAR(ta, 0.5, 1e-15);
    EXPECT_NEAR(tb, 0.5, 1e-15);
    EXPECT_EQ(kind, GK_HIT_CROSSING);
    EXPECT_EQ(flag, 0);

    // Runs from y = -1 to y = 3, so it meets y = 0 at a quarter of its length, parameter 0.25. On
    // a the same point lies at 2.0, past its end, and still counts as a hit.
    const GK_LINE c{{2, -1}, {2, 3}};
    ASSERT_EQ(gk_line_line_intersect(&a, &c, &ta, &tb, &p, &kind, nullptr), 1);
    EXPECT_NEAR(ta, 2.0, 1e-15);  // the unbounded line
    EXPECT_NEAR(tb, 0.25, 1e-15);
    ASSERT_EQ(gk_line_line_intersect(&c, &a, &ta, &tb, &p, &kind, nullptr), 1);
    EXPECT_NEAR(ta, 0.25, 1e-15);
    EXPECT_NEAR(tb, 2.0, 1e-15);
    expect_point(p, 2, 0);
}

TEST(GkLineLine, ParallelAndCollinear)
{
    const GK_LINE a{{0, 0}, {1, 0}};
    const GK_LINE apart{{0, 1}, {5, 1}};
    const GK_LINE along{{2, 0}, {3, 0}};
    double ta = 0;
    double tb = 0;
    int32_t kind = 0;
    // The return value tells the two parallel cases apart: 0 for lines that never meet, -1 for
    // lines that coincide. Callers must not use -1 as a number of hits. The null arguments show
    // that the point and flag outputs are optional.
    EXPECT_EQ(gk_line_line_intersect(&a, &apart, &ta, &tb, nullptr, &kind, nullptr), 0);
    EXPECT_EQ(gk_line_line_intersect(&apart, &a, &ta, &tb, nullptr, &kind, nullptr), 0);
    EXPECT_EQ(gk_line_line_intersect(&a, &along, &ta, &tb, nullptr, &kind, nullptr), -1);
    EXPECT_EQ(gk_line_line_intersect(&along, &a, &ta, &tb, nullptr, &kind, nullptr), -1);
    // Lines of no length fall into the parallel case instead of dividing by zero.
    const GK_LINE dot{{0.5, 0}, {0.5, 0}};
    EXPECT_EQ(gk_line_line_intersect(&dot, &dot, &ta, &tb, nullptr, &kind, nullptr), -1);
    EXPECT_EQ(gk_line_line_intersect(&a, &dot, &ta, &tb, nullptr, &kind, nullptr), -1);
}

// --- Line and arc -----------------------------------------------------------------------

struct LineArcCase {
    const char* name;
    GK_LINE line;
    int count;
    // Expected for each hit of the row, as is flag. Rows with count 0 never have either one read.
    int32_t kind;
    uint8_t flag;
};

class GkLineArc : public ::testing::TestWithParam<LineArcCase> {};

// Checks each hit by evaluating both the line and the arc at the returned parameters and comparing
// with the returned point. This needs no hand-computed coordinates in the table, and it ties the
// three outputs together.
TEST_P(GkLineArc, KindsAndParametersOnTheCircle)
{
    const LineArcCase& c = GetParam();
    const GK_ARC arc = circle(1, 2, 2);
    double tl[2];
    double ta[2];
    GK_POINT pts[2];
    int32_t kinds[2];
    // Preset to 9 so that a flag left unwritten for a reported hit fails the comparison.
    uint8_t flags[2] = {9, 9};
    const int n = gk_line_arc_intersect(&c.line, &arc, tl, ta, pts, kinds, flags);
    ASSERT_EQ(n, c.count);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(kinds[i], c.kind);
        EXPECT_EQ(flags[i], c.flag);
        GK_POINT on_line;
        GK_POINT on_arc;
        gk_line_eval(&c.line, tl[i], &on_line, nullptr);
        ASSERT_TRUE(gk_arc_data_eval(&arc, ta[i], &on_arc, nullptr));
        expect_point(on_line, pts[i].x, pts[i].y, 1e-9);
        // Looser than the check on the line because near a tangent a tiny offset d shifts the hit
        // along the circle by about sqrt(2 * r * d). With r = 2 and d near 1e-15 that is already
        // about 6e-8.
        expect_point(on_arc, pts[i].x, pts[i].y, 1e-7);
        EXPECT_GE(ta[i], 0.0);
        EXPECT_LE(ta[i], 2.0);
    }
}

// The circle has centre (1, 2) and radius 2, so y = 4 and x = 3 are tangents. TangentShortLine
// touches at (3, 2), line parameter (2 - 7) / 1 = -5, which shows that the line is not clipped.
// NearlyTangent stays just below 4 in double precision and yields two crossings about 1.2e-7
// apart, marked by flag 1. NoLength lies exactly on the circle yet gives no hit, because a line
// without direction is not intersected.
INSTANTIATE_TEST_SUITE_P(
    Table, GkLineArc,
    ::testing::Values(LineArcCase{"ThroughCentre", {{-5, 2}, {5, 2}}, 2, GK_HIT_CROSSING, 0},
                      LineArcCase{"Slanted", {{0, 0}, {1, 3}}, 2, GK_HIT_CROSSING, 0},
                      LineArcCase{"LowerHalfOnly", {{-5, 0.5}, {5, 0.5}}, 2, GK_HIT_CROSSING, 0},
                      LineArcCase{"Tangent", {{-5, 4}, {5, 4}}, 1, GK_HIT_TOUCHING, 0},
                      LineArcCase{"TangentShortLine", {{3, 7}, {3, 8}}, 1, GK_HIT_TOUCHING, 0},
                      LineArcCase{"NearlyTangent", {{-5, 4 - 1e-15}, {5, 4 - 1e-15}}, 2,
                                  GK_HIT_CROSSING, 1},
                      LineArcCase{"Miss", {{-5, 4.5}, {5, 4.5}}, 0, 0, 0},
                      LineArcCase{"NoLength", {{1, 4}, {1, 4}}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GkLineArcCases, LineTouchingTheUnitCircle)
{
    const GK_ARC arc = unit_half_circle();
    const GK_LINE line{{-2, 1}, {2, 1}};
    double tl[2];
    double ta[2];
    GK_POINT pts[2];
    int32_t kinds[2];
    uint8_t flags[2] = {5, 5};
    ASSERT_EQ(gk_line_arc_intersect(&line, &arc, tl, ta, pts, kinds, flags), 1);
    expect_point(pts[0], 0, 1);
    EXPECT_EQ(kinds[0], GK_HIT_TOUCHING);
    EXPECT_EQ(flags[0], 0);
    EXPECT_NEAR(tl[0], 0.5, 1e-15);
    EXPECT_NEAR(ta[0], 0.5, 1e-12);
}

// --- Arc and arc ----------------------------------------------------------------------------

struct ArcArcCase {
    const char* name;
    GK_ARC a;
    GK_ARC b;
    int count;
    int32_t kind;
    uint8_t flag;
};

// Collects the hits of one call as entries. The count goes out through n because -1 (same circle)
// and 0 both give an empty vector, and the caller has to tell them apart. flags may be null when
// the caller does not check them.
std::vector<Entry> arc_arc(const GK_ARC& a, const GK_ARC& b, int* n, uint8_t* flags)
{
    double ta[2];
    double tb[2];
    GK_POINT pts[2];
    int32_t kinds[2];
    *n = gk_arc_arc_intersect(&a, &b, ta, tb, pts, kinds, flags);
    std::vector<Entry> out;
    for (int i = 0; i < *n; ++i)
        out.push_back({ta[i], tb[i], pts[i], kinds[i]});
    return out;
}

class GkArcArc : public ::testing::TestWithParam<ArcArcCase> {};

// Compares the hits as sets: each hit of a against b is searched for among the hits of b against
// a, since the two calls need not list them in the same order. For a count of -1 both vectors are
// empty and only the counts are compared.
TEST_P(GkArcArc, SameHitsInBothOrders)
{
    const ArcArcCase& c = GetParam();
    int n_ab = 0;
    int n_ba = 0;
    uint8_t flags_ab[2] = {9, 9};
    uint8_t flags_ba[2] = {9, 9};
    const std::vector<Entry> ab = arc_arc(c.a, c.b, &n_ab, flags_ab);
    const std::vector<Entry> ba = arc_arc(c.b, c.a, &n_ba, flags_ba);
    ASSERT_EQ(n_ab, c.count);
    ASSERT_EQ(n_ba, c.count);
    for (const Entry& e : ab) {
        EXPECT_EQ(e.kind, c.kind);
        // Evaluated on the circles themselves (a degenerate arc would give its centre).
        GK_ARC ca = c.a;
        GK_ARC cb = c.b;
        // Clears the mark on the copies only, so evaluation follows the circle that the
        // intersection used, and the case itself stays unchanged.
        ca.degenerate = cb.degenerate = 0;
        GK_POINT pa;
        GK_POINT pb;
        ASSERT_TRUE(gk_arc_data_eval(&ca, e.ta, &pa, nullptr));
        ASSERT_TRUE(gk_arc_data_eval(&cb, e.tb, &pb, nullptr));
        expect_point(pa, e.p.x, e.p.y, 1e-7);
        expect_point(pb, e.p.x, e.p.y, 1e-7);
        // The swapped call finds the same point with the parameters swapped.
        bool matched = false;
        for (const Entry& f : ba) {
            if (std::fabs(f.p.x - e.p.x) < 1e-9 && std::fabs(f.p.y - e.p.y) < 1e-9) {
                matched = true;
                // Compared across the seam because a hit at parameter 0 may come back near 2 from
                // the other call, as can happen in TouchingAtTheSeam.
                EXPECT_LT(seam_diff(f.ta, e.tb), 1e-7);
                EXPECT_LT(seam_diff(f.tb, e.ta), 1e-7);
                EXPECT_EQ(f.kind, e.kind);
            }
        }
        EXPECT_TRUE(matched) << "(" << e.p.x << ", " << e.p.y << ")";
    }
    for (int i = 0; i < std::max(n_ab, 0); ++i) {
        EXPECT_EQ(flags_ab[i], c.flag);
        EXPECT_EQ(flags_ba[i], c.flag);
    }
}

// QuarterArcAgainstCircle meets the other circle at y = -0.5, off the stored quarter, and still
// expects two hits, so callers must filter by parameter themselves. ConcentricSameRadius pairs a
// circle with a clockwise quarter of the same circle and expects -1. NearlyTouching leaves two
// points about 2e-7 apart, wide enough for the 1e-9 matching to keep them separate. The degenerate
// row expects two crossings at centre distance 1.5 from a unit circle, which requires a substitute
// radius between 0.5 and 2.5.
INSTANTIATE_TEST_SUITE_P(
    Table, GkArcArc,
    ::testing::Values(
        ArcArcCase{"Crossing", circle(0, 0, 1), circle(1, 0, 1), 2, GK_HIT_CROSSING, 0},
        ArcArcCase{"CrossingUnequal", circle(-1, 2, 3), circle(2, 1, 1.5), 2, GK_HIT_CROSSING, 0},
        ArcArcCase{"TouchingOutside", circle(0, 0, 1), circle(0, 2, 1), 1, GK_HIT_TOUCHING, 0},
        ArcArcCase{"TouchingInside", circle(0, 0, 2), circle(0, 1, 1), 1, GK_HIT_TOUCHING, 0},
        ArcArcCase{"TouchingAtTheSeam", circle(0, 0, 1), circle(2, 0, 1), 1, GK_HIT_TOUCHING, 0},
        ArcArcCase{"NearlyTouching", circle(0, 0, 1), circle(0, 2 - 1e-14, 1), 2,
                   GK_HIT_CROSSING, 1},
        ArcArcCase{"Apart", circle(0, 0, 1), circle(3, 0, 1), 0, 0, 0},
        ArcArcCase{"Inside", circle(0, 0, 3), circle(0.5, 0, 1), 0, 0, 0},
        ArcArcCase{"ConcentricDifferentRadii", circle(1, 1, 1), circle(1, 1, 2), 0, 0, 0},
        ArcArcCase{"ConcentricSameRadius", circle(1, 1, 1),
                   make_arc(1, 2, -0.41421356237309503, 2, 1), -1, 0, 0},
        ArcArcCase{"QuarterArcAgainstCircle", make_arc(1, 0, 0.41421356237309503, 0, 1),
                   circle(0, -1, 1), 2, GK_HIT_CROSSING, 0},
        ArcArcCase{"DegenerateAsItsSubstituteCircle", circle(0, 0, 0), circle(1.5, 0, 1), 2,
                   GK_HIT_CROSSING, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the order of the output, which the table test leaves open: for these circles the upper
// point comes first. Both points have x = 0.5 and y = ±sqrt(1 - 0.25).
TEST(GkArcArcCases, UnitCirclesCrossInCandidateOrder)
{
    const GK_ARC a = circle(0, 0, 1);
    const GK_ARC b = circle(1, 0, 1);
    int n = 0;
    const std::vector<Entry> hits = arc_arc(a, b, &n, nullptr);
    ASSERT_EQ(n, 2);
    expect_point(hits[0].p, 0.5, std::sqrt(0.75));
    expect_point(hits[1].p, 0.5, -std::sqrt(0.75));
    EXPECT_LT(hits[0].ta, 1.0);  // upper half: the stored arc
    EXPECT_GT(hits[1].ta, 1.0);  // lower half: the complement
}

// A touch found as two close candidates could have parameters near 0 and near 2 on a. Their plain
// mean would be 1, which is the opposite point (-1, 0), so a merge has to respect the seam.
TEST(GkArcArcCases, TouchAtTheSeamIsNotAveragedAcrossIt)
{
    const GK_ARC a = circle(0, 0, 1);
    const GK_ARC b = circle(2, 0, 1);
    int n = 0;
    const std::vector<Entry> hits = arc_arc(a, b, &n, nullptr);
    ASSERT_EQ(n, 1);
    expect_point(hits[0].p, 1, 0, 1e-7);
    EXPECT_LT(seam_diff(hits[0].ta, 0.0), 1e-7);
    // On b the touching point is the leftmost one, half way round from its start, so there is no
    // seam nearby and a plain comparison is enough.
    EXPECT_NEAR(hits[0].tb, 1.0, 1e-7);
}

// --- Overlaps ---------------------------------------------------------------------------------

struct LineOverlapCase {
    const char* name;
    GK_LINE a;
    GK_LINE b;
    std::vector<Entry> expected;  // in a, b order
};

class GkLineOverlap : public ::testing::TestWithParam<LineOverlapCase> {};

void check_line_overlap(const GK_LINE& a, const GK_LINE& b, const std::vector<Entry>& expected)
{
    double ta[2];
    double tb[2];
    GK_POINT pts[2];
    int32_t kinds[2];
    // The ranges 0..1 limit both operands to their segments, unlike gk_line_line_intersect, which
    // accepts hits beyond the ends.
    const int n = gk_line_overlap(&a, 0.0, 1.0, &b, 0.0, 1.0, ta, tb, pts, kinds);
    // Must come before the loop, which indexes expected by n. A failure leaves only this helper,
    // so the calling test still goes on to its swapped check.
    ASSERT_EQ(n, static_cast<int>(expected.size()));
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(ta[i], expected[i].ta, 1e-12) << i;
        EXPECT_NEAR(tb[i], expected[i].tb, 1e-12) << i;
        expect_point(pts[i], expected[i].p.x, expected[i].p.y);
        EXPECT_EQ(kinds[i], expected[i].kind) << i;
    }
}

TEST_P(GkLineOverlap, StretchEndsInBothOrders)
{
    const LineOverlapCase& c = GetParam();
    check_line_overlap(c.a, c.b, c.expected);
    std::vector<Entry> swapped;
    for (const Entry& e : c.expected)
        swapped.push_back({e.tb, e.ta, e.p, e.kind});
    // Hits are expected in ascending order of the first operand's parameter, and after the
    // exchange that is the former tb. SameSegmentReversed turns into (1, 0), (0, 1) and needs this
    // sort to be in order again.
    std::sort(swapped.begin(), swapped.end(), [](const Entry& x, const Entry& y) { return x.ta < y.ta; });
    check_line_overlap(c.b, c.a, swapped);
}

// Kind -1 marks a place where the segments merely meet end to end, and -2 an end of a shared
// stretch. In Staggered, x = 1 is 0.5 on a and 0 on b, and x = 2 is 1 on a and 0.5 on b. A segment
// of no length lying on the other gives a single entry, still of kind -2.
INSTANTIATE_TEST_SUITE_P(
    Table, GkLineOverlap,
    ::testing::Values(
        LineOverlapCase{"Disjoint", {{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, {}},
        LineOverlapCase{"EndToEnd", {{0, 0}, {1, 0}}, {{1, 0}, {3, 0}}, {{1, 0, {1, 0}, -1}}},
        LineOverlapCase{"EndToEndFacing", {{0, 0}, {1, 0}}, {{2, 0}, {1, 0}},
                        {{1, 1, {1, 0}, -1}}},
        LineOverlapCase{"Inside", {{0, 0}, {4, 0}}, {{1, 0}, {2, 0}},
                        {{0.25, 0, {1, 0}, -2}, {0.5, 1, {2, 0}, -2}}},
        LineOverlapCase{"Staggered", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}},
                        {{0.5, 0, {1, 0}, -2}, {1, 0.5, {2, 0}, -2}}},
        LineOverlapCase{"SameSegment", {{0, 0}, {0, 2}}, {{0, 0}, {0, 2}},
                        {{0, 0, {0, 0}, -2}, {1, 1, {0, 2}, -2}}},
        LineOverlapCase{"SameSegmentReversed", {{0, 0}, {2, 2}}, {{2, 2}, {0, 0}},
                        {{0, 1, {0, 0}, -2}, {1, 0, {2, 2}, -2}}},
        LineOverlapCase{"PointOnSegment", {{0.5, 0}, {0.5, 0}}, {{0, 0}, {1, 0}},
                        {{0, 0.5, {0.5, 0}, -2}}},
        LineOverlapCase{"PointOffSegment", {{1.5, 0}, {1.5, 0}}, {{0, 0}, {1, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArcOverlapCase {
    const char* name;
    GK_ARC a;
    // Upper end of the range on a, which starts at 0: 1.0 covers the stored arc, 2.0 the whole
    // circle. b1 does the same for b.
    double a1;
    GK_ARC b;
    double b1;
    std::vector<Entry> expected;
};

class GkArcOverlap : public ::testing::TestWithParam<ArcOverlapCase> {};

void check_arc_overlap(const GK_ARC& a, double a1, const GK_ARC& b, double b1,
                       const std::vector<Entry>& expected)
{
    // Room for four entries, since two arcs of one circle can share two separate stretches with
    // two ends each.
    double ta[4];
    double tb[4];
    GK_POINT pts[4];
    int32_t kinds[4];
    const int n = gk_arc_overlap(&a, 0.0, a1, &b, 0.0, b1, ta, tb, pts, kinds);
    ASSERT_EQ(n, static_cast<int>(expected.size()));
    for (int i = 0; i < n; ++i) {
        // 0 and 2 are the same place on a circle.
        EXPECT_LT(seam_diff(ta[i], expected[i].ta), 1e-9) << i;
        EXPECT_LT(seam_diff(tb[i], expected[i].tb), 1e-9) << i;
        expect_point(pts[i], expected[i].p.x, expected[i].p.y, 1e-9);
        EXPECT_EQ(kinds[i], expected[i].kind) << i;
    }
}

TEST_P(GkArcOverlap, StretchEndsInBothOrders)
{
    const ArcOverlapCase& c = GetParam();
    check_arc_overlap(c.a, c.a1, c.b, c.b1, c.expected);
    std::vector<Entry> swapped;
    for (const Entry& e : c.expected)
        swapped.push_back({e.tb, e.ta, e.p, e.kind});
    // For EqualCircles both swapped entries have ta = 0, so their order is not fixed. That does no
    // harm, because their points are equal and their tb values 0 and 2 compare as the same place.
    std::sort(swapped.begin(), swapped.end(), [](const Entry& x, const Entry& y) { return x.ta < y.ta; });
    check_arc_overlap(c.b, c.b1, c.a, c.a1, swapped);
}

// HalvesEndToEnd meets at both ends, so it gives two entries of kind -1 and no stretch. In
// QuarterShared the second arc starts at (0, 1), half way along the first, and both cover the
// quarter to (-1, 0), which is the end of the first and the middle of the second.
INSTANTIATE_TEST_SUITE_P(
    Table, GkArcOverlap,
    ::testing::Values(
        ArcOverlapCase{"EqualCircles", circle(0, 0, 1), 2.0, circle(0, 0, 1), 2.0,
                       {{0, 0, {1, 0}, -2}, {2, 0, {1, 0}, -2}}},
        ArcOverlapCase{"HalvesEndToEnd", unit_half_circle(), 1.0, make_arc(-1, 0, 1, 1, 0), 1.0,
                       {{0, 1, {1, 0}, -1}, {1, 0, {-1, 0}, -1}}},
        ArcOverlapCase{"SameHalf", unit_half_circle(), 1.0, unit_half_circle(), 1.0,
                       {{0, 0, {1, 0}, -2}, {1, 1, {-1, 0}, -2}}},
        ArcOverlapCase{"QuarterShared", unit_half_circle(), 1.0, make_arc(0, 1, 1, 0, -1), 1.0,
                       {{0.5, 0, {0, 1}, -2}, {1, 0.5, {-1, 0}, -2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Sorting and the segment test --------------------------------------------------------------

TEST(GkIntersectionsSort, CarriesEveryArrayAlong)
{
    // The other arrays hold values that belong to their ta entry, such as 9 with 0.9, so an array
    // left behind by the reordering shows up. Exact comparison is right here, as values are moved
    // and not computed.
    double ta[3] = {0.9, 0.1, 0.5};
    double tb[3] = {9, 1, 5};
    GK_POINT pts[3] = {{9, 9}, {1, 1}, {5, 5}};
    int32_t kinds[3] = {2, 1, -1};
    EXPECT_EQ(gk_intersections_sort(ta, tb, pts, kinds, 3), 3);
    EXPECT_EQ(ta[0], 0.1);
    EXPECT_EQ(ta[2], 0.9);
    EXPECT_EQ(tb[1], 5);
    EXPECT_EQ(pts[2].x, 9);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(kinds[1], -1);
    // An empty list is accepted and returns 0.
    EXPECT_EQ(gk_intersections_sort(ta, tb, pts, kinds, 0), 0);
}

struct SegmentCase {
    const char* name;
    GK_POINT a0;
    GK_POINT a1;
    GK_POINT b0;
    GK_POINT b1;
    bool meet;
};

class GkSegmentsCross : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(GkSegmentsCross, SymmetricInOrderAndDirection)
{
    const SegmentCase& c = GetParam();
    EXPECT_EQ(gk_segments_cross(&c.a0, &c.a1, &c.b0, &c.b1), c.meet);
    EXPECT_EQ(gk_segments_cross(&c.b0, &c.b1, &c.a0, &c.a1), c.meet);
    // Reverses both segments at once. Together with the exchange above, this shows that neither
    // operand order nor direction affects the answer.
    EXPECT_EQ(gk_segments_cross(&c.a1, &c.a0, &c.b1, &c.b0), c.meet);
}

// Segments are closed, so sharing one end or ending on the other counts as meeting. In Short the
// second segment's line would reach y = 0 only at parameter -0.2, before its start, so the answer
// is false. PointBeyondEnd is on the line through the segment but past its end, which takes a
// range check as well as a collinearity check to reject.
INSTANTIATE_TEST_SUITE_P(
    Table, GkSegmentsCross,
    ::testing::Values(SegmentCase{"Cross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
                      SegmentCase{"ShareAnEnd", {0, 0}, {1, 0}, {1, 0}, {2, 0}, true},
                      SegmentCase{"TJunction", {0, 0}, {2, 0}, {1, 0}, {1, 3}, true},
                      SegmentCase{"Short", {0, 0}, {2, 0}, {1, 0.5}, {1, 3}, false},
                      SegmentCase{"Parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
                      SegmentCase{"CollinearOverlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
                      SegmentCase{"CollinearContained", {0, 0}, {4, 0}, {1, 0}, {2, 0}, true},
                      SegmentCase{"CollinearApart", {0, 0}, {1, 0}, {1.5, 0}, {3, 0}, false},
                      SegmentCase{"VerticalCollinear", {0, 0}, {0, 2}, {0, 1}, {0, 5}, true},
                      SegmentCase{"PointOnSegment", {1, 1}, {1, 1}, {0, 0}, {2, 2}, true},
                      SegmentCase{"PointOffSegment", {1, 1.5}, {1, 1.5}, {0, 0}, {2, 2}, false},
                      SegmentCase{"PointBeyondEnd", {3, 3}, {3, 3}, {0, 0}, {2, 2}, false},
                      SegmentCase{"TwoEqualPoints", {1, 1}, {1, 1}, {1, 1}, {1, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
