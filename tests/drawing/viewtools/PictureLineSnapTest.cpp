#include "drawing/viewtools/PictureLineSnap.h"

#include "core/ViewTransform.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A white picture with black pixels where asked, rows top down.
struct Picture : IPicturePixels
{
    Picture(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h, 0xFFFFFF) {}
    int Width() const override { return width; }
    int Height() const override { return height; }
    uint32_t Rgb(int x, int y) const override { return rgb[static_cast<size_t>(y) * width + x]; }
    void Black(int x, int y) { rgb[static_cast<size_t>(y) * width + x] = 0; }
    int width, height;
    std::vector<uint32_t> rgb;
};

// One drawing unit a picture pixel, rows bottom up: pixel row r is y = r.
CViewTransform PixelView()
{
    return CViewTransform();
}

TEST(PictureLineSnap, TheCursorMovesOntoTheNearestDarkLine)
{
    Picture picture(40, 40);
    for (int y = 0; y < 40; ++y)
        picture.Black(10, y);
    CPoint2D p(13.0, 20.0);
    EXPECT_TRUE(SnapToPictureLines(p, 4.0, PixelView(), picture));
    EXPECT_DOUBLE_EQ(p.x, 10.0);
    EXPECT_DOUBLE_EQ(p.y, 20.0);

    CPoint2D far(30.0, 20.0);  // the line lies beyond the aperture
    EXPECT_FALSE(SnapToPictureLines(far, 4.0, PixelView(), picture));
    EXPECT_DOUBLE_EQ(far.x, 30.0);
}

TEST(PictureLineSnap, ACornerWinsOverTheLinesBesideIt)
{
    Picture picture(40, 40);
    // Row 30 from the top is y = 9; the column runs down from it.
    for (int k = 10; k < 30; ++k)
        picture.Black(k, 30);
    for (int row = 30; row < 40; ++row)
        picture.Black(10, row);
    CPoint2D p(12.0, 8.0);
    EXPECT_TRUE(SnapToPictureLines(p, 5.0, PixelView(), picture));
    EXPECT_DOUBLE_EQ(p.x, 10.0);
    EXPECT_DOUBLE_EQ(p.y, 9.0);
}

TEST(PictureLineSnap, WhiteTinyOrBrokenInputNeverSnaps)
{
    Picture white(20, 20);
    CPoint2D p(5.0, 5.0);
    EXPECT_FALSE(SnapToPictureLines(p, 4.0, PixelView(), white));
    Picture empty(0, 0);
    EXPECT_FALSE(SnapToPictureLines(p, 4.0, PixelView(), empty));
    Picture line(20, 20);
    line.Black(6, 14);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CPoint2D bad(nan, 5.0);
    EXPECT_FALSE(SnapToPictureLines(bad, 4.0, PixelView(), line));
    EXPECT_FALSE(SnapToPictureLines(p, nan, PixelView(), line));
    CPoint2D outside(1e300, -1e300);
    EXPECT_FALSE(SnapToPictureLines(outside, 4.0, PixelView(), line));
    CPoint2D huge(5.0, 5.0);  // a huge aperture is held to 20 pixels
    EXPECT_TRUE(SnapToPictureLines(huge, 1e300, PixelView(), line));
}

}  // namespace

#include "drawing/document/BackgroundRaster.h"
#include "drawing/document/CadDrawing.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/PictureTiff.h"

namespace {

// A 40 x 20 pixel picture, 0.5 drawing units a pixel, black in column 8.
std::vector<uint8_t> ColumnPicture()
{
    std::vector<uint32_t> argb(40 * 20, 0xFFFFFFFF);
    for (int row = 0; row < 20; ++row)
        argb[static_cast<size_t>(row) * 40 + 8] = 0xFF000000;
    return EncodeTiff(CBitmap::FromArgb(40, 20, argb.data()));
}

TEST(BackgroundPictureSnap, SnapsOntoThePlacedPicturesDarkLine)
{
    CCadDrawing drawing;
    ASSERT_TRUE(drawing.LoadRasterImage(ColumnPicture(), 0.5, ""));
    CPoint2D p(5.2, 3.0);
    EXPECT_TRUE(SnapToBackgroundPicture(p, 1.5, drawing.GetRaster()));
    EXPECT_NEAR(p.x, 4.0, 1e-9);  // column 8 at 0.5 units a pixel
    EXPECT_NEAR(p.y, 3.0, 0.5);

    CPoint2D outside(100.0, 100.0);
    EXPECT_FALSE(SnapToBackgroundPicture(outside, 1.5, drawing.GetRaster()));
    CCadDrawing none;
    EXPECT_FALSE(SnapToBackgroundPicture(p, 1.5, none.GetRaster()));
}

}  // namespace
