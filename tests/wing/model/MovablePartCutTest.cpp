// The movable part of a solid wing's plates cut off along the hinge line,
// checked by the areas of the fixed and the movable part.
#include "wing/model/MovablePartCut.h"

#include "RibFixture.h"

#include "drawing/entities/TLXCurves.h"

#include "core/IniFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace ribfixture;

constexpr double kPi = std::numbers::pi;

CBoundingBox Extents(CTLXCurve& curve)
{
    CBoundingBox box;
    curve.GetExtents(box);
    return box;
}

} // namespace

// A plate 300 mm long and 200 mm deep, the hinge line 50 mm in front of
// the trailing edge, cut 1 mm wide: along the whole span, from a root
// limit, and between both limits (an aileron).
TEST(MovablePartCutTest, TheMovablePartLiesBehindTheHingeLineAndItsLimits)
{
    struct Case
    {
        int rootLimit, tipLimit;
        double movableArea, fixedArea;
    };
    const double plate = 300.0 * 200.0;
    // The grown region rounds its corners at the limits by half the width.
    const double corner = (1.0 - kPi / 4.0) * 0.25;
    const Case cases[] = {
        {0, 0, 300.0 * 49.5, 300.0 * 149.5},
        {1, 0, 289.5 * 49.5, plate - 290.5 * 50.5 + corner},
        {1, 1, 89.0 * 49.5, plate - 91.0 * 50.5 + 2.0 * corner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limits " << c.rootLimit << c.tipLimit);
        CTLXCurves plates;
        AddBox(plates, 0.0, 0.0, 300.0, 200.0);
        CMovablePartCut cut;
        cut.m_APPLY_HINGE_CUT = 1;
        cut.m_APPLY_HINGE_CUT_LIMIT_ROOT = c.rootLimit;
        cut.m_APPLY_HINGE_CUT_LIMIT_TIP = c.tipLimit;
        ASSERT_EQ(cut.BuildMovableRegions(plates.MeasureExtents(), 0.0), 1);
        ASSERT_EQ(cut.ApplyTo(plates, 0, 1), 1);
        ASSERT_EQ(plates.GetCount(), 2);
        CTLXCurve& fixed = *plates.GetItem(0);
        CTLXCurve& movable = *plates.GetItem(1);
        EXPECT_NEAR(Area(fixed), c.fixedArea, 0.01);
        EXPECT_NEAR(Area(movable), c.movableArea, 0.01);
        const CBoundingBox box = Extents(movable);
        EXPECT_NEAR(box.top, 49.5, 1e-6);
        EXPECT_NEAR(box.bottom, 0.0, 1e-6);
        EXPECT_NEAR(box.left, c.rootLimit ? 10.5 : 0.0, 1e-6);
        EXPECT_NEAR(box.right, c.tipLimit ? 99.5 : 300.0, 1e-6);
        EXPECT_EQ(movable.GetFillColor(), 4);
    }
}

// Beside a first panel left uncut, the next panel's movable part ends one
// cut width from the joint; a skipped panel and a switched-off cut leave
// the plates as they were.
TEST(MovablePartCutTest, PanelsLeftUncutKeepTheirPlatesAndTheirNeighboursKeepClear)
{
    CMovablePartCut cut;
    cut.m_APPLY_HINGE_CUT = 1;
    cut.m_APPLY_HINGE_CUT_FIRST_PANEL = 0;
    CTLXCurves all;
    AddBox(all, 0.0, 0.0, 600.0, 200.0);
    ASSERT_EQ(cut.BuildMovableRegions(all.MeasureExtents(), 0.0), 1);

    CTLXCurves first;
    AddBox(first, 0.0, 0.0, 300.0, 200.0);
    ASSERT_EQ(cut.ApplyTo(first, 0, 3), 1);
    EXPECT_EQ(first.GetCount(), 1);
    EXPECT_NEAR(Area(first), 300.0 * 200.0, 1e-9);

    CTLXCurves second;
    AddBox(second, 300.0, 0.0, 600.0, 200.0);
    ASSERT_EQ(cut.ApplyTo(second, 1, 3), 1);
    ASSERT_EQ(second.GetCount(), 2);
    const CBoundingBox movable = Extents(*second.GetItem(1));
    EXPECT_NEAR(movable.left, 301.0, 1e-6);
    EXPECT_NEAR(movable.right, 600.0, 1e-6);

    cut.m_APPLY_HINGE_CUT = 0;
    CTLXCurves untouched;
    AddBox(untouched, 0.0, 0.0, 300.0, 200.0);
    EXPECT_EQ(cut.ApplyTo(untouched, 1, 3), 1);
    EXPECT_EQ(untouched.GetCount(), 1);
}

// A limit the hinge line never reaches, and a root exit that runs through
// the box before the hinge line enters it, fail the cut.
TEST(MovablePartCutTest, AMissedLimitOrAPathCrossingTheBoxMoreThanTwiceFails)
{
    CTLXCurves plates;
    AddBox(plates, 0.0, 0.0, 300.0, 200.0);
    CMovablePartCut cut;
    cut.m_APPLY_HINGE_CUT = 1;
    cut.m_APPLY_HINGE_CUT_LIMIT_ROOT = 1;
    cut.m_HingeCutAngle = kPi / 2.0;
    EXPECT_EQ(cut.BuildMovableRegions(plates.MeasureExtents(), 0.0), 0);
    EXPECT_EQ(cut.ApplyTo(plates, 0, 1), 0);
    EXPECT_EQ(plates.GetCount(), 1);

    cut.m_HingeCutAngle = 0.0;
    cut.m_HingeCutLimitRootMM = -50.0;
    cut.m_HingeCutAngleRoot = -kPi / 4.0 - 1.5 * kPi;  // the exit runs down and to the right
    EXPECT_EQ(cut.BuildMovableRegions(plates.MeasureExtents(), 0.0), 0);
}

// The settings read back from their section; a cut width of 0 or a value
// that is not a number keeps the current one.
TEST(MovablePartCutTest, SettingsAreReadCheckedFromTheirSection)
{
    TestFolder folder;
    const std::string path = folder / "project.ini";
    WriteBytes(path, "[AlaATavoletta]\nAPPLY_HINGE_CUT=1\nAPPLY_HINGE_CUT_LIMIT_TIP=1\nHingeCutChordPosMM=42.5\n"
                     "HingeCutThicknessMM=0\nHingeCutLimitTipMM=nan\nHingeCutAngleTip=0.25\n");
    CIniFile ini(path.c_str(), 1);
    ASSERT_EQ(ini.Load(), 1);
    CMovablePartCut cut;
    cut.Read(ini);
    EXPECT_EQ(cut.m_APPLY_HINGE_CUT, 1);
    EXPECT_EQ(cut.m_APPLY_HINGE_CUT_LIMIT_TIP, 1);
    EXPECT_EQ(cut.m_APPLY_HINGE_CUT_FIRST_PANEL, 1);
    EXPECT_DOUBLE_EQ(cut.m_HingeCutChordPosMM, 42.5);
    EXPECT_DOUBLE_EQ(cut.m_HingeCutThicknessMM, 1.0);
    EXPECT_DOUBLE_EQ(cut.m_HingeCutLimitTipMM, 100.0);
    EXPECT_DOUBLE_EQ(cut.m_HingeCutAngleTip, 0.25);
}
