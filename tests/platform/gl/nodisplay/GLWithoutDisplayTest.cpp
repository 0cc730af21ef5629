/*
 * Runs where no OpenGL context can be started and expects the check, the offscreen surface and the
 * window each to refuse. The refusals give false or an error text, and the counts kept by the
 * renderer must stay at zero.
 */
#include "platform/gl/GLOffscreen.h"
#include "platform/gl/GLSupport.h"
#include "platform/gl/GLWnd.h"

#include "platform/gl/GLTestSupport.h"

#include <QTest>

namespace {

using GLWithoutDisplay = GLTest;

TEST_F(GLWithoutDisplay, CheckSaysThereIsNoOpenGL)
{
    CString found;
    EXPECT_FALSE(CheckOpenGL(found));
    EXPECT_EQ(found, "no OpenGL on this display");
}

TEST_F(GLWithoutDisplay, OffscreenIsRefusedAndNeverCallsTheRenderer)
{
    CSceneRenderer renderer;
    CGLOffscreen offscreen(renderer, 64, 48);
    EXPECT_FALSE(offscreen.IsValid());
    EXPECT_EQ(offscreen.GetError(), "No OpenGL context could be started on this display");
    EXPECT_TRUE(offscreen.Render().IsEmpty());
    EXPECT_EQ(renderer.initialized + renderer.paints, 0);
}

TEST_F(GLWithoutDisplay, WindowIsRefusedAndTheRendererNeverCalled)
{
    CSceneRenderer renderer;
    {
        CGLWnd wnd;
        EXPECT_FALSE(wnd.Create(nullptr, 0, CRect{0, 0, 40, 30}, renderer));
        EXPECT_FALSE(wnd.IsWindow());
        // Events are handled while the window object still exists, so a late paint would show in
        // the counts.
        QTest::qWait(50);
    }
    EXPECT_EQ(renderer.initialized + renderer.paints + renderer.released, 0);
}

}  // namespace
