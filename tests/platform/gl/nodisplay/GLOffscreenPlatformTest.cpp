#include "platform/gl/GLOffscreen.h"
#include "platform/gl/GLSupport.h"
#include "platform/gl/GLWnd.h"

#include "platform/gl/GLTestSupport.h"

#include <QTest>

namespace {

// Qt's offscreen platform on a display: it starts OpenGL contexts, but its
// OpenGL windows end the program at their first paint.
using GLOnOffscreenPlatform = GLTest;

TEST_F(GLOnOffscreenPlatform, WindowIsRefusedAndTheCheckSaysWhy)
{
    CString found;
    EXPECT_FALSE(CheckOpenGL(found));
    EXPECT_EQ(found, "no OpenGL windows on Qt's offscreen platform");
    CSceneRenderer renderer;
    {
        CGLWnd wnd;
        EXPECT_FALSE(wnd.Create(nullptr, 0, CRect{0, 0, 40, 30}, renderer));
        QTest::qWait(50);
    }
    EXPECT_EQ(renderer.initialized + renderer.paints + renderer.released, 0);
}

TEST_F(GLOnOffscreenPlatform, FramebufferStillDraws)
{
    CSceneRenderer renderer;
    renderer.draws = {Rectangle(-1, -1, 1, 1, 0, 0xFF0000FF)};
    CGLOffscreen offscreen(renderer, 16, 16);
    ASSERT_TRUE(offscreen.IsValid()) << offscreen.GetError();
    EXPECT_EQ(offscreen.Render().GetPixel(8, 8), RgbColor(0, 0, 255));
}

}  // namespace
