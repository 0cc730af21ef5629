/*
 * Drives the object snap search with small drawings and checks which candidates end up in the
 * candidate array, where they lie and how long they last. A test fills the collection, builds a
 * query from cursor, snap mask and aperture, and calls either the whole search or a single snap
 * function. Both add to the same candidate array, so tests that need a clean count call RemoveAll
 * between steps. The search object also keeps state between calls, namely its resume index and the
 * entity acquired by hovering. Expiry and hovering depend on a clock that moves when a test moves
 * it.
 */
#include "drawing/interact/ObjectSnapSearch.h"
#include "drawing/interact/SnapCandidate.h"

#include "ManualClock.h"
#include "PickShapes.h"

#include "core/DrawingOptions.h"
#include "core/SnapSettings.h"
#include "core/ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace pick;

// Members are built in the order of their declaration, and both the candidate array and the search
// receive the clock in their constructors, so the clock has to stay declared ahead of them.
class ObjectSnapTest : public ::testing::Test {
protected:
    // Sets the three fields that every query here needs and leaves the rest at their defaults.
    // Tests that depend on lastPoint or deferred assign them afterwards.
    CSnapQuery Query(double x, double y, int32_t mask, double distance = 1.0)
    {
        CSnapQuery query;
        query.cursor = CPoint2D(x, y);
        query.distance = distance;
        query.mask = mask;
        return query;
    }

    // Returns the first match in array order, or null if there is none, so callers assert on the
    // result before they dereference it. The pointer refers to an element of the array and should
    // not be kept across RemoveAll or another search.
    const CSnapCandidate* Find(int32_t type) const
    {
        for (int i = 0; i < candidates.GetCount(); ++i)
            if (candidates.GetAt(i).type == type)
                return &candidates.GetAt(i);
        return nullptr;
    }

    ManualClock clock;
    CSnapCandidateArray candidates{clock, CSnapCandidateRules()};
    CObjectSnapSearch search{clock};
    CSnapSettings settings;
    CTLXCurves curves;
};

TEST_F(ObjectSnapTest, BudgetCoversALargeDrawingOverSeveralCalls)
{
    for (int i = 0; i < 1200; ++i)
        Line(curves, i * 10.0, 0, i * 10.0 + 5, 0);
    // The cursor on the last entity's end: only the third call reaches it.
    const CSnapQuery query = Query(11995, 0, kSnapEndPoint);
    // One call handles 500 entities. The first covers 0 to 499, the second starts one back at 499
    // and so ends at 999 instead of 1000, and the third reaches the end and wraps to 0. The fourth
    // therefore repeats the first.
    const int expectedResume[] = {500, 999, 0, 500};
    for (int call = 0; call < 4; ++call) {
        search.Search(curves, candidates, query, nullptr, settings);
        EXPECT_EQ(search.GetResumeIndex(), expectedResume[call]) << call;
        // Entity 1199 runs from 11990 to 11995, so its end turns up in the third call. The
        // candidate is still there after the fourth, because the clock has not moved and nothing
        // has expired.
        EXPECT_EQ(candidates.GetCount(), call >= 2 ? 1 : 0) << call;
    }
    // Undrawn and erased entities are passed over free.
    curves.GetItem(3)->SetVisible(false);
    curves.GetItem(4)->SetEraseStamp(1);
    search.Search(curves, candidates, query, nullptr, settings);  // from 499
    search.Search(curves, candidates, query, nullptr, settings);  // from 999 to the end
    search.Search(curves, candidates, query, nullptr, settings);  // from 0
    // Entities 3 and 4 do not count against the 500, so a pass from 0 gets two further: 500 + 2 =
    // 502.
    EXPECT_EQ(search.GetResumeIndex(), 502);
}

TEST_F(ObjectSnapTest, NothingWhenObjectSnapIsOffButExpiredCandidatesGo)
{
    Line(curves, 0, 0, 10, 0);
    search.Search(curves, candidates, Query(0.1, 0, kSnapEndPoint), nullptr, settings);
    ASSERT_EQ(candidates.GetCount(), 1);
    settings.m_ObjectSnapOn = 0;
    // Two seconds are enough for the end point candidate to expire. With snapping off the search
    // adds nothing, but it must still drop old candidates, or a stale marker would remain.
    clock.seconds += 2;
    EXPECT_EQ(search.Search(curves, candidates, Query(0.1, 0, kSnapEndPoint), nullptr, settings), 0);
    EXPECT_EQ(candidates.GetCount(), 0);
}

TEST_F(ObjectSnapTest, OneCandidatePerTypeLetsTheNearerEndPointStay)
{
    CSnapCandidateRules rules;
    // With the limit per entity switched off, the two lines compete by type alone. The cursor is
    // about 0.41 from (0, 0) and about 0.22 from (0.5, 0.3), so the later entity replaces the
    // earlier one.
    rules.onePerEntity = false;
    candidates.SetRules(rules);
    Line(curves, 0, 0, 10, 0);
    Line(curves, 0.5, 0.3, 0.5, 10);
    search.Search(curves, candidates, Query(0.4, 0.1, kSnapEndPoint), nullptr, settings);
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_DOUBLE_EQ(candidates.GetAt(0).x, 0.5);
    EXPECT_EQ(candidates.GetAt(0).entityId, 2);
}

TEST_F(ObjectSnapTest, OfEquallyNearEndsTheStartWins)
{
    CTLXCurve& line = Line(curves, 0, 0, 2, 0);
    // Both ends are about 1.005 from the cursor, so the aperture is widened to 2.0 to let both
    // qualify. The tie must give a stable answer, not one that depends on rounding.
    SnapEndPoints(line, Query(1, 0.1, kSnapEndPoint, 2.0), candidates);
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_DOUBLE_EQ(candidates.GetAt(0).x, 0.0);
}

TEST_F(ObjectSnapTest, PointNearTheWindowCornerGivesOnlyANode)
{
    Point(curves, 0.9, 0.9);  // within 1 in x and y, 1.27 away
    // A node is accepted by its x and y offsets separately, 0.9 each against an aperture of 1,
    // although the straight distance exceeds it. Asking for the other three types as well shows
    // that they add nothing here.
    search.Search(curves, candidates, Query(0, 0, kSnapNode | kSnapNearest | kSnapCentre | kSnapEndPoint), nullptr,
                  settings);
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_EQ(candidates.GetAt(0).type, kSnapNode);
}

TEST_F(ObjectSnapTest, QuadrantsStrictlyInsideTheSweep)
{
    CTLXCurve& arc = Arc(curves, 0, 0, 10, 0, kPi);  // ends at angles 0 and pi
    // The cursor sits exactly on the quadrant at angle 0, but that is also the arc's start and
    // does not count. The quadrant at (0, 10) is offered although it is about 14 away with an
    // aperture of 1, so the aperture does not limit the distance to the quadrant itself.
    SnapQuadrants(arc, Query(10, 0, kSnapQuadrant), candidates);
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_NEAR(candidates.GetAt(0).x, 0.0, 1e-9);
    EXPECT_NEAR(candidates.GetAt(0).y, 10.0, 1e-9);
}

TEST_F(ObjectSnapTest, DeferredPerpendicularIsTheNearestPointWithinTheWindow)
{
    CTLXCurve& line = Line(curves, 0, 0, 10, 0);
    CSnapQuery query = Query(4, 0.8, kSnapPerpendicular);
    query.deferred = true;
    EXPECT_EQ(SnapPerpendicular(line, query, candidates), 1);
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_EQ(candidates.GetAt(0).type, kSnapDeferredPerpendicular);
    EXPECT_NEAR(candidates.GetAt(0).x, 4.0, 1e-9);
    EXPECT_NEAR(candidates.GetAt(0).y, 0.0, 1e-9);
    candidates.RemoveAll();
    // The nearest point is again (4, 0), now 1.2 away and outside the aperture of 1. The
    // candidates were cleared first, so a count of 0 proves that this call added none.
    query.cursor = CPoint2D(4, 1.2);
    SnapPerpendicular(line, query, candidates);
    EXPECT_EQ(candidates.GetCount(), 0);

    query.deferred = false;
    query.cursor = CPoint2D(6, 0.3);
    // Without deferral the perpendicular is dropped from lastPoint, not from the cursor: (7, 5)
    // gives the foot (7, 0), while the cursor stands at x = 6.
    query.lastPoint = CPoint2D(7, 5);
    SnapPerpendicular(line, query, candidates);
    ASSERT_NE(Find(kSnapPerpendicular), nullptr);
    EXPECT_NEAR(Find(kSnapPerpendicular)->x, 7.0, 1e-9);
}

TEST_F(ObjectSnapTest, TangentsFromOutsideACircleOnly)
{
    CTLXCurve& circle = Circle(curves, 0, 0, 5);
    CSnapQuery query = Query(3, 4.1, kSnapTangent);
    query.lastPoint = CPoint2D(1, 1);  // inside
    EXPECT_EQ(SnapTangent(circle, query, candidates), 0);
    // For radius 5 and a point at distance 25/3 from the centre, the points of contact have x = 25
    // / (25/3) = 3 and y = 4 or -4. The cursor at (3, 4.1) decides for the upper one, and only
    // that one is added.
    query.lastPoint = CPoint2D(25.0 / 3.0, 0);  // tangents touch at (3, +-4)
    ASSERT_EQ(SnapTangent(circle, query, candidates), 1);
    EXPECT_NEAR(candidates.GetAt(0).x, 3.0, 1e-9);
    EXPECT_NEAR(candidates.GetAt(0).y, 4.0, 1e-9);
}

TEST_F(ObjectSnapTest, CentresMidpointsAndVerticesOfAPolyline)
{
    CTLXCurve& polyline = BulgedPolyline(curves);
    // The cursor is about 0.5 from the arc's midpoint (15, -5), but 4.5 from its centre and more
    // than 6 from either end of the arc. Centre and vertex are still offered, so being near the
    // curve is enough for them.
    const CSnapQuery query = Query(14.9, -4.5, kSnapCentre | kSnapMidPoint | kSnapVertex, 1.0);
    EXPECT_NE(CollectSnapPoints(polyline, query, candidates), 0);
    ASSERT_NE(Find(kSnapCentre), nullptr);
    EXPECT_NEAR(Find(kSnapCentre)->x, 15, 1e-9);
    EXPECT_NEAR(Find(kSnapCentre)->y, 0, 1e-9);
    ASSERT_NE(Find(kSnapMidPoint), nullptr);
    EXPECT_NEAR(Find(kSnapMidPoint)->y, -5, 1e-9);
    ASSERT_NE(Find(kSnapVertex), nullptr);
    EXPECT_NEAR(Find(kSnapVertex)->x, 10, 1e-9);  // (10, 0) before (20, 0)
}

// The snaps start from the pick test: a cursor diagonally off a corner
// within the aperture finds the corner.
TEST_F(ObjectSnapTest, ACursorDiagonallyOffACornerSnapsToIt)
{
    Rectangle(curves);
    // Splits a distance of 0.28 evenly over x and y, about 0.198 each, which puts the cursor
    // outside the corner on the diagonal but well within the aperture of 0.5.
    const double off = 0.28 / std::sqrt(2.0);
    search.Search(curves, candidates, Query(40 + off, 20 + off, kSnapVertex | kSnapEndPoint, 0.5), nullptr,
                  settings);
    ASSERT_NE(Find(kSnapVertex), nullptr);
    EXPECT_NEAR(Find(kSnapVertex)->x, 40, 1e-9);
    EXPECT_NEAR(Find(kSnapVertex)->y, 20, 1e-9);
}

TEST_F(ObjectSnapTest, ConstructionLinesAndRaysSnapFarFromTheirBase)
{
    CTLXCurve& construction = *curves.AddNew();
    // The two points give just a base and a direction, since the line has no ends. The ordinary
    // line below crosses it at x = -1e5, far outside the stretch from 0 to 1.
    construction.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kConstructionLine);
    construction.SetVisible(true);
    Line(curves, -1e5, -5, -1e5, 5);
    EXPECT_NE(search.Search(curves, candidates, Query(-1e5 + 0.2, 0.3, kSnapNearest | kSnapIntersection, 0.5),
                            nullptr, settings),
              0);
    ASSERT_NE(Find(kSnapNearest), nullptr);
    EXPECT_NEAR(Find(kSnapNearest)->x, -1e5 + 0.2, 1e-6);
    EXPECT_NEAR(Find(kSnapNearest)->y, 0, 1e-9);
    ASSERT_NE(Find(kSnapIntersection), nullptr);
    EXPECT_NEAR(Find(kSnapIntersection)->x, -1e5, 1e-6);
    EXPECT_NEAR(Find(kSnapIntersection)->y, 0, 1e-9);

    // A ray up from (1e5, -3) crosses the construction line far from both bases.
    CTLXCurve& ray = *curves.AddNew();
    ray.SetLine(CPoint2D(1e5, -3), CPoint2D(1e5, 0), CTLXCurve::kRay);
    ray.SetVisible(true);
    // The earlier snaps must go, so that the count of 1 below stands for the ray's crossing alone.
    candidates.RemoveAll();
    // The last argument is the index of the entity to cross with the later ones. Index 0 is the
    // construction line, which meets the ray at (1e5, 0).
    EXPECT_EQ(search.SnapIntersections(curves, candidates, Query(1e5 + 0.2, 0.2, kSnapIntersection, 0.5), 0), 1);
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_NEAR(candidates.GetAt(0).x, 1e5, 1e-6);
    EXPECT_NEAR(candidates.GetAt(0).y, 0, 1e-9);
    // One up from (2e5, 0.3) would cross it behind its base.
    CTLXCurve& away = *curves.AddNew();
    away.SetLine(CPoint2D(2e5, 0.3), CPoint2D(2e5, 1), CTLXCurve::kRay);
    away.SetVisible(true);
    EXPECT_EQ(search.SnapIntersections(curves, candidates, Query(2e5 + 0.2, 0.2, kSnapIntersection, 0.5), 0), 0);
    candidates.RemoveAll();
    // The ray starts at y = -3 and goes up, so a cursor at y = -1e5 lies behind its base and gets
    // nothing. At y = 1e5 the cursor is ahead of it and snaps straight across to x = 1e5.
    EXPECT_EQ(SnapNearest(ray, Query(1e5 + 0.3, -1e5, kSnapNearest, 0.5), candidates, kSnapNearest), 0);
    EXPECT_EQ(CollectSnapPoints(ray, Query(1e5 + 0.3, 1e5, kSnapNearest, 0.5), candidates), 1);
    ASSERT_NE(Find(kSnapNearest), nullptr);
    EXPECT_NEAR(Find(kSnapNearest)->x, 1e5, 1e-6);
    EXPECT_NEAR(Find(kSnapNearest)->y, 1e5, 1e-6);
}

// Each entity under the cursor meets the later ones under it.
TEST_F(ObjectSnapTest, SearchGivesEachEntityItsNearestCrossingWithTheLaterOnes)
{
    CTLXCurve& first = Line(curves, -10, 0, 10, 0);
    CTLXCurve& second = Line(curves, 0.3, -10, 0.3, 10);
    Line(curves, -10.5, -10, 9.5, 10);  // y = x + 0.5
    // The first line meets the second at (0.3, 0) and the third at (-0.5, 0), and keeps the nearer
    // crossing. The second meets the third at (0.3, 0.8). The third has no later partner and adds
    // nothing, which makes two candidates from three crossings.
    search.Search(curves, candidates, Query(0, 0, kSnapIntersection, 1.0), nullptr, settings);
    ASSERT_EQ(candidates.GetCount(), 2);
    EXPECT_EQ(candidates.GetAt(0).entityId, first.GetId());
    EXPECT_NEAR(candidates.GetAt(0).x, 0.3, 1e-9);
    EXPECT_NEAR(candidates.GetAt(0).y, 0.0, 1e-9);
    EXPECT_EQ(candidates.GetAt(1).entityId, second.GetId());
    EXPECT_NEAR(candidates.GetAt(1).x, 0.3, 1e-9);
    EXPECT_NEAR(candidates.GetAt(1).y, 0.8, 1e-9);
}

// Crossing shapes of every kind pair: the snap lands on the curve library's
// intersection point nearest to the cursor.
TEST_F(ObjectSnapTest, IntersectionsOfEveryKindPairAreTheLibrarysPoints)
{
    using Make = std::function<CTLXCurve&(CTLXCurves&)>;
    struct Shape { const char* name; Make make; };
    const Shape shapes[] = {
        {"line", [](CTLXCurves& c) -> CTLXCurve& { return Line(c, -30, -1, 30, 1); }},
        {"arc", [](CTLXCurves& c) -> CTLXCurve& { return Arc(c, 0, -10, 10.5, 0, kPi); }},
        {"circle", [](CTLXCurves& c) -> CTLXCurve& { return Circle(c, 3, 2, 7); }},
        {"polyline", [](CTLXCurves& c) -> CTLXCurve& {
             CTLXCurve& e = *c.AddNew();
             // Each arc span has to begin where the polyline currently ends. With centre (-6, 6),
             // radius 6 and start angle pi that is (-12, 6), and with centre (6, -8) and radius 4
             // it is (2, -8).
             e.BeginPolyline(-12, 6);
             e.AppendArcSpan(-6, 6, 6, kPi, kPi, 1, false);  // down through (-6, 0)
             e.AppendVertex(2, -8);
             e.AppendArcSpan(6, -8, 4, kPi, kPi, -1, false);  // up through (6, -4)
             e.SetVisible(true);
             return e;
         }},
        {"spline", [](CTLXCurves& c) -> CTLXCurve& {
             CTLXCurve& e = *c.AddNew();
             CPointArray points;
             for (const CPoint2D& p : {CPoint2D(-9, -9), CPoint2D(-3, 9), CPoint2D(3, -9), CPoint2D(9, 9)})
                 points.Add(p);
             e.SetSplineFit(&points, 1, 3, 1, 3);
             e.SetVisible(true);
             return e;
         }},
        {"ellipse", [](CTLXCurves& c) -> CTLXCurve& { return Ellipse(c, 1, 0, 9, 4, 0.3); }},
    };
    // Runs through ordered pairs, so each two shapes meet in both orders, and either kind gets its
    // turn as the entity that owns the candidate.
    for (const Shape& a : shapes) {
        for (const Shape& b : shapes) {
            if (&a == &b)
                continue;
            // A collection of its own for each pair puts the first shape at index 0 with the
            // second as its single partner, so no other shape can add a crossing.
            CTLXCurves pair;
            CTLXCurve& first = a.make(pair);
            CTLXCurve& second = b.make(pair);
            CPointArray expected;
            first.Intersect(second, expected);
            // If the shapes did not cross, the loop below would not run and the pair would pass
            // without checking anything.
            ASSERT_GT(expected.GetSize(), 0) << a.name << " x " << b.name;
            for (int i = 0; i < expected.GetSize(); ++i) {
                const CPoint2D& p = *expected.GetAt(i);
                // A new candidate array and search for each crossing keep earlier candidates from
                // being counted or compared with the new one.
                CSnapCandidateArray found(clock, CSnapCandidateRules());
                CObjectSnapSearch snap(clock);
                const CSnapQuery query = Query(p.x + 0.01, p.y - 0.01, kSnapIntersection, 0.2);
                // The nearest crossing to the cursor, as the library gives it.
                CPoint2D nearest = p;
                // Another crossing may lie closer to the shifted cursor than the one it was
                // shifted from, so the expected point is chosen again by distance instead of
                // taking p.
                for (int k = 0; k < expected.GetSize(); ++k)
                    if (std::hypot(expected.GetAt(k)->x - query.cursor.x, expected.GetAt(k)->y - query.cursor.y) <
                        std::hypot(nearest.x - query.cursor.x, nearest.y - query.cursor.y))
                        nearest = *expected.GetAt(k);
                ASSERT_EQ(snap.SnapIntersections(pair, found, query, 0), 1) << a.name << " x " << b.name << " " << i;
                EXPECT_NEAR(found.GetAt(0).x, nearest.x, 1e-9) << a.name << " x " << b.name << " " << i;
                EXPECT_NEAR(found.GetAt(0).y, nearest.y, 1e-9) << a.name << " x " << b.name << " " << i;
                EXPECT_EQ(found.GetAt(0).entityId, first.GetId());
            }
        }
    }
}

TEST_F(ObjectSnapTest, ExtendedIntersectionOfTwoLinesBeyondBothEnds)
{
    CTLXCurve& first = Line(curves, 0, 0, 10, 0);
    CTLXCurve& second = Line(curves, 20, 5, 19, 15);
    second.SetSelected(true, 1);
    // The cursor is near the end (10, 0) of the first line, not near the crossing. The second
    // line, carried back from (20, 5) against its direction (-1, 10), reaches y = 0 at x = 20.5.
    const CSnapQuery query = Query(9.9, 0.05, kSnapExtendedIntersection, 0.2);
    ASSERT_EQ(search.SnapExtendedIntersections(curves, candidates, query, 0), 1);
    const CSnapCandidate& c = candidates.GetAt(0);
    EXPECT_EQ(c.type, kSnapExtendedIntersection);
    EXPECT_EQ(c.entityId, first.GetId());
    EXPECT_NEAR(c.x, 20.5, 1e-9);
    EXPECT_NEAR(c.y, 0.0, 1e-9);
    EXPECT_FALSE(c.extensions[0].isArc);
    // Each extension starts at the line end that faces the crossing: the end (10, 0) of the first
    // line and the start (20, 5) of the second.
    EXPECT_NEAR(c.extensions[0].origin.x, 10, 1e-12);
    EXPECT_NEAR(c.extensions[1].origin.x, 20, 1e-12);
    EXPECT_NEAR(c.extensions[1].origin.y, 5, 1e-12);

    // Just outside the plain extents: offered only with the enlargement.
    candidates.RemoveAll();
    // Together the two lines reach no further than x = 20, so the crossing at 20.5 is lost once
    // the extents are no longer enlarged.
    search.SetExtentsPercent(0);
    EXPECT_EQ(search.SnapExtendedIntersections(curves, candidates, query, 0), 0);
    EXPECT_EQ(candidates.GetCount(), 0);
}

TEST_F(ObjectSnapTest, HoveringMoreThan500MillisecondsAcquiresForParallel)
{
    Line(curves, 0, 0, 10, 10);
    // The curve being drawn is not part of the collection and is passed to the search separately.
    CTLXCurve drawing(-1);
    drawing.SetLine(CPoint2D(50, 0), CPoint2D(60, 0), CTLXCurve::kLine);
    const CSnapQuery query = Query(5, 5, kSnapParallel, 0.5);
    const int64_t start = clock.milliseconds;
    EXPECT_EQ(search.SnapParallel(curves, candidates, query, drawing), 0);  // hovering begins
    // Exactly 500 milliseconds is still too short, and one more acquires the line. The call before
    // this one is needed too, because it starts the measured time.
    clock.milliseconds = start + 500;
    EXPECT_EQ(search.SnapParallel(curves, candidates, query, drawing), 0);
    EXPECT_EQ(search.GetParallelAcquired(), -1);
    clock.milliseconds = start + 501;
    EXPECT_EQ(search.SnapParallel(curves, candidates, query, drawing), 1);
    // The acquired value is the index in the collection, so 0 is the first line, and -1 means that
    // nothing is acquired.
    EXPECT_EQ(search.GetParallelAcquired(), 0);
    ASSERT_NE(Find(kSnapParallel), nullptr);
    // For a parallel snap origin.x holds a direction angle, not a coordinate. The line from (0, 0)
    // to (10, 10) gives pi/4.
    EXPECT_NEAR(Find(kSnapParallel)->extensions[0].origin.x, kPi / 4, 1e-9);
    // Expiry counts in seconds and hovering in milliseconds. The manual clock keeps the two apart,
    // so moving the milliseconds has left the seconds unchanged.
    EXPECT_EQ(Find(kSnapParallel)->expiry, clock.seconds + 3600);
}

// (0, 50) down to the origin, along to (100, 0), up to (100, 100) and back
// to (60, 100): the polyline being drawn, more than two spans.
void DrawnPolyline(CTLXCurve& drawing)
{
    drawing.BeginPolyline(0, 50);
    for (const CPoint2D& p : {CPoint2D(0, 0), CPoint2D(100, 0), CPoint2D(100, 100), CPoint2D(60, 100)})
        drawing.AppendVertex(p.x, p.y);
}

// Hovered over, the polyline being drawn is acquired as entity -2: where its
// start goes on meets where its end goes on.
TEST_F(ObjectSnapTest, ThePolylineBeingDrawnMeetsItsOwnStartExtension)
{
    CTLXCurve drawing(-1);
    DrawnPolyline(drawing);
    const CSnapQuery query = Query(0, 30, kSnapExtension, 0.5);  // on its first span
    const int64_t start = clock.milliseconds;
    EXPECT_EQ(search.SnapExtension(curves, candidates, query, drawing), 0);
    clock.milliseconds = start + 501;
    ASSERT_EQ(search.SnapExtension(curves, candidates, query, drawing), 1);
    EXPECT_EQ(search.GetExtensionAcquired(), -2);
    const CSnapCandidate* c = Find(kSnapExtension);
    ASSERT_NE(c, nullptr);
    // The start goes on upwards from (0, 50) along x = 0, and the last span goes on to the left
    // from (60, 100) along y = 100. They meet at (0, 100).
    EXPECT_NEAR(c->x, 0, 1e-9);
    EXPECT_NEAR(c->y, 100, 1e-9);
    EXPECT_NEAR(c->extensions[0].origin.x, 60, 1e-9);  // leaves from its end
    EXPECT_NEAR(c->extensions[1].origin.y, 50, 1e-9);  // and from its start

    // Two spans are not enough to take part.
    CObjectSnapSearch fresh(clock);
    CTLXCurve shorter(-1);
    shorter.BeginPolyline(0, 50);
    shorter.AppendVertex(0, 0);
    shorter.AppendVertex(100, 0);
    fresh.SnapExtension(curves, candidates, query, shorter);
    // The hover starts with the first call on the new search, so the wait is added to the current
    // time rather than counted from the earlier start.
    clock.milliseconds += 501;
    fresh.SnapExtension(curves, candidates, query, shorter);
    EXPECT_EQ(fresh.GetExtensionAcquired(), -1);
}

TEST_F(ObjectSnapTest, ThePolylineBeingDrawnGivesAParallelDirection)
{
    CTLXCurve drawing(-1);
    DrawnPolyline(drawing);
    const CSnapQuery query = Query(50, 0.2, kSnapParallel, 0.5);  // over its second span
    const int64_t start = clock.milliseconds;
    EXPECT_EQ(search.SnapParallel(curves, candidates, query, drawing), 0);
    clock.milliseconds = start + 501;
    EXPECT_EQ(search.SnapParallel(curves, candidates, query, drawing), 1);
    EXPECT_EQ(search.GetParallelAcquired(), -2);
    ASSERT_NE(Find(kSnapParallel), nullptr);
    // The sine is 0 for an angle of 0 as well as pi, so the check accepts the span's direction
    // either way round.
    EXPECT_NEAR(std::sin(Find(kSnapParallel)->extensions[0].origin.x), 0.0, 1e-9);  // along x
}

TEST_F(ObjectSnapTest, ApertureGrowsWithControlOnlyForExtendedIntersections)
{
    struct Keys : IKeyState {
        bool control = false;
        bool IsShiftDown() const override { return false; }
        bool IsControlDown() const override { return control; }
    } keys;
    CViewTransform view;
    view.scaleX = 2.0;
    CDrawingOptions options;
    options.m_AperturSizePixel = 10;
    options.m_MagnifyFactor = 3;
    // The aperture in pixels is divided by the view scale: 10 / 2 = 5 drawing units. Holding
    // control multiplies that by the magnify factor 3 to give 15, but just for the extended
    // intersection, while an end point query stays at 5.
    EXPECT_DOUBLE_EQ(SnapSearchDistance(view, options, keys, kSnapExtendedIntersection), 5.0);
    keys.control = true;
    EXPECT_DOUBLE_EQ(SnapSearchDistance(view, options, keys, kSnapEndPoint), 5.0);
    EXPECT_DOUBLE_EQ(SnapSearchDistance(view, options, keys, kSnapExtendedIntersection), 15.0);
}

} // namespace
