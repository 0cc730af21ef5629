/*
 * Checks how ApplyToDC turns a CTransform2D, with y up, into the world transform of a device
 * context, with y down. The off-diagonal terms change sign, while the translation is copied
 * unchanged.
 */
#include "core/gui/ApplyToDC.h"

#include "core/Transform2D.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(ApplyToDC, LinearPartIsSeenThroughTheDownwardAxis)
{
    CBitmap bitmap(8, 8);
    CMemoryDC dc(bitmap);
    CTransform2D turn;
    turn.Rotate(std::numbers::pi / 2);
    turn.Translate(100, 50);
    EXPECT_FALSE(ApplyToDC(turn, dc)) << "the compatible mode refuses world transforms";
    // World transforms need the advanced graphics mode, so the refusal above has to be tested
    // before this switch.
    dc.SetGraphicsMode(GM_ADVANCED);
    ASSERT_TRUE(ApplyToDC(turn, dc));
    const XFORM world = dc.GetWorldTransform();
    EXPECT_NEAR(world.eM11, 0.0f, 1e-6);
    EXPECT_NEAR(world.eM12, -1.0f, 1e-6) << "-c";
    EXPECT_NEAR(world.eM21, 1.0f, 1e-6) << "-b";
    EXPECT_FLOAT_EQ(world.eDx, 100.0f) << "translation in device units as it stands";
    EXPECT_FLOAT_EQ(world.eDy, 50.0f);
    // A counter-clockwise quarter turn (y up) points x up the screen.
    EXPECT_EQ(dc.LPtoDP(CPoint{10, 0}), (CPoint{100, 40}));
}

TEST(ApplyToDC, SingularTransformIsRefused)
{
    CBitmap bitmap(8, 8);
    CMemoryDC dc(bitmap);
    // Set first, so that the refusal below can come only from the zero x scale, which leaves the
    // matrix without an inverse.
    dc.SetGraphicsMode(GM_ADVANCED);
    CTransform2D flat;
    flat.ScaleAbout(CPoint2D(0, 0), 0.0, 1.0);
    EXPECT_FALSE(ApplyToDC(flat, dc));
}

}  // namespace
