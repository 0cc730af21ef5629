/*
 * Drags the grips of the dimension shapes with DragGrip and checks what changes in their
 * definition data, their outline and the reported anchor. Most of it is table-driven: a case names
 * a maker, a grip, a target position and a check, and one test runs them all, each on a new
 * dimension. The other tests make several drags in a row to see what happens to text the user has
 * placed, try grips and positions that must change nothing, provoke the refusal of arcs without a
 * radius, and count the handles of a leader with and without text.
 */
#include "drawing/interact/GripDrag.h"

#include "drawing/interact/EntityGrips.h"

#include "DimensionShapes.h"

#include "drawing/entities/TextMetrics.h"

#include "core/PointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace dims;

constexpr double kPi = std::numbers::pi;

class DimensionGripDrag : public ::testing::Test
{
protected:
    // The measurer is set for the whole program, so it is cleared before each test; otherwise one
    // set elsewhere could change text sizes and the positions that depend on them.
    void SetUp() override { SetTextMeasurer(nullptr); }
};

void ExpectPoint(const CPoint2D& p, double x, double y, const std::string& what)
{
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

// An index past the outline gives a NAN point. Comparisons with NAN fail, so a missing vertex
// shows up as a failed expectation and not as a read outside the array.
CPoint2D Vertex(CTLXCurve& e, int i)
{
    CPointArray points;
    e.GetVertexArray(points, e.GetGeometry(1));
    return i < points.GetSize() ? *points.GetAt(i) : CPoint2D(NAN, NAN);
}

// A case drags either a primary or a secondary grip and sets the other index to -1. The check runs
// after the drag and receives the anchor that DragGrip reported.
struct GripCase
{
    const char* name;
    std::function<void(CTLXCurve&)> make;
    int primary;
    int secondary;
    CPoint2D to;
    std::function<void(CTLXCurve&, const CPoint2D& anchor)> check;
};

// The type must fit the dimension's kind, as the pointer is dereferenced without a test.
template <typename Data>
Data& DataOf(CTLXCurve& e)
{
    return *e.GetKindDataAs<Data>();
}

const std::vector<GripCase>& Cases()
{
    static const std::vector<GripCase> cases = {
        {"linear first point", MakeLinear, 0, -1, {2, -3},
         [](CTLXCurve& e, const CPoint2D&) {
             // The measured value is the horizontal distance only: the second point is at x = 10,
             // so moving the first to x = 2 gives 8, and its y of -3 does not count.
             auto& d = DataOf<CDimLinearData>(e);
             ExpectPoint(d.m_defPoint1, 2, -3, "first point");
             ExpectPoint(d.m_dimLineStart, 2, 5, "line start stays on its line");
             EXPECT_NEAR(d.m_measuredValue, 8, 1e-9);
         }},
        {"linear second point", MakeLinear, 1, -1, {14, 1},
         [](CTLXCurve& e, const CPoint2D&) { EXPECT_NEAR(DataOf<CDimLinearData>(e).m_measuredValue, 14, 1e-9); }},
        {"linear dimension line", MakeLinear, 3, -1, {3, 9},
         [](CTLXCurve& e, const CPoint2D&) {
             // Only the cursor's height matters here: both ends move to y = 9 and keep their x of
             // 0 and 10, although the cursor is at x = 3.
             auto& d = DataOf<CDimLinearData>(e);
             ExpectPoint(d.m_dimLineStart, 0, 9, "line start");
             ExpectPoint(d.m_dimLineEnd, 10, 9, "line end");
             ExpectPoint(Vertex(e, 1), 0, 9, "outline");
         }},
        {"linear text", MakeLinear, 4, -1, {20, 20},
         [](CTLXCurve& e, const CPoint2D&) {
             auto& d = DataOf<CDimLinearData>(e);
             ExpectPoint(d.m_textPoint, 20, 20, "text");
             // Dragging the text marks it as placed by the user, and that flag is what keeps it in
             // place in later drags.
             EXPECT_EQ(d.m_userPositioned, 1);
         }},
        {"linear text angle", MakeLinear, -1, 0, {1000, 1000},
         [](CTLXCurve& e, const CPoint2D&) {
             // The angle runs from the text point to the cursor. Taking the cosine of twice the
             // angle makes directions half a turn apart count as equal, so 30 and 210 degrees both
             // pass and the text may be flipped to stay readable.
             auto& d = DataOf<CDimLinearData>(e);
             EXPECT_EQ(d.m_textAngleFixed, 1);
             EXPECT_NEAR(std::cos(2 * d.m_textAngle), std::cos(2 * std::atan2(1000 - d.m_textPoint.y,
                                                                               1000 - d.m_textPoint.x)), 1e-9);
         }},
        {"arc length start", MakeArcLength, 0, -1, {0, -20},
         [](CTLXCurve& e, const CPoint2D&) {
             // The start grip sets angle and radius together: (0, -20) lies at -90 degrees and
             // distance 20. With the end still at 90 degrees the arc covers half a turn, so its
             // length is 20 * pi.
             auto& d = DataOf<CDimArcLengthData>(e);
             EXPECT_NEAR(d.m_startAngle, -kPi / 2, 1e-12);
             EXPECT_NEAR(d.m_arcRadius, 20, 1e-12);
             EXPECT_NEAR(d.m_measuredValue, 20 * kPi, 1e-9);
         }},
        {"arc length start past the end turns back", MakeArcLength, 0, -1, {-10, 10},
         [](CTLXCurve& e, const CPoint2D&) {
             // The cursor is at 135 degrees, past the end at 90. A full turn is taken off, giving
             // -225, so that the start stays below the end and the arc keeps running forward.
             auto& d = DataOf<CDimArcLengthData>(e);
             EXPECT_NEAR(d.m_startAngle, 3 * kPi / 4 - 2 * kPi, 1e-12);
             EXPECT_NEAR(d.m_endAngle, kPi / 2, 1e-12);
         }},
        {"arc length end", MakeArcLength, 1, -1, {-10, 0},
         [](CTLXCurve& e, const CPoint2D&) {
             // Half a turn at radius 10 measures 10 * pi. The next case drags the end to -45
             // degrees and expects 315: a turn is added there, again to keep the end after the
             // start.
             auto& d = DataOf<CDimArcLengthData>(e);
             EXPECT_NEAR(d.m_endAngle, kPi, 1e-12);
             EXPECT_NEAR(d.m_measuredValue, 10 * kPi, 1e-9);
         }},
        {"arc length end before the start turns on", MakeArcLength, 1, -1, {10, -10},
         [](CTLXCurve& e, const CPoint2D&) { EXPECT_NEAR(DataOf<CDimArcLengthData>(e).m_endAngle, 7 * kPi / 4, 1e-12); }},
        {"arc length dimension arc", MakeArcLength, 3, -1, {0, 30},
         [](CTLXCurve& e, const CPoint2D& anchor) {
             // This grip moves only the arc that is drawn: its radius becomes 30, while the
             // measured arc keeps its radius of 10.
             auto& d = DataOf<CDimArcLengthData>(e);
             EXPECT_NEAR(d.m_dimArcRadius, 30, 1e-12);
             EXPECT_NEAR(d.m_arcRadius, 10, 1e-12);
             ExpectPoint(anchor, 0, 0, "anchor");
         }},
        {"arc length text", MakeArcLength, 5, -1, {25, 3},
         [](CTLXCurve& e, const CPoint2D&) {
             ExpectPoint(DataOf<CDimArcLengthData>(e).m_textPoint, 25, 3, "text");
             EXPECT_EQ(DataOf<CDimArcLengthData>(e).m_userPositioned, 1);
         }},
        {"arc length centre", MakeArcLength, -1, 1, {5, -2},
         [](CTLXCurve& e, const CPoint2D&) {
             // Moving the centre carries the arc along without changing its radius.
             ExpectPoint(DataOf<CDimArcLengthData>(e).m_centre, 5, -2, "centre");
             EXPECT_NEAR(DataOf<CDimArcLengthData>(e).m_arcRadius, 10, 1e-12);
         }},
        {"ordinate feature", MakeOrdinate, 0, -1, {45, 10},
         [](CTLXCurve& e, const CPoint2D&) { EXPECT_NEAR(DataOf<CDimOrdinateData>(e).m_measuredValue, 45, 1e-12); }},
        {"ordinate leader end", MakeOrdinate, 1, -1, {30, 60},
         [](CTLXCurve& e, const CPoint2D&) { ExpectPoint(DataOf<CDimOrdinateData>(e).m_leaderEnd, 30, 60, "end"); }},
        {"ordinate datum", MakeOrdinate, -1, 1, {10, 0},
         [](CTLXCurve& e, const CPoint2D&) { EXPECT_NEAR(DataOf<CDimOrdinateData>(e).m_measuredValue, 20, 1e-12); }},
        {"angular first line", MakeAngular, 0, -1, {10, -10},
         [](CTLXCurve& e, const CPoint2D&) {
             // The cursor turns the first line to -45 degrees while the second stays at 90, so the
             // angle opens to 135 degrees.
             EXPECT_NEAR(DataOf<CDimAngularData>(e).m_measuredValue, 3 * kPi / 4, 1e-12);
         }},
        {"angular second line", MakeAngular, 1, -1, {-10, 10},
         [](CTLXCurve& e, const CPoint2D&) {
             // The mirror of the case before: the first line stays at 0 and the second turns to
             // 135 degrees.
             EXPECT_NEAR(DataOf<CDimAngularData>(e).m_measuredValue, 3 * kPi / 4, 1e-12);
         }},
        {"angular arc", MakeAngular, 2, -1, {20, 0},
         [](CTLXCurve& e, const CPoint2D& anchor) {
             // The arc grip changes only the radius, to the cursor's distance of 20 from the
             // centre; the right angle being measured stays.
             auto& d = DataOf<CDimAngularData>(e);
             EXPECT_NEAR(d.m_radius, 20, 1e-12);
             EXPECT_NEAR(d.m_measuredValue, kPi / 2, 1e-12);
             ExpectPoint(anchor, 0, 0, "anchor");
         }},
        {"angular text", MakeAngular, 5, -1, {30, 30},
         [](CTLXCurve& e, const CPoint2D&) {
             ExpectPoint(DataOf<CDimAngularData>(e).m_textPosition, 30, 30, "text");
             EXPECT_EQ(DataOf<CDimAngularData>(e).m_textMoved, 1);
         }},
        {"angular centre", MakeAngular, -1, 1, {-2, -2},
         [](CTLXCurve& e, const CPoint2D&) {
             // The first line must start from the new centre as well, or the two would come apart.
             // Seen from a centre that has moved back, the angle is narrower than the right angle
             // it was.
             auto& d = DataOf<CDimAngularData>(e);
             ExpectPoint(d.m_centre, -2, -2, "centre");
             ExpectPoint(d.m_line1Start, -2, -2, "first line");
             EXPECT_LT(d.m_measuredValue, kPi / 2);
         }},
        {"radial circle point", MakeRadial, 0, -1, {0, 5},
         [](CTLXCurve& e, const CPoint2D&) {
             // The one grip sets both values: (0, 5) is 5 from the centre, straight up. The
             // outline is compared too, to show that it was made again from the new data.
             auto& d = DataOf<CDimRadialData>(e);
             EXPECT_NEAR(d.m_radius, 5, 1e-12);
             EXPECT_NEAR(d.m_angle, kPi / 2, 1e-12);
             ExpectPoint(Vertex(e, 0), 0, 5, "outline follows");
         }},
        {"radial line end", MakeRadial, 1, -1, {0, 30},
         [](CTLXCurve& e, const CPoint2D&) {
             // The length counts from the centre and not from the circle point, so a cursor 30
             // above the centre gives 30.
             EXPECT_NEAR(DataOf<CDimRadialData>(e).m_lineLength, 30, 1e-12);
             ExpectPoint(Vertex(e, 1), 0, 30, "outline follows");
         }},
        {"radial text", MakeRadial, 2, -1, {-15, 4},
         [](CTLXCurve& e, const CPoint2D&) { ExpectPoint(DataOf<CDimRadialData>(e).m_textPosition, -15, 4, "text"); }},
        {"radial centre", MakeRadial, -1, 1, {5, 5},
         [](CTLXCurve& e, const CPoint2D&) {
             auto& d = DataOf<CDimRadialData>(e);
             ExpectPoint(d.m_centre, 5, 5, "centre");
             EXPECT_NEAR(d.m_radius, 10, 1e-12);
             // The circle point is worked out from the moved centre with the old radius and angle,
             // which shows that the dimension was shifted and not reshaped.
             ExpectPoint(Vertex(e, 0), 5 + 10 * std::cos(d.m_angle), 5 + 10 * std::sin(d.m_angle), "outline");
         }},
        {"framed text turned", MakeFrame, -1, 0, {3, 40},
         [](CTLXCurve& e, const CPoint2D& anchor) {
             // The cursor is straight above the anchor at (3, 4), so the text turns to a right
             // angle.
             EXPECT_NEAR(DataOf<CDimFrameData>(e).m_angle, kPi / 2, 1e-12);
             ExpectPoint(anchor, 3, 4, "anchor");
         }},
        {"leader vertex", MakeLeader, 1, -1, {10, 20},
         [](CTLXCurve& e, const CPoint2D&) {
             ExpectPoint(*DataOf<CDimLeaderData>(e).m_vertices.GetAt(1), 10, 20, "vertex");
             ExpectPoint(Vertex(e, 1), 10, 20, "outline");
         }},
        {"leader segment", MakeLeader, -1, 1, {15, 13},  // the middle of (10, 10)-(20, 10) up by 3
         [](CTLXCurve& e, const CPoint2D& anchor) {
             // The segment keeps its direction and length: both its ends rise by 3, the cursor's
             // distance from the segment's middle, while the tip stays where it was.
             auto& d = DataOf<CDimLeaderData>(e);
             ExpectPoint(anchor, 20, 13, "anchor");
             ExpectPoint(*d.m_vertices.GetAt(1), 10, 13, "segment start");
             ExpectPoint(*d.m_vertices.GetAt(2), 20, 13, "segment end");
             ExpectPoint(*d.m_vertices.GetAt(0), 0, 0, "tip");
         }},
        {"leader text angle upright", MakeLeader, -1, 2, {10, 20},  // up and back at 135 degrees
         [](CTLXCurve& e, const CPoint2D& anchor) {
             // The direction from (20, 10) to the cursor is 135 degrees, which would put the text
             // upside down; half a turn less gives the -45 expected here.
             EXPECT_NEAR(DataOf<CDimLeaderData>(e).m_textAngle, -kPi / 4, 1e-12);
             ExpectPoint(anchor, 20, 10, "anchor");
         }},
    };
    return cases;
}

TEST_F(DimensionGripDrag, EveryGripMovesItsDefinitionAndTheDimensionIsMadeAgain)
{
    for (const GripCase& c : Cases()) {
        // Each case gets a list and a dimension of its own, so no drag influences the next case.
        CTLXCurves curves;
        CTLXCurve& dim = *curves.AddNew();
        c.make(dim);
        ASSERT_NE(dim.GetGeometry(1), nullptr) << c.name;
        dim.SetSelected(true, 1);
        // Starts as NAN so that a check on the anchor passes only if DragGrip has really written
        // one.
        CPoint2D anchor(NAN, NAN);
        CGripFeedback feedback;
        feedback.anchor = &anchor;
        DragGrip(dim, c.to.x, c.to.y, c.primary, c.secondary, CGripView(), feedback);
        SCOPED_TRACE(c.name);
        ASSERT_NE(dim.GetGeometry(1), nullptr);
        // Making the dimension again must not lose the selection, or the user could not go on to
        // drag a second grip.
        EXPECT_TRUE(dim.IsGripSelected());
        c.check(dim, anchor);
        // The grip list shows the moved grip where the cursor is.
        if (c.primary >= 0 && std::string(c.name).find("turns") == std::string::npos &&
            std::string(c.name).find("upright") == std::string::npos) {
            // The names of the cases take part in choosing them: those containing "turns" or
            // "upright" are left out, so renaming a case can change whether its grip is compared.
            CPointArray grips;
            GetGripPoints(dim, grips, true);
            ASSERT_GT(grips.GetSize(), c.primary);
            // Grip 3 of a linear dimension is exempt because the line takes only the height from
            // the cursor, so the grip need not end up under it.
            if (dim.GetKind() != CTLXCurve::kDimLinear || c.primary != 3)
                ExpectPoint(*grips.GetAt(c.primary), c.to.x, c.to.y, "grip");
        }
    }
}

// A text the user placed stays where it is when a definition point moves,
// and follows the dimension line when that moves.
TEST_F(DimensionGripDrag, PlacedLinearTextStaysAndFollowsTheLine)
{
    CTLXCurve dim(1);
    MakeLinear(dim);
    DragGrip(dim, 30, 30, 4, -1, CGripView(), CGripFeedback());
    DragGrip(dim, 2, -3, 0, -1, CGripView(), CGripFeedback());
    auto& d = DataOf<CDimLinearData>(dim);
    ExpectPoint(d.m_textPoint, 30, 30, "after a definition point");
    EXPECT_EQ(d.m_userPositioned, 1);
    // The line goes from y = 5 to y = 12, and the text rises by the same 7, from 30 to 37. Its x
    // stays at 30, as the line does not follow the cursor sideways.
    DragGrip(dim, 5, 12, 2, -1, CGripView(), CGripFeedback());
    ExpectPoint(DataOf<CDimLinearData>(dim).m_textPoint, 30, 37, "after the dimension line");
}

TEST_F(DimensionGripDrag, PlacedArcLengthTextStays)
{
    CTLXCurve dim(1);
    MakeArcLength(dim);
    DragGrip(dim, 40, 2, 5, -1, CGripView(), CGripFeedback());
    DragGrip(dim, 0, 15, 1, -1, CGripView(), CGripFeedback());
    ExpectPoint(DataOf<CDimArcLengthData>(dim).m_textPoint, 40, 2, "text");
    // Unlike linear text, this text does not move along even when the dimension arc itself is
    // dragged to radius 25.
    DragGrip(dim, 0, 25, 4, -1, CGripView(), CGripFeedback());
    ExpectPoint(DataOf<CDimArcLengthData>(dim).m_textPoint, 40, 2, "text");
}

TEST_F(DimensionGripDrag, GripsBeyondTheListAndBadPositionsChangeNothing)
{
    const std::vector<std::function<void(CTLXCurve&)>> makers = {MakeLinear, MakeArcLength, MakeOrdinate, MakeAngular,
                                                                MakeRadial, MakeLeader, MakeFrame};
    for (const auto& make : makers) {
        CTLXCurve dim(1);
        make(dim);
        const CPoint2D before = Vertex(dim, 0);
        // Index 9 is beyond the grips of every kind here. The second call uses valid indices with
        // a NAN coordinate, so the position alone has to be the reason nothing changes.
        DragGrip(dim, 7, 7, 9, 9, CGripView(), CGripFeedback());
        DragGrip(dim, NAN, 7, 0, 0, CGripView(), CGripFeedback());
        ASSERT_NE(dim.GetGeometry(1), nullptr);
        ExpectPoint(Vertex(dim, 0), before.x, before.y, "unchanged");
    }
}

// A grip dropped on the centre would leave an arc of no radius: the
// dimension stays as it was and the status says so. (The dimension arc of
// an arc length keeps an eighth of the measured radius by itself.)
TEST_F(DimensionGripDrag, ArcsOfNoRadiusAreRefused)
{
    // Grip numbers differ between kinds: 0 is the measured arc's start or the circle point, and 2
    // is the arc of the angular dimension.
    const struct
    {
        const char* name;
        void (*make)(CTLXCurve&);
        int primary;
    } cases[] = {
        {"arc length measured arc", MakeArcLength, 0},
        {"angular arc", MakeAngular, 2},
        {"radial circle point", MakeRadial, 0},
    };
    for (const auto& c : cases) {
        CTLXCurve dim(1);
        c.make(dim);
        const CPoint2D before = Vertex(dim, 1);
        CString status;
        CGripFeedback feedback;
        feedback.status = &status;
        // All three shapes have their centre at the origin, so this drop would make the radius
        // exactly 0.
        DragGrip(dim, 0, 0, c.primary, -1, CGripView(), feedback);
        // The refusal reaches the user through the status text only, so both the message and the
        // unchanged outline are checked.
        EXPECT_STREQ(status.c_str(), GripShapeRefusedStatus().c_str()) << c.name;
        ExpectPoint(Vertex(dim, 1), before.x, before.y, c.name);
    }
}

TEST_F(DimensionGripDrag, LeaderTextHandleOnlyWithText)
{
    CTLXCurve with(1), without(2);
    MakeLeader(with);
    CPointArray vertices;
    vertices.AddXY(0, 0);
    vertices.AddXY(10, 0);
    without.SetLeader(vertices, false, CDimStyle(), CLeaderSettings());
    // The handles are stored in the curve itself, so this call has to come before GetGripPoints is
    // read.
    GetViewGripPoints(with, CGripView());
    GetViewGripPoints(without, CGripView());
    EXPECT_EQ(with.GetGripPoints().GetSize(), 3);   // two segments and the text
    // Two vertices make one segment, and without text no further handle is added.
    EXPECT_EQ(without.GetGripPoints().GetSize(), 1);
    const CPoint2D& handle = *with.GetGripPoints().GetAt(2);
    // The text handle must stand clear of the last vertex at (20, 10); on top of it there would be
    // no direction from which to take the text's angle.
    EXPECT_GT(std::hypot(handle.x - 20, handle.y - 10), 0.0);
}

} // namespace
