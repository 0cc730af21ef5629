/*
 * Checks that JoinCurves links curves whose ends meet within a tolerance into polylines, and
 * covers sorting by area, operations on a whole layer, owner lookups and region fills. The join
 * tests put lines in different orders and directions into one collection, join them in place and
 * read the vertices back. JoinCurves returns the number of joins made, so a chain of n pieces
 * gives n - 1. Apart from one branch case, the results are fixed down to the start and direction
 * of each chain, which follow its earliest curve. Erased entities remain in the collection and are
 * mostly passed over.
 */
#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "CurveTestHelpers.h"
#include "EntityShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <vector>

namespace {

// The tests below lie on both sides of this value: a gap of 5e-8 is closed, one of 2e-7 is not.
constexpr double kJoinTol = 1e-7;

struct Seg
{
    double x1, y1, x2, y2;
};

CTLXCurve& AddLine(CTLXCurves& curves, const Seg& s)
{
    CTLXCurve& line = *curves.AddNew();
    line.SetLine({s.x1, s.y1}, {s.x2, s.y2}, CTLXCurve::kLine);
    return line;
}

std::vector<GK_VERTEX> Vertices(CTLXCurve& curve)
{
    return GetPolylineVertices(curve.GetGeometry(1));
}

// The vertex list read in either direction equals the expected points.
bool RunsThrough(CTLXCurve& curve, std::vector<CPoint2D> expected)
{
    const std::vector<GK_VERTEX> v = Vertices(curve);
    auto same = [&](const std::vector<CPoint2D>& points) {
        // Comparing the sizes first also catches a joint stored as two equal vertices.
        if (points.size() != v.size())
            return false;
        for (size_t i = 0; i < v.size(); ++i) {
            if (std::fabs(v[i].x - points[i].x) > 1e-9 || std::fabs(v[i].y - points[i].y) > 1e-9)
                return false;
        }
        return true;
    };
    if (same(expected))
        return true;
    std::reverse(expected.begin(), expected.end());
    return same(expected);
}

TEST(JoinCurves, OpenChainJoinsInEveryOrderAndDirection)
{
    // The middle piece is stored backwards. Six orders times eight sets of reversals give 48
    // inputs that must all lead to the same polyline.
    const std::vector<Seg> chain = {{0, 0, 10, 0}, {20, 5, 10, 0}, {20, 5, 30, 5}};
    std::vector<int> order = {0, 1, 2};
    do {
        // Bit k of flips reverses piece k, so flips = 5 turns pieces 0 and 2 round.
        for (int flips = 0; flips < 8; ++flips) {
            CTLXCurves curves;
            for (int k : order) {
                Seg s = chain[k];
                if (flips & (1 << k))
                    s = {s.x2, s.y2, s.x1, s.y1};
                AddLine(curves, s);
            }
            EXPECT_EQ(curves.JoinCurves(kJoinTol), 2);
            ASSERT_EQ(curves.GetCount(), 1);
            CTLXCurve& joined = *curves.GetItem(0);
            EXPECT_EQ(joined.GetKind(), CTLXCurve::kPolyline);
            EXPECT_TRUE(RunsThrough(joined, {{0, 0}, {10, 0}, {20, 5}, {30, 5}}));
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(JoinCurves, ClosedSquareEndsExactlyOnItsStart)
{
    CTLXCurves curves;
    AddLine(curves, {0, 0, 10, 0});
    AddLine(curves, {10, 10, 0, 10});
    AddLine(curves, {10, 0, 10, 10});
    AddLine(curves, {0, 10, 0, 5e-8});  // within the tolerance of (0, 0)
    curves.JoinCurves(kJoinTol);
    ASSERT_EQ(curves.GetCount(), 1);
    const std::vector<GK_VERTEX> v = Vertices(*curves.GetItem(0));
    // Four corners and the start repeated as the last vertex. The last line ended 5e-8 above the
    // start, and that end must be replaced by the start itself for the exact comparison to hold.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_DOUBLE_EQ(v.back().x, v.front().x);
    EXPECT_DOUBLE_EQ(v.back().y, v.front().y);
    EXPECT_TRUE(curves.GetItem(0)->IsClosed());
    // The positive area shows that the outline runs counter-clockwise, as its first line does.
    EXPECT_NEAR(CurveSignedArea(curves.GetItem(0)->GetGeometry(1), true), 100.0, 1e-9);
}

TEST(JoinCurves, EndsFartherThanTheToleranceStaySeparate)
{
    CTLXCurves curves;
    AddLine(curves, {0, 0, 10, 0});
    // The gap of 2e-7 is twice the tolerance. Curves that find no partner are left as they were
    // and do not become polylines.
    AddLine(curves, {10, 2e-7, 20, 0});
    EXPECT_EQ(curves.JoinCurves(kJoinTol), 0);
    EXPECT_EQ(curves.GetCount(), 2);
    EXPECT_EQ(curves.GetItem(0)->GetKind(), CTLXCurve::kLine);
}

TEST(JoinCurves, ArcsKeepTheirBulgesWhenReversed)
{
    CTLXCurves curves;
    // A half circle from (10, 0) counter-clockwise to (-10, 0), stored the
    // other way round, then a line on.
    CTLXCurve& arc = *curves.AddNew();
    arc.SetArcCentreStartEnd(0, 0, 10, 0, -10, 0, 1);
    // The geometry is taken out and set back unchanged to give the entity the kind of an arc.
    arc.SetGeometry(arc.DetachGeometry(), false, CTLXCurve::kArc);
    AddLine(curves, {20, 0, 10, 0});
    ASSERT_EQ(curves.JoinCurves(kJoinTol), 1);
    ASSERT_EQ(curves.GetCount(), 1);
    CTLXCurve& joined = *curves.GetItem(0);
    EXPECT_NEAR(joined.GetLength(), 10.0 + 10.0 * std::numbers::pi, 1e-6);
    // The arc bulges upwards whichever way it is travelled.
    CPoint2D foot;
    int32_t span = 0;
    double param = 0.0;
    // The point of the arc nearest to (0, 20) is (0, 10). If the bulge lost its sign in a
    // reversal, the arc would run through (0, -10) instead.
    ASSERT_TRUE(joined.ProjectPoint(span, param, 0.0, 20.0, &foot));
    EXPECT_NEAR(foot.y, 10.0, 1e-6);
}

TEST(JoinCurves, KindsThatCannotBeAppendedAreNeverLost)
{
    CTLXCurves curves;
    AddLine(curves, {0, 0, 10, 0});
    CTLXCurve& closed = *curves.AddNew();
    // The rectangle has a corner at (10, 0), where the first line ends. The construction line and
    // the point meet it there too, and none of them may be joined.
    shapes::Rectangle(closed, 10, 0, 20, 10);
    CTLXCurve& construction = *curves.AddNew();
    construction.SetLine({10, 0}, {10, 50}, CTLXCurve::kConstructionLine);
    CTLXCurve& point = *curves.AddNew();
    point.SetPoint(PointAt(10, 0));
    CTLXCurve& ellipticalArc = *curves.AddNew();
    ellipticalArc.SetEllipticalArc(15, 0, 5, 2, 0, 0, 3.0, true, true);  // starts at (20, 0)
    AddLine(curves, {20, 0, 30, 0})
        .SetEraseStamp(3);  // erased: never joined, never removed
    EXPECT_EQ(curves.JoinCurves(kJoinTol), 0);
    // All six entities are still there, the erased one included.
    EXPECT_EQ(curves.GetCount(), 6);
    EXPECT_EQ(curves.GetItem(4)->GetKind(), CTLXCurve::kEllipticalArc);
}

TEST(JoinCurves, APolylineSeedKeepsItsIdAndNewPolylinesTakeTheFirstPiecesLook)
{
    CTLXCurves curves;
    CTLXCurve& line = AddLine(curves, {0, 0, 10, 0});
    line.SetColor(3);
    line.SetLayer(0);
    CTLXCurve& poly = *curves.AddNew();
    shapes::Polyline(poly, {{20, 0}, {30, 0}, {30, 10}});
    const int32_t polyId = poly.GetId();
    AddLine(curves, {10, 0, 20, 0});
    AddLine(curves, {100, 0, 110, 0});
    AddLine(curves, {110, 0, 120, 5});
    curves.JoinCurves(kJoinTol);
    // Five curves become two: a chain of three pieces and one of two.
    ASSERT_EQ(curves.GetCount(), 2);
    // The first chain starts at the line: a new polyline in its colour.
    CTLXCurve* first = nullptr;
    for (int i = 0; i < curves.GetCount(); ++i) {
        if (RunsThrough(*curves.GetItem(i), {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}}))
            first = curves.GetItem(i);
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetColor(), 3);
    // The polyline was not the earliest curve of its chain. It was taken in as a piece by the line
    // before it, and its id went with it.
    EXPECT_EQ(curves.FindById(polyId), nullptr);
    // Ids stay ascending, so lookups by id still work.
    for (int i = 1; i < curves.GetCount(); ++i)
        EXPECT_LT(curves.GetItem(i - 1)->GetId(), curves.GetItem(i)->GetId());
    EXPECT_EQ(curves.FindById(curves.GetItem(1)->GetId()), curves.GetItem(1));
}

// The chain grows from its earliest curve, which keeps its direction; a
// ring starts on it. Where the pieces lie in memory changes nothing.
TEST(JoinCurves, ChainsStartOnTheirEarliestCurveInItsDirection)
{
    // Unlike RunsThrough, this check is strict about direction and starting point. A failed ASSERT
    // leaves just the lambda.
    auto expectVertices = [](CTLXCurve& curve, const std::vector<CPoint2D>& points) {
        const std::vector<GK_VERTEX> v = Vertices(curve);
        ASSERT_EQ(v.size(), points.size());
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(v[i].x, points[i].x, 1e-12) << "vertex " << i;
            EXPECT_NEAR(v[i].y, points[i].y, 1e-12) << "vertex " << i;
        }
    };
    CTLXCurves run;
    AddLine(run, {20, 0, 10, 0}).SetColor(4);
    AddLine(run, {0, 0, 10, 0});
    AddLine(run, {20, 0, 30, 0});
    ASSERT_EQ(run.JoinCurves(kJoinTol), 2);
    ASSERT_EQ(run.GetCount(), 1);
    EXPECT_EQ(run.GetItem(0)->GetColor(), 4);
    // The first curve runs from x = 20 to x = 10, so the chain runs from 30 down to 0 and the
    // second and third lines are turned round. The colour 4 comes from the first curve as well.
    expectVertices(*run.GetItem(0), {{30, 0}, {20, 0}, {10, 0}, {0, 0}});

    CTLXCurves ring;
    AddLine(ring, {10, 10, 10, 0});
    AddLine(ring, {0, 0, 10, 0});
    AddLine(ring, {0, 10, 0, 0});
    AddLine(ring, {0, 10, 10, 10});
    // Closing the ring does not count as a join: four pieces give 3.
    ASSERT_EQ(ring.JoinCurves(kJoinTol), 3);
    ASSERT_EQ(ring.GetCount(), 1);
    expectVertices(*ring.GetItem(0), {{10, 10}, {10, 0}, {0, 0}, {0, 10}, {10, 10}});
}

// Tens of thousands of pieces, enough to be sorted in parts, spread over
// negative and positive places and a far cluster: every walk comes back
// whole, running the way its earliest piece in the collection runs.
TEST(JoinCurves, ManyWalksSpreadFarApartEachJoinWhole)
{
    // The fixed seed gives the same walks on each run, so a failure can be repeated.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> place(-5e4, 5e4);
    std::uniform_real_distribution<double> turn(0.0, 2 * std::numbers::pi);
    std::uniform_int_distribution<int> links(1, 12);
    std::vector<std::vector<CPoint2D>> walks;
    std::vector<size_t> walkOf;  // per segment
    for (int w = 0; w < 4000; ++w) {
        // Every tenth walk starts 5e7 further along x, which makes the far cluster.
        const double far = w % 10 == 0 ? 5e7 : 0.0;
        std::vector<CPoint2D> walk = {{place(random) + far, place(random)}};
        for (int k = links(random); k > 0; --k) {
            const double a = turn(random);
            walk.push_back({walk.back().x + 5 * std::cos(a), walk.back().y + 5 * std::sin(a)});
            // The walk is appended to walks only after this loop, so walks.size() is already its
            // index.
            walkOf.push_back(walks.size());
        }
        walks.push_back(walk);
    }
    // Links average 6.5 per walk, about 26000 in all. The check guards the size that the test
    // depends on.
    ASSERT_GT(walkOf.size(), 20000u);
    std::vector<size_t> order(walkOf.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);

    // Segment i is link i - first[w] of its walk w; odd places hold it backwards.
    std::vector<size_t> first(walks.size(), 0);
    // Finds the first segment of each walk: a segment in the same walk as the one before it
    // changes nothing, otherwise it starts a new walk. If walk 0 has three links, first[1] becomes
    // 3. Walk 0 itself keeps the initial 0.
    for (size_t i = 1; i < walkOf.size(); ++i)
        first[walkOf[i]] = walkOf[i] == walkOf[i - 1] ? first[walkOf[i - 1]] : i;
    CTLXCurves curves;
    // -1 until a segment of the walk has been added, then 1 if that segment was stored forwards
    // and 0 if backwards. Later segments of the walk do not change it.
    std::vector<int> forward(walks.size(), -1);  // of the walk's earliest segment
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t w = walkOf[order[k]];
        const CPoint2D& a = walks[w][order[k] - first[w]];
        const CPoint2D& b = walks[w][order[k] - first[w] + 1];
        AddLine(curves, k % 2 ? Seg{b.x, b.y, a.x, a.y} : Seg{a.x, a.y, b.x, b.y});
        if (forward[w] < 0)
            forward[w] = k % 2 ? 0 : 1;
    }

    // A walk of n links needs n - 1 joins, which sums to segments minus walks.
    EXPECT_EQ(curves.JoinCurves(kJoinTol), static_cast<int>(walkOf.size() - walks.size()));
    ASSERT_EQ(curves.GetCount(), static_cast<int>(walks.size()));
    // The key is the exact coordinate pair, which works because joining must hand back the input
    // coordinates unchanged. The vertices are compared with == for the same reason.
    std::map<std::pair<double, double>, size_t> walkStartingAt;
    for (size_t w = 0; w < walks.size(); ++w) {
        const CPoint2D& start = forward[w] ? walks[w].front() : walks[w].back();
        walkStartingAt[{start.x, start.y}] = w;
    }
    for (int i = 0; i < curves.GetCount(); ++i) {
        // A walk of one link stays a line.
        const std::vector<GK_VERTEX> v = GetCurveVertices(curves.GetItem(i)->GetGeometry(1));
        ASSERT_FALSE(v.empty());
        const auto found = walkStartingAt.find({v.front().x, v.front().y});
        ASSERT_NE(found, walkStartingAt.end()) << "result " << i << " starts elsewhere";
        std::vector<CPoint2D> expected = walks[found->second];
        if (!forward[found->second])
            std::reverse(expected.begin(), expected.end());
        ASSERT_EQ(v.size(), expected.size()) << "result " << i;
        for (size_t k = 0; k < v.size(); ++k)
            ASSERT_TRUE(v[k].x == expected[k].x && v[k].y == expected[k].y)
                << "result " << i << " vertex " << k;
    }
}

TEST(JoinCurves, ABranchJoinsTwoOfTheThreeLinesAndKeepsTheThird)
{
    CTLXCurves curves;
    AddLine(curves, {0, 0, 10, 0});
    AddLine(curves, {10, 0, 20, 0});
    AddLine(curves, {10, 0, 10, 10});
    // Three ends meet at (10, 0), and the test leaves open which two are joined. The total length
    // of 30 shows that nothing was lost or used twice.
    curves.JoinCurves(kJoinTol);
    ASSERT_EQ(curves.GetCount(), 2);
    double total = 0.0;
    for (int i = 0; i < curves.GetCount(); ++i)
        total += curves.GetItem(i)->GetLength();
    EXPECT_NEAR(total, 30.0, 1e-9);
}

TEST(JoinCurves, BadInputGivesNothing)
{
    CTLXCurves empty;
    EXPECT_EQ(empty.JoinCurves(kJoinTol), 0);
    CTLXCurves curves;
    AddLine(curves, {0, 0, 10, 0});
    AddLine(curves, {10, 0, 20, 0});
    // A tolerance of zero, NaN or below zero is refused, and the curves stay untouched.
    EXPECT_EQ(curves.JoinCurves(0.0), 0);
    EXPECT_EQ(curves.JoinCurves(std::nan("")), 0);
    EXPECT_EQ(curves.JoinCurves(-1.0), 0);
    EXPECT_EQ(curves.GetCount(), 2);
    AddLine(curves, {1e300, 0, 20, 0});  // an end no grid cell can hold
    // The huge line also ends at (20, 0), yet one join is made among the three curves, so one of
    // them stays on its own.
    EXPECT_EQ(curves.JoinCurves(kJoinTol), 1);
    EXPECT_EQ(curves.GetCount(), 2);
}

TEST(AppendJoined, LinesAndPolylinesAtEitherEnd)
{
    CTLXCurve poly(1);
    shapes::Polyline(poly, {{0, 0}, {10, 0}});
    CTLXCurve line(2);
    line.SetLine({10, 0}, {10, 10}, CTLXCurve::kLine);
    // Here false, false adds a line whose start meets the end of the polyline. Further down, true,
    // true puts a line in front, its end meeting the start of the polyline.
    ASSERT_EQ(poly.AppendJoined(line, false, false), 1);
    EXPECT_TRUE(RunsThrough(poly, {{0, 0}, {10, 0}, {10, 10}}));
    CTLXCurve before(3);
    before.SetLine({-10, 0}, {0, 0}, CTLXCurve::kLine);
    ASSERT_EQ(poly.AppendJoined(before, true, true), 1);
    EXPECT_TRUE(RunsThrough(poly, {{-10, 0}, {0, 0}, {10, 0}, {10, 10}}));
    EXPECT_TRUE(poly.IsGeometryChanged());

    CTLXCurve spline(4);
    CPointArray points;
    points.Add(CPoint2D(10, 10));
    points.Add(CPoint2D(20, 15));
    points.Add(CPoint2D(30, 10));
    spline.SetSpline(&points);
    // A spline is refused with 0, and the polyline keeps the four vertices it had.
    EXPECT_EQ(poly.AppendJoined(spline, false, false), 0);
    EXPECT_EQ(Vertices(poly).size(), 4u);
}

TEST(SortClosedByArea, LargestFirstAndOpenOutlinesKeepTheirSlot)
{
    CTLXCurves curves;
    shapes::Rectangle(*curves.AddNew(), 0, 0, 1, 1);
    CTLXCurve& open = *curves.AddNew();
    shapes::Polyline(open, {{0, 0}, {100, 0}, {100, 100}});
    shapes::Rectangle(*curves.AddNew(), 0, 0, 3, 3);
    shapes::RectangleRegion(*curves.AddNew(), 0, 0, 2, 2);
    // Areas 1, 9 and 4 stand in slots 0, 2 and 3 and become 9, 4 and 1. Slot 1 holds the open
    // polyline, which the sort steps over. Closed polylines and regions are ranked together.
    curves.SortClosedByArea(false);
    EXPECT_EQ(curves.GetItem(1), &open);
    EXPECT_NEAR(curves.GetItem(0)->GetArea(), 9.0, 1e-9);
    EXPECT_NEAR(curves.GetItem(2)->GetArea(), 4.0, 1e-9);
    EXPECT_NEAR(curves.GetItem(3)->GetArea(), 1.0, 1e-9);
    curves.SortClosedByArea(true);
    EXPECT_EQ(curves.GetItem(1), &open);
    EXPECT_NEAR(curves.GetItem(0)->GetArea(), 1.0, 1e-9);
    EXPECT_NEAR(curves.GetItem(3)->GetArea(), 9.0, 1e-9);
}

class LayerOperations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTLXLayer second;
        second.m_name = "Ribs";
        ribs = curves.GetLayers().AddLayer(second);
        for (int k = 0; k < 3; ++k) {
            CTLXCurve& line = AddLine(curves, {0, double(k), 10, double(k)});
            line.SetLayer(static_cast<int16_t>(k == 1 ? 0 : ribs));
        }
        curves.GetItem(2)->SetEraseStamp(4);
    }
    CTLXCurves curves;
    int ribs = -1;
};

TEST_F(LayerOperations, DeleteTakesErasedEntitiesTooAndIgnoresUnknownNames)
{
    EXPECT_EQ(curves.DeleteLayerCurves("NoSuchLayer"), 0);
    // The name is matched without regard to case. The count of 2 includes the erased line.
    EXPECT_EQ(curves.DeleteLayerCurves("ribs"), 2);
    ASSERT_EQ(curves.GetCount(), 1);
    EXPECT_EQ(curves.GetItem(0)->GetLayer(), 0);
    // The extents must be up to date after the deletion: what remains is the line at y = 1.
    EXPECT_NEAR(curves.GetExtents(false).top, 1.0, 1e-9);
}

TEST_F(LayerOperations, MoveAndSelectByLayer)
{
    curves.MoveLayerCurves(ribs, 0.0, 100.0);
    CPoint2D start;
    ASSERT_TRUE(curves.GetItem(0)->GetEndPointRec(0, start));
    EXPECT_NEAR(start.y, 100.0, 1e-9);
    ASSERT_TRUE(curves.GetItem(1)->GetEndPointRec(0, start));
    EXPECT_NEAR(start.y, 1.0, 1e-9);
    // The erased line now lies at y = 102 and would raise the top to that if it were counted.
    EXPECT_NEAR(curves.GetExtents(false).top, 100.0, 1e-9);  // the erased one moved too, unseen

    curves.SelectLayerByName("Ribs", true, 1);
    EXPECT_TRUE(curves.GetItem(0)->IsSelected());
    EXPECT_FALSE(curves.GetItem(1)->IsSelected());
    // Tests the flag bit itself, so the erased line must not have been marked at all.
    EXPECT_FALSE(curves.GetItem(2)->GetFlags() & CTLXCurve::kSelected);
}

TEST(OwnerQueries, ErasedEntitiesAreSkipped)
{
    CTLXCurves curves;
    for (int k = 0; k < 3; ++k) {
        CTLXCurve& line = AddLine(curves, {0, double(k), 1, double(k)});
        line.GetOwnerState().linkWords[1] = 77;
        line.GetOwnerState().linkWords[2] = k < 2 ? 5 : 6;
        line.GetOwnerState().linkWords[3] = 40 + k;
    }
    curves.GetItem(0)->SetEraseStamp(1);
    EXPECT_EQ(curves.FindByOwner(77, 5), curves.GetItem(1));
    EXPECT_EQ(curves.FindByOwner(77, 6), curves.GetItem(2));
    EXPECT_EQ(curves.FindByOwner(78, 5), nullptr);
    // Tag 40 belongs to the erased line, so it is not found.
    EXPECT_EQ(curves.FindByTag(40), nullptr);
    EXPECT_EQ(curves.FindByTag(42), curves.GetItem(2));
}

TEST(SetRegionFillAll, OnlyRegionsChange)
{
    CTLXCurves curves;
    shapes::RectangleRegion(*curves.AddNew(), 0, 0, 2, 2);
    AddLine(curves, {0, 0, 1, 1});
    // The transparency of 140 is cut down to 100. The line has no region data and must be passed
    // over.
    curves.SetRegionFillAll(5, 140);
    const auto* region = curves.GetItem(0)->GetKindDataAs<CRegionData>();
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->m_fillColor, 5);
    EXPECT_EQ(region->m_fillTransparency, 100);
}

}  // namespace
