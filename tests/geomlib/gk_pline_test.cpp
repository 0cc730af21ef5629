/*
 * Checks bulge polylines on small shapes whose answers can be worked out by hand. A polyline is a
 * head chunk of vertices with an optional list of continuation chunks, and its parameter t counts
 * spans: the whole part picks the span, the fraction the place within it. Some tests use a bare
 * GK_PLINE, held by Pline; others use a curve record, held by Curve, which adds a parameter range
 * and a box. Appending through the record moves that range along, while appending to the chunk
 * does not. TwoChunks builds a fresh pair of chunks for each of its tests.
 */
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

using Curve = GkCurvePtr;

// Lets unique_ptr release a polyline through the library. Only the head is handed to it, as
// continuation chunks hang on the head's list and have no owner here.
struct PlineFree {
    void operator()(GK_PLINE* p) const { gk_pline_free(p); }
};
using Pline = std::unique_ptr<GK_PLINE, PlineFree>;

void expect_near(const GK_POINT& a, const GK_POINT& b, double eps = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Head (0,0) (1,0) (2,0) (3,0) and a continuation (3,0) -(half circle)- (3,2) (5,2).
class TwoChunks : public ::testing::Test {
protected:
    // Leaves 4 vertices in the head and 3 in the continuation. They share (3,0), so the whole has
    // 4 + 3 - 1 = 6 vertices and spans 0 to 4.
    void SetUp() override
    {
        const std::vector<GK_POINT> head{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
        pline.reset(gk_pline_from_points(head.data(), 4));
        GK_PLINE* cont = gk_pline_cont_new(nullptr, 3);
        const GK_POINT a{3, 0}, b{3, 2}, c{5, 2};
        // Repeats the head's last vertex. Without it the half circle, span 3 of the whole, would
        // have no start point in its own chunk.
        gk_pline_chunk_append_point(cont, &a);
        // A bulge is the tangent of a quarter of the sweep, so 1.0 means 180 degrees,
        // counter-clockwise because it is positive. It describes the span that ends at b.
        gk_pline_chunk_append(cont, &b, 1.0);
        gk_pline_chunk_append_point(cont, &c);
        pline->cont = gk_list_new();
        gk_list_append(pline->cont, cont);
    }
    GK_PLINE* cont() const { return static_cast<GK_PLINE*>(gk_list_first_data(pline->cont)); }
    Pline pline;
};

TEST_F(TwoChunks, CountsSpansAndEvaluatesAcrossTheBoundary)
{
    EXPECT_EQ(gk_pline_vertex_total(pline.get()), 6);
    EXPECT_NE(gk_pline_span(pline.get(), 4), nullptr);
    EXPECT_EQ(gk_pline_span(pline.get(), 5), nullptr);
    EXPECT_EQ(gk_pline_span(pline.get(), -1), nullptr);
    GK_POINT p;
    ASSERT_TRUE(gk_pline_eval(pline.get(), 4.5, &p, nullptr));
    expect_near(p, GK_POINT{4, 2});
    // The half circle from (3,0) to (3,2) counter-clockwise bulges to the right (x = 4).
    ASSERT_TRUE(gk_pline_eval(pline.get(), 3.5, &p, nullptr));
    expect_near(p, GK_POINT{4, 1});
    ASSERT_TRUE(gk_pline_eval(pline.get(), 3.0, &p, nullptr));
    expect_near(p, GK_POINT{3, 0});
    EXPECT_NEAR(gk_pline_length(pline.get(), 0, 5), 3 + kPi + 2, 1e-9);
    EXPECT_NEAR(gk_pline_length(pline.get(), 2.5, 4.5), 0.5 + kPi + 1, 1e-9);
}

TEST_F(TwoChunks, AppendsGoToTheLastChunk)
{
    const GK_POINT e{5, 5};
    // The head goes in and comes back, but the vertex lands in the continuation: its count rises
    // from 3 to 4, the head's stays 4, and the total is 4 + 4 - 1 = 7.
    ASSERT_EQ(gk_pline_data_append_point(pline.get(), &e), pline.get());
    EXPECT_EQ(cont()->count, 4);
    EXPECT_EQ(pline->count, 4);
    EXPECT_EQ(gk_pline_vertex_total(pline.get()), 7);
    GK_POINT p;
    ASSERT_TRUE(gk_pline_eval(pline.get(), 5.5, &p, nullptr));
    expect_near(p, GK_POINT{5, 3.5});
    // Tangent continuation of the straight last span: straight on.
    const GK_POINT f{5, 7};
    ASSERT_TRUE(gk_pline_data_append_tangent(pline.get(), &f));
    // Starts at 1 so that a call which stores nothing cannot pass for a straight span.
    double bulge = 1;
    ASSERT_TRUE(gk_pline_span_points(pline.get(), 6, nullptr, nullptr, &bulge));
    EXPECT_NEAR(bulge, 0.0, 1e-12);
    ASSERT_TRUE(gk_pline_data_remove_last(pline.get()));
    EXPECT_EQ(gk_pline_vertex_total(pline.get()), 7);
}

TEST_F(TwoChunks, BoxCoversTheArcBulge)
{
    GK_BOX box;
    // Over the full range the vertices alone set the box, because the arc's x = 4 stays inside the
    // last vertex's 5. The arc decides a side only in the shorter range below.
    ASSERT_TRUE(gk_pline_box(pline.get(), 0, 5, &box));
    EXPECT_NEAR(box.xmin, 0, 1e-12);
    EXPECT_NEAR(box.ymin, 0, 1e-12);
    EXPECT_NEAR(box.xmax, 5, 1e-12);
    EXPECT_NEAR(box.ymax, 2, 1e-12);
    // Only the half circle's first half: x reaches 4 at y = 1.
    ASSERT_TRUE(gk_pline_box(pline.get(), 2.5, 3.5, &box));
    EXPECT_NEAR(box.xmin, 2.5, 1e-12);
    EXPECT_NEAR(box.xmax, 4, 1e-9);
    EXPECT_NEAR(box.ymax, 1, 1e-9);
}

TEST_F(TwoChunks, ProjectionTakesTheNearestFootOverAllChunks)
{
    // Nearer to the continuation's last span than to the head.
    const GK_POINT q{4, 2.5};
    double t = 0;
    GK_POINT foot;
    // The arc has a foot too, but q is about 1.80 from its centre (3,1) and the radius is 1, so
    // that foot is 0.80 away. Span 4 wins with 0.5.
    ASSERT_TRUE(gk_pline_project(pline.get(), 0, 5, &q, &t, &foot));
    EXPECT_NEAR(t, 4.5, 1e-9);
    expect_near(foot, GK_POINT{4, 2});
    double d = 0;
    ASSERT_TRUE(gk_pline_point_within(pline.get(), 0, 5, &q, 1.0, &t, &d));
    EXPECT_NEAR(d, 0.5, 1e-9);
    // Outside the allowed range nothing is found.
    EXPECT_FALSE(gk_pline_project(pline.get(), 0, 2, &q, &t, &foot));
}

// The box over a range is its spans' boxes, to the bit: straight spans,
// bulged ones, and ends on an axis, whose coordinate the arc's evaluation
// gives its sign.
TEST(PlineBox, IsTheBoxOfItsSpansToTheBit)
{
    const GK_VERTEX vertices[] = {{1.5, 2.0, 0.0}, {-0.0, 3.0, 0.0}, {2.0, -0.0, 0.5}, {4.0, 1.0, 0.0},
                                  {5.0, 0.0, -1.5}, {6.0, 3.0, 0.0}, {0.25, 7.0, 0.0}, {-2.0, -1.0, 0.0}};
    constexpr int32_t n = std::size(vertices);
    Pline pline(gk_pline_chunk_new(n, n));
    for (int32_t i = 0; i < n; ++i) {
        pline->vertices[i].x = vertices[i].x;
        pline->vertices[i].y = vertices[i].y;
        // The last vertex starts no span and the storage ends before its bulge, so nothing may be
        // written there.
        if (i + 1 < n)
            pline->vertices[i].bulge = vertices[i].bulge;
    }
    const auto span = [&](int32_t i) {
        return GK_ARC{vertices[i].x, vertices[i].y, vertices[i].bulge, vertices[i + 1].x, vertices[i + 1].y, 0};
    };
    const double ranges[][2] = {{0, n - 1}, {0.5, n - 1}, {0, 3.5}, {1.25, 4.75}, {2, 2.5}, {1, 3}, {6, 7}};
    for (const auto& [t0, t1] : ranges) {
        const auto first = static_cast<int32_t>(t0);
        // The end parameter n - 1 = 7 truncates to 7, which is no span. The clamp makes it span 6,
        // taken up to its local end 7 - 6 = 1.
        const int32_t last = std::min(static_cast<int32_t>(t1), n - 2);
        GK_BOX want{};
        GK_ARC arc = span(first);
        // The first span opens the box and later ones extend it. For {2, 2.5} span 2 from 0 to 0.5
        // is the whole range; for {1.25, 4.75} span 1 runs from 0.25 to 1.
        gk_arc_box_start(&arc, t0 - first, first == last ? t1 - first : 1.0, &want);
        for (int32_t i = first + 1; i <= last; ++i) {
            arc = span(i);
            gk_arc_box_extend(&arc, 0.0, std::min(t1 - i, 1.0), &want);
        }
        GK_BOX got{};
        ASSERT_TRUE(gk_pline_box(pline.get(), t0, t1, &got));
        // Compares bytes because -0.0 and 0.0 are equal as doubles, and the sign matters here.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
            << t0 << ".." << t1 << ": " << got.xmin << " " << got.ymin << " " << got.xmax << " " << got.ymax;
    }
}

// A point off a convex corner has no perpendicular foot on either span:
// the corner is its nearest point. Free ends stay no feet.
TEST(PlineProject, ConvexCornersAreFeetFreeEndsAreNot)
{
    struct Case {
        const char* name;
        std::vector<GK_POINT> points;
        GK_POINT q;
        bool found;
        double t;
    };
    // In the roof, q projects onto the first span at 103 / 101 of its length, just past the end,
    // and by symmetry just before the second span, so the apex is the answer. The closed square
    // has its start corner at both t = 0 and t = 4, and the later parameter is the one expected.
    const std::vector<Case> cases = {
        {"roof apex", {{-10, 0}, {0, 1}, {10, 0}}, {0, 3}, true, 1.0},
        {"closed square, start corner", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {-1, -2}, true, 4.0},
        {"closed square, inner corner", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {11, 12}, true, 2.0},
        {"beyond the open end", {{0, 0}, {10, 0}}, {12, 1}, false, 0.0},
        {"before the open start", {{0, 0}, {10, 0}, {10, 10}}, {-2, -1}, false, 0.0},
    };
    for (const Case& c : cases) {
        Pline pline(gk_pline_from_points(c.points.data(), static_cast<int32_t>(c.points.size())));
        double t = -1;
        GK_POINT foot;
        const double last = static_cast<double>(c.points.size() - 1);
        EXPECT_EQ(gk_pline_project(pline.get(), 0, last, &c.q, &t, &foot), c.found) << c.name;
        if (c.found) {
            EXPECT_NEAR(t, c.t, 1e-12) << c.name;
            const size_t k = static_cast<size_t>(c.t);
            expect_near(foot, c.points[k]);
        }
    }
}

TEST_F(TwoChunks, NonSimilarityTurnsTheRecordIntoASplineOnTheSameParameters)
{
    GK_CURVE* rec = gk_curve_new();
    rec->tag = GK_TAG_PLINE;
    // The record takes the polyline over; release keeps the fixture from freeing it a second time.
    rec->data = pline.release();
    rec->start = GK_PARAM{0, 0};
    rec->end = GK_PARAM{5, 4};
    Curve c(rec);
    Curve original(gk_curve_copy(rec));
    GK_MATRIX m{{2, 0.5, 1, 0, 1, -1}};  // shear and stretch
    // Maps (x, y) to (2x + 0.5y + 1, y - 1) in place, which is why the copy had to be made first.
    // The half circle becomes part of an ellipse, which no bulge can describe, so the tag has to
    // change.
    ASSERT_EQ(gk_curve_transform(c.get(), &m), c.get());
    EXPECT_EQ(c->tag, GK_TAG_SPLINE);
    EXPECT_DOUBLE_EQ(c->start.t, 0.0);
    EXPECT_DOUBLE_EQ(c->end.t, 5.0);
    for (double t = 0; t <= 5.0; t += 0.25) {
        GK_POINT before, after, mapped;
        GK_PARAM p{t, 0};
        ASSERT_TRUE(gk_curve_point_at(original.get(), &p, &before));
        // The span stays 2 for each t from 0 to 5, so the point has to follow from t and not from
        // the span passed in.
        p = GK_PARAM{t, 2};
        ASSERT_TRUE(gk_curve_point_at(c.get(), &p, &after)) << t;
        gk_matrix_apply_point(&before, &m, &mapped);
        expect_near(after, mapped, 1e-9);
    }
}

TEST(PlineTransform, StraightPolylinesStayPolylinesUnderAnyMatrix)
{
    const std::vector<GK_POINT> pts{{0, 0}, {1, 0}, {1, 1}};
    Curve c(gk_pline_new_from(pts.data(), 3));
    GK_MATRIX m{{2, 0, 0, 0, 1, 0}};
    ASSERT_TRUE(gk_curve_transform(c.get(), &m));
    EXPECT_EQ(c->tag, GK_TAG_PLINE);
    GK_POINT p;
    ASSERT_TRUE(gk_curve_end_point(c.get(), &p));
    expect_near(p, GK_POINT{2, 1});
}

TEST(PlineTransform, MirroringMatrixNegatesBulges)
{
    const GK_POINT origin{0, 0};
    Curve c(gk_pline_new_at(&origin));
    const GK_POINT e{2, 0};
    GK_PLINE* pl = static_cast<GK_PLINE*>(c->data);
    // Writes to the chunk directly, which leaves the record's range alone, so the end is set by
    // hand below.
    gk_pline_chunk_append(pl, &e, 0.5);
    c->end = GK_PARAM{1, 0};
    GK_MATRIX flip{{1, 0, 0, 0, -1, 0}};
    ASSERT_TRUE(gk_curve_transform(c.get(), &flip));
    EXPECT_EQ(c->tag, GK_TAG_PLINE);
    double bulge = 0;
    // A mirrored arc turns the other way through the same angle. pl is read again here, so the
    // transform has to keep the same chunk.
    ASSERT_TRUE(gk_pline_span_points(pl, 0, nullptr, nullptr, &bulge));
    EXPECT_DOUBLE_EQ(bulge, -0.5);
    // Uniform scale with rotation keeps the arc span circular.
    GK_MATRIX sim{{0, -3, 0, 3, 0, 0}};
    ASSERT_TRUE(gk_curve_transform(c.get(), &sim));
    EXPECT_EQ(c->tag, GK_TAG_PLINE);
}

TEST(PlineChunk, AppendStoresTheBulgeOnThePreviousVertex)
{
    Pline chunk(gk_pline_chunk_new(2, 0));
    const GK_POINT a{0, 0}, b{1, 1};
    ASSERT_TRUE(gk_pline_chunk_append(chunk.get(), &a, 9.0));
    ASSERT_TRUE(gk_pline_chunk_append(chunk.get(), &b, 0.5));
    EXPECT_EQ(chunk->count, 2);
    const GK_ARC* span = gk_pline_chunk_last_span(chunk.get());
    ASSERT_TRUE(span);
    EXPECT_DOUBLE_EQ(span->bulge, 0.5);
    EXPECT_DOUBLE_EQ(span->x1, 1.0);
}

TEST(PlineChunk, GrowsByTheNeededRoomPlusTenAtFirst)
{
    const GK_POINT origin{0, 0};
    Curve c(gk_pline_new_at(&origin));
    auto* pl = static_cast<GK_PLINE*>(c->data);
    for (int i = 1; i <= 10; ++i) {
        const GK_POINT p{double(i), 0};
        ASSERT_TRUE(gk_pline_append_point(c.get(), &p));
    }
    // The start vertex and ten appends make 11. Making room for the eleventh asks for 11 plus ten,
    // which gives the 21 below.
    EXPECT_EQ(pl->count, 11);
    EXPECT_EQ(pl->capacity, 21);
    EXPECT_DOUBLE_EQ(c->end.t, 10.0);
    EXPECT_EQ(c->end.span, 9);
    EXPECT_DOUBLE_EQ(c->box.xmax, 10.0);
}

// A new head chunk keeps its first storage in the same block as its header;
// growing out of it, copying and releasing must each find the storage.
TEST(PlineChunk, GrowingAndCopyingKeepEveryVertexAndBulge)
{
    Pline chunk(gk_pline_chunk_new(2, 0));
    std::vector<GK_POINT> points;
    for (int i = 0; i < 40; ++i) {
        points.push_back(GK_POINT{double(i), double(i % 3)});
        // Bulge 0.01 * i goes to vertex i - 1, which is why vertex i is checked against 0.01 * (i
        // + 1) below.
        ASSERT_TRUE(gk_pline_chunk_append(chunk.get(), &points.back(), 0.01 * i));
    }
    Pline copy(gk_pline_copy(chunk.get()));
    ASSERT_TRUE(copy);
    for (const GK_PLINE* c : {chunk.get(), copy.get()}) {
        ASSERT_EQ(c->count, 40);
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(c->vertices[i].x, points[i].x);
            EXPECT_EQ(c->vertices[i].y, points[i].y);
            if (i + 1 < 40) {
                EXPECT_EQ(c->vertices[i].bulge, 0.01 * (i + 1));
            }
        }
    }
}

// Appending a long polyline vertex by vertex moves its storage a number of
// times that grows with the logarithm of its length, not the length.
TEST(PlineChunk, LongPolylinesGrowByHalfAgain)
{
    const GK_POINT origin{0, 0};
    Curve c(gk_pline_new_at(&origin));
    auto* pl = static_cast<GK_PLINE*>(c->data);
    int moves = 0;
    for (int i = 1; i < 1000000; ++i) {
        const int32_t capacity = pl->capacity;
        const GK_POINT p{double(i), double(i % 7)};
        ASSERT_TRUE(gk_pline_append_point(c.get(), &p));
        if (pl->capacity != capacity) {
            ++moves;
            EXPECT_GE(pl->capacity, capacity + capacity / 2);
        }
    }
    EXPECT_EQ(pl->count, 1000000);
    // Growing by half from a capacity of ten passes a million after about 29 moves, so 40 leaves
    // slack, while adding a fixed ten each time would take about 100,000.
    EXPECT_LT(moves, 40);
    EXPECT_LE(pl->capacity, 1500000 + 10);
    const GK_VERTEX& last = pl->vertices[pl->count - 1];
    EXPECT_EQ(last.x, 999999.0);
    EXPECT_EQ(last.y, double(999999 % 7));
}

TEST(PlineChunk, RemoveLastRefusesASingleVertex)
{
    Pline chunk(gk_pline_chunk_new(1, 0));
    const GK_POINT a{3, 4};
    gk_pline_chunk_append_point(chunk.get(), &a);
    EXPECT_EQ(gk_pline_chunk_remove_last(chunk.get()), nullptr);
    EXPECT_EQ(chunk->count, 1);
}

TEST(PlineChunk, LocateClampsAndRefusesBeyondTheEnd)
{
    const std::vector<GK_POINT> pts{{0, 0}, {1, 0}, {2, 0}};
    Pline pl(gk_pline_from_points(pts.data(), 3));
    int32_t span = -1;
    double s = -1;
    ASSERT_TRUE(gk_pline_chunk_locate(pl.get(), 1.0, &span, &s));
    EXPECT_EQ(span, 0);  // a vertex belongs to the span before it
    EXPECT_DOUBLE_EQ(s, 1.0);
    ASSERT_TRUE(gk_pline_chunk_locate(pl.get(), -3, &span, &s));
    EXPECT_EQ(span, 0);
    EXPECT_DOUBLE_EQ(s, 0.0);
    EXPECT_FALSE(gk_pline_chunk_locate(pl.get(), 3.5, &span, &s));
    GK_POINT p;
    // A negative parameter is refused here, though locate clamps it. The start point is stored in
    // p all the same, so only the result tells failure.
    EXPECT_FALSE(gk_pline_eval(pl.get(), -1, &p, nullptr));
    expect_near(p, GK_POINT{0, 0});
}

TEST(PlineChunk, ProjectionTieKeepsTheFirstSpan)
{
    // A roof: (1, 0) is equally near both spans.
    const std::vector<GK_POINT> pts{{0, 0}, {1, 1}, {2, 0}};
    Pline pl(gk_pline_from_points(pts.data(), 3));
    const GK_POINT q{1, 0};
    double t = -1;
    GK_POINT foot;
    // The feet (0.5,0.5) and (1.5,0.5) are both about 0.71 away, so an equal distance must not
    // replace the foot found first.
    ASSERT_TRUE(gk_pline_project(pl.get(), 0, 2, &q, &t, &foot));
    EXPECT_NEAR(t, 0.5, 1e-12);
    expect_near(foot, GK_POINT{0.5, 0.5});
}

TEST(PlineChunk, CentreAppendFollowsTheIncomingDirection)
{
    Pline chunk(gk_pline_chunk_new(4, 0));
    const GK_POINT a{-1, -1}, b{1, 0}, c{0, 0}, e{-1, 0};
    gk_pline_chunk_append_point(chunk.get(), &a);
    // Arriving at (1, 0) heading up: the counter-clockwise half circle continues it.
    const GK_POINT mid{1, -0.5};
    gk_pline_chunk_append_point(chunk.get(), &mid);
    gk_pline_chunk_append_point(chunk.get(), &b);
    // Both half circles around c lead from (1,0) to (-1,0), so the points alone do not settle the
    // side. mid makes the last span point straight up, and only the counter-clockwise turn carries
    // on that way, hence the positive bulge.
    ASSERT_TRUE(gk_pline_chunk_append_centre(chunk.get(), &c, &e));
    EXPECT_GT(gk_pline_chunk_last_span(chunk.get())->bulge, 0.0);
    Pline lone(gk_pline_chunk_new(2, 0));
    gk_pline_chunk_append_point(lone.get(), &b);
    EXPECT_EQ(gk_pline_chunk_append_centre(lone.get(), &c, &e), nullptr);
    EXPECT_EQ(gk_pline_chunk_append_tangent(lone.get(), &e), nullptr);
    EXPECT_EQ(lone->count, 1);
}

TEST(VertexOffset, MiterAndReversal)
{
    const GK_POINT p{0, 0}, u{1, 0}, w{0, 1}, back{-1, 0};
    GK_POINT out;
    // A positive distance moves to the right of the travel direction: the two lines become y = -1
    // and x = 1, which cross at (1,-1).
    ASSERT_TRUE(gk_vertex_offset(&p, &u, &w, 1, &out));
    expect_near(out, GK_POINT{1, -1});
    EXPECT_FALSE(gk_vertex_offset(&p, &u, &back, 1, &out));
    ASSERT_TRUE(gk_vertex_offset(&p, &u, nullptr, 2, &out));
    expect_near(out, GK_POINT{0, -2});
}

TEST(VertexOffset, RunStopsWhereTheOffsetFolds)
{
    // x, y and a third value per point.
    const std::vector<double> run{0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0};
    std::vector<GK_POINT> out(4);
    EXPECT_EQ(gk_vertex_run_offset(run.data(), 4, -1, out.data()), 4);
    expect_near(out[0], GK_POINT{0, 1});
    expect_near(out[1], GK_POINT{3, 1});
    expect_near(out[2], GK_POINT{3, 3});
    expect_near(out[3], GK_POINT{0, 3});
    // Offsetting a 1-wide U outwards by 1 on the inside folds at the second corner.
    const std::vector<double> narrow{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    // Corner (1,0) would move to (0,1) and corner (1,1) to (0,0), so the middle span would run
    // down instead of up. The count returned stops short of 4 to report this.
    EXPECT_LT(gk_vertex_run_offset(narrow.data(), 4, -1, out.data()), 4);
}

}  // namespace
