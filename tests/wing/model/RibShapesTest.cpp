/*
 * Places ribs along a wing's panels, gives them interpolated sections, and checks the curves
 * derived from those sections when a rib is twisted or tilted. Where sections are needed, a test
 * loads an airfoil, calls RebuildRibs to fix the stations, then ComputeRibShapes to fill each
 * rib's CRibSection. The washout views and the tilt functions read the m_Outline left by that
 * pass, so they come last. Expected values are worked out from simple panels, mostly with a 200 mm
 * chord, instead of being stored results.
 */
#include "wing/model/Centine.h"
#include "wing/model/Pannelli.h"

#include "FakeWingProject.h"
#include "RibFixture.h"
#include "RibbedWing.h"
#include "WingPanelFixture.h"

#include "core/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace ribfixture;

// Panel and section angles are in radians; the tables and expectations here are written in degrees
// and multiplied by this.
constexpr double kDegree = std::numbers::pi / 180.0;

TEST(RibShapesTest, RibsAtJointsStandHalfTheirThicknessInsideTheirPanels)
{
    struct Case {
        const char* what;
        int panel;
        double position;
        double thickness;
        // Expected middle of the rib in mm from its own panel's root. A 4 mm rib asked for at 399
        // of 400 mm would reach 401, so it is moved back to 400 - 4 / 2 = 398.
        double station;
    };
    // Panels of 300 and 400 mm, ribs at both ends of the joint.
    const Case cases[] = {
        {"root of the first panel", 0, 0.0, 3.0, 1.5},
        {"tip of the first panel at a joint", 0, 1.0, 3.0, 298.5},
        {"root of the second panel at a joint", 1, 0.0, 3.0, 1.5},
        {"in the last panel near its tip", 1, 399.0 / 400.0, 4.0, 398.0},
        {"tip of the last panel", 1, 1.0, 4.0, 398.0},
        {"inside a panel", 1, 0.5, 3.0, 200.0},
    };
    RibbedWing wing({300.0, 400.0});
    for (const Case& c : cases)
        wing.AddRib(c.panel, c.position, c.thickness);
    // The joint ribs move only when the other side has one too.
    wing.panels.GetAt(1)->m_Centine.SortByPosition();
    // Stations are settled for the whole wing in one call, since a rib at a joint depends on the
    // neighbouring panel's ribs.
    EXPECT_TRUE(wing.panels.RebuildRibs());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CCentine& ribs = wing.panels.GetAt(c.panel)->m_Centine;
        const CCentina* rib = nullptr;
        // Sorting has changed the order of the second panel's ribs, so a case finds its rib by
        // position and thickness. Both are stored as given, which lets them be compared exactly,
        // and no two cases of one panel share the pair.
        for (int i = 0; i < ribs.GetSize(); ++i) {
            if (ribs.GetAt(i)->m_PosizioneDefPerc == c.position && ribs.GetAt(i)->m_SpessoreMM == c.thickness)
                rib = ribs.GetAt(i);
        }
        ASSERT_NE(rib, nullptr);
        EXPECT_NEAR(rib->m_SectionStationMM, c.station, 1e-9);
        // The nominal position is kept beside the moved station: the first panel's tip rib has 300
        // here and 298.5 as its station.
        EXPECT_DOUBLE_EQ(rib->m_PositionMM, c.position * wing.panels.GetAt(c.panel)->m_LunghezzaMM);
    }
    // The letter follows the panel and the number the rib's place in the list, counted from one.
    EXPECT_EQ(wing.panels.GetAt(1)->m_Centine.GetAt(0)->m_Name, "B-1");
    EXPECT_EQ(wing.panels.GetAt(0)->m_Centine.GetAt(1)->m_Name, "A-2");
}

TEST(RibShapesTest, AJointRibStaysWhenTheOtherSideHasNone)
{
    RibbedWing wing({300.0, 400.0});
    CCentina& tip = wing.AddRib(0, 1.0, 3.0);
    CCentina& root = wing.AddRib(1, 0.0, 3.0);
    wing.AddRib(1, 0.5, 3.0);
    // The second panel still has its middle rib, so what keeps the tip rib at 300 is the lack of a
    // rib at the joint, not an empty panel.
    wing.panels.GetAt(1)->m_Centine.RemoveById(root.GetId());
    EXPECT_TRUE(wing.panels.RebuildRibs());
    EXPECT_DOUBLE_EQ(tip.m_SectionStationMM, 300.0);

    RibbedWing solid({300.0});
    // On a solid wing the root rib is not moved inwards by half its thickness: it stays at 0
    // instead of 1.5.
    solid.project.solidWing = true;
    CCentina& first = solid.AddRib(0, 0.0, 3.0);
    EXPECT_TRUE(solid.panels.RebuildRibs());
    EXPECT_DOUBLE_EQ(first.m_SectionStationMM, 0.0);
}

TEST(RibShapesTest, PlacementClampsTheTiltAndFailsWithoutAPanelLength)
{
    RibbedWing wing({300.0});
    CCentina& rib = wing.AddRib(0, 0.5, 3.0);
    rib.m_Section.m_AngleVertDialog = 1.2;
    EXPECT_EQ(rib.ComputeShape(0), 1);
    // The limit is a third of pi, 60 degrees, to either side. The clamped angle is written back
    // into the field it was read from; 1.2 is about 68.8 degrees.
    EXPECT_DOUBLE_EQ(rib.m_Section.m_AngleVertDialog, 1.0471975511965976);
    rib.m_Section.m_AngleVertDialog = -2.0;
    rib.ComputeShape(0);
    EXPECT_DOUBLE_EQ(rib.m_Section.m_AngleVertDialog, -1.0471975511965976);
    // Placement sets the chord as well, and does so with no airfoil loaded.
    EXPECT_DOUBLE_EQ(rib.m_Section.m_ChordMM, 200.0);

    wing.panels.GetAt(0)->m_LunghezzaMM = 0.0;
    EXPECT_EQ(rib.ComputeShape(0), 0);
    // A rib whose list belongs to no panel fails in the same way as one on a panel of zero length.
    CCentine loose;
    EXPECT_EQ(loose.AddNew()->ComputeShape(0), 0);
}

TEST(RibShapesTest, WashoutRunsInAngleOrInTrailingEdgeDrop)
{
    RibbedWing wing({400.0});
    CPannello& panel = *wing.panels.GetAt(0);
    panel.m_WashoutAngoloInizio = 0.0;
    panel.m_WashoutAngoloFine = -2.0 * kDegree;
    // The angle runs linearly along the span: half of 400 mm gives half of -2 degrees.
    EXPECT_NEAR(panel.GetWashoutAt(200.0, -1.0), -1.0 * kDegree, 1e-12);
    EXPECT_NEAR(panel.GetWashoutAt(0.0, -1.0), 0.0, 1e-12);

    // A straight panel tapering from 200 to 100 mm.
    panel.m_WashoutTransition = 1;
    panel.m_CurvaLE.Clear(false, false);
    WingPanelFixture::Polyline(panel.m_CurvaLE, {{400, 100}, {0, 200}});
    panel.m_RootSection.m_ChordMM = 200.0;
    panel.m_TipSection.m_ChordMM = 100.0;
    panel.m_RootSection.m_WashoutAngolo = 0.0;
    panel.m_TipSection.m_WashoutAngolo = -2.0 * kDegree;
    // Here the drop of the trailing edge is linear, not the angle. The tip drops 100 * sin(2
    // degrees) = 3.49 mm, so the middle drops 1.745 mm; on its 150 mm chord that is asin(1.745 /
    // 150) = 0.6667 degrees.
    EXPECT_NEAR(panel.GetWashoutAt(200.0, -1.0) / kDegree, -0.6667, 1e-3);
    // A negative second argument has the chord taken from the planform, which is 150 mm here, so
    // passing 150 must give the same angle.
    EXPECT_NEAR(panel.GetWashoutAt(200.0, 150.0) / kDegree, -0.6667, 1e-3);
    // A drop longer than the section turns it upright, never into NaN.
    panel.m_TipSection.m_ChordMM = 1e6;
    // The drop asked for is about 34900 mm on a chord of 1 mm, a sine far outside the range of
    // asin unless it is limited first.
    EXPECT_TRUE(std::isfinite(panel.GetWashoutAt(400.0, 1.0)));
    // A zero chord gives no washout instead of a division by zero.
    EXPECT_DOUBLE_EQ(panel.GetWashoutAt(400.0, 0.0), 0.0);
    panel.m_WashoutTransition = 2;
    EXPECT_DOUBLE_EQ(panel.GetWashoutAt(400.0, -1.0), 0.0);
}

TEST(RibShapesTest, TheSectionsOfEveryRibAndAuxiliaryRibAreBuilt)
{
    RibbedWing wing({1000.0});
    wing.LoadSections(0, "airfoil-shapes/naca0012.dat");
    CPannello& panel = *wing.panels.GetAt(0);
    panel.m_WashoutAngoloFine = -4.0 * kDegree;
    panel.m_RootSection.m_TEThicknessMM = 1.0;
    panel.m_TipSection.m_TEThicknessMM = 0.5;
    for (double p : {0.0, 0.2, 0.5, 1.0})
        wing.AddRib(0, p, 3.0);
    CCentina& half = wing.AddRib(0, 0.8, 3.0);
    half.m_Section.m_HALF_RIB = 1;
    half.m_Section.m_ModoHalfRib = 0;
    ASSERT_TRUE(wing.panels.RebuildRibs());

    ASSERT_EQ(panel.ComputeRibShapes(0, true), 1);
    for (int i = 0; i < panel.m_Centine.GetSize(); ++i) {
        CCentina& rib = *panel.m_Centine.GetAt(i);
        SCOPED_TRACE(rib.m_Name.c_str());
        CRibSection& s = rib.m_Section;
        EXPECT_EQ(s.m_Outline.GetKind(), CTLXCurve::kRegion);
        // Both ends have the same airfoil and chord, so every rib has the same area, about 0.0817
        // times the chord squared. This holds for the half rib too: m_Outline stays whole and only
        // the stage outline is shortened.
        EXPECT_NEAR(Area(s.m_Outline), 3267.9, 0.002 * 3267.9);
        EXPECT_NEAR(s.m_StationMM, rib.m_SectionStationMM, 1e-12);
        // Thickness and washout follow the moved station, not the nominal position: the tip rib
        // stands at 998.5 mm and gets 0.50075 mm.
        EXPECT_NEAR(s.m_TEThicknessMM, 1.0 - 0.5 * rib.m_SectionStationMM / 1000.0, 1e-9);
        EXPECT_NEAR(s.m_WashoutAngolo, -4.0 * kDegree * rib.m_SectionStationMM / 1000.0, 1e-12);
        EXPECT_DOUBLE_EQ(s.m_RefPoint.x, 0.25 * 200.0);
        EXPECT_DOUBLE_EQ(s.m_LEPlanformY, 200.0);
        EXPECT_EQ(s.m_Plain.m_AirfoilOutline.GetKind(), CTLXCurve::kRegion);
    }
    // The thickest point of the section plus a twentieth of the chord.
    CRibSection& halfSection = half.m_Section;
    // Mode 0 derives the length from the section itself; the 10 mm is 200 / 20.
    EXPECT_NEAR(halfSection.m_RibLengthMM, 10.0 + halfSection.m_MaxThicknessX, 1e-9);
    CBoundingBox box;
    halfSection.m_Plain.m_AirfoilOutline.GetExtents(box);
    EXPECT_NEAR(box.Width(), halfSection.m_RibLengthMM, 0.05);

    // A twisted panel gets auxiliary ribs between its ribs, each with a section.
    EXPECT_GT(panel.m_CentineAux.GetSize(), panel.m_Centine.GetSize());
    for (int i = 0; i < panel.m_CentineAux.GetSize(); ++i) {
        const CCentina& rib = *panel.m_CentineAux.GetAt(i);
        EXPECT_EQ(rib.m_Section.m_TiltedSet, 0);
        // The list can also hold ribs without this flag; the outline is required only of the ones
        // added in between.
        if (rib.m_IsAuxiliary) {
            EXPECT_EQ(rib.m_Section.m_Outline.GetKind(), CTLXCurve::kRegion) << i;
        }
    }
    panel.m_IS_WINGTIP = 1;
    EXPECT_EQ(panel.ComputeRibShapes(0, false), 1);
}

TEST(RibShapesTest, ARibWithoutSectionsFailsAndStopsThePass)
{
    RibbedWing wing({400.0});
    wing.AddRib(0, 0.5, 3.0);
    wing.AddRib(0, 0.7, 3.0);
    ASSERT_TRUE(wing.panels.RebuildRibs());
    CPannello& panel = *wing.panels.GetAt(0);
    EXPECT_EQ(panel.ComputeRibShapes(0, false), 0);
    // The second rib's outline still has the kind of a newly constructed curve.
    EXPECT_EQ(panel.m_Centine.GetAt(1)->m_Section.m_Outline.GetKind(), CTLXCurve(-1).GetKind());
}

TEST(RibShapesTest, WashoutViewsTurnAboutTheWashoutAxis)
{
    RibbedWing wing({400.0});
    wing.LoadSections(0, "airfoil-shapes/naca2412.dat");
    CPannello& panel = *wing.panels.GetAt(0);
    panel.m_WashoutAngoloFine = -4.0 * kDegree;
    CCentina& rib = wing.AddRib(0, 1.0, 3.0);
    ASSERT_TRUE(wing.panels.RebuildRibs());
    ASSERT_EQ(panel.ComputeRibShapes(0, false), 1);
    ASSERT_EQ(rib.BuildWashoutViews(), 1);
    CRibSection& s = rib.m_Section;
    // A turn keeps the area, so a difference would mean the outline was scaled or damaged.
    EXPECT_NEAR(Area(s.m_WashoutOutline), Area(s.m_Outline), 1e-6 * Area(s.m_Outline));
    CBoundingBox plain, turned;
    s.m_Outline.GetExtents(plain);
    s.m_WashoutOutline.GetExtents(turned);
    // Turned about a point a quarter of the chord behind the nose: the
    // trailing edge, 150 mm behind it, drops lowest.
    EXPECT_NEAR(turned.bottom, 150.0 * std::sin(s.m_WashoutAngolo), 0.5);
    EXPECT_LT(turned.bottom, plain.bottom - 1.5);

    s.m_WashoutAngolo = 0.5e-7;
    rib.BuildWashoutViews();
    s.m_WashoutOutline.GetExtents(turned);
    // Such a tiny angle counts as none. The view is made afresh from m_Outline, so the earlier
    // turn does not linger.
    EXPECT_DOUBLE_EQ(turned.bottom, plain.bottom);
}

} // namespace

// A tilted rib of a real NACA 2412 section: its outline stretched into the
// tilted plane, its heights turned into planform offsets, and the shift only
// the first rib of the first panel gets.
TEST(RibShapesTest, TiltedRibsStretchTheirOutlineAndShiftTheFirstRib)
{
    RibbedWing wing({400.0});
    wing.LoadSections(0, "airfoil-shapes/naca2412.dat");
    CCentina& rib = wing.AddRib(0, 0.5, 3.0);
    ASSERT_TRUE(wing.panels.RebuildRibs());
    ASSERT_EQ(wing.panels.GetAt(0)->ComputeRibShapes(0, false), 1);
    CRibSection& s = rib.m_Section;
    CBoundingBox plain;
    s.m_Outline.GetExtents(plain);
    // The section must reach clearly to both sides of the chord line, with different heights, or
    // the tests of which side a tilt picks would prove nothing.
    ASSERT_GT(plain.top, 10.0);
    ASSERT_LT(plain.bottom, -1.0);
    const double plainArea = Area(s.m_Outline);
    // Unequal scales turn the outline's arcs into chords within the tolerance.
    const double tol = g_WingOptions.m_TollMM;

    struct Case {
        double angle;
        int skip;
    };
    for (const Case c : {Case{10.0 * kDegree, 0}, Case{-20.0 * kDegree, 0}, Case{10.0 * kDegree, 1},
                         Case{-20.0 * kDegree, 1}}) {
        SCOPED_TRACE(testing::Message() << c.angle << " skip " << c.skip);
        s.m_AngleVertApplicato = c.angle;
        s.m_TiltedSet = 0;
        const double t = std::tan(c.angle);
        // A positive tilt is measured at the top of the outline, a negative one at the bottom.
        // With a top of 15 mm, 10 degrees shifts the rib by 15 * tan(10 degrees) = 2.64 mm.
        const double side = c.angle > 0.0 ? plain.top : plain.bottom;
        double height = -1.0, shift = -1.0;
        EXPECT_EQ(rib.GetTiltOffset(height, shift, c.skip, 0), 1);
        EXPECT_DOUBLE_EQ(height, c.skip ? 0.0 : side);
        EXPECT_DOUBLE_EQ(shift, c.skip ? 0.0 : std::fabs(side * t));
        double skipHeight = -1.0, skipShift = -1.0;
        // Either of the last two arguments switches the shift off, so swapping them changes
        // nothing.
        rib.GetTiltOffset(skipHeight, skipShift, 0, c.skip);
        EXPECT_DOUBLE_EQ(skipShift, shift);

        CTLXCurve stretched(-1);
        rib.TiltCurve(s.m_Outline, stretched, height, shift, c.skip, 0);
        CBoundingBox box;
        stretched.GetExtents(box);
        EXPECT_NEAR(box.left, plain.left, tol);
        EXPECT_NEAR(box.right, plain.right, tol);
        EXPECT_NEAR(box.top, plain.top / std::cos(c.angle), tol);
        EXPECT_NEAR(box.bottom, plain.bottom / std::cos(c.angle), tol);
        EXPECT_NEAR(Area(stretched), plainArea / std::cos(c.angle), 0.002 * plainArea);

        CTLXCurve offsets(-1);
        double planformShift = -1.0;
        rib.ScaleCurveByTilt(s.m_Outline, offsets, planformShift, c.skip, 0);
        EXPECT_DOUBLE_EQ(planformShift, shift);
        offsets.GetExtents(box);
        // Heights are multiplied by minus the tangent, so a positive tilt turns the top into the
        // lowest offset; max and min make the check independent of that flip.
        EXPECT_NEAR(std::max(box.top, box.bottom), std::max(-plain.top * t, -plain.bottom * t), tol);
        EXPECT_NEAR(std::min(box.top, box.bottom), std::min(-plain.top * t, -plain.bottom * t), tol);
        EXPECT_NEAR(Area(offsets), plainArea * std::fabs(t), 0.002 * plainArea);

        double front = -1.0, rear = -1.0;
        rib.GetTiltExtents(front, rear, c.skip, 0);
        const double p = std::fabs(plain.top * t);
        const double q = std::fabs(plain.bottom * t);
        // The shift moves the rib without changing its reach: front plus rear is p + q with or
        // without it.
        EXPECT_NEAR(front, (c.angle > 0.0 ? p : q) - shift, 1e-9);
        EXPECT_NEAR(rear, (c.angle > 0.0 ? q : p) + shift, 1e-9);
        // The first rib's outline starts at its station on the tilted side.
        if (!c.skip) {
            EXPECT_NEAR(front, 0.0, 1e-9);
        }
    }

    // A tilted-set section is already cut in the rib's plane: copied, and
    // its planform offsets use the stored shift and the sine.
    s.m_AngleVertApplicato = 10.0 * kDegree;
    s.m_TiltedSet = 1;
    s.m_TiltedShiftX = 7.5;
    CTLXCurve copy(-1);
    double height = 0.0, shift = 0.0;
    rib.TiltCurve(s.m_Outline, copy, height, shift, 0, 0);
    CBoundingBox box;
    copy.GetExtents(box);
    EXPECT_DOUBLE_EQ(box.top, plain.top);
    // The shift is still worked out from the outline here, while ScaleCurveByTilt below returns
    // the stored 7.5.
    EXPECT_DOUBLE_EQ(shift, std::fabs(plain.top * std::tan(s.m_AngleVertApplicato)));
    CTLXCurve offsets(-1);
    rib.ScaleCurveByTilt(s.m_Outline, offsets, shift, 0, 0);
    EXPECT_DOUBLE_EQ(shift, 7.5);
    offsets.GetExtents(box);
    // Heights in the tilted plane are already longer by 1 / cos, so the sine gives the same offset
    // as the tangent does for plain heights: 10 mm becomes 10.154, and 10.154 * sin(10 degrees) =
    // 1.763 = 10 * tan(10 degrees).
    EXPECT_NEAR(box.bottom, -plain.top * std::sin(s.m_AngleVertApplicato), tol);
}

TEST(RibShapesTest, AnUntiltedRibOrOneWithoutAPanelGetsNoTilt)
{
    RibbedWing wing({400.0});
    wing.LoadSections(0, "airfoil-shapes/naca0012.dat");
    CCentina& rib = wing.AddRib(0, 0.0, 3.0);
    ASSERT_TRUE(wing.panels.RebuildRibs());
    ASSERT_EQ(wing.panels.GetAt(0)->ComputeRibShapes(0, false), 1);
    CRibSection& s = rib.m_Section;
    CBoundingBox plain;
    s.m_Outline.GetExtents(plain);
    for (const double angle : {0.0, 0.5e-7, -0.5e-7}) {
        SCOPED_TRACE(angle);
        s.m_AngleVertApplicato = angle;
        double height = -1.0, shift = -1.0, front = -1.0, rear = -1.0;
        EXPECT_EQ(rib.GetTiltOffset(height, shift, 0, 0), 1);
        EXPECT_EQ(height, 0.0);
        EXPECT_EQ(shift, 0.0);
        rib.GetTiltExtents(front, rear, 0, 0);
        EXPECT_EQ(front, 0.0);
        EXPECT_EQ(rear, 0.0);
        CTLXCurve copy(-1), offsets(-1);
        rib.TiltCurve(s.m_Outline, copy, height, shift, 0, 0);
        rib.ScaleCurveByTilt(s.m_Outline, offsets, shift, 0, 0);
        // Without a tilt ScaleCurveByTilt also hands back the plain outline; a scale by tan(0)
        // would have flattened it to a line.
        for (const CTLXCurve* c : {&copy, &offsets}) {
            CBoundingBox box;
            c->GetExtents(box);
            EXPECT_DOUBLE_EQ(box.top, plain.top);
            EXPECT_DOUBLE_EQ(box.bottom, plain.bottom);
        }
    }

    CCentina loose;
    loose.m_Section.m_Outline.CopyFrom(s.m_Outline);
    loose.m_Section.m_AngleVertApplicato = 10.0 * kDegree;
    double height = -1.0, shift = -1.0;
    // The outline and the angle are there, but without a panel the call fails, and it still sets
    // both results to zero.
    EXPECT_EQ(loose.GetTiltOffset(height, shift, 0, 0), 0);
    EXPECT_EQ(height, 0.0);
    EXPECT_EQ(shift, 0.0);
}
