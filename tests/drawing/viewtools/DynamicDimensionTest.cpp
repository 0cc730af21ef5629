/*
 * Builds the temporary dimension shown beside a segment being drawn and checks the curves and
 * labels it yields. One call fills two lists: curves for the lines, arc and points, and labels
 * holding the length and angle at device positions. The view width sets the shortest segment worth
 * showing, and the view transform places the labels.
 */
#include "drawing/viewtools/DynamicDimension.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The negative y scale makes device y grow downward while drawing y grows upward, so label offsets
// in pixels are tested with the flip in place.
CViewTransform UnitView()
{
    CViewTransform view;
    view.scaleY = -1.0;
    return view;
}

CPoint2D AtDegrees(double degrees, double length)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return CPoint2D(length * std::cos(a), length * std::sin(a));
}

TEST(DynamicDimension, TooShortASegmentShowsNothing)
{
    CTLXCurves out;
    std::vector<CInfoLabel> labels;
    const CViewTransform view = UnitView();
    // The limit itself is excluded: 0.5 is refused and 0.51 passes.
    EXPECT_FALSE(BuildDynamicDimension(CPoint2D(), CPoint2D(0.5, 0.0), 100.0, view, out, labels));  // 0.005 x width
    EXPECT_EQ(out.GetCount(), 0);
    EXPECT_TRUE(labels.empty());
    EXPECT_TRUE(BuildDynamicDimension(CPoint2D(), CPoint2D(0.51, 0.0), 100.0, view, out, labels));
}

TEST(DynamicDimension, LinesArcPointsAndTheTwoLabels)
{
    CTLXCurves out;
    std::vector<CInfoLabel> labels;
    const CViewTransform view = UnitView();
    ASSERT_TRUE(BuildDynamicDimension(CPoint2D(), AtDegrees(30.0, 50.0), 100.0, view, out, labels));
    // Reference line, arc, two extension lines, dimension line, three points.
    EXPECT_EQ(out.GetCount(), 8);
    for (int i = 0; i < out.GetCount(); ++i)
        EXPECT_TRUE(out.GetItem(i)->IsSelected());
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_STREQ(labels[0].text.c_str(), "50.0000");
    // The two escaped bytes are the degree sign in UTF-8.
    EXPECT_STREQ(labels[1].text.c_str(), "30.00\xC2\xB0");
    EXPECT_EQ(labels[0].style, 1);
    // At 30 degrees the angle label sits on the arc's bisector, 15 px left (2 s < L).
    const CPoint2D bisector = AtDegrees(15.0, 50.0);
    EXPECT_EQ(labels[1].x, view.ToDeviceX(bisector.x) - 15);
    EXPECT_EQ(labels[1].y, view.ToDeviceY(bisector.y) - 10);
}

TEST(DynamicDimension, AShallowSegmentPutsTheAngleBesideTheReferenceLine)
{
    CTLXCurves out;
    std::vector<CInfoLabel> labels;
    const CViewTransform view = UnitView();
    ASSERT_TRUE(BuildDynamicDimension(CPoint2D(), AtDegrees(5.0, 50.0), 100.0, view, out, labels));
    const double s = 5.0;
    // The label stands at x = 50, the full length along the reference line, not at the segment's
    // own end near 49.8. It drops s / 3, about 1.67 units, below that line before the pixel
    // offsets apply.
    EXPECT_EQ(labels[1].x, view.ToDeviceX(50.0) - 15);
    EXPECT_EQ(labels[1].y, view.ToDeviceY(-s / 3.0) - 10);
    // Both lists are emptied so that the count below belongs to the second call alone.
    out.RemoveAll();
    labels.clear();
    // Horizontal: no reference line and no arc.
    ASSERT_TRUE(BuildDynamicDimension(CPoint2D(), CPoint2D(50.0, 0.0), 100.0, view, out, labels));
    // The eight curves of a sloped segment less the reference line and the arc.
    EXPECT_EQ(out.GetCount(), 6);
}

TEST(DynamicDimension, BadInputMakesNothing)
{
    CTLXCurves out;
    std::vector<CInfoLabel> labels;
    const CViewTransform view = UnitView();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(BuildDynamicDimension(CPoint2D(), CPoint2D(nan, 1.0), 100.0, view, out, labels));
    // A NaN width makes the length limit NaN too, and comparing against that settles nothing, so
    // it needs its own refusal.
    EXPECT_FALSE(BuildDynamicDimension(CPoint2D(), CPoint2D(10.0, 1.0), nan, view, out, labels));
    EXPECT_EQ(out.GetCount(), 0);
}

}  // namespace
