/*
 * Checks CProfilo on small point lists whose results can be worked out by hand: storage in an ini
 * section, thickness and camber, normalisation onto a chord from 0 to 100, trailing-edge thickness
 * and nose radius. Helpers build the shapes, the tests call one operation on them, and
 * ExpectPoints compares the resulting surfaces point by point. Several tests pin down what comes
 * back when there are too few points or no chord length to measure.
 */
#include "airfoils/Profilo.h"
#include "core/IniFile.h"

#include "AirfoilFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Upper (0,0) (50,6) (100,0), lower (0,0) (50,-4) (100,0).
CProfilo Wedge()
{
    // At x = 50 the thickness is 6 - (-4) = 10 and the camber (6 + (-4)) / 2 = 1, the values the
    // measuring test expects.
    return MakeAirfoil({{0, 0}, {50, 6}, {100, 0}}, {{0, 0}, {50, -4}, {100, 0}});
}

void ExpectPoints(const CPointArray& a, const std::vector<XY>& expected)
{
    const std::vector<XY> got = Points(a);
    // Keeps the loop from indexing past the shorter list. A failed ASSERT returns from this helper
    // only, so the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-9) << i;
    }
}

// Both surfaces on the circle of radius r centred at (r, 0), from the nose.
CProfilo NoseCircle(double r, int upperCount, int lowerCount)
{
    CProfilo p;
    for (int i = 0; i < upperCount; ++i) {
        const double a = 0.05 * i;
        // Angle 0 gives (0, 0), so both surfaces start at the same nose point.
        p.m_upper.AddXY(r - r * std::cos(a), r * std::sin(a));
    }
    for (int i = 0; i < lowerCount; ++i) {
        const double a = 0.01 * i;
        // The lower step is a fifth of the upper one, so points with the same index do not mirror
        // each other.
        p.m_lower.AddXY(r - r * std::cos(a), -r * std::sin(a));
    }
    return p;
}

} // namespace

TEST(Profilo, StartsEmptyAndOutsideTheDatabase)
{
    const CProfilo p;
    EXPECT_EQ(p.m_id, -1);
    EXPECT_TRUE(p.m_name.IsEmpty());
    EXPECT_TRUE(p.m_version.IsEmpty());
    EXPECT_TRUE(p.m_upper.IsEmpty());
    EXPECT_EQ(p.m_owner, nullptr);
}

TEST(Profilo, IniSectionRoundTripsAndLeavesTheIdAlone)
{
    CProfilo p = Wedge();
    p.m_name = "Foil A";
    p.m_note = "note";
    p.ComputeThicknessCamber();
    CIniFile ini("unused.ini", 1);
    p.SaveToProfile(ini, "Root");
    EXPECT_EQ(ini.GetInt("Root", "XYSup_NumItems", 0), 3);
    // Point keys count from 0: #1 is the middle lower point, (50, -4).
    EXPECT_DOUBLE_EQ(ini.GetDouble("Root", "XYInf_#1_y", 0), -4.0);

    CProfilo back;
    // The id and the stray lower point are set before loading: the id must survive, while the
    // point must be replaced and not added to.
    back.m_id = 7;
    back.m_lower.AddXY(1, 1);
    back.LoadFromProfile(ini, "Root");
    EXPECT_EQ(back.m_id, 7);
    EXPECT_EQ(back.m_name, "Foil A");
    EXPECT_EQ(back.m_note, "note");
    EXPECT_NEAR(back.m_maxThickness, p.m_maxThickness, 1e-8);
    EXPECT_NEAR(back.m_maxCamberPos, p.m_maxCamberPos, 1e-8);
    ExpectPoints(back.m_upper, Points(p.m_upper));
    ExpectPoints(back.m_lower, Points(p.m_lower));
    EXPECT_EQ(back.m_lower.GetAt(0)->kind, 1);
}

TEST(Profilo, MissingIniKeysGiveTheDefaults)
{
    CIniFile ini("unused.ini", 1);
    // Starts from a filled airfoil, so the test passes only if loading overwrites old values and
    // points when the keys are absent.
    CProfilo p = Wedge();
    p.m_name = "old";
    p.m_maxCamber = 3;
    p.LoadFromProfile(ini, "Nothing");
    EXPECT_TRUE(p.m_name.IsEmpty());
    EXPECT_DOUBLE_EQ(p.m_maxCamber, 0.0);
    EXPECT_TRUE(p.m_upper.IsEmpty());
    EXPECT_TRUE(p.m_lower.IsEmpty());
}

TEST(Profilo, MeasuresThicknessAndCamberInPercentOfTheChord)
{
    CProfilo p = Wedge();
    p.ComputeThicknessCamber();
    EXPECT_NEAR(p.m_maxThickness, 10.0, 1e-9);
    EXPECT_NEAR(p.m_maxThicknessPos, 50.0, 1e-9);
    EXPECT_NEAR(p.m_maxCamber, 1.0, 1e-9);
    EXPECT_NEAR(p.m_maxCamberPos, 50.0, 1e-9);

    // The same shape on a unit chord measures the same percentages.
    CProfilo unit = MakeAirfoil({{0, 0}, {0.5, 0.06}, {1, 0}}, {{0, 0}, {0.5, -0.04}, {1, 0}});
    unit.ComputeThicknessCamber();
    EXPECT_NEAR(unit.m_maxThickness, 10.0, 1e-6);
    EXPECT_NEAR(unit.m_maxThicknessPos, 50.0, 1e-6);
    EXPECT_NEAR(unit.m_maxCamber, 1.0, 1e-6);
}

TEST(Profilo, MeasuresOfTooFewPointsOrNoCamberKeepTheirDefaults)
{
    // One upper point is too few to measure. The thickness and camber stay 0 and both positions
    // stay at their initial 30.
    CProfilo single = MakeAirfoil({{0, 0}}, {{0, 0}, {100, 0}});
    single.ComputeThicknessCamber();
    EXPECT_DOUBLE_EQ(single.m_maxThickness, 0.0);
    EXPECT_DOUBLE_EQ(single.m_maxThicknessPos, 30.0);
    EXPECT_DOUBLE_EQ(single.m_maxCamber, 0.0);
    EXPECT_DOUBLE_EQ(single.m_maxCamberPos, 30.0);

    // The mean line lies at (1 - 5) / 2 = -2 in the middle and never rises above 0, so the largest
    // camber is 0. Its position becomes 0 here, not the 30 of an airfoil that was not measured.
    CProfilo hanging = MakeAirfoil({{0, 0}, {50, 1}, {100, 0}}, {{0, 0}, {50, -5}, {100, 0}});
    hanging.ComputeThicknessCamber();
    EXPECT_DOUBLE_EQ(hanging.m_maxCamber, 0.0);
    EXPECT_DOUBLE_EQ(hanging.m_maxCamberPos, 0.0);
    EXPECT_NEAR(hanging.m_maxThickness, 6.0, 1e-9);
}

TEST(Profilo, LowerSurfaceWithoutChordMeasuresFinitely)
{
    // Both lower points share x = 50, so interpolating between them would divide by a zero span.
    // The expected 8 is 6 - (-2), taken with the second lower point.
    CProfilo p = MakeAirfoil({{0, 0}, {50, 6}, {100, 0}}, {{50, -1}, {50, -2}});
    p.ComputeThicknessCamber();
    EXPECT_TRUE(std::isfinite(p.m_maxThickness));
    EXPECT_TRUE(std::isfinite(p.m_maxThicknessPos));
    EXPECT_NEAR(p.m_maxThickness, 8.0, 1e-9);
}

TEST(Profilo, NormalizeShearsAndScalesOntoTheChord)
{
    // This is the wedge moved by (2, 1). Its chord is already level and 100 long, so taking the
    // offset away is enough.
    CProfilo p = MakeAirfoil({{2, 1}, {52, 7}, {102, 1}}, {{2, 1}, {52, -3}, {102, 1}});
    EXPECT_FALSE(p.IsNormalized());
    p.Normalize();
    ExpectPoints(p.m_upper, {{0, 0}, {50, 6}, {100, 0}});
    ExpectPoints(p.m_lower, {{0, 0}, {50, -4}, {100, 0}});
    EXPECT_TRUE(p.IsNormalized());

    // Half the chord scaled up: y doubles with x.
    CProfilo half = MakeAirfoil({{0, 0}, {25, 3}, {50, 0}}, {{0, 0}, {25, -2}, {50, 0}});
    // The scale is 100 / 50 = 2, which turns (25, 3) into (50, 6).
    half.Normalize();
    ExpectPoints(half.m_upper, {{0, 0}, {50, 6}, {100, 0}});
}

TEST(Profilo, NormalizeLeavesANormalisedOrTinyAirfoilAlone)
{
    // End offsets of 0.004 and 0.005 still count as normalised, and Normalize then leaves them in
    // place instead of rounding them to 0 and 100.
    CProfilo p = MakeAirfoil({{0, 0.004}, {50, 6}, {100, 0}}, {{0, -0.004}, {50, -4}, {100.005, 0}});
    EXPECT_TRUE(p.IsNormalized());
    p.Normalize();
    ExpectPoints(p.m_upper, {{0, 0.004}, {50, 6}, {100, 0}});
    ExpectPoints(p.m_lower, {{0, -0.004}, {50, -4}, {100.005, 0}});

    // With only two upper points IsNormalized answers true although the nose is at (5, 5), so true
    // does not prove that the chord runs from 0 to 100.
    CProfilo two = MakeAirfoil({{5, 5}, {60, 1}}, {{5, 5}, {50, -4}, {60, 0}});
    EXPECT_TRUE(two.IsNormalized());
    two.Normalize();
    ExpectPoints(two.m_upper, {{5, 5}, {60, 1}});
}

TEST(Profilo, NormalizeGivesTheUpperSurfaceTheLeadingEdgeItLacks)
{
    // The lower surface reaches further forward, to (0, 0). Its nose is put in front of the upper
    // points, which grow from 3 to 4, so that both surfaces start at one point.
    CProfilo p = MakeAirfoil({{5, 2}, {50, 6}, {100, 0}}, {{0, 0}, {50, -4}, {100, 0}});
    p.Normalize();
    ASSERT_EQ(p.m_upper.GetSize(), 4);
    EXPECT_EQ(p.m_lower.GetSize(), 3);
    EXPECT_NEAR(p.m_upper.GetAt(0)->x, p.m_lower.GetAt(0)->x, 1e-12);
    EXPECT_NEAR(p.m_upper.GetAt(0)->y, p.m_lower.GetAt(0)->y, 1e-12);
}

TEST(Profilo, NormalizeOfAnAirfoilWithoutChordChangesNothing)
{
    // Every x is 5, so there is no chord length to scale by and the points must come back as they
    // were.
    CProfilo p = MakeAirfoil({{5, 0}, {5, 1}, {5, 2}}, {{5, 0}, {5, -1}, {5, -2}});
    p.Normalize();
    ExpectPoints(p.m_upper, {{5, 0}, {5, 1}, {5, 2}});
    ExpectPoints(p.m_lower, {{5, 0}, {5, -1}, {5, -2}});
}

TEST(Profilo, TrailingEdgeThickness)
{
    CProfilo p = MakeAirfoil({{0, 0}, {50, 6}, {100, 1}}, {{0, 0}, {50, -4}, {100, -1}});
    EXPECT_DOUBLE_EQ(p.GetTEThickness(), 2.0);
    // The relative value is a fraction of the chord, not a percentage: 2 / 100 = 0.02.
    EXPECT_DOUBLE_EQ(p.GetRelativeTEThickness(), 0.02);

    // The chord has no length along x, so the relative value falls back to the plain thickness, 1
    // - (-1) = 2.
    CProfilo upright = MakeAirfoil({{3, 0}, {3, 6}, {3, 1}}, {{3, 0}, {3, -4}, {3, -1}});
    EXPECT_DOUBLE_EQ(upright.GetRelativeTEThickness(), 2.0);

    CProfilo few = MakeAirfoil({{0, 0}, {100, 1}}, {{0, 0}, {50, -4}, {100, -1}});
    // Fewer than three points on one surface gives -1 for "not measurable", even though the two
    // end points alone would give 2.
    EXPECT_DOUBLE_EQ(few.GetTEThickness(), -1.0);
    EXPECT_DOUBLE_EQ(few.GetRelativeTEThickness(), -1.0);
    EXPECT_DOUBLE_EQ(few.EstimateLERadius(), -1.0);
}

TEST(Profilo, LeadingEdgeRadiusOfACircularNose)
{
    // The perpendicular bisector of any chord of a circle passes through its centre, so the
    // crossings give the radius almost exactly, whatever the point spacing.
    EXPECT_NEAR(NoseCircle(2.0, 40, 40).EstimateLERadius(), 2.0, 1e-9);
    // More steps than the short surface has points: only the pairs it has.
    EXPECT_NEAR(NoseCircle(1.5, 3, 90).EstimateLERadius(), 1.5, 1e-9);
}

TEST(Profilo, LeadingEdgeRadiusWithoutCrossingBisectorsIsMinusOne)
{
    // Parallel bisectors: both surfaces run the same way.
    CProfilo p = MakeAirfoil({{0, 0}, {10, 1}, {20, 2}}, {{0, 0}, {10, 1}, {20, 2}});
    EXPECT_DOUBLE_EQ(p.EstimateLERadius(), -1.0);
}
