/*
 * Checks offsetting of every curve kind used here, where a positive distance moves to the right of
 * the running direction and a negative one to the left. Polylines are built from plain vertex
 * lists, offset into an owned list of result curves, and read back as vertex lists for comparison.
 * The cases cover joins at outside corners, cuts at inside ones, spans that vanish and curves that
 * break into several pieces. A parameterised suite offsets by d and then by -d and measures the
 * distance to the source. The later tests use single lines, arcs, corners and splines, through
 * both the list form and the single-copy form.
 */
#include "geomlib/gk_curve_offset.h"

#include "geomlib/gk_arc.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_pline_offset.h"
#include "geomlib/gk_record.h"
#include "gk_span_ref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using span_ref::Vtx;

// Lets a unique_ptr own a record, so that a failed ASSERT, which returns from the test at once,
// still frees it.
struct CurveFree {
    void operator()(GK_CURVE* c) const { gk_curve_free(c); }
};
using Curve = std::unique_ptr<GK_CURVE, CurveFree>;

// Owns the list and the curves in it, and frees both at the end of the test. It must not be
// copied: a copy would hold the same list pointer and free it a second time.
struct CurveList {
    GK_LIST* list = gk_list_new();
    ~CurveList() { gk_list_free(list, gk_curve_free); }
    GK_CURVE* at(int i) const
    {
        // Walks the links without a bounds check, so i must be below list->count; the tests assert
        // the count first.
        const GK_NODE* n = list->first;
        while (i-- > 0)
            n = n->next;
        return static_cast<GK_CURVE*>(n->data);
    }
};

// Builds a polyline record from vertices whose bulge describes the span that starts there. A
// closed polyline repeats its first vertex at the end.
Curve pline_record(const std::vector<Vtx>& v)
{
    Curve c(gk_pline_new(int32_t(v.size()), int32_t(v.size())));
    auto* p = static_cast<GK_PLINE*>(c->data);
    // The last vertex has no bulge slot.
    for (size_t i = 0; i < v.size(); ++i) {
        p->vertices[i].x = v[i].x;
        p->vertices[i].y = v[i].y;
        if (i + 1 < v.size())
            p->vertices[i].bulge = v[i].b;
    }
    // The vertices were written straight into the data, so the box has to be brought up to date by
    // hand.
    gk_curve_update_box(c.get());
    return c;
}

// The inverse of pline_record: the last vertex has no bulge to read and gets 0, so the result can
// be compared with, or turned into spans like, an input list.
std::vector<Vtx> vertices_of(const GK_CURVE* c)
{
    const auto* p = static_cast<const GK_PLINE*>(c->data);
    std::vector<Vtx> out;
    for (int32_t i = 0; i < p->count; ++i)
        out.push_back({p->vertices[i].x, p->vertices[i].y, i + 1 < p->count ? p->vertices[i].bulge : 0.0});
    return out;
}

void expect_vertex(const Vtx& v, double x, double y, double eps = 1e-12)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
}

// A bulge is the tangent of a quarter of the sweep, positive when counter-clockwise; for 90
// degrees that is tan(22.5 degrees), about 0.414.
const double kQuarter = std::tan(std::numbers::pi / 8);  // bulge of a quarter circle

// --- Polyline offset runs -------------------------------------------------------------------

TEST(GkPlineOffset, OutsideCornerGetsAQuarterCircleJoin)
{
    // The path turns left at (10, 0), so its right side is the outside. The spans move to y = -1
    // and x = 11, and the gap from (10, -1) to (11, 0) is closed by an arc about the old corner:
    // three vertices become four.
    const Curve l = pline_record({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    CurveList out;
    ASSERT_EQ(gk_curve_offset(l.get(), 1.0, out.list), 1);
    const auto v = vertices_of(out.at(0));
    ASSERT_EQ(v.size(), 4u);
    expect_vertex(v[0], 0, -1);
    expect_vertex(v[1], 10, -1);
    expect_vertex(v[2], 11, 0);
    expect_vertex(v[3], 11, 10);
    EXPECT_NEAR(v[1].b, kQuarter, 1e-12);  // counter-clockwise about (10, 0)
    const auto join = span_ref::circle_of({{v[1].x, v[1].y}, {v[2].x, v[2].y}, v[1].b});
    EXPECT_NEAR(join.c.x, 10, 1e-12);
    EXPECT_NEAR(join.c.y, 0, 1e-12);
    EXPECT_NEAR(join.r, 1, 1e-12);
    // Each span takes one unit of parameter: three spans run from 0 to 3, and the end lies on span
    // 2, counted from 0.
    EXPECT_EQ(out.at(0)->start.t, 0.0);
    EXPECT_EQ(out.at(0)->end.t, 3.0);
    EXPECT_EQ(out.at(0)->end.span, 2);
}

TEST(GkPlineOffset, InsideCornerIsCutAtTheCrossing)
{
    const Curve l = pline_record({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    CurveList out;
    // To the left the moved spans y = 1 and x = 9 cross at (9, 1). Both are cut there, so no join
    // is added and the vertex count stays at three.
    ASSERT_EQ(gk_curve_offset(l.get(), -1.0, out.list), 1);
    const auto v = vertices_of(out.at(0));
    ASSERT_EQ(v.size(), 3u);
    expect_vertex(v[0], 0, 1);
    expect_vertex(v[1], 9, 1);
    expect_vertex(v[2], 9, 10);
    EXPECT_NEAR(v[0].b, 0, 1e-15);
    EXPECT_NEAR(v[1].b, 0, 1e-15);
}

TEST(GkPlineOffset, ClosedSquareOutwardsGetsFourArcJoins)
{
    const Curve sq = pline_record({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    // Counter-clockwise: positive (right) is outwards.
    CurveList out;
    ASSERT_EQ(gk_curve_offset(sq.get(), 1.0, out.list), 1);
    const auto v = vertices_of(out.at(0));
    // Four sides and four joins make eight spans, hence nine vertices. The closing corner at (0,
    // 0) gets its join too, as the last span, which ends where the first side starts.
    ASSERT_EQ(v.size(), 9u);
    int joins = 0;
    // A bool adds 0 or 1. The last vertex is left out because it starts no span.
    for (size_t i = 0; i + 1 < v.size(); ++i)
        joins += std::fabs(v[i].b - kQuarter) < 1e-12;
    EXPECT_EQ(joins, 4);
    expect_vertex(v.back(), v.front().x, v.front().y);
    expect_vertex(v.front(), 0, -1);
}

TEST(GkPlineOffset, ClosedSquareInwardsIsCutAtEveryCorner)
{
    const Curve sq = pline_record({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    CurveList out;
    ASSERT_EQ(gk_curve_offset(sq.get(), -1.0, out.list), 1);
    const auto v = vertices_of(out.at(0));
    // The start vertex is a corner as well: it moves to the crossing (1, 1) of the last and first
    // sides, and the closing vertex must land on the same point.
    ASSERT_EQ(v.size(), 5u);
    expect_vertex(v[0], 1, 1);
    expect_vertex(v[1], 9, 1);
    expect_vertex(v[2], 9, 9);
    expect_vertex(v[3], 1, 9);
    expect_vertex(v[4], 1, 1);
}

TEST(GkPlineOffset, VanishingSpanIsLeftOutAndItsNeighboursJoined)
{
    // A quarter arc of radius 0.5 at the corner: offset by -1 towards its
    // centre it would turn inside out.
    const Curve p = pline_record({{0, 0, 0}, {10, 0, kQuarter}, {10.5, 0.5, 0}, {10.5, 10, 0}});
    CurveList out;
    ASSERT_EQ(gk_curve_offset(p.get(), -1.0, out.list), 1);
    const auto v = vertices_of(out.at(0));
    ASSERT_EQ(v.size(), 3u);
    // The radius would become 0.5 - 1 = -0.5, so the arc is dropped and the lines y = 1 and x =
    // 9.5 are cut against each other at (9.5, 1).
    expect_vertex(v[1], 9.5, 1);
    for (const Vtx& x : v)
        EXPECT_NEAR(x.b, 0, 1e-12);
}

TEST(GkPlineOffset, PieceWhoseFirstSpanVanishesStartsOnTheNextOne)
{
    // Quarter arc of radius 0.5 about (0, 0.5), then a line up.
    const Curve p = pline_record({{0, 0, kQuarter}, {0.5, 0.5, 0}, {0.5, 10, 0}});
    CurveList out;
    ASSERT_EQ(gk_curve_offset(p.get(), -1.0, out.list), 1);
    const auto v = vertices_of(out.at(0));
    ASSERT_EQ(v.size(), 2u);
    // With the arc gone there is nothing before the line to cut it against, so the piece starts at
    // the line's own moved start: (0.5, 0.5) shifted left by 1.
    expect_vertex(v[0], -0.5, 0.5);
    expect_vertex(v[1], -0.5, 10);
}

TEST(GkPlineOffset, ZigZagWhoseCutRemovesASpanBreaksIntoPieces)
{
    // A narrow spike offset into its inside: the offsets of its two strokes
    // cross below the spike, outside both, so no cut can join them.
    const Curve z = pline_record({{0, 0, 0}, {10, 0, 0}, {10.2, 5, 0}, {10.4, 0, 0}, {20, 0, 0}});
    CurveList out;
    const int n = gk_curve_offset(z.get(), 1.0, out.list);
    // The number of pieces is left open above two, but the return value must agree with the list
    // and each piece must hold at least one span.
    EXPECT_GE(n, 2);
    EXPECT_EQ(n, out.list->count);
    for (int i = 0; i < n; ++i)
        EXPECT_GE(gk_pline_vertex_count(out.at(i)), 2);
}

TEST(GkPlineOffset, RunReportsTheVerticesConsumed)
{
    // The run returns how many input vertices it used, here 3, while it writes 4, because the
    // corner at (10, 0) adds a join.
    const std::vector<GK_POINT> pts{{0, 0}, {10, 0}, {10, 10}};
    GK_PLINE* in = gk_pline_from_points(pts.data(), 3);
    GK_PLINE* out = gk_pline_chunk_new(4, 1);
    EXPECT_EQ(gk_pline_offset_run(in, 0, 1.0, out), 3);
    EXPECT_EQ(out->count, 4);
    EXPECT_EQ(gk_pline_offset_run(in, 3, 1.0, out), 0);  // nothing left to offset
    EXPECT_EQ(gk_pline_offset_run(in, 0, 0.0, out), 0);  // no side to move to
    EXPECT_EQ(gk_pline_offset_run(in, 0, std::nan(""), out), 0);
    // A zero distance yields an empty list rather than null, so the caller still has a list to
    // delete.
    GK_LIST* none = gk_pline_offset_pieces(in, 0.0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->count, 0);
    gk_list_delete(none);
    gk_pline_free(out);
    gk_pline_free(in);
}

TEST(GkPlineOffset, TrimCodes)
{
    // The span a is the one already laid down and b the one that follows it; want is the code
    // returned when a's end and b's start are cut at their crossing.
    struct Case {
        std::string name;
        GK_ARC a;
        GK_ARC b;
        int want;
    };
    // The first span lies on y = 1 from x = 0 to 10 in each case. At x = 9 the crossing is inside
    // both spans. At x = 12 it is past the first span's end. At x = 0 it falls on the first span's
    // start, leaving that one no length, and in the last case it falls on the second span's end at
    // (5, 1).
    const std::vector<Case> cases{
        {"cut", {0, 1, 0, 10, 1, 0}, {9, 0, 0, 9, 10, 0}, 1},
        {"apart", {0, 1, 0, 10, 1, 0}, {12, 0, 0, 12, 10, 0}, -3},
        {"last would vanish", {0, 1, 0, 10, 1, 0}, {0, 0, 0, 0, 10, 0}, -1},
        {"new would vanish", {0, 1, 0, 10, 1, 0}, {5, 0, 0, 5, 1, 0}, -2},
    };
    // Taken by value because trimming changes both spans.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gk_offset_span_trim(&c.a, &c.b), c.want);
    }
    // A fresh pair shows the effect of a cut: the end of a moves back from 10 to 9 and the start
    // of b up from 0 to 1, so both meet at (9, 1).
    GK_ARC a{0, 1, 0, 10, 1, 0};
    GK_ARC b{9, 0, 0, 9, 10, 0};
    ASSERT_EQ(gk_offset_span_trim(&a, &b), 1);
    EXPECT_NEAR(a.x1, 9, 1e-12);
    EXPECT_NEAR(b.y0, 1, 1e-12);
}

TEST(GkPlineOffset, PiecesOfEveryChunk)
{
    // A polyline may go on in further chunks held in its cont list. The second chunk repeats the
    // point (10, 0) where the first one ends.
    const std::vector<GK_POINT> head{{0, 0}, {5, 0}, {10, 0}};
    GK_PLINE* p = gk_pline_from_points(head.data(), 3);
    GK_PLINE* cont = gk_pline_cont_new(nullptr, 2);
    const GK_POINT a{10, 0};
    const GK_POINT b{10, 10};
    gk_pline_chunk_append_point(cont, &a);
    gk_pline_chunk_append_point(cont, &b);
    p->cont = gk_list_new();
    gk_list_append(p->cont, cont);
    GK_LIST* pieces = gk_pline_offset_pieces(p, 1.0);
    ASSERT_EQ(pieces->count, 2);
    const auto* second = static_cast<const GK_PLINE*>(gk_list_last_data(pieces));
    // The chunks are offset apart from each other: the second starts at its own moved start, x =
    // 11, and no corner join is put between the two pieces.
    EXPECT_NEAR(second->vertices[0].x, 11, 1e-12);
    gk_list_free(pieces, gk_pline_free);
    gk_pline_free(p);
}

// --- Offsetting there and back ---------------------------------------------------------------

struct RoundTrip {
    // Also becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    std::string name;
    std::vector<Vtx> v;
    // Signed distance. It must stay small enough that no span vanishes and the curve stays in one
    // piece, or the way back cannot restore the source.
    double d;
};

class OffsetRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Offsetting by d and then by -d gives the curve back where no piece
// vanished: every point of either lies on the other.
TEST_P(OffsetRoundTrip, GivesTheCurveBack)
{
    const RoundTrip& c = GetParam();
    const Curve src = pline_record(c.v);
    CurveList there;
    ASSERT_EQ(gk_curve_offset(src.get(), c.d, there.list), 1);
    const auto mid = span_ref::spans_of(vertices_of(there.at(0)));
    const auto orig = span_ref::spans_of(c.v);
    // The offset keeps its distance.
    EXPECT_NEAR(span_ref::max_distance(mid, orig), std::fabs(c.d), 1e-9);
    CurveList back;
    ASSERT_EQ(gk_curve_offset(there.at(0), -c.d, back.list), 1);
    const auto res = span_ref::spans_of(vertices_of(back.at(0)));
    // Measured both ways, since one direction alone would accept a result that covers just a part
    // of the source.
    EXPECT_LT(span_ref::max_distance(res, orig), 1e-9);
    EXPECT_LT(span_ref::max_distance(orig, res), 1e-9);
}

// The slot's bulge of 1 is a half circle of radius 2 from (6, 0) to (6, 4), tangent to both lines.
// Offset by 0.5 its radius is 2.5, and by -1.5 it is 0.5, still above zero. The S curve's arcs
// have a radius of about 4.5, so 0.7 to either side leaves both standing.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetRoundTrip,
    ::testing::Values(
        RoundTrip{"l_shape_outside_first", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1.0},
        RoundTrip{"square_outwards", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, 1.0},
        RoundTrip{"smooth_slot_right", {{0, 0, 0}, {6, 0, 1}, {6, 4, 0}, {0, 4, 0}}, 0.5},
        RoundTrip{"smooth_slot_left", {{0, 0, 0}, {6, 0, 1}, {6, 4, 0}, {0, 4, 0}}, -1.5},
        RoundTrip{"s_curve", {{0, 0, 0.3}, {5, 0, -0.3}, {10, 0, 0}}, 0.7},
        RoundTrip{"s_curve_other_side", {{0, 0, 0.3}, {5, 0, -0.3}, {10, 0, 0}}, -0.7}),
    [](const auto& info) { return info.param.name; });

// --- Single records ----------------------------------------------------------------------------

TEST(GkCurveOffset, LineMovesToTheRightOfItsDirection)
{
    const GK_POINT a{0, 0};
    const GK_POINT b{10, 0};
    const Curve line(gk_line_new(&a, &b));
    line->user = 42;
    // The line runs along +x, so its right is -y and a distance d puts it at y = -d. The box must
    // follow, while the user value and the start span are carried over.
    for (double d : {1.0, -1.0}) {
        const Curve o(gk_curve_offset_copy(line.get(), d));
        ASSERT_TRUE(o);
        const auto* data = static_cast<const GK_LINE*>(o->data);
        EXPECT_NEAR(data->start.y, -d, 1e-15);
        EXPECT_NEAR(data->end.y, -d, 1e-15);
        EXPECT_NEAR(data->end.x, 10, 1e-15);
        EXPECT_NEAR(o->box.ymin, -d, 1e-15);
        EXPECT_EQ(o->user, 42);
        EXPECT_EQ(o->start.span, line->start.span);
    }
}

TEST(GkCurveOffset, LineOfNoLengthHasNoOffset)
{
    const GK_POINT a{1, 1};
    const Curve line(gk_line_new(&a, &a));
    CurveList out;
    // Without length there is no direction and so no side to move to: the count is 0 and the list
    // stays empty.
    EXPECT_EQ(gk_curve_offset(line.get(), 1.0, out.list), 0);
    EXPECT_EQ(out.list->count, 0);
}

TEST(GkCurveOffset, ArcGrowsOrCollapses)
{
    const GK_POINT c{0, 0};
    const Curve arc(gk_arc_new(&c, 5.0, 0.0, std::numbers::pi / 2, 1));
    // On a counter-clockwise arc the right side faces away from the centre, so +1 grows the radius
    // from 5 to 6, while -5 brings it to 0 and leaves no arc.
    const Curve grown(gk_curve_offset_copy(arc.get(), 1.0));
    ASSERT_TRUE(grown);
    double r = 0;
    ASSERT_TRUE(gk_arc_get_radius(grown.get(), &r));
    EXPECT_NEAR(r, 6, 1e-12);
    EXPECT_EQ(gk_curve_offset_copy(arc.get(), -5.0), nullptr);
    CurveList out;
    EXPECT_EQ(gk_curve_offset(arc.get(), -5.0, out.list), 0);

    Curve target(gk_curve_new());
    // This form writes into a record the caller owns. On a collapse it returns false, yet the
    // target does receive an arc, marked degenerate.
    EXPECT_FALSE(gk_curve_offset_into(arc.get(), -5.0, target.get()));
    EXPECT_TRUE(static_cast<const GK_ARC*>(target->data)->degenerate);
}

TEST(GkCurveOffset, CornerBecomesAnArcAroundItsPoint)
{
    const GK_POINT p{0, 0};
    const GK_POINT in{1, 0};
    const GK_POINT out{0, 1};
    const Curve corner(gk_corner_new(&p, &in, &out));
    // A corner is a point with an incoming and an outgoing direction. The right of (1, 0) is (0,
    // -1) and the right of (0, 1) is (1, 0), so the arc runs between those two points about the
    // corner; at distance 0 it would have no radius, and the copy is null.
    const Curve arc(gk_curve_offset_copy(corner.get(), 1.0));
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->tag, GK_TAG_ARC);
    const auto* a = static_cast<const GK_ARC*>(arc->data);
    EXPECT_NEAR(a->x0, 0, 1e-15);
    EXPECT_NEAR(a->y0, -1, 1e-15);
    EXPECT_NEAR(a->x1, 1, 1e-15);
    EXPECT_NEAR(a->y1, 0, 1e-15);
    EXPECT_EQ(arc->end.t, 1.0);
    EXPECT_EQ(gk_curve_offset_copy(corner.get(), 0.0), nullptr);
}

TEST(GkCurveOffset, PolylineByNothingIsACopy)
{
    const Curve p = pline_record({{0, 0, 0.2}, {3, 1, 0}, {4, 4, 0}});
    // A distance as small as 1e-13 counts as zero as well. The values are compared exactly because
    // nothing may be recomputed.
    for (double d : {0.0, 1e-13}) {
        CurveList out;
        ASSERT_EQ(gk_curve_offset(p.get(), d, out.list), 1);
        const auto a = vertices_of(p.get());
        const auto b = vertices_of(out.at(0));
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].x, b[i].x);
            EXPECT_EQ(a[i].b, b[i].b);
        }
    }
}

TEST(GkCurveOffset, PolylineThatBreaksApartHasNoSingleCopy)
{
    const Curve z = pline_record({{0, 0, 0}, {10, 0, 0}, {10.2, 5, 0}, {10.4, 0, 0}, {20, 0, 0}});
    // The single-copy form can return one record at most, so a result in several pieces gives
    // null. To the other side the same shape stays whole.
    EXPECT_EQ(gk_curve_offset_copy(z.get(), 1.0), nullptr);
    const Curve one(gk_curve_offset_copy(z.get(), -1.0));
    EXPECT_TRUE(one);
}

TEST(GkCurveOffset, SplineOffsetLivesInTheRecord)
{
    const std::vector<GK_POINT> pts{{0, 0}, {3, 1}, {6, 0}, {9, 1}};
    const Curve s(gk_spline_new_control(pts.data(), 4));
    ASSERT_TRUE(s);
    // A spline keeps its control points and stores the distance in the record, so +2 and -2 add up
    // to 0 and the curve comes back. The single-copy form does this even for a distance as large
    // as 2.
    const Curve there(gk_curve_offset_copy(s.get(), 2.0));
    ASSERT_TRUE(there);
    const Curve back(gk_curve_offset_copy(there.get(), -2.0));
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<const GK_NURBS*>(back->data)->offset, 0.0);
    // The box grows by the size of each distance whatever its sign, so there and back widens it by
    // 2 + 2 = 4. It bounds the curve but is no longer tight.
    EXPECT_NEAR(back->box.xmin, s->box.xmin - 4, 1e-12);
    EXPECT_NEAR(back->box.ymax, s->box.ymax + 4, 1e-12);
    for (double f : {0.1, 0.5, 0.9}) {
        GK_PARAM t{s->start.t + f * (s->end.t - s->start.t), s->start.span};
        GK_POINT p, q;
        ASSERT_TRUE(gk_curve_point_at(s.get(), &t, &p));
        ASSERT_TRUE(gk_curve_point_at(back.get(), &t, &q));
        EXPECT_NEAR(p.x, q.x, 1e-12);
        EXPECT_NEAR(p.y, q.y, 1e-12);
    }
}

TEST(GkCurveOffset, GentleSplineGivesOnePieceAndComesBack)
{
    const std::vector<GK_POINT> pts{{0, 0}, {3, 1}, {6, 0}, {9, 1}};
    const Curve s(gk_spline_new_control(pts.data(), 4));
    CurveList there;
    ASSERT_EQ(gk_curve_offset(s.get(), 0.1, there.list), 1);
    EXPECT_EQ(static_cast<const GK_NURBS*>(there.at(0)->data)->offset, 0.1);
    CurveList back;
    ASSERT_EQ(gk_curve_offset(there.at(0), -0.1, back.list), 1);
    EXPECT_EQ(static_cast<const GK_NURBS*>(back.at(0)->data)->offset, 0.0);
}

TEST(GkCurveOffset, TightSplineOffsetInwardsBreaksIntoPieces)
{
    // A sharp bend: offset towards its inside beyond the bend's radius of
    // curvature, the offset is not regular around the bend.
    const std::vector<GK_POINT> pts{{0, 0}, {5, 0}, {5.2, 0.2}, {5, 0.4}, {0, 0.4}};
    const Curve s(gk_spline_new_control(pts.data(), 5));
    CurveList out;
    const int n = gk_curve_offset(s.get(), -1.0, out.list);
    EXPECT_EQ(n, out.list->count);
    EXPECT_GE(n, 2);
    // Each piece is a stretch of the same spline with its own parameter range, which must not be
    // empty, and each carries the full distance.
    for (int i = 0; i < n; ++i) {
        EXPECT_LT(out.at(i)->start.t, out.at(i)->end.t);
        EXPECT_EQ(static_cast<const GK_NURBS*>(out.at(i)->data)->offset, -1.0);
    }
}

TEST(GkCurveOffset, PolygonSplineOffsetsItsCorners)
{
    const std::vector<GK_POINT> pts{{0, 0}, {10, 0}, {10, 10}};
    const Curve s(gk_spline_new_linear(pts.data(), 3, nullptr));
    CurveList out;
    // A spline made of straight stretches is offset by moving its control points to the mitre
    // corners, so the count stays 3 and no arcs are added. The points are stored in threes, so
    // index 3 is the x of the second one.
    ASSERT_EQ(gk_curve_offset(s.get(), 1.0, out.list), 1);
    const auto* n = static_cast<const GK_NURBS*>(out.at(0)->data);
    ASSERT_EQ(n->n, 3);
    EXPECT_NEAR(n->points[3], 11, 1e-12);  // mitre point (11, -1)
    EXPECT_NEAR(n->points[4], -1, 1e-12);
}

TEST(GkCurveOffset, ClosedPolygonSplineMeetsAtTheClosingCorner)
{
    const std::vector<GK_POINT> pts{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const Curve s(gk_spline_new_linear(pts.data(), 5, nullptr));
    CurveList out;
    // Both ends must move to the mitre point (1, 1). Were the ends treated as open, the first
    // would go to (0, 1) and the last to (1, 0), and the square would no longer close. Index 12 is
    // the x of the fifth point.
    ASSERT_EQ(gk_curve_offset(s.get(), -1.0, out.list), 1);
    const auto* n = static_cast<const GK_NURBS*>(out.at(0)->data);
    ASSERT_EQ(n->n, 5);
    EXPECT_NEAR(n->points[0], 1, 1e-12);
    EXPECT_NEAR(n->points[1], 1, 1e-12);
    EXPECT_NEAR(n->points[12], 1, 1e-12);
    EXPECT_NEAR(n->points[13], 1, 1e-12);
}

}  // namespace
