#include "CadPaintingFixture.h"
#include "app/MainFrameCommands.h"
#include "cad/CadViewTimer.h"
#include "cad/ViewCad.h"
#include "cad/ui/CadPicture.h"
#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "platform/widgets/MenuClicks.h"
#include "core/ProgramOptions.h"
#include "drawing/interact/ManualClock.h"
#include "drawing/interact/SnapCandidate.h"
#include "drawing/entities/TLXCurve.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Moving the mouse repaints the cross-hair over the cached drawing: nothing
// is rendered again.
TEST_F(CadPaintingTest, AMouseMoveRepaintsOnlyTheOverlay)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    const int renders = Renders(*window);
    ASSERT_GE(renders, 1);
    QWidget& canvas = Canvas(*window);
    const QPoint empty = Pixel(*window, 10, 12);
    Move(canvas, empty);
    Settle(*window);
    Move(canvas, empty + QPoint(30, 5));
    Settle(*window);
    EXPECT_EQ(Renders(*window), renders);
    // The cross-hair shows at the cursor, over white.
    const QPoint at = empty + QPoint(30, 5);
    EXPECT_GE(DarkPixels(canvas, QRect(at.x() + 6, at.y(), 10, 1)), 8);
    EXPECT_EQ(DarkPixels(canvas, QRect(empty.x() + 6, empty.y(), 10, 1)), 0);
}

// A pan inside the cache moves the cached picture; one of 60 % of the width
// leaves it and renders once.
TEST_F(CadPaintingTest, APanInsideTheCacheRendersNothingAndALongOneRendersOnce)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    // Pressed where both pans stay clear of the edges, which scroll by lines.
    const QPoint centre(canvas.width() * 8 / 10, canvas.height() / 2);
    const int renders = Renders(*window);
    const CPoint2D before = window->Viewport().ClientToDrawing(centre.x(), centre.y());
    QTest::mousePress(&canvas, Qt::MiddleButton, {}, centre);
    Drag(canvas, centre + QPoint(canvas.width() / 10, 0), Qt::MiddleButton);
    Settle(*window);
    EXPECT_EQ(Renders(*window), renders);
    const CPoint2D after = window->Viewport().ClientToDrawing(centre.x() + canvas.width() / 10, centre.y());
    EXPECT_NEAR(after.x, before.x, window->VisibleRect().Width() / canvas.width());
    Drag(canvas, centre + QPoint(canvas.width() / 10 - canvas.width() * 6 / 10, 0), Qt::MiddleButton);
    Settle(*window);
    EXPECT_EQ(Renders(*window), renders + 1);
    QTest::mouseRelease(&canvas, Qt::MiddleButton, {}, centre);
    Settle(*window);
    EXPECT_EQ(Renders(*window), renders + 1);
}

// Before the cursor comes in nothing dynamic is drawn: a pan by the arrow
// key copies the cached picture straight to the window, moved by the line
// scrolled, rendering nothing. With the cursor in, the frame is composed:
// The cross-hair goes when the pointer leaves the pane and comes back with
// it. Once it has gone nothing dynamic is drawn, so a pan copies the cached
// picture again; a selection window opened before stays open.
TEST_F(CadPaintingTest, TheCrossHairGoesWhenThePointerLeavesThePaneAndComesBackWithIt)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    const QImage outside = canvas.grab().toImage();
    const QPoint at = Pixel(*window, 10, 12);
    const QRect arm(at.x() + 6, at.y(), 10, 1);
    const auto leave = [&] {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&canvas, &event);
        Settle(*window);
    };
    const auto enter = [&] {
        QEnterEvent event{QPointF(at), QPointF(at), QPointF(canvas.mapToGlobal(at))};
        QApplication::sendEvent(&canvas, &event);
        Move(canvas, at);
        Settle(*window);
    };
    enter();
    ASSERT_GE(DarkPixels(canvas, arm), 8);
    leave();
    EXPECT_EQ(DarkPixels(canvas, arm), 0);
    EXPECT_TRUE(canvas.grab().toImage() == outside);

    const int scroll = window->Viewport().ScrollX();
    QTest::keyClick(&canvas, Qt::Key_Right);
    Settle(*window);
    const int moved = window->Viewport().ScrollX() - scroll;
    ASSERT_GT(moved, 0);
    const QImage panned = canvas.grab().toImage();
    int differing = 0;
    for (int y = 0; y < panned.height(); ++y)
        for (int x = 0; x + moved < panned.width(); ++x)
            differing += panned.pixel(x, y) != outside.pixel(x + moved, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);

    enter();
    EXPECT_GE(DarkPixels(canvas, arm), 8);
    Click(*window, at);
    ASSERT_TRUE(CanvasWnd(*window).WindowCorner());
    leave();
    EXPECT_EQ(DarkPixels(canvas, arm), 0);
    EXPECT_TRUE(CanvasWnd(*window).WindowCorner());
    enter();
    EXPECT_GE(DarkPixels(canvas, arm), 8);
    EXPECT_TRUE(CanvasWnd(*window).WindowCorner());
}

// the cross-hair over the same drawing.
TEST_F(CadPaintingTest, APanWithNothingOverTheDrawingShowsTheCachedPictureMoved)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    const int renders = Renders(*window);
    const QImage before = canvas.grab().toImage();
    const int scroll = window->Viewport().ScrollX();
    QTest::keyClick(&canvas, Qt::Key_Right);
    Settle(*window);
    const int moved = window->Viewport().ScrollX() - scroll;
    ASSERT_GT(moved, 0);
    EXPECT_EQ(Renders(*window), renders);
    const QImage after = canvas.grab().toImage();
    int differing = 0, inked = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x + moved < after.width(); ++x) {
            differing += after.pixel(x, y) != before.pixel(x + moved, y) ? 1 : 0;
            inked += (after.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 0);
    const QPoint at = Pixel(*window, 10, 12);
    Move(canvas, at);
    Settle(*window);
    EXPECT_EQ(Renders(*window), renders);
    const QImage composed = canvas.grab().toImage();
    differing = 0;
    for (int y = 0; y < composed.height(); ++y)
        for (int x = 0; x < composed.width(); ++x)
            if (std::abs(x - at.x()) > 21 || std::abs(y - at.y()) > 21)
                differing += composed.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_GE(DarkPixels(canvas, QRect(at.x() + 6, at.y(), 10, 1)), 8);
}

// A new view renders the pane first; the cache's margin follows on the
// view's next timer tick, without a repaint, and a pan then shows a line
// that lay below the pane without rendering.
TEST_F(CadPaintingTest, TheMarginBeyondThePaneIsRenderedOnTheNextTick)
{
    CViewCadWindow* window = OpenWith([](CTLXCurves& curves) {
        curves.AddNew()->SetLine(CPoint2D(4, -3), CPoint2D(12, -3), CTLXCurve::kLine);
    });
    ASSERT_TRUE(window);
    // The test gives the tick itself: on a slow machine the window's own
    // timer could otherwise render the margin before it looks.
    window->GetCanvas()->KillTimer(CCadViewTimer::kFastTimer);
    Settle(*window);
    CCadPicture& picture = CanvasWnd(*window).Picture();
    ASSERT_TRUE(picture.MarginPending());
    const int renders = Renders(*window);
    window->OnTimer(CCadViewTimer::kFastTimer);
    EXPECT_FALSE(picture.MarginPending());
    EXPECT_EQ(Renders(*window), renders);
    QWidget& canvas = Canvas(*window);
    ASSERT_GE(Pixel(*window, 8, -3).y(), canvas.height());
    for (int i = 0; i < 8 && Pixel(*window, 8, -3).y() >= canvas.height() - 2; ++i) {
        QTest::keyClick(&canvas, Qt::Key_Down);
        Settle(*window);
    }
    EXPECT_EQ(Renders(*window), renders);
    const QPoint line = Pixel(*window, 8, -3);
    ASSERT_LT(line.y(), canvas.height());
    EXPECT_GE(DarkPixels(canvas, QRect(line.x(), line.y() - 1, 1, 3)), 1);
}

TEST_F(CadPaintingTest, AGridIsDrawnOnlyWhenItsSpacingSpansMoreThanTenPixels)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    window->GetDrawing().GetCurves()->RemoveAll();
    window->Model().gridVisible = true;
    QWidget& canvas = Canvas(*window);
    // Above the default layout's frame, which the first paint fitted to the
    // two lines.
    const QRect probed = QRect(Pixel(*window, -1, 16), Pixel(*window, 16, 6));
    const double scale = window->Viewport().Scale();
    for (const auto& [pixels, drawn] : {std::pair{10.0, false}, std::pair{11.0, true}}) {
        CadGridOptions grid;
        grid.sizeX = grid.sizeY = pixels / scale;
        window->SetGrid(grid);
        window->Redraw();
        Settle(*window);
        EXPECT_EQ(DarkPixels(canvas, probed) > 0, drawn) << pixels;
    }
    CadGridOptions none;
    none.sizeX = 0.0;
    window->SetGrid(none);
    window->Redraw();
    Settle(*window);
    EXPECT_EQ(DarkPixels(canvas, probed), 0);
}

// Two clicks on empty space make a window: from left to right it takes
// what lies inside, from right to left also what it crosses.
TEST_F(CadPaintingTest, WindowSelectionByTwoClicksOnEmptySpace)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    Click(*window, Pixel(*window, 0, 0));
    ASSERT_TRUE(static_cast<CCadCanvas&>(*window->GetCanvas()).WindowCorner());
    Click(*window, Pixel(*window, 10, 10));
    EXPECT_TRUE(Selected(*window, 0));
    EXPECT_FALSE(Selected(*window, 1));

    window->UnselectAll();
    Click(*window, Pixel(*window, 10, 10));
    // The crossing region over the drawing is translucent: the line shows through.
    Move(Canvas(*window), Pixel(*window, 0, 0));
    Settle(*window);
    const QImage image = Canvas(*window).grab().toImage();
    const QColor inside = image.pixelColor(Pixel(*window, 6, 8));
    EXPECT_NE(inside, QColor(Qt::white));
    EXPECT_GT(inside.lightness(), 128);
    Click(*window, Pixel(*window, 0, 0));
    EXPECT_TRUE(Selected(*window, 0));
    EXPECT_TRUE(Selected(*window, 1));
}

// A click that selects, and a window closed by its second click, each say
// on the command line how many objects are selected now.
TEST_F(CadPaintingTest, ASelectionByClickOrWindowTellsHowManyAreSelected)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    struct Case {
        const char* what;
        std::vector<CPoint2D> clicks;
        const char* line;
    };
    const Case cases[] = {
        {"a click on B", {{10, 5}}, "Selected 1 objects"},
        {"a window around A", {{0, 0}, {10, 10}}, "Selected 1 objects"},
        {"a crossing window over A and B", {{10, 10}, {0, 0}}, "Selected 2 objects"},
        {"a window around nothing", {{0, 12}, {1, 13}}, "Selected 0 objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->UnselectAll();
        const std::size_t before = CommandLine(*window).size();
        for (const CPoint2D& at : c.clicks)
            Click(*window, Pixel(*window, at.x, at.y));
        const std::string added = CommandLine(*window).substr(before);
        EXPECT_NE(added.find(std::string(c.line) + "\r\n"), std::string::npos) << added;
        EXPECT_TRUE(added.ends_with(window->Model().Transcript().GetIdlePrompt().str())) << added;
    }
}

// The window being drawn is a translucent region over the drawing: blue
// (fill colour 5) towards the right, in the selection's green towards the
// left, where it also takes what it crosses.
TEST_F(CadPaintingTest, TheWindowBeingDrawnIsTintedByItsDirection)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    struct Case
    {
        CPoint2D first, cursor;
        bool blue;
    };
    const Case cases[] = {{{0, 11}, {10, 16}, true}, {{10, 16}, {0, 11}, false}, {{0, 16}, {10, 11}, true},
                          {{10, 11}, {0, 16}, false}};
    for (const Case& c : cases) {
        Click(*window, Pixel(*window, c.first.x, c.first.y));
        ASSERT_TRUE(CanvasWnd(*window).WindowCorner());
        Move(Canvas(*window), Pixel(*window, c.cursor.x, c.cursor.y));
        Settle(*window);
        const QImage image = Canvas(*window).grab().toImage();
        const QColor tint = image.pixelColor(Pixel(*window, 3, 14));
        const int main = c.blue ? tint.blue() : tint.green();
        EXPECT_GT(main, tint.red() + 15) << c.blue;
        EXPECT_GT(main, (c.blue ? tint.green() : tint.blue()) + 15) << c.blue;
        EXPECT_GT(tint.lightness(), 160) << c.blue;  // translucent
        QTest::keyClick(&Canvas(*window), Qt::Key_Escape);
    }
}

// A stray click on empty space opens a selection window; a command typed
// next closes it, so the click after a paste opens a new window instead of
// selecting what lies between the two.
TEST_F(CadPaintingTest, ACommandTypedAfterAStrayClickClosesTheSelectionWindow)
{
    CViewCadWindow* window = OpenWithBSelected(10);
    ASSERT_TRUE(window);
    Type(*window, "COPYCLIP");
    Type(*window, "AI_SELNONE");
    Click(*window, Pixel(*window, 0, 12));
    ASSERT_TRUE(CanvasWnd(*window).WindowCorner());
    Type(*window, "PASTECLIP");
    EXPECT_FALSE(CanvasWnd(*window).WindowCorner());
    Type(*window, "8,10");
    const std::string text = window->Model().Transcript().GetText().str();
    EXPECT_NE(text.find("Pasted 1 objects"), std::string::npos) << text;
    Click(*window, Pixel(*window, 12, 0));
    EXPECT_FALSE(Selected(*window, 0));
    EXPECT_EQ(window->CountSelected(), 0);
    EXPECT_TRUE(CanvasWnd(*window).WindowCorner());

    // Esc on the command line closes it too.
    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_FALSE(CanvasWnd(*window).WindowCorner());
}

// View > Redraw is a plain command: no check box, and it renders again.
TEST_F(CadPaintingTest, ViewRedrawIsAPlainCommandThatRendersAgain)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QAction* redraw = MenuItem("View", ID_CAD_REDRAW);
    ASSERT_TRUE(redraw);
    EXPECT_TRUE(redraw->isEnabled());
    EXPECT_FALSE(redraw->isCheckable());
    const int renders = Renders(*window);
    ClickMenuItem(*app->GetMainFrame(), "View", "Redraw");
    Settle(*window);
    EXPECT_EQ(Renders(*window), renders + 1);
}

// The view's own thresholds, on its clock: a second press nearer than 20
// pixels within the double-click time is a double click (the properties);
// a release 35 pixels from the press is a drag that pans.
TEST_F(CadPaintingTest, DoubleClickAndDragThresholds)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    const QPoint at = Pixel(*window, 10, 12);
    // Each axis on its own: 19 pixels both ways is still a double click.
    for (const auto& [offset, isDouble] : {std::pair{QPoint(19, 0), true}, std::pair{QPoint(20, 0), false},
                                           std::pair{QPoint(19, -19), true}, std::pair{QPoint(0, 20), false}}) {
        window->Model().lastCommand.Empty();
        clock.milliseconds += 1000;
        QTest::mousePress(&canvas, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at);
        clock.milliseconds += 100;
        QTest::mousePress(&canvas, Qt::LeftButton, {}, at + offset);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at + offset);
        EXPECT_EQ(window->Model().lastCommand == "PROPERTY", isDouble) << offset.x() << "," << offset.y();
        QTest::keyClick(&canvas, Qt::Key_Escape);  // drops a window the clicks opened
        EXPECT_FALSE(static_cast<CCadCanvas&>(*window->GetCanvas()).WindowCorner());
    }

    // 34 pixels on both axes is a click; 35 on either is a drag.
    for (const auto& [offset, pans] : {std::pair{QPoint(34, 0), false}, std::pair{QPoint(35, 0), true},
                                       std::pair{QPoint(34, 34), false}, std::pair{QPoint(0, -35), true}}) {
        clock.milliseconds += 1000;
        const int scrollX = window->Viewport().ScrollX(), scrollY = window->Viewport().ScrollY();
        QTest::mousePress(&canvas, Qt::LeftButton, {}, at);
        Drag(canvas, at + offset, Qt::LeftButton);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at + offset);
        const CCadCanvas& wnd = static_cast<CCadCanvas&>(*window->GetCanvas());
        const bool scrolled = window->Viewport().ScrollX() != scrollX || window->Viewport().ScrollY() != scrollY;
        EXPECT_EQ(scrolled, pans) << offset.x() << "," << offset.y();
        EXPECT_EQ(wnd.WindowCorner().has_value(), !pans) << offset.x() << "," << offset.y();
        QTest::keyClick(&canvas, Qt::Key_Escape);
    }
}

// A button held on empty space pans: the drawing follows the cursor. With
// the cursor less than 20 pixels inside an edge each move goes on by a line
// of the difference (5 pixels inside: 15), so the drawing keeps moving the
// way the cursor went.
TEST_F(CadPaintingTest, APanGoesOnByLinesWhileTheCursorIsAtAnEdge)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    window->ZoomByFactor(3.0, CPoint2D(7, 7));
    QWidget& canvas = Canvas(*window);
    const QPoint centre(canvas.width() / 2, canvas.height() / 2);
    struct Case
    {
        Qt::MouseButton button;
        QPoint edge;  // a move from the centre to this side
        int inside;   // pixels inside that edge
        int lineX, lineY;
    };
    const int w = canvas.width(), h = canvas.height();
    const Case cases[] = {{Qt::LeftButton, {-1, 0}, 5, 15, 0},   {Qt::LeftButton, {-1, 0}, 0, 20, 0},
                          {Qt::MiddleButton, {0, -1}, 5, 0, 15}, {Qt::LeftButton, {1, 0}, 8, -11, 0},
                          {Qt::MiddleButton, {0, 1}, 1, 0, -18}, {Qt::LeftButton, {0, 1}, 20, 0, 0}};
    for (const Case& c : cases) {
        window->PanTo(window->Viewport().MaxScrollX() / 2, window->Viewport().MaxScrollY() / 2);
        clock.milliseconds += 1000;
        QTest::mousePress(&canvas, c.button, {}, centre);
        const QPoint pan = centre + QPoint(c.edge.x() * 40, c.edge.y() * 40);
        const CPoint2D under = window->Viewport().ClientToDrawing(centre.x(), centre.y());
        Drag(canvas, pan, c.button);
        const CPoint2D followed = window->Viewport().ClientToDrawing(pan.x(), pan.y());
        const double pixel = 1.0 / window->Viewport().Scale();
        EXPECT_NEAR(followed.x, under.x, pixel) << c.edge.x() << "," << c.edge.y();
        EXPECT_NEAR(followed.y, under.y, pixel) << c.edge.x() << "," << c.edge.y();
        const QPoint at(c.edge.x() < 0 ? c.inside : c.edge.x() > 0 ? w - 1 - c.inside : centre.x(),
                        c.edge.y() < 0 ? c.inside : c.edge.y() > 0 ? h - 1 - c.inside : centre.y());
        Drag(canvas, at, c.button);
        for (int move = 0; move < 2; ++move) {
            const int x = window->Viewport().ScrollX(), y = window->Viewport().ScrollY();
            Drag(canvas, at, c.button);
            EXPECT_EQ(window->Viewport().ScrollX() - x, c.lineX) << c.inside << " inside, move " << move;
            EXPECT_EQ(window->Viewport().ScrollY() - y, c.lineY) << c.inside << " inside, move " << move;
        }
        QTest::mouseRelease(&canvas, c.button, {}, at);
        EXPECT_FALSE(CanvasWnd(*window).WindowCorner());
    }
}

// A pan that runs into the start of the scroll range goes on by a line of
// the whole step, growing the working area there, so the drawing still
// follows the cursor.
TEST_F(CadPaintingTest, APanPastTheStartOfTheScrollRangeStillFollowsTheCursor)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    window->ZoomByFactor(3.0, CPoint2D(7, 7));
    QWidget& canvas = Canvas(*window);
    const QPoint centre(canvas.width() / 2, canvas.height() / 2);
    for (const QPoint step : {QPoint(40, 0), QPoint(0, 40)}) {
        const CCadViewport& viewport = window->Viewport();
        window->PanTo(step.x() ? 0 : viewport.MaxScrollX() / 2, step.y() ? 0 : viewport.MaxScrollY() / 2);
        clock.milliseconds += 1000;
        QTest::mousePress(&canvas, Qt::LeftButton, {}, centre);
        const QPoint panning = centre + step;
        Drag(canvas, panning, Qt::LeftButton);
        const CPoint2D under = viewport.ClientToDrawing(panning.x(), panning.y());
        const QPoint further = panning + step;
        Drag(canvas, further, Qt::LeftButton);
        const CPoint2D followed = viewport.ClientToDrawing(further.x(), further.y());
        const double pixel = 1.0 / viewport.Scale();
        EXPECT_NEAR(followed.x, under.x, pixel) << step.x() << "," << step.y();
        EXPECT_NEAR(followed.y, under.y, pixel) << step.x() << "," << step.y();
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, further);
    }
}

// With right-click Enter on, a right click held at most the menu delay is
// Enter: here it closes the polygon being picked, which selects line A. One
// held longer, or with Shift, opens the menu instead and the polygon goes on.
TEST_F(CadPaintingTest, AShortRightClickIsEnterALongOneOrWithShiftOpensTheMenu)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    const int enters = g_DrawingOptions.m_APPLICA_RIGHTCLICK_ENTER;
    g_DrawingOptions.m_APPLICA_RIGHTCLICK_ENTER = 1;
    QWidget& canvas = Canvas(*window);
    struct Case
    {
        int held;
        Qt::KeyboardModifiers modifiers;
        bool enter;
    };
    for (const Case& c : {Case{200, {}, true}, Case{201, {}, false}, Case{0, Qt::ShiftModifier, false}}) {
        window->UnselectAll();
        window->Model().RunCommandWord("WPOLYGON");
        for (const CPoint2D& v : {CPoint2D(1, 1), CPoint2D(8, 1), CPoint2D(1, 8)})
            Click(*window, Pixel(*window, v.x, v.y));
        bool menu = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!shown || !shown->isVisible())
                return;
            poll.stop();
            menu = true;
            shown->close();
        });
        poll.start();
        const QPoint at = Pixel(*window, 12, 12);
        QTest::mousePress(&canvas, Qt::RightButton, c.modifiers, at);
        clock.milliseconds += c.held;
        QTest::mouseRelease(&canvas, Qt::RightButton, c.modifiers, at);
        QApplication::processEvents();
        EXPECT_EQ(menu, !c.enter) << c.held;
        EXPECT_EQ(Selected(*window, 0), c.enter) << c.held;
        EXPECT_FALSE(Selected(*window, 1)) << c.held;
        EXPECT_EQ(window->Model().step == 0, c.enter) << c.held;
        QTest::keyClick(&canvas, Qt::Key_Escape);
    }
    g_DrawingOptions.m_APPLICA_RIGHTCLICK_ENTER = enters;
}

// While a window is drawn the cursor 5 pixels inside an edge scrolls a
// 15-pixel line each move.
TEST_F(CadPaintingTest, TheCursorAtAnEdgeScrollsByLines)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    window->ZoomByFactor(3.0, CPoint2D(7, 7));
    QWidget& canvas = Canvas(*window);
    Click(*window, QPoint(canvas.width() / 2, canvas.height() / 2));
    const int scroll = window->Viewport().ScrollX();
    ASSERT_GE(scroll, 30);
    Move(canvas, QPoint(4, canvas.height() / 2));
    EXPECT_EQ(window->Viewport().ScrollX(), scroll - 15);
    Move(canvas, QPoint(3, canvas.height() / 2));
    EXPECT_EQ(window->Viewport().ScrollX(), scroll - 30);
    Move(canvas, QPoint(20, canvas.height() / 2));
    EXPECT_EQ(window->Viewport().ScrollX(), scroll - 30);
}

TEST_F(CadPaintingTest, TheStatusBarReadsTheCursorPosition)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    const QPoint at = Pixel(*window, 3, 7);
    Move(Canvas(*window), at);
    const CPoint2D point = window->Viewport().ClientToDrawing(at.x(), at.y());
    char expected[128];
    std::snprintf(expected, sizeof expected, "x = %.4f mm, y = %.4f mm", point.x, point.y);
    EXPECT_STREQ(app->GetMainFrame()->GetStatusBar().GetPaneText(0), expected);
}

// A clock that fails while told to, as anything a paint calls might.
struct FailingClock : ManualClock
{
    bool failing = false;
    int64_t Milliseconds() const override
    {
        if (failing)
            throw std::runtime_error("the clock stopped");
        return ManualClock::Milliseconds();
    }
};

// A fault while the window paints ends the running command and is told on
// the next tick, not from inside the paint, and once a minute however often
// the window paints; once it is gone the drawing shows again.
TEST_F(CadPaintingTest, AFaultWhilePaintingIsToldOnceAMinuteAndEndsTheCommand)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    FailingClock failing;
    window->SetClock(failing);
    CViewCad& model = window->Model();
    const auto paintFailing = [&](int paints) {
        failing.failing = true;
        for (int i = 0; i < paints; ++i) {
            window->Redraw();
            canvas.repaint();
        }
        failing.failing = false;
    };
    const auto tick = [&] {
        window->OnTimer(CCadViewTimer::kFastTimer);
        return reporter.messages.size();
    };
    reporter.messages.clear();
    model.RunCommandWord("DIST");
    ASSERT_EQ(model.command, cadview::CMD_DIST);
    paintFailing(5);
    EXPECT_TRUE(reporter.messages.empty()) << "nothing is told from inside a paint";
    EXPECT_EQ(model.command, cadview::CMD_NONE);
    ASSERT_EQ(tick(), 1u);
    EXPECT_STREQ(reporter.messages[0].text, "CViewCad::OnPaint: the clock stopped");
    EXPECT_EQ(tick(), 1u) << "told once";

    failing.seconds += 59;
    paintFailing(3);
    EXPECT_EQ(tick(), 1u) << "within the minute";
    failing.seconds += 1;
    paintFailing(1);
    EXPECT_EQ(tick(), 2u) << "a minute later";

    window->Redraw();
    Settle(*window);
    EXPECT_GT(DarkPixels(canvas, QRect(Pixel(*window, 5, 5) - QPoint(0, 2), Pixel(*window, 15, 5) + QPoint(0, 2))), 0);
    EXPECT_EQ(tick(), 2u);
}

// A cache too large to make is tried smaller; with none the drawing is
// painted straight into the composition, and still shows.
TEST_F(CadPaintingTest, ACacheThatCannotBeMadeIsTriedSmallerThenLeftOut)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    QWidget& canvas = Canvas(*window);
    CCadPicture& picture = CanvasWnd(*window).Picture();
    const int64_t pane = int64_t{canvas.width()} * canvas.height();
    picture.maxCachePixels = pane * 13 / 10;
    window->Redraw();
    Settle(*window);
    EXPECT_TRUE(picture.IsCached());
    EXPECT_LT(picture.CacheWidth(), canvas.width() * 3 / 2);
    EXPECT_GE(picture.CacheWidth(), canvas.width());
    const int withCache = DarkPixels(canvas, canvas.rect());
    picture.maxCachePixels = pane / 2;
    window->Redraw();
    Settle(*window);
    EXPECT_FALSE(picture.IsCached());
    EXPECT_GT(withCache, 0);
    EXPECT_EQ(DarkPixels(canvas, canvas.rect()), withCache);
}

// On a screen of twice the density lines are as wide as on a plain one,
// in twice the device pixels: a hairline, a line weight, and a weight past
// the widest a screen line may be.
TEST_F(CadPaintingTest, LinesKeepTheirWidthOnAScreenOfHighDensity)
{
    struct Line {
        const char* name;
        double y;
        int16_t weight;
    };
    const std::vector<Line> lines = {{"hairline", 9, 0}, {"0.05 mm", 11, 5}, {"capped", 13.5, 100}};
    CViewCadWindow* window = Open([&lines](CTLXCurves& curves) {
        for (const Line& line : lines) {
            CTLXCurve* entity = curves.AddNew();
            entity->SetLine(CPoint2D(1, line.y), CPoint2D(14, line.y), CTLXCurve::kLine);
            entity->SetLineWeight(line.weight);
        }
    });
    ASSERT_TRUE(window);
    const int width = Canvas(*window).width(), height = Canvas(*window).height();
    // The rows of the run of ink through the line's row, at x = 7.5.
    const auto thickness = [&](int ratio, double y) {
        CBitmap bitmap(width * ratio, height * ratio);
        bitmap.Fill(RgbColor(255, 255, 255));
        bitmap.SetDevicePixelRatio(ratio);
        {
            CMemoryDC dc(bitmap);
            CCadPicture picture;
            window->Paint(dc, width, height, picture, [](CDC&) {});
            dc.Flush();
        }
        const int x = Pixel(*window, 7.5, y).x() * ratio, row = Pixel(*window, 7.5, y).y() * ratio;
        const auto inked = [&](int r) { return r >= 0 && r < bitmap.GetHeight() && bitmap.GetPixel(x, r) != RgbColor(255, 255, 255); };
        int top = row, bottom = row;
        while (inked(top - 1))
            --top;
        while (inked(bottom + 1))
            ++bottom;
        return inked(row) ? bottom - top + 1 : 0;
    };
    // Screen pixels: a hairline is one, a weight its length at the view's
    // scale, rounded, and none more than 20.
    const double scale = std::fabs(window->Transform().scaleX);
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        const double wide = line.weight == 0 ? 1.0 : std::min(20.0, line.weight * 0.01 * scale);
        for (const int ratio : {1, 2})
            EXPECT_NEAR(thickness(ratio, line.y), wide * ratio, 0.7) << ratio;
    }
}

}  // namespace

// A click during a point step goes through the snaps: with ortho on, a
// point at 44 degrees from the base is taken on the horizontal through it,
// as far from the base, and the status bar reads the snapped point.
TEST_F(CadPaintingTest, OrthoTurnsAClickAt44DegreesOntoTheHorizontal)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    CViewCad& model = window->Model();
    Click(*window, Pixel(*window, 10, 5));
    ASSERT_TRUE(Selected(*window, 1));
    model.RunCommandWord("MOVE");
    model.orthoSnap = true;
    const CPoint2D base(6, 9);
    Click(*window, Pixel(*window, base.x, base.y));
    const double angle = 44.0 * 3.14159265358979 / 180.0, distance = 6.0;
    const QPoint second = Pixel(*window, base.x + distance * std::cos(angle), base.y + distance * std::sin(angle));
    Move(Canvas(*window), second);
    // The base is the clicked pixel's point.
    EXPECT_NEAR(model.referencePoint.y, base.y, 0.1);
    EXPECT_NEAR(model.cursorPoint.y, model.referencePoint.y, 1e-9);
    char expected[128];
    std::snprintf(expected, sizeof expected, "x = %.4f mm, y = %.4f mm", model.cursorPoint.x, model.referencePoint.y);
    EXPECT_EQ(std::string(app->GetMainFrame()->GetStatusBar().GetPaneText(0)).rfind(expected, 0), 0u);
    Click(*window, second);
    CBoundingBox moved;
    Item(*window, 1).GetExtents(moved);
    EXPECT_NEAR(moved.bottom, 5.0, 1e-9);
    // Ortho keeps the distance from the base.
    EXPECT_NEAR(moved.left, 5.0 + distance, 0.1);
}

// Moving near a line's end with the end-point snap on shows the marker at
// the end and the snap's name beside the cursor.
TEST_F(CadPaintingTest, AMoveNearALinesEndShowsTheSnapMarkerAndItsLabel)
{
    CViewCadWindow* window = Open();
    ASSERT_TRUE(window);
    CViewCad& model = window->Model();
    model.RunCommandWord("DIST");
    model.objectSnapOn = true;
    model.objectSnapMask = kSnapEndPoint;
    QWidget& canvas = Canvas(*window);
    const QPoint end = Pixel(*window, 15, 5);
    const QPoint near = end + QPoint(-3, 2);
    Move(canvas, near);
    Settle(*window);
    EXPECT_NEAR(model.cursorPoint.x, 15.0, 1e-9);
    EXPECT_NEAR(model.cursorPoint.y, 5.0, 1e-9);
    EXPECT_EQ(std::string(window->SnapTooltip().c_str()).rfind(GetSnapTypeName(kSnapEndPoint).c_str(), 0), 0u)
        << window->SnapTooltip().c_str();
    const QImage image = canvas.grab().toImage();
    const int half = g_DrawingOptions.m_AutosnapmarkerSizePixel / 2;
    int marker = 0;
    for (int d = -half + 1; d < half; ++d)
        marker += image.pixelColor(end.x() + d, end.y() - half) == QColor(255, 128, 0) ? 1 : 0;
    EXPECT_GE(marker, half);
    // The label: dark text right of and below the cursor.
    EXPECT_GT(DarkPixels(canvas, QRect(near.x() + 12, near.y() + 10, 80, 16)), 10);

    // Away from every end the marker and the label go.
    Move(canvas, Pixel(*window, 10, 12));
    Settle(*window);
    EXPECT_TRUE(window->SnapTooltip().IsEmpty());
    EXPECT_NE(canvas.grab().toImage().pixelColor(end.x(), end.y() - half), QColor(255, 128, 0));
}
