// "Show editing Reference Lines": while a step takes its second point the
// segment from the first point to the cursor is measured on the drawing.

#include "CadPaintingFixture.h"

#include "cad/ViewCad.h"
#include "cad/ui/CadWindowCommands.h"
#include "core/ProgramOptions.h"
#include "drawing/entities/TLXCurve.h"
#include "app/MainFrameCommands.h"
#include "platform/widgets/MenuClicks.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QImage>
#include <QTest>

namespace {

// The value labels' background.
const QColor kLabelColour(0x80, 0xFF, 0xFF);

class CadReferenceLinesTest : public CadPaintingTest {
protected:
    void TearDown() override
    {
        g_DrawingOptions.m_VisualizzaLineediRiferimento = 1;
        CadPaintingTest::TearDown();
    }

    // A drawing with one selected line, shown from (-1,-1) to (16,16).
    CViewCadWindow* Open()
    {
        return OpenWith([](CTLXCurves& curves) {
            CTLXCurve& line = *curves.AddNew();
            line.SetLine(CPoint2D(2, 2), CPoint2D(4, 4), CTLXCurve::kLine);
            line.SetSelected(true, 0);
        });
    }
    static int LabelPixels(QWidget& canvas)
    {
        canvas.repaint();
        QApplication::processEvents();
        const QImage image = canvas.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == kLabelColour ? 1 : 0;
        return count;
    }
    QAction* ViewItem(UINT id) const { return MenuItem("View", id); }
};

TEST_F(CadReferenceLinesTest, TheSecondPointOfAMoveIsMeasuredWhileTheOptionIsOn)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    window->Model().RunCommandWord("MOVE");
    // Before the base point nothing is measured.
    Move(canvas, Pixel(*window, 6, 6));
    EXPECT_EQ(LabelPixels(canvas), 0);
    Click(*window, Pixel(*window, 3, 3));
    Move(canvas, Pixel(*window, 12, 8));
    const int shown = LabelPixels(canvas);
    EXPECT_GT(shown, 100);

    QAction* item = ViewItem(ID_CAD_SHOW_REFERENCE_LINES);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isChecked());
    ClickMenuItem(*app->GetMainFrame(), "View", "Show editing Reference Lines");
    EXPECT_EQ(g_DrawingOptions.m_VisualizzaLineediRiferimento, 0);
    EXPECT_FALSE(ViewItem(ID_CAD_SHOW_REFERENCE_LINES)->isChecked());
    EXPECT_EQ(LabelPixels(canvas), 0);
    ClickMenuItem(*app->GetMainFrame(), "View", "Show editing Reference Lines");
    EXPECT_EQ(LabelPixels(canvas), shown);
}

// A drag of the selection is measured from its press while it runs.
TEST_F(CadReferenceLinesTest, TheDragOfTheSelectionIsMeasured)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    window->Redraw();  // the view takes the selection the drawing was made with
    QWidget& canvas = Canvas(*window);
    EXPECT_EQ(LabelPixels(canvas), 0);
    clock.milliseconds += 1000;
    QTest::mousePress(&canvas, Qt::LeftButton, {}, Pixel(*window, 3, 3));
    Drag(canvas, Pixel(*window, 8, 6), Qt::LeftButton);
    Drag(canvas, Pixel(*window, 12, 8), Qt::LeftButton);
    ASSERT_EQ(window->Model().command, cadview::CMD_DRAG_MOVE);
    EXPECT_GT(LabelPixels(canvas), 100);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, Pixel(*window, 12, 8));
    EXPECT_EQ(LabelPixels(canvas), 0);
}

// A step that takes a single point stretches no rubber band, whatever the
// steps before it took.
TEST_F(CadReferenceLinesTest, TheInsertionPointOfAPasteIsNotMeasured)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    window->Model().RunCommandWord("PASTECLIP");
    Move(canvas, Pixel(*window, 12, 8));
    EXPECT_EQ(LabelPixels(canvas), 0);
}

// A segment no longer than a two-hundredth of the visible width gets no dimension.
TEST_F(CadReferenceLinesTest, AShortSegmentIsNotMeasured)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    window->Model().RunCommandWord("MOVE");
    Click(*window, Pixel(*window, 3, 3));
    const double tiny = 0.004 * window->VisibleRect().Width();
    window->Model().cursorPoint = CPoint2D(3 + tiny, 3);
    EXPECT_EQ(LabelPixels(canvas), 0);
    window->Model().cursorPoint = CPoint2D(9, 3);
    EXPECT_GT(LabelPixels(canvas), 100);
}

} // namespace
