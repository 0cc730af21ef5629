// Ribs tilted out of the vertical, on panels of real airfoils: the plane
// they cover and the outline cut from the ribs around them.
#include "wing/model/Pannelli.h"

#include "RibFixture.h"
#include "TiltedWing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace ribfixture;

// On a straight panel of one airfoil the tilted plane cuts the same airfoil
// stretched in height by 1 / cos a: as long as the rib, its area and height
// grown by that factor. The other ribs cut on their plain sets.
TEST(RibSectionTiltedTest, TheTiltedOutlineIsTheAirfoilStretchedInHeight)
{
    const char* const airfoils[] = {"airfoil-shapes/naca2412.dat", "airfoils/2032c.dat", "airfoils/AV-1.7-8.dat"};
    for (const char* airfoil : airfoils) {
        for (double tilt : {0.2, -0.35}) {
            SCOPED_TRACE(testing::Message() << airfoil << " tilt " << tilt);
            TiltedWing wing(airfoil, tilt);
            wing.Build();
            CRibSection& section = wing.Section();
            ASSERT_EQ(section.m_TiltedSet, 1);
            for (int i : {0, 1, 3, 4})
                EXPECT_EQ(wing.Section(i).m_TiltedSet, 0) << i;
            // The plane leans over less than half the rib spacing: the
            // neighbouring ribs bracket it.
            EXPECT_EQ(section.m_TiltRange[0], 1);
            EXPECT_EQ(section.m_TiltRange[1], 3);
            const CCentine& aux = wing.Panel().m_CentineAux;
            ASSERT_LT(section.m_TiltRange[2], section.m_TiltRange[3]);
            CBoundingBox plain;
            section.m_Outline.GetExtents(plain);
            const double lean = std::fabs(plain.Height() * std::tan(tilt));
            EXPECT_LE(aux.GetAt(section.m_TiltRange[2])->m_SectionStationMM, 200.0 - lean + 0.05);
            EXPECT_GE(aux.GetAt(section.m_TiltRange[3])->m_SectionStationMM, 200.0 + lean - 0.05);

            CTLXCurve& tilted = section.m_Tilted.m_AirfoilOutline;
            ASSERT_EQ(tilted.GetKind(), CTLXCurve::kRegion);
            EXPECT_EQ(tilted.GetFillColor(), CRibSection::kFillColor);
            CBoundingBox box;
            tilted.GetExtents(box);
            const double grow = 1.0 / std::cos(tilt);
            EXPECT_NEAR(box.left, plain.left, 0.1);
            EXPECT_NEAR(box.right, plain.right, 0.1);
            EXPECT_NEAR(box.Height(), plain.Height() * grow, 0.005 * plain.Height());
            EXPECT_NEAR(Area(tilted), Area(section.m_Outline) * grow, 0.005 * Area(section.m_Outline));
            // The borrowed sample points are given back.
            for (int i = section.m_TiltRange[2]; i <= section.m_TiltRange[3]; ++i)
                EXPECT_EQ(aux.GetAt(i)->m_Section.m_ElementPoints1.GetSize(), 0) << i;

            // The plain cascade still runs, and leaves the tilted set alone.
            ASSERT_EQ(section.CutStage(CRibSection::kStageSheetings), 1);
            EXPECT_NEAR(Area(section.m_Plain.m_OutlineAfterSheetings), Area(section.m_Plain.m_AirfoilOutline), 1e-6);
            EXPECT_EQ(section.m_Tilted.m_OutlineAfterSheetings.GetKind(), CTLXCurve::kNone);
        }
    }
}

// A half rib's tilted outline stops at its length.
TEST(RibSectionTiltedTest, AHalfRibsTiltedOutlineStopsAtItsLength)
{
    TiltedWing wing("airfoils/2032c.dat", 0.25);
    wing.Section().m_HALF_RIB = 1;
    wing.Section().m_ModoHalfRib = 2;
    wing.Section().m_HalfRibLenMM = 80.0;
    wing.Build();
    CRibSection& section = wing.Section();
    ASSERT_EQ(section.m_TiltedSet, 1);
    ASSERT_NEAR(section.m_RibLengthMM, 80.0, 1e-9);
    CBoundingBox box;
    section.m_Tilted.m_AirfoilOutline.GetExtents(box);
    EXPECT_NEAR(box.right, 80.0, 0.1);
    CBoundingBox plain;
    section.m_Plain.m_AirfoilOutline.GetExtents(plain);
    EXPECT_NEAR(plain.right, 80.0, 0.1);
    EXPECT_NEAR(Area(section.m_Tilted.m_AirfoilOutline), Area(section.m_Plain.m_AirfoilOutline) / std::cos(0.25),
                0.005 * Area(section.m_Plain.m_AirfoilOutline));
}

// A tilt of 1e-7 or less is not prepared at all; a plane upright in the
// plan (a tilt of a right angle) gives no outline and keeps the plain set.
TEST(RibSectionTiltedTest, UnusableTiltsKeepThePlainSet)
{
    {
        TiltedWing wing("airfoil-shapes/naca2412.dat", 1e-8);
        EXPECT_TRUE(wing.panels.RebuildRibs());
        EXPECT_EQ(wing.Panel().ComputeRibShapes(0, false), 1);
        wing.panels.PrepareTiltedRibCuts();
        EXPECT_EQ(wing.Section().m_TiltedSet, 0);
        EXPECT_EQ(wing.Section().m_Tilted.m_AirfoilOutline.GetKind(), CTLXCurve::kNone);
    }
    TiltedWing wing("airfoil-shapes/naca2412.dat", 0.2);
    EXPECT_TRUE(wing.panels.RebuildRibs());
    EXPECT_EQ(wing.Panel().ComputeRibShapes(0, false), 1);
    CRibSection& section = wing.Section();
    section.m_AngleVertApplicato = std::numbers::pi / 2.0;
    EXPECT_EQ(section.PrepareElementCuts(wing.Panel(), 0, 2), 0);
    EXPECT_EQ(section.m_TiltedSet, 0);
    EXPECT_EQ(section.m_Tilted.m_AirfoilOutline.GetKind(), CTLXCurve::kNone);
    // A rib off the list has no plane.
    section.m_AngleVertApplicato = 0.2;
    EXPECT_EQ(section.PrepareElementCuts(wing.Panel(), 0, 9), 0);
    EXPECT_EQ(section.PrepareElementCuts(wing.Panel(), 0, 2), 1);
    EXPECT_EQ(section.m_TiltedSet, 1);
}
