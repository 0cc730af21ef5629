// Building tabs on ribs of real airfoils: the feet reach the board line,
// hang from the rib as one piece with it, and leave two legs beside the
// easy-snap window.
#include "wing/model/Centine.h"
#include "wing/model/Pannelli.h"

#include "FakeWingProject.h"
#include "RibFixture.h"
#include "RibbedWing.h"

#include "core/ProgramOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace ribfixture;

constexpr double kDegree = std::numbers::pi / 180.0;

// A 400 mm panel of 200 mm ribs at the root, middle and tip, each cut with
// the standard set and its holes.
struct TabbedWing : RibbedWing
{
    explicit TabbedWing(const char* airfoil = "airfoil-shapes/naca2412.dat", double washoutTip = 0.0)
        : RibbedWing({400.0})
    {
        LoadSections(0, airfoil);
        Panel().m_WashoutAngoloFine = washoutTip;
        for (double p : {0.0, 0.5, 1.0})
            AddRib(0, p, 3.0);
        EXPECT_TRUE(panels.RebuildRibs());
        EXPECT_EQ(Panel().ComputeRibShapes(0, false), 1);
        for (int i = 0; i < Panel().m_Centine.GetSize(); ++i) {
            CCentina& rib = Rib(i);
            SetStandardHoles(rib.m_RibAlleggs);
            EXPECT_EQ(CutStandardRib(rib.m_Section, rib.m_RibAlleggs), 1) << i;
        }
        Panel().m_BTTipo = 2;
        Panel().m_BTTipoDiedro = 2;
        Panel().m_BTOverHeightMM = 5.0;
    }

    CPannello& Panel() { return *panels.GetAt(0); }
    CCentina& Rib(int i) { return *Panel().m_Centine.GetAt(i); }

    bool Apply()
    {
        Panel().PrepareBuildingTabRibs();
        return panels.ApplyBuildingTabs();
    }
};

CBoundingBox Extents(const CTLXCurves& list)
{
    return list.MeasureExtents();
}

// The piece of the list holding the point, or null.
CTLXCurve* PieceAt(CTLXCurves& list, double x, double y)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CTLXCurve& piece = *list.GetItem(i);
        if (piece.GetKind() == CTLXCurve::kRegion && piece.IsInsideRegion(CPoint2D(x, y)))
            return &piece;
    }
    return nullptr;
}

// The lowest material point of the list along the vertical at x.
double LowestAt(CTLXCurves& list, double x)
{
    double lowest = 1e9;
    for (double y = 20.0; y > -60.0; y -= 0.01) {
        if (PieceAt(list, x, y))
            lowest = y;
    }
    return lowest;
}

} // namespace

// Two tabs under each rib of an untwisted NACA 2412 panel: the board line
// lies flat 5 mm under the lowest rib, and each rib stays one piece per
// piece it had after the holes.
TEST(BuildingTabsTest, FrontAndRearTabsReachAFlatBoardLineUnderEveryRib)
{
    TabbedWing wing;
    CPannello& panel = wing.Panel();
    ASSERT_TRUE(wing.Apply());

    const CTabExtremes& outline = panel.m_TabExtremes[CTabExtremes::kWashoutOutline];
    EXPECT_DOUBLE_EQ(panel.m_TabPlaneAngle, 0.0);
    EXPECT_DOUBLE_EQ(panel.m_TabFootRoot, panel.m_TabFootTip);
    EXPECT_NEAR(panel.m_TabFootRoot, std::min(outline.rootBottom, outline.tipBottom) - 5.0, 1e-9);
    for (int i = 0; i < panel.m_Centine.GetSize(); ++i) {
        CCentina& rib = wing.Rib(i);
        SCOPED_TRACE(rib.m_Name.c_str());
        CRibSection& s = rib.m_Section;
        EXPECT_EQ(rib.m_FrontTabMade, 1);
        EXPECT_EQ(rib.m_RearTabMade, 1);
        EXPECT_EQ(s.m_ListWithTabs.GetCount(), s.m_ListWithHoles.GetCount());
        EXPECT_GT(Area(s.m_ListWithTabs), Area(s.m_ListWithHoles) + 50.0);
        // Offsets of 10 mm from the ends of the outline after the
        // leading- and trailing-edge cuts (3 to 192 mm), 15 mm long.
        EXPECT_NEAR(rib.m_FrontTabStartX, 13.0, 0.05);
        EXPECT_NEAR(rib.m_FrontTabEndX, 28.0, 0.05);
        EXPECT_NEAR(rib.m_RearTabEndX, 182.0, 0.05);
        EXPECT_NEAR(rib.m_RearTabStartX, 167.0, 0.05);
        EXPECT_NEAR(Extents(s.m_ListWithTabs).bottom, rib.m_TabFootMM, 0.01);
        ASSERT_EQ(rib.m_TabFootPoints.GetSize(), 4);
        for (int p = 0; p < 4; ++p)
            EXPECT_NEAR(rib.m_TabFootPoints.GetAt(p)->y, rib.m_TabFootMM, 1e-9);
        // The foot spans the tab; the legs stand beside the window.
        EXPECT_NEAR(LowestAt(s.m_ListWithTabs, 14.0), rib.m_TabFootMM, 0.02);
        EXPECT_NEAR(LowestAt(s.m_ListWithTabs, 175.0), rib.m_TabFootMM, 0.02);
        EXPECT_EQ(s.m_ListWithTabs.GetItem(0)->GetFillColor(), CRibSection::kFillColor);
    }
}

// The easy-snap window of fraction 0.5 on a 15 mm tab is 7.5 mm wide, its
// lower corners rounded with min(E / 2, 0.9 w) = 3.375 mm, and it reaches E
// above the tab's foot strip.
TEST(BuildingTabsTest, TheEasySnapWindowLeavesTwoLegsWithRoundedCorners)
{
    TabbedWing wing;
    ASSERT_TRUE(wing.Apply());
    CCentina& rib = wing.Rib(1);
    CTLXCurves& list = rib.m_Section.m_ListWithTabs;
    const double a = rib.m_RearTabStartX, b = rib.m_RearTabEndX;
    const double middle = (a + b) / 2.0;
    CTLXCurve& outline = rib.m_Section.m_SheetingCutOutline;
    double top = 0.0, atStart = 0.0, atEnd = 0.0, atMiddle = 0.0;
    ASSERT_TRUE(Heights(outline, a, top, atStart));
    ASSERT_TRUE(Heights(outline, b, top, atEnd));
    ASSERT_TRUE(Heights(outline, middle, top, atMiddle));
    const double foot = rib.m_TabFootMM;
    // The window's lower edge: E (8 mm) under the lower of the tab's two
    // ends on the rib, or halfway to the foot when that is nearer.
    const double side = std::min(atStart, atEnd);
    const double window = std::max(side - 8.0, (side + foot) / 2.0);
    // Above the rounded corners, below the rib.
    const double legs = window + 3.5;
    ASSERT_LT(legs, atMiddle - 0.1);

    EXPECT_EQ(PieceAt(list, middle, legs), nullptr) << "inside the window";
    EXPECT_EQ(PieceAt(list, middle + 3.6, legs), nullptr);
    EXPECT_EQ(PieceAt(list, middle - 3.6, legs), nullptr);
    EXPECT_NE(PieceAt(list, middle + 3.9, legs), nullptr) << "the rear leg";
    EXPECT_NE(PieceAt(list, middle - 3.9, legs), nullptr) << "the front leg";
    EXPECT_NE(PieceAt(list, middle, window - 0.3), nullptr) << "the foot strip";
    EXPECT_EQ(PieceAt(list, middle, window + 0.3), nullptr);
    // Rounded corners keep material where a square window would not.
    EXPECT_NE(PieceAt(list, middle - 3.75 + 0.3, window + 0.3), nullptr);
    EXPECT_NE(PieceAt(list, middle + 3.75 - 0.3, window + 0.3), nullptr);

    rib.m_BT_REAR_APPLY_EASYSNAP = 0;
    ASSERT_EQ(rib.BuildBuildingTabs(), 1);
    EXPECT_NE(PieceAt(rib.m_Section.m_ListWithTabs, middle, legs), nullptr) << "a solid tab";
}

// Upper tabs stand on the rib's top up to the board line above it; the
// small-slot board gives each a tongue of the middle half reaching through
// the board's thickness.
TEST(BuildingTabsTest, UpperTabsAndBoardTonguesFollowTheBoard)
{
    TabbedWing wing;
    CPannello& panel = wing.Panel();
    panel.m_BTTipo = 4;
    panel.m_BT_FRONT_APPLY_EASYSNAP = panel.m_BT_REAR_APPLY_EASYSNAP = 0;
    ASSERT_TRUE(wing.Apply());
    const CTabExtremes& outline = panel.m_TabExtremes[CTabExtremes::kWashoutOutline];
    EXPECT_NEAR(panel.m_TabFootRoot, std::max(outline.rootTop, outline.tipTop) + 5.0, 1e-9);
    CCentina& rib = wing.Rib(0);
    EXPECT_NEAR(Extents(rib.m_Section.m_ListWithTabs).top, rib.m_TabFootMM, 0.01);
    EXPECT_EQ(rib.m_Section.m_ListWithTabs.GetCount(), rib.m_Section.m_ListWithHoles.GetCount());

    panel.m_BTTipo = 2;
    wing.project.boardApply = 1;
    wing.project.boardSmallSlots = 1;
    wing.project.boardThicknessMM = 6.0;
    ASSERT_TRUE(wing.Apply());
    CCentina& slotted = wing.Rib(1);
    EXPECT_EQ(slotted.m_TabSmallSlot, 1);
    // The board's thickness lowers the foot line below the board.
    EXPECT_NEAR(panel.m_TabFootRoot, std::min(outline.rootBottom, outline.tipBottom) - 5.0 - 6.0, 1e-9);
    CTLXCurves& list = slotted.m_Section.m_ListWithTabs;
    const double a = slotted.m_RearTabStartX, b = slotted.m_RearTabEndX;
    const double foot = slotted.m_TabFootMM;
    EXPECT_NEAR(LowestAt(list, (a + b) / 2.0), foot, 0.02) << "the tongue";
    EXPECT_NEAR(LowestAt(list, a + 0.1 * (b - a)), foot + 6.0, 0.02) << "beside the tongue";
    EXPECT_NEAR(LowestAt(list, a + 0.9 * (b - a)), foot + 6.0, 0.02);
}

// A twisted panel builds its tabs on the flat board: turned by the rib's
// washout about its washout axis, every foot lies on the board line.
TEST(BuildingTabsTest, TabsOfATwistedPanelStandOnTheFlatBoard)
{
    TabbedWing wing("airfoil-shapes/naca0012.dat", -4.0 * kDegree);
    CPannello& panel = wing.Panel();
    panel.m_BT_FRONT_APPLY_EASYSNAP = panel.m_BT_REAR_APPLY_EASYSNAP = 0;
    ASSERT_TRUE(wing.Apply());
    EXPECT_EQ(panel.m_TabsIgnoreWashout, 0);
    CCentina& tip = wing.Rib(2);
    CRibSection& s = tip.m_Section;
    ASSERT_LT(s.m_WashoutAngolo, -3.9 * kDegree);
    CTLXCurves turned;
    turned.CopyAllFrom(s.m_ListWithTabs);
    turned.RotateAll(s.m_RefPoint, s.m_WashoutAngolo);
    EXPECT_NEAR(Extents(turned).bottom, tip.m_TabFootMM, 0.02);
    // Both feet reach the line, not only the one nearer the trailing edge.
    EXPECT_NEAR(LowestAt(turned, (tip.m_FrontTabStartX + tip.m_FrontTabEndX) / 2.0 - 1.0), tip.m_TabFootMM, 0.3);

    // Left out on request where the washout does not change along the panel.
    panel.m_WashoutAngoloInizio = panel.m_WashoutAngoloFine;
    panel.m_BT_IGNORE_WASHOUT_IF_POSSIBLE = 1;
    ASSERT_EQ(panel.ApplyBuildingTabs(0), 1);
    EXPECT_EQ(panel.m_TabsIgnoreWashout, 1);
    EXPECT_NEAR(Extents(s.m_ListWithTabs).bottom, tip.m_TabFootMM, 0.02);
}

// The board line's height rules of each tab type and dihedral mode.
TEST(BuildingTabsTest, FootHeightsFollowTheTypeAndDihedralMode)
{
    TabbedWing wing;
    CPannello& panel = wing.Panel();
    wing.panels.ApplyBuildingTabs();
    const CTabExtremes plain = panel.m_TabExtremes[CTabExtremes::kWashoutOutline];
    const CTabExtremes sheeting = panel.m_TabExtremes[CTabExtremes::kWashoutSheetingOutline];
    struct Case
    {
        int type, dihedral, outer;
        double root, tip;
    };
    const double lowest = std::min(plain.rootBottom, plain.tipBottom);
    const Case cases[] = {
        {1, 1, 1, plain.rootBottom, plain.tipBottom},       // rear tab on the outer surface
        {1, 1, 0, sheeting.rootBottom, sheeting.tipBottom}, // on the sheeting
        {3, 1, 1, plain.rootTop, plain.tipTop},
        {2, 2, 1, lowest - 5.0, lowest - 5.0},
        {2, 3, 1, plain.rootBottom - 5.0, plain.tipBottom - 5.0},
        {2, 1, 1, plain.rootBottom - 5.0, plain.tipBottom - 5.0},
        {2, 0, 1, wing.panels.m_TabHeights[0].extreme - 5.0, wing.panels.m_TabHeights[0].extreme - 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.dihedral);
        panel.m_BTTipo = c.type;
        panel.m_BTTipoDiedro = c.dihedral;
        panel.m_BT_APPOGGIA_SU_SUP_ESTERNA = c.outer;
        panel.ComputeTabHeights();
        EXPECT_NEAR(panel.m_TabFootRoot, c.root, 1e-9);
        EXPECT_NEAR(panel.m_TabFootTip, c.tip, 1e-9);
        EXPECT_TRUE(std::isfinite(panel.m_TabPlaneAngle));
    }
    EXPECT_NEAR(wing.panels.m_TabHeights[0].extreme, std::min(plain.lowestBottom, 0.0), 1e-9);
    EXPECT_NEAR(wing.panels.m_TabHeights[1].extreme, plain.highestTop, 1e-9);
    EXPECT_NEAR(wing.panels.m_TabHeights[0].first, plain.rootBottom, 1e-9);
    EXPECT_NEAR(wing.panels.m_TabHeights[0].last, plain.tipBottom, 1e-9);

    // The slope step: a line from root to tip, turned into the board frame.
    panel.m_BTTipo = 1;
    panel.m_TabExtremes[CTabExtremes::kWashoutOutline].tipBottom = plain.rootBottom - 10.0;
    panel.ComputeTabHeights();
    const double span = wing.Rib(2).GetStationMM(false) - wing.Rib(0).GetStationMM(false);
    EXPECT_NEAR(panel.m_TabPlaneAngle, std::atan2(10.0, span), 1e-12);
    EXPECT_NEAR(panel.m_TabFootBoardTip, std::cos(panel.m_TabPlaneAngle) * panel.m_TabFootTip, 1e-12);

    // The sag: the lowest rib's distance below the straight root-to-tip line.
    EXPECT_DOUBLE_EQ(panel.GetRibSagMM(0, -5.0, -5.0, -9.0), 0.0);
    EXPECT_DOUBLE_EQ(panel.GetRibSagMM(3, -5.0, -5.0, -9.0), 0.0);
    EXPECT_DOUBLE_EQ(panel.GetRibSagMM(-1, -5.0, -5.0, -9.0), 0.0);
    EXPECT_NEAR(panel.GetRibSagMM(1, -4.0, -6.0, -9.0), 4.0, 0.02);
}

// Which ribs take tabs, and their settings at their stations.
TEST(BuildingTabsTest, RibsTakeThePanelSettingsAtTheirStations)
{
    TabbedWing wing;
    CPannello& panel = wing.Panel();
    panel.m_BTFrontSizeMM[0] = 10.0;
    panel.m_BTFrontSizeMM[1] = 20.0;
    panel.m_BTRearOffsetMM[0] = 4.0;
    panel.m_BTRearOffsetMM[1] = 8.0;
    panel.m_BTFrontEasysnapPerc = 0.3;
    panel.m_BT_APPLICA_A_VERT_ANGLED_RIBS = 0;
    panel.m_BT_APPLICA_AD_HALF_RIBS = 1;
    CRibSection& tilted = wing.Rib(0).m_Section;
    tilted.m_AngleVertApplicato = 0.002;
    CRibSection& half = wing.Rib(2).m_Section;
    half.m_HALF_RIB = 1;
    half.m_RibLengthMM = 9.0;
    ASSERT_EQ(panel.PrepareBuildingTabRibs(), 1);
    EXPECT_EQ(wing.Rib(0).m_BT_APPLY_TO_THIS_RIB, 0);
    CCentina& middle = wing.Rib(1);
    EXPECT_EQ(middle.m_BT_APPLY_TO_THIS_RIB, 1);
    EXPECT_NEAR(middle.m_BTFrontSizeMM, 10.0 + 10.0 * middle.m_SectionStationMM / 400.0, 1e-9);
    EXPECT_NEAR(middle.m_BTRearOffsetMM, 4.0 + 4.0 * middle.m_SectionStationMM / 400.0, 1e-9);
    EXPECT_DOUBLE_EQ(middle.m_BTFrontEasysnapPerc, 0.3);
    EXPECT_EQ(wing.Rib(2).m_BT_APPLY_TO_THIS_RIB, 1);
    EXPECT_EQ(wing.Rib(2).m_BT_APPLY_FRONT_TO_THIS_RIB, 1);
    EXPECT_EQ(wing.Rib(2).m_BT_APPLY_REAR_TO_THIS_RIB, 0);
    // 35 % of the chord is too short for a rear tab too.
    half.m_RibLengthMM = 0.35 * half.m_ChordMM;
    panel.PrepareBuildingTabRibs();
    EXPECT_EQ(wing.Rib(2).m_BT_APPLY_REAR_TO_THIS_RIB, 0);
    panel.m_BT_APPLICA_A_VERT_ANGLED_RIBS = 1;
    panel.m_BT_APPLICA_AD_HALF_RIBS = 0;
    panel.PrepareBuildingTabRibs();
    EXPECT_EQ(wing.Rib(0).m_BT_APPLY_TO_THIS_RIB, 1);
    EXPECT_EQ(wing.Rib(2).m_BT_APPLY_TO_THIS_RIB, 0);
    // A rib without tabs keeps its pieces.
    ASSERT_EQ(wing.Rib(2).BuildBuildingTabs(), 1);
    EXPECT_NEAR(Area(wing.Rib(2).m_Section.m_ListWithTabs), Area(wing.Rib(2).m_Section.m_ListWithHoles), 1e-6);
}

// Ranges of 2 mm or less make no tab; a rib left without any tab keeps its
// pieces and reports it; a tab apart from the rib is dropped.
TEST(BuildingTabsTest, UnusableRangesAndLooseTabsAreLeftOut)
{
    TabbedWing wing;
    CCentina& rib = wing.Rib(1);
    ASSERT_TRUE(wing.Apply());
    rib.m_BTFrontSizeMM = 2.0;
    rib.m_BTRearOffsetType = 0;
    rib.m_BTRearOffsetMM = 10.0;
    rib.m_BTRearSizeMM = 15.0;
    ASSERT_EQ(rib.BuildBuildingTabs(), 1);
    EXPECT_EQ(rib.m_FrontTabMade, 0);
    EXPECT_EQ(rib.m_RearTabMade, 1);
    EXPECT_NEAR(rib.m_RearTabStartX, 175.0, 1e-9);
    EXPECT_NEAR(rib.m_RearTabEndX, 190.0, 1e-9);

    rib.m_BTRearSizeMM = 1.0;
    EXPECT_EQ(rib.BuildBuildingTabs(), 0);
    EXPECT_EQ(rib.m_Section.m_ListWithTabs.GetCount(), rib.m_Section.m_ListWithHoles.GetCount());
    EXPECT_NEAR(Area(rib.m_Section.m_ListWithTabs), Area(rib.m_Section.m_ListWithHoles), 1e-6);
    EXPECT_FALSE(wing.panels.ApplyBuildingTabs());

    CTLXCurves loose;
    AddBox(loose, 50.0, -80.0, 60.0, -70.0);
    ASSERT_EQ(rib.MergeTabsIntoOutline(loose), 1);
    EXPECT_EQ(rib.m_Section.m_ListWithTabs.GetCount(), rib.m_Section.m_ListWithHoles.GetCount());
    EXPECT_NEAR(Area(rib.m_Section.m_ListWithTabs), Area(rib.m_Section.m_ListWithHoles), 0.05);

    CCentina orphan;
    EXPECT_EQ(orphan.BuildBuildingTabs(), 0);
}

// Ribs of a sample of the real files: two tabs each, joined to the rib,
// the feet on the board line, nothing that is not finite.
TEST(BuildingTabsTest, RibsOfRealAirfoilsGetTabsOnTheBoardLine)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(DataFile("airfoils")))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    int checked = 0;
    for (size_t i = 0; i < files.size(); i += 150) {
        const std::string file = "airfoils/" + files[i];
        SCOPED_TRACE(file);
        CProfilo airfoil;
        if (!ImportAirfoil(DataFile(file), airfoil))
            continue;
        TabbedWing wing(file.c_str());
        if (testing::Test::HasFailure())
            return;
        wing.Panel().m_BT_FRONT_APPLY_EASYSNAP = 0;
        EXPECT_TRUE(wing.Apply());
        for (int r = 0; r < wing.Panel().m_Centine.GetSize(); ++r) {
            CCentina& rib = wing.Rib(r);
            CRibSection& s = rib.m_Section;
            EXPECT_EQ(rib.m_FrontTabMade + rib.m_RearTabMade, 2) << r;
            EXPECT_EQ(s.m_ListWithTabs.GetCount(), s.m_ListWithHoles.GetCount()) << r;
            EXPECT_GT(Area(s.m_ListWithTabs), Area(s.m_ListWithHoles)) << r;
            EXPECT_TRUE(std::isfinite(Area(s.m_ListWithTabs))) << r;
            EXPECT_NEAR(Extents(s.m_ListWithTabs).bottom, rib.m_TabFootMM, 0.02) << r;
        }
        ++checked;
    }
    EXPECT_GE(checked, 10);
}
