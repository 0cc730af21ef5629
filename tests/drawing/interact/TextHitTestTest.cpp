/*
 * Checks that picking a text depends on its drawn ink and not on its frame. InkSpan draws the text
 * and reads back where its ink begins and ends on one row; the tests then pick just inside those
 * ends and in the blank middle. Measuring first keeps the expected positions independent of the
 * font's exact widths. The same is done for turned texts and texts along a path, and the general
 * entity hit test has to agree.
 */
#include "drawing/render/EntityDrawing.h"
#include "drawing/interact/EntityHitTest.h"
#include "drawing/interact/TextHitTest.h"
#include "drawing/render/TextMeasure.h"

#include "drawing/render/RenderFixture.h"
#include "drawing/render/StyledTextFixture.h"

#include "drawing/entities/TextMetrics.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/TextStyle.h"

#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

class TextHitTest : public StyledTextTest
{
};

// World x of the first and last inked pixels on the row through y, the
// text drawn at ten pixels per unit with the world origin 20 pixels in.
void InkSpan(CTLXCurve& text, double y, double& first, double& last)
{
    // At ten pixels per unit the surface shows x from -2 to 118 and y from 15 down to -15. The row
    // for y = 3 is (15 - 3) * 10 = 120.
    RenderSurface s(1200, 300);
    s.view.scaleX = 10.0;
    s.view.scaleY = -10.0;
    s.view.offsetX = -2.0;
    s.view.offsetY = 15.0;
    DrawEntity(s.context, text);
    const int row = s.Y(y);
    int left = -1, right = -1;
    for (int x = 0; x < 1200; ++x)
        if (s.At(x, row) != kWhite) {
            // The first inked pixel sets left once, while right is overwritten by each later one
            // and ends at the last.
            if (left < 0)
                left = x;
            right = x;
        }
    // A fatal assertion leaves only this function, and only a void function may hold one, hence
    // the results by reference. On failure the caller goes on with first and last unchanged.
    ASSERT_GE(left, 0);
    first = s.view.ToWorldX(left);
    last = s.view.ToWorldX(right);
}

TEST_F(TextHitTest, InkIsHitGapsBetweenLettersAreNot)
{
    CTLXCurve text(1);
    text.SetText("I            I", CPoint2D(0, 0, 1), 0.0, 0.0, 10.0, 0, CTextStyle());
    text.SetColor(7);
    double first = 0.0, last = 0.0;
    InkSpan(text, 3.0, first, last);
    const double gap = (first + last) / 2.0;
    // Guarantees that the middle is more than 15 units from either end, far beyond the pick size
    // of 0.3.
    ASSERT_GT(last - first, 30.0);
    EXPECT_TRUE(HitTestTextPixels(text, first + 0.1, 3.0, 0.3));
    EXPECT_TRUE(HitTestTextPixels(text, last - 0.1, 3.0, 0.3));
    EXPECT_FALSE(HitTestTextPixels(text, gap, 3.0, 0.3));
    // A pick square wide enough to reach the stroke finds it.
    EXPECT_TRUE(HitTestTextPixels(text, first + 3.0, 3.0, 3.5));
    // The entity hit test asks the same: inside the frame is not enough.
    EXPECT_EQ(HitTestCurve(text, first + 0.1, 3.0, 0.3, false), 1);
    EXPECT_EQ(HitTestCurve(text, gap, 3.0, 0.3, false), 0);
}

TEST_F(TextHitTest, TurnedTextsAndTextsAlongPaths)
{
    CTLXCurve upright(1);
    upright.SetText("I            I", CPoint2D(0, 0, 1), 0.0, 0.0, 10.0, 0, CTextStyle());
    double first = 0.0, last = 0.0;
    InkSpan(upright, 3.0, first, last);
    // The same text turned a quarter turn: (x, y) goes to (-y, x).
    CTLXCurve turned(1);
    turned.SetText("I            I", CPoint2D(0, 0, 1), std::numbers::pi / 2, 0.0, 10.0, 0, CTextStyle());
    // The upright hit at (first + 0.1, 3) is therefore asked at (-3, first + 0.1).
    EXPECT_TRUE(HitTestTextPixels(turned, -3.0, first + 0.1, 0.3));
    EXPECT_FALSE(HitTestTextPixels(turned, -3.0, (first + last) / 2.0, 0.3));

    CTLXCurve path(-1), along(1);
    // The path runs along the x axis, so the letters stand upright and InkSpan can read them by
    // rows. The span is measured anew because the text need not start where the plain one does.
    path.SetLine(CPoint2D(0, 0), CPoint2D(200, 0), CTLXCurve::kLine);
    along.SetText14("I            I", 10.0, 2, CTextStyle(), path);
    along.SetColor(7);
    double pathFirst = 0.0, pathLast = 0.0;
    InkSpan(along, 3.0, pathFirst, pathLast);
    ASSERT_GT(pathLast - pathFirst, 30.0);
    EXPECT_TRUE(HitTestTextPixels(along, pathFirst + 0.1, 3.0, 0.3));
    EXPECT_FALSE(HitTestTextPixels(along, (pathFirst + pathLast) / 2.0, 3.0, 0.3));
    EXPECT_EQ(HitTestCurve(along, pathFirst + 0.1, 3.0, 0.3, false), 1);
}

TEST_F(TextHitTest, OtherKindsAndBadPicksNeverHit)
{
    CTLXCurve text(1);
    text.SetText("III", CPoint2D(0, 0, 1), 0.0, 0.0, 10.0, 0, CTextStyle());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(HitTestTextPixels(text, nan, 3.0, 0.3));
    EXPECT_FALSE(HitTestTextPixels(text, 1.0, 3.0, -1.0));
    EXPECT_FALSE(HitTestTextPixels(text, 500.0, 3.0, 0.3));  // far outside
    CTLXCurve line(2);
    line.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    // The pick lies exactly on the line, so the miss comes from the entity's kind and not from
    // distance.
    EXPECT_FALSE(HitTestTextPixels(line, 5.0, 0.0, 1.0));
}

}  // namespace
