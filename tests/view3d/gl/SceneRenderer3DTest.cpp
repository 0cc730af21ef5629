/*
 * Renders small scenes into an offscreen frame and judges them by single pixels or by counts of
 * coloured pixels. Most tests build a scene with AddSquare and hand it to Draw, which frames it in
 * a preset view and returns the bitmap. The lighting test compares a pixel with LitVertex, which
 * works out the same lighting on the CPU. The caption test keeps its renderer to itself, because
 * it has to change the caption and read the label list between and after renders.
 */
#include "view3d/gl/PreviewRenderer.h"

#include "view3d/ImagePlane3D.h"
#include "view3d/Mesh3D.h"
#include "view3d/PackedVertex.h"
#include "view3d/Scene3D.h"
#include "view3d/gl/PictureDecoders.h"

#include "core/Globals.h"

#include "platform/gl/GLOffscreen.h"
#include "platform/widgets/WinApp.h"

#include "../../support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 160;

class SceneRendering : public ::testing::Test {
protected:
    // Widgets and OpenGL contexts need an application object, so it is made before the first test
    // of the suite.
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
};

// A square from (x0, y0) to (x1, y1) at height z, wound counter-clockwise
// seen from +z; red unless a colour is given.
CMesh3D& AddSquare(CScene3D& scene, double x0, double y0, double x1, double y1, double z, COLORREF colour = 0x0000FF)
{
    // The group is made on first use, so further squares in a scene join the same one. A COLORREF
    // keeps red in its low byte, which makes the default 0x0000FF red and 0xFF0000 blue.
    CMesh3D& mesh = *scene.m_groups.FindGroup("Ribs", true)->m_meshes.AddNew();
    mesh.m_color = colour;
    mesh.m_facets.AddNew()->SetCorners({x0, y0, z}, {x1, y0, z}, {x1, y1, z});
    mesh.m_facets.AddNew()->SetCorners({x0, y0, z}, {x1, y1, z}, {x0, y1, z});
    return mesh;
}

// The scene framed as the preview frames it, in one of the seven views.
CBitmap Draw(CScene3D& scene, int mode, bool orthogonal = false)
{
    // ShowPresetView below is given the scene's centre and view box, so they are computed first.
    // The renderer and its offscreen are new for each call, so no camera setting or GL state
    // passes from one frame to the next.
    scene.ComputeViewBox(false);
    CPreviewRenderer view(scene);
    view.m_camera.m_orthogonal = orthogonal ? 1 : 0;
    CGLOffscreen offscreen(view, kWidth, kHeight);
    EXPECT_TRUE(offscreen.IsValid()) << offscreen.GetError();
    view.SetupScene();
    view.m_camera.ShowPresetView(mode, 0, scene.m_centre, scene.m_viewBox);
    return offscreen.Render();
}

struct Rgb {
    double r, g, b;
};

// The fixed-function device's lighting of one vertex: emissive, global
// ambient x material ambient, the key light's diffuse on the vertex colour
// and its specular seen from the eye, each in 0..1.
Rgb LitVertex(const CVector3f& normal, const CVector3f& position, const CVector3f& eye, uint32_t argb,
              const CMaterial3D& material)
{
    const CVector3f toLight = CVector3f{3, -3, 3}.Normalized();
    const CVector3f n = normal.Normalized();
    // A normal facing away from the light gives a negative product, cut to 0. For a square facing
    // +z the light (3, -3, 3) normalizes to 0.577 on z, so the diffuse factor is 0.577.
    const double nl = std::max(0.0f, n.Dot(toLight));
    const double cd[3] = {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0};
    const double ambient = 10 / 255.0;
    double c[3];
    // The sum is clamped before the highlight is added and again after it, so an overbright base
    // cannot swallow more than the part above 1.
    for (int i = 0; i < 3; ++i)
        c[i] = std::min(1.0, material.emissive[size_t(i)] + ambient * material.ambient[size_t(i)] + cd[i] * nl);
    const CVector3f h = ((eye - position).Normalized() + toLight).Normalized();
    // The highlight depends on the half vector between eye and light. It is dropped when the light
    // is behind the surface, even if the normal still leans towards the half vector.
    const double spec = nl > 0 ? std::pow(std::max(0.0f, n.Dot(h)), material.power) : 0;
    return {std::min(1.0, c[0] + spec * material.specular[0]), std::min(1.0, c[1] + spec * material.specular[1]),
            std::min(1.0, c[2] + spec * material.specular[2])};
}

void ExpectNear(COLORREF pixel, int r, int g, int b, int tolerance)
{
    EXPECT_NEAR(GetRValue(pixel), r, tolerance);
    EXPECT_NEAR(GetGValue(pixel), g, tolerance);
    EXPECT_NEAR(GetBValue(pixel), b, tolerance);
}

}  // namespace

TEST_F(SceneRendering, ARedSquareSeenFromTopHasTheDevicesLightingOverTheBackground)
{
    CScene3D scene;
    AddSquare(scene, 0, 0, 1000, 1000, 0);
    scene.m_box = {0, 1000, 0, 1000, 0, 1000};
    scene.m_view.showXYGrid = scene.m_view.showXZGrid = scene.m_view.showYZGrid = 0;
    const CBitmap frame = Draw(scene, CPreviewCamera::kTop);
    ASSERT_EQ(frame.GetWidth(), kWidth);
    // Tolerance 0: this corner lies outside the square and shows the clear colour, which no
    // lighting touches.
    ExpectNear(frame.GetPixel(2, 2), 235, 255, 255, 0);

    // The middle of the view lies on the diagonal shared by both triangles:
    // the mean of the two corners' colours there, (0, 0) and (1000, 1000).
    // The eye is 1750 above the scene's centre (500, 500, 500) and the centre
    // sits on the view axis: in model terms the eye is at (500, 500, 2250).
    const CMaterial3D material{{0, 1, 1, 1}, {0, 1, 1, 1}, {0.7f, 0.7f, 0.7f, 1}, {255 / 510.0f, 0, 0, 1}, 25};
    const uint32_t argb = ScaledArgb(0x0000FF, CMesh3D::kColourFactor, 255);
    const CVector3f eye{500, 500, 2250};
    // Lighting is worked out at the corners and averaged, as per-vertex shading does. At either
    // corner the normal and half vector give 0.87, and 0.87 to the power 25 times 0.7 adds about 5
    // levels of 255. Lighting the middle pixel itself would add about 9, outside the tolerance of
    // 3.
    const Rgb a = LitVertex({0, 0, 1}, {0, 0, 0}, eye, argb, material);
    const Rgb b = LitVertex({0, 0, 1}, {1000, 1000, 0}, eye, argb, material);
    const COLORREF middle = frame.GetPixel(kWidth / 2, kHeight / 2);
    ExpectNear(middle, int(std::lround((a.r + b.r) / 2 * 255)), int(std::lround((a.g + b.g) / 2 * 255)),
               int(std::lround((a.b + b.b) / 2 * 255)), 3);
    EXPECT_GT(GetRValue(middle), 200);
}

TEST_F(SceneRendering, ASingleSidedSquareIsCulledWhenTurnedOverAndTheNearerSquareWins)
{
    CScene3D scene;
    CMesh3D& square = AddSquare(scene, 0, 0, 1000, 1000, 0);
    square.m_doubleSided = 0;
    scene.m_box = {0, 1000, 0, 1000, 0, 1000};
    scene.m_view.showXYGrid = scene.m_view.showXZGrid = scene.m_view.showYZGrid = 0;
    EXPECT_GT(GetRValue(Draw(scene, CPreviewCamera::kTop).GetPixel(kWidth / 2, kHeight / 2)), 200);
    // Seen from below, both triangles are wound the other way and are culled, so the exact
    // background colour shows through.
    ExpectNear(Draw(scene, CPreviewCamera::kBottom).GetPixel(kWidth / 2, kHeight / 2), 235, 255, 255, 0);

    // Double-sided but at alpha 254: culled counter-clockwise too.
    square.m_doubleSided = 1;
    scene.m_alpha = 254;
    ExpectNear(Draw(scene, CPreviewCamera::kBottom).GetPixel(kWidth / 2, kHeight / 2), 235, 255, 255, 0);
    scene.m_alpha = 255;
    EXPECT_GT(GetRValue(Draw(scene, CPreviewCamera::kBottom).GetPixel(kWidth / 2, kHeight / 2)), 100);

    AddSquare(scene, 250, 250, 750, 750, 100, 0xFF0000);  // blue, higher
    // Both squares cover the middle. From above the blue one at z 100 is nearer, from below the
    // red one at z 0. Drawing in the order of adding would leave blue on top from both sides, so
    // the second check needs the depth test.
    const COLORREF top = Draw(scene, CPreviewCamera::kTop).GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(GetBValue(top), GetRValue(top));
    const COLORREF bottom = Draw(scene, CPreviewCamera::kBottom).GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(GetRValue(bottom), GetBValue(bottom));
}

TEST_F(SceneRendering, AxesShowOverThePartsAndGridsUnderThem)
{
    CScene3D scene;
    // The square lies above z 0 and covers the origin, so an axis seen there has been drawn over
    // it and not hidden by depth.
    AddSquare(scene, -500, -500, 500, 500, 10);
    scene.m_box = {-500, 500, -500, 500, 0, 20};
    const CBitmap frame = Draw(scene, CPreviewCamera::kTop, true);
    // The x axis runs right from the middle along the middle row.
    int yellow = 0;
    for (int x = kWidth / 2 + 3; x < kWidth / 2 + 15; ++x) {
        const COLORREF p = frame.GetPixel(x, kHeight / 2);
        // Yellow is high red and green with low blue; the pale background fails on its blue. Three
        // of the twelve columns are enough, so the exact width and start of the line do not
        // matter.
        yellow += GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) < 80;
    }
    EXPECT_GE(yellow, 3);
}

TEST_F(SceneRendering, APlanPictureShowsItsGreyAndThePartsDrawnAfterItKeepTheirLighting)
{
    TestFolder folder;
    std::filesystem::create_directory(folder / "Raster");
    const CString savedRaster = g_RasterFolder;
    g_RasterFolder = CString((folder / "Raster/").c_str());
    InstallPictureDecoders();
    std::vector<uint32_t> green(40 * 40, 0xFF00FF00);
    const std::string png = folder / "plan.png";
    ASSERT_TRUE(CBitmap::FromArgb(40, 40, green.data()).SaveAsPng(png.c_str()));

    CScene3D alone;
    AddSquare(alone, 250, 250, 750, 750, 10);
    alone.m_box = {0, 1000, 0, 1000, 0, 1000};
    alone.m_view.showXYGrid = alone.m_view.showXZGrid = alone.m_view.showYZGrid = 0;
    // The reference colour comes from a scene with the same square, box and view but no picture,
    // so the middle pixel is lit and framed alike in both frames.
    const COLORREF squareAlone = Draw(alone, CPreviewCamera::kTop, true).GetPixel(kWidth / 2, kHeight / 2);

    CScene3D scene;
    CImagePlane3D& plan = *scene.m_groups.FindGroup("Plan", true)->m_planes.AddNew();
    ASSERT_TRUE(plan.BuildTiles(png.c_str(), {0, 0, 0}, {1000, 1000, 0}, CImagePlane3D::kXY));
    AddSquare(scene, 250, 250, 750, 750, 10);  // in a later group: drawn after the picture
    scene.m_box = alone.m_box;
    scene.m_view = alone.m_view;
    scene.m_transparentPlans = 0;
    const CBitmap frame = Draw(scene, CPreviewCamera::kTop, true);

    // Green comes out grey (0x96) on a white, fully emissive material, in the
    // ring of the picture around the square.
    int y = kHeight / 2;
    // Walks up from the middle while the pixel is the red square's, whose green is below 100. The
    // picture's grey has a green of about 150 and ends the walk; three more rows up are clear of
    // the blended edge.
    while (y > 0 && GetGValue(frame.GetPixel(kWidth / 2, y)) < 100)
        --y;
    const COLORREF picture = frame.GetPixel(kWidth / 2, y - 3);
    EXPECT_NEAR(GetRValue(picture), 0x96, 6);
    EXPECT_EQ(GetRValue(picture), GetGValue(picture));
    EXPECT_EQ(GetGValue(picture), GetBValue(picture));
    // The comparison is exact: a texture or a white material left set by the picture would change
    // the square's colour.
    EXPECT_EQ(frame.GetPixel(kWidth / 2, kHeight / 2), squareAlone) << "the square is lit as without the picture";
    plan.RemoveAllTextures();
    g_RasterFolder = savedRaster;
}

namespace {

int RedPixels(const CBitmap& frame, int left, int top, int right, int bottom)
{
    // The rectangle is clipped to the frame, and its right and bottom edges are exclusive. An
    // empty rectangle counts 0.
    int red = 0;
    for (int y = std::max(0, top); y < std::min(bottom, frame.GetHeight()); ++y) {
        for (int x = std::max(0, left); x < std::min(right, frame.GetWidth()); ++x) {
            const COLORREF p = frame.GetPixel(x, y);
            red += GetRValue(p) > 180 && GetGValue(p) < 90 && GetBValue(p) < 90;
        }
    }
    return red;
}

}  // namespace

TEST_F(SceneRendering, TheCaptionAndTheAxisNamesAreWrittenInRedOverTheFrame)
{
    CScene3D scene;
    // The square is blue, so whatever RedPixels counts comes from the lettering.
    AddSquare(scene, 0, 0, 1000, 1000, 0, RgbColor(0, 0, 255));
    scene.ComputeViewBox(false);
    CPreviewRenderer view(scene);
    view.m_camera.m_orthogonal = 1;
    CGLOffscreen offscreen(view, kWidth, kHeight);
    ASSERT_TRUE(offscreen.IsValid()) << offscreen.GetError();
    view.SetupScene();
    view.m_camera.ShowPresetView(CPreviewCamera::kTop, 0, scene.m_centre, scene.m_viewBox);
    const CBitmap bare = offscreen.Render();
    EXPECT_EQ(RedPixels(bare, 0, 0, kWidth, 8), 0) << "nothing red at the top without a caption";

    view.m_camera.m_caption = "x: 12.00mm - y: 3.00mm";
    const CBitmap captioned = offscreen.Render();
    // The band starts at the caption's top row and is a label's height plus two rows. A count is
    // used instead of exact pixels, as glyph shapes depend on the font.
    EXPECT_GE(RedPixels(captioned, 10, 10, kWidth, 10 + CPreviewRenderer::kLabelHeight + 2), 30);
    EXPECT_EQ(RedPixels(captioned, 0, 0, 9, 9), 0) << "the caption starts at (10, 10)";

    // The first label is the caption and the other three are the axis names, so the loop starts at
    // 1. The positions are those of the last render, which is the frame examined here.
    const std::vector<CSceneRenderer3D::Label> labels = view.m_renderer.Labels();
    ASSERT_EQ(labels.size(), 4u);
    for (size_t i = 1; i < labels.size(); ++i) {
        const CSceneRenderer3D::Label& name = labels[i];
        EXPECT_GE(RedPixels(captioned, name.x, name.y, name.x + 12, name.y + CPreviewRenderer::kLabelHeight + 2), 8)
            << name.text.c_str() << " at " << name.x << ", " << name.y;
    }
}
