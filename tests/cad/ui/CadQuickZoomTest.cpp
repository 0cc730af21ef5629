#include "CadPaintingFixture.h"
#include "cad/CadViewTimer.h"

#include <QWheelEvent>

#include <string>
#include <vector>

namespace {

// A clock each reading of which comes `step` milliseconds after the one
// before: a render measured on it takes `step`.
struct SteppingClock : IViewClock {
    mutable int64_t milliseconds = 100000;
    int64_t step = 0;
    int64_t Seconds() const override { return 1000; }
    int64_t Milliseconds() const override { return milliseconds += step; }
};

// A zoom after a slow render may be shown by the cached picture stretched to
// the new scale: with Shift held, or at once when a zoom out grows the
// working box; never when the stretch would show more than the limits. A
// full render follows once Shift is up.
class CadQuickZoomTest : public CadPaintingTest {
protected:
    static void Wheel(QWidget& widget, QPoint at, int delta)
    {
        QWheelEvent event(QPointF(at), QPointF(widget.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    }
    void TearDown() override
    {
        if (ActiveWindow())
            QTest::keyRelease(&Canvas(*ActiveWindow()), Qt::Key_Shift);
        CadPaintingTest::TearDown();
    }
    SteppingClock slow;
};

TEST_F(CadQuickZoomTest, AZoomAfterASlowRenderStretchesTheCachedPicture)
{
    enum class Zoom { ShiftPageUp, WheelIn, WheelOutOfTheExtents, ShiftPageDownPastTheLimits };
    const struct {
        const char* name;
        Zoom zoom;
        bool stretched;
    } cases[] = {
        {"Shift held", Zoom::ShiftPageUp, true},
        {"no Shift", Zoom::WheelIn, false},
        {"out, the working box grows", Zoom::WheelOutOfTheExtents, true},
        {"out past the limits, Shift held", Zoom::ShiftPageDownPastTheLimits, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CViewCadWindow* window = Open();
        ASSERT_TRUE(window);
        QWidget& canvas = Canvas(*window);
        if (c.zoom == Zoom::WheelOutOfTheExtents || c.zoom == Zoom::ShiftPageDownPastTheLimits)
            window->ZoomExtents();
        if (c.zoom == Zoom::ShiftPageDownPastTheLimits) {
            // Room for a zoom out by 0.666, not for its picture stretched.
            const CBoundingBox visible = window->VisibleRect();
            CPoint2D centre;
            visible.GetCenter(centre);
            CBoundingBox limits;
            limits.SetFromCorners(centre.x - 0.8 * visible.Width(), centre.y - 0.8 * visible.Height(),
                                  centre.x + 0.8 * visible.Width(), centre.y + 0.8 * visible.Height());
            window->GetDrawing().SetLimits(limits, true);
            app->GetMainFrame()->GetWidget()->resize(1001, 760);
            ProcessEvents();
        }
        window->SetClock(slow);
        slow.step = 150;
        window->Redraw();
        Settle(*window);
        slow.step = 0;
        const int renders = Renders(*window);
        const QPoint at = Pixel(*window, 10, 5);
        Move(canvas, at);
        switch (c.zoom) {
        case Zoom::ShiftPageUp:
            QTest::keyPress(&canvas, Qt::Key_Shift);
            QTest::keyPress(&canvas, Qt::Key_PageUp, Qt::ShiftModifier);
            break;
        case Zoom::WheelIn: Wheel(canvas, at, 120); break;
        case Zoom::WheelOutOfTheExtents: Wheel(canvas, at, -120); break;
        case Zoom::ShiftPageDownPastTheLimits:
            QTest::keyPress(&canvas, Qt::Key_Shift);
            QTest::keyPress(&canvas, Qt::Key_PageDown, Qt::ShiftModifier);
            break;
        }
        // Line B stays under the cursor, in the stretched picture too.
        const QRect onB(Pixel(*window, 12, 5) - QPoint(3, 3), QSize(7, 7));
        if (c.zoom == Zoom::WheelOutOfTheExtents) {
            // Shown before the wheel's handler returns; the render follows.
            EXPECT_EQ(Renders(*window), renders);
            EXPECT_TRUE(window->Timer().paintedByStretch);
            EXPECT_GT(DarkPixels(canvas, onB), 0);
            Settle(*window);
            EXPECT_EQ(Renders(*window), renders + 1);
            EXPECT_FALSE(window->Timer().paintedByStretch);
            continue;
        }
        Settle(*window);
        EXPECT_EQ(Renders(*window), c.stretched ? renders : renders + 1);
        EXPECT_EQ(window->Timer().paintedByStretch, c.stretched);
        EXPECT_GT(DarkPixels(canvas, onB), 0);
        if (!c.stretched)
            continue;
        window->OnTimer(CCadViewTimer::kFastTimer);
        Settle(*window);
        EXPECT_EQ(Renders(*window), renders) << "Shift is still held";
        QTest::keyRelease(&canvas, Qt::Key_Shift);
        window->OnTimer(CCadViewTimer::kFastTimer);
        Settle(*window);
        EXPECT_EQ(Renders(*window), renders + 1);
        EXPECT_FALSE(window->Timer().paintedByStretch);
    }
}

}  // namespace
