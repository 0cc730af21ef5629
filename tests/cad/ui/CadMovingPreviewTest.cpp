#include "drawing/entities/BlockDefArray.h"
#include "drawing/styles/ColorPalette.h"
#include "CadPaintingFixture.h"
#include "cad/ViewCad.h"
#include "core/ProgramOptions.h"
#include "drawing/entities/TLXLayers.h"

#include <string>
#include <utility>

namespace {

// Entities that follow the cursor before a release or a click puts them
// down: the dragged selection and the paste's copies.
class CadMovingPreviewTest : public CadPaintingTest {
protected:
    // The entities the test drew and pasted.
    static int Drawn(CViewCadWindow& window)
    {
        const CTLXCurves& curves = *window.GetDrawing().GetCurves();
        int count = 0;
        for (int i = 0; i < curves.GetCount(); ++i)
            count += curves.GetItem(i)->GetPrintArea() ? 0 : 1;
        return count;
    }
    static int DarkNear(CViewCadWindow& window, double x, double y)
    {
        return DarkPixels(Canvas(window), QRect(Pixel(window, x, y) - QPoint(6, 6), QSize(13, 13)));
    }
    void Press(CViewCadWindow& window, QPoint at)
    {
        clock.milliseconds += 1000;
        QTest::mousePress(&Canvas(window), Qt::LeftButton, {}, at);
    }
    // A press, moves with the left button held through `path`, and the release at its end.
    void DragAlong(CViewCadWindow& window, QPoint from, const std::vector<QPoint>& path)
    {
        Press(window, from);
        for (const QPoint& at : path)
            Drag(Canvas(window), at, Qt::LeftButton);
        QTest::mouseRelease(&Canvas(window), Qt::LeftButton, {}, path.empty() ? from : path.back());
    }
};

// A left press on the selection and a move with the button held drag it:
// it is shown dotted at the cursor while the drawing stays, and the release
// moves it there in one undo step.
TEST_F(CadMovingPreviewTest, ADraggedSelectionMovesInOneUndoStep)
{
    CViewCadWindow* window = OpenWithBSelected(8);
    ASSERT_TRUE(window);
    const std::string before = Undo(*window);
    const int scrollX = window->Viewport().ScrollX();

    Press(*window, Pixel(*window, 8, 5));
    Drag(Canvas(*window), Pixel(*window, 8, 6.5), Qt::LeftButton);
    Drag(Canvas(*window), Pixel(*window, 8, 8), Qt::LeftButton);
    Settle(*window);
    EXPECT_EQ(window->Model().command, cadview::CMD_DRAG_MOVE);
    EXPECT_GT(DarkNear(*window, 12, 8), 0) << "the preview follows the cursor";
    EXPECT_GT(DarkNear(*window, 12, 5), 0) << "the drawing stays until the release";
    EXPECT_NEAR(EndOf(*window, 1, 0).y, 5.0, 1e-9);

    QTest::mouseRelease(&Canvas(*window), Qt::LeftButton, {}, Pixel(*window, 8, 8));
    Settle(*window);
    EXPECT_EQ(window->Model().command, cadview::CMD_NONE);
    EXPECT_EQ(window->Viewport().ScrollX(), scrollX) << "a drag of the selection does not pan";
    for (int end = 0; end < 2; ++end)
        EXPECT_NEAR(EndOf(*window, 1, end).y, 8.0, 0.1);
    EXPECT_NEAR(EndOf(*window, 1, 0).x, 5.0, 0.1);
    EXPECT_NEAR(EndOf(*window, 1, 1).x, 15.0, 0.1);
    EXPECT_NEAR(EndOf(*window, 0, 0).y, 2.0, 1e-9) << "line A was not selected";
    EXPECT_TRUE(Selected(*window, 1));
    EXPECT_EQ(DarkNear(*window, 12, 5), 0);
    EXPECT_GT(DarkNear(*window, 12, 8), 0);
    EXPECT_EQ(Undo(*window), "Moving 1 objects");
    EXPECT_NE(CommandLine(*window).find("Moved 1 objects"), std::string::npos);

    window->Undo();
    EXPECT_NEAR(EndOf(*window, 1, 0).y, 5.0, 1e-9);
    EXPECT_EQ(Undo(*window), before);
}

// What else a press with the selection shown does: on empty space a drag
// still pans, a press released where it was moves nothing, and a selection
// on a locked layer is not dragged (the command line says why) nor panned.
TEST_F(CadMovingPreviewTest, PressesThatDoNotDragTheSelection)
{
    struct Case {
        const char* name;
        CPoint2D press;
        std::vector<QPoint> path;  // offsets from the press, in pixels
        bool locked;
        bool pans;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"empty space", CPoint2D(8, 10), {{20, 0}, {40, 0}, {60, 0}}, false, true, nullptr},
        {"no move", CPoint2D(8, 5), {}, false, false, nullptr},
        {"locked layer", CPoint2D(8, 5), {{0, 40}, {0, 80}}, true, false, "'Lock=on'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewCadWindow* window = OpenWithBSelected(8);
        ASSERT_TRUE(window);
        window->GetDrawing().GetCurves()->GetLayers().GetLayer(0).SetLock(c.locked ? 1 : 0);
        const std::string before = Undo(*window);
        const int scrollX = window->Viewport().ScrollX(), scrollY = window->Viewport().ScrollY();
        const QPoint from = Pixel(*window, c.press.x, c.press.y);
        std::vector<QPoint> path;
        for (const QPoint& offset : c.path)
            path.push_back(from + offset);
        DragAlong(*window, from, path);
        EXPECT_EQ(window->Model().command, cadview::CMD_NONE);
        EXPECT_NEAR(EndOf(*window, 1, 0).y, 5.0, 1e-9);
        EXPECT_EQ(Undo(*window), before);
        EXPECT_EQ(window->Viewport().ScrollX() != scrollX || window->Viewport().ScrollY() != scrollY, c.pans);
        if (c.said) {
            EXPECT_NE(CommandLine(*window).find(c.said), std::string::npos);
        }
        window->GetDrawing().GetCurves()->GetLayers().GetLayer(0).SetLock(0);
        window->UnselectAll();
    }
}

// Esc while the selection is dragged ends the drag: the moves that follow
// with the button still held neither move the selection nor pan.
TEST_F(CadMovingPreviewTest, EscEndsTheDragOfTheSelection)
{
    CViewCadWindow* window = OpenWithBSelected(8);
    ASSERT_TRUE(window);
    const std::string before = Undo(*window);
    const int scrollX = window->Viewport().ScrollX(), scrollY = window->Viewport().ScrollY();
    const QPoint from = Pixel(*window, 8, 5);
    Press(*window, from);
    Drag(Canvas(*window), from + QPoint(0, 40), Qt::LeftButton);
    ASSERT_EQ(window->Model().command, cadview::CMD_DRAG_MOVE);
    QTest::keyClick(&Canvas(*window), Qt::Key_Escape);
    EXPECT_EQ(window->Model().command, cadview::CMD_NONE);
    Drag(Canvas(*window), from + QPoint(60, 80), Qt::LeftButton);
    QTest::mouseRelease(&Canvas(*window), Qt::LeftButton, {}, from + QPoint(60, 80));
    EXPECT_EQ(window->Model().command, cadview::CMD_NONE);
    EXPECT_NEAR(EndOf(*window, 1, 0).y, 5.0, 1e-9);
    EXPECT_EQ(Undo(*window), before);
    EXPECT_EQ(window->Viewport().ScrollX(), scrollX);
    EXPECT_EQ(window->Viewport().ScrollY(), scrollY);
}

// During PASTECLIP the copies follow the cursor, their base point on it;
// the click pastes them there and the preview goes.
TEST_F(CadMovingPreviewTest, ThePastedCopiesFollowTheCursorUntilTheClick)
{
    CViewCadWindow* window = OpenWithBSelected(8);
    ASSERT_TRUE(window);
    Type(*window, "COPYCLIP");
    Type(*window, "AI_SELNONE");
    Type(*window, "PASTECLIP");
    ASSERT_EQ(window->Model().step, cadview::ST_PASTE_POINT);
    Move(Canvas(*window), Pixel(*window, 2, 11));
    Settle(*window);
    EXPECT_GT(DarkNear(*window, 8, 11), 0) << "B's copy from (2,11) to (12,11)";
    Move(Canvas(*window), Pixel(*window, 1, 13.5));
    Settle(*window);
    EXPECT_EQ(DarkNear(*window, 8, 11), 0) << "the preview moved on";
    EXPECT_GT(DarkNear(*window, 8, 13.5), 0);
    EXPECT_EQ(Drawn(*window), 2);

    Click(*window, Pixel(*window, 1, 13.5));
    EXPECT_EQ(window->Model().step, cadview::ST_NONE);
    ASSERT_EQ(Drawn(*window), 3);
    EXPECT_NEAR(EndOf(*window, 2, 0).y, 13.5, 0.1);
    Move(Canvas(*window), Pixel(*window, 2, 11));
    Settle(*window);
    EXPECT_EQ(DarkNear(*window, 8, 11), 0) << "no preview once pasted";
}

// A plain line runs from the point a move is measured from to the cursor:
// MOVE's base point, AREA's last vertex, the press that drags the
// selection, the grabbed grip.
TEST_F(CadMovingPreviewTest, TheRubberBandRunsFromTheBasePointToTheCursor)
{
    struct Case {
        const char* name;
        std::function<void(CViewCadWindow&)> start;
        CPoint2D from;
        CPoint2D to;
        bool buttonHeld;
    };
    const std::vector<Case> cases = {
        {"MOVE",
         [this](CViewCadWindow& window) {
             Type(window, "MOVE");
             Click(window, Pixel(window, 2, 12));
         },
         CPoint2D(2, 12), CPoint2D(12, 12), false},
        {"AREA",
         [this](CViewCadWindow& window) {
             Type(window, "AREA");
             Click(window, Pixel(window, 2, 12));
         },
         CPoint2D(2, 12), CPoint2D(12, 12), false},
        {"drag of the selection",
         [this](CViewCadWindow& window) { Press(window, Pixel(window, 8, 5)); },
         CPoint2D(8, 5), CPoint2D(8, 11), true},
        {"grabbed grip",
         [this](CViewCadWindow& window) {
             Move(Canvas(window), Pixel(window, 15, 5));
             Click(window, Pixel(window, 15, 5));
         },
         CPoint2D(15, 5), CPoint2D(15, 11), false},
    };
    const QColor band = FromColorRef(CViewCadWindow::kPenColour);
    const int referenceLines = g_DrawingOptions.m_VisualizzaLineediRiferimento;
    g_DrawingOptions.m_VisualizzaLineediRiferimento = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewCadWindow* window = OpenWithBSelected(8);
        ASSERT_TRUE(window);
        const QPoint middle = Pixel(*window, (c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2);
        Move(Canvas(*window), middle);
        Settle(*window);
        EXPECT_EQ(PixelsNear(*window, middle, 3, band), 0) << "no band before";
        c.start(*window);
        for (const QPoint at : {middle, Pixel(*window, c.to.x, c.to.y)}) {
            if (c.buttonHeld)
                Drag(Canvas(*window), at, Qt::LeftButton);
            else
                Move(Canvas(*window), at);
        }
        Settle(*window);
        EXPECT_GE(PixelsNear(*window, middle, 3, band), 5);
        QTest::keyClick(&Canvas(*window), Qt::Key_Escape);
        if (c.buttonHeld)
            QTest::mouseRelease(&Canvas(*window), Qt::LeftButton, {}, Pixel(*window, c.to.x, c.to.y));
        Move(Canvas(*window), Pixel(*window, c.to.x, c.to.y));
        Settle(*window);
        EXPECT_EQ(PixelsNear(*window, middle, 3, band), 0) << "no band once the command ended";
    }
    g_DrawingOptions.m_VisualizzaLineediRiferimento = referenceLines;
}

// While MOVE, COPY, MIRROR, ROTATE or SCALE waits for its point, the
// selection is shown dotted where a point at the cursor would put it; the
// drawing stays until the point is given. Line B runs from (5,5) to (15,5);
// the probes keep off the cursor's cross-hair, the rubber band and the
// printing layout's frame from (0,0) to (10,10).
TEST_F(CadMovingPreviewTest, EditsShowTheirCopyOfTheSelectionAtTheCursor)
{
    struct Case {
        const char* name;
        std::vector<const char*> typed;  // after the command word, before the clicks
        std::vector<CPoint2D> clicks;
        CPoint2D cursor;
        CPoint2D shown;  // on the preview with the cursor there
        CPoint2D cursorAfter;
        CPoint2D shownAfter;
    };
    const std::vector<Case> cases = {
        {"MOVE", {}, {{2, 12}}, {2, 14.5}, {12, 7.5}, {2, 10}, {12, 3}},
        {"COPY", {}, {{2, 12}}, {2, 14.5}, {12, 7.5}, {2, 10}, {12, 3}},
        // About the line from (5,7) to the cursor: y = 7, then x = 5.
        {"MIRROR", {}, {{5, 7}}, {14, 7}, {12, 9}, {5, 12}, {2, 5}},
        // About (10,1): by 90 degrees onto x = 6, then by -90 onto x = 14.
        {"ROTATE", {}, {{10, 1}}, {10, 6}, {6, 3}, {10, 0}, {14, 3}},
        // A reference angle of 90 degrees taken off the cursor's direction.
        {"ROTATE", {"R", "90"}, {{10, 1}}, {14, 1}, {14, 3}, {2, 1}, {6, 3}},
        // The new angle from two points, less the reference.
        {"ROTATE", {"R", "90", "P"}, {{10, 1}, {0, 14}}, {4, 14}, {14, 3}, {-0.5, 14}, {6, 3}},
        // About (5,1), B's width plus height (10) four times the cursor's
        // distance: 3.75 scales by 1.5 onto y = 7, 1.25 by 0.5 onto y = 3.
        {"SCALE", {}, {{5, 1}}, {1.25, 1}, {12, 7}, {3.75, 1}, {8, 3}},
        // New length from two points over a reference length of 2.
        {"SCALE", {"R", "2", "P"}, {{5, 1}, {0, 14}}, {0, 11}, {12, 7}, {0, 13}, {8, 3}},
    };
    const int referenceLines = g_DrawingOptions.m_VisualizzaLineediRiferimento;
    g_DrawingOptions.m_VisualizzaLineediRiferimento = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(c.typed.empty() ? "" : " ") + (c.typed.empty() ? "" : c.typed.front()));
        CViewCadWindow* window = OpenWithBSelected(8);
        ASSERT_TRUE(window);
        Type(*window, c.name);
        Click(*window, Pixel(*window, c.clicks.front().x, c.clicks.front().y));
        for (const char* answer : c.typed)
            Type(*window, answer);
        for (size_t i = 1; i < c.clicks.size(); ++i)
            Click(*window, Pixel(*window, c.clicks[i].x, c.clicks[i].y));
        EXPECT_EQ(DarkNear(*window, c.shown.x, c.shown.y), 0) << "nothing there before";
        Move(Canvas(*window), Pixel(*window, c.cursor.x, c.cursor.y));
        Settle(*window);
        EXPECT_GT(DarkNear(*window, c.shown.x, c.shown.y), 0) << "the preview";
        EXPECT_GT(DarkNear(*window, 12, 5), 0) << "B itself stays";
        Move(Canvas(*window), Pixel(*window, c.cursorAfter.x, c.cursorAfter.y));
        Settle(*window);
        EXPECT_EQ(DarkNear(*window, c.shown.x, c.shown.y), 0) << "the preview moved on";
        EXPECT_GT(DarkNear(*window, c.shownAfter.x, c.shownAfter.y), 0);
        QTest::keyClick(&Canvas(*window), Qt::Key_Escape);
        Move(Canvas(*window), Pixel(*window, c.cursorAfter.x, c.cursorAfter.y));
        Settle(*window);
        EXPECT_EQ(DarkNear(*window, c.shownAfter.x, c.shownAfter.y), 0) << "no preview once the command ended";
        EXPECT_NEAR(EndOf(*window, 1, 0).y, 5.0, 1e-9);
        EXPECT_NEAR(EndOf(*window, 1, 1).x, 15.0, 1e-9);
    }
    g_DrawingOptions.m_VisualizzaLineediRiferimento = referenceLines;
}

// MIRROR's and ROTATE's previews of curved shapes (a spline, an ellipse,
// an arc, a polyline with bulges) draw the same pixels whether each copy
// takes its entity's flattened outline along or is flattened afresh.
TEST_F(CadMovingPreviewTest, TurnedAndMirroredCurvesPreviewAsIfFlattenedAfresh)
{
    const int referenceLines = g_DrawingOptions.m_VisualizzaLineediRiferimento;
    g_DrawingOptions.m_VisualizzaLineediRiferimento = 0;
    for (const char* command : {"MIRROR", "ROTATE"}) {
        SCOPED_TRACE(command);
        CViewCadWindow* window = OpenWith([](CTLXCurves& curves) {
            CPointArray points;
            for (const auto& [x, y] : {std::pair{1.0, 9.0}, {3.0, 13.0}, {6.0, 8.5}, {9.0, 14.0}, {12.0, 10.0}})
                points.AddXY(x, y);
            curves.AddNew()->SetSpline(&points);
            curves.AddNew()->SetEllipse(10, 4, 4, 1.8, 0.4);
            curves.AddNew()->SetArc(CPoint2D(4, 4), 2.5, 0.3, 4.0, 1);
            CTLXCurve& polyline = *curves.AddNew();
            polyline.BeginPolyline(1, 1);
            polyline.AppendVertexBulge(6, 1, 0.6);
            polyline.AppendVertex(7, 6);
        });
        ASSERT_TRUE(window);
        Type(*window, "AI_SELALL");
        Type(*window, command);
        Click(*window, Pixel(*window, 7.5, 7.5));
        const QPoint cursor = Pixel(*window, 11.3, 12.1);
        Move(Canvas(*window), cursor);
        Settle(*window);
        const QImage kept = Canvas(*window).grab().toImage();

        CTLXCurves& curves = *window->GetDrawing().GetCurves();
        for (int i = 0; i < curves.GetCount(); ++i)
            curves.GetItem(i)->FreeApproximation();
        Move(Canvas(*window), cursor);
        Settle(*window);
        const QImage fresh = Canvas(*window).grab().toImage();
        EXPECT_TRUE(kept == fresh);
        QTest::keyClick(&Canvas(*window), Qt::Key_Escape);
        Settle(*window);
        EXPECT_FALSE(Canvas(*window).grab().toImage() == kept) << "the preview was shown";
    }
    g_DrawingOptions.m_VisualizzaLineediRiferimento = referenceLines;
}

// Block references are previewed mirrored, turned and scaled like the
// other entities, and so is a line drawn after them.
TEST_F(CadMovingPreviewTest, BlockReferencesAreShownWhereTheEditWouldPutThem)
{
    const int referenceLines = g_DrawingOptions.m_VisualizzaLineediRiferimento;
    g_DrawingOptions.m_VisualizzaLineediRiferimento = 0;
    for (const char* command : {"MIRROR", "ROTATE", "SCALE"}) {
        SCOPED_TRACE(command);
        CViewCadWindow* window = OpenWith([](CTLXCurves& curves) {
            CBlockDef& def = *dynamic_cast<CBlockDefArray&>(curves.GetItemTable()).Add(curves, "R");
            def.m_name = "R";
            def.GetCurves().AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(2, 0, 1), CTLXCurve::kLine);
            for (const double x : {1.0, 4.0, 7.0})
                curves.AddNew()->MakeBlockReference(def, false, curves, CPoint2D(x, 5, 1), 0, 0, 1, 1, 0);
            curves.AddNew()->SetLine(CPoint2D(10, 5), CPoint2D(15, 5), CTLXCurve::kLine);
        });
        ASSERT_TRUE(window);
        Type(*window, "AI_SELALL");
        Type(*window, command);
        // About (0,7): mirrored onto y = 9, turned by 90 degrees onto x = -2,
        // scaled by 4 x 2 / (15 + 0) onto y = 7 - 2 x 8 / 15.
        Click(*window, Pixel(*window, 0, 7));
        const CPoint2D cursor = std::string(command) == "MIRROR" ? CPoint2D(14, 7) : CPoint2D(0, 9);
        for (int i = 0; i < 3; ++i) {
            Move(Canvas(*window), Pixel(*window, cursor.x - 0.5 * i, cursor.y));
            Move(Canvas(*window), Pixel(*window, cursor.x, cursor.y));
            Settle(*window);
        }
        if (std::string(command) == "MIRROR") {
            EXPECT_GT(DarkNear(*window, 2, 9), 0) << "the first reference's copy";
            EXPECT_GT(DarkNear(*window, 12.5, 9), 0) << "the line after the references";
        } else if (std::string(command) == "SCALE") {
            EXPECT_GT(DarkNear(*window, 7.5 * 8 / 15, 7 - 2.0 * 8 / 15), 0);
            EXPECT_GT(DarkNear(*window, 12.5 * 8 / 15, 7 - 2.0 * 8 / 15), 0);
        }
        EXPECT_GT(DarkNear(*window, 12.5, 5), 0) << "the drawing stays";
        QTest::keyClick(&Canvas(*window), Qt::Key_Escape);
    }
    g_DrawingOptions.m_VisualizzaLineediRiferimento = referenceLines;
}

// The whole sample drawing, block references among it, previewed frame
// after frame: each copy drawn and gone leaves the drawing's own layers in
// force for the entities after it.
TEST_F(CadMovingPreviewTest, TheWholeSampleIsPreviewedFrameAfterFrame)
{
    for (const char* command : {"MIRROR", "ROTATE", "SCALE"}) {
        SCOPED_TRACE(command);
        CViewCadWindow* window = OpenSample((std::string(command) + ".dxf").c_str());
        ASSERT_TRUE(window);
        QWidget& canvas = Canvas(*window);
        Type(*window, "AI_SELALL");
        Type(*window, command);
        const QPoint centre(canvas.width() / 2, canvas.height() / 2);
        Click(*window, centre);
        const int step = window->Model().step;
        for (int i = 1; i <= 4; ++i) {
            Move(canvas, centre + QPoint(40 * i, 10 * i));
            Settle(*window);
        }
        EXPECT_EQ(window->Model().step, step) << "still waiting for its point";
        EXPECT_GT(DarkPixels(canvas, QRect(QPoint(0, 0), canvas.size())), 0);
        QTest::keyClick(&canvas, Qt::Key_Escape);
    }
}

// AREA shows the outline of the vertices it took, closed back to the first,
// filled 70 % translucent in colour 4, or colour 1 while it subtracts; two
// vertices enclose nothing and show only their outline.
TEST_F(CadMovingPreviewTest, AreaShowsItsOutlineAsATranslucentRegion)
{
    struct Case {
        const char* name;
        std::vector<const char*> typed;
        std::vector<CPoint2D> vertices;
        int fill;  // palette colour, -1 for none
    };
    const std::vector<Case> cases = {
        {"measured alone", {}, {{1, 8}, {9, 8}, {9, 14}}, 4},
        {"added", {"A"}, {{1, 8}, {9, 8}, {9, 14}}, 4},
        {"subtracted", {"S"}, {{1, 8}, {9, 8}, {9, 14}}, 1},
        {"two vertices", {}, {{1, 8}, {9, 8}}, -1},
    };
    const int referenceLines = g_DrawingOptions.m_VisualizzaLineediRiferimento;
    g_DrawingOptions.m_VisualizzaLineediRiferimento = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewCadWindow* window = Open();
        ASSERT_TRUE(window);
        const CColorPalette& palette = window->GetDrawing().GetPalette();
        const QPoint inside = Pixel(*window, 7, 9.5);
        Type(*window, "AREA");
        for (const char* answer : c.typed)
            Type(*window, answer);
        for (const CPoint2D& vertex : c.vertices)
            Click(*window, Pixel(*window, vertex.x, vertex.y));
        Move(Canvas(*window), Pixel(*window, 12, 15));
        Settle(*window);
        EXPECT_GT(PixelsNear(*window, Pixel(*window, 5, 8), 1, FromColorRef(palette.GetColor(5))), 0)
            << "the outline";
        const QColor seen = Canvas(*window).grab().toImage().pixelColor(inside);
        if (c.fill < 0) {
            EXPECT_EQ(seen, QColor(Qt::white));
        } else {
            const QColor colour = FromColorRef(palette.GetColor(c.fill));
            const auto blend = [](int channel) { return (30 * channel + 70 * 255) / 100; };
            EXPECT_NEAR(seen.red(), blend(colour.red()), 3);
            EXPECT_NEAR(seen.green(), blend(colour.green()), 3);
            EXPECT_NEAR(seen.blue(), blend(colour.blue()), 3);
        }
        QTest::keyClick(&Canvas(*window), Qt::Key_Escape);
        Move(Canvas(*window), Pixel(*window, 12, 15));
        Settle(*window);
        EXPECT_EQ(Canvas(*window).grab().toImage().pixelColor(inside), QColor(Qt::white)) << "gone with the command";
    }
    g_DrawingOptions.m_VisualizzaLineediRiferimento = referenceLines;
}

}  // namespace
