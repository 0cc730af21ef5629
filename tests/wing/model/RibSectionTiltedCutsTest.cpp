// The element cuts of a rib tilted out of the vertical, on panels of real
// airfoils: each kind's pieces at the ribs around it pierced by its plane,
// and the tilted stages cut one from the other.
#include "wing/model/ElementSpan.h"
#include "wing/model/Pannelli.h"

#include "core/ProgramOptions.h"

#include "RibFixture.h"
#include "TiltedWing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace ribfixture;

namespace {

// Every rib of the list gets the same piece, keyed by the panel and itself.
void AddAtEveryRib(const CPannello& panel, const CCentine& ribs, CTLXCurves& pieces, double x0, double y0,
                   double x1, double y1)
{
    for (int i = 0; i < ribs.GetSize(); ++i) {
        CTLXCurve& box = *pieces.AddNew();
        MakeBox(box, x0, y0, x1, y1);
        CElementSpan::SetEntityOwnerToRib(box, panel.GetId(), ribs.GetAt(i)->GetId());
    }
}

void AddLineAtEveryRib(const CPannello& panel, const CCentine& ribs, CTLXCurves& pieces, CPoint2D from, CPoint2D to)
{
    for (int i = 0; i < ribs.GetSize(); ++i) {
        CTLXCurve& line = *pieces.AddNew();
        line.BeginPolyline(from.x, from.y);
        line.AppendVertex(to.x, to.y);
        CElementSpan::SetEntityOwnerToRib(line, panel.GetId(), ribs.GetAt(i)->GetId());
    }
}

CBoundingBox Extents(CTLXCurve& curve)
{
    CBoundingBox box;
    curve.GetExtents(box);
    return box;
}

// A tilted wing whose ribs, working ribs too, carry the standard cuts and
// have run the plain sheeting stage, the tilted rib its whole plain cascade.
struct SheetedTiltedWing : TiltedWing
{
    SheetedTiltedWing(const char* airfoil, double tilt) : TiltedWing(airfoil, tilt) {}

    void BuildSheeted()
    {
        Build();
        for (CCentine* ribs : {&Panel().m_Centine, &Panel().m_CentineAux}) {
            for (int i = 0; i < ribs->GetSize(); ++i) {
                CRibSection& s = ribs->GetAt(i)->m_Section;
                ASSERT_TRUE(AddStandardCuts(s));
                ASSERT_EQ(s.FillAirfoilStage(), 1);
                ASSERT_EQ(s.CutStage(CRibSection::kStageSheetings), 1);
            }
        }
        for (int stage = CRibSection::kStageLeadingEdges; stage <= CRibSection::kStageDecks; ++stage)
            ASSERT_EQ(Section().CutStage(stage), 1);
    }

    CRibSection::TiltedGather Nothing()
    {
        return [](CTLXCurves&) { return 1; };
    }
};

} // namespace

// Without sheeting pieces at the bracketing ribs the sheeted stage is the
// plane cut through their sheeted outlines: on a straight panel of one
// airfoil that is the rib's own sheeted outline stretched in height by
// 1 / cos a, the bands as deep as the rib's over 1 / cos a.
TEST(RibSectionTiltedCutsTest, TheSheetedStageIsThePlaneThroughTheSheetedOutlines)
{
    const char* const airfoils[] = {"airfoil-shapes/naca2412.dat", "airfoils/2032c.dat", "airfoils/AV-1.7-8.dat"};
    for (const char* airfoil : airfoils) {
        for (double tilt : {0.2, -0.35}) {
            SCOPED_TRACE(testing::Message() << airfoil << " tilt " << tilt);
            SheetedTiltedWing wing(airfoil, tilt);
            wing.BuildSheeted();
            CRibSection& section = wing.Section();
            ASSERT_EQ(section.m_TiltedSet, 1);
            bool gathered = false;
            ASSERT_EQ(section.CutSheetings(wing.Panel(),
                                           [&](CTLXCurves&) {
                                               gathered = true;
                                               return 1;
                                           }),
                      1);
            EXPECT_FALSE(gathered);
            EXPECT_EQ(section.m_TiltedSet, 1);
            CTLXCurve& sheeted = section.m_Tilted.m_OutlineAfterSheetings;
            ASSERT_EQ(sheeted.GetKind(), CTLXCurve::kRegion);
            EXPECT_EQ(sheeted.GetFillColor(), CRibSection::kFillColor);
            const double grow = 1.0 / std::cos(tilt);
            const double plain = Area(section.m_SheetingCutOutline);
            EXPECT_NEAR(Area(sheeted), plain * grow, 0.005 * plain);
            for (double x : {20.0, 35.0, 60.0, 120.0}) {
                SCOPED_TRACE(x);
                double top = 0, bottom = 0, sheetTop = 0, sheetBottom = 0;
                double tiltTop = 0, tiltBottom = 0, tiltSheetTop = 0, tiltSheetBottom = 0;
                ASSERT_TRUE(Heights(section.m_Outline, x, top, bottom));
                ASSERT_TRUE(Heights(section.m_SheetingCutOutline, x, sheetTop, sheetBottom));
                ASSERT_TRUE(Heights(section.m_Tilted.m_AirfoilOutline, x, tiltTop, tiltBottom));
                ASSERT_TRUE(Heights(sheeted, x, tiltSheetTop, tiltSheetBottom));
                // Each outline's spans are rebuilt to the drawing tolerance.
                const double tol = 2.5 * g_WingOptions.m_TollMM;
                EXPECT_NEAR(tiltTop - tiltSheetTop, (top - sheetTop) * grow, tol);
                EXPECT_NEAR(tiltSheetBottom - tiltBottom, (sheetBottom - bottom) * grow, tol);
                EXPECT_NEAR(tiltSheetTop - tiltSheetBottom, (sheetTop - sheetBottom) * grow, tol);
            }
        }
    }
}

// A half rib's sheeted stage stops at its length too.
TEST(RibSectionTiltedCutsTest, AHalfRibsSheetedStageStopsAtItsLength)
{
    SheetedTiltedWing wing("airfoils/2032c.dat", 0.25);
    wing.Section().m_HALF_RIB = 1;
    wing.Section().m_ModoHalfRib = 2;
    wing.Section().m_HalfRibLenMM = 80.0;
    wing.BuildSheeted();
    CRibSection& section = wing.Section();
    ASSERT_EQ(section.CutSheetings(wing.Panel(), wing.Nothing()), 1);
    const CBoundingBox box = Extents(section.m_Tilted.m_OutlineAfterSheetings);
    EXPECT_NEAR(box.right, 80.0, 0.1);
    EXPECT_NEAR(box.left, Extents(section.m_SheetingCutOutline).left, 0.1) << "the bands take the nose";
}

// Sheeting pieces on both bracketing ribs and a sharp corner (the bands'
// ends) make the stage subtract what the sheetings gather instead.
TEST(RibSectionTiltedCutsTest, SharpSheetedCornersCutTheGatheredSheetings)
{
    SheetedTiltedWing wing("airfoil-shapes/naca2412.dat", 0.2);
    wing.BuildSheeted();
    CRibSection& section = wing.Section();
    const CCentine& aux = wing.Panel().m_CentineAux;
    for (int r : {section.m_TiltRange[2], section.m_TiltRange[3]})
        AddBox(aux.GetAt(r)->m_Section.m_SheetingPieces, 0.0, 0.0, 70.0, 2.0);
    ASSERT_TRUE(aux.GetAt(section.m_TiltRange[2])->m_Section.m_SheetingCutOutline.HasSharpCorner());
    CTLXCurves cuts;
    AddBox(cuts, 20.0, 0.0, 40.0, 50.0);
    ASSERT_EQ(section.CutSheetings(wing.Panel(),
                                   [&](CTLXCurves& target) {
                                       target.CopyAllFrom(cuts);
                                       return 1;
                                   }),
              1);
    CTLXCurve& tilted = section.m_Tilted.m_AirfoilOutline;
    EXPECT_NEAR(Area(section.m_Tilted.m_OutlineAfterSheetings), Area(tilted) - OverlapArea(tilted, cuts), 0.05);
    // A gather that cannot work fails the stage.
    EXPECT_EQ(section.CutSheetings(wing.Panel(), [](CTLXCurves&) { return 0; }), 0);
    EXPECT_EQ(section.m_TiltedSet, 0);
}

// The whole tilted cascade from element pieces kept per rib: each stage is
// the one before less what its gather pierced, the spars split the rib into
// three pieces, and the accessors then hand out the tilted lists.
TEST(RibSectionTiltedCutsTest, EachTiltedStageIsThePreviousLessItsPiercedPieces)
{
    const double tilt = -0.3;
    const double grow = 1.0 / std::cos(tilt);
    SheetedTiltedWing wing("airfoils/2032c.dat", tilt);
    wing.BuildSheeted();
    CPannello& panel = wing.Panel();
    CRibSection& s = wing.Section();
    ASSERT_EQ(s.CutSheetings(panel, wing.Nothing()), 1);

    CTLXCurves le, te, spars, slots, deck, none;
    AddAtEveryRib(panel, panel.m_CentineAux, le, -1.0, -100.0, 3.0, 100.0);
    AddAtEveryRib(panel, panel.m_CentineAux, te, 192.0, -100.0, 210.0, 100.0);
    for (double x : kSpars)
        AddAtEveryRib(panel, panel.m_CentineAux, spars, x - 3.0, -60.0, x + 3.0, 60.0);
    AddAtEveryRib(panel, panel.m_Centine, slots, 160.0, -100.0, 162.0, 100.0);
    double top = 0.0, bottom = 0.0;
    ASSERT_TRUE(Heights(s.m_Outline, 90.0, top, bottom));
    AddAtEveryRib(panel, panel.m_Centine, deck, 85.0, -100.0, 95.0, bottom + 2.0);

    // The pieces hold one element per run of a piece per rib.
    const auto gatherEach = [&s, &panel](const CTLXCurves& pieces, bool onRibs) -> CRibSection::TiltedGather {
        return [&s, &panel, list = &pieces, onRibs](CTLXCurves& target) {
            const int perElement = onRibs ? panel.m_Centine.GetSize() : panel.m_CentineAux.GetSize();
            int ok = 1;
            for (int first = 0; first < list->GetCount(); first += perElement) {
                CTLXCurves element;
                for (int i = first; i < first + perElement; ++i)
                    element.AddCopy(*list->GetItem(i), nullptr, CTLXCurves::kKeepLayer);
                ok = (onRibs ? s.GatherSlotSections(panel, element, target)
                             : s.GatherElementSections(panel, element, target)) &&
                     ok;
            }
            return ok;
        };
    };

    // What is gathered: the pieces in the plane, heights stretched.
    CTLXCurves gatheredSpars;
    ASSERT_EQ(gatherEach(spars, false)(gatheredSpars), 1);
    ASSERT_EQ(gatheredSpars.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CBoundingBox box = Extents(*gatheredSpars.GetItem(i));
        EXPECT_NEAR(box.left, kSpars[i] - 3.0, 1e-6);
        EXPECT_NEAR(box.right, kSpars[i] + 3.0, 1e-6);
        EXPECT_NEAR(box.top, 60.0 * grow, 1e-6);
        EXPECT_NEAR(box.bottom, -60.0 * grow, 1e-6);
    }

    CRibStageSet& t = s.m_Tilted;
    const double sheeted = Area(t.m_OutlineAfterSheetings);
    CTLXCurves gathered;
    ASSERT_EQ(gatherEach(le, false)(gathered), 1);
    const double leCut = OverlapArea(t.m_OutlineAfterSheetings, gathered);
    ASSERT_GT(leCut, 1.0);
    ASSERT_EQ(s.CutLeadingEdges(gatherEach(le, false)), 1);
    EXPECT_NEAR(Area(t.m_OutlineAfterLE), sheeted - leCut, 0.05);

    gathered.RemoveAll();
    ASSERT_EQ(gatherEach(te, false)(gathered), 1);
    const double afterLE = Area(t.m_OutlineAfterLE);
    const double teCut = OverlapArea(t.m_OutlineAfterLE, gathered);
    ASSERT_EQ(s.CutTrailingEdges(gatherEach(te, false)), 1);
    EXPECT_NEAR(Area(t.m_OutlineAfterTE), afterLE - teCut, 0.05);

    const double afterTE = Area(t.m_OutlineAfterTE);
    const double sparCut = OverlapArea(t.m_OutlineAfterTE, gatheredSpars);
    ASSERT_EQ(s.CutSpars(gatherEach(spars, false)), 1);
    EXPECT_EQ(t.m_ListAfterSpars.GetCount(), 3);
    EXPECT_NEAR(Area(t.m_ListAfterSpars), afterTE - sparCut, 0.05);

    gathered.RemoveAll();
    ASSERT_EQ(gatherEach(slots, true)(gathered), 1);
    ASSERT_EQ(gathered.GetCount(), 1);
    const double slotCut = OverlapArea(t.m_ListAfterSpars, gathered);
    ASSERT_EQ(s.CutSlots(gatherEach(slots, true)), 1);
    EXPECT_NEAR(Area(t.m_ListAfterSlots), Area(t.m_ListAfterSpars) - slotCut, 0.05);

    CTLXCurves deckCuts;
    ASSERT_EQ(s.GatherDeckSections(panel, 2, deck, none, deckCuts), 1);
    ASSERT_EQ(deckCuts.GetCount(), 1);
    const double deckCut = OverlapArea(t.m_ListAfterSlots, deckCuts);
    ASSERT_GT(deckCut, 1.0);
    ASSERT_EQ(s.CutDecks([&](CTLXCurves& target) { return s.GatherDeckSections(panel, 2, deck, none, target); }), 1);
    EXPECT_NEAR(Area(t.m_ListAfterDecks), Area(t.m_ListAfterSlots) - deckCut, 0.05);
    for (int i = 0; i < t.m_ListAfterDecks.GetCount(); ++i)
        EXPECT_EQ(t.m_ListAfterDecks.GetItem(i)->GetFillColor(), CRibSection::kFillColor);

    ASSERT_EQ(s.m_TiltedSet, 1);
    EXPECT_EQ(&s.GetCurveListByKind(CRibSection::kStageDecks), &t.m_ListAfterDecks);
    EXPECT_EQ(&s.GetOutlineByKind(CRibSection::kStageTrailingEdges), &t.m_OutlineAfterTE);
}

// A copy of a prepared tilted rib cuts in the same plane: the plane goes
// with the brackets.
TEST(RibSectionTiltedCutsTest, ACopiedTiltedRibGathersInTheSamePlane)
{
    SheetedTiltedWing wing("airfoil-shapes/naca2412.dat", 0.3);
    wing.BuildSheeted();
    CPannello& panel = wing.Panel();
    CTLXCurves spar;
    AddAtEveryRib(panel, panel.m_CentineAux, spar, 60.0, -60.0, 66.0, 60.0);
    CRibSection copy;
    copy.CopyFrom(wing.Section());
    CTLXCurves original, copied;
    ASSERT_EQ(wing.Section().GatherElementSections(panel, spar, original), 1);
    ASSERT_EQ(copy.GatherElementSections(panel, spar, copied), 1);
    ASSERT_EQ(original.GetCount(), 1);
    ASSERT_EQ(copied.GetCount(), 1);
    const CBoundingBox a = Extents(*original.GetItem(0));
    const CBoundingBox b = Extents(*copied.GetItem(0));
    EXPECT_DOUBLE_EQ(a.left, b.left);
    EXPECT_DOUBLE_EQ(a.right, b.right);
    EXPECT_DOUBLE_EQ(a.top, b.top);
    EXPECT_DOUBLE_EQ(a.bottom, b.bottom);
    EXPECT_NEAR(b.top, 60.0 / std::cos(0.3), 1e-6);
}

// A kind the rib is not cut by copies the previous stage whatever was
// gathered, and a stage with nothing gathered copies it too.
TEST(RibSectionTiltedCutsTest, AClearedKindOrNothingGatheredCopiesThePreviousStage)
{
    SheetedTiltedWing wing("airfoil-shapes/naca2412.dat", 0.2);
    wing.BuildSheeted();
    CRibSection& s = wing.Section();
    ASSERT_EQ(s.CutSheetings(wing.Panel(), wing.Nothing()), 1);
    ASSERT_EQ(s.CutLeadingEdges(wing.Nothing()), 1);
    EXPECT_NEAR(Area(s.m_Tilted.m_OutlineAfterLE), Area(s.m_Tilted.m_OutlineAfterSheetings), 1e-9);
    ASSERT_EQ(s.CutTrailingEdges(wing.Nothing()), 1);
    const auto spar = [](CTLXCurves& target) {
        AddBox(target, 60.0, -100.0, 66.0, 100.0);
        return 1;
    };
    s.m_AffectingTypes.m_Spars = 0;
    ASSERT_EQ(s.CutSpars(spar), 1);
    ASSERT_EQ(s.m_Tilted.m_ListAfterSpars.GetCount(), 1);
    EXPECT_NEAR(Area(s.m_Tilted.m_ListAfterSpars), Area(s.m_Tilted.m_OutlineAfterTE), 1e-9);
    s.m_AffectingTypes.m_Spars = 1;
    ASSERT_EQ(s.CutSpars(spar), 1);
    EXPECT_EQ(s.m_Tilted.m_ListAfterSpars.GetCount(), 2) << "a second pass starts from an empty list";
    s.m_AffectingTypes.m_Sheetings = 0;
    ASSERT_EQ(s.CutSheetings(wing.Panel(), wing.Nothing()), 1);
    EXPECT_NEAR(Area(s.m_Tilted.m_OutlineAfterSheetings), Area(s.m_Tilted.m_AirfoilOutline), 1e-9);
}

// A tilted stage that fails (a gather that cannot work, or no plane
// brackets) clears the ready flag, and the rib's accessors fall back on the
// plain cascade, which the plain stages filled although the rib is tilted.
TEST(RibSectionTiltedCutsTest, AFailedTiltedStageFallsBackOnThePlainCascade)
{
    SheetedTiltedWing wing("airfoil-shapes/naca2412.dat", 0.2);
    wing.BuildSheeted();
    CRibSection& s = wing.Section();
    ASSERT_EQ(s.m_TiltedSet, 1);
    EXPECT_GT(s.m_Plain.m_ListAfterDecks.GetCount(), 0);
    EXPECT_EQ(s.m_Plain.m_OutlineAfterLE.GetKind(), CTLXCurve::kRegion);
    ASSERT_EQ(s.CutSheetings(wing.Panel(), wing.Nothing()), 1);
    EXPECT_EQ(s.CutLeadingEdges([](CTLXCurves&) { return 0; }), 0);
    EXPECT_EQ(s.m_TiltedSet, 0);
    EXPECT_EQ(&s.GetCurveListByKind(CRibSection::kStageDecks), &s.m_Plain.m_ListAfterDecks);
    EXPECT_EQ(&s.GetOutlineByKind(CRibSection::kStageLeadingEdges), &s.m_Plain.m_OutlineAfterLE);

    s.m_TiltRange[2] = -1;
    EXPECT_EQ(s.CutLeadingEdges(wing.Nothing()), 0);
    CTLXCurves target;
    EXPECT_EQ(s.GatherElementSections(wing.Panel(), target, target), 0);
}

// A sheeting gives up to one region a side, from its inner face and its
// clearance line at every working rib; a side missing a curve gives none.
TEST(RibSectionTiltedCutsTest, ASheetingGathersARegionPerSide)
{
    const double tilt = 0.3, grow = 1.0 / std::cos(tilt);
    SheetedTiltedWing wing("airfoil-shapes/naca2412.dat", tilt);
    wing.BuildSheeted();
    CPannello& panel = wing.Panel();
    CRibSection& s = wing.Section();
    CTLXCurves upperInner, upperClearance, lowerInner, lowerClearance, none;
    AddLineAtEveryRib(panel, panel.m_CentineAux, upperInner, {10.0, 5.0}, {60.0, 5.0});
    AddLineAtEveryRib(panel, panel.m_CentineAux, upperClearance, {60.0, 8.0}, {10.0, 8.0});
    AddLineAtEveryRib(panel, panel.m_CentineAux, lowerInner, {10.0, -5.0}, {60.0, -5.0});
    AddLineAtEveryRib(panel, panel.m_CentineAux, lowerClearance, {60.0, -8.0}, {10.0, -8.0});
    CTLXCurves regions;
    ASSERT_EQ(s.GatherSheetingSections(panel, upperInner, upperClearance, lowerInner, lowerClearance, regions), 1);
    ASSERT_EQ(regions.GetCount(), 2);
    const double tops[2] = {8.0, -5.0};
    for (int i = 0; i < 2; ++i) {
        const CBoundingBox box = Extents(*regions.GetItem(i));
        EXPECT_NEAR(box.left, 10.0, 1e-6);
        EXPECT_NEAR(box.right, 60.0, 1e-6);
        EXPECT_NEAR(box.top, tops[i] * grow, 1e-6);
        EXPECT_NEAR(box.Height(), 3.0 * grow, 1e-6);
    }
    regions.RemoveAll();
    ASSERT_EQ(s.GatherSheetingSections(panel, upperInner, upperClearance, lowerInner, none, regions), 1);
    EXPECT_EQ(regions.GetCount(), 1);
}

// Decks are not interpolated: the rib's own cuts stretched in height by
// 1 / cos a, twice as high at 60 degrees.
TEST(RibSectionTiltedCutsTest, DeckCutsAreStretchedByTheTilt)
{
    for (double tilt : {0.3, -std::numbers::pi / 3.0}) {
        SCOPED_TRACE(tilt);
        TiltedWing wing("airfoil-shapes/naca0012.dat", tilt);
        wing.Build();
        CPannello& panel = wing.Panel();
        CTLXCurves left, right, cuts;
        AddAtEveryRib(panel, panel.m_Centine, left, 85.0, -10.0, 95.0, -2.0);
        AddAtEveryRib(panel, panel.m_Centine, right, 100.0, 1.0, 110.0, 4.0);
        ASSERT_EQ(wing.Section().GatherDeckSections(panel, 2, left, right, cuts), 1);
        ASSERT_EQ(cuts.GetCount(), 2);
        const double grow = 1.0 / std::cos(tilt);
        EXPECT_NEAR(Extents(*cuts.GetItem(0)).Height(), 8.0 * grow, 1e-9);
        EXPECT_NEAR(Extents(*cuts.GetItem(1)).top, 4.0 * grow, 1e-9);
        EXPECT_EQ(cuts.GetItem(0)->GetKind(), CTLXCurve::kRegion);
    }
}

TEST(RibSectionTiltedCutsTest, AnElementAppliesWithinItsSpan)
{
    CElementSpan span;
    span.m_IndPannelloFrom = 1;
    span.m_IndCentinaFrom = 3;
    span.m_IndPannelloTo = 2;
    span.m_IndCentinaTo = 4;
    const struct {
        int panel, rib;
        bool applies;
    } cases[] = {{0, 5, false}, {1, 2, false}, {1, 3, true}, {1, 9, true},
                 {2, 0, true},  {2, 4, true},  {2, 5, false}, {3, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CRibSection::ElementAppliesToPanel(span, c.panel, c.rib), c.applies) << c.panel << "," << c.rib;
    span.m_IndPannelloTo = 1;
    EXPECT_TRUE(CRibSection::ElementAppliesToPanel(span, 1, 4));
    EXPECT_FALSE(CRibSection::ElementAppliesToPanel(span, 1, 5));
}
