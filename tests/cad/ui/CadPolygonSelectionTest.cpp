/*
 * Drives the polygon selection commands through the real window: a command word is run, vertices
 * are clicked on the canvas, and Enter closes the polygon. The first two tests then read which of
 * the fixture's lines are selected, while the last leaves the polygon open and reads canvas
 * pixels. Selection carries over between polygons in one window, so the order of the steps within
 * a test matters.
 */
#include "CadPaintingFixture.h"
#include "cad/ViewCad.h"

#include <QKeyEvent>
#include <QWindow>

namespace {

class CadPolygonSelectionTest : public CadPaintingTest {
protected:
    // Enter as the window system gives it, with Shift held or not.
    static void Enter(CViewCadWindow& window, bool shift)
    {
        QWindow* handle = Canvas(window).window()->windowHandle();
        // A failed assertion here returns from this helper only; the calling test runs on.
        ASSERT_TRUE(handle);
        if (shift)
            QTest::keyPress(handle, Qt::Key_Shift, Qt::ShiftModifier);
        // Return falls between Shift's own press and release, so both the key state and the
        // event's modifier show Shift held.
        QTest::keyClick(handle, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
        if (shift)
            QTest::keyRelease(handle, Qt::Key_Shift, Qt::NoModifier);
        QApplication::processEvents();
    }

    void Polygon(CViewCadWindow& window, const char* word, const std::vector<CPoint2D>& vertices, bool shift)
    {
        window.Model().RunCommandWord(word);
        for (const CPoint2D& v : vertices)
            Click(window, Pixel(window, v.x, v.y));
        Enter(window, shift);
    }
};

// Around line A (2,2)-(4,4), clear of line B (5,5)-(15,5).
const std::vector<CPoint2D> kAroundA{{1, 1}, {4.8, 1}, {4.8, 4.8}, {1, 4.8}};

TEST_F(CadPolygonSelectionTest, WPolygonSelectsWhatLiesInsideFromThreeVertices)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    Polygon(*window, "WPOLYGON", {{1, 1}, {4.8, 1}}, false);
    EXPECT_EQ(window->CountSelected(), 0) << "two vertices select nothing";
    // Enter ends the command even when the polygon is too small to select.
    EXPECT_EQ(window->Model().step, 0);

    // The slanted side is x + y = 5.8: A's start (sum 4) is inside, its end (sum 8) is not, so
    // being partly inside is not enough.
    Polygon(*window, "WPOLYGON", {{1, 1}, {4.8, 1}, {1, 4.8}}, false);
    EXPECT_EQ(window->CountSelected(), 0) << "the triangle leaves A's end (4,4) outside";

    Polygon(*window, "WPOLYGON", kAroundA, false);
    EXPECT_TRUE(Selected(*window, 0));
    EXPECT_FALSE(Selected(*window, 1));

    // A is still selected from the step before; without this the next check on it would prove
    // nothing.
    window->UnselectAll();
    // Here the slanted side is x + y = 9, which takes in A's end (8) but not B's start (10).
    Polygon(*window, "WPOLYGON", {{1, 1}, {8, 1}, {1, 8}}, false);
    EXPECT_TRUE(Selected(*window, 0)) << "a triangle of three vertices around A";
    EXPECT_FALSE(Selected(*window, 1));
}

TEST_F(CadPolygonSelectionTest, CPolygonAlsoTakesWhatCrossesAndShiftInverts)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    // Across B's left end, around A.
    const std::vector<CPoint2D> crossing{{1, 1}, {8, 1}, {8, 8}, {1, 8}};
    Polygon(*window, "WPOLYGON", crossing, false);
    EXPECT_TRUE(Selected(*window, 0));
    EXPECT_FALSE(Selected(*window, 1));
    // A is already selected and must stay so: without Shift, taking a line again does not toggle
    // it.
    Polygon(*window, "CPOLYGON", crossing, false);
    EXPECT_TRUE(Selected(*window, 0));
    EXPECT_TRUE(Selected(*window, 1));
    // B starts at x = 5, beyond this polygon's 4.8, so it keeps its selection while A loses its
    // own.
    Polygon(*window, "WPOLYGON", kAroundA, true);
    EXPECT_FALSE(Selected(*window, 0)) << "Shift inverts what the polygon takes";
    EXPECT_TRUE(Selected(*window, 1));
}

// While vertices are picked their outline runs on to the cursor and back
// to the first vertex, around a translucent region: blue for WPOLYGON, red
// for CPOLYGON.
TEST_F(CadPolygonSelectionTest, ThePolygonBeingPickedIsOutlinedToTheCursor)
{
    for (const char* word : {"WPOLYGON", "CPOLYGON"}) {
        SCOPED_TRACE(word);
        const bool windowPolygon = word[0] == 'W';
        CViewCadWindow* opened = Open();
        ASSERT_TRUE(opened);
        CViewCadWindow& view = *opened;
        view.Model().RunCommandWord(word);
        Click(view, Pixel(view, 1, 10));
        Click(view, Pixel(view, 6, 10));
        // The triangle is (1,10), (6,10), (6,14); its closing side passes through (3.5,12), the
        // point sampled below.
        const QPoint cursor = Pixel(view, 6, 14);
        Move(Canvas(view), cursor);
        Settle(view);
        const QImage image = Canvas(view).grab().toImage();
        const QColor outline(255, 0, 0);
        EXPECT_EQ(image.pixelColor(Pixel(view, 3.5, 10)), outline);
        EXPECT_EQ(image.pixelColor(Pixel(view, 6, 12)), outline);
        // The closing side, from the cursor back to the first vertex.
        EXPECT_GT(CountPixels(Canvas(view), QRect(Pixel(view, 3.5, 12) - QPoint(1, 1), QSize(3, 3)),
                              [](const QImage& shown, int x, int y) {
                                  const QColor c = shown.pixelColor(x, y);
                                  return c.red() > c.blue() + 100;
                              }),
                  0);
        // At x = 5 the closing side is at y = 13.2, so y = 11 lies within the region.
        const QColor inside = image.pixelColor(Pixel(view, 5, 11));
        const int main = windowPolygon ? inside.blue() : inside.red();
        EXPECT_GT(main, (windowPolygon ? inside.red() : inside.blue()) + 10);
        EXPECT_GT(main, inside.green() + 10);
        EXPECT_GT(inside.lightness(), 200) << "translucent";
        // At x = 2 the closing side is at y = 10.8, so y = 13 lies beyond it.
        EXPECT_EQ(image.pixelColor(Pixel(view, 2, 13)), QColor(Qt::white)) << "outside the polygon";
        // No Enter was sent, so the command is still picking at this point.
        QTest::keyClick(&Canvas(view), Qt::Key_Escape);
    }
}

}  // namespace
