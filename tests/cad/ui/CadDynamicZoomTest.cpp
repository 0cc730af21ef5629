#include "CadPaintingFixture.h"
#include "cad/DynamicElements.h"
#include "cad/ViewCad.h"
#include "drawing/interact/SnapCandidate.h"

#include <QCursor>
#include <QPixmap>
#include <QPointer>

#include <cmath>

namespace {

// ZOOM Dynamic: the extents are shown with a box over them that moves with
// the cursor; a click switches to sizing it and back, Enter zooms to it and
// Esc returns to the window it began from.
class CadDynamicZoomTest : public CadPaintingTest {
protected:
    static const CBoundingBox& Box(CViewCadWindow& window) { return window.Model().dynamicZoomBox; }
    static CPoint2D Centre(const CBoundingBox& box) { return CPoint2D((box.left + box.right) / 2, (box.bottom + box.top) / 2); }
    // Pen-coloured pixels at most 2 pixels from the drawing point.
    static int EdgeNear(CViewCadWindow& window, double x, double y)
    {
        return PixelsNear(window, Pixel(window, x, y), 2, FromColorRef(CViewCadWindow::kPenColour));
    }
    // The canvas's pointer is the program's picture of the id, its hot spot
    // at the picture's centre.
    static bool PointerIs(QWidget& canvas, unsigned id)
    {
        const QCursor cursor = canvas.cursor();
        const QImage picture = QImage(QStringLiteral(":/bitmaps/%1.png").arg(id));
        return !picture.isNull() && cursor.shape() == Qt::BitmapCursor &&
               cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                   picture.convertToFormat(QImage::Format_ARGB32_Premultiplied) &&
               cursor.hotSpot() == QPoint(picture.width() / 2, picture.height() / 2);
    }
    // The snap marker's pixels near the drawing point.
    static int MarkerNear(CViewCadWindow& window, double x, double y)
    {
        return PixelsNear(window, Pixel(window, x, y), 8, QColor(255, 128, 0));
    }
};

// While the box follows the cursor the view holds the mouse, the pointer
// shows the box moved or sized, and no snap marker or tooltip is drawn;
// Enter or Esc lets the mouse go with the cross-hair's pointer and the
// dynamic elements back.
TEST_F(CadDynamicZoomTest, TheViewHoldsTheMouseAndShowsTheBoxsPointerUntilTheZoomEnds)
{
    for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(end == Qt::Key_Return ? "Enter" : "Esc");
        CViewCadWindow* window = Open();
        ASSERT_TRUE(window);
        CViewCad& model = window->Model();
        model.objectSnapOn = true;
        model.objectSnapMask = kSnapEndPoint;
        QWidget& canvas = Canvas(*window);
        Type(*window, "ZOOM");
        Type(*window, "D");
        ASSERT_EQ(model.step, cadview::ST_ZOOM_DYNAMIC);
        EXPECT_EQ(QWidget::mouseGrabber(), &canvas);
        EXPECT_TRUE(PointerIs(canvas, CViewCadWindow::kMoveBoxPointer));
        EXPECT_FALSE(DynamicElementsShown());
        Move(canvas, Pixel(*window, 15, 5) + QPoint(-3, 2));
        Settle(*window);
        EXPECT_EQ(MarkerNear(*window, 15, 5), 0);
        EXPECT_TRUE(window->SnapTooltip().IsEmpty());

        Click(*window, Pixel(*window, 8, 3));
        ASSERT_EQ(model.step, cadview::ST_ZOOM_DYNAMIC_SIZE);
        EXPECT_TRUE(PointerIs(canvas, CViewCadWindow::kSizeBoxPointer));
        EXPECT_EQ(QWidget::mouseGrabber(), &canvas);
        Click(*window, Pixel(*window, 9, 3));
        ASSERT_EQ(model.step, cadview::ST_ZOOM_DYNAMIC);
        EXPECT_TRUE(PointerIs(canvas, CViewCadWindow::kMoveBoxPointer));

        if (end == Qt::Key_Return)
            Type(*window, "");
        else
            QTest::keyClick(&canvas, Qt::Key_Escape);
        ASSERT_EQ(model.step, cadview::ST_NONE);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_NE(canvas.cursor().shape(), Qt::BitmapCursor);
        EXPECT_TRUE(DynamicElementsShown());
        // The snap's tooltip comes back with the next command that takes points.
        model.objectSnapOn = true;
        model.objectSnapMask = kSnapEndPoint;
        model.RunCommandWord("DIST");
        Move(canvas, Pixel(*window, 15, 5) + QPoint(-3, 2));
        Settle(*window);
        EXPECT_FALSE(window->SnapTooltip().IsEmpty());
        model.CancelCommand(false);
    }
}

// A view closed while its dynamic zoom holds the mouse, moving or sizing
// the box, lets the mouse go, and the drawing left open gets its pointer,
// snap marker and tooltip back.
TEST_F(CadDynamicZoomTest, AViewClosedDuringTheZoomLetsTheMouseGoAndGivesTheOtherViewsTheirDynamicElements)
{
    for (const bool sizing : {false, true}) {
        SCOPED_TRACE(sizing ? "sizing the box" : "moving the box");
        CViewCadWindow* other = Open();
        ASSERT_TRUE(other);
        CViewCadWindow* window = Open();
        ASSERT_TRUE(window);
        ASSERT_NE(window, other);
        QPointer<QWidget> canvas(&Canvas(*window));
        Type(*window, "ZOOM");
        Type(*window, "D");
        Move(*canvas, Pixel(*window, 6, 4));
        if (sizing)
            Click(*window, Pixel(*window, 6, 4));
        ASSERT_EQ(window->Model().step, sizing ? cadview::ST_ZOOM_DYNAMIC_SIZE : cadview::ST_ZOOM_DYNAMIC);
        ASSERT_EQ(QWidget::mouseGrabber(), canvas.data());

        QTest::keyClick(canvas.data(), Qt::Key_F4, Qt::ControlModifier);
        ProcessEvents();
        ASSERT_TRUE(canvas.isNull()) << "the view is closed";
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_TRUE(DynamicElementsShown());
        ASSERT_EQ(ActiveWindow(), other);

        QWidget& left = Canvas(*other);
        EXPECT_NE(left.cursor().shape(), Qt::BitmapCursor);
        CViewCad& model = other->Model();
        model.objectSnapOn = true;
        model.objectSnapMask = kSnapEndPoint;
        model.RunCommandWord("DIST");
        Move(left, Pixel(*other, 15, 5) + QPoint(-3, 2));
        Settle(*other);
        EXPECT_GT(MarkerNear(*other, 15, 5), 0);
        EXPECT_FALSE(other->SnapTooltip().IsEmpty());
        model.CancelCommand(false);
        app->GetMainFrame()->MDIGetActive()->MDIClose();
        ProcessEvents();
    }
}

TEST_F(CadDynamicZoomTest, TheBoxMovesWithTheCursorAndIsSizedAfterAClick)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    const CPoint2D before = Centre(window->VisibleRect());
    Type(*window, "ZOOM");
    Type(*window, "D");
    ASSERT_EQ(window->Model().step, cadview::ST_ZOOM_DYNAMIC);
    // The extents of lines A and B: (2,2) to (15,5).
    const CBoundingBox visible = window->VisibleRect();
    EXPECT_NEAR(Centre(visible).x, 8.5, 0.1);
    const CBoundingBox first = Box(*window);
    EXPECT_NEAR(Centre(first).x, before.x, 1e-9) << "at the centre of the window before";
    EXPECT_NEAR(Centre(first).y, before.y, 1e-9);
    EXPECT_LE(first.Width(), visible.Width() + 1e-9) << "shrunk to fit the extents shown";
    EXPECT_LE(first.Height(), visible.Height() + 1e-9);
    EXPECT_NEAR(first.Height() / first.Width(), visible.Height() / visible.Width(), 1e-9) << "the pane's shape";

    // Moving: the centre follows the cursor, the size stays.
    const QPoint at = Pixel(*window, 8.5, 3.5);
    Move(Canvas(*window), at);
    Settle(*window);
    const CPoint2D cursor = window->Model().cursorPoint;
    EXPECT_NEAR(Centre(Box(*window)).x, cursor.x, 1e-9);
    EXPECT_NEAR(Centre(Box(*window)).y, cursor.y, 1e-9);
    EXPECT_NEAR(Box(*window).Width(), first.Width(), 1e-9);
    const CBoundingBox moved = Box(*window);
    EXPECT_GT(EdgeNear(*window, moved.right, cursor.y), 0) << "the right edge";
    EXPECT_GT(EdgeNear(*window, moved.left, cursor.y), 0) << "the left edge";
    EXPECT_GT(EdgeNear(*window, cursor.x, moved.top), 0) << "the top edge";
    EXPECT_EQ(DarkPixels(Canvas(*window), QRect(at - QPoint(3, 3), QSize(7, 7))), 0) << "no cross-hair at the cursor";

    // Sizing: the centre stays, the width is twice the cursor's distance.
    Click(*window, at);
    ASSERT_EQ(window->Model().step, cadview::ST_ZOOM_DYNAMIC_SIZE);
    EXPECT_NEAR(window->Model().cursorPoint.x, moved.right, 1e-9) << "the pointer goes to the right edge";
    Move(Canvas(*window), Pixel(*window, cursor.x + 2, 2));
    Settle(*window);
    const CBoundingBox sized = Box(*window);
    EXPECT_NEAR(Centre(sized).x, cursor.x, 1e-9);
    EXPECT_NEAR(Centre(sized).y, cursor.y, 1e-9);
    EXPECT_NEAR(sized.Width(), 2 * (window->Model().cursorPoint.x - cursor.x), 1e-9);
    EXPECT_NEAR(sized.Height() / sized.Width(), first.Height() / first.Width(), 1e-9);
    EXPECT_GT(EdgeNear(*window, sized.right, cursor.y), 0);
    EXPECT_EQ(EdgeNear(*window, moved.right, cursor.y), 0) << "the old edge went";

    // A click moves the box again; Enter zooms to it.
    Click(*window, Pixel(*window, cursor.x + 2, 2));
    EXPECT_EQ(window->Model().step, cadview::ST_ZOOM_DYNAMIC);
    EXPECT_NEAR(window->Model().cursorPoint.x, cursor.x, 1e-9) << "the pointer goes to the centre";
    Type(*window, "");
    EXPECT_EQ(window->Model().step, cadview::ST_NONE);
    const CBoundingBox shown = window->VisibleRect();
    EXPECT_NEAR(Centre(shown).x, cursor.x, sized.Width() * 0.02);
    EXPECT_NEAR(Centre(shown).y, cursor.y, sized.Height() * 0.02);
    EXPECT_NEAR(shown.Width(), sized.Width(), sized.Width() * 0.05);
}

TEST_F(CadDynamicZoomTest, EscReturnsToTheWindowItBeganFrom)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    const CBoundingBox before = window->VisibleRect();
    Type(*window, "ZOOM");
    Type(*window, "D");
    Move(Canvas(*window), Pixel(*window, 3, 3));
    QTest::keyClick(&Canvas(*window), Qt::Key_Escape);
    Settle(*window);
    EXPECT_EQ(window->Model().step, cadview::ST_NONE);
    const CBoundingBox after = window->VisibleRect();
    EXPECT_NEAR(after.left, before.left, before.Width() * 0.01);
    EXPECT_NEAR(after.right, before.right, before.Width() * 0.01);
    EXPECT_NEAR(after.bottom, before.bottom, before.Height() * 0.01);
    EXPECT_NEAR(after.top, before.top, before.Height() * 0.01);
    Move(Canvas(*window), Pixel(*window, 3, 3));
    Settle(*window);
    EXPECT_EQ(EdgeNear(*window, Box(*window).right, 3), 0) << "no box once cancelled";
}

}  // namespace
