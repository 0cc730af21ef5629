/*
 * Checks the airfoil information window through its text lines and through the pixels it paints.
 * Each test stores an airfoil, builds the dialog from a name and the library, and queues a lambda
 * that inspects the open window and then cancels it; the lambda has to be queued before DoModal,
 * which waits for that click. The outline test repeats the scaling and rounding of the drawing, so
 * a change to either has to be made in both places.
 */
#include "airfoils/ui/DialAirfoilInfo.h"
#include "airfoils/ui/DialAirfoilInfoIds.h"

#include "AirfoilDialogsFixture.h"

namespace {

using namespace DialAirfoilInfoIds;
using DialAirfoilInfoTest = AirfoilDialogTest;

// The two tests are not opposites: black allows dark shades up to 79 per channel, which leaves
// room for softened line edges, while white must be exact. A mid grey pixel is neither.
bool IsBlack(QRgb pixel) { return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }
bool IsWhite(QRgb pixel) { return pixel == qRgb(255, 255, 255); }

TEST_F(DialAirfoilInfoTest, ShowsTheMeasuresAndPointCountsOfTheAirfoil)
{
    Store("Counted", 61, 59);
    CDialAirfoilInfo info("Counted", Library());
    EXPECT_TRUE(info.IsLoaded());
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(TextOf(window, kName), "Counted");
        EXPECT_EQ(TextOf(window, kUpperCountLine), "61 coordinates on the upper surface");
        EXPECT_EQ(TextOf(window, kLowerCountLine), "59 coordinates on the lower surface");
        EXPECT_EQ(TextOf(window, kThicknessLine), "Max thickness 10.00% at 50.0% of the chord");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The position is left open because a camber of zero everywhere has no single
        // highest point.
        EXPECT_EQ(TextOf(window, kCamberLine).rfind("Max camber 0.00% at ", 0), 0u) << TextOf(window, kCamberLine);
        ClickControl(window, IDCANCEL);
    });
    info.DoModal();
}

TEST_F(DialAirfoilInfoTest, TooFewPointsShowMinusOneInTheNoseAndTrailingEdgeLines)
{
    // With only 2 upper and 3 lower points the nose radius and trailing edge thickness are not
    // measured, and the lines show -1 in their place.
    Store("Short", 2, 3);
    CDialAirfoilInfo info("Short", Library());
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(TextOf(window, kRadiusLine), "Leading edge radius -1.0000%");
        EXPECT_EQ(TextOf(window, kTrailingEdgeLine), "Trailing edge thickness -1.0000%");
        ClickControl(window, IDCANCEL);
    });
    info.DoModal();
}

// A chord of 100 spans the frame's width less 20 pixels from 10 pixels inside,
// on the frame's middle.
TEST_F(DialAirfoilInfoTest, OutlineSpansTheFrameLessTwentyPixelsOnItsMiddle)
{
    Store("Lens", 41, 41, 10.0);
    CDialAirfoilInfo info("Lens", Library());
    OnNextModal([](QWidget& window) {
        const QRect frame = RectIn(window, kDrawing);
        const QImage picture = Picture(window);
        const int ym = frame.top() + frame.height() / 2;
        const int left = frame.left() + 10;
        const int right = frame.left() + 10 + (frame.width() - 20);
        EXPECT_TRUE(IsBlack(picture.pixel(left, ym)));
        EXPECT_TRUE(IsBlack(picture.pixel(right, ym)));
        EXPECT_TRUE(IsWhite(picture.pixel(left - 3, ym)));
        EXPECT_TRUE(IsWhite(picture.pixel(right + 3, ym)));
        // Thickness 10 at mid-chord: 5 % of the chord above and below the middle.
        const double k = (frame.width() - 20) * 0.01;
        // In a frame 220 pixels wide the chord takes 200, so k is 2 pixels per percent and mid
        // lies int(100.499) = 100 pixels right of the left end.
        const int mid = left + int(k * 50.0 + 0.499);
        // int() truncates toward zero, so the lower surface rounds differently.
        EXPECT_TRUE(IsBlack(picture.pixel(mid, ym - int(k * 5.0 + 0.499))));
        // For k = 2 the upper line is int(10.499) = 10 pixels above the middle, but the lower one
        // is int(-9.501) = -9, so 9 pixels below. Using the same distance for both would miss a
        // thin line.
        EXPECT_TRUE(IsBlack(picture.pixel(mid, ym - int(k * -5.0 + 0.499))));
        // The middle stays white between the surfaces, so the shape is an outline without a fill
        // or a chord line.
        EXPECT_TRUE(IsWhite(picture.pixel(mid, ym)));
        ClickControl(window, IDCANCEL);
    });
    info.DoModal();
}

TEST_F(DialAirfoilInfoTest, AnUnknownNameGivesEmptyTextsAndAWhiteFrame)
{
    // Another airfoil is stored so that the lookup fails on the name and not because the library
    // is empty.
    Store("Known");
    CDialAirfoilInfo info("Unknown", Library());
    EXPECT_FALSE(info.IsLoaded());
    OnNextModal([](QWidget& window) {
        for (const UINT id : {kName, kNote, kThicknessLine, kCamberLine, kRadiusLine, kTrailingEdgeLine,
                              kUpperCountLine, kLowerCountLine})
            EXPECT_EQ(TextOf(window, id), "") << id;
        const QRect frame = RectIn(window, kDrawing);
        const QImage picture = Picture(window);
        int dark = 0;
        // QRect::bottom() and right() are the last row and column inside the rectangle, hence <=
        // in both loops. Every pixel that is not pure white is counted, so a faint grey line would
        // fail as well.
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            for (int x = frame.left(); x <= frame.right(); ++x)
                dark += IsWhite(picture.pixel(x, y)) ? 0 : 1;
        EXPECT_EQ(dark, 0);
        ClickControl(window, IDCANCEL);
    });
    info.DoModal();
}

}  // namespace
