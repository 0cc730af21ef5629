// The points the CAM display marks: start points and direction markers.

#include "drawing/entities/CamMarkerPoints.h"

#include "EntityShapes.h"

#include "drawing/entities/TLXCurve.h"

#include "core/PointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// One shape and the start points expected from it, in order; an empty list means that the kind has
// none.
struct StartCase
{
    const char* name;
    std::function<void(CTLXCurve&)> make;
    std::vector<CPoint2D> starts;
};

// Gives the tag expected on a marker: the direction angle in thousandths of a radian, cut towards
// zero. Straight up, (0, 1), is 1570 and straight left, (-1, 0), is 3141.
int Tag(double tx, double ty)
{
    return int32_t(1000.0 * std::atan2(ty, tx));
}

}  // namespace

TEST(CamMarkerPoints, StartPointsOfEachKind)
{
    // An arc starts at its start angle: radius 5 at angle 0 gives (5, 0). A circle counts as
    // starting at angle 0, so centre (2, 3) with radius 4 gives (6, 3). A region lists its
    // outline's start before that of its hole.
    const std::vector<StartCase> cases = {
        {"line", [](CTLXCurve& e) { e.SetLine(CPoint2D(1, 2), CPoint2D(9, 2), CTLXCurve::kLine); }, {{1, 2}}},
        {"arc", [](CTLXCurve& e) { e.SetArc(CPoint2D(0, 0), 5, 0.0, 1.0, 1); }, {{5, 0}}},
        {"polyline", [](CTLXCurve& e) { shapes::Polyline(e, {{3, 4}, {8, 4}, {8, 9}}); }, {{3, 4}}},
        {"circle", [](CTLXCurve& e) { e.SetCircle(2, 3, 4); }, {{6, 3}}},
        {"region with a hole",
         [](CTLXCurve& e) {
             CTLXCurve outline(-1), hole(-1);
             shapes::Rectangle(outline, 0, 0, 10, 10);
             shapes::Rectangle(hole, 2, 2, 4, 4);
             shapes::Region(e, outline, {&hole});
         },
         {{0, 0}, {2, 2}}},
        {"point", [](CTLXCurve& e) { e.SetPoint(CTLXCurve::PointRecord{}); }, {}},
    };
    for (const StartCase& c : cases) {
        CTLXCurve entity(1);
        c.make(entity);
        CPointArray starts;
        CollectCamStartPoints(entity, starts);
        ASSERT_EQ(starts.GetSize(), int(c.starts.size())) << c.name;
        for (int i = 0; i < starts.GetSize(); ++i) {
            EXPECT_NEAR(starts.GetAt(i)->x, c.starts[size_t(i)].x, 1e-9) << c.name;
            EXPECT_NEAR(starts.GetAt(i)->y, c.starts[size_t(i)].y, 1e-9) << c.name;
        }
    }
}

// One marker per 40 mm of a line, at least one, evenly spaced; the unit
// factor turns drawing units into millimetres.
TEST(CamMarkerPoints, LinesGetOneMarkerPer40Millimetres)
{
    CTLXCurve line(1);
    line.SetLine(CPoint2D(0, 0), CPoint2D(0, 100), CTLXCurve::kLine);
    CPointArray markers;
    AddDirectionMarkers(line.GetGeometry(1), 1.0, markers);
    // 100 / 40 = 2.5 is cut to 2 markers. The line is split into two parts of 50 and each marker
    // sits in the middle of its part, at 25 and 75.
    ASSERT_EQ(markers.GetSize(), 2);
    EXPECT_DOUBLE_EQ(markers.GetAt(0)->y, 25.0);
    EXPECT_DOUBLE_EQ(markers.GetAt(1)->y, 75.0);
    EXPECT_EQ(markers.GetAt(0)->tag, Tag(0, 1));

    CPointArray inCentimetres;
    AddDirectionMarkers(line.GetGeometry(1), 10.0, inCentimetres);
    // With a factor of 10 the same line is 1000 mm long, and 1000 / 40 = 25.
    EXPECT_EQ(inCentimetres.GetSize(), 25);

    CTLXCurve shortLine(2);
    shortLine.SetLine(CPoint2D(0, 0), CPoint2D(-10, 0), CTLXCurve::kLine);
    CPointArray one;
    AddDirectionMarkers(shortLine.GetGeometry(1), 1.0, one);
    // 10 / 40 would give no marker, so the count is raised to one, placed at the middle of the
    // line.
    ASSERT_EQ(one.GetSize(), 1);
    EXPECT_DOUBLE_EQ(one.GetAt(0)->x, -5.0);
    EXPECT_EQ(one.GetAt(0)->tag, Tag(-1, 0));
}

// Short polylines are marked in the middle of each span, long ones at the
// seven inner eighths of their spans; other records get none.
TEST(CamMarkerPoints, PolylinesAreMarkedBySpans)
{
    CTLXCurve threeSpans(1);
    shapes::Polyline(threeSpans, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    CPointArray markers;
    AddDirectionMarkers(threeSpans.GetGeometry(1), 1.0, markers);
    ASSERT_EQ(markers.GetSize(), 3);
    // The second span runs from (10, 0) up to (10, 10), so its marker is at (10, 5) and its tag
    // points straight up.
    EXPECT_NEAR(markers.GetAt(1)->x, 10.0, 1e-9);
    EXPECT_NEAR(markers.GetAt(1)->y, 5.0, 1e-9);
    EXPECT_EQ(markers.GetAt(1)->tag, Tag(0, 1));

    CTLXCurve sixteenSpans(2);
    std::vector<CPoint2D> points;
    for (int i = 0; i <= 16; ++i)
        points.emplace_back(i * 5.0, 0.0);
    shapes::Polyline(sixteenSpans, points);
    CPointArray eighths;
    AddDirectionMarkers(sixteenSpans.GetGeometry(1), 1.0, eighths);
    // Sixteen spans of 5 make an eighth two spans, or 10 units. The markers stand at 10, 20 and so
    // on to 70; the two ends get none.
    ASSERT_EQ(eighths.GetSize(), 7);
    EXPECT_NEAR(eighths.GetAt(0)->x, 10.0, 1e-9);
    EXPECT_NEAR(eighths.GetAt(6)->x, 70.0, 1e-9);

    CTLXCurve circle(3);
    circle.SetCircle(0, 0, 5);
    CPointArray none;
    AddDirectionMarkers(circle.GetGeometry(1), 1.0, none);
    // Null geometry is accepted and adds nothing.
    AddDirectionMarkers(nullptr, 1.0, none);
    EXPECT_TRUE(none.IsEmpty());
}

// The entity's cache is filled once, with its holes' markers after the
// outline's; a kind without a start point gets none.
TEST(CamMarkerPoints, TheMarkerCacheIsFilledOnce)
{
    CTLXCurve region(1);
    CTLXCurve outline(-1), hole(-1);
    shapes::Rectangle(outline, 0, 0, 10, 10);
    shapes::Rectangle(hole, 2, 2, 4, 4);
    shapes::Region(region, outline, {&hole});
    const CTLXCurve& shown = region;
    UpdateDirectionMarkers(shown, 1.0);
    // Four sides of the outline and four of the hole make 8 markers. Index 4 is the first of the
    // hole, the middle of its side from (2, 2) to (4, 2), hence (3, 2).
    ASSERT_EQ(shown.GetMarkerPoints().GetSize(), 8);
    EXPECT_NEAR(shown.GetMarkerPoints().GetAt(4)->x, 3.0, 1e-9);
    EXPECT_NEAR(shown.GetMarkerPoints().GetAt(4)->y, 2.0, 1e-9);
    // The cache is already filled, so this call leaves it alone even with another unit factor;
    // markers added a second time would make 16.
    UpdateDirectionMarkers(shown, 10.0);
    EXPECT_EQ(shown.GetMarkerPoints().GetSize(), 8);

    // A circle gets no direction markers, although CollectCamStartPoints does give it a start
    // point.
    CTLXCurve circle(2);
    circle.SetCircle(0, 0, 5);
    UpdateDirectionMarkers(circle, 1.0);
    EXPECT_TRUE(circle.GetMarkerPoints().IsEmpty());
}
