/*
 * Feeds hand-made mouse messages to the arcball and checks the rotation and translation it builds
 * up from them. Input fills in one message against a fixed dialog and view, Drag strings messages
 * into a press, moves and a release, and World combines the ball's matrices around a scene centre.
 * The ball keeps its state between messages, so later expectations in a test build on earlier
 * gestures.
 */
#include "view3d/Arcball.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A dialog of 800 x 600 at (100, 50) on the screen with its 3D view at
// (10, 10) .. (610, 510) inside it.
CArcballInput Input(unsigned message, int x, int y, bool left = false, bool right = false, bool middle = false)
{
    CArcballInput in;
    in.message = message;
    in.x = x;
    in.y = y;
    in.left = left;
    in.right = right;
    in.middle = middle;
    in.dialog = {100, 50, 900, 650};
    in.view = {110, 60, 710, 560};
    return in;
}

void Drag(CArcball& ball, int x0, int y0, int x1, int y1, int steps = 10)
{
    // The press comes first to give the moves a starting point, and the moves carry the left
    // button flag. Multiplying before dividing makes the last move land exactly on the end point:
    // from 300 to 420 in ten steps gives 312, 324 and so on up to 420.
    ball.HandleMouse(Input(CArcballInput::kLeftDown, x0, y0));
    for (int i = 1; i <= steps; ++i)
        ball.HandleMouse(Input(CArcballInput::kMouseMove, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, true));
    ball.HandleMouse(Input(CArcballInput::kLeftUp, x1, y1));
}

// What the window makes of the ball for a scene centred at c, look-at at the origin.
CMatrix4f World(const CArcball& ball, const CVector3f& c)
{
    // Points are row vectors, so the product applies from left to right: the centre goes to the
    // origin, the model turns, the centre goes back, and the ball's translation comes last.
    return CMatrix4f::Translation(-c.x, -c.y, -c.z) * ball.Rotation() * CMatrix4f::Translation(c.x, c.y, c.z) *
           ball.Translation();
}

float Angle(const CQuaternion& a, const CQuaternion& b)
{
    // A quaternion and its negative are the same turn, hence the absolute value. Rounding can push
    // the dot product just over 1, where acos would give NaN, hence the cap.
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(1.0f, dot));
}

}  // namespace

TEST(Arcball, PointsMapOntoTheSphereAndItsRim)
{
    CArcball ball;
    ball.SetViewport(800, 600, 1.0f);
    const CVector3f centre = ball.PointToSphere(400, 300);
    EXPECT_EQ(centre.x, 0);
    EXPECT_EQ(centre.y, 0);
    EXPECT_EQ(centre.z, 1);
    // The corner of the viewport lies beyond the sphere, so it is pulled in to the rim: depth 0,
    // still at length 1.
    const CVector3f rim = ball.PointToSphere(800, 600);
    EXPECT_EQ(rim.z, 0);
    EXPECT_NEAR(rim.Length(), 1, 1e-6);
}

TEST(Arcball, RotatingDragsKeepTheSceneCentreOnTheViewAxis)
{
    const CVector3f c{500, 300, 40};
    for (int horizontal : {0, 1}) {
        CArcball ball;
        ball.SetHorizontalMode(horizontal);
        ball.SetPresetOrientation(0, c.x, c.y, c.z, 700);
        Drag(ball, 300, 200, 420, 330);
        Drag(ball, 200, 400, 100, 90);
        // Turning about the scene centre must leave it in place, so after both drags it still sits
        // at (0, 0, 700), the distance given to the preset.
        const CVector3f at = World(ball, c).TransformCoord(c);
        EXPECT_NEAR(at.x, 0, 1e-3);
        EXPECT_NEAR(at.y, 0, 1e-3);
        EXPECT_NEAR(at.z, 700, 1e-3);
    }
}

TEST(Arcball, TurntableDragsKeepTheElevationOnHorizontalMovesAndNeverRoll)
{
    CArcball ball;
    ball.SetPresetOrientation(0, 0, 0, 0, 500);
    const CVector3f before = ball.Rotation().TransformNormal({0, 0, 1});
    Drag(ball, 100, 300, 500, 300);
    const CVector3f afterHorizontal = ball.Rotation().TransformNormal({0, 0, 1});
    EXPECT_NEAR(afterHorizontal.z, before.z, 1e-6) << "model z keeps its angle to the view axis";
    EXPECT_NEAR(afterHorizontal.y, before.y, 1e-6);
    // These drags have a vertical part, so the model's z axis may tip towards or away from the
    // viewer, but its sideways component must not change.
    Drag(ball, 300, 100, 330, 400);
    Drag(ball, 500, 450, 120, 80);
    const CVector3f after = ball.Rotation().TransformNormal({0, 0, 1});
    EXPECT_NEAR(after.x, before.x, 1e-6) << "the model's z axis never leans sideways on the screen";
    EXPECT_NE(after.z, before.z);
}

TEST(Arcball, ASphereDragAcrossTheRimTurnsTheModelContinuously)
{
    CArcball ball;
    ball.SetHorizontalMode(0);
    ball.SetViewport(800, 600, 0.5f);  // the rim about 190 pixels out on this path
    ball.HandleMouse(Input(CArcballInput::kLeftDown, 400, 300));
    CQuaternion previous = ball.Orientation();
    float largest = 0;
    // One pixel per move, so every step of the turn is measured. The path crosses the rim at about
    // x = 590 and goes on to 605, which would expose a jump where the sphere ends.
    for (int x = 401; x <= 605; ++x) {
        ASSERT_EQ(ball.HandleMouse(Input(CArcballInput::kMouseMove, x, 300 + (x - 400) / 4, true)), 1);
        largest = std::max(largest, Angle(previous, ball.Orientation()));
        previous = ball.Orientation();
    }
    // The sphere's last pixel before the rim is its steepest step.
    EXPECT_LT(largest, 0.15f);
    // From the middle of the sphere to its rim is a quarter turn, and moving on outside the rim
    // along the same line adds nothing.
    EXPECT_NEAR(Angle(CQuaternion{}, ball.Orientation()), 3.14159265f / 2, 0.02f);
}

TEST(Arcball, WheelPanDollyAndLock)
{
    CArcball ball;
    EXPECT_EQ(ball.HandleMouse(Input(CArcballInput::kWheel, 500, 300)), 1);
    CArcballInput notch = Input(CArcballInput::kWheel, 500, 300);
    notch.wheelDelta = 120;
    ball.HandleMouse(notch);
    EXPECT_FLOAT_EQ(ball.Translation().m[3][2], 60);
    // The wheel position is compared with the dialog's screen rectangle, whose left edge is at
    // 100.
    notch.x = 50;  // outside the dialog on the screen
    EXPECT_EQ(ball.HandleMouse(notch), 0);

    ball.HandleMouse(Input(CArcballInput::kRightDown, 100, 100));
    ball.HandleMouse(Input(CArcballInput::kMouseMove, 180, 160, false, true));
    EXPECT_FLOAT_EQ(ball.Translation().m[3][0], 100);  // 80 / 800 x 1000
    EXPECT_FLOAT_EQ(ball.Translation().m[3][1], 100);  // 60 / 600 x 1000
    ball.HandleMouse(Input(CArcballInput::kMiddleDown, 100, 100));
    ball.HandleMouse(Input(CArcballInput::kMouseMove, 100, 160, false, false, true));
    // The dolly adds to the 60 the wheel left behind: 60 + 50 = 110.
    EXPECT_FLOAT_EQ(ball.Translation().m[3][2], 110);  // + 60 / 600 x 500

    // A result of 0 marks a message the ball did not take; here that covers a point outside the
    // view, a double click and an unknown message.
    EXPECT_EQ(ball.HandleMouse(Input(CArcballInput::kMouseMove, 5, 5)), 0) << "outside the view";
    EXPECT_EQ(ball.HandleMouse(Input(CArcballInput::kLeftDoubleClick, 100, 100)), 0);
    EXPECT_EQ(ball.HandleMouse(Input(0x100, 100, 100)), 0);

    ball.SetPresetOrientation(1, 10, 20, 30, 1);
    EXPECT_EQ(ball.IsPlaneView(), 1);
    // The plane view locks rotation, so the matrix is kept to show that a full drag leaves every
    // element the same. Preset 0 then releases the lock.
    const CMatrix4f rotation = ball.Rotation();
    Drag(ball, 100, 100, 300, 300);
    EXPECT_EQ(ball.Rotation().Flat(), rotation.Flat());
    EXPECT_EQ(ball.IsPlaneView(), 1);
    ball.SetPresetOrientation(0, 10, 20, 30, 100);
    EXPECT_EQ(ball.GetLockRotation(), 0);
    Drag(ball, 100, 100, 300, 300);
    EXPECT_EQ(ball.IsPlaneView(), 0);
}

TEST(Arcball, TopViewShowsXRightYDownAndHigherZInFront)
{
    CArcball ball;
    ball.SetPresetOrientation(1, 0, 0, 0, 0);
    const CMatrix4f world = CMatrix4f::Translation(0, 0, 0) * World(ball, {});
    // The eye is above the model looking down, and the up vector of -y puts growing y lower on the
    // screen.
    const CMatrix4f view = CMatrix4f::LookAtLH({0, 0, 1750}, {0, 0, 0}, {0, -1, 0});
    const CMatrix4f projection = CMatrix4f::PerspectiveFovLH(3.14159265f / 4, 800.0f / 600.0f, 2, 10000);
    const CViewport3D viewport{0, 0, 800, 600};
    const CVector3f o = Project({0, 0, 0}, viewport, projection, view, world);
    const CVector3f x = Project({100, 0, 0}, viewport, projection, view, world);
    const CVector3f y = Project({0, 100, 0}, viewport, projection, view, world);
    const CVector3f z = Project({0, 0, 100}, viewport, projection, view, world);
    EXPECT_NEAR(o.x, 400, 1e-3);
    EXPECT_NEAR(o.y, 300, 1e-3);
    EXPECT_GT(x.x, o.x);
    EXPECT_NEAR(x.y, o.y, 1e-3);
    EXPECT_GT(y.y, o.y);
    // A smaller projected depth is nearer to the eye, so the point at height 100 hides the origin.
    EXPECT_LT(z.z, o.z);
    // Projecting and unprojecting with the same matrices must return the starting point; the depth
    // in x.z is what makes this possible.
    const CVector3f back = Unproject(x, viewport, projection, view, world);
    EXPECT_NEAR(back.x, 100, 1e-2);
    EXPECT_NEAR(back.y, 0, 1e-2);
}
