/*
 * Checks the line and arc element CLineArc, the chains and chain lists built from it, and its
 * exchange with CTLXCurve entities. The first tests build elements directly through Segment and
 * Arc and compare them with points and directions worked out by hand. The EntitySegments tests
 * share one polyline of line, half circle and line, which they take apart into elements, walk by
 * distance and build up again. The last test makes an arc from three points and turns it into an
 * entity.
 */
#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include "CurveTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

// Sets only the end points and leaves m_arc as the constructor left it, which has to mean a
// straight line. The midpoint is not set here.
CLineArc Segment(double x1, double y1, double x2, double y2)
{
    CLineArc s;
    s.m_startX = x1;
    s.m_startY = y1;
    s.m_endX = x2;
    s.m_endY = y2;
    return s;
}

// Fills in both descriptions that an arc element carries, centre with angles and explicit end
// points, so that they agree. Angles are radians and the sign of sweep gives the direction: Arc(1,
// 1, 2, 0, -pi/2) runs clockwise from (3, 1) to (1, -1).
CLineArc Arc(double cx, double cy, double r, double start, double sweep)
{
    CLineArc s;
    s.m_arc = 1;
    s.m_centreX = cx;
    s.m_centreY = cy;
    s.m_radius = r;
    s.m_startAngle = start;
    s.m_sweep = sweep;
    s.m_startX = cx + r * std::cos(start);
    s.m_startY = cy + r * std::sin(start);
    s.m_endX = cx + r * std::cos(start + sweep);
    s.m_endY = cy + r * std::sin(start + sweep);
    return s;
}

// Angles compared as directions, so that pi and -pi agree.
void ExpectSameDirection(double a, double b, const std::string& what)
{
    EXPECT_NEAR(std::cos(a), std::cos(b), 1e-9) << what;
    EXPECT_NEAR(std::sin(a), std::sin(b), 1e-9) << what;
}

} // namespace

// The distance runs along the element from its start. On the clockwise arc of radius 2, pi/2 units
// are pi/4 radians, so the point lies at angle -pi/4: (1 + sqrt 2, 1 - sqrt 2). A segment accepts
// a negative distance, -5 on (0, 0)-(3, 4) giving (-3, -4), while an arc refuses one that is 1e-6
// past its length of pi. A segment of 1e-8 is refused even at distance 0.
TEST(LineArcElement, PointAtDistanceOnSegmentsAndArcs)
{
    const double r2 = std::sqrt(2.0);
    struct Case
    {
        std::string name;
        CLineArc element;
        double distance;
        int result;
        double x, y;
    } cases[] = {
        {"clockwise arc, half way", Arc(1, 1, 2, 0, -kPi / 2), kPi / 2, 1, 1 + r2, 1 - r2},
        {"clockwise arc, at its end", Arc(1, 1, 2, 0, -kPi / 2), kPi, 1, 1, -1},
        {"counter-clockwise arc", Arc(0, 0, 1, kPi / 2, kPi), kPi / 2, 1, -1, 0},
        {"beyond the arc", Arc(1, 1, 2, 0, -kPi / 2), kPi + 1e-6, 0, 0, 0},
        {"segment", Segment(0, 0, 3, 4), 2.5, 1, 1.5, 2},
        {"before the segment's start", Segment(0, 0, 3, 4), -5, 1, -3, -4},
        {"segment of 1e-8", Segment(0, 0, 1e-8, 0), 0.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double x = 0.0, y = 0.0;
        EXPECT_EQ(c.element.PointAtDistance(c.distance, x, y), c.result) << c.name;
        if (c.result) {
            EXPECT_NEAR(x, c.x, 1e-12) << c.name;
            EXPECT_NEAR(y, c.y, 1e-12) << c.name;
        }
    }
    EXPECT_DOUBLE_EQ(Arc(1, 1, 2, 0, -kPi / 2).GetLength(), kPi);
    EXPECT_DOUBLE_EQ(Segment(0, 0, 3, 4).GetLength(), 5.0);
}

// An arc's direction is its tangent: the radius angle plus pi/2 when counter-clockwise, minus pi/2
// when clockwise. The clockwise quarter ends at radius angle -pi/2, so its tangent is -pi, which
// has to match the listed pi. The tiny arc is only 0.005 long but must still give its tangent and
// not its chord, which is 0.025 radians off at both ends.
TEST(LineArcElement, DirectionsAtBothEnds)
{
    struct Case
    {
        std::string name;
        CLineArc element;
        double start, end;
    } cases[] = {
        {"segment", Segment(0, 0, -1, 1), 3 * kPi / 4, 3 * kPi / 4},
        {"counter-clockwise quarter from 0", Arc(0, 0, 5, 0, kPi / 2), kPi / 2, kPi},
        {"clockwise quarter from 0", Arc(0, 0, 5, 0, -kPi / 2), -kPi / 2, kPi},
        {"tiny arc keeps its tangent", Arc(0, 0, 0.1, 0, 0.05), kPi / 2, kPi / 2 + 0.05},
    };
    for (const Case& c : cases) {
        ExpectSameDirection(c.element.GetStartAngle(), c.start, c.name + " start");
        ExpectSameDirection(c.element.GetEndAngle(), c.end, c.name + " end");
    }
}

TEST(LineArcElement, MidpointOfArcClearsTag)
{
    CLineArc arc = Arc(2, 3, 4, 0, kPi);
    // A nonzero tag shows that UpdateMidpoint resets it. The midpoint lies on the curve, not on
    // the chord: half the sweep is pi/2, so it is (2, 3 + 4).
    arc.m_tag = 7;
    arc.UpdateMidpoint();
    EXPECT_NEAR(arc.m_midX, 2.0, 1e-12);
    EXPECT_NEAR(arc.m_midY, 7.0, 1e-12);
    EXPECT_EQ(arc.m_tag, 0);
    CLineArc segment = Segment(0, 0, 4, 2);
    segment.UpdateMidpoint();
    EXPECT_DOUBLE_EQ(segment.m_midX, 2.0);
    EXPECT_DOUBLE_EQ(segment.m_midY, 1.0);
}

// A lone full circle does not count as closed, though it ends where it starts. The loop's arc ends
// at y = 5 * sin(pi), a hair off zero in floating point, so the ends have to be compared with a
// tolerance; 2e-7 in x is already too much.
TEST(LineArcChain, ClosedNeedsTwoElementsMeetingWithin1e7)
{
    CLineArcArray single;
    single.Add(Arc(0, 0, 1, 0, 2 * kPi));
    EXPECT_EQ(single.IsClosed(), 0);

    CLineArcArray loop;
    loop.Add(Segment(0, 0, 10, 0));
    loop.Add(Arc(5, 0, 5, 0, kPi));
    EXPECT_EQ(loop.IsClosed(), 1);
    // GetAt hands out the stored element itself, so this edit changes the chain.
    loop.GetAt(1)->m_endX += 2e-7;
    EXPECT_EQ(loop.IsClosed(), 0);
}

TEST(LineArcChain, InsertAtKeepsCopies)
{
    CLineArcArray chain;
    CLineArc a = Segment(0, 0, 1, 0);
    chain.Add(a);
    chain.InsertAt(0, Segment(-1, 0, 0, 0));
    a.m_endX = 99;
    ASSERT_EQ(chain.GetSize(), 2);
    EXPECT_DOUBLE_EQ(chain.GetAt(0)->m_startX, -1.0);
    EXPECT_DOUBLE_EQ(chain.GetAt(1)->m_endX, 1.0);
}

// The nearest element end is wanted, not the nearest point along an element: (9, 1) gives (10, 0)
// although (9, 0) is closer. Element -1 stands for the start of an open chain, which is no
// element's end. On an empty list the call returns false and leaves the outputs alone, which the
// 42s show.
TEST(LineArcChainList, FindNearestPicksChainAndElement)
{
    CLineArcArrayList list;
    int chain = 42, element = 42;
    double x = 42, y = 42;
    EXPECT_FALSE(list.FindNearest(0, 0, chain, element, x, y));
    EXPECT_EQ(chain, 42);
    EXPECT_EQ(element, 42);
    EXPECT_EQ(x, 42);

    CLineArcArray* open = list.AddNew();
    open->Add(Segment(0, 0, 10, 0));
    open->Add(Segment(10, 0, 10, 10));
    CLineArcArray* square = list.AddNew();
    square->Add(Segment(20, 0, 30, 0));
    square->Add(Segment(30, 0, 30, 10));
    square->Add(Segment(30, 10, 20, 10));
    square->Add(Segment(20, 10, 20, 0));

    struct Case
    {
        std::string name;
        double px, py;
        int chain, element;
        double x, y;
    } cases[] = {
        {"start of an open chain", -1, 0.5, 0, -1, 0, 0},
        {"end of an element", 9, 1, 0, 0, 10, 0},
        {"last end of the open chain", 11, 11, 0, 1, 10, 10},
        {"far corner of the closed chain", 31, 11, 1, 1, 30, 10},
        // The start of a closed chain is its last element's end.
        {"start of the closed chain", 19, -1, 1, 3, 20, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(list.FindNearest(c.px, c.py, chain, element, x, y)) << c.name;
        EXPECT_EQ(chain, c.chain) << c.name;
        EXPECT_EQ(element, c.element) << c.name;
        EXPECT_DOUBLE_EQ(x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(y, c.y) << c.name;
    }
}

// --- Entity spans as segments ------------------------------------------------------------

class EntitySegments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // (0, 0) -> (10, 0), a counter-clockwise half circle about (10, 5) to
        // (10, 10), then back to (0, 10).
        m_curve.BeginPolyline(0, 0);
        m_curve.AppendVertex(10, 0);
        m_curve.AppendArcSpan(10, 5, 5, -kPi / 2, kPi, 1, false);
        m_curve.AppendVertex(0, 10);
    }

    CTLXCurve m_curve{1, kTestTolerance};
};

TEST_F(EntitySegments, ListGivesOneSegmentPerSpan)
{
    CLineArcArray list;
    list.Add(Segment(1, 2, 3, 4));  // emptied first
    ASSERT_EQ(m_curve.GetSegmentList(list, true), 3);
    // These references point into the list, so it must not be refilled while they are in use.
    const CLineArc& first = *list.GetAt(0);
    const CLineArc& arc = *list.GetAt(1);
    EXPECT_FALSE(first.IsArc());
    EXPECT_DOUBLE_EQ(first.m_startX, 0.0);
    EXPECT_DOUBLE_EQ(first.m_endX, 10.0);
    EXPECT_DOUBLE_EQ(first.m_midX, 5.0);
    ASSERT_TRUE(arc.IsArc());
    EXPECT_NEAR(arc.m_centreX, 10.0, 1e-9);
    EXPECT_NEAR(arc.m_centreY, 5.0, 1e-9);
    EXPECT_NEAR(arc.m_radius, 5.0, 1e-9);
    EXPECT_NEAR(arc.m_sweep, kPi, 1e-9);
    EXPECT_EQ(arc.GetDirection(), 1);
    EXPECT_NEAR(arc.m_startX, 10.0, 1e-9);
    EXPECT_NEAR(arc.m_startY, 0.0, 1e-9);
    EXPECT_NEAR(arc.m_midX, 15.0, 1e-9);
    EXPECT_NEAR(arc.m_midY, 5.0, 1e-9);
    EXPECT_NEAR(list.GetAt(2)->m_startY, 10.0, 1e-9);
}

TEST_F(EntitySegments, SegmentIndexIsChecked)
{
    CLineArc segment;
    EXPECT_EQ(m_curve.GetSegment(segment, 0, false), 1);
    EXPECT_DOUBLE_EQ(segment.m_startX, 0.0);
    EXPECT_DOUBLE_EQ(segment.m_startY, 0.0);
    EXPECT_EQ(m_curve.GetSegment(segment, 3, false), 0);
    EXPECT_EQ(m_curve.GetSegment(segment, -1, false), 0);

    CTLXCurve line(2, kTestTolerance);
    line.SetLine(CPoint2D(1, 1), CPoint2D(4, 5), CTLXCurve::kLine);
    CLineArcArray list;
    ASSERT_EQ(line.GetSegmentList(list, false), 1);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetLength(), 5.0);

    CTLXCurve empty(3, kTestTolerance);
    EXPECT_EQ(empty.GetSegment(segment, 0, false), 0);
    EXPECT_EQ(empty.GetSegmentList(list, false), 0);
    // The list still held the line's one segment, so the call that finds nothing must also empty
    // it.
    EXPECT_EQ(list.GetSize(), 0);
}

TEST_F(EntitySegments, WalkedByDistanceAcrossTheArc)
{
    // Two straight spans of 10 and a half circle of radius 5, about 35.708 in all. A quarter into
    // the arc is angle -pi/4 about (10, 5), with the tangent pi/2 further on at pi/4. At 0.005
    // short of the end the expected x is 0 and not 0.005, because a point that near is moved onto
    // the end.
    const double total = 20.0 + 5.0 * kPi;
    struct Case
    {
        std::string name;
        double distance;
        int result;
        double x, y, angle;
    } cases[] = {
        {"start", 0.0, 1, 0, 0, 0},
        {"on the first span", 5.0, 1, 5, 0, 0},
        {"a quarter into the arc", 10.0 + 5.0 * kPi / 4, 1, 10 + 5 * std::sqrt(0.5),
         5 - 5 * std::sqrt(0.5), kPi / 4},
        {"top of the arc's bulge", 10.0 + 5.0 * kPi / 2, 1, 15, 5, kPi / 2},
        {"on the last span", 10.0 + 5.0 * kPi + 4.0, 1, 6, 10, kPi},
        {"within the tolerance of the end", total - 0.005, 1, 0, 10, kPi},
        {"beyond the end", total + 1.0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double x = -1, y = -1, angle = -1;
        EXPECT_EQ(m_curve.PointAtDistance(c.distance, x, y, angle), c.result) << c.name;
        if (!c.result)
            continue;
        EXPECT_NEAR(x, c.x, 1e-6) << c.name;
        EXPECT_NEAR(y, c.y, 1e-6) << c.name;
        ExpectSameDirection(angle, c.angle, c.name);
    }
}

TEST_F(EntitySegments, PolylineRebuiltFromItsSegments)
{
    CLineArcArray list;
    ASSERT_EQ(m_curve.GetSegmentList(list, false), 3);
    CTLXCurve copy(2, kTestTolerance);
    // The start has to be given first; after that each element adds one span, so three elements
    // come back as three.
    copy.BeginPolyline(list.GetAt(0)->m_startX, list.GetAt(0)->m_startY);
    for (int i = 0; i < list.GetSize(); ++i)
        copy.AppendSegment(*list.GetAt(i));
    EXPECT_NEAR(copy.GetLength(), m_curve.GetLength(), 1e-9);
    CLineArcArray again;
    ASSERT_EQ(copy.GetSegmentList(again, false), 3);
    EXPECT_TRUE(again.GetAt(1)->IsArc());
    EXPECT_NEAR(again.GetAt(2)->m_endX, 0.0, 1e-9);
    EXPECT_NEAR(again.GetAt(2)->m_endY, 10.0, 1e-9);
}

// The points (1, 0), (0, 1), (-1, 0) go counter-clockwise, so the sweep is +pi and not -pi. Three
// points in one line have no circle and are refused. End 1 of the entity is the arc's far end.
TEST(ArcSegments, FromThreePointsAndBackToARecord)
{
    CLineArc arc;
    ASSERT_EQ(ArcSegmentFrom3Points(arc, CPoint2D(1, 0), CPoint2D(0, 1), CPoint2D(-1, 0)), 1);
    EXPECT_NEAR(arc.m_centreX, 0.0, 1e-9);
    EXPECT_NEAR(arc.m_centreY, 0.0, 1e-9);
    EXPECT_NEAR(arc.m_radius, 1.0, 1e-9);
    EXPECT_NEAR(arc.m_sweep, kPi, 1e-9);

    CLineArc none;
    EXPECT_EQ(ArcSegmentFrom3Points(none, CPoint2D(0, 0), CPoint2D(1, 1), CPoint2D(2, 2)), 0);

    CTLXCurve entity(1, kTestTolerance);
    entity.SetArcRecordFromSegment(arc);
    ASSERT_NE(entity.GetGeometry(1), nullptr);
    EXPECT_TRUE(entity.IsGeometryChanged());
    double x = 0, y = 0;
    ASSERT_EQ(entity.GetEndPoint(1, x, y), 1);
    EXPECT_NEAR(x, -1.0, 1e-9);
    EXPECT_NEAR(y, 0.0, 1e-9);
}
