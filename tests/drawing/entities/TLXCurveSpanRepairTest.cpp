/*
 * Checks the operations that repair or rebuild the spans of a polyline: fitting arcs to chords,
 * merging collinear spans, dropping duplicate vertices, spikes and loops, closing, flattening,
 * easing tangent arcs and reapproximating. Each test builds a polyline with known flaws, runs one
 * operation and compares span counts, vertices or area with values worked out by hand. Most
 * operations return 1 for a change and 0 for none, not a count of what was removed. Polylines may
 * be stored in one chunk or in several, and some tests run both forms side by side because the
 * results must agree.
 */
#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurve.h"

#include "EntityShapes.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Counts on the record from GetGeometry(1), which has to be a polyline, since each span is read
// with gk_pline_get_span.
int ArcSpans(CTLXCurve& c)
{
    int arcs = 0;
    for (int i = 0; i < c.GetSegmentCount(c.GetGeometry(1)); ++i) {
        bool arc = false;
        gk_pline_get_span(c.GetGeometry(1), i, &arc, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr);
        arcs += arc ? 1 : 0;
    }
    return arcs;
}

// n chords of the arc about (cx, cy) from a0 through sweep, appended.
void AppendChords(CTLXCurve& c, double cx, double cy, double r, double a0, double sweep, int n)
{
    // Starts at 1 because the point at angle a0 must already be the polyline's last vertex; adding
    // it again would make a span of no length. The last step lands on a0 + sweep.
    for (int i = 1; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        c.AppendVertex(cx + r * std::cos(a), cy + r * std::sin(a));
    }
}

} // namespace

TEST(SpanRepair, ChordsOfACircleBecomeArcs)
{
    CTLXCurve c(1);
    c.BeginPolyline(10, 0);
    // With 64 chords the sagitta is 10 x (1 - cos(pi / 64)), about 0.012, which is within the 0.02
    // given to RebuildSpans. The polygon's area is about 313.65 against 314.16 for the circle, so
    // the unfitted chords would just miss the 0.5 allowed below.
    AppendChords(c, 0, 0, 10, 0.0, 2 * kPi, 64);
    const double area = c.GetArea();
    c.RebuildSpans(0.02);
    EXPECT_GE(ArcSpans(c), 1);
    EXPECT_LT(c.GetSegmentCount(), 8);
    EXPECT_TRUE(c.IsClosed());
    // The fitted circle is the true one, the chords lay inside it.
    EXPECT_NEAR(c.GetArea(), 100 * kPi, 0.5);
    EXPECT_GT(c.GetArea(), area);
}

TEST(SpanRepair, SlotOfLinesAndChordsKeepsItsLines)
{
    CTLXCurve c(1);
    c.BeginPolyline(0, 0);
    c.AppendVertex(50, 0);
    // Chords whose sagitta stays inside the tolerance.
    AppendChords(c, 50, 10, 10, -kPi / 2, kPi, 48);
    c.AppendVertex(0, 20);
    AppendChords(c, 0, 10, 10, kPi / 2, kPi, 48);
    c.RebuildSpans(0.02);
    // The two long sides stay lines and each run of 48 chords turns into one arc, so 98 spans
    // shrink to four.
    EXPECT_EQ(ArcSpans(c), 2);
    EXPECT_EQ(c.GetSegmentCount(), 4);
    EXPECT_NEAR(c.GetArea(), 50 * 20 + 100 * kPi, 0.5);
}

TEST(SpanRepair, RefitPreconditions)
{
    // Four straight spans are never refitted.
    CTLXCurve four(1);
    four.BeginPolyline(10, 0);
    AppendChords(four, 0, 0, 10, 0.0, kPi, 4);
    four.RebuildSpans(0.02);
    EXPECT_EQ(four.GetSegmentCount(), 4);
    EXPECT_EQ(ArcSpans(four), 0);

    // A box thinner than 10 tolerances stays as it is.
    CTLXCurve thin(2);
    thin.BeginPolyline(0, 0);
    // The heights stay below 0.01, while ten tolerances are 0.2.
    for (int i = 1; i <= 10; ++i)
        thin.AppendVertex(i, 0.01 * std::sin(i * 0.3));
    thin.RebuildSpans(0.02);
    EXPECT_EQ(thin.GetSegmentCount(), 10);

    // Points of a circle of radius 7000 stay straight.
    CTLXCurve wide(3);
    wide.BeginPolyline(7000, 0);
    // Each chord has a sagitta of about 0.0009, far inside the tolerance, so a poor fit is not
    // what keeps these spans straight.
    AppendChords(wide, 0, 0, 7000, 0.0, 0.02, 20);
    wide.RebuildSpans(0.02);
    EXPECT_EQ(ArcSpans(wide), 0);

    // Arc spans are left unless forced.
    CTLXCurve mixed(4);
    mixed.BeginPolyline(10, 0);
    AppendChords(mixed, 0, 0, 10, 0.0, kPi / 2, 24);
    mixed.AppendArcSpan(0, 0, 10, kPi / 2, kPi / 2, 1, false);
    const int before = mixed.GetSegmentCount();
    // The 24 chords would fit an arc on their own, with a sagitta of about 0.005. A single arc
    // span already in the polyline holds the whole refit back until the third argument forces it.
    mixed.RebuildSpans(0.02);
    EXPECT_EQ(mixed.GetSegmentCount(), before);
    mixed.RebuildSpans(0.02, nullptr, true);
    EXPECT_LT(mixed.GetSegmentCount(), before);
}

TEST(SpanRepair, RegionRefitsOutlineAndHoles)
{
    CTLXCurve outline(-1), hole(-1), region(1);
    outline.BeginPolyline(30, 0);
    AppendChords(outline, 0, 0, 30, 0.0, 2 * kPi, 128);
    hole.BeginPolyline(5, 0);
    AppendChords(hole, 0, 0, 5, 0.0, 2 * kPi, 48);
    // Both circles are cut finely enough for the tolerance: the sagitta is about 0.009 for the
    // outline and 0.011 for the hole.
    shapes::Region(region, outline, {&hole});
    region.RebuildSpans(0.02);
    EXPECT_GE(ArcSpans(region), 1);
    // The outline is the region's own geometry, while holes are separate curves reached by index
    // through the region data. Both have to be refitted, and the region must not turn into a
    // polyline on the way.
    auto* data = region.GetKindDataAs<CRegionData>();
    ASSERT_NE(data, nullptr);
    EXPECT_GE(ArcSpans(*data->GetBoundary(0)), 1);
    EXPECT_EQ(region.GetKind(), CTLXCurve::kRegion);
}

TEST(SpanRepair, MergeCollinearBeforeAnArc)
{
    CTLXCurve c(1);
    shapes::Polyline(c, {{0, 0}, {3, 0}, {6, 0}, {10, 0}});
    c.AppendArcSpan(10, 5, 5, -kPi / 2, kPi, 1, false);
    // Two vertices go, (3, 0) and (6, 0), yet the result is 1. The arc that follows ends the run
    // and stays as it is.
    ASSERT_EQ(c.MergeCollinearSpans(0.01), 1);
    EXPECT_EQ(c.GetSegmentCount(), 2);
    EXPECT_EQ(ArcSpans(c), 1);
}

// A vertex a hair within the tolerance of the run's line is merged away, one
// a hair beyond it is kept, however near the two lie.
TEST(SpanRepair, MergeTellsTheToleranceToTheLastBit)
{
    constexpr double kTolerance = 0.01;
    struct Case
    {
        const char* name;
        double offset;
        int merged;
    };
    const Case cases[] = {
        {"a hair within", kTolerance * (1.0 - 1e-14), 1},
        {"a hair beyond", kTolerance * (1.0 + 1e-14), 0},
        {"far beyond", 2.0 * kTolerance, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTLXCurve polyline(1);
        shapes::Polyline(polyline, {{0, 0}, {5, c.offset}, {10, 0}, {10, 10}, {4, 10}});
        EXPECT_EQ(polyline.MergeCollinearSpans(kTolerance), c.merged);
        EXPECT_EQ(polyline.GetSegmentCount(), 4 - c.merged);
    }
}

// Merging works along the vertex list, and the joint between last and first span is treated only
// when something else was merged. In the second polyline (10, 5) goes first and the closing vertex
// (5, 0) after it, taking six spans to four.
TEST(SpanRepair, MergeAcrossTheClosureOnlyAfterAnotherMerge)
{
    // The only collinear pair meets at the closing vertex: left alone.
    CTLXCurve alone(1);
    shapes::Polyline(alone, {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}});
    EXPECT_EQ(alone.MergeCollinearSpans(0.01), 0);
    EXPECT_EQ(alone.GetSegmentCount(), 5);
    // With another merge in the same call the closure is merged too.
    CTLXCurve both(2);
    shapes::Polyline(both, {{5, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}, {0, 0}, {5, 0}});
    EXPECT_EQ(both.MergeCollinearSpans(0.01), 1);
    EXPECT_EQ(both.GetSegmentCount(), 4);
    EXPECT_NEAR(both.GetArea(), 100.0, 1e-9);
}

// A polyline of straight spans is merged as the same spans before an arc
// are: same vertices, and a box that is the box of its vertices.
TEST(SpanRepair, StraightMergeMatchesMergeBeforeAnArc)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint2D> points;
        int merged;
    };
    // The last field is the returned flag: "two runs" loses both (5, 0) and (10, 5) and still
    // expects 1.
    const std::vector<Case> cases = {
        {"a nearly straight run", {{0, 0}, {3, 0.001}, {6, 0}, {10, 0}, {10, 10}, {4, 10}}, 1},
        {"a tiny span in the run", {{0, 0}, {5, 0}, {5 + 5e-8, 0}, {10, 0}, {10, 10}, {4, 10}}, 1},
        {"two runs", {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {4, 10}}, 1},
        {"corners only", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTLXCurve straight(1);
        shapes::Polyline(straight, c.points);
        CTLXCurve withArc(2);
        shapes::Polyline(withArc, c.points);
        const CPoint2D& last = c.points.back();
        // The arc starts exactly at the last point, 5 above its centre, and adds one vertex. That
        // is why the sizes below differ by one.
        withArc.AppendArcSpan(last.x, last.y - 5, 5, kPi / 2, kPi, 1, false);
        EXPECT_EQ(straight.MergeCollinearSpans(0.01), c.merged);
        EXPECT_EQ(withArc.MergeCollinearSpans(0.01), c.merged);
        // Despite its name, before is read after the merge; it holds the spans that stand before
        // the arc, followed by the arc's end.
        CPointArray vertices, before;
        straight.GetVertexArray(vertices);
        withArc.GetVertexArray(before);
        ASSERT_EQ(vertices.GetSize() + 1, before.GetSize());
        // The inverted box makes the first vertex set all four sides. The comparisons are exact,
        // so the merge has to recompute the record's box from the vertices that remain.
        GK_BOX box{1e30, 1e30, -1e30, -1e30};
        for (int i = 0; i < vertices.GetSize(); ++i) {
            const CPoint2D& p = *vertices.GetAt(i);
            EXPECT_EQ(p.x, before.GetAt(i)->x);
            EXPECT_EQ(p.y, before.GetAt(i)->y);
            box = GK_BOX{std::min(box.xmin, p.x), std::min(box.ymin, p.y), std::max(box.xmax, p.x),
                         std::max(box.ymax, p.y)};
        }
        const GK_CURVE* record = straight.GetGeometry(1);
        EXPECT_EQ(record->box.xmin, box.xmin);
        EXPECT_EQ(record->box.ymin, box.ymin);
        EXPECT_EQ(record->box.xmax, box.xmax);
        EXPECT_EQ(record->box.ymax, box.ymax);
        // The end parameter counts spans, one less than the vertices, and would be too large if
        // the merge did not update it.
        EXPECT_EQ(record->end.t, vertices.GetSize() - 1.0);
    }
}

// The straight polyline through the points in two chunks, the second
// starting at vertex cut, the first one's last.
GK_CURVE* ChunkedPolyline(const std::vector<GK_POINT>& points, int cut)
{
    GK_CURVE* record = gk_pline_new_from(points.data(), cut + 1);
    auto* head = static_cast<GK_PLINE*>(record->data);
    GK_PLINE* rest = gk_pline_cont_new(nullptr, static_cast<int32_t>(points.size()) - cut);
    for (size_t i = static_cast<size_t>(cut); i < points.size(); ++i)
        gk_pline_chunk_append_point(rest, &points[i]);
    head->cont = gk_list_new();
    gk_list_append(head->cont, rest);
    // gk_pline_new_from saw just the head's points, so the end has to be set for the whole
    // polyline: parameter 6 and zero-based span 5 for seven points.
    record->end.t = static_cast<double>(points.size() - 1);
    record->end.span = static_cast<int32_t>(points.size() - 2);
    return record;
}

// A polyline held in several chunks merges as the same polyline in one.
TEST(SpanRepair, MergeReadsEveryChunk)
{
    const std::vector<GK_POINT> points{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {4, 10}, {0, 10}};
    // Cut 1 puts the chunk border on (5, 0), a vertex that is merged away; cuts 2 and 4 put it on
    // corners that stay. Each must give the same four vertices.
    for (const int cut : {1, 2, 4}) {
        SCOPED_TRACE(cut);
        CTLXCurve chunked(1);
        chunked.SetPolylineGeometry(ChunkedPolyline(points, cut), true);
        CTLXCurve whole(2);
        shapes::Polyline(whole, {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {4, 10}, {0, 10}});
        EXPECT_EQ(chunked.MergeCollinearSpans(0.01), 1);
        EXPECT_EQ(whole.MergeCollinearSpans(0.01), 1);
        CPointArray merged, expected;
        chunked.GetVertexArray(merged);
        whole.GetVertexArray(expected);
        ASSERT_EQ(merged.GetSize(), expected.GetSize());
        for (int i = 0; i < merged.GetSize(); ++i) {
            EXPECT_EQ(merged.GetAt(i)->x, expected.GetAt(i)->x) << i;
            EXPECT_EQ(merged.GetAt(i)->y, expected.GetAt(i)->y) << i;
        }
    }
}

// A record in one chunk is read in place, one in several through its
// vertex list: both find and drop the same duplicates.
TEST(SpanRepair, DuplicatesFoundInOneChunkAndInSeveral)
{
    struct Case
    {
        const char* name;
        std::vector<GK_POINT> points;
        int removed;
        int verticesAfter;
    };
    // Points 2e-7 apart are kept and points 1e-8 apart are dropped. With the cut at vertex 2, the
    // duplicate of "in the middle" falls on the chunk border, and "none" shows that the vertex
    // stored twice there is not taken for a duplicate.
    const std::vector<Case> cases = {
        {"none", {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}}, 0, 5},
        {"just apart", {{0, 0}, {5, 0}, {5, 2e-7}, {0, 5}, {0, 0}}, 0, 5},
        {"at the start", {{0, 0}, {1e-8, 0}, {5, 5}, {0, 5}, {0, 0}}, 1, 4},
        {"in the middle", {{0, 0}, {5, 0}, {5, 1e-8}, {0, 5}, {0, 0}}, 1, 4},
        {"at the end", {{0, 0}, {5, 0}, {5, 5}, {0, 0}, {0, 0}}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GkCurvePtr whole(gk_pline_new_from(c.points.data(), static_cast<int32_t>(c.points.size())));
        const GkCurvePtr chunked(ChunkedPolyline(c.points, 2));
        ASSERT_EQ(static_cast<const GK_PLINE*>(whole->data)->cont, nullptr);
        // A shallow copy, kept for its vertices pointer: when nothing is removed, the record must
        // still use the same array.
        const GK_PLINE before = *static_cast<const GK_PLINE*>(whole->data);
        EXPECT_EQ(RemoveDuplicateVertices(whole.get()), c.removed);
        EXPECT_EQ(RemoveDuplicateVertices(chunked.get()), c.removed);
        if (c.removed == 0) {
            EXPECT_EQ(static_cast<const GK_PLINE*>(whole->data)->vertices, before.vertices);
        }
        const std::vector<GK_VERTEX> a = GetPolylineVertices(whole.get());
        const std::vector<GK_VERTEX> b = GetPolylineVertices(chunked.get());
        ASSERT_EQ(static_cast<int>(a.size()), c.verticesAfter);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].x, b[i].x) << i;
            EXPECT_EQ(a[i].y, b[i].y) << i;
        }
    }
}

TEST(SpanRepair, SpikeAcrossTheClosure)
{
    // The last span goes out to (0, -5), the first comes back.
    CTLXCurve c(1);
    shapes::Polyline(c, {{0, -5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, -5}});
    // Both spans of the spike go, one from each end of the vertex list, so six spans become four
    // and the start has to move to (0, 0) for the outline to stay closed.
    ASSERT_EQ(c.RemoveSpikes(0.01), 1);
    EXPECT_EQ(c.GetSegmentCount(), 4);
    EXPECT_NEAR(c.GetArea(), 100.0, 1e-9);
    EXPECT_TRUE(c.IsClosed());
}

// Every pair of neighbouring spans is looked at, the last with the first
// too; only straight spans that come back within the tolerance are spikes.
TEST(SpanRepair, SpikesWhereverTheyLie)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint2D> points;
        bool arcOut;
        int removed;
        int segmentsAfter;
    };
    // A spike takes two spans with it: "in an edge" drops from seven to five, and the split top
    // edge is left in two pieces because collinear spans are not merged here. The return points
    // 5.005 and 5.02 lie either side of the 0.01 tolerance. "three spans" doubles back exactly and
    // is still left alone.
    const std::vector<Case> cases = {
        {"in an edge", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 15}, {5, 10}, {0, 10}, {0, 0}}, false, 1, 5},
        {"at the first pair", {{0, 0}, {0, -5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false, 1, 4},
        {"back within the tolerance", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 15}, {5.005, 10}, {0, 10}, {0, 0}},
         false, 1, 5},
        {"back beyond the tolerance", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 15}, {5.02, 10}, {0, 10}, {0, 0}},
         false, 0, 7},
        {"none", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false, 0, 4},
        {"three spans", {{0, 0}, {10, 0}, {0, 0}, {0, 5}}, false, 0, 3},
        {"an arc out, a line back", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTLXCurve curve(1);
        shapes::Polyline(curve, c.points);
        if (c.arcOut) {
            // Half a circle out to (0, 20), then straight back to the start.
            curve.AppendArcSpan(0, 15, 5, -kPi / 2, kPi, 1, false);
            curve.AppendVertex(0, 10);
        }
        EXPECT_EQ(curve.RemoveSpikes(0.01), c.removed);
        EXPECT_EQ(curve.GetSegmentCount(), c.segmentsAfter);
    }
}

TEST(SpanRepair, RegionRepairsEveryBoundary)
{
    CTLXCurve outline(-1), hole(-1), region(1), line(2);
    shapes::Polyline(outline, {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    shapes::Polyline(hole, {{2, 2}, {2, 4}, {2, 6}, {6, 6}, {6, 2}, {2, 2}});
    shapes::Region(region, outline, {&hole});
    // One vertex goes from the outline, (5, 0), and one from the hole, (2, 4), yet the result is
    // 1. The second call finds nothing left to merge and returns 0.
    EXPECT_EQ(region.MergeCollinearSpansInRegion(0.01), 1);
    EXPECT_EQ(region.GetSegmentCount(region.GetGeometry(1)), 4);
    auto* data = region.GetKindDataAs<CRegionData>();
    EXPECT_EQ(data->GetBoundary(0)->GetSegmentCount(data->GetBoundary(0)->GetGeometry(1)), 4);
    EXPECT_EQ(region.MergeCollinearSpansInRegion(0.01), 0);
    EXPECT_EQ(region.RemoveSpikesInRegion(0.01), 0);
    line.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kLine);
    EXPECT_EQ(line.MergeCollinearSpansInRegion(0.01), 0);
}

TEST(SpanRepair, DuplicatesAndCollapse)
{
    // Two pairs coincide within the tolerance, so five vertices become three. The result is still
    // 1, and the end parameter must follow to 2.
    GK_POINT pts[] = {{0, 0}, {0, 0}, {5, 0}, {5, 1e-9}, {5, 5}};
    GK_CURVE* record = gk_pline_new_from(pts, 5);
    ASSERT_EQ(RemoveDuplicateVertices(record), 1);
    EXPECT_EQ(gk_pline_vertex_count(record), 3);
    EXPECT_EQ(record->end.t, 2.0);
    EXPECT_EQ(RemoveDuplicateVertices(record), 0);
    gk_curve_free(record);

    CTLXCurve twoSame(1);
    twoSame.BeginPolyline(3, 4);
    // Two vertices on one spot make a polyline without extent, which collapses to a point of size
    // 5. The line of length 1 below is refused.
    twoSame.AppendVertexFast(3, 4);
    ASSERT_EQ(twoSame.CollapseToPoint(), 1);
    EXPECT_EQ(twoSame.GetKind(), CTLXCurve::kPoint);
    EXPECT_EQ(twoSame.GetPointSize(), 5.0);
    CTLXCurve line(2);
    line.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kLine);
    EXPECT_EQ(line.CollapseToPoint(), 0);
}

TEST(SpanRepair, ClosingAndTheClosingArc)
{
    CTLXCurve open(1);
    shapes::Polyline(open, {{0, 0}, {10, 0}, {10, 10}});
    open.ClosePolyline();
    EXPECT_TRUE(open.IsClosed());
    EXPECT_EQ(open.GetSegmentCount(), 3);
    // Closing an already closed polyline must not add a span of no length.
    open.ClosePolyline();
    EXPECT_EQ(open.GetSegmentCount(), 3);

    CTLXCurve moveLast(2), moveFirst(3);
    shapes::Polyline(moveLast, {{0, 0}, {10, 0}, {10, 10}, {0.5, 0.5}});
    shapes::Polyline(moveFirst, {{0, 0}, {10, 0}, {10, 10}, {0.5, 0.5}});
    // 1 moves the last vertex onto the first, 0 moves the first onto the last. So the shared point
    // is (0, 0) in one case and (0.5, 0.5) in the other.
    moveLast.CloseByMovingEnd(1);
    moveFirst.CloseByMovingEnd(0);
    CPoint2D p;
    ASSERT_TRUE(moveLast.GetEndPointRec(1, p));
    EXPECT_EQ(p.x, 0.0);
    ASSERT_TRUE(moveFirst.GetEndPointRec(0, p));
    EXPECT_EQ(p.x, 0.5);
    EXPECT_TRUE(moveLast.IsClosed() && moveFirst.IsClosed());

    CTLXCurve nearly(4);
    shapes::Polyline(nearly, {{0, 0}, {10, 0}, {10, 10}, {1e-4, 0}});
    nearly.SnapClosingVertex();
    ASSERT_TRUE(nearly.GetEndPointRec(1, p));
    EXPECT_EQ(p.x, 0.0);  // exactly

    // A closing arc of 1.5 pi gives -0.5 pi, the opposite direction.
    CTLXCurve arc(5);
    arc.BeginPolyline(0, -10);
    arc.AppendVertex(0, 0);
    arc.AppendVertex(10, 0);
    // A bulge is the tangent of a quarter of the sweep. The sweeps 1.5 pi and 1.5 pi - 2 pi = -0.5
    // pi join the same ends on the same circle, so the fix keeps the circle and takes its other
    // part.
    arc.AppendVertexBulge(0, -10, std::tan(1.5 * kPi / 4));
    ASSERT_TRUE(arc.IsClosed());
    arc.FixClosingArc();
    double sweep = 0.0;
    bool isArc = false;
    gk_pline_get_span(arc.GetGeometry(1), 2, &isArc, nullptr, nullptr, nullptr, nullptr, &sweep,
                      nullptr);
    EXPECT_TRUE(isArc);
    EXPECT_NEAR(sweep, -0.5 * kPi, 1e-9);
}

TEST(SpanRepair, ConversionAndFlattening)
{
    CTLXCurve line(1), arc(2), ray(3), circle(4);
    line.SetLine(CPoint2D(0, 0), CPoint2D(4, 0), CTLXCurve::kLine);
    ASSERT_EQ(line.ConvertToPolyline(), 1);
    EXPECT_EQ(line.GetKind(), CTLXCurve::kPolyline);
    EXPECT_EQ(line.GetSegmentCount(), 1);
    arc.SetArc(CPoint2D(0, 0), 5, 0, kPi, 1);
    ASSERT_EQ(arc.ConvertToPolyline(), 1);
    EXPECT_EQ(arc.GetKind(), CTLXCurve::kPolyline);
    EXPECT_EQ(ArcSpans(arc), 1);
    ray.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kRay);
    // A ray has no far end and a full circle has no end points to make vertices of; both are
    // refused with 0.
    EXPECT_EQ(ray.ConvertToPolyline(), 0);
    circle.SetCircle(0, 0, 5);
    EXPECT_EQ(circle.ConvertToPolyline(), 0);

    // Uses the half circle converted above. The chords replace the arc, but its end at (-5, 0) has
    // to stay where it was.
    ASSERT_EQ(arc.FlattenArcSpans(0.01), 1);
    EXPECT_EQ(ArcSpans(arc), 0);
    EXPECT_GT(arc.GetSegmentCount(), 10);
    CPoint2D end;
    ASSERT_TRUE(arc.GetEndPointRec(1, end));
    EXPECT_NEAR(end.x, -5.0, 1e-9);
    EXPECT_EQ(circle.FlattenArcSpans(0.01), 0);

    GK_POINT c{0, 0};
    GK_CURVE* owned = gk_circle_new(&c, 3.0);
    // The call frees owned, so only the returned polyline is left to free here.
    GK_CURVE* flat = FlattenCurveToPolylineAndFree(owned, 0.02);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->tag, GK_TAG_PLINE);
    gk_curve_free(flat);
}

// --- Easing arcs that meet lines at a tangent -------------------------------------------

namespace {

// The vertices carry x, y and bulge, where a bulge belongs to the span that leaves its vertex and
// 0 means straight.
struct EasingCase
{
    const char* name;
    std::vector<GK_VERTEX> vertices;
    std::vector<double> bulgesAfter;  // one per span
};

// The last vertex starts no span, so its bulge is dropped: n vertices give n - 1 values. The
// record must have at least one vertex, as pop_back on an empty vector is undefined.
std::vector<double> SpanBulges(const GK_CURVE* record)
{
    std::vector<double> bulges;
    for (const GK_VERTEX& v : GetPolylineVertices(record))
        bulges.push_back(v.bulge);
    bulges.pop_back();
    return bulges;
}

// The bulge of a quarter circle: a sweep of pi / 2 divided by 4.
const double kQuarterBulge = std::tan(kPi / 8);

} // namespace

// Runs one easing per case. In "ShortFirstSpan" the plain formula would give 0.01 / (0.01 x 1) =
// 1, the whole bulge, so the cap of 1 % decides and 0.99 remains.
class TangentArcEasing : public ::testing::TestWithParam<EasingCase> {};

TEST_P(TangentArcEasing, EasesOnlyArcsMeetingALineSmoothly)
{
    const EasingCase& c = GetParam();
    CTLXCurve entity(1, 0.01);
    entity.SetGeometry(NewPolylineFromVertices(c.vertices), false, CTLXCurve::kPolyline);
    const std::vector<double> before = SpanBulges(entity.GetGeometry(1));
    // The exact comparison works because cases that expect no change list the very same bulges as
    // their input. The expected flag follows from the data and needs no field of its own.
    EXPECT_EQ(entity.EaseTangentArcs(0.016), before != c.bulgesAfter ? 1 : 0);
    const std::vector<double> after = SpanBulges(entity.GetGeometry(1));
    ASSERT_EQ(after.size(), c.bulgesAfter.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], c.bulgesAfter[i], 1e-12) << "span " << i;
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores; a space in a case name would be rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, TangentArcEasing,
    ::testing::Values(
        // Both half circles meet both lines at a tangent, the closing joint
        // too; each loses 0.01 / (10 x 1) of its bulge, 10 being the first
        // span's length.
        EasingCase{"SlotOfLinesAndHalfCircles",
                   {{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 1}, {0, 0, 0}},
                   {0, 0.999, 0, 0.999}},
        // The loss is 1 % at most, however short the first span.
        EasingCase{"ShortFirstSpan",
                   {{0, 0, 0}, {0.01, 0, 1}, {0.01, 10, 0}, {-5, 10, 0}},
                   {0, 0.99, 0}},
        EasingCase{"ArcMeetingLinesAtCorners",
                   {{0, 0, 0}, {10, 0, 0.5}, {20, 0, 0}, {30, 0, 0}},
                   {0, 0.5, 0}},
        EasingCase{"CircleOfArcsOnly",
                   {{5, 0, kQuarterBulge}, {0, 5, kQuarterBulge}, {-5, 0, kQuarterBulge},
                    {0, -5, kQuarterBulge}, {5, 0, 0}},
                   {kQuarterBulge, kQuarterBulge, kQuarterBulge, kQuarterBulge}},
        EasingCase{"ThreeVerticesAreLeftAlone",
                   {{0, 0, 0}, {10, 0, 1}, {10, 10, 0}},
                   {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpanRepair, EasingAGivenRecordLeavesTheGeometry)
{
    const std::vector<GK_VERTEX> slot{{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 1}, {0, 0, 0}};
    CTLXCurve entity(1, 0.01);
    entity.SetGeometry(NewPolylineFromVertices(slot), false, CTLXCurve::kPolyline);
    GkCurvePtr other(NewPolylineFromVertices(slot));
    // Given a record, the call changes that one and not the entity's own, whose bulge must still
    // be exactly 1.
    EXPECT_EQ(entity.RelaxArcBulges(0.016, other.get()), 1);
    EXPECT_NEAR(SpanBulges(other.get())[1], 0.999, 1e-12);
    EXPECT_EQ(SpanBulges(entity.GetGeometry(1))[1], 1.0);
}

// --- Removing loops -----------------------------------------------------------------

namespace {

std::vector<CPoint2D> VertexPoints(CTLXCurve& entity)
{
    std::vector<CPoint2D> points;
    for (const GK_VERTEX& v : GetPolylineVertices(entity.GetGeometry(1)))
        points.emplace_back(v.x, v.y);
    return points;
}

void ExpectVertices(CTLXCurve& entity, const std::vector<CPoint2D>& want)
{
    const std::vector<CPoint2D> got = VertexPoints(entity);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "vertex " << i;
    }
}

} // namespace

TEST(RemoveLoops, OpenPolylineLosesTheLoopBetweenTheTwoPasses)
{
    CTLXCurve c(1, 0.01);
    // The fifth point's span crosses the first one at (7, 0). That crossing replaces (10, 0), (10,
    // 5) and (7, 5), which lie between the two passes.
    shapes::Polyline(c, {{0, 0}, {10, 0}, {10, 5}, {7, 5}, {7, -5}, {20, -5}});
    c.RemoveLoops();
    EXPECT_EQ(c.GetKind(), CTLXCurve::kPolyline);
    ExpectVertices(c, {{0, 0}, {7, 0}, {7, -5}, {20, -5}});
}

TEST(RemoveLoops, ClosedOutlineStaysClosedAndSimple)
{
    // The top edge makes an ear that crosses it at (6, 10).
    CTLXCurve c(1, 0.01);
    shapes::Polyline(c, {{0, 0}, {10, 0}, {10, 10}, {4, 10}, {4, 12}, {6, 12}, {6, 8}, {0, 10},
                         {0, 0}});
    c.RemoveLoops();
    ExpectVertices(c, {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 8}, {0, 10}, {0, 0}});
    EXPECT_TRUE(c.IsClosed());
    // The 10 x 10 square loses the triangle (6, 10), (6, 8), (0, 10), of area 6. The absolute
    // value leaves the direction of the outline out of the check.
    EXPECT_NEAR(std::fabs(c.GetArea()), 94.0, 1e-9);
}

TEST(RemoveLoops, EveryLoopGoesAndArcsKeepTheirCircles)
{
    // Two loops: one of lines, one through an arc about (28, 0).
    CTLXCurve c(1, 0.01);
    shapes::Polyline(c, {{0, 0}, {10, 0}, {10, 5}, {7, 5}, {7, -5}, {30, -5}, {30, 0}});
    // The arc ends at (28, -2), and the span down from there crosses the one at y = -5 in (28,
    // -5). The arc lies wholly inside this second loop and goes with it.
    c.AppendArcSpan(28, 0, 2, 0.0, 1.5 * kPi, 1, false);
    c.AppendVertex(28, -10);
    c.RemoveLoops();
    ExpectVertices(c, {{0, 0}, {7, 0}, {7, -5}, {28, -5}, {28, -10}});
    EXPECT_EQ(ArcSpans(c), 0);

    CTLXCurve arc(2, 0.01);
    shapes::Polyline(arc, {{0, 0}, {10, 0}});
    // Here the arc itself comes back over the first line, at (6, 0) after half a turn. It is cut
    // there instead of removed, leaving the quarter from (6, 0) to (8, -2).
    arc.AppendArcSpan(8, 0, 2, 0.0, 1.5 * kPi, 1, false);
    arc.AppendVertex(8, -6);
    arc.RemoveLoops();
    ExpectVertices(arc, {{0, 0}, {6, 0}, {8, -2}, {8, -6}});
    // The cut piece has to keep centre and radius, so its bulge must be worked out anew for the
    // shorter sweep.
    CLineArc span;
    ASSERT_EQ(arc.GetSegment(span, 1, false, arc.GetGeometry(1)), 1);
    ASSERT_TRUE(span.IsArc());
    EXPECT_NEAR(span.m_centreX, 8.0, 1e-9);
    EXPECT_NEAR(span.m_centreY, 0.0, 1e-9);
    EXPECT_NEAR(span.m_radius, 2.0, 1e-9);
}

TEST(RemoveLoops, WithoutLoopsNothingChanges)
{
    CTLXCurve rectangle(1, 0.01);
    shapes::Rectangle(rectangle, 0, 0, 10, 5);
    rectangle.RemoveLoops();
    ExpectVertices(rectangle, {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});
    CTLXCurve circle(2, 0.01);
    circle.SetCircle(0, 0, 5);
    circle.RemoveLoops();
    EXPECT_EQ(circle.GetKind(), CTLXCurve::kCircle);
}

// --- Re-approximation of polylines --------------------------------------------------------

TEST(SpanRepair, ReapproximationRefitsChordsWithinTenRelativeTolerances)
{
    // Chords of a circle of radius 10: their sagitta 0.003 (128 chords)
    // lies within 10 x 0.02 / 20.02, that of 60 chords (0.0137) does not.
    for (const auto& [chords, fitted] : {std::pair{128, true}, std::pair{60, false}}) {
        SCOPED_TRACE(chords);
        CTLXCurve source(1, 0.02);
        source.BeginPolyline(10, 0);
        AppendChords(source, 0, 0, 10, 0.0, 2 * kPi, chords);
        // The target starts as another kind, so the call has to replace the kind together with the
        // geometry.
        CTLXCurve target(2, 0.02);
        target.SetCircle(0, 0, 1);
        // A negative tolerance asks for the derived one, about 0.01, which separates the two
        // cases. The explicit 0.02 further down is above both sagittas, so both are fitted then.
        ASSERT_EQ(target.ReapproximatePolyline(source, -1.0), 1);
        EXPECT_EQ(target.GetKind(), CTLXCurve::kPolyline);
        EXPECT_EQ(ArcSpans(target) > 0, fitted);
        EXPECT_EQ(source.GetSegmentCount(), chords);
        // A tolerance of its own is taken as it is.
        ASSERT_EQ(target.ReapproximatePolyline(source, 0.02), 1);
        EXPECT_GT(ArcSpans(target), 0);
    }
}

TEST(SpanRepair, ReapproximationNeedsAPolyline)
{
    CTLXCurve circle(1, 0.02), target(2, 0.02), arcs(3, 0.02);
    circle.SetCircle(0, 0, 5);
    shapes::Rectangle(target, 0, 0, 1, 1);
    // A source that is no polyline is refused before the target is touched: the rectangle keeps
    // its four spans.
    EXPECT_EQ(target.ReapproximatePolyline(circle, -1.0), 0);
    EXPECT_EQ(target.GetSegmentCount(), 4);
    // Arc spans come through exact.
    shapes::CirclePolyline(arcs, 0, 0, 5);
    // The two half circles are copied as arcs and not refitted from chords, which is why the area
    // may be checked to 1e-9.
    ASSERT_EQ(target.ReapproximatePolyline(arcs, -1.0), 1);
    EXPECT_EQ(ArcSpans(target), 2);
    EXPECT_NEAR(target.GetArea(), 25 * kPi, 1e-9);
}
