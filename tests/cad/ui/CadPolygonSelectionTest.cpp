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
        ASSERT_TRUE(handle);
        if (shift)
            QTest::keyPress(handle, Qt::Key_Shift, Qt::ShiftModifier);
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
    EXPECT_EQ(window->Model().step, 0);

    Polygon(*window, "WPOLYGON", {{1, 1}, {4.8, 1}, {1, 4.8}}, false);
    EXPECT_EQ(window->CountSelected(), 0) << "the triangle leaves A's end (4,4) outside";

    Polygon(*window, "WPOLYGON", kAroundA, false);
    EXPECT_TRUE(Selected(*window, 0));
    EXPECT_FALSE(Selected(*window, 1));

    window->UnselectAll();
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
    Polygon(*window, "CPOLYGON", crossing, false);
    EXPECT_TRUE(Selected(*window, 0));
    EXPECT_TRUE(Selected(*window, 1));
    Polygon(*window, "WPOLYGON", kAroundA, true);
    EXPECT_FALSE(Selected(*window, 0)) << "Shift inverts what the polygon takes";
    EXPECT_TRUE(Selected(*window, 1));
}

// While vertices are picked their outline runs on to the cursor.
TEST_F(CadPolygonSelectionTest, ThePolygonBeingPickedIsOutlinedToTheCursor)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    window->Model().RunCommandWord("WPOLYGON");
    Click(*window, Pixel(*window, 1, 10));
    Click(*window, Pixel(*window, 6, 10));
    const QPoint cursor = Pixel(*window, 6, 14);
    Move(Canvas(*window), cursor);
    Settle(*window);
    const QImage image = Canvas(*window).grab().toImage();
    const QColor outline(255, 0, 0);
    EXPECT_EQ(image.pixelColor(Pixel(*window, 3.5, 10)), outline);
    EXPECT_EQ(image.pixelColor(Pixel(*window, 6, 12)), outline);
    EXPECT_NE(image.pixelColor(Pixel(*window, 3.5, 12)), outline);
}

}  // namespace
