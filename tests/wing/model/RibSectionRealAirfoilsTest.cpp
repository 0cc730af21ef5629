// Real airfoil files as 200 mm ribs with the standard cuts and holes. CI
// takes a sample of the files; VELMORA_RIB_SWEEP_ALL=1 runs every one and
// prints each failure's reason.
#include "wing/model/RibFixture.h"

#include "core/ProgramOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace ribfixture;

// With more than 2000 files, a step of 40 still tries at least 51 of them.
constexpr int kSampleStep = 40;
// Area difference put down to rounding in the region operations, not to a lost piece.
constexpr double kAreaSlack = 0.05;

bool Finite(const CBoundingBox& box)
{
    return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) &&
           std::isfinite(box.bottom);
}

bool Finite(const CTLXCurves& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CBoundingBox box;
        list.GetItem(i)->GetExtents(box);
        // Comparisons with NaN are false, so a box found by comparing could miss a bad vertex; the
        // area is tested as well.
        if (!Finite(box) || !std::isfinite(list.GetItem(i)->GetArea()))
            return false;
    }
    return true;
}

// Empty when the stage is its previous stage less its overlap with the cuts
// and less only the pieces the stage leaves out, else why not: a list
// stage leaves out pieces under the least area, an outline stage all but
// its largest piece.
std::string CheckStageLoss(const CTLXCurves& previous, const CTLXCurves& cuts, const CTLXCurves& stage,
                           int index, double largestLost)
{
    // For example, a previous area of 2000 with 300 under the cuts and a stage of 1690 gives a
    // loss of 10, which the steps below must explain. A negative loss means the stage gained
    // material.
    const double loss = Area(previous) - OverlapArea(previous, cuts) - Area(stage);
    if (loss < -kAreaSlack)
        return "stage " + std::to_string(index) + " has more than its previous stage less the cuts";
    if (loss <= kAreaSlack)
        return {};
    // Redo the cut independently and take the stage away from it: what remains is what the stage
    // left out. Each remnant is judged alone, so several small ones may pass although their sum
    // exceeds the limit.
    CTLXCurves cut, lost;
    cut.AddListDifference(previous, cuts);
    lost.AddListDifference(cut, stage);
    for (int i = 0; i < lost.GetCount(); ++i) {
        if (Area(*lost.GetItem(i)) > largestLost)
            return "stage " + std::to_string(index) + " lost more than its overlap with the cuts";
    }
    return {};
}

std::string CheckListStage(CTLXCurves& previous, const CTLXCurves& cuts, CTLXCurves& stage, int index)
{
    return CheckStageLoss(previous, cuts, stage, index, g_WingOptions.m_AreaMinimaDopoClipMMQ);
}

std::string CheckOutlineStage(CTLXCurve& previous, const CTLXCurves& cuts, CTLXCurve& stage, int index)
{
    // The lists let an outline stage share the list check. They borrow curves that belong to the
    // section and are read again by later checks. The limit is the stage's own area, since a lost
    // piece larger than the kept one would show that the largest was not kept.
    CTLXCurves from(1), to(1);
    from.AddCurve(&previous, false);
    to.AddCurve(&stage, false);
    return CheckStageLoss(from, cuts, to, index, Area(stage));
}

// Empty when every hole lies in one piece and keeps its web from that
// piece's boundary, from the other holes and, in x, from the blocked spans.
std::string CheckHoleWebs(CTLXCurves& holes, CTLXCurves& pieces, const CPointArray& blocked, double clearance)
{
    // Rings are taken once per hole, since each hole is compared with the pieces and with the
    // other holes.
    std::vector<std::vector<CPointArray>> rings;
    for (int i = 0; i < holes.GetCount(); ++i)
        rings.push_back(Rings(*holes.GetItem(i)));
    for (int i = 0; i < holes.GetCount(); ++i) {
        int inPiece = 0;
        for (int k = 0; k < pieces.GetCount(); ++k) {
            CTLXCurve& piece = *pieces.GetItem(k);
            // One vertex decides which piece holds the hole; the distance test that follows rules
            // out a hole that starts inside and comes too near the boundary. The hole needs at
            // least one ring with a point.
            if (!piece.IsInsideRegion(*rings[i][0].GetAt(0)))
                continue;
            ++inPiece;
            if (RingsDistance(rings[i], Rings(piece)) < clearance)
                return "a hole is closer than its web to the outline";
        }
        // Zero means the hole lies outside the material, two or more that pieces overlap.
        if (inPiece != 1)
            return "a hole is not inside one piece";
        for (int k = i + 1; k < holes.GetCount(); ++k) {
            if (RingsDistance(rings[i], rings[k]) < clearance)
                return "two holes are closer than a web";
        }
        CBoundingBox box;
        holes.GetItem(i)->GetExtents(box);
        for (int k = 0; k < blocked.GetSize(); ++k) {
            // A span holds its start in x and its end in y, both along the chord. For a span from
            // 60 to 66 and a clearance of 3, a hole must end by 57 or begin at 69 or later.
            const CPoint2D& span = *blocked.GetAt(k);
            if (box.right > span.x - clearance && box.left < span.y + clearance)
                return "a hole is closer than a web to a crossing";
        }
    }
    return {};
}

// Empty when the rib holds the invariants, else why not.
std::string CheckRib(const CProfilo& airfoil)
{
    FakePanel panel;
    CRibSection section;
    section.SetPanel(&panel);
    if (!section.LoadAirfoil(airfoil, kChord, 0.0))
        return "the section does not load";
    if (!section.BuildSurfaceCurves() || !section.BuildOutline())
        return "no outline region";
    const double outline = Area(section.m_Outline);
    if (!std::isfinite(outline) || outline <= 0.0)
        return "outline area not positive";
    CAlleggSettings holes;
    SetStandardHoles(holes);
    if (!CutStandardRib(section, holes))
        return "a stage failed";
    CRibStageSet& set = section.m_Plain;
    // Kept in cascade order: the position is the stage number in the message, and the hole check
    // below reads 6 (after the decks) and 7 (with holes).
    const double areas[] = {Area(set.m_AirfoilOutline), Area(set.m_OutlineAfterSheetings), Area(set.m_OutlineAfterLE),
                            Area(set.m_OutlineAfterTE), Area(set.m_ListAfterSpars), Area(set.m_ListAfterSlots),
                            Area(set.m_ListAfterDecks), Area(section.m_ListWithHoles)};
    for (size_t i = 0; i < std::size(areas); ++i) {
        // The test looks for the text NaN in the reason, so these messages must keep it.
        if (!std::isfinite(areas[i]))
            return "NaN area at stage " + std::to_string(i);
    }
    if (!Finite(set.m_ListAfterDecks) || !Finite(section.m_ListWithHoles))
        return "NaN piece";
    // The six checks all run while the list is built; the loop then returns the first failure in
    // stage order, the one nearest the cause.
    for (const std::string& reason :
         {CheckOutlineStage(set.m_AirfoilOutline, section.m_SheetingCuts, set.m_OutlineAfterSheetings, 1),
          CheckOutlineStage(set.m_OutlineAfterSheetings, section.m_LECuts, set.m_OutlineAfterLE, 2),
          CheckOutlineStage(set.m_OutlineAfterLE, section.m_TECuts, set.m_OutlineAfterTE, 3),
          [&] {
              // The spar stage turns one outline into a list, so its predecessor is wrapped to fit
              // the list check.
              CTLXCurves single(1);
              single.AddCurve(&set.m_OutlineAfterTE, false);
              return CheckListStage(single, section.m_SparCuts, set.m_ListAfterSpars, 4);
          }(),
          CheckListStage(set.m_ListAfterSpars, section.m_SlotCuts, set.m_ListAfterSlots, 5),
          CheckListStage(set.m_ListAfterSlots, section.m_DeckCuts, set.m_ListAfterDecks, 6)}) {
        if (!reason.empty())
            return reason;
    }
    double holeArea = 0.0;
    CTLXCurves cut;
    for (int i = 0; i < holes.m_Shapes.GetSize(); ++i) {
        CAlleggShape& shape = *holes.m_Shapes.GetAt(i);
        if (shape.m_IsCuttable != 1)
            continue;
        for (int j = 0; j < shape.m_HoleRegions.GetCount(); ++j) {
            CTLXCurve& hole = *shape.m_HoleRegions.GetItem(j);
            // Holes under the least area are left out of the expected loss. The size is taken
            // without sign, so a region's orientation cannot make a large hole look small.
            if (std::fabs(hole.GetArea()) < g_WingOptions.m_AreaMinimaSingoloAlleggAutoMMQ)
                continue;
            holeArea += Area(hole);
            cut.AddCopy(hole, nullptr, CTLXCurves::kKeepLayer);
        }
    }
    // The slack grows with the rib: at 3000 square millimetres it is 0.05 + 0.3 = 0.35.
    if (std::fabs(areas[7] - (areas[6] - holeArea)) > kAreaSlack + 1e-4 * areas[6])
        return "holes did not cut their area";
    return CheckHoleWebs(cut, set.m_ListAfterDecks, holes.m_MergedSpans,
                         holes.m_ThicknessMM - g_WingOptions.m_TollMM);
}

TEST(RibSectionRealAirfoils, RibsOfTheRealFilesHoldTheirInvariants)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(DataFile("airfoils"))) {
        if (entry.path().extension() == ".dat")
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the sample the same on each run over the same
    // files.
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 2000u);
    const bool all = std::getenv("VELMORA_RIB_SWEEP_ALL") != nullptr;
    int imported = 0;
    int failed = 0;
    for (size_t i = 0; i < files.size(); i += all ? 1 : kSampleStep) {
        CProfilo airfoil;
        // A file that does not import counts neither as tried nor as failed.
        if (!ImportAirfoil(files[i].string(), airfoil))
            continue;
        ++imported;
        const std::string reason = CheckRib(airfoil);
        // A NaN fails the test at once, whereas other reasons fall under the 1 % allowance below.
        EXPECT_EQ(reason.find("NaN"), std::string::npos) << files[i].filename();
        if (!reason.empty()) {
            ++failed;
            std::printf("%s: %s\n", files[i].filename().c_str(), reason.c_str());
        }
    }
    std::printf("%d of %d imported files failed\n", failed, imported);
    // In whole numbers, fewer than 100 imported files allow no failure, and 250 allow two.
    EXPECT_LE(failed * 100, imported) << "at most 1 % may fail";
}

} // namespace
