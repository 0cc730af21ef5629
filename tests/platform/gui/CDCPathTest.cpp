/*
 * Records drawing calls as a path, reads its points back, and uses it to stroke, fill, widen or
 * clip. A path is open between BeginPath and EndPath, and it can be read or used once it has
 * ended. Drawing it also uses it up, so a case that needs both must read the points first. Pen and
 * brush are taken when the path is drawn or widened.
 */
#include "SurfaceFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(CDCPath, RecordsFiguresWithTheirPointTypes)
{
    Surface s;
    s.dc->MoveTo(1, 1);
    ASSERT_TRUE(s.dc->BeginPath());
    s.dc->LineTo(10, 1);
    s.dc->LineTo(10, 8);
    // Closing adds no point but marks the last one, so the first figure has three points and the
    // second two.
    s.dc->CloseFigure();
    s.dc->MoveTo(20, 20);
    s.dc->LineTo(30, 20);
    ASSERT_TRUE(s.dc->EndPath());
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0) << "a recorded path draws nothing";

    std::vector<CPoint> points;
    std::vector<uint8_t> types;
    ASSERT_EQ(s.dc->GetPath(points, types), 5);
    EXPECT_EQ(points[0], (CPoint{1, 1})) << "the figure starts at the current position";
    EXPECT_EQ(types, (std::vector<uint8_t>{PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
                                           PT_MOVETO, PT_LINETO}));
}

TEST(CDCPath, NoPathUntilEndPath)
{
    Surface s;
    std::vector<CPoint> points;
    std::vector<uint8_t> types;
    EXPECT_EQ(s.dc->GetPath(points, types), -1);
    s.dc->BeginPath();
    // The path is still open here, so reading, stroking and clipping with it must all fail.
    s.dc->Rectangle(0, 0, 5, 5);
    EXPECT_EQ(s.dc->GetPath(points, types), -1);
    EXPECT_FALSE(s.dc->StrokePath());
    EXPECT_EQ(s.dc->SelectClipPath(RGN_COPY), RGN_ERROR);
}

TEST(CDCPath, PointsComeBackInLogicalCoordinates)
{
    Surface s;
    s.dc->SetGraphicsMode(GM_ADVANCED);
    // The transform doubles and then adds 7, so the corner (5, 4) is (17, 15) on the device. The
    // points read back must have this undone.
    s.dc->SetWorldTransform(XFORM{2, 0, 0, 2, 7, 7});
    s.dc->BeginPath();
    s.dc->Rectangle(1, 1, 5, 4);
    s.dc->EndPath();
    std::vector<CPoint> points;
    std::vector<uint8_t> types;
    ASSERT_EQ(s.dc->GetPath(points, types), 4);
    EXPECT_EQ(points[0], (CPoint{1, 1}));
    EXPECT_EQ(points[2], (CPoint{5, 4}));
    EXPECT_EQ(types.back(), PT_LINETO | PT_CLOSEFIGURE);
}

TEST(CDCPath, StrokeAndFillDrawTheRecordedFigures)
{
    Surface s;
    s.dc->SelectObject(CBrush(kBlue));
    s.dc->BeginPath();
    const CPoint triangle[] = {{10, 10}, {40, 10}, {10, 40}};
    s.dc->Polygon(triangle, 3);
    s.dc->EndPath();
    ASSERT_TRUE(s.dc->StrokeAndFillPath());
    EXPECT_EQ(s.At(15, 15), kBlue);
    EXPECT_EQ(s.At(10, 20), kBlack);
    // The slanted side runs where x + y is 50, so (35, 35) with a sum of 70 lies outside.
    EXPECT_EQ(s.At(35, 35), kWhite);
    std::vector<CPoint> points;
    std::vector<uint8_t> types;
    EXPECT_EQ(s.dc->GetPath(points, types), -1) << "drawing discards the path";
}

TEST(CDCPath, WidenedPathIsTheStrokedArea)
{
    Surface s;
    s.dc->SelectObject(CPen(PS_SOLID, 6, kBlack));
    s.dc->BeginPath();
    s.dc->MoveTo(10, 20);
    s.dc->LineTo(50, 20);
    s.dc->EndPath();
    // Widening replaces the line by its outline: six pixels about y = 20 reach from 17 to 23. The
    // fill therefore covers rows 18 and 22 but not 25.
    ASSERT_TRUE(s.dc->WidenPath());
    s.dc->SelectObject(CBrush(kRed));
    ASSERT_TRUE(s.dc->FillPath());
    EXPECT_EQ(s.At(30, 18), kRed);
    EXPECT_EQ(s.At(30, 22), kRed);
    EXPECT_EQ(s.At(30, 25), kWhite);
}

TEST(CDCPath, TextMakesClosedFigures)
{
    Surface s(80, 60);
    LOGFONT description;
    description.lfHeight = -40;
    SetFaceName(description, "Arial");
    s.dc->SelectObject(CFont(description));
    s.dc->BeginPath();
    s.dc->TextOut(5, 5, "O");
    s.dc->EndPath();
    std::vector<CPoint> points;
    std::vector<uint8_t> types;
    ASSERT_GT(s.dc->GetPath(points, types), 8);
    int figures = 0;
    int closed = 0;
    for (uint8_t type : types) {
        // PT_MOVETO shares its bits with the line and curve types, so the whole value is compared.
        // The closing mark is a flag added to another type and is tested as a bit.
        figures += type == PT_MOVETO;
        closed += (type & PT_CLOSEFIGURE) != 0;
    }
    EXPECT_EQ(figures, 2) << "outer and inner contour of the O";
    EXPECT_EQ(closed, 2);
}

struct ClipCase
{
    int32_t mode;
    COLORREF inside;   // at (15, 15), inside the path
    COLORREF outside;  // at (40, 30), in the old clip, outside the path
};

TEST(CDCPath, PathClipsCombineByMode)
{
    // The path lies wholly inside the old clip, so RGN_AND gives the same area as RGN_COPY, and
    // RGN_XOR the same as RGN_DIFF.
    const ClipCase cases[] = {
        {RGN_COPY, kRed, kWhite},
        {RGN_AND, kRed, kWhite},
        {RGN_DIFF, kWhite, kRed},
        {RGN_OR, kRed, kRed},
        {RGN_XOR, kWhite, kRed},
    };
    for (const ClipCase& c : cases) {
        Surface s;
        s.dc->IntersectClipRect(0, 0, 50, 40);
        s.dc->BeginPath();
        s.dc->Rectangle(10, 10, 20, 20);
        s.dc->EndPath();
        EXPECT_NE(s.dc->SelectClipPath(c.mode), RGN_ERROR);
        // The fill covers the whole surface, so what turns red is the combined clip.
        s.dc->FillSolidRect(CRect{0, 0, 64, 48}, kRed);
        EXPECT_EQ(s.At(15, 15), c.inside) << "mode " << c.mode;
        EXPECT_EQ(s.At(40, 30), c.outside) << "mode " << c.mode;
    }
}

}  // namespace
