/*
 * Renders small scenes without a window and checks single pixels of the resulting bitmap, along
 * with the calls the renderer receives. A test fills in a CSceneRenderer, hands it to a
 * CGLOffscreen, which initialises and sizes it on construction, and calls Render for each frame.
 * Vertices are in normalised device coordinates with y upwards, while GetPixel counts rows from
 * the top. The renderer is declared before the offscreen that uses it, so that it is still alive
 * when the offscreen releases it.
 */
#include "platform/gl/GLOffscreen.h"
#include "platform/gl/GLSupport.h"

#include "GLTestSupport.h"

#include <cstdio>

namespace {

// Width and height differ, so a mix-up of the two axes shows in the size and pixel checks.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
// Must match the default clearColor of CSceneRenderer, which most scenes here leave alone.
constexpr COLORREF kClear = RgbColor(235, 255, 255);
// Vertex colours are written as alpha, red, green, blue from the top byte down; the COLORREF
// constants below are the same colours as GetPixel reports them.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr COLORREF kRedPixel = RgbColor(255, 0, 0);
constexpr COLORREF kGreenPixel = RgbColor(0, 255, 0);

// Draws one frame of the renderer; the test fails, rather than passes, when
// the display gives no OpenGL.
CBitmap RenderOnce(CSceneRenderer& renderer)
{
    CGLOffscreen offscreen(renderer, kWidth, kHeight);
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(offscreen.IsValid()) << offscreen.GetError();
    // The bitmap is returned after the offscreen is gone, so the renderer has been released by the
    // time the caller looks at the pixels.
    return offscreen.Render();
}

using GLSupport = GLTest;
using GLOffscreen = GLTest;

TEST_F(GLSupport, NamesTheOpenGLTheDisplayGives)
{
    CString found;
    // The text is filled in either way: it names the version on success and serves as the failure
    // message otherwise.
    EXPECT_TRUE(CheckOpenGL(found)) << found;
    int major = 0;
    int minor = 0;
    ASSERT_EQ(std::sscanf(found.c_str(), "OpenGL %d.%d", &major, &minor), 2) << found;
    // Pairs compare the major number first, so 4.0 passes although its minor is below 3, and 3.2
    // fails.
    EXPECT_GE(std::pair(major, minor), std::pair(3, 3)) << found;
    EXPECT_NE(found.Find(" ("), -1) << found;   // the renderer's name
}

TEST_F(GLOffscreen, ClearsTheWholeFrameToTheColourAtTheSizeAsked)
{
    CSceneRenderer renderer;
    const CBitmap frame = RenderOnce(renderer);
    ASSERT_EQ(frame.GetWidth(), kWidth);
    ASSERT_EQ(frame.GetHeight(), kHeight);
    EXPECT_FALSE(frame.HasAlpha());
    // The four corners and the centre: a viewport smaller than the frame or shifted in it would
    // miss at least one corner.
    for (const auto& [x, y] : {std::pair(0, 0), std::pair(kWidth - 1, 0), std::pair(0, kHeight - 1),
                               std::pair(kWidth - 1, kHeight - 1), std::pair(kWidth / 2, kHeight / 2)})
        EXPECT_EQ(frame.GetPixel(x, y), kClear) << x << "," << y;
}

TEST_F(GLOffscreen, TriangleLandsWhereDrawnWithItsVertexColour)
{
    CSceneRenderer renderer;
    // The upper left half of the frame, in a colour whose channels all differ.
    renderer.draws = {{{{-1, 1, 0, 0xFF102030}, {1, 1, 0, 0xFF102030}, {-1, -1, 0, 0xFF102030}}}};
    const CBitmap frame = RenderOnce(renderer);
    // The slanted edge runs from the top right corner to the bottom left one. A pixel is inside
    // when x/64 + y/48 is below 1: (32, 2) gives about 0.54, while (32, 45) below gives about
    // 1.44.
    for (const auto& [x, y] : {std::pair(2, 2), std::pair(kWidth / 2, 2), std::pair(2, kHeight / 2)})
        EXPECT_EQ(frame.GetPixel(x, y), RgbColor(0x10, 0x20, 0x30)) << x << "," << y;
    for (const auto& [x, y] : {std::pair(kWidth / 2, kHeight - 3), std::pair(kWidth - 3, kHeight / 2)})
        EXPECT_EQ(frame.GetPixel(x, y), kClear) << x << "," << y;
}

TEST_F(GLOffscreen, NearerFaceWinsWithTheDepthTestAndTheLastDrawnWithout)
{
    for (const bool depthTest : {true, false}) {
        CSceneRenderer renderer;
        renderer.depthTest = depthTest;
        // The nearer red square, at depth 0.2, is drawn first and the farther green one, at 0.8,
        // last, so the depth test and the drawing order give different winners in the centre.
        renderer.draws = {Rectangle(-0.5f, -0.5f, 0.5f, 0.5f, 0.2f, kRed),
                          Rectangle(-1, -1, 1, 1, 0.8f, kGreen)};
        const CBitmap frame = RenderOnce(renderer);
        EXPECT_EQ(frame.GetPixel(kWidth / 2, kHeight / 2), depthTest ? kRedPixel : kGreenPixel) << depthTest;
        // Outside the red square, which spans columns 16 to 47 and rows 12 to 35, green shows in
        // both passes.
        EXPECT_EQ(frame.GetPixel(2, 2), kGreenPixel) << depthTest;
    }
}

TEST_F(GLOffscreen, MatrixTakesDirect3DBytesToTurnPoints)
{
    CSceneRenderer renderer;
    // Direct3D's translation by (1, 0, 0), stored row by row: the move is the fourth row.
    renderer.transform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    // Fills the left half; moved by 1 in x it fills the right half instead. The sixteen floats go
    // over unchanged: OpenGL reads them column by column, so Direct3D's fourth row becomes the
    // fourth column, where the shader's matrix * vector product expects the move.
    renderer.draws = {Rectangle(-1, -1, 0, 1, 0, kRed)};
    const CBitmap frame = RenderOnce(renderer);
    EXPECT_EQ(frame.GetPixel(kWidth / 4, kHeight / 2), kClear);
    EXPECT_EQ(frame.GetPixel(3 * kWidth / 4, kHeight / 2), kRedPixel);
}

TEST_F(GLOffscreen, EachPrimitiveKindCoversWhatItDraws)
{
    // Each case names one pixel the primitive must colour and one it must leave clear. The line's
    // y of 1/48 lies 24.5 pixels above the bottom, the centre of a row, which is row 23 from the
    // top.
    const struct {
        DrawCall draw;
        std::pair<int, int> covered;
        std::pair<int, int> left;
    } cases[] = {
        {Rectangle(-1, -1, 0, 0, 0, kRed), {kWidth / 4, 3 * kHeight / 4}, {3 * kWidth / 4, kHeight / 4}},
        {{{{-1, -1, 0, kRed}, {0, -1, 0, kRed}, {-1, 0, 0, kRed}, {0, 0, 0, kRed}}, GLPrimitive::TriangleStrip},
         {kWidth / 4, 3 * kHeight / 4},
         {3 * kWidth / 4, kHeight / 4}},
        {{{{0, 0, 0, kRed}, {1, 0, 0, kRed}, {1, 1, 0, kRed}, {0, 1, 0, kRed}}, GLPrimitive::TriangleFan},
         {3 * kWidth / 4, kHeight / 4},
         {kWidth / 4, 3 * kHeight / 4}},
        // A line along the row just above the middle; the rows beside it stay clear.
        {{{{-1, 1.0f / kHeight, 0, kRed}, {1, 1.0f / kHeight, 0, kRed}}, GLPrimitive::LineList},
         {kWidth / 2, kHeight / 2 - 1},
         {kWidth / 2, kHeight / 2 - 3}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CSceneRenderer renderer;
        renderer.draws = {cases[i].draw};
        const CBitmap frame = RenderOnce(renderer);
        EXPECT_EQ(frame.GetPixel(cases[i].covered.first, cases[i].covered.second), kRedPixel) << i;
        EXPECT_EQ(frame.GetPixel(cases[i].left.first, cases[i].left.second), kClear) << i;
    }
}

TEST_F(GLOffscreen, ProgramThatDoesNotBuildSaysWhyAndDrawsNothing)
{
    CSceneRenderer renderer;
    // The unknown name makes the fragment shader fail to compile, and the log has to repeat that
    // name.
    renderer.fragmentShader = "#version 330 core\nout vec4 color;\nvoid main() { color = undeclared; }\n";
    renderer.draws = {Rectangle(-1, -1, 1, 1, 0, kRed)};
    CGLOffscreen offscreen(renderer, kWidth, kHeight);
    // A program that fails to build does not make the offscreen invalid; the frame can still be
    // cleared.
    ASSERT_TRUE(offscreen.IsValid()) << offscreen.GetError();
    EXPECT_FALSE(renderer.program.IsValid());
    EXPECT_NE(renderer.program.GetLog().Find("undeclared"), -1) << renderer.program.GetLog();
    EXPECT_EQ(offscreen.Render().GetPixel(kWidth / 2, kHeight / 2), kClear);
}

TEST_F(GLOffscreen, RendererIsCalledInOrderAndReleasedOnce)
{
    CSceneRenderer renderer;
    {
        CGLOffscreen offscreen(renderer, kWidth, kHeight);
        ASSERT_TRUE(offscreen.IsValid()) << offscreen.GetError();
        EXPECT_EQ(renderer.initialized, 1);
        EXPECT_EQ(renderer.sizes, (std::vector<std::pair<int, int>>{{kWidth, kHeight}}));
        // Construction initialises and sizes but does not paint; each Render paints once.
        EXPECT_EQ(renderer.paints, 0);
        offscreen.Render();
        offscreen.Render();
        EXPECT_EQ(renderer.paints, 2);
        EXPECT_EQ(renderer.released, 0);
    }
    EXPECT_EQ(renderer.released, 1);
}

// A renderer that keeps its buffers past its context: they go quietly, and
// the buffers of the next context, which has the same names, stay.
TEST_F(GLOffscreen, ResourcesOutlivingTheirContextAreHarmless)
{
    CSceneRenderer first;
    first.draws = {Rectangle(-1, -1, 1, 1, 0, kRed)};
    std::vector<CGLBuffer> kept;
    {
        CGLOffscreen offscreen(first, kWidth, kHeight);
        ASSERT_TRUE(offscreen.IsValid()) << offscreen.GetError();
        offscreen.Render();
        // Moved out before the context goes, so that the renderer's Release finds no buffers to
        // clear and these outlive their context.
        kept = std::move(first.buffers);
    }
    CSceneRenderer second;
    second.draws = {Rectangle(-1, -1, 1, 1, 0, kGreen)};
    CGLOffscreen offscreen(second, kWidth, kHeight);
    ASSERT_TRUE(offscreen.IsValid()) << offscreen.GetError();
    // Buffers are made at the first paint, so this frame has to come before kept.clear();
    // otherwise the second context would have no buffers to lose.
    offscreen.Render();
    kept.clear();
    EXPECT_EQ(offscreen.Render().GetPixel(kWidth / 2, kHeight / 2), kGreenPixel);
}

}  // namespace

TEST_F(GLOffscreen, BuffersMadeAfterAFailedCallStillDraw)
{
    // A matrix uniform set as a vector leaves an error behind it.
    struct Renderer : CSceneRenderer {
        // The error is raised before the base class makes its buffers, so making them must not
        // take the older error for a failure of their own. The base class then sets the proper
        // matrix.
        void Paint(CGLDevice& device) override
        {
            device.UseProgram(program);
            device.SetUniform("transform", std::array<float, 4>{1, 1, 1, 1});
            CSceneRenderer::Paint(device);
        }
    } renderer;
    renderer.draws = {Rectangle(-1, -1, 1, 1, 0, kRed)};
    EXPECT_EQ(RenderOnce(renderer).GetPixel(kWidth / 2, kHeight / 2), kRedPixel);
}
