/*
 * Drives the preview camera through set-up, projection and the coordinate read-out. Setup places
 * the eye from the box, UpdateWorld and then UpdateProjection turn the state into matrices, and
 * ReadOut fills the caption according to the preset view. The caption depends on earlier calls,
 * because measuring starts from the point read last.
 */
#include "view3d/PreviewCamera.h"

#include <gtest/gtest.h>

namespace {

const CBox3D kCube{0, 1000, 0, 1000, 0, 1000};

}  // namespace

TEST(PreviewCamera, ACubeOfAThousandPutsTheEyeAt1750AndTheOrthographicHeightThere)
{
    CPreviewCamera camera;
    camera.Setup(kCube, 800, 600);
    EXPECT_EQ(camera.m_eye.z, 1750);
    EXPECT_EQ(camera.m_eye.x, 0);
    camera.m_orthogonal = 1;
    camera.UpdateWorld({0, 0, 0});
    camera.UpdateProjection(800, 600, kCube);
    EXPECT_FLOAT_EQ(camera.m_projection.m[1][1], 2.0f / 1750);
    // The visible width is the height times the aspect ratio: 1750 x 800 / 600 = 2333.3.
    EXPECT_FLOAT_EQ(camera.m_projection.m[0][0], 2.0f / (1750 * 800.0f / 600));

    // Dollied past the eye: the last positive height stays.
    CArcballInput wheel;
    wheel.message = CArcballInput::kWheel;
    wheel.dialog = {0, 0, 800, 600};
    wheel.view = {0, 0, 800, 600};
    wheel.x = wheel.y = 10;
    // Forty notches of 60 mm each pass the eye distance of 1750, which would leave a height of
    // -650.
    wheel.wheelDelta = 120 * 40;  // 2400 mm towards the eye
    camera.m_arcball.HandleMouse(wheel);
    camera.UpdateWorld({0, 0, 0});
    camera.UpdateProjection(800, 600, kCube);
    EXPECT_FLOAT_EQ(camera.m_projection.m[1][1], 2.0f / 1750);
}

TEST(PreviewCamera, PlaneViewsReadOutTheirTwoCoordinatesAndTheDistanceOnceAnchored)
{
    CPreviewCamera camera;
    camera.Setup(kCube, 800, 600);
    camera.m_orthogonal = 1;
    camera.ShowPresetView(CPreviewCamera::kTop, 1, {500, 500, 500}, kCube);
    camera.ReadOut({10, 20, 30});
    EXPECT_EQ(camera.m_caption.str(), "x: 10.00mm - y: 20.00mm");
    // Anchors at the last read-out, (10, 20). The next point (13, 24) is 3 and 4 away, hence
    // distance 5 and an angle of atan(4/3) = 53.13 degrees.
    camera.ToggleMeasuring();
    camera.ReadOut({13, 24, 30});
    EXPECT_EQ(camera.m_caption.str(), "x: 13.00mm - y: 24.00mm - Dist: 5.00mm dx: 3.00mm - dy: 4.00mm - Angle 53.13\xC2\xB0");

    // Changing the view clears the caption and ends measuring: the next read-out has no distance
    // part.
    camera.ShowPresetView(CPreviewCamera::kRight, 1, {500, 500, 500}, kCube);
    EXPECT_EQ(camera.m_caption.str(), "");
    camera.ReadOut({1, 2, 3});
    EXPECT_EQ(camera.m_caption.str(), "y: 2.00mm - z: 3.00mm");
    camera.ShowPresetView(CPreviewCamera::kFront, 1, {500, 500, 500}, kCube);
    camera.ReadOut({1, 2, 3});
    EXPECT_EQ(camera.m_caption.str(), "x: 1.00mm - z: 3.00mm");

    camera.m_orthogonal = 0;
    camera.ReadOut({1, 2, 3});
    EXPECT_EQ(camera.m_caption.str(), "") << "perspective shows no read-out";
    camera.m_orthogonal = 1;
    camera.ShowPresetView(CPreviewCamera::kFreeView, 0, {500, 500, 500}, kCube);
    camera.ReadOut({1, 2, 3});
    EXPECT_EQ(camera.m_caption.str(), "") << "the free view is no plane view";
}
