// Angled ribs of real airfoils fitted to the ribs they cross and to each
// other, and their lightening holes, checked by areas and containment.
#include "wing/model/CentineAngled.h"
#include "wing/model/Pannelli.h"

#include "FakeWingProject.h"
#include "HoleWebChecks.h"
#include "RibFixture.h"
#include "RibbedWing.h"

#include "core/ProgramOptions.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ribfixture;

constexpr double kRibMM = 3.0;
// Rib outlines at real size: the crossed sections sampled at 2,000 points.
constexpr int kSamples = 2000;

struct ScopedSamples
{
    int kept = g_WingOptions.m_NumPuntiInterpAngled;
    explicit ScopedSamples(int n) { g_WingOptions.m_NumPuntiInterpAngled = n; }
    ~ScopedSamples() { g_WingOptions.m_NumPuntiInterpAngled = kept; }
};

// A 400 mm panel of 200 mm ribs of the airfoil every 100 mm, and angled
// ribs placed freely by their end stations and chord fractions.
struct CrossedWing : RibbedWing
{
    CRecordingReporter reporter;
    CScopedReporter scope{reporter};
    ScopedSamples samples{kSamples};

    explicit CrossedWing(const char* airfoil) : RibbedWing({400.0})
    {
        LoadSections(0, airfoil);
        for (double position : {0.0, 0.25, 0.5, 0.75, 1.0})
            AddRib(0, position, kRibMM);
        EXPECT_TRUE(panels.RebuildRibs());
        EXPECT_EQ(Panel().ComputeRibShapes(0, false), 1);
    }

    CPannello& Panel() { return *panels.GetAt(0); }
    CCentineAngled& List() { return Panel().m_CentineAngled; }
    CRibSection& Section(int i) { return Panel().m_Centine.GetAt(i)->m_Section; }

    CCentinaAngled& AddAngled(double frontX, double frontChord, double rearX, double rearChord, double thickness)
    {
        CCentinaAngled& rib = *List().AddNew();
        rib.m_Tipo = CCentinaAngled::kFreeTwoPoints;
        rib.m_xPosFrontPerc = frontX / 400.0;
        rib.m_xPosRearPerc = rearX / 400.0;
        rib.m_yPosCordaFrontPerc = frontChord;
        rib.m_yPosCordaRearPerc = rearChord;
        rib.m_SpessoreMM = thickness;
        return rib;
    }

    void Create()
    {
        EXPECT_EQ(List().UpdateSpans(0), 1);
        EXPECT_EQ(List().CreateRibs(0, false), 1);
    }
};

const char* const kAirfoils[] = {"airfoil-shapes/naca2412.dat", "airfoils/2032c.dat", "airfoils/AV-1.7-8.dat"};

// Where a vertical at x leaves the outline, or false.
bool Middle(CTLXCurve& outline, double x, double& middle)
{
    double top = 0.0, bottom = 0.0;
    if (!Heights(outline, x, top, bottom))
        return false;
    middle = (top + bottom) / 2.0;
    return true;
}

bool InsideAny(CTLXCurves& pieces, const CPoint2D& p)
{
    for (int i = 0; i < pieces.GetCount(); ++i) {
        if (pieces.GetItem(i)->IsInsideRegion(p))
            return true;
    }
    return false;
}

} // namespace

// Cut through at every non-phantom rib it crosses: the hole base falls into
// one piece more than the cuts, each cut as wide as the rib it meets and
// where the rib's chord line crosses it; what is cut out is recorded as a
// crossing, so hole base and crossings make up the outline.
TEST(AngledRibCrossingsTest, ARibIsCutThroughWhereItCrossesPanelRibs)
{
    struct Case
    {
        int splitAtRibs;
        int phantomRib;  // -1: none
        int pieces;
    };
    const Case cases[] = {{1, -1, 4}, {1, 2, 3}, {0, -1, 1}};
    for (const char* airfoil : kAirfoils) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << airfoil << " split " << c.splitAtRibs << " phantom " << c.phantomRib);
            CrossedWing wing(airfoil);
            if (c.phantomRib >= 0)
                wing.Panel().m_Centine.GetAt(c.phantomRib)->m_Section.m_PHANTOM = 1;
            CCentinaAngled& rib = wing.AddAngled(50.0, 0.1, 350.0, 0.9, 2.0);
            rib.m_AffectingTypes.m_SplitAtRibs = c.splitAtRibs;
            wing.Create();
            ASSERT_EQ(rib.m_ProfileOutline.GetKind(), CTLXCurve::kRegion);
            EXPECT_EQ(rib.m_HoleBase.GetCount(), c.pieces);
            ASSERT_EQ(rib.m_Crossings.GetCount(), c.pieces - 1);
            EXPECT_NEAR(Area(rib.m_HoleBase) + Area(rib.m_Crossings), Area(rib.m_ProfileOutline), 0.05);
            EXPECT_LT(OverlapArea(rib.m_HoleBase, rib.m_Crossings), 0.01);

            // Each cut sits where a rib's chord line crosses the angled rib.
            std::vector<double> expected;
            for (int i = 1; i <= 3; ++i) {
                if (i == c.phantomRib || !c.splitAtRibs)
                    continue;
                const CCentina& crossed = *wing.Panel().m_Centine.GetAt(i);
                const double t = (crossed.m_LEPoint.x - rib.m_FrontPoint.x) / (rib.m_RearPoint.x - rib.m_FrontPoint.x);
                expected.push_back(t * rib.GetLengthMM());
            }
            for (int i = 0; i < rib.m_Crossings.GetCount(); ++i) {
                CBoundingBox box;
                rib.m_Crossings.GetItem(i)->GetExtents(box);
                EXPECT_NEAR(box.Width(), kRibMM, 0.01) << i;
                const double x = (box.left + box.right) / 2.0;
                EXPECT_NEAR(x, expected[i], 0.01) << i;
                // Cut through: nothing of the rib is left at the cut.
                double top = 0.0, bottom = 0.0;
                ASSERT_TRUE(Heights(rib.m_ProfileOutline, x, top, bottom));
                for (double f : {0.05, 0.5, 0.95})
                    EXPECT_FALSE(InsideAny(rib.m_HoleBase, CPoint2D(x, bottom + f * (top - bottom)))) << i << " " << f;
            }
            for (int i = 0; i < rib.m_HoleBase.GetCount(); ++i)
                EXPECT_EQ(rib.m_HoleBase.GetItem(i)->GetFillColor(), CRibSection::kFillColor);
        }
    }
}

// Two angled ribs that cross interlock: the one of the larger angle loses
// its upper half at the crossing, the other its lower half, each slot as
// wide as the other rib; a rib that is not split at angled ribs stays whole.
TEST(AngledRibCrossingsTest, CrossingAngledRibsGetComplementaryHalfSlots)
{
    for (int splitSecond : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "second split " << splitSecond);
        CrossedWing wing("airfoils/2032c.dat");
        CCentinaAngled& a = wing.AddAngled(50.0, 0.1, 350.0, 0.9, 2.0);
        CCentinaAngled& b = wing.AddAngled(350.0, 0.1, 50.0, 0.9, 4.0);
        for (CCentinaAngled* rib : {&a, &b})
            rib->m_AffectingTypes.m_SplitAtRibs = 0;
        b.m_AffectingTypes.m_SplitAtAngledRibs = splitSecond;
        wing.Create();
        ASSERT_EQ(a.m_ProfileOutline.GetKind(), CTLXCurve::kRegion);
        ASSERT_EQ(b.m_ProfileOutline.GetKind(), CTLXCurve::kRegion);
        ASSERT_NE(a.m_Angle, b.m_Angle);
        const CCentinaAngled& steeper = a.m_Angle > b.m_Angle ? a : b;

        // The crossing lies midway along both ribs.
        struct Expect
        {
            CCentinaAngled* rib;
            double width;
            bool slotted;
        };
        const Expect expects[] = {{&a, 4.0, true}, {&b, 2.0, splitSecond == 1}};
        for (const Expect& e : expects) {
            CCentinaAngled& rib = *e.rib;
            const double g = rib.GetLengthMM() / 2.0;
            ASSERT_EQ(rib.m_HoleBase.GetCount(), 1);
            ASSERT_EQ(rib.m_Crossings.GetCount(), e.slotted ? 1 : 0);
            EXPECT_NEAR(Area(rib.m_HoleBase) + Area(rib.m_Crossings), Area(rib.m_ProfileOutline), 0.05);
            double middle = 0.0;
            ASSERT_TRUE(Middle(rib.m_ProfileOutline, g, middle));
            const bool up = &rib == &steeper;
            const CPoint2D above(g, middle + 1.0), below(g, middle - 1.0);
            EXPECT_EQ(InsideAny(rib.m_HoleBase, above), !(e.slotted && up));
            EXPECT_EQ(InsideAny(rib.m_HoleBase, below), !(e.slotted && !up));
            if (!e.slotted)
                continue;
            CBoundingBox box;
            rib.m_Crossings.GetItem(0)->GetExtents(box);
            EXPECT_NEAR(box.Width(), e.width, 0.01);
            EXPECT_NEAR((box.left + box.right) / 2.0, g, 0.01);
            // The slot starts just below the middle.
            EXPECT_NEAR(up ? box.bottom : box.top, middle - 0.1, 0.01);
        }
    }
}

// The automatic holes of a rib cut at the panel's ribs: each hole lies in
// one hole-base piece, a web away from its boundary, from the next hole and
// from the cuts; the finished pieces are the hole base less the holes.
TEST(AngledRibCrossingsTest, HolesKeepTheirWebsInsideTheCutPieces)
{
    for (const char* airfoil : kAirfoils) {
        SCOPED_TRACE(airfoil);
        CrossedWing wing(airfoil);
        CCentinaAngled& rib = wing.AddAngled(50.0, 0.1, 350.0, 0.9, 2.0);
        SetStandardHoles(rib.m_RibAlleggs);
        wing.Create();
        ASSERT_EQ(rib.m_HoleBase.GetCount(), 4);
        EXPECT_EQ(wing.List().ApplyLighteningHoles(0, true), 1);
        ASSERT_FALSE(wing.reporter.progress.empty());
        EXPECT_EQ(wing.reporter.progress.back().second, "Panel 'A': applying lightening holes to angled ribs...");
        EXPECT_EQ(rib.m_RibAlleggs.m_BlockedSpans.GetSize(), 3);

        const double clearance = rib.m_RibAlleggs.m_ThicknessMM - g_WingOptions.m_TollMM;
        CTLXCurves holes;
        CollectCutHoles(rib.m_RibAlleggs, holes);
        ASSERT_GE(holes.GetCount(), 4);
        ExpectHolesKeepWebs(holes, rib.m_HoleBase, clearance);
        for (int i = 0; i < holes.GetCount(); ++i) {
            CBoundingBox box;
            holes.GetItem(i)->GetExtents(box);
            for (int k = 0; k < rib.m_Crossings.GetCount(); ++k) {
                CBoundingBox cut;
                rib.m_Crossings.GetItem(k)->GetExtents(cut);
                EXPECT_TRUE(box.right <= cut.left - clearance || box.left >= cut.right + clearance)
                    << "hole " << i << " against cut " << k;
            }
        }
        EXPECT_NEAR(Area(rib.m_FinalPieces), Area(rib.m_HoleBase) - Area(holes), 0.05);
        for (int i = 0; i < rib.m_FinalPieces.GetCount(); ++i)
            EXPECT_EQ(rib.m_FinalPieces.GetItem(i)->GetFillColor(), CRibSection::kFillColor);
    }
}

// Without automatic holes and shapes the finished pieces are the hole base;
// a rib whose crossings do not block keeps holes over them.
TEST(AngledRibCrossingsTest, WithoutHolesTheFinishedPiecesAreTheHoleBase)
{
    CrossedWing wing("airfoils/AV-1.7-8.dat");
    CCentinaAngled& rib = wing.AddAngled(50.0, 0.1, 350.0, 0.9, 2.0);
    wing.Create();
    ASSERT_EQ(rib.m_RibAlleggs.m_AUTO, 0);
    EXPECT_EQ(rib.ApplyLighteningHoles(), 1);
    EXPECT_EQ(rib.CutLighteningHoles(), 1);
    ASSERT_EQ(rib.m_FinalPieces.GetCount(), rib.m_HoleBase.GetCount());
    EXPECT_NEAR(Area(rib.m_FinalPieces), Area(rib.m_HoleBase), 1e-9);

    // Crossings whose blocking marker is clear block nothing.
    for (int i = 0; i < rib.m_Crossings.GetCount(); ++i)
        rib.m_Crossings.GetItem(i)->GetOwnerState().sevenWords[5] = 0;
    SetStandardHoles(rib.m_RibAlleggs);
    rib.CollectBlockedSpans();
    EXPECT_EQ(rib.m_RibAlleggs.m_BlockedSpans.GetSize(), 0);
}

// Spar notching succeeds with nothing to notch, and needs two crossed ribs.
TEST(AngledRibCrossingsTest, SparNotchingNeedsTwoCrossedRibs)
{
    CCentinaAngled rib;
    rib.m_FirstRibIndex = rib.m_LastRibIndex = 2;
    EXPECT_FALSE(rib.ComputeCrossings());
    rib.m_AffectingTypes.m_Spars = 0;
    EXPECT_TRUE(rib.ComputeCrossings());
    rib.m_AffectingTypes.m_Spars = 1;
    rib.m_LastRibIndex = 3;
    EXPECT_TRUE(rib.ComputeCrossings());
}

// A section piece is sampled by its vertices when it is a short polygon,
// evenly otherwise; a circle more coarsely.
TEST(AngledRibElementsTest, SectionPiecesAreSampledByTheirShape)
{
    ScopedSamples samples(200);
    struct Case
    {
        const char* name;
        int points;
    };
    CTLXCurves pieces;
    AddBox(pieces, 0.0, 0.0, 6.0, 20.0);
    pieces.AddNew()->SetCircle(10.0, 10.0, 3.0);
    CTLXCurve* many = pieces.AddNew();
    many->BeginPolyline(0.0, 0.0);
    for (int i = 1; i <= 9; ++i)
        many->AppendVertex(i, (i % 2) * 1.0);
    CTLXCurve* arc = pieces.AddNew();
    arc->BeginPolyline(0.0, 0.0);
    arc->AppendVertexBulge(10.0, 0.0, 0.5);
    const Case cases[] = {{"box", 5}, {"circle", 20}, {"nine spans", 100}, {"arc", 100}};
    for (int i = 0; i < 4; ++i) {
        CPointArray points;
        CCentinaAngled::SampleCurve(*pieces.GetItem(i), points);
        EXPECT_EQ(points.GetSize(), cases[i].points) << cases[i].name;
    }
    CPointArray pair;
    CCentinaAngled::SampleCurvePair(*pieces.GetItem(3), *pieces.GetItem(1), pair);
    EXPECT_EQ(pair.GetSize(), 120);
}

// A spar's sections at the crossed ribs, projected into the angled rib's
// plane, cut it where the spar's line crosses it, as wide as the spar
// measured along the rib, and are kept as a crossing.
TEST(AngledRibElementsTest, ProjectedSparSectionsCutTheRibWhereTheSparCrossesIt)
{
    for (const char* airfoil : kAirfoils) {
        SCOPED_TRACE(airfoil);
        CrossedWing wing(airfoil);
        CCentinaAngled& rib = wing.AddAngled(50.0, 0.1, 350.0, 0.9, 2.0);
        rib.m_AffectingTypes.m_SplitAtRibs = 0;
        CTLXCurves spar;
        for (int i = 0; i < wing.Panel().m_Centine.GetSize(); ++i) {
            AddBox(spar, 57.0, -50.0, 63.0, 50.0);
            int32_t* words = spar.GetItem(i)->GetOwnerState().linkWords;
            words[1] = wing.Panel().GetId();
            words[2] = wing.Panel().m_Centine.GetAt(i)->GetId();
        }
        ASSERT_EQ(wing.List().UpdateSpans(0), 1);
        ASSERT_TRUE(rib.FindRibRange());
        ASSERT_EQ(rib.ProjectElementSections(spar, true), 1);
        ASSERT_EQ(rib.m_CutPieces.GetCount(), 1);
        ASSERT_EQ(rib.m_Crossings.GetCount(), 1);
        EXPECT_EQ(wing.Section(0).m_ElementPoints1.GetSize(), 0);

        CBoundingBox cut;
        rib.m_CutPieces.GetItem(0)->GetExtents(cut);
        const double c = std::cos(rib.m_Angle);
        EXPECT_NEAR((cut.left + cut.right) / 2.0, (rib.m_FrontPoint.y - 140.0) / c, 0.01);
        EXPECT_NEAR(cut.Width(), 6.0 / std::fabs(c), 0.01);

        wing.Create();
        ASSERT_EQ(rib.m_RibPieces.GetCount(), 2);
        EXPECT_NEAR(Area(rib.m_RibPieces) + OverlapArea(rib.m_ProfileOutline, rib.m_CutPieces),
                    Area(rib.m_ProfileOutline), 0.05);
        // The spar blocks the holes over it.
        SetStandardHoles(rib.m_RibAlleggs);
        rib.CollectBlockedSpans();
        ASSERT_EQ(rib.m_RibAlleggs.m_BlockedSpans.GetSize(), 1);
        EXPECT_NEAR(rib.m_RibAlleggs.m_BlockedSpans.GetAt(0)->x, cut.left, 1e-9);
    }
    CCentinaAngled alone;
    CTLXCurves none;
    EXPECT_EQ(alone.ProjectElementSections(none, false), 0);
}
