/*
 * Draws closed shapes, arcs, fills and single pixels, and checks where their ink lands and which
 * colour it has. Outlines come from the selected pen and insides from the selected brush, so the
 * cases select a null pen or a hollow brush to look at one of them alone. The graphics mode
 * decides whether the right and bottom edges belong to a shape, and it must be advanced before a
 * world transform is set. Clip and transform stay in force for the calls that follow.
 */
#include "SurfaceFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(CDCShapes, AdvancedModeKeepsTheRightAndBottomEdges)
{
    const struct
    {
        int32_t mode;
        // From 10 to 20 there are 11 pixels with the last edge kept, and 10 without it.
        int size;
    } cases[] = {{GM_ADVANCED, 11}, {GM_COMPATIBLE, 10}};
    for (const auto& c : cases) {
        Surface s;
        s.dc->SetGraphicsMode(c.mode);
        s.dc->SelectObject(CBrush(kRed));
        s.dc->Rectangle(10, 10, 20, 20);
        const InkBox ink = FindInk(s.Pixels(), kWhite);
        EXPECT_EQ(ink.left, 10);
        EXPECT_EQ(ink.top, 10);
        EXPECT_EQ(ink.Width(), c.size) << "mode " << c.mode;
        EXPECT_EQ(ink.Height(), c.size) << "mode " << c.mode;
        EXPECT_EQ(s.At(10, 15), kBlack) << "outlined with the pen";
        EXPECT_EQ(s.At(15, 15), kRed) << "filled with the brush";
    }
}

TEST(CDCShapes, EllipseFillsItsBoxAndHollowBrushLeavesTheInside)
{
    Surface s;
    s.dc->SetGraphicsMode(GM_ADVANCED);
    // A default brush is hollow, so the pixels inside the outline keep the ground colour.
    s.dc->SelectObject(CBrush());
    s.dc->Ellipse(10, 10, 30, 30);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.right, 30);
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.bottom, 30);
    EXPECT_EQ(s.At(20, 20), kWhite);
}

// The quarter circle from the ray to the right to the ray upwards, drawn
// counter-clockwise: it lies in the upper right quadrant of the box.
TEST(CDCShapes, ArcRunsCounterClockwiseAndFollowsAMirroredTransform)
{
    Surface plain(64, 64);
    plain.dc->SetGraphicsMode(GM_ADVANCED);
    // The box is centred on (32, 32). The first ray goes through (60, 32) to the right and the
    // second through (32, 0) upwards.
    plain.dc->Arc(12, 12, 52, 52, 60, 32, 32, 0);
    const InkBox upper = FindInk(plain.Pixels(), kWhite);
    // The bounds here leave a pixel or two around the centre lines and the box for rounding.
    EXPECT_GE(upper.left, 31);
    EXPECT_LE(upper.bottom, 33);
    EXPECT_GE(upper.right, 50);
    EXPECT_LE(upper.top, 13);

    // Mirrored top to bottom about y = 32: the same arc lands in the lower
    // right quadrant, as the transform says.
    Surface mirrored(64, 64);
    mirrored.dc->SetGraphicsMode(GM_ADVANCED);
    ASSERT_TRUE(mirrored.dc->SetWorldTransform(XFORM{1, 0, 0, -1, 0, 64}));
    // The transform turns y into 64 - y, so the box from 12 to 52 maps onto itself while the
    // upward ray points down.
    mirrored.dc->Arc(12, 12, 52, 52, 60, 32, 32, 0);
    const InkBox lower = FindInk(mirrored.Pixels(), kWhite);
    EXPECT_GE(lower.left, 31);
    EXPECT_GE(lower.top, 31);
    EXPECT_GE(lower.bottom, 50);
}

TEST(CDCShapes, ArcWithEqualRaysIsTheWholeEllipse)
{
    Surface s;
    s.dc->SetGraphicsMode(GM_ADVANCED);
    // Both rays pass through (40, 20). Equal rays mean a full turn and not an empty arc.
    s.dc->Arc(10, 10, 30, 30, 40, 20, 40, 20);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(ink.Width(), 21);
    EXPECT_EQ(ink.Height(), 21);
    EXPECT_EQ(s.At(20, 20), kWhite) << "an arc is never filled";
}

TEST(CDCShapes, PolygonFillsByTheOddEvenRule)
{
    Surface s;
    s.dc->SelectObject(CPen(PS_NULL, 0, 0));
    s.dc->SelectObject(CBrush(kBlue));
    // A square with a square hole walked the same way round.
    const CPoint points[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0},
                             {10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
    // All ten points form one outline. A ray from the middle crosses both squares, an even number
    // of edges, so the hole stays empty. Counting by winding would fill it, as both squares run
    // the same way.
    s.dc->Polygon(points, 10);
    EXPECT_EQ(s.At(5, 5), kBlue);
    EXPECT_EQ(s.At(20, 20), kWhite);
}

TEST(CDCShapes, PatternBrushTakesTextAndBackgroundColoursAlignedToTheDevice)
{
    Surface s;
    s.dc->SetTextColor(kRed);
    s.dc->SetBkColor(kBlue);
    // 0xAA is 10101010 and 0x55 is 01010101, read from the left, so the rows alternate. At (3, 3)
    // the bit is 1 and gives the background colour.
    const CBrush checker = CBrush::FromPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});
    s.dc->FillRect(CRect{3, 3, 19, 19}, checker);
    // Row 0 is 0xAA: device pixel x is a 1 bit (background) when x is even.
    for (int y = 3; y < 19; ++y)
        for (int x = 3; x < 19; ++x)
            ASSERT_EQ(s.At(x, y), (x + y) % 2 == 0 ? kBlue : kRed) << x << "," << y;
    EXPECT_EQ(s.At(19, 19), kWhite);
}

TEST(CDCShapes, FloodFillStopsAtTheBorderColour)
{
    Surface s;
    s.dc->SelectObject(CPen(PS_SOLID, 0, kRed));
    s.dc->SelectObject(CBrush());
    s.dc->Rectangle(10, 10, 30, 30);
    s.dc->SelectObject(CBrush(kBlue));
    // The hollow brush left the inside white, so the fill spreads from the seed until it meets the
    // red outline.
    EXPECT_TRUE(s.dc->FloodFill(20, 20, kRed));
    EXPECT_EQ(s.At(11, 11), kBlue);
    EXPECT_EQ(s.At(10, 20), kRed);
    EXPECT_EQ(s.At(5, 5), kWhite);
    EXPECT_FALSE(s.dc->FloodFill(10, 20, kRed)) << "a seed on the border fills nothing";
    EXPECT_FALSE(s.dc->FloodFill(-5, 20, kRed)) << "a seed outside the surface";
}

TEST(CDCShapes, PixelsAreSetAndReadThroughTheTransformAndClip)
{
    Surface s;
    EXPECT_EQ(s.dc->SetPixel(3, 4, kRed), kRed);
    EXPECT_EQ(s.dc->GetPixel(3, 4), kRed);
    EXPECT_EQ(s.dc->GetPixel(-1, 4), CLR_INVALID);
    // The columns run from 0 to 63, so 64 is the first one outside.
    EXPECT_EQ(s.dc->SetPixel(64, 0, kRed), CLR_INVALID);
    s.dc->IntersectClipRect(10, 10, 20, 20);
    EXPECT_EQ(s.dc->SetPixel(3, 4, kBlue), CLR_INVALID) << "outside the clip";
    EXPECT_EQ(s.At(3, 4), kRed);
    s.dc->SetGraphicsMode(GM_ADVANCED);
    s.dc->SetWorldTransform(XFORM{1, 0, 0, 1, 10, 10});
    // The point moves by 10 each way to (12, 12), inside the clip that was set before the
    // transform.
    s.dc->SetPixel(2, 2, kBlue);
    EXPECT_EQ(s.At(12, 12), kBlue);
}

TEST(CDCShapes, FillSolidRectIgnoresTheRasterOperation)
{
    Surface s;
    // If this mode applied, red on white would come out as cyan.
    s.dc->SetROP2(R2_XORPEN);
    s.dc->FillSolidRect(CRect{0, 0, 8, 8}, kRed);
    EXPECT_EQ(s.At(7, 7), kRed);
    EXPECT_EQ(s.At(8, 8), kWhite);
}

}  // namespace
