// The airfoil pass over a half wing of real airfoils: end sections, the
// wing tip's dihedral, washout, the tilts at dihedral joints, the tilted
// ribs' preparation and the solid wing's two ribs a panel.
#include "wing/model/Pannelli.h"

#include "RibFixture.h"
#include "RibbedWing.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace ribfixture;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

void LoadAirfoil(CProfilo& airfoil, const char* file)
{
    ASSERT_TRUE(ImportAirfoil(DataFile(file), airfoil));
}

// Straight panels with the airfoil at the first root and the last tip, ribs
// at both ends of every panel but the wing tip.
struct AirfoilWing : RibbedWing
{
    AirfoilWing(std::initializer_list<double> lengths, bool wingtip = false) : RibbedWing(lengths)
    {
        if (wingtip)
            panels.GetLast()->m_IS_WINGTIP = 1;
        LoadAirfoil(panels.GetAt(0)->m_ProfiloInizio, "airfoil-shapes/naca0012.dat");
        LoadAirfoil(panels.GetLastRibbedPanel()->m_ProfiloFine, "airfoil-shapes/naca2412.dat");
        for (int i = 0; i <= panels.GetLastRibbedIndex(); ++i) {
            AddRib(i, 0.0, 3.0);
            AddRib(i, 1.0, 3.0);
        }
        panels.UpdateStations(true);
        EXPECT_TRUE(panels.RebuildRibs());
    }

    CPannello& Panel(int i) { return *panels.GetAt(i); }
    CCentina& Rib(int panel, int rib) { return *Panel(panel).m_Centine.GetAt(rib); }
};

} // namespace

// A middle panel without airfoils takes its sections from the nearest
// loaded ones on both sides: its tip lies midway between its root and the
// last panel's tip, point by point.
TEST(PannelliAirfoilsTest, APanelWithoutAirfoilsInterpolatesItsSections)
{
    AirfoilWing wing({200.0, 200.0, 200.0});
    ASSERT_TRUE(wing.panels.ApplyAirfoils());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(wing.Panel(i).m_RootSection.m_Loaded, 1) << i;
        EXPECT_EQ(wing.Panel(i).m_TipSection.m_Loaded, 1) << i;
    }
    const CRibSection& root = wing.Panel(1).m_RootSection;
    const CRibSection& tip = wing.Panel(1).m_TipSection;
    const CRibSection& last = wing.Panel(2).m_TipSection;
    ASSERT_EQ(tip.m_UpperPoints.GetSize(), last.m_UpperPoints.GetSize());
    for (int k : {0, 40, 125, 249}) {
        EXPECT_NEAR(tip.m_UpperPoints.GetAt(k)->y, (root.m_UpperPoints.GetAt(k)->y + last.m_UpperPoints.GetAt(k)->y) / 2.0,
                    1e-9)
            << k;
        EXPECT_NEAR(tip.m_LowerPoints.GetAt(k)->y, (root.m_LowerPoints.GetAt(k)->y + last.m_LowerPoints.GetAt(k)->y) / 2.0,
                    1e-9)
            << k;
    }
    // The panel's root is the previous tip, a third of the way along.
    EXPECT_NEAR(root.m_UpperPoints.GetAt(40)->y, wing.Panel(0).m_TipSection.m_UpperPoints.GetAt(40)->y, 1e-12);
    // Every rib got its section and the frame its values.
    EXPECT_EQ(wing.Rib(1, 1).m_Section.m_Loaded, 1);
    EXPECT_NEAR(wing.Panel(2).m_TrueTipSpanMM, 600.0, 1e-9);
    EXPECT_NEAR(tip.m_RefPoint.x, 0.25 * 200.0, 1e-9);
}

// Without a first root or last tip airfoil the pass fails at once.
TEST(PannelliAirfoilsTest, MissingEndAirfoilsFailThePass)
{
    AirfoilWing wing({200.0, 200.0});
    wing.Panel(1).m_ProfiloFine = CProfilo();
    EXPECT_FALSE(wing.panels.ApplyAirfoils());
}

// A tip chord under the least chord takes the last rib's plan length, and
// fails when that is short too.
TEST(PannelliAirfoilsTest, AShortTipChordTakesTheLastRibsPlanLength)
{
    const struct {
        double ribChord;
        int result;
    } cases[] = {{30.0, 1}, {8.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ribChord);
        AirfoilWing wing({300.0});
        CPannello& panel = wing.Panel(0);
        LoadAirfoil(panel.m_ProfiloFine, "airfoil-shapes/naca0012.dat");
        panel.m_TipChordMM = 5.0;
        CCentina& last = wing.Rib(0, 1);
        last.m_PosizioneDefPerc = 0.9;
        last.m_LEPoint = CPoint2D(270.0, c.ribChord);
        last.m_TEPoint = CPoint2D(270.0, 0.0);
        EXPECT_EQ(panel.ApplyAirfoils(0), c.result);
        if (c.result) {
            EXPECT_NEAR(panel.m_TipSection.m_ChordMM, c.ribChord, 1e-9);
            EXPECT_NEAR(panel.m_TipSection.m_StationMM, 0.9 * 300.0, 1e-9);
        }
    }
}

// A wing tip 5 degrees off the last panel's dihedral tilts the last rib
// square to it, and says so once.
TEST(PannelliAirfoilsTest, AWingtipTiltsTheLastRibSquareToIt)
{
    AirfoilWing wing({300.0, 60.0}, true);
    wing.Panel(1).m_DiedroAngolo = 5.0 * kDegree;
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    wing.panels.ApplyWingtipDihedral();
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(std::string(reporter.messages[0].text.c_str()).find("applying a 5.00° Vertical Angle."), std::string::npos);
    const CRibSection& rib = wing.Rib(0, 1).m_Section;
    EXPECT_EQ(rib.m_APPLY_ANGLE_VERT, 1);
    EXPECT_NEAR(rib.m_AngleVertApplicato, 5.0 * kDegree, 1e-12);
    EXPECT_NEAR(rib.m_AngleVertDialog, 5.0 * kDegree, 1e-12);
    wing.panels.ApplyWingtipDihedral();
    EXPECT_EQ(reporter.messages.size(), 1u) << "a second pass has nothing to say";
    // Inheriting the dihedral leaves nothing to correct.
    AirfoilWing inherited({300.0, 60.0}, true);
    inherited.project.ereditaDiedro = 1;
    inherited.Panel(1).m_DiedroAngolo = 5.0 * kDegree;
    inherited.panels.ApplyWingtipDihedral();
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_NEAR(inherited.Panel(1).m_DiedroAngoloApplicato, 0.0, 1e-12);
}

// Joint ribs at a dihedral break of a degree or more are tilted by half of
// it each way (and prepared as tilted ribs); a smaller break leaves them.
TEST(PannelliAirfoilsTest, JointRibsMeetAtADihedralBreak)
{
    const struct {
        double outerDegrees;
        double tiltDegrees;
    } cases[] = {{0.5, 0.0}, {3.0, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outerDegrees);
        AirfoilWing wing({300.0, 300.0});
        wing.Panel(1).m_DiedroAngolo = c.outerDegrees * kDegree;
        ASSERT_TRUE(wing.panels.ApplyAirfoils());
        const CRibSection& inner = wing.Rib(0, 1).m_Section;
        const CRibSection& outer = wing.Rib(1, 0).m_Section;
        EXPECT_NEAR(inner.m_AngleVertApplicato, c.tiltDegrees * kDegree, 1e-12);
        EXPECT_NEAR(outer.m_AngleVertApplicato, -c.tiltDegrees * kDegree, 1e-12);
        const CCentina* aux = wing.Panel(0).m_CentineAux.GetById(wing.Rib(0, 1).GetId());
        ASSERT_NE(aux, nullptr);
        EXPECT_NEAR(aux->m_Section.m_AngleVertApplicato, c.tiltDegrees * kDegree, 1e-12);
        const int tilted = c.tiltDegrees > 0.0 ? 1 : 0;
        EXPECT_EQ(inner.m_TiltedSet, tilted);
        EXPECT_EQ(outer.m_TiltedSet, tilted);
        EXPECT_EQ(wing.Rib(0, 0).m_Section.m_TiltedSet, 0);
        EXPECT_NEAR(wing.Panel(1).m_TipSection.m_PlaneAngle, c.outerDegrees * kDegree, 1e-12);
    }
}

// A tip washout between set washouts: the angle, or the trailing edge's
// drop, runs linearly with the station.
TEST(PannelliAirfoilsTest, TheTipWashoutIsInterpolatedBetweenTheSetOnes)
{
    const struct {
        int transition;
        double expected;
    } cases[] = {{0, -1.0 * kDegree}, {1, std::asin(std::sin(-2.0 * kDegree) / 2.0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transition);
        AirfoilWing wing({500.0, 500.0});
        CPannello& first = wing.Panel(0);
        first.m_WashoutTipoFine = 1;
        first.m_WashoutTransition = c.transition;
        CPannello& second = wing.Panel(1);
        second.m_WashoutTipoInizio = 1;
        second.m_WashoutAngoloFine = -2.0 * kDegree;
        double angle = 0.0;
        ASSERT_TRUE(wing.panels.InterpolateTipWashout(0, angle));
        EXPECT_NEAR(angle, c.expected, 1e-12);
        ASSERT_TRUE(wing.panels.ApplyAirfoils());
        EXPECT_NEAR(first.m_TipSection.m_WashoutAngolo, c.expected, 1e-12);
        EXPECT_NEAR(second.m_RootSection.m_WashoutAngolo, c.expected, 1e-12);
    }
    // No set washout beyond: no tip washout.
    AirfoilWing wing({500.0, 500.0});
    wing.Panel(0).m_WashoutTipoFine = 1;
    wing.Panel(1).m_WashoutTipoInizio = 1;
    wing.Panel(1).m_WashoutTipoFine = 1;
    double angle = 0.0;
    EXPECT_FALSE(wing.panels.InterpolateTipWashout(0, angle));
    EXPECT_FALSE(wing.panels.ApplyAirfoils());
}

// A solid wing with airfoils ends with two ribs a panel and asks to raise
// its thickness only when the airfoils need more.
TEST(PannelliAirfoilsTest, ASolidWingGetsTwoRibsAPanel)
{
    const struct {
        double thickness;
        Answer answer;
        size_t questions;
        double after;
    } cases[] = {{3.0, Answer::No, 1, 3.0}, {3.0, Answer::Yes, 1, 24.0}, {30.0, Answer::Yes, 0, 30.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thickness);
        AirfoilWing wing({200.0, 200.0});
        LoadAirfoil(wing.Panel(1).m_ProfiloFine, "airfoil-shapes/naca0012.dat");
        wing.AddRib(0, 0.5, 3.0);
        wing.project.solidWing = true;
        wing.project.solidWithAirfoils = true;
        wing.project.wingtipThicknessMM = c.thickness;
        CRecordingReporter reporter;
        reporter.answers.push_back(c.answer);
        CScopedReporter scope(reporter);
        EXPECT_TRUE(wing.panels.ApplyAirfoils());
        ASSERT_EQ(reporter.messages.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(reporter.messages[0].kind, MessageKind::Question);
        }
        EXPECT_NEAR(wing.project.wingtipThicknessMM, c.after, 0.05);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(wing.Panel(i).m_Centine.GetSize(), 2) << i;
            EXPECT_NEAR(wing.Rib(i, 0).m_PosizioneDefPerc, 0.0, 1e-12);
            EXPECT_NEAR(wing.Rib(i, 1).m_PosizioneDefPerc, 1.0, 1e-12);
        }
    }
}
