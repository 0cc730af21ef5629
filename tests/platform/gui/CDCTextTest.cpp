/*
 * Checks how text is matched to a face, measured and drawn on a memory surface. The tests select
 * an Arial of a given height, then compare text metrics and extents with each other or look at
 * where the ink landed on the white bitmap. Glyph shapes depend on the installed face, so sizes
 * that come from the font are compared with a tolerance or with a second measurement.
 */
#include "SurfaceFixture.h"

#include "platform/gui/FontMatch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CFont ArialOfHeight(int32_t height)
{
    LOGFONT description;
    description.lfHeight = height;
    SetFaceName(description, "Arial");
    return CFont(description);
}

TEST(CDCText, ArialIsDrawnByAnInstalledMetricCompatibleFace)
{
    EXPECT_EQ(MatchFontFace("Arial", 400, false).family, "Liberation Sans");
    EXPECT_EQ(ArialOfHeight(-10).GetResolvedFamily(), "Liberation Sans");
    EXPECT_FALSE(MatchFontFace("No Such Engraving Face", 400, false).file.empty())
        << "a missing face falls back to an installed one";
}

TEST(CDCText, NegativeHeightIsTheCharacterHeight)
{
    Surface s(200, 120);
    s.dc->SelectObject(ArialOfHeight(-100));
    TEXTMETRIC metrics;
    ASSERT_TRUE(s.dc->GetTextMetrics(metrics));
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
    EXPECT_NEAR(metrics.tmHeight, 115, 3) << "the cell is higher than the em";
    // The internal leading is the part of the cell beyond the em: a cell of 115 at height -100
    // gives 15.
    EXPECT_EQ(metrics.tmInternalLeading, metrics.tmHeight - 100);

    s.dc->SelectObject(ArialOfHeight(100));
    s.dc->GetTextMetrics(metrics);
    EXPECT_NEAR(metrics.tmHeight, 100, 1) << "a positive height is the cell height";
}

TEST(CDCText, AlignmentPicksTheReferencePoint)
{
    const struct
    {
        uint32_t align;
        bool inkLeftOfX;
        bool inkRightOfX;
        bool inkAboveY;
        bool inkBelowY;
    } cases[] = {
        {TA_LEFT | TA_TOP, false, true, false, true},
        {TA_RIGHT | TA_TOP, true, false, false, true},
        {TA_CENTER | TA_BASELINE, true, true, true, false},
        {TA_LEFT | TA_BOTTOM, false, true, true, false},
    };
    for (const auto& c : cases) {
        // A fresh surface for each case keeps the ink of one alignment out of the next.
        Surface s(200, 120);
        // Without a filled cell, the ink box is that of the glyph strokes alone.
        s.dc->SetBkMode(TRANSPARENT);
        s.dc->SelectObject(ArialOfHeight(-40));
        s.dc->SetTextAlign(c.align);
        // H has no descender, so text aligned on its baseline must leave no ink below y = 60.
        s.dc->TextOut(100, 60, "HH");
        const InkBox ink = FindInk(s.Pixels(), kWhite);
        ASSERT_GT(ink.count, 0);
        EXPECT_EQ(ink.left < 100, c.inkLeftOfX) << "align " << c.align;
        EXPECT_EQ(ink.right > 100, c.inkRightOfX) << "align " << c.align;
        EXPECT_EQ(ink.top < 60, c.inkAboveY) << "align " << c.align;
        EXPECT_EQ(ink.bottom > 60, c.inkBelowY) << "align " << c.align;
    }
}

TEST(CDCText, CharacterExtraWidensEveryCharacter)
{
    Surface s;
    s.dc->SelectObject(ArialOfHeight(-20));
    const CSize plain = s.dc->GetTextExtent("abcd");
    s.dc->SetTextCharacterExtra(3);
    const CSize spaced = s.dc->GetTextExtent("abcd");
    // Four characters at 3 extra pixels each make 12, so the last character is widened too.
    EXPECT_EQ(spaced.cx, plain.cx + 12);
    EXPECT_EQ(spaced.cy, plain.cy);
    // The explicit count measures only the first two characters, with the extra spacing still in
    // force for both calls.
    EXPECT_EQ(s.dc->GetTextExtent("abcd", 2).cx, s.dc->GetTextExtent("ab").cx);
}

TEST(CDCText, OpaqueModeFillsTheCellWithTheBackgroundColour)
{
    Surface s(120, 60);
    s.dc->SelectObject(ArialOfHeight(-20));
    s.dc->SetBkMode(OPAQUE);
    s.dc->SetBkColor(kBlue);
    s.dc->SetTextColor(kRed);
    s.dc->TextOut(10, 10, "i i");
    const CSize extent = s.dc->GetTextExtent("i i");
    EXPECT_EQ(s.At(10, 10), kBlue);
    // One pixel past the measured width must stay white, so the fill ends with the text cell.
    EXPECT_EQ(s.At(10 + extent.cx + 1, 10), kWhite);
    // Thin letters and a space cover little of the cell, so more than half of it has to show the
    // background.
    EXPECT_GT(CountColor(s.Pixels(), kBlue), extent.cx * extent.cy / 2);
}

TEST(CDCText, UpdateCpStartsAtAndMovesTheCurrentPosition)
{
    Surface s(200, 60);
    s.dc->SelectObject(ArialOfHeight(-20));
    s.dc->SetTextAlign(TA_UPDATECP);
    s.dc->MoveTo(10, 5);
    // With TA_UPDATECP the 0, 0 given here is ignored: the text starts at x = 10 and the position
    // moves on by its width.
    s.dc->TextOut(0, 0, "abc");
    EXPECT_EQ(s.dc->GetCurrentPosition().x, 10 + s.dc->GetTextExtent("abc").cx);
}

TEST(CDCText, FaceNamesAreCutWithoutSplittingCharacters)
{
    LOGFONT description;
    SetFaceName(description, "A very long face name that goes on and on");
    // The field holds 32 bytes, one of them for the terminator.
    EXPECT_EQ(std::strlen(description.lfFaceName), 31u);
    // 30 ASCII bytes and a two-byte character that does not fit.
    SetFaceName(description, "123456789012345678901234567890\xc3\xa9");
    // Cutting at 31 bytes would keep half of the last character, so the whole character goes.
    EXPECT_EQ(std::strlen(description.lfFaceName), 30u);
    SetFaceName(description, nullptr);
    EXPECT_EQ(description.lfFaceName[0], '\0');
}

}  // namespace
