/*
 * Checks that SnapPolylineEnd, which moves a polyline's last vertex onto its first inside the
 * record, gives the same record as reading the vertex list, changing it and writing it back.
 * Outline builds the records from the kClosings cases, and they are compared bit by bit, so that a
 * changed sign of zero or a rounding shows. The last test checks the vertex list itself against
 * the library's own reading of each span.
 */
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurve.h"

#include "geomlib/gk_pline.h"
#include "geomlib/gk_types.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Closing
{
    const char* name;
    GK_VERTEX first;
    GK_POINT last;
    bool moves;
};

// An outline of lines and arcs built vertex by vertex, so that its chunk
// has room to spare, ending at the given point.
GkCurvePtr Outline(const Closing& c)
{
    CTLXCurve outline(1);
    outline.BeginPolyline(c.first.x, c.first.y);
    outline.AppendVertexBulge(10.0, 0.0, c.first.bulge);
    outline.AppendVertexBulge(10.0, 10.0, 0.4);
    outline.AppendVertexBulge(0.0, 10.0, -0.2);
    outline.AppendVertexBulge(c.last.x, c.last.y, 0.0);
    // The caller gets a copy of its own, because outline is destroyed on return.
    return CopyCurveRecord(outline.GetGeometry(1));
}

// The snap as the vertex list gives it: read, moved and written back.
GkCurvePtr SnappedThroughTheList(const GK_CURVE* record)
{
    GkCurvePtr copy = CopyCurveRecord(record);
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(copy.get());
    vertices.back().x = vertices.front().x;
    vertices.back().y = vertices.front().y;
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(SetPolylineVertices(copy.get(), vertices));
    return copy;
}

void ExpectSameBits(double a, double b, const char* what, int i)
{
    // As doubles, 0.0 and -0.0 would compare equal; as integers they differ.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b)) << what << " " << i;
}

// Every field of the records, the stored doubles bit for bit.
void ExpectSameRecords(const GK_CURVE& a, const GK_CURVE& b)
{
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.user, b.user);
    EXPECT_EQ(a.start.span, b.start.span);
    EXPECT_EQ(a.end.span, b.end.span);
    ExpectSameBits(a.start.t, b.start.t, "start", 0);
    ExpectSameBits(a.end.t, b.end.t, "end", 0);
    const double boxA[] = {a.box.xmin, a.box.ymin, a.box.xmax, a.box.ymax};
    const double boxB[] = {b.box.xmin, b.box.ymin, b.box.xmax, b.box.ymax};
    for (int i = 0; i < 4; ++i)
        ExpectSameBits(boxA[i], boxB[i], "box", i);
    const auto& pa = *static_cast<const GK_PLINE*>(a.data);
    const auto& pb = *static_cast<const GK_PLINE*>(b.data);
    EXPECT_EQ(pa.count, pb.count);
    EXPECT_EQ(pa.capacity, pb.capacity);
    EXPECT_EQ(pa.cont, nullptr);
    EXPECT_EQ(pb.cont, nullptr);
    ASSERT_EQ(pa.count, pb.count);
    const auto* va = reinterpret_cast<const double*>(pa.vertices);
    const auto* vb = reinterpret_cast<const double*>(pb.vertices);
    // A vertex is three doubles: x, y and bulge. The last bulge is left out because no span starts
    // at the last vertex, so 5 vertices give 14 values.
    for (int i = 0; i < 3 * pa.count - 1; ++i)
        ExpectSameBits(va[i], vb[i], "stored value", i);
}

class SnapPolylineEndTest : public ::testing::TestWithParam<Closing>
{
};

// A record whose last vertex already holds the first's bits is left as it
// is; any other gets the record the vertex list gives.
TEST_P(SnapPolylineEndTest, GivesTheRecordTheVertexListGives)
{
    GkCurvePtr record = Outline(GetParam());
    // A nonzero value, so that a lost user field shows in the comparison.
    record->user = 7;
    const bool moves = GetParam().moves;
    // Made before the snap, because SnapPolylineEnd changes the record in place.
    const GkCurvePtr expected = moves ? SnappedThroughTheList(record.get()) : CopyCurveRecord(record.get());
    ASSERT_EQ(SnapPolylineEnd(record.get()), moves);
    ExpectSameRecords(*record, *expected);
}

const Closing kClosings[] = {
    {"LastVertexOff", {0.0, 0.0, 0.0}, {1e-4, -2e-5}, true},
    {"AlreadyClosed", {0.0, 0.0, 0.3}, {0.0, 0.0}, false},
    // Equal by value, not by bits: the snap copies the first vertex's zero.
    {"NegativeZeroStart", {-0.0, -0.0, 0.0}, {0.0, 0.0}, true},
};

// The case names become part of the test names, so they have to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Closings, SnapPolylineEndTest, ::testing::ValuesIn(kClosings),
                         [](const auto& info) { return info.param.name; });

TEST(SnapPolylineEnd, RefusesWhatHasNoTwoVertices)
{
    EXPECT_FALSE(SnapPolylineEnd(nullptr));
    CTLXCurve point(1);
    point.BeginPolyline(3.0, 4.0);
    GkCurvePtr single = CopyCurveRecord(point.GetGeometry(1));
    ASSERT_TRUE(single);
    // A copy by value, so that the count after the call is compared with the one before it.
    const GK_PLINE before = *static_cast<const GK_PLINE*>(single->data);
    EXPECT_FALSE(SnapPolylineEnd(single.get()));
    EXPECT_EQ(static_cast<const GK_PLINE*>(single->data)->count, before.count);
}

TEST(PolylineVertices, OneChunkReadsAsItsSpansDo)
{
    for (const Closing& c : kClosings) {
        GkCurvePtr record = Outline(c);
        const auto* pline = static_cast<const GK_PLINE*>(record->data);
        ASSERT_EQ(pline->cont, nullptr);
        // Makes sure there is spare room behind the last vertex, which must not be read as further
        // vertices.
        ASSERT_GT(pline->capacity, pline->count) << c.name;
        const std::vector<GK_VERTEX> vertices = GetPolylineVertices(record.get());
        ASSERT_EQ(static_cast<int>(vertices.size()), pline->count) << c.name;
        // The 5 vertices make 4 spans. Inner vertices are checked twice, as the end of one span
        // and the start of the next.
        for (int j = 0; j + 1 < pline->count; ++j) {
            GK_POINT start{}, end{};
            double bulge = 0.0;
            ASSERT_TRUE(gk_pline_span_points(pline, j, &start, &end, &bulge));
            ExpectSameBits(vertices[j].x, start.x, "x", j);
            ExpectSameBits(vertices[j].y, start.y, "y", j);
            ExpectSameBits(vertices[j].bulge, bulge, "bulge", j);
            ExpectSameBits(vertices[j + 1].x, end.x, "end x", j);
            ExpectSameBits(vertices[j + 1].y, end.y, "end y", j);
        }
        // No span covers the last vertex's bulge, so it is checked on its own and has to read as
        // +0.0.
        ExpectSameBits(vertices.back().bulge, 0.0, "last bulge", pline->count - 1);
    }
}

} // namespace
