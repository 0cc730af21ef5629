#include "CadPaintingFixture.h"
#include "cad/ViewCad.h"
#include "core/ProgramOptions.h"
#include "drawing/entities/TLXLayers.h"

#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace {

using CadGripEditTest = CadPaintingTest;

// A click on a grip of the selection grabs it, the grabbed entity follows
// the mouse, and the next click puts the grip down: one undo step.
TEST_F(CadGripEditTest, AClickedGripIsStretchedToTheNextClickInOneUndoStep)
{
    CViewCadWindow* window = OpenWithBSelected(10);
    ASSERT_TRUE(window);
    const std::string before = Undo(*window);
    Move(Canvas(*window), Pixel(*window, 15, 5));
    Click(*window, Pixel(*window, 15, 5));
    EXPECT_EQ(window->Model().command, cadview::CMD_GRIP_DRAG);
    // The preview follows the cursor; the drawing stays until the click.
    const QPoint target = Pixel(*window, 15, 9);
    Move(Canvas(*window), target);
    Settle(*window);
    // Halfway along the stretched line B, (5,5)-(15,9).
    EXPECT_GT(DarkPixels(Canvas(*window), QRect(Pixel(*window, 10, 7) - QPoint(5, 5), QSize(11, 11))), 0);
    EXPECT_NEAR(EndOf(*window, 1, 1).y, 5.0, 1e-9);
    Click(*window, target);
    EXPECT_EQ(window->Model().command, cadview::CMD_NONE);
    EXPECT_NEAR(EndOf(*window, 1, 1).x, 15.0, 0.1);
    EXPECT_NEAR(EndOf(*window, 1, 1).y, 9.0, 0.1);
    EXPECT_NEAR(EndOf(*window, 1, 0).y, 5.0, 1e-9);
    EXPECT_EQ(Undo(*window), "Moving 1 vertices");
    EXPECT_NE(CommandLine(*window).find("Moved 1 vertices"), std::string::npos);
    window->Undo();
    EXPECT_NEAR(EndOf(*window, 1, 1).y, 5.0, 1e-9);
    EXPECT_EQ(Undo(*window), before);
}

// Shift makes a grip hot (drawn filled); a press on a grip then starts the
// stretch from there, and the final point moves the hot grips by the
// difference. Esc while grabbed changes nothing.
TEST_F(CadGripEditTest, HotGripsStretchByTheFinalPointMinusTheBase)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    Click(*window, Pixel(*window, 10, 5));
    const QPoint end = Pixel(*window, 15, 5);
    Move(Canvas(*window), end);
    Click(*window, end, Qt::ShiftModifier);
    EXPECT_TRUE(window->Model().gripEditing);
    EXPECT_EQ(window->Model().command, cadview::CMD_NONE);
    Move(Canvas(*window), end + QPoint(0, 60));
    Settle(*window);
    EXPECT_GT(PixelsNear(*window, end, 6, FromColorRef(g_DrawingOptions.m_CadRGBVertSnapped)), 20);

    const QPoint start = Pixel(*window, 5, 5);
    Move(Canvas(*window), start);
    Click(*window, start);
    EXPECT_EQ(window->Model().step, cadview::ST_STRETCH_FINAL);
    EXPECT_NE(CommandLine(*window).find("Specify final point or [Base point]: "), std::string::npos);
    Click(*window, Pixel(*window, 5, 8));
    EXPECT_NEAR(EndOf(*window, 1, 1).x, 15.0, 0.1);
    EXPECT_NEAR(EndOf(*window, 1, 1).y, 8.0, 0.1);
    EXPECT_NEAR(EndOf(*window, 1, 0).y, 5.0, 1e-9);
    EXPECT_EQ(Undo(*window), "Moving 1 vertices");
    EXPECT_TRUE(window->Model().gripEditing);

    // Grabbed, then Esc: nothing moves.
    const QPoint moved = Pixel(*window, 5, 5);
    Move(Canvas(*window), moved);
    Click(*window, moved);
    window->Model().CancelCommand(true);
    EXPECT_NEAR(EndOf(*window, 1, 0).y, 5.0, 1e-9);
    EXPECT_EQ(Undo(*window), "Moving 1 vertices");
}

// A grip on a locked layer is not grabbed: the command line says so.
TEST_F(CadGripEditTest, AGripOnALockedLayerIsNotGrabbed)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    Click(*window, Pixel(*window, 10, 5));
    window->GetDrawing().GetCurves()->GetLayers().GetLayer(0).SetLock(1);
    const QPoint end = Pixel(*window, 15, 5);
    Move(Canvas(*window), end);
    Click(*window, end);
    EXPECT_EQ(window->Model().command, cadview::CMD_NONE);
    EXPECT_NE(CommandLine(*window).find("'Lock=on'"), std::string::npos);
    Click(*window, Pixel(*window, 15, 9));
    EXPECT_NEAR(EndOf(*window, 1, 1).y, 5.0, 1e-9);
}

// A grabbed grip lays its entity's tracking lines: B's end, dragged with
// smart polar snap on, snaps onto the normal through B's other end, which
// the press's own lines through the grip do not offer.
TEST_F(CadGripEditTest, AGrabbedGripSnapsToItsEntitysTrackingLines)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    window->Model().smartPolarSnap = true;
    Click(*window, Pixel(*window, 10, 5));
    ASSERT_TRUE(Selected(*window, 1));
    const QPoint end = Pixel(*window, 15, 5);
    Move(Canvas(*window), end);
    Click(*window, end);
    ASSERT_EQ(window->Model().command, cadview::CMD_GRIP_DRAG);
    const QPoint nearNormal = Pixel(*window, 5, 9) + QPoint(4, 0);
    Move(Canvas(*window), nearNormal);
    EXPECT_NEAR(window->Model().cursorPoint.x, 5.0, 1e-9);
    Click(*window, nearNormal);
    EXPECT_NEAR(EndOf(*window, 1, 1).x, 5.0, 1e-9);
    EXPECT_NEAR(EndOf(*window, 1, 1).y, 9.0, 0.1);
}

}  // namespace

// An entity selected by a click shows its grips: filled squares in the
// primary grip colour at its grip points, the secondary ones (a line's
// middle, a circle's centre) in theirs; nothing is drawn there before.
TEST_F(CadGripEditTest, AClickedEntityShowsItsGripSquares)
{
    struct Case {
        const char* name;
        int index;
        CPoint2D click;
        std::vector<CPoint2D> primary;
        std::vector<CPoint2D> secondary;
    };
    const std::vector<Case> cases = {
        {"line", 1, CPoint2D(8, 5), {{5, 5}, {15, 5}}, {{10, 5}}},
        {"circle", 2, CPoint2D(12, 11), {{12, 11}, {8, 7}, {4, 11}, {8, 15}}, {{8, 11}}},
    };
    const QColor primary = FromColorRef(g_DrawingOptions.m_CadRGBVertT1);
    const QColor secondary = FromColorRef(g_DrawingOptions.m_CadRGBVertT2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewCadWindow* window = Open([](CTLXCurves& curves) { curves.AddNew()->SetCircle(8, 11, 4); });
        ASSERT_TRUE(window);
        for (const CPoint2D& grip : c.primary)
            EXPECT_EQ(PixelsNear(*window, Pixel(*window, grip.x, grip.y), 2, primary), 0);
        Click(*window, Pixel(*window, c.click.x, c.click.y));
        ASSERT_TRUE(Selected(*window, c.index));
        Move(Canvas(*window), Pixel(*window, 0, 15));
        Settle(*window);
        for (const CPoint2D& grip : c.primary)
            EXPECT_GE(PixelsNear(*window, Pixel(*window, grip.x, grip.y), 2, primary), 9) << grip.x << "," << grip.y;
        for (const CPoint2D& grip : c.secondary)
            EXPECT_GE(PixelsNear(*window, Pixel(*window, grip.x, grip.y), 2, secondary), 9) << grip.x << "," << grip.y;
    }
}
