// What the view's timers do under a still cursor: the one unselected entity
// under it blinks red and green on the slow timer, and while a step takes
// points the fast timer snaps the cursor again, so a snap kind switched on
// takes effect without a move.

#include "CadPaintingFixture.h"

#include "cad/CadViewTimer.h"
#include "cad/ViewCad.h"
#include "core/ProgramOptions.h"

#include <QColor>
#include <QImage>

namespace {

class CadHoverTest : public CadPaintingTest {
protected:
    // The colour of the pixel on line B, (10,5), after a tick of the timer.
    QColor AfterTick(CViewCadWindow& window, unsigned timer)
    {
        window.OnTimer(timer);
        Settle(window);
        return Canvas(window).grab().toImage().pixelColor(Pixel(window, 10, 5));
    }
};

TEST_F(CadHoverTest, TheEntityUnderAStillCursorBlinksRedAndGreen)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    const QPoint onB = Pixel(*window, 10, 5);
    const QColor plain = AfterTick(*window, CCadViewTimer::kSlowTimer);
    Move(canvas, onB + QPoint(30, 30));
    Move(canvas, onB + QPoint(1, 0));
    Move(canvas, onB);
    const QColor first = AfterTick(*window, CCadViewTimer::kSlowTimer);
    const QColor second = AfterTick(*window, CCadViewTimer::kSlowTimer);
    EXPECT_NE(first, plain);
    EXPECT_GT(first.red(), first.green() + 100) << first.name().toStdString();
    EXPECT_GT(second.green(), second.red() + 100) << second.name().toStdString();
    // The fast timer leaves the blink as it is.
    EXPECT_EQ(AfterTick(*window, CCadViewTimer::kFastTimer), second);

    // A jump of three pixels both ways clears it; a selected entity never blinks.
    Move(canvas, onB + QPoint(3, 3));
    EXPECT_EQ(AfterTick(*window, CCadViewTimer::kSlowTimer), plain);
    Click(*window, onB);
    ASSERT_TRUE(Selected(*window, 1));
    Move(canvas, onB + QPoint(1, 0));
    Move(canvas, onB);
    const QColor selected = AfterTick(*window, CCadViewTimer::kSlowTimer);
    EXPECT_EQ(AfterTick(*window, CCadViewTimer::kSlowTimer), selected);
}

TEST_F(CadHoverTest, AStillCursorTakesASnapKindSwitchedOnAtTheNextFastTick)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    CViewCad& model = window->Model();
    model.objectSnapOn = true;
    model.objectSnapMask = 0x2;  // mid point, far from the cursor
    Click(*window, Pixel(*window, 10, 5));
    ASSERT_TRUE(Selected(*window, 1));
    Type(*window, "MOVE 0,0");
    const QPoint nearEnd = Pixel(*window, 15, 5) + QPoint(-3, 2);
    Move(Canvas(*window), nearEnd);
    EXPECT_GT(std::abs(model.cursorPoint.x - 15.0), 1e-6);
    // Switched on from the menu: the mouse stays where it is.
    ClickMenuItem(*app->GetMainFrame(), "Snap", "End Point");
    ASSERT_EQ(model.objectSnapMask, 0x3u);
    window->OnTimer(CCadViewTimer::kFastTimer);
    EXPECT_NEAR(model.cursorPoint.x, 15.0, 1e-9);
    EXPECT_NEAR(model.cursorPoint.y, 5.0, 1e-9);
}

} // namespace
