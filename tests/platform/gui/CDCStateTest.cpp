/*
 * Checks the drawing state that a memory surface carries from one call to the next: selected
 * objects, saved levels, modes, the world transform and the clip. Most tests drive the CMemoryDC
 * of a white 64 x 48 Surface and read the outcome from its getters or from the pixels, which
 * Surface flushes before handing them out. The last two build a CMemoryDC directly, one on a
 * 24-bit bitmap and one on none. Each test makes its own surface, so no state passes between them.
 */
#include "SurfaceFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CDCState, SelectingReturnsWhatWasSelected)
{
    Surface s;
    const CPen red(PS_SOLID, 3, kRed);
    const CPen first = s.dc->SelectObject(red);
    EXPECT_EQ(first, CPen()) << "a surface starts with the black cosmetic pen";
    EXPECT_EQ(s.dc->SelectObject(first), red);
    const CBrush blue(kBlue);
    EXPECT_EQ(s.dc->SelectObject(blue), CBrush(kWhite)) << "and the white brush";
    EXPECT_EQ(s.dc->GetCurrentBrush(), blue);
}

TEST(CDCState, RestoreGoesBackToTheSavedLevelAndDropsLaterOnes)
{
    Surface s;
    s.dc->SetTextColor(kRed);
    const int first = s.dc->SaveDC();
    s.dc->SetTextColor(kBlue);
    s.dc->SelectObject(CPen(PS_DOT, 0, kBlue));
    const int second = s.dc->SaveDC();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Black is set after the second save, so stepping back one level has to show the blue that
    // level 2 captured.
    s.dc->SetTextColor(kBlack);
    EXPECT_TRUE(s.dc->RestoreDC(-1));
    EXPECT_EQ(s.dc->GetTextColor(), kBlue);
    // Level 1 was saved before the dotted pen was selected, so the default pen has to return along
    // with the red.
    EXPECT_TRUE(s.dc->RestoreDC(first));
    EXPECT_EQ(s.dc->GetTextColor(), kRed);
    EXPECT_EQ(s.dc->GetCurrentPen(), CPen());
    EXPECT_FALSE(s.dc->RestoreDC(second)) << "level 2 went with level 1";
    EXPECT_FALSE(s.dc->RestoreDC(-1));
}

TEST(CDCState, ModesRefuseUnknownValues)
{
    Surface s;
    EXPECT_EQ(s.dc->SetROP2(99), 0);
    EXPECT_EQ(s.dc->GetROP2(), R2_COPYPEN);
    EXPECT_EQ(s.dc->SetBkMode(7), 0);
    EXPECT_EQ(s.dc->GetBkMode(), OPAQUE);
}

TEST(CDCState, WorldTransformsNeedTheAdvancedModeAndAnInvertibleMatrix)
{
    Surface s;
    EXPECT_FALSE(s.dc->SetWorldTransform(XFORM{2, 0, 0, 2, 0, 0}));
    s.dc->SetGraphicsMode(GM_ADVANCED);
    // The determinant is 1 * 4 - 2 * 2 = 0.
    EXPECT_FALSE(s.dc->SetWorldTransform(XFORM{1, 2, 2, 4, 0, 0})) << "singular";
    EXPECT_FALSE(s.dc->SetWorldTransform(XFORM{1, 0, 0, 1, std::numeric_limits<float>::infinity(), 0}));
    EXPECT_TRUE(s.dc->SetWorldTransform(XFORM{2, 0, 0, 2, 5, 0}));
    // x = 3 * 2 + 5 = 11 and y = 4 * 2 = 8.
    EXPECT_EQ(s.dc->LPtoDP(CPoint{3, 4}), (CPoint{11, 8}));
    EXPECT_EQ(s.dc->SetGraphicsMode(GM_COMPATIBLE), 0) << "not while a transform is set";
}

TEST(CDCState, ClipRegionStaysInDeviceSpaceWhenTheTransformChanges)
{
    Surface s;
    s.dc->IntersectClipRect(10, 10, 20, 20);
    s.dc->SetGraphicsMode(GM_ADVANCED);
    s.dc->SetWorldTransform(XFORM{1, 0, 0, 1, 100, 100});
    // The offset of 100 maps this to device 0 to 100, the whole surface, so only the clip limits
    // the ink. Its right and bottom edges are exclusive, hence 19.
    s.dc->FillSolidRect(CRect{-100, -100, 0, 0}, kRed);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.right, 19);
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.bottom, 19);
}

TEST(CDCState, ClipRectanglesCombineAndCanBeRemoved)
{
    Surface s;
    EXPECT_EQ(s.dc->IntersectClipRect(0, 0, 30, 30), SIMPLEREGION);
    EXPECT_EQ(s.dc->ExcludeClipRect(10, 10, 20, 20), COMPLEXREGION);
    s.dc->FillSolidRect(CRect{0, 0, 64, 48}, kRed);
    EXPECT_EQ(s.At(5, 5), kRed);
    EXPECT_EQ(s.At(15, 15), kWhite);
    EXPECT_EQ(s.At(35, 5), kWhite);
    CRect box;
    // The box ignores the hole and still spans the outer rectangle.
    s.dc->GetClipBox(box);
    EXPECT_EQ(box, (CRect{0, 0, 30, 30}));
    // This rectangle lies wholly outside the 30 x 30 clip, so nothing is left.
    EXPECT_EQ(s.dc->IntersectClipRect(40, 40, 50, 50), NULLREGION);
    s.dc->RemoveClip();
    s.dc->FillSolidRect(CRect{40, 40, 41, 41}, kBlue);
    EXPECT_EQ(s.At(40, 40), kBlue);
}

TEST(CDCState, SaveAndRestoreKeepTheClip)
{
    Surface s;
    const int saved = s.dc->SaveDC();
    s.dc->IntersectClipRect(0, 0, 4, 4);
    s.dc->RestoreDC(saved);
    s.dc->FillSolidRect(CRect{10, 10, 11, 11}, kRed);
    EXPECT_EQ(s.At(10, 10), kRed);
}

TEST(CDCState, DeviceCapsOfABitmap)
{
    CBitmap bitmap(300, 200, 24);
    bitmap.SetResolution(150);
    CMemoryDC dc(bitmap);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 300);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 24);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 150);
    // 300 / 150 * 25.4 = 50.8 mm, rounded to 51.
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 51) << "300 pixels at 150 dpi";
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_FALSE(dc.IsPrinting());
}

TEST(CDCState, SurfaceWithoutBitmapDrawsNothing)
{
    CMemoryDC dc;
    EXPECT_FALSE(dc.LineTo(10, 10));
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
    CBitmap empty;
    EXPECT_EQ(dc.SelectBitmap(&empty), nullptr);
    EXPECT_FALSE(dc.Rectangle(0, 0, 4, 4));
}

}  // namespace
