/*
 * Checks curve records: creating, copying and freeing them, and reading arcs, polylines and
 * ellipses back as geometry. The make_ helpers build a record for each kind of data by hand, so
 * the tests fix the memory layout as well as the results. The copy test runs over these builders
 * and compares live counts before and after, which shows whether records, lists and nodes were all
 * given back. The access tests then change a record's range or data and compare the answers with
 * known angles, radii and axes. Outputs often start at 9 or -1, so a value that was not stored
 * stands out.
 */
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_typedata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

using Vertices = std::vector<GK_VERTEX>;

// A chunk with exactly the 3c - 1 doubles the layout promises.
GK_PLINE* make_chunk(const Vertices& v, int32_t capacity)
{
    auto* chunk = static_cast<GK_PLINE*>(gk_mem_alloc(sizeof(GK_PLINE)));
    *chunk = GK_PLINE{nullptr, static_cast<int32_t>(v.size()), capacity, nullptr};
    // Each vertex takes x, y and bulge, but the last one in the storage has no room for a bulge. A
    // capacity of 5 gives 14 doubles.
    chunk->vertices = static_cast<GK_VERTEX*>(gk_mem_alloc((3 * capacity - 1) * sizeof(double)));
    for (size_t i = 0; i < v.size(); ++i) {
        chunk->vertices[i].x = v[i].x;
        chunk->vertices[i].y = v[i].y;
        // In a chunk filled to capacity the last bulge would lie just past the block. With 3
        // vertices in 8 doubles it would be index 8.
        if (i + 1 < v.size())
            chunk->vertices[i].bulge = v[i].bulge;
    }
    return chunk;
}

// The record owns data from here on, and gk_curve_free releases both. The box is not the curve's
// real one: it and the 77 are marks that the copy test looks for, so changing them means changing
// that test.
GK_CURVE* make_record(int32_t tag, void* data, GK_PARAM start, GK_PARAM end)
{
    GK_CURVE* rec = gk_curve_new();
    rec->tag = tag;
    rec->data = data;
    rec->start = start;
    rec->end = end;
    rec->box = GK_BOX{-1, -2, 3, 4};
    rec->user = 77;
    return rec;
}

GK_CURVE* make_pline(const Vertices& head, const std::vector<Vertices>& conts)
{
    // Two spare places make the head's capacity differ from its count, so a copy that keeps only
    // the count is noticed.
    GK_PLINE* h = make_chunk(head, static_cast<int32_t>(head.size()) + 2);
    int32_t total = h->count;
    if (!conts.empty()) {
        h->cont = gk_list_new();
        for (const Vertices& c : conts) {
            gk_list_append(h->cont, make_chunk(c, static_cast<int32_t>(c.size())));
            // Each continuation repeats the vertex before it, so it adds one less than its size.
            // Chunks of 4, 3 and 2 give 4 + 2 + 1 = 7 vertices, an end parameter of 6 and a last
            // span of 5.
            total += static_cast<int32_t>(c.size()) - 1;
        }
    }
    return make_record(GK_TAG_PLINE, h, GK_PARAM{0, 0}, GK_PARAM{double(total - 1), total - 2});
}

GK_CURVE* make_line()
{
    const GK_POINT a{0, 0};
    const GK_POINT b{3, 4};
    return make_record(GK_TAG_LINE, gk_line_data_new(&a, &b), GK_PARAM{0, 1}, GK_PARAM{1, 2});
}

// Parameters 0 to 1 cover the stored arc and 1 to 2 the rest of its circle. An end_t above 1
// therefore puts the end on span 1.
GK_CURVE* make_arc(double x0, double y0, double bulge, double x1, double y1, double end_t,
                   bool degenerate = false)
{
    GK_ARC* arc = gk_arc_data_alloc();
    *arc = GK_ARC{x0, y0, bulge, x1, y1, static_cast<unsigned char>(degenerate)};
    return make_record(GK_TAG_ARC, arc, GK_PARAM{0, 0}, GK_PARAM{end_t, end_t > 1 ? 1 : 0});
}

// Stores only the upper half, from (1,0) to (-1,0) with bulge 1. The end parameter 2 makes it a
// full circle.
GK_CURVE* make_unit_circle()
{
    return make_arc(1, 0, 1, -1, 0, 2);
}

GK_CURVE* make_corner()
{
    const GK_POINT p{1, 1};
    const GK_POINT in{1, 0};
    const GK_POINT out{0, 1};
    return make_record(GK_TAG_CORNER, gk_corner_data_new(&p, &in, &out), GK_PARAM{0, 0},
                       GK_PARAM{1, 0});
}

// Ellipse of the 9-point order-3 form, its control points mapped by the
// linear part (a, b; c, d) and moved to the centre.
GK_CURVE* make_ellipse(GK_POINT centre, double a, double b, double c, double d)
{
    GK_NURBS* nurbs = gk_nurbs_data_new(9, 3);
    const double h = std::sqrt(0.5);
    for (int k = 0; k < 9; ++k) {
        const double angle = k * kPi / 4;
        // Even points lie on the unit circle with weight 1. Odd ones are the corners of the square
        // around it, at distance sqrt(2) with weight sqrt(0.5), which makes each quarter an exact
        // arc.
        const bool corner = k % 2 == 1;
        const double r = corner ? std::sqrt(2.0) : 1.0;
        const double w = corner ? h : 1.0;
        const double ux = r * std::cos(angle);
        const double uy = r * std::sin(angle);
        // Coordinates are stored already multiplied by their weight. With the unit matrix and
        // centre 0, point 1 at (1,1) is stored as about (0.707, 0.707, 0.707).
        nurbs->points[3 * k] = (centre.x + a * ux + b * uy) * w;
        nurbs->points[3 * k + 1] = (centre.y + c * ux + d * uy) * w;
        nurbs->points[3 * k + 2] = w;
    }
    const double knots[12] = {0, 0, 0, 0.5, 0.5, 1, 1, 1.5, 1.5, 2, 2, 2};
    gk_doubles_copy(knots, 12, nurbs->knots);
    // Spans are indices into the knots. Knot 2 is the last 0 before 0.5, and knot 8 the last 1.5
    // before 2, so 2 and 8 are the first and last spans of nonzero length.
    return make_record(GK_TAG_ELLIPSE, nurbs, GK_PARAM{0, 2}, GK_PARAM{2, 8});
}

GK_CURVE* make_spline_with_side_table()
{
    GK_NURBS* nurbs = gk_nurbs_data_new(4, 4);
    for (int i = 0; i < 12; ++i)
        nurbs->points[i] = i % 3 == 2 ? 1.0 : i;
    const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    gk_doubles_copy(knots, 8, nurbs->knots);
    // The offset and the side table are filled with values other than zero so that a copy which
    // forgets them fails the comparison.
    nurbs->offset = 0.25;
    // The table is a block of its own, released with the record, so it has to come from the
    // library's allocator.
    nurbs->side = static_cast<GK_SIDE_ENTRY*>(gk_mem_alloc(2 * sizeof(GK_SIDE_ENTRY)));
    nurbs->side[0] = GK_SIDE_ENTRY{1.5, 0.25, 3};
    nurbs->side[1] = GK_SIDE_ENTRY{-0.5, 0.75, 3};
    nurbs->side_count = 2;
    return make_record(GK_TAG_SPLINE, nurbs, GK_PARAM{0, 3}, GK_PARAM{1, 3});
}

// Checks that the copy's data is equal and owned separately.
void expect_same_data(const GK_CURVE* a, const GK_CURVE* b)
{
    // The tags must match before the switch, because both data pointers are cast to the type that
    // a's tag selects.
    ASSERT_EQ(a->tag, b->tag);
    ASSERT_NE(a->data, b->data);
    switch (a->tag) {
    case GK_TAG_LINE: {
        auto* x = static_cast<const GK_LINE*>(a->data);
        auto* y = static_cast<const GK_LINE*>(b->data);
        EXPECT_EQ(x->end.x, y->end.x);
        EXPECT_EQ(x->end.y, y->end.y);
        break;
    }
    case GK_TAG_ARC: {
        auto* x = static_cast<const GK_ARC*>(a->data);
        auto* y = static_cast<const GK_ARC*>(b->data);
        EXPECT_EQ(x->bulge, y->bulge);
        EXPECT_EQ(x->x1, y->x1);
        EXPECT_EQ(x->degenerate, y->degenerate);
        break;
    }
    case GK_TAG_PLINE: {
        EXPECT_EQ(gk_pline_vertex_count(a), gk_pline_vertex_count(b));
        auto* x = static_cast<const GK_PLINE*>(a->data);
        auto* y = static_cast<const GK_PLINE*>(b->data);
        EXPECT_NE(x->vertices, y->vertices);
        EXPECT_EQ(x->capacity, y->capacity);
        for (int32_t i = 0; i < x->count; ++i)
            EXPECT_EQ(x->vertices[i].x, y->vertices[i].x);
        if (x->cont) {
            ASSERT_NE(y->cont, nullptr);
            EXPECT_NE(x->cont, y->cont);
            EXPECT_EQ(x->cont->count, y->cont->count);
            EXPECT_NE(x->cont->first->data, y->cont->first->data);
        }
        break;
    }
    case GK_TAG_CORNER: {
        auto* x = static_cast<const GK_CORNER*>(a->data);
        auto* y = static_cast<const GK_CORNER*>(b->data);
        EXPECT_EQ(x->outgoing.y, y->outgoing.y);
        break;
    }
    // Ellipses and splines both keep their data in a GK_NURBS, so one branch serves the two tags.
    default: {
        auto* x = static_cast<const GK_NURBS*>(a->data);
        auto* y = static_cast<const GK_NURBS*>(b->data);
        EXPECT_EQ(x->n, y->n);
        EXPECT_EQ(x->order, y->order);
        EXPECT_EQ(x->offset, y->offset);
        EXPECT_NE(x->points, y->points);
        EXPECT_TRUE(gk_doubles_equal(x->points, y->points, 3 * x->n, 0));
        EXPECT_TRUE(gk_doubles_equal(x->knots, y->knots, x->n + x->order, 0));
        EXPECT_EQ(x->side_count, y->side_count);
        for (int32_t i = 0; i < x->side_count; ++i) {
            EXPECT_EQ(x->side[i].value, y->side[i].value);
            EXPECT_EQ(x->side[i].span, y->side[i].span);
        }
        // Without a side table neither record needs one, and the two pointers may be equal.
        if (x->side_count > 0) {
            EXPECT_NE(x->side, y->side);
        }
        break;
    }
    }
}

// Holds a function instead of a finished record, so each test builds its own after reading the
// live counts.
struct RecordCase {
    const char* name;
    std::function<GK_CURVE*()> make;
};

class GkRecordCopy : public ::testing::TestWithParam<RecordCase> {};

// The counts are read before anything is built and must be the same after both records are freed.
// A leak leaves them higher, including one in a list or node of a polyline's continuations.
TEST_P(GkRecordCopy, CopyIsDeepAndBothFreeCleanly)
{
    const int32_t records = gk_curve_live_count();
    const int32_t lists = gk_list_live_count();
    const int32_t nodes = gk_node_live_count();
    GK_CURVE* rec = GetParam().make();
    GK_CURVE* copy = gk_curve_copy(rec);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->start.t, rec->start.t);
    EXPECT_EQ(copy->start.span, rec->start.span);
    EXPECT_EQ(copy->end.t, rec->end.t);
    EXPECT_EQ(copy->end.span, rec->end.span);
    EXPECT_EQ(copy->box.xmax, rec->box.xmax);
    EXPECT_EQ(copy->user, 77);
    expect_same_data(rec, copy);
    // Frees both records in full, so storage shared between them would be released twice.
    gk_curve_free(rec);
    gk_curve_free(copy);
    EXPECT_EQ(gk_curve_live_count(), records);
    EXPECT_EQ(gk_list_live_count(), lists);
    EXPECT_EQ(gk_node_live_count(), nodes);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTag, GkRecordCopy,
    ::testing::Values(RecordCase{"line", make_line}, RecordCase{"circle", make_unit_circle},
                      RecordCase{"degenerate_arc", [] { return make_arc(0, 0, 0.5, 1, 0, 1, true); }},
                      RecordCase{"corner", make_corner},
                      RecordCase{"pline", [] { return make_pline({{0, 0, 0}, {1, 0, 0.5}, {2, 0, 0}}, {}); }},
                      RecordCase{"pline_chunks",
                                 [] {
                                     return make_pline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                                                       {{{3, 0, 0.3}, {4, 1, 0}, {5, 1, 0}},
                                                        {{5, 1, 0}, {6, 2, 0}}});
                                 }},
                      RecordCase{"ellipse", [] { return make_ellipse({0, 0}, 2, 0, 0, 1); }},
                      RecordCase{"spline_side_table", make_spline_with_side_table}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(GkRecord, NewRecordIsBlank)
{
    GK_CURVE* rec = gk_curve_new();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->tag, 0);
    EXPECT_EQ(rec->data, nullptr);
    EXPECT_EQ(rec->user, 0);
    gk_curve_free(rec);  // a blank record has no data to release
    gk_curve_free(nullptr);
}

TEST(GkRecord, CopyOfUncopyableDataFailsWithoutLeaking)
{
    const int32_t records = gk_curve_live_count();
    GK_CURVE* rec = make_pline({{0, 0, 0}, {1, 0, 0}}, {});
    // A damaged chunk that claims more vertices than it has room for.
    static_cast<GK_PLINE*>(rec->data)->count = 50;
    // The head has room for 2 + 2 = 4 vertices, so a count of 50 cannot be right and the copy is
    // refused. The live count may then include the original only, not a half-made copy.
    EXPECT_EQ(gk_curve_copy(rec), nullptr);
    EXPECT_EQ(gk_curve_live_count(), records + 1);
    // Puts the true count back, so that the record is consistent again when it is freed.
    static_cast<GK_PLINE*>(rec->data)->count = 2;
    gk_curve_free(rec);
    EXPECT_EQ(gk_curve_live_count(), records);
}

TEST(GkRecord, UserWordIsCopied)
{
    GK_CURVE* a = make_line();
    GK_CURVE* b = gk_curve_new();
    a->user = -5;
    gk_curve_copy_user_word(a, b);
    EXPECT_EQ(b->user, -5);
    gk_curve_free(a);
    gk_curve_free(b);
}

TEST(GkArcAccess, FullCircleStoredAsHalfArc)
{
    GK_CURVE* c = make_unit_circle();
    GK_POINT centre{9, 9};
    double radius = 0;
    double start = -1;
    double sweep = 0;
    int32_t dir = 0;
    // The range 0 to 2 covers the stored half and its complement, so the sweep is 2 pi although
    // the data describes only pi.
    ASSERT_TRUE(gk_arc_get(c, &centre, &radius, &start, &sweep, &dir));
    EXPECT_NEAR(centre.x, 0, 1e-15);
    EXPECT_NEAR(centre.y, 0, 1e-15);
    EXPECT_DOUBLE_EQ(radius, 1);
    EXPECT_DOUBLE_EQ(start, 0);
    EXPECT_DOUBLE_EQ(sweep, 2 * kPi);
    EXPECT_EQ(dir, 1);
    gk_curve_free(c);
}

// Start and end parameters on the unit circle with the angle and sweep they should give. Half a
// unit is a quarter turn at these points, so 0.5 to 1.5 starts at pi / 2 and sweeps pi, crossing
// from the stored half into the other.
struct StartAngleCase {
    double start_t;
    double end_t;
    double angle;
    double sweep;
};

class GkArcStartAngle : public ::testing::TestWithParam<StartAngleCase> {};

TEST_P(GkArcStartAngle, FollowsTheParameterConvention)
{
    const StartAngleCase& k = GetParam();
    GK_CURVE* c = make_unit_circle();
    c->start.t = k.start_t;
    c->end.t = k.end_t;
    double angle = -1;
    double sweep = -1;
    ASSERT_TRUE(gk_arc_get_start_angle(c, &angle));
    ASSERT_TRUE(gk_arc_get_sweep(c, &sweep));
    EXPECT_NEAR(angle, k.angle, 1e-12);
    EXPECT_NEAR(sweep, k.sweep, 1e-12);
    gk_curve_free(c);
}

INSTANTIATE_TEST_SUITE_P(Table, GkArcStartAngle,
                         ::testing::Values(StartAngleCase{0, 1, 0, kPi},
                                           StartAngleCase{0.5, 1, kPi / 2, kPi / 2},
                                           // 1.5 lies on the complementary (lower) half
                                           StartAngleCase{1.5, 2, 3 * kPi / 2, kPi / 2},
                                           StartAngleCase{1, 2, kPi, kPi},
                                           StartAngleCase{0.5, 1.5, kPi / 2, kPi}));

TEST(GkArcAccess, StartBeyondTwoIsStoredBackAsTwo)
{
    GK_CURVE* c = make_unit_circle();
    c->start.t = 2.5;
    double angle = -1;
    // This query also writes to the record: 2.5 lies past the end of the circle and is stored back
    // as 2. That is a whole turn, reported as angle 0.
    ASSERT_TRUE(gk_arc_get_start_angle(c, &angle));
    EXPECT_EQ(c->start.t, 2.0);
    EXPECT_NEAR(angle, 0, 1e-12);
    gk_curve_free(c);
}

// The read-only query answers as gk_arc_get does and leaves the record as it was.
TEST_P(GkArcStartAngle, ReadOnlyQueryAnswersAlikeAndStoresNothing)
{
    const StartAngleCase& k = GetParam();
    // Adds 2.5 to each case because there gk_arc_get changes the record. Each query gets a circle
    // of its own, so that change cannot reach the read-only one.
    for (const double start_t : {k.start_t, 2.5}) {
        GK_CURVE* read = make_unit_circle();
        GK_CURVE* got = make_unit_circle();
        read->start.t = got->start.t = start_t;
        read->end.t = got->end.t = k.end_t;
        GK_POINT centres[2]{};
        double radii[2]{}, angles[2]{}, sweeps[2]{};
        int32_t directions[2]{};
        ASSERT_TRUE(gk_arc_read(read, &centres[0], &radii[0], &angles[0], &sweeps[0], &directions[0]));
        ASSERT_TRUE(gk_arc_get(got, &centres[1], &radii[1], &angles[1], &sweeps[1], &directions[1]));
        EXPECT_EQ(read->start.t, start_t);
        EXPECT_EQ(angles[0], angles[1]);
        EXPECT_EQ(sweeps[0], sweeps[1]);
        EXPECT_EQ(radii[0], radii[1]);
        EXPECT_EQ(directions[0], directions[1]);
        EXPECT_EQ(centres[0].x, centres[1].x);
        EXPECT_EQ(centres[0].y, centres[1].y);
        gk_curve_free(read);
        gk_curve_free(got);
    }
}

TEST(GkArcAccess, ClockwiseQuarter)
{
    // Centre (0, 0), radius 2, from (2, 0) clockwise to (0, -2).
    GK_CURVE* c = make_arc(2, 0, -std::tan(kPi / 8), 0, -2, 1);
    GK_POINT centre{};
    double radius = 0;
    double sweep = 0;
    int32_t dir = 0;
    // The bulge is the tangent of a quarter of 90 degrees, negative for clockwise. The sweep still
    // comes back positive and dir carries the sense. A null output is skipped.
    ASSERT_TRUE(gk_arc_get(c, &centre, &radius, nullptr, &sweep, &dir));
    EXPECT_NEAR(centre.x, 0, 1e-12);
    EXPECT_NEAR(centre.y, 0, 1e-12);
    EXPECT_NEAR(radius, 2, 1e-12);
    EXPECT_NEAR(sweep, kPi / 2, 1e-12);
    EXPECT_EQ(dir, -1);
    gk_curve_free(c);
}

TEST(GkArcAccess, WrongTagLeavesOutputsUntouched)
{
    GK_CURVE* line = make_line();
    GK_POINT centre{9, 9};
    double radius = 9;
    double start = 9;
    double sweep = 9;
    int32_t dir = 9;
    // All four queries must refuse a line and store nothing, so the 9s have to survive each call.
    EXPECT_FALSE(gk_arc_get(line, &centre, &radius, &start, &sweep, &dir));
    EXPECT_FALSE(gk_arc_read(line, &centre, &radius, &start, &sweep, &dir));
    EXPECT_FALSE(gk_arc_get_sweep(line, &sweep));
    EXPECT_FALSE(gk_arc_get_direction(line, &dir));
    EXPECT_EQ(centre.x, 9);
    EXPECT_EQ(radius, 9);
    EXPECT_EQ(start, 9);
    EXPECT_EQ(sweep, 9);
    EXPECT_EQ(dir, 9);
    gk_curve_free(line);
}

TEST(GkArcAccess, DegenerateArcReportsZeroSize)
{
    GK_CURVE* c = make_arc(0.5, 0, 1, -0.5, 0, 2, true);
    double radius = 9;
    double sweep = 9;
    int32_t dir = 9;
    GK_POINT centre{};
    // The flag overrides the bulge of 1: radius, sweep and direction are all 0, and the centre is
    // the middle of the two end points.
    ASSERT_TRUE(gk_arc_get(c, &centre, &radius, nullptr, &sweep, &dir));
    EXPECT_EQ(radius, 0);
    EXPECT_EQ(dir, 0);
    EXPECT_EQ(sweep, 0);
    EXPECT_NEAR(centre.x, 0, 1e-15);
    gk_curve_free(c);
}

TEST(GkArcAccess, StraightArcHasNoCentre)
{
    GK_CURVE* c = make_arc(0, 0, 0, 2, 0, 1);
    GK_POINT centre{9, 9};
    double radius = 9;
    // A bulge of 0 is a straight chord, which has no finite centre or radius. The outputs stay as
    // they were.
    EXPECT_FALSE(gk_arc_get_centre(c, &centre));
    EXPECT_FALSE(gk_arc_get_radius(c, &radius));
    EXPECT_FALSE(gk_arc_get(c, &centre, &radius, nullptr, nullptr, nullptr));
    EXPECT_EQ(centre.x, 9);
    EXPECT_EQ(radius, 9);
    gk_curve_free(c);
}

TEST(GkPlineAccess, SpansRunOverContinuationChunks)
{
    // Head of 4 vertices and one continuation chunk of 3: 6 vertices, 5 spans.
    GK_CURVE* p = make_pline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                             {{{3, 0, 1}, {3, 2, 0}, {5, 2, 0}}});
    EXPECT_EQ(gk_pline_vertex_count(p), 6);
    GK_POINT end{};
    bool arc = true;
    for (int32_t i = 0; i <= 4; ++i)
        EXPECT_TRUE(gk_pline_get_span(p, i, &arc, nullptr, &end, nullptr, nullptr, nullptr, nullptr))
            << i;
    EXPECT_FALSE(gk_pline_get_span(p, 5, &arc, nullptr, &end, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(gk_pline_get_span(p, -1, &arc, nullptr, &end, nullptr, nullptr, nullptr, nullptr));

    ASSERT_TRUE(gk_pline_get_span(p, 2, &arc, nullptr, &end, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(arc);
    EXPECT_EQ(end.x, 3);

    // Span 3 is the half circle from (3, 0) to (3, 2), counter-clockwise.
    GK_POINT centre{};
    double radius = 0;
    double start = 0;
    double sweep = 0;
    int32_t dir = 0;
    // The first span of the continuation. Its start (3,0) lies straight below the centre (3,1),
    // hence the start angle of 3 pi / 2.
    ASSERT_TRUE(gk_pline_get_span(p, 3, &arc, &centre, &end, &radius, &start, &sweep, &dir));
    EXPECT_TRUE(arc);
    EXPECT_NEAR(centre.x, 3, 1e-12);
    EXPECT_NEAR(centre.y, 1, 1e-12);
    EXPECT_NEAR(radius, 1, 1e-12);
    EXPECT_NEAR(start, 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(sweep, kPi, 1e-12);
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(end.y, 2);
    gk_curve_free(p);
}

TEST(GkPlineAccess, OtherTagsHaveNoVertices)
{
    GK_CURVE* line = make_line();
    EXPECT_EQ(gk_pline_vertex_count(line), 0);
    EXPECT_FALSE(gk_pline_get_span(line, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr));
    gk_curve_free(line);
}

// The linear part maps (1,0) to (a, c) and (0,1) to (b, d). When these two are perpendicular their
// lengths are first and second, and angle is the direction of (a, c).
struct EllipseCase {
    const char* name;
    double a, b, c, d;
    double first, second, angle;
};

class GkEllipseAccess : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(GkEllipseAccess, RecoversCentreAxesAndAngle)
{
    const EllipseCase& k = GetParam();
    GK_CURVE* e = make_ellipse({1, 2}, k.a, k.b, k.c, k.d);
    GK_POINT centre{};
    double first = 0;
    double second = 0;
    double angle = 0;
    ASSERT_TRUE(gk_ellipse_get(e, &centre, &first, &second, &angle));
    EXPECT_NEAR(centre.x, 1, 1e-12);
    EXPECT_NEAR(centre.y, 2, 1e-12);
    EXPECT_NEAR(first, k.first, 1e-12);
    EXPECT_NEAR(second, k.second, 1e-12);
    EXPECT_NEAR(angle, k.angle, 1e-12);
    gk_curve_free(e);
}

const double kCos30 = std::cos(kPi / 6);
const double kSin30 = std::sin(kPi / 6);
// The shear with rows (1, 1) and (0, 1) stretches by this factor along one axis and by its inverse
// along the other. The longer axis points at atan(0.618), about 31.7 degrees.
const double kGolden = (1 + std::sqrt(5.0)) / 2;

// The circle cases have no longer axis to go by, so the angle has to come from the first axis as
// given. The last case differs from a circle by only 1e-12 and must keep its order and angle too.
INSTANTIATE_TEST_SUITE_P(
    Table, GkEllipseAccess,
    ::testing::Values(EllipseCase{"axis_aligned", 3, 0, 0, 1, 3, 1, 0},
                      EllipseCase{"rotated", 3 * kCos30, -kSin30, 3 * kSin30, kCos30, 3, 1, kPi / 6},
                      // The shorter axis given first stays first.
                      EllipseCase{"shorter_axis_first", 1, 0, 0, 3, 1, 3, 0},
                      EllipseCase{"shorter_axis_first_rotated", kCos30, -3 * kSin30, kSin30, 3 * kCos30, 1, 3,
                                  kPi / 6},
                      // A sheared circle: its axes are the singular values of the shear.
                      EllipseCase{"sheared", 1, 1, 0, 1, kGolden, 1 / kGolden, std::atan(1 / kGolden)},
                      // Equal semi-axes keep the given first axis, however turned.
                      EllipseCase{"circle", 2, 0, 0, 2, 2, 2, 0},
                      EllipseCase{"circle_rotated", 2 * kCos30, -2 * kSin30, 2 * kSin30, 2 * kCos30, 2, 2,
                                  kPi / 6},
                      EllipseCase{"circle_second_axis_first", 0, -2, 2, 0, 2, 2, kPi / 2},
                      EllipseCase{"nearly_circle_rotated", 2 * kCos30, -(2 - 1e-12) * kSin30, 2 * kSin30,
                                  (2 - 1e-12) * kCos30, 2, 2 - 1e-12, kPi / 6}),
    [](const ::testing::TestParamInfo<EllipseCase>& info) { return std::string(info.param.name); });

TEST(GkEllipseAccessFailure, WeightsThatAreNoEllipse)
{
    GK_CURVE* e = make_ellipse({0, 0}, 1, 0, 0, 1);
    auto* nurbs = static_cast<GK_NURBS*>(e->data);
    // A middle weight of 1 makes the first piece a parabola.
    const double w = nurbs->points[5];
    for (int i = 3; i < 6; ++i)
        nurbs->points[i] /= w;
    double first = 9;
    EXPECT_FALSE(gk_ellipse_get(e, nullptr, &first, nullptr, nullptr));
    EXPECT_EQ(first, 9);
    GK_CURVE* circle = make_unit_circle();
    // A true circle is refused as well when it is stored under the arc tag.
    EXPECT_FALSE(gk_ellipse_get(circle, nullptr, &first, nullptr, nullptr));
    gk_curve_free(circle);
    gk_curve_free(e);
}

}  // namespace
