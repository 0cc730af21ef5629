/*
 * Exercises the edge, contour, contour set and offset option records with small shapes whose
 * coordinates, lengths and areas can be worked out by hand. Tests build a polygon, a line edge or
 * a half disc, run one operation, then check both the geometry and the links between records:
 * owner, origin, order in the list. Contours and sets sit in holders that release them at scope
 * end, while bare edges and options are freed by hand. Where memory matters, a LiveCounts taken
 * first is compared with a fresh one after the last free.
 */
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include "gk_contour_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace gk_test;

// Uses EXPECT, not ASSERT, so a wrong x still lets y be checked and the calling test carry on.
void expect_point(const GK_POINT& p, double x, double y, double eps = 1e-9)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

TEST(GkContourRecords, SetCopyOfCopyPointsAtFirstSourceAndFreesCleanly)
{
    // Default construction takes the current counts, so this must come before the first record.
    // The inner block makes the holders release their sets before the comparison at the end.
    const LiveCounts before;
    {
        ContourSet source(gk_contour_set_from_contour(polygon_contour(square(0, 0, 10))));
        ASSERT_TRUE(source);
        source->user = 0xBEEF;
        ContourSet copy(gk_contour_set_copy(source.get()));
        ASSERT_TRUE(copy);
        ContourSet copy2(gk_contour_set_copy(copy.get()));
        ASSERT_TRUE(copy2);
        EXPECT_EQ(copy->origin, source.get());
        // The origin skips the intermediate copy. That matters below, where copy is released while
        // copy2 is still alive: a link to copy would dangle.
        EXPECT_EQ(copy2->origin, source.get());
        EXPECT_EQ(copy2->user, 0xBEEFu);

        GK_CONTOUR* src = static_cast<GK_CONTOUR*>(source->contours->first->data);
        GK_CONTOUR* dup = static_cast<GK_CONTOUR*>(copy2->contours->first->data);
        EXPECT_EQ(dup->owner, copy2.get());
        EXPECT_EQ(dup->origin, src);
        ASSERT_EQ(edge_count(dup), 4);
        // The curve is duplicated rather than shared, so either edge can be freed without
        // affecting the other. The origin links lead from the duplicate back to the source edge.
        EXPECT_NE(edge_n(dup, 0)->curve, edge_n(src, 0)->curve);
        EXPECT_EQ(edge_n(dup, 0)->origin, edge_n(src, 0));
        EXPECT_EQ(edge_n(dup, 0)->owner, dup);
        EXPECT_EQ(dup->closed, 1);

        copy.reset();
        copy2.reset();
        // The source is untouched by freeing its copies.
        EXPECT_EQ(edge_count(src), 4);
        EXPECT_NEAR(gk_contour_area(src), 100.0, 1e-9);
    }
    EXPECT_EQ(before, LiveCounts{});
}

TEST(GkContourRecords, NullsAreAccepted)
{
    gk_contour_set_free(nullptr);
    gk_contour_free(nullptr);
    gk_edge_free(nullptr);
    gk_offset_options_free(nullptr);
    EXPECT_EQ(gk_contour_set_copy(nullptr), nullptr);
    EXPECT_EQ(gk_edge_copy(nullptr), nullptr);
    EXPECT_EQ(gk_contour_copy_range(nullptr, nullptr, nullptr), nullptr);
    GK_POINT p{};
    EXPECT_FALSE(gk_edge_start_point(nullptr, &p));
    EXPECT_FALSE(gk_contour_end_point(nullptr, &p));
    EXPECT_EQ(gk_edge_next(nullptr), nullptr);
    EXPECT_EQ(gk_contour_first_edge(nullptr), nullptr);
}

TEST(GkContourRecords, NewContourTakesOwnershipAndComputesBoxAndClosed)
{
    Contour open(polygon_contour({{0, 0}, {4, 0}, {4, 3}}, false));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->closed, 0);
    EXPECT_EQ(open->crossings, nullptr);
    EXPECT_EQ(edge_n(open.get(), 1)->owner, open.get());
    EXPECT_DOUBLE_EQ(open->box.xmax, 4.0);
    EXPECT_DOUBLE_EQ(open->box.ymax, 3.0);

    // A null edge list still yields a contour with an empty list, so the count can be read without
    // a null check. With no edges it counts as open.
    Contour empty(gk_contour_new(nullptr, nullptr));
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->edges);
    EXPECT_EQ(empty->edges->count, 0);
    EXPECT_EQ(empty->closed, 0);
}

TEST(GkContourRecords, EdgeCopyKeepsEverythingButPartnerAndChainsOrigin)
{
    const LiveCounts before;
    {
        GK_POINT a{0, 0};
        GK_POINT b{3, 4};
        // The edge takes over the line passed to it. Nothing here frees a curve directly; it goes
        // with its edge.
        GK_EDGE* e = gk_edge_new(nullptr, gk_line_new(&a, &b), -1);
        e->flags = 0x401;
        e->corner = GK_CORNER_CONCAVE;
        e->reserved[2] = 7;
        // Pointing the edge at itself gives partner a non-null value, so the null found in the
        // copy shows that the link was dropped and not merely never set.
        e->partner = e;
        GK_EDGE* c1 = gk_edge_copy(e);
        GK_EDGE* c2 = gk_edge_copy(c1);
        ASSERT_TRUE(c1 && c2);
        EXPECT_EQ(c1->origin, e);
        EXPECT_EQ(c2->origin, e);
        EXPECT_EQ(c2->partner, nullptr);
        EXPECT_EQ(c2->direction, -1);
        EXPECT_EQ(c2->flags, 0x401u);
        EXPECT_EQ(c2->corner, GK_CORNER_CONCAVE);
        EXPECT_EQ(c2->reserved[2], 7u);
        EXPECT_NE(c2->curve, e->curve);

        // An edge may have no curve at all, and copying it must give an edge with a null curve
        // instead of failing.
        GK_EDGE* bare = gk_edge_new(nullptr, nullptr, 1);
        GK_EDGE* bare_copy = gk_edge_copy(bare);
        ASSERT_TRUE(bare_copy);
        EXPECT_EQ(bare_copy->curve, nullptr);
        for (GK_EDGE* x : {e, c1, c2, bare, bare_copy})
            gk_edge_free(x);
    }
    EXPECT_EQ(before, LiveCounts{});
}

TEST(GkContourRecords, ReversedEdgeQueriesRunBackwards)
{
    GK_POINT a{1, 1};
    GK_POINT b{5, 1};
    // The line is stored from x = 1 to x = 5, but direction -1 walks it backwards. The edge
    // therefore starts at (5, 1), ends at (1, 1), and its tangents point towards negative x.
    GK_EDGE* e = gk_edge_new(nullptr, gk_line_new(&a, &b), -1);
    GK_POINT p{};
    GK_POINT t{};
    ASSERT_TRUE(gk_edge_start_eval(e, &p, &t));
    expect_point(p, 5, 1);
    EXPECT_LT(t.x, 0.0);
    ASSERT_TRUE(gk_edge_end_eval(e, &p, &t));
    expect_point(p, 1, 1);
    EXPECT_LT(t.x, 0.0);
    GK_PARAM mid{0.5, 1};
    ASSERT_TRUE(gk_edge_tangent_at(e, &mid, &t));
    EXPECT_LT(t.x, 0.0);
    ASSERT_TRUE(gk_edge_mid_point(e, &p));
    expect_point(p, 3, 1);
    gk_edge_free(e);
}

// The two positions are parameters of the underlying line, listed in the order the edge meets
// them. They are not fractions of the edge's own travel: on the reversed edge 0.7 is x = 7, not x
// = 3, so from is the larger value there.
struct TrimCase {
    const char* name;
    int32_t direction;
    double from;  // positions in edge direction
    double to;
    double x0;  // expected edge start and end x on the line 0..10
    double x1;
};

class GkEdgeTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(GkEdgeTrim, CutsInEdgeDirection)
{
    const TrimCase& k = GetParam();
    GK_POINT a{0, 0};
    GK_POINT b{10, 0};
    GK_EDGE* e = gk_edge_new(nullptr, gk_line_new(&a, &b), k.direction);
    GK_PARAM from{k.from, 1};
    GK_PARAM to{k.to, 1};
    GK_EDGE* cut = gk_edge_copy_trimmed(e, &from, &to);
    ASSERT_TRUE(cut);
    GK_POINT s{};
    GK_POINT t{};
    gk_edge_start_point(cut, &s);
    gk_edge_end_point(cut, &t);
    EXPECT_NEAR(s.x, k.x0, 1e-12);
    EXPECT_NEAR(t.x, k.x1, 1e-12);
    // Null limits measure the edge from end to end. The length is positive whichever way the edge
    // runs: both cases give 5.
    EXPECT_NEAR(gk_edge_length_between(cut, nullptr, nullptr), std::fabs(k.x1 - k.x0), 1e-9);
    gk_edge_free(cut);
    gk_edge_free(e);
}

// The last argument turns the case name into the test name suffix, so names must be unique and
// hold only letters, digits and underscores. Instantiated tests run under Cases/GkEdgeTrim, apart
// from the plain GkEdgeTrim test below.
INSTANTIATE_TEST_SUITE_P(Cases, GkEdgeTrim,
                         ::testing::Values(TrimCase{"forward", 1, 0.2, 0.7, 2, 7},
                                           TrimCase{"reversed", -1, 0.7, 0.2, 7, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(GkEdgeTrim, NothingLeftGivesNull)
{
    const LiveCounts before;
    GK_POINT a{0, 0};
    GK_POINT b{10, 0};
    GK_EDGE* e = gk_edge_new(nullptr, gk_line_new(&a, &b), 1);
    GK_PARAM p{0.4, 1};
    // Equal limits leave no length, and the result is null rather than a degenerate edge. The
    // count check then shows that the refused cut left nothing behind.
    EXPECT_EQ(gk_edge_copy_trimmed(e, &p, &p), nullptr);
    gk_edge_free(e);
    EXPECT_EQ(before, LiveCounts{});
}

TEST(GkContourQueries, NeighboursWrapOnlyOnClosedContours)
{
    Contour closed(polygon_contour(square(0, 0, 1)));
    Contour open(polygon_contour(square(0, 0, 1), false));
    GK_EDGE* first = gk_contour_first_edge(closed.get());
    GK_EDGE* last = gk_contour_last_edge(closed.get());
    EXPECT_EQ(gk_edge_prev(first), last);
    EXPECT_EQ(gk_edge_next(last), first);
    EXPECT_EQ(gk_edge_next(first), edge_n(closed.get(), 1));
    EXPECT_EQ(gk_edge_prev(gk_contour_first_edge(open.get())), nullptr);
    EXPECT_EQ(gk_edge_next(gk_contour_last_edge(open.get())), nullptr);
}

TEST(GkContourQueries, EdgesWithoutMaskedFlags)
{
    Contour c(polygon_contour(square(0, 0, 1)));
    edge_n(c.get(), 0)->flags = GK_EDGE_END_CAP;
    // The extra bit must not hide the masked one: edge 3 is still skipped, so the last match is
    // edge 2. A zero mask excludes nothing, which is why edge 0 comes back despite its flag.
    edge_n(c.get(), 3)->flags = GK_EDGE_END_CAP | 1;
    EXPECT_EQ(gk_contour_first_edge_without(c.get(), GK_EDGE_END_CAP), edge_n(c.get(), 1));
    EXPECT_EQ(gk_contour_last_edge_without(c.get(), GK_EDGE_END_CAP), edge_n(c.get(), 2));
    EXPECT_EQ(gk_contour_first_edge_without(c.get(), 0), edge_n(c.get(), 0));
}

TEST(GkContourReverse, CornersKeepTheirPlacesWithConvexityFlipped)
{
    Contour c(polygon_contour(square(0, 0, 2)));
    const int32_t codes[4] = {GK_CORNER_CONVEX, GK_CORNER_TANGENT, GK_CORNER_CONCAVE,
                              GK_CORNER_UNKNOWN};
    // Each edge gets a distinct reserved word, 10 to 13, so that the checks can tell which
    // corner's data ended up on which edge.
    for (int i = 0; i < 4; ++i) {
        edge_n(c.get(), i)->corner = codes[i];
        edge_n(c.get(), i)->reserved[0] = 10 + i;
    }
    // Reversal reorders the existing edge records instead of making new ones, so this pointer
    // stays valid and is found again in last place.
    GK_EDGE* old_first = edge_n(c.get(), 0);
    gk_contour_reverse(c.get());
    // New order e3 e2 e1 e0; the corner after e3' is the old corner between
    // e2 and e3 (code of e2), the last edge carries the closing corner.
    EXPECT_EQ(edge_n(c.get(), 3), old_first);
    EXPECT_EQ(edge_n(c.get(), 0)->corner, GK_CORNER_CONVEX);  // old e2: concave
    EXPECT_EQ(edge_n(c.get(), 1)->corner, GK_CORNER_TANGENT);
    EXPECT_EQ(edge_n(c.get(), 2)->corner, GK_CORNER_CONCAVE);  // old e0: convex
    EXPECT_EQ(edge_n(c.get(), 3)->corner, GK_CORNER_UNKNOWN);  // closing corner
    // The reserved word travels with the corner, not with the edge. Old e3, now first, trades its
    // 13 for the 12 of old e2, while old e0, now last, takes over the 13 of the closing corner.
    EXPECT_EQ(edge_n(c.get(), 0)->reserved[0], 12u);
    EXPECT_EQ(edge_n(c.get(), 3)->reserved[0], 13u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(edge_n(c.get(), i)->direction, -1);
    // Area is signed: the 2 by 2 square gives 4 when counterclockwise and -4 once reversed.
    EXPECT_NEAR(gk_contour_area(c.get()), -4.0, 1e-9);
    GK_POINT s{};
    gk_contour_start_point(c.get(), &s);
    // The start point survives reversal, because old e3 ran from (0, 2) to (0, 0) and is now first
    // and walked backwards.
    expect_point(s, 0, 0);

    // A second reversal must restore everything. Convex and concave swap back, while tangent and
    // unknown are unchanged by the flip.
    gk_contour_reverse(c.get());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(edge_n(c.get(), i)->corner, codes[i]) << i;
        EXPECT_EQ(edge_n(c.get(), i)->reserved[0], uint32_t(10 + i));
        EXPECT_EQ(edge_n(c.get(), i)->direction, 1);
    }
}

TEST(GkContourRecords, CopyRangeCopiesTheGivenEdgesOnly)
{
    Contour c(polygon_contour(square(0, 0, 2)));
    c->flags = 0x10;
    // Both limits are included, so edges 1 and 2 give two edges starting at (2, 0). Half of a
    // closed square no longer meets itself, hence closed is 0 although the source is closed.
    Contour part(gk_contour_copy_range(c.get(), edge_n(c.get(), 1), edge_n(c.get(), 2)));
    ASSERT_TRUE(part);
    EXPECT_EQ(edge_count(part.get()), 2);
    EXPECT_EQ(part->flags, 0x10u);
    EXPECT_EQ(part->origin, c.get());
    EXPECT_EQ(part->closed, 0);
    GK_POINT s{};
    gk_contour_start_point(part.get(), &s);
    expect_point(s, 2, 0);

    // A null last edge means up to the end of the contour, which from edge 3 is a single edge.
    Contour tail(gk_contour_copy_range(c.get(), edge_n(c.get(), 3), nullptr));
    EXPECT_EQ(edge_count(tail.get()), 1);

    Contour other(polygon_contour(square(5, 5, 1)));
    // The first edge must belong to the contour being copied; one from another contour gives null.
    EXPECT_EQ(gk_contour_copy_range(c.get(), edge_n(other.get(), 0), nullptr), nullptr);
}

TEST(GkOffsetOptions, CornerModeMakesTheRecordAndFreeTakesTheMarkers)
{
    const LiveCounts before;
    // Passing null creates the record, with the other fields checked here zero or null. Passing an
    // existing record changes it in place and returns the same pointer.
    GK_OFFSET_OPTIONS* o = gk_offset_options_set_corner_mode(nullptr, 2);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->corner_mode, 2);
    EXPECT_EQ(o->markers, nullptr);
    EXPECT_EQ(o->word1, 0);
    EXPECT_EQ(gk_offset_options_set_corner_mode(o, 1), o);
    EXPECT_EQ(o->corner_mode, 1);
    o->markers = gk_list_new();
    GK_POINT p{1, 2};
    // The anchor is a local variable whose address serves as a marker's element, so freeing the
    // options must release the marker but leave its element alone.
    int anchor = 0;
    GK_OFFSET_MARKER* free_marker = gk_offset_marker_new(nullptr, &p, 3.0);
    GK_OFFSET_MARKER* bound_marker = gk_offset_marker_new(&anchor, &p, -1.5);
    gk_list_append(o->markers, free_marker);
    gk_list_append(o->markers, bound_marker);
    EXPECT_EQ(free_marker->point.y, 2.0);
    EXPECT_EQ(bound_marker->point.x, 0.0);  // the point goes only with no element
    EXPECT_EQ(bound_marker->distance, -1.5);
    // One call releases the options, the marker list and both markers; none of them may be freed
    // separately.
    gk_offset_options_free(o);
    EXPECT_EQ(before, LiveCounts{});
}

TEST(GkContourRecords, ReplaceCurveKeepsTheUserWord)
{
    GK_POINT a{0, 0};
    GK_POINT b{1, 0};
    GK_CURVE* old_curve = gk_line_new(&a, &b);
    old_curve->user = 42;
    GK_EDGE* e = gk_edge_new(nullptr, old_curve, 1);
    GK_POINT c{2, 0};
    // The replacement line never gets a user word from the test, so the 42 read back was carried
    // over from the old curve. The end moving from x = 1 to x = 2 shows that the new geometry is
    // in use.
    ASSERT_TRUE(gk_edge_replace_curve(e, gk_line_new(&a, &c)));
    EXPECT_EQ(e->curve->user, 42);
    GK_POINT end{};
    gk_edge_end_point(e, &end);
    expect_point(end, 2, 0);
    gk_edge_free(e);
}

}  // namespace

namespace {

// A half disc of radius 1 above the x axis, its arc cut at the given
// parameters into records run in turn, closed by the diameter.
GK_CONTOUR* half_disc(const std::vector<double>& cuts)
{
    const GK_POINT right{1, 0};
    const GK_POINT left{-1, 0};
    GK_LIST* curves = gk_list_new();
    // N cuts give N - 1 arcs: {0, 0.5, 1} yields 0 to 0.5 and 0.5 to 1. Writing the test as i + 1
    // < size avoids the unsigned wraparound that size - 1 would have on an empty vector.
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Bulge 1 is a half circle, running counterclockwise from right to left over the top. Each
        // piece begins as this entire arc and is then narrowed, so its ends must be set before the
        // box is updated.
        GK_CURVE* arc = gk_arc_new_bulge(&right, &left, 1.0);
        arc->start.t = cuts[i];
        arc->end.t = cuts[i + 1];
        gk_curve_param_span(arc, &arc->start);
        gk_curve_param_span(arc, &arc->end);
        gk_curve_update_box(arc);
        gk_list_append(curves, arc);
    }
    // The diameter runs from left to right, picking up where the last arc ends and keeping the
    // outline counterclockwise.
    gk_list_append(curves, gk_line_new(&left, &right));
    return contour_of_curves(curves);
}

}  // namespace

// A whole arc's ends are read from the arc, a part's are evaluated: both
// give the same area.
TEST(GkContourArea, ArcsWholeOrInPartsGiveTheHalfDisc)
{
    const std::vector<std::vector<double>> cases = {
        {0.0, 1.0}, {0.0, 0.5, 1.0}, {0.0, 0.25, 0.75, 1.0}};
    for (const std::vector<double>& cuts : cases) {
        const Contour c(half_disc(cuts));
        ASSERT_TRUE(c);
        // Half of a unit disc has area pi / 2, about 1.5708. The streamed cut count, 2, 3 or 4,
        // identifies the failing case.
        EXPECT_NEAR(gk_contour_area(c.get()), std::acos(-1.0) / 2.0, 1e-12) << cuts.size();
        EXPECT_EQ(gk_contour_orientation(c.get()), GK_ORIENT_CCW) << cuts.size();
    }
}
