/*
 * Shows real CGLWnd windows and checks that painting, resizing, mouse input, release and
 * exceptions reach the right place. Painting happens from Qt's event loop, so tests wait for the
 * window to be exposed and then run events until the renderer has recorded a paint. Pixels are
 * then read back from the widget's framebuffer. A separate renderer is declared before its window,
 * so that the window goes first and releases a renderer that still exists.
 */
#include "platform/gl/GLWnd.h"
#include "platform/widgets/HandlerGuard.h"

#include "GLTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QTest>

#include <stdexcept>
#include <string>

namespace {

// Runs the event loop until the condition holds or five seconds have passed. The condition is
// asked once more at the end, so one met by the last round of events still counts.
bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QColor Probe(CWnd& wnd, int x, int y)
{
    // The cast relies on the window's widget being a QOpenGLWidget. grabFramebuffer renders the
    // widget again, so a probe can raise the renderer's paint count too.
    return static_cast<QOpenGLWidget*>(wnd.GetWidget())->grabFramebuffer().pixelColor(x, y);
}

// Hears the mouse as the 3D view will.
class CProbeGLWnd : public CGLWnd {
public:
    std::vector<std::pair<UINT, CPoint>> presses;
    std::vector<std::pair<UINT, CPoint>> moves;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override { presses.emplace_back(flags, point); }
    void OnMouseMove(UINT flags, CPoint point) override { moves.emplace_back(flags, point); }
};

// A window that is its own renderer, as the 3D view is.
class CSelfDrawnWnd : public CGLWnd, public CSceneRenderer {
public:
    // Points to a counter outside the window, so the count can be read after the window is
    // destroyed.
    int* releasesSeen;
    bool contextCurrentAtRelease = false;

    explicit CSelfDrawnWnd(int& releases) : releasesSeen(&releases) {}
    // Has to happen here: once this destructor is done, the CSceneRenderer base is destroyed
    // before CGLWnd, whose own destructor would come too late to call this renderer.
    ~CSelfDrawnWnd() override { ReleaseRenderer(); }

    void Release(CGLDevice& device) override
    {
        // Noted before the base class drops the program and buffers, which need the context to be
        // current.
        contextCurrentAtRelease = QOpenGLContext::currentContext() != nullptr;
        ++*releasesSeen;
        CSceneRenderer::Release(device);
    }
};

using GLWnd = GLTest;

TEST_F(GLWnd, PaintsThroughTheRendererWhenShownAndResized)
{
    CSceneRenderer renderer;
    // Blue over the left half: up to column 40 at width 80, and up to column 60 once the window is
    // 120 wide.
    renderer.draws = {Rectangle(-1, -1, 0, 1, 0, 0xFF0000FF)};
    CGLWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, 1010, CRect{0, 0, 80, 60}, renderer));
    EXPECT_EQ(wnd.GetDlgCtrlID(), 1010u);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.GetWidget()));
    ASSERT_TRUE(WaitUntil([&] { return renderer.paints > 0; }));
    EXPECT_EQ(renderer.initialized, 1);
    ASSERT_FALSE(renderer.sizes.empty());
    EXPECT_EQ(renderer.sizes.back(), std::pair(80, 60));
    EXPECT_EQ(Probe(wnd, 10, 30), QColor(0, 0, 255));
    EXPECT_EQ(Probe(wnd, 70, 30), QColor(235, 255, 255));

    wnd.MoveWindow(CRect{0, 0, 120, 90});
    ASSERT_TRUE(WaitUntil([&] { return renderer.sizes.back() == std::pair(120, 90); }));
    // This pixel lies outside the old 80 by 60 area, so it shows that the picture grew with the
    // window.
    EXPECT_EQ(Probe(wnd, 110, 80), QColor(235, 255, 255));
    EXPECT_EQ(Probe(wnd, 50, 80), QColor(0, 0, 255));
    // Resizing keeps the context, so the renderer is not initialised again.
    EXPECT_EQ(renderer.initialized, 1);
}

TEST_F(GLWnd, InvalidatedWindowPaintsTheNewPicture)
{
    CSceneRenderer renderer;
    CGLWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, 0, CRect{0, 0, 40, 30}, renderer));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.GetWidget()));
    ASSERT_TRUE(WaitUntil([&] { return renderer.paints > 0; }));
    // Taken before the colour changes, so the wait below needs a paint that comes after this
    // point.
    const int paints = renderer.paints;
    renderer.clearColor = RgbColor(10, 20, 30);
    wnd.Invalidate();
    ASSERT_TRUE(WaitUntil([&] { return renderer.paints > paints; }));
    EXPECT_EQ(Probe(wnd, 20, 15), QColor(10, 20, 30));
}

TEST_F(GLWnd, MouseReachesTheWindowsHandlers)
{
    CSceneRenderer renderer;
    CProbeGLWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, 0, CRect{0, 0, 80, 60}, renderer));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.GetWidget()));
    QTest::mousePress(wnd.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseMove(wnd.GetWidget(), QPoint(30, 40));
    ASSERT_EQ(wnd.presses.size(), 1u);
    EXPECT_EQ(wnd.presses[0].first, UINT(MK_LBUTTON));
    EXPECT_EQ(wnd.presses[0].second.x, 10);
    EXPECT_EQ(wnd.presses[0].second.y, 20);
    // Only the last move is compared, since Qt may deliver more than one.
    ASSERT_FALSE(wnd.moves.empty());
    EXPECT_EQ(wnd.moves.back().second.x, 30);
    EXPECT_EQ(wnd.moves.back().second.y, 40);
    // Ends the press, so that no button stays down for later tests.
    QTest::mouseRelease(wnd.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
}

TEST_F(GLWnd, RendererIsReleasedOnceWithItsContextCurrent)
{
    int releases = 0;
    bool current = false;
    {
        CSelfDrawnWnd wnd(releases);
        ASSERT_TRUE(wnd.Create(nullptr, 0, CRect{0, 0, 40, 30}, wnd));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.GetWidget()));
        ASSERT_TRUE(WaitUntil([&] { return wnd.paints > 0; }));
        // Called by hand and again by the destructor; the count of 1 below shows that the second
        // call does nothing.
        wnd.ReleaseRenderer();
        current = wnd.contextCurrentAtRelease;
        const int paints = wnd.paints;
        wnd.Invalidate();
        // Gives the invalidated window time to paint; after the release the renderer must not be
        // called any more.
        QTest::qWait(50);
        EXPECT_EQ(wnd.paints, paints);
    }
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(current);

    CSceneRenderer renderer;
    {
        CGLWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, 0, CRect{0, 0, 40, 30}, renderer));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.GetWidget()));
        ASSERT_TRUE(WaitUntil([&] { return renderer.paints > 0; }));
    }
    // Here nobody calls ReleaseRenderer: destroying the window is enough when the renderer is a
    // separate object.
    EXPECT_EQ(renderer.released, 1);
}

TEST_F(GLWnd, RendererThatThrowsDoesNotEndTheProgram)
{
    std::vector<std::string> caught;
    // The second hook receives the place and the text of an exception stopped at a handler. It
    // refers to the local caught, so it has to be removed before this test returns.
    SetHandlerHooks(nullptr, [&](const char* place, const char* what) { caught.push_back(std::string(place) + ": " + what); });
    CSceneRenderer renderer;
    renderer.onPaint = [] { throw std::runtime_error("no scene"); };
    {
        CGLWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, 0, CRect{0, 0, 40, 30}, renderer));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.GetWidget()));
        // EXPECT, so that a timeout still reaches the line that removes the hook.
        EXPECT_TRUE(WaitUntil([&] { return !caught.empty(); }));
    }
    SetHandlerHooks(nullptr, nullptr);
    ASSERT_FALSE(caught.empty());
    // Looks for the end of the place name, so the class in front of ::Paint does not matter.
    EXPECT_NE(caught[0].find("::Paint: no scene"), std::string::npos) << caught[0];
}

}  // namespace
