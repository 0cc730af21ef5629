/*
 * Checks that a rib section is moved, measured and shortened by the right amounts, on one real
 * airfoil. Before each test the fixture loads the airfoil, builds the surface curves and then the
 * closed outline, so the tests start from the same geometry. They then set the section's fields
 * directly, call a method and compare box extents, areas or heights with values worked out by
 * hand.
 */
#include "wing/model/RibSection.h"

#include "RibFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ribfixture;

class RibSectionPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CProfilo airfoil;
        ASSERT_TRUE(ImportAirfoil(DataFile("airfoil-shapes/naca2412.dat"), airfoil));
        m_section.SetPanel(&m_panel);
        ASSERT_TRUE(m_section.LoadAirfoil(airfoil, kChord, 0.0));
        ASSERT_TRUE(m_section.BuildSurfaceCurves());
        ASSERT_TRUE(m_section.BuildOutline());
        // The axis is pinned at x 50, so on the 200 mm chord the trailing edge lies 150 mm behind
        // it; the expected values below rely on both numbers.
        m_section.m_RefPoint = CPoint2D{50.0, 0.0};
    }

    static CBoundingBox Extents(const CTLXCurve& curve)
    {
        CBoundingBox box;
        curve.GetExtents(box);
        return box;
    }

    // Declared before the section, which holds its address, so the panel is destroyed after it.
    FakePanel m_panel;
    CRibSection m_section;
};

TEST_F(RibSectionPlacementTest, PlacementTurnsAboutTheWashoutAxisThenShifts)
{
    CRibSection& s = m_section;
    s.m_LEPlanformY = 230.0;
    s.m_BaseY = 12.0;
    const CBoundingBox plain = Extents(s.m_Outline);
    struct Case {
        double washout;
        bool xShift;
        bool base;
        double dx;
        double dy;
    };
    // The x shift is minus m_LEPlanformY and the base shift plus m_BaseY. In the last row a turn
    // of 0.5e-7 would move a point 20 mm from the axis by 1e-6 mm, a thousand times the tolerance,
    // so it passes only if so small an angle counts as none.
    const Case cases[] = {
        {0.0, false, false, 0.0, 0.0},   {0.0, true, false, -230.0, 0.0}, {0.0, false, true, 0.0, 12.0},
        {0.0, true, true, -230.0, 12.0}, {0.5e-7, true, true, -230.0, 12.0},
    };
    for (const Case& c : cases) {
        s.m_WashoutAngolo = c.washout;
        for (bool turnToo : {false, true}) {
            CTLXCurve curve(-1);
            // A fresh copy for each call, or the shifts would add up from case to case.
            curve.CopyFrom(s.m_Outline);
            if (turnToo)
                s.ApplyPlacement(curve, c.xShift, c.base);
            else
                s.ApplyOffsets(curve, c.xShift, c.base);
            const CBoundingBox box = Extents(curve);
            EXPECT_NEAR(box.left, plain.left + c.dx, 1e-9) << c.xShift << c.base << turnToo;
            EXPECT_NEAR(box.bottom, plain.bottom + c.dy, 1e-9) << c.xShift << c.base << turnToo;
            EXPECT_NEAR(box.top, plain.top + c.dy, 1e-9) << c.xShift << c.base << turnToo;
        }
    }

    // A washout turns the placed outline about (50, 0); the offsets alone never turn it.
    s.m_WashoutAngolo = -0.05;
    CTLXCurve placed(-1), shifted(-1);
    placed.CopyFrom(s.m_Outline);
    shifted.CopyFrom(s.m_Outline);
    s.ApplyPlacement(placed, false, false);
    s.ApplyOffsets(shifted, false, false);
    // The trailing edge, 150 mm behind the axis, swings down and forward.
    EXPECT_NEAR(Extents(placed).right, 50.0 + 150.0 * std::cos(0.05), 0.05);
    // The trailing edge drops 150 * sin 0.05, about 7.5 mm, but it starts above the outline's
    // lowest point, so the box as a whole falls by less.
    EXPECT_LT(Extents(placed).bottom, plain.bottom - 0.5);
    EXPECT_DOUBLE_EQ(Extents(shifted).bottom, plain.bottom);
    EXPECT_NEAR(Area(placed), Area(s.m_Outline), 1e-6 * Area(s.m_Outline));
}

TEST_F(RibSectionPlacementTest, HeightsFollowTheWashoutThePlaneAngleAndTheBase)
{
    CRibSection& s = m_section;
    s.m_WashoutAngolo = 0.02;
    s.m_PlaneAngle = 0.1;
    s.m_BaseY = 3.0;
    for (double x : {0.0, 50.0, 120.0, 200.0}) {
        const double offset = std::sin(0.02) * (x - 50.0);
        // At x 200 the offset is 150 * sin 0.02, about 3.0; in front of the axis it is negative,
        // about -1.0 at x 0.
        EXPECT_DOUBLE_EQ(s.AngleOffsetAtX(x), offset) << x;
        EXPECT_DOUBLE_EQ(s.BaseHeightAtX(x), offset * std::cos(0.1) + 3.0) << x;
    }
    // The mean line of a 2 % camber lies about 4 mm up at 40 % of the chord.
    const double mean = s.MeanLineHeightAtX(80.0) - s.BaseHeightAtX(80.0);
    // The plane angle shortens the camber height as it does the washout offset, so cos 0.1 is
    // divided out first.
    EXPECT_NEAR(mean / std::cos(0.1), 4.0, 0.3);
    // Off the mean line only the base height is left.
    EXPECT_DOUBLE_EQ(s.MeanLineHeightAtX(500.0), s.BaseHeightAtX(500.0));
    EXPECT_NEAR(s.ThicknessAtX(60.0), 0.12 * kChord, 0.3);
    EXPECT_DOUBLE_EQ(s.ThicknessAtX(-10.0), 0.0);
}

TEST_F(RibSectionPlacementTest, AHalfRibListLosesWhatLiesBehindItsLength)
{
    CRibSection& s = m_section;
    s.m_HALF_RIB = 1;
    s.m_RibLengthMM = 80.0;
    CTLXCurves pieces;
    AddBox(pieces, 10.0, -2.0, 30.0, 2.0);   // in front: kept whole
    AddBox(pieces, 60.0, -2.0, 100.0, 2.0);  // across the length: cut there
    AddBox(pieces, 90.0, -2.0, 120.0, 2.0);  // behind: dropped
    // The 1 reports success and is not a count: two pieces remain.
    ASSERT_EQ(s.CutHalfRibList(pieces), 1);
    ASSERT_EQ(pieces.GetCount(), 2);
    EXPECT_NEAR(Extents(*pieces.GetItem(0)).right, 30.0, 1e-9);
    EXPECT_NEAR(Extents(*pieces.GetItem(1)).right, 80.0, 1e-6);
    EXPECT_NEAR(Area(*pieces.GetItem(1)), 20.0 * 4.0, 1e-6);

    // A whole rib's length is its chord: nothing changes.
    s.m_HALF_RIB = 0;
    s.m_RibLengthMM = kChord;
    CTLXCurves untouched;
    AddBox(untouched, 90.0, -2.0, 120.0, 2.0);
    ASSERT_EQ(s.CutHalfRibList(untouched), 1);
    ASSERT_EQ(untouched.GetCount(), 1);
    EXPECT_NEAR(Extents(*untouched.GetItem(0)).right, 120.0, 1e-9);
}

TEST_F(RibSectionPlacementTest, AHalfRibReachesTheElementsInFrontOfItsLength)
{
    CRibSection& s = m_section;
    EXPECT_EQ(s.HalfRibReachesElements(), 1) << "not a half rib";
    // With nothing in the list the search returns its starting values, which are not positions on
    // the rib.
    EXPECT_DOUBLE_EQ(s.GetListExtremeX(false), 1e30);
    EXPECT_DOUBLE_EQ(s.GetListExtremeX(true), 0.0);

    AddBox(s.m_SparExtra, 70.0, -5.0, 76.0, 5.0);
    AddBox(s.m_SparExtra, 120.0, -5.0, 126.0, 5.0);
    EXPECT_DOUBLE_EQ(s.GetListExtremeX(false), 70.0);
    EXPECT_DOUBLE_EQ(s.GetListExtremeX(true), 126.0);

    s.m_HALF_RIB = 1;
    struct Case {
        int mode;
        double length;
        int reaches;
    };
    // Mode 0 never reaches, even at 150. The other modes need a length beyond the first element at
    // 70: exactly 70 is not enough, 2e-7 more is.
    const Case cases[] = {{0, 150.0, 0}, {1, 80.0, 1}, {2, 70.0, 0}, {2, 70.0 + 2e-7, 1}, {1, 60.0, 0}};
    for (const Case& c : cases) {
        s.m_ModoHalfRib = c.mode;
        s.m_RibLengthMM = c.length;
        EXPECT_EQ(s.HalfRibReachesElements(), c.reaches) << c.mode << " " << c.length;
    }
}

} // namespace
