/*
 * Checks that CGlyphOutline loads the outline of a character from a font and turns it into closed
 * polylines. GetOutline has to succeed before AddPolygons has contours to add, and AddPolygons
 * appends them, moved by an offset, to the caller's collection. The last two tests cover the
 * fixed-point arithmetic underneath: splitting curves, midpoints and the rotation matrix.
 */
#include "drawing/render/GlyphOutline.h"

#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A negative height asks GDI for the em height rather than the cell height, so -200 means an em of
// 200.
LOGFONT Arial(int32_t height)
{
    LOGFONT font;
    font.lfHeight = height;
    SetFaceName(font, "Arial");
    return font;
}

// Compares exactly, without a tolerance: the contour must end on the very coordinates it began
// with.
bool EndsAtItsStart(CTLXCurve& entity)
{
    double sx, sy, ex, ey;
    return entity.GetEndPoint(0, sx, sy) && entity.GetEndPoint(1, ex, ey) && sx == ex && sy == ey;
}

TEST(GlyphOutline, LetterOGivesTwoClosedContoursOfOppositeTurn)
{
    CGlyphOutline glyph;
    const LOGFONT font = Arial(-200);
    ASSERT_TRUE(glyph.GetOutline('O', &font));
    CTLXCurves curves;
    glyph.AddPolygons(curves, 0, 0);
    ASSERT_EQ(curves.GetCount(), 2);
    double areas[2];
    for (int i = 0; i < 2; ++i) {
        CTLXCurve& contour = *curves.GetItem(i);
        EXPECT_EQ(contour.GetKind(), CTLXCurve::kPolyline);
        EXPECT_TRUE(EndsAtItsStart(contour)) << "contour " << i;
        areas[i] = CurveSignedArea(contour.GetGeometry(1), false);
    }
    EXPECT_LT(areas[0] * areas[1], 0.0) << "outer and inner run opposite ways";
    // Contour 0 has to be the outer one here; the expected height is 0.74 * 200 * 0.75 = 111, give
    // or take 6.
    CBoundingBox box;
    curves.GetItem(0)->GetExtents(box);
    const double height = std::max(box.Height(), 0.0);
    // A capital O is about 0.74 em high; the outline is scaled by 0.75.
    EXPECT_NEAR(height, 0.74 * 200 * 0.75, 6.0);
}

TEST(GlyphOutline, SpaceAddsNothingAndNoFontLoadsNothing)
{
    CGlyphOutline glyph;
    const LOGFONT font = Arial(-100);
    ASSERT_TRUE(glyph.GetOutline(' ', &font));
    CTLXCurves curves;
    glyph.AddPolygons(curves, 0, 0);
    EXPECT_EQ(curves.GetCount(), 0);
    // Follows a successful load, so IsLoaded below shows that a failed one leaves nothing of it
    // behind.
    EXPECT_FALSE(glyph.GetOutline('A', nullptr));
    EXPECT_FALSE(glyph.IsLoaded());
}

TEST(GlyphOutline, OffsetsMoveTheContours)
{
    const LOGFONT font = Arial(-100);
    CGlyphOutline glyph;
    ASSERT_TRUE(glyph.GetOutline('I', &font));
    CTLXCurves near, far;
    glyph.AddPolygons(near, 0, 0);
    // Adds the same loaded glyph a second time; the first call must not have changed the outline.
    glyph.AddPolygons(far, 1000, -500);
    CBoundingBox a, b;
    near.GetItem(0)->GetExtents(a);
    far.GetItem(0)->GetExtents(b);
    EXPECT_DOUBLE_EQ(b.left - a.left, 1000.0);
    EXPECT_DOUBLE_EQ(b.bottom - a.bottom, -500.0);
}

TEST(GlyphOutline, QuadraticPiecesBecomeEightChords)
{
    CTLXCurve entity(1);
    const FixedPoint p0{0, 0};
    // Coordinates are 16.16 fixed point, so 8 << 16 stands for 8.0 and the end point comes out as
    // 16.0.
    const FixedPoint p1{8 << 16, 16 << 16};
    const FixedPoint p2{16 << 16, 0};
    ASSERT_TRUE(SubdivideQuadratic(entity, p0, p1, p2));
    EXPECT_EQ(entity.GetSegmentCount(), 8);
    double x, y;
    entity.GetEndPoint(1, x, y);
    EXPECT_DOUBLE_EQ(x, 16.0);
    EXPECT_EQ(FixedMidpoint({3, -3}, {4, -4}).x, 3) << "an arithmetic shift";
    // The sum -7 shifted right gives -4, where a division by two would give -3.
    EXPECT_EQ(FixedMidpoint({3, -3}, {4, -4}).y, -4);
}

// 65536 is 1.0 in 16.16. The cosine of 90 degrees comes out as a tiny nonzero double, which
// truncation turns into 0.
TEST(GlyphOutline, RotationMatrixIsTruncatedFixedPoint)
{
    CGlyphOutline glyph;
    glyph.m_rotation = 90.0;
    const MAT2 matrix = glyph.RotationMatrix();
    EXPECT_EQ(matrix.eM11, 0);
    EXPECT_EQ(matrix.eM12, 65536);
    EXPECT_EQ(matrix.eM21, -65536);
    EXPECT_EQ(matrix.eM22, 0);
}

}  // namespace
