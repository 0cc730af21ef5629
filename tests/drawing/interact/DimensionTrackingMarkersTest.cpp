/*
 * Checks which tracking lines and circles a dimension, leader or framed text adds for one of its
 * grips, either while the grip is dragged or once it is acquired. A table row holds a builder from
 * the shared shapes, a grip index and a check; the loop builds the entity in a fresh collection,
 * asks for the markers and hands both to the check. HasLine and HasCircle look markers up by
 * geometry, so a check depends neither on their order nor on where a line marker ends. A separate
 * test does the same for the side handle of a print area.
 */
#include "drawing/interact/EntityTrackingMarkers.h"

#include "drawing/interact/EntityGrips.h"
#include "drawing/interact/TrackingMarker.h"

#include "DimensionShapes.h"

#include "drawing/entities/TextMetrics.h"

#include "core/PointArray.h"
#include "core/SnapSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using namespace dims;

constexpr double kPi = std::numbers::pi;

// A line marker of the kind (any kind for kAny) through the point along the
// angle (either way). Equal lines are held once, whatever their kind.
constexpr int32_t kAny = -1;

// Compares carrier lines, not end points: a marker matches when the point lies on its endless line
// and the directions agree up to a half turn. A marker whose two points coincide gives 0 / 0, and
// since comparisons with NaN are false it doesn't match.
bool HasLine(const CTrackingMarkerArray& markers, int32_t kind, const CPoint2D& through, double angle)
{
    for (int i = 0; i < markers.GetCount(); ++i) {
        const CTrackingMarker& m = markers.GetAt(i);
        if (m.shape != CTrackingMarker::kLine || (kind != kAny && m.kind != kind))
            continue;
        const double dx = m.second.x - m.first.x, dy = m.second.y - m.first.y;
        const double length = std::hypot(dx, dy);
        // The cross product over the length is the signed distance of the point from the line. For
        // a marker from (0, 0) to (10, 10) and the point (5, 5) it is (10 * 5 - 10 * 5) / 14.14 =
        // 0.
        const double across = (dx * (through.y - m.first.y) - dy * (through.x - m.first.x)) / length;
        // Over the length this is the sine of the angle between marker and wanted direction, which
        // is zero for both 0 and 180 degrees, so swapping the marker's ends makes no difference.
        const double turn = dx * std::sin(angle) - dy * std::cos(angle);
        if (std::fabs(across) < 1e-6 && std::fabs(turn) / length < 1e-9)
            return true;
    }
    return false;
}

// Matches centre and radius but not the kind, so a row can't tell through it which kind of circle
// was added.
bool HasCircle(const CTrackingMarkerArray& markers, const CPoint2D& centre, double radius)
{
    for (int i = 0; i < markers.GetCount(); ++i) {
        const CTrackingMarker& m = markers.GetAt(i);
        if (m.shape == CTrackingMarker::kCircleShape && std::hypot(m.first.x - centre.x, m.first.y - centre.y) < 1e-9 &&
            std::fabs(m.radius - radius) < 1e-9)
            return true;
    }
    return false;
}

constexpr int32_t kTangent = CTrackingMarker::kTangent;
constexpr int32_t kPerpendicular = CTrackingMarker::kPerpendicular;
constexpr int32_t kOrtho = CTrackingMarker::kOrtho;

// One row of the table. The check also gets the entity, so that values worked out while building,
// such as a text point, can be read back instead of being repeated as numbers.
struct MarkerCase
{
    const char* name;
    std::function<void(CTLXCurve&)> make;
    int grip;
    // Chooses the function under test: AddAcquiredTrackingMarkers when true,
    // AddGripTrackingMarkers when false.
    bool acquired;
    std::function<void(CTLXCurve&, const CTrackingMarkerArray&)> check;
    // Rows that leave this out run with ortho on; those that expect lines without the flag, or
    // fewer lines, end with an explicit false.
    bool ortho = true;  // the view's ortho flag
};

class DimensionTrackingMarkers : public ::testing::Test
{
protected:
    // Runs before each test body, and so before a shape is built, which gives all of them the same
    // text measurer setting.
    void SetUp() override { SetTextMeasurer(nullptr); }
};

TEST_F(DimensionTrackingMarkers, DraggedAndAcquiredGripsOfEveryDimensionKind)
{
    const MarkerCase cases[] = {
        {"linear definition point", MakeLinear, 0, false,
         [](CTLXCurve&, const CTrackingMarkerArray& m) {
             // The measured points (0, 0) and (10, 0) share one line at angle 0, and each has its
             // own perpendicular.
             EXPECT_TRUE(HasLine(m, kTangent, {0, 0}, 0));
             EXPECT_TRUE(HasLine(m, kPerpendicular, {10, 0}, kPi / 2));
             EXPECT_TRUE(HasLine(m, kPerpendicular, {0, 0}, kPi / 2));
         }},
        {"linear text", MakeLinear, 4, false,
         [](CTLXCurve& e, const CTrackingMarkerArray& m) {
             const CPoint2D& text = e.GetLinearDimData()->m_textPoint;
             EXPECT_TRUE(HasLine(m, kPerpendicular, text, kPi / 2));
             EXPECT_TRUE(HasLine(m, kTangent, text, 0));
         }},
        {"linear line grip adds nothing", MakeLinear, 2, false,
         [](CTLXCurve&, const CTrackingMarkerArray& m) { EXPECT_EQ(m.GetCount(), 0); }},
        {"linear acquired text handle", MakeLinear, 0, true,
         [](CTLXCurve& e, const CTrackingMarkerArray& m) {
             EXPECT_TRUE(HasLine(m, kTangent, e.GetLinearDimData()->m_textPoint, 0));
         }},
        {"arc length measured ends", MakeArcLength, 1, false,
         [](CTLXCurve&, const CTrackingMarkerArray& m) {
             // For an arc the tangent kind runs along the radius: through (10, 0) at angle 0 and
             // through (0, 10) at 90 degrees, both passing through the centre. The perpendicular
             // at (10, 0) is the one that touches the arc.
             EXPECT_TRUE(HasLine(m, kTangent, {10, 0}, 0));
             EXPECT_TRUE(HasLine(m, kPerpendicular, {10, 0}, kPi / 2));
             EXPECT_TRUE(HasLine(m, kTangent, {0, 10}, kPi / 2));
         }},
        {"arc length third point", MakeArcLength, 4, false,
         [](CTLXCurve&, const CTrackingMarkerArray& m) {
             // A failed ASSERT inside a lambda leaves the lambda alone, so the loop still goes on
             // to the next row.
             ASSERT_EQ(m.GetCount(), 1);
             // pi / 6 is a third of the quarter arc, counted from its start at angle 0.
             EXPECT_TRUE(HasLine(m, kTangent, {0, 0}, kPi / 6));
         }},
        {"arc length text", MakeArcLength, 5, false,
         [](CTLXCurve& e, const CTrackingMarkerArray& m) {
             EXPECT_TRUE(HasCircle(m, {0, 0}, e.GetKindDataAs<CDimArcLengthData>()->m_dimArcRadius));
         }},
        {"arc length acquired centre", MakeArcLength, 1, true,
         [](CTLXCurve&, const CTrackingMarkerArray& m) {
             EXPECT_TRUE(HasLine(m, kTangent, {0, 0}, 0));
             // The arc's ends are a right angle apart, so the line along one is also the
             // perpendicular to the other. Equal lines are held once, and the kind that is kept is
             // left open here.
             EXPECT_TRUE(HasLine(m, kAny, {0, 0}, kPi / 2));
         }},
        {"ordinate points always get ortho lines", MakeOrdinate, 0, false,
         [](CTLXCurve&, const CTrackingMarkerArray& m) {
             // This row passes ortho as false, so these lines show that an ordinate dimension gets
             // them whatever the flag says.
             EXPECT_TRUE(HasLine(m, kOrtho, {30, 10}, 0));
             EXPECT_TRUE(HasLine(m, kOrtho, {30, 40}, 0));
         },
         false},
        {"ordinate acquired datum", MakeOrdinate, 1, true,
         [](CTLXCurve&, const CTrackingMarkerArray& m) { EXPECT_TRUE(HasLine(m, kOrtho, {0, 0}, 0)); }, false},
        {"arc length line ends with the ortho flag", MakeArcLength, 2, false,
         [](CTLXCurve& e, const CTrackingMarkerArray& m) {
             EXPECT_EQ(m.GetCount(), 4);  // a tangent and a new ortho line at each end
             EXPECT_TRUE(HasLine(m, kOrtho, e.GetArcLengthDimLineStart(), kPi / 2));
         }},
        {"arc length line ends without it", MakeArcLength, 2, false,
         [](CTLXCurve&, const CTrackingMarkerArray& m) { EXPECT_EQ(m.GetCount(), 2); }, false},
        {"angular line end", MakeAngular, 0, false,
         [](CTLXCurve& e, const CTrackingMarkerArray& m) {
             const CPoint2D first = e.GetAngularDimFirstPoint();
             // The vertex is the origin, so the distance of the first point from (0, 0) is the
             // radius of the dimension arc.
             EXPECT_TRUE(HasCircle(m, {0, 0}, std::hypot(first.x, first.y)));
             EXPECT_TRUE(HasLine(m, kTangent, {0, 0}, 0));
             EXPECT_TRUE(HasLine(m, kAny, {0, 0}, kPi / 2));
         }},
        {"angular third point", MakeAngular, 4, false,
         [](CTLXCurve&, const CTrackingMarkerArray& m) { EXPECT_TRUE(HasLine(m, kTangent, {0, 0}, kPi / 6)); }},
        {"angular acquired centre", MakeAngular, 1, true,
         [](CTLXCurve&, const CTrackingMarkerArray& m) { EXPECT_TRUE(HasLine(m, kTangent, {0, 0}, kPi / 4)); }},
        {"radial circle point", MakeRadial, 0, false,
         [](CTLXCurve& e, const CTrackingMarkerArray& m) {
             const double d = e.GetRadialDimData()->m_angle;
             // The radius follows from the circle point: hypot(6, 8) = 10.
             EXPECT_TRUE(HasCircle(m, {0, 0}, 10));
             EXPECT_TRUE(HasLine(m, kPerpendicular, {0, 0}, d + kPi / 2));
             EXPECT_TRUE(HasLine(m, kTangent, {6, 8}, d));
         }},
        {"radial line end", MakeRadial, 1, false,
         [](CTLXCurve& e, const CTrackingMarkerArray& m) {
             EXPECT_TRUE(HasCircle(m, {0, 0}, e.GetRadialDimData()->m_lineLength));
         }},
        {"radial acquired centre", MakeRadial, 1, true,
         [](CTLXCurve& e, const CTrackingMarkerArray& m) {
             EXPECT_TRUE(HasLine(m, kTangent, {0, 0}, e.GetRadialDimData()->m_angle));
         }},
        {"framed text vertex", MakeFrame, 1, false,
         [](CTLXCurve& e, const CTrackingMarkerArray& m) {
             CPointArray v;
             // Vertex 1 is taken from the built geometry, which the loop has already checked for
             // null. The line through it has the frame's own turn of 30 degrees.
             e.GetVertexArray(v, e.GetGeometry(1));
             EXPECT_TRUE(HasLine(m, kTangent, *v.GetAt(1), kPi / 6));
         }},
        {"framed text anchor adds nothing", MakeFrame, 0, false,
         [](CTLXCurve&, const CTrackingMarkerArray& m) { EXPECT_EQ(m.GetCount(), 0); }},
        {"framed text acquired", MakeFrame, 0, true,
         [](CTLXCurve&, const CTrackingMarkerArray& m) { EXPECT_TRUE(HasLine(m, kTangent, {3, 4}, kPi / 6)); }},
        {"leader middle vertex", MakeLeader, 1, false,
         [](CTLXCurve&, const CTrackingMarkerArray& m) {
             // The neighbours of (10, 10) each give the line of their segment: 45 degrees from (0,
             // 0), horizontal from (20, 10). The horizontal one already runs through (10, 10), so
             // the vertical ortho line is the one worth checking there.
             EXPECT_TRUE(HasLine(m, kTangent, {0, 0}, kPi / 4));
             EXPECT_TRUE(HasLine(m, kTangent, {20, 10}, 0));
             EXPECT_TRUE(HasLine(m, kOrtho, {10, 10}, kPi / 2));
         }},
        {"leader acquired segment", MakeLeader, 0, true,
         [](CTLXCurve&, const CTrackingMarkerArray& m) { EXPECT_TRUE(HasLine(m, kTangent, {5, 5}, kPi / 4)); }},
        {"leader acquired text", MakeLeader, 2, true,
         [](CTLXCurve&, const CTrackingMarkerArray& m) {
             EXPECT_TRUE(HasLine(m, kTangent, {20, 10}, 0));
             EXPECT_TRUE(HasLine(m, kPerpendicular, {20, 10}, kPi / 2));
         }},
    };
    for (const MarkerCase& c : cases) {
        CTLXCurves curves;
        CTLXCurve& dim = *curves.AddNew();
        c.make(dim);
        // Here an ASSERT ends the whole test, so the rows after a shape that failed to build are
        // not run. The name is streamed by hand because the trace below isn't in place yet.
        ASSERT_NE(dim.GetGeometry(1), nullptr) << c.name;
        CTrackingMarkerArray markers;
        if (c.acquired) {
            // Called for its effect, as no result is used, and before the acquired markers are
            // asked for; the print area test keeps the same order.
            GetViewGripPoints(dim, CGripView());
            AddAcquiredTrackingMarkers(dim, c.grip, &markers, c.ortho, CSnapSettings());
        } else {
            AddGripTrackingMarkers(dim, c.grip, &markers, c.ortho, CSnapSettings());
        }
        // Has to stand before the check: failures inside a lambda report the lambda's line, and
        // the trace adds the row's name to them until the iteration ends.
        SCOPED_TRACE(c.name);
        c.check(dim, markers);
    }
}

TEST_F(DimensionTrackingMarkers, PrintAreaSideHandleGivesRadialLinesFromItsCentre)
{
    CTLXCurves curves;
    CTLXCurve& area = FixedPrintArea(curves);
    GetViewGripPoints(area, CGripView());
    CTrackingMarkerArray markers;
    // The frame reaches from y = -40 to 160, so the right side's middle is (250, 60), level with
    // the centre (50, 60). With ortho off, the horizontal line expected below can't be owed to the
    // flag.
    AddAcquiredTrackingMarkers(area, 1, &markers, false, CSnapSettings());  // the right side's middle
    EXPECT_TRUE(HasLine(markers, kPerpendicular, {50, 60}, 0));
}

} // namespace
