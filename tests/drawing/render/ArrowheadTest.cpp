/*
 * Checks the arrowhead shapes by drawing them on a small surface and reading the pixels back. One
 * test compares the extent of the ink with a table of expected boxes; the others look at the fill
 * colour, at styles that draw nothing and at the direction. All draw with the tip at the world
 * origin, and the view's scale and offset turn drawing units into the pixel positions that are
 * compared.
 */
#include "drawing/render/Arrowhead.h"

#include "RenderFixture.h"

#include "core/Point2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr COLORREF kFill = RgbColor(255, 0, 0);

// Edges are in drawing units with y upwards. For style 0, 10 cos 9 degrees = 9.8769 gives the left
// edge and 10 sin 9 degrees = 1.5643 the top and bottom.
struct ArrowCase
{
    int style;
    // The box the Part's points give at size 10, tip (0, 0), pointing right.
    double left;
    double bottom;
    double right;
    double top;
};

// b = pi: the tail lies to the left of the tip.
const ArrowCase kCases[] = {
    {0, -9.8769, -1.5643, 0, 1.5643},      // tip, s dir(b +- 9 degrees)
    {1, -9.8769, -1.5643, 0, 1.5643},
    {2, -9.8769, -1.5643, 0, 1.5643},
    {3, -5, -5, 5, 5},                      // circle of 0.5 s
    {4, -5.3623, -5.3623, 5.3623, 5.3623},  // 0.7 s dir(b + 40 / 50 degrees) and opposite
    {5, -4.4995, -5.3623, 4.4995, 5.3623},
    {6, -9.8769, -1.5643, 0, 1.5643},
    {7, -5, -5, 5, 5},
    {8, -5, -5, 5, 5},
    {10, -9.6593, -2.5882, 0, 2.5882},      // +- 15 degrees
    {11, -1, -1, 1, 1},
    {12, -5, -5, 5, 5},
    {13, -1, -1, 1, 1},
    {14, -5.0488, -5.0488, 5.0488, 5.0488}, // 0.714 s at 45 degrees
    {15, -5.0488, -5.0488, 5.0488, 5.0488},
    {16, -10, -5.77, 0, 5.77},              // apex s behind, base 0.577 s across
    {17, -10, -5.77, 0, 5.77},
    {18, -10, -5, 10, 5},                   // two half circles of 0.5 s about tip -+ 0.5 s
};

TEST(Arrowhead, EveryShapeFillsItsBox)
{
    constexpr double kScale = 10.0;  // pixels per drawing unit: size 10 is 100 pixels
    for (const ArrowCase& c : kCases) {
        RenderSurface s(300, 300);
        s.view.scaleX = kScale;
        s.view.scaleY = -kScale;
        // The 300 pixels show 30 units, so these offsets put the tip at pixel (150, 150) and leave
        // room for the widest box, which reaches 10 units to either side.
        s.view.offsetX = -15;
        s.view.offsetY = 15;
        s.context.SetPen(PS_SOLID, 0, kBlack);
        DrawArrowhead(s.context, c.style, 10.0, CPoint2D(0, 0), 0.0, kFill);
        const InkBox ink = FindInk(s.Pixels(), kWhite);
        ASSERT_GT(ink.count, 0) << "style " << c.style;
        // In pixels, so a quarter of a drawing unit at this scale.
        const double tolerance = 2.5;
        if (c.style == 18) {
            // An integral sign: within the two circles, reaching both ends.
            EXPECT_GE(ink.left, s.X(c.left) - tolerance) << "style 18";
            EXPECT_LE(ink.right, s.X(c.right) + tolerance) << "style 18";
            continue;
        }
        EXPECT_NEAR(ink.left, s.X(c.left), tolerance) << "style " << c.style;
        EXPECT_NEAR(ink.right, s.X(c.right), tolerance) << "style " << c.style;
        // The view turns y over: a top edge of 5 units lies on row (15 - 5) * 10 = 100, above the
        // tip's row 150.
        EXPECT_NEAR(ink.top, s.Y(c.top), tolerance) << "style " << c.style;
        EXPECT_NEAR(ink.bottom, s.Y(c.bottom), tolerance) << "style " << c.style;
    }
}

TEST(Arrowhead, FilledShapesTakeTheColourAndBlankOnesTheBackground)
{
    RenderSurface s(200, 200);
    s.view.scaleX = 10;
    s.view.scaleY = -10;
    s.view.offsetX = -10;
    s.view.offsetY = 10;
    // Differs from both the white surface and kFill, so the pixel at the centre tells which colour
    // was used.
    s.context.ChangeSettings().backgroundColor = RgbColor(0, 0, 80);
    DrawArrowhead(s.context, 15, 10.0, CPoint2D(0, 0), 0.0, kFill);
    EXPECT_EQ(s.At(s.X(0), s.Y(0)), kFill);
    // Drawn over the red square of style 15 on purpose: the pixel can only turn to the background
    // colour if the blank shape is really filled and not just outlined.
    DrawArrowhead(s.context, 14, 10.0, CPoint2D(0, 0), 0.0, kFill);
    EXPECT_EQ(s.At(s.X(0), s.Y(0)), RgbColor(0, 0, 80));
    // The background colour stays set, so white below shows that printing overrides it.
    s.context.ChangeSettings().printing = true;
    DrawArrowhead(s.context, 14, 10.0, CPoint2D(0, 0), 0.0, kFill);
    EXPECT_EQ(s.At(s.X(0), s.Y(0)), kWhite) << "blank is white on paper";
}

TEST(Arrowhead, NoneAndUnknownStylesDrawNothing)
{
    // Style 9 is the gap in the table above; the others lie outside its range of 0 to 18. A new
    // surface for each keeps ink from one style out of the next count.
    for (int style : {9, 19, 25, -1}) {
        RenderSurface s;
        DrawArrowhead(s.context, style, 10.0, CPoint2D(0, 0), 0.0, kFill);
        EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0) << "style " << style;
    }
}

TEST(Arrowhead, PointsAlongItsDirection)
{
    RenderSurface s(300, 300);
    s.view.scaleX = 10;
    s.view.scaleY = -10;
    s.view.offsetX = -15;
    s.view.offsetY = 15;
    // Turned by a quarter, the tail ends at y = -9.877, on row (15 + 9.877) * 10, about 249, below
    // the tip's row 150.
    DrawArrowhead(s.context, 0, 10.0, CPoint2D(0, 0), 3.14159265358979 / 2, kFill);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_NEAR(ink.top, s.Y(0), 1) << "pointing up: the tail hangs below the tip";
    EXPECT_NEAR(ink.bottom, s.Y(-9.877), 2);
}

}  // namespace
