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

constexpr int kSampleStep = 40;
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
        if (!Finite(box) || !std::isfinite(list.GetItem(i)->GetArea()))
            return false;
    }
    return true;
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
    const double areas[] = {Area(set.m_AirfoilOutline), Area(set.m_OutlineAfterSheetings), Area(set.m_OutlineAfterLE),
                            Area(set.m_OutlineAfterTE), Area(set.m_ListAfterSpars), Area(set.m_ListAfterSlots),
                            Area(set.m_ListAfterDecks), Area(section.m_ListWithHoles)};
    for (size_t i = 0; i < std::size(areas); ++i) {
        if (!std::isfinite(areas[i]))
            return "NaN area at stage " + std::to_string(i);
        if (i > 0 && areas[i] > areas[i - 1] + kAreaSlack)
            return "stage " + std::to_string(i) + " grew";
    }
    if (!Finite(set.m_ListAfterDecks) || !Finite(section.m_ListWithHoles))
        return "NaN piece";
    double holeArea = 0.0;
    CTLXCurves cut;
    for (int i = 0; i < holes.m_Shapes.GetSize(); ++i) {
        CAlleggShape& shape = *holes.m_Shapes.GetAt(i);
        if (shape.m_IsCuttable != 1)
            continue;
        for (int j = 0; j < shape.m_HoleRegions.GetCount(); ++j) {
            CTLXCurve& hole = *shape.m_HoleRegions.GetItem(j);
            if (std::fabs(hole.GetArea()) < g_WingOptions.m_AreaMinimaSingoloAlleggAutoMMQ)
                continue;
            holeArea += Area(hole);
            cut.AddCopy(hole, nullptr, CTLXCurves::kKeepLayer);
        }
    }
    if (std::fabs(areas[7] - (areas[6] - holeArea)) > kAreaSlack + 1e-4 * areas[6])
        return "holes did not cut their area";
    const double clearance = holes.m_ThicknessMM - g_WingOptions.m_TollMM;
    for (int i = 0; i < cut.GetCount(); ++i) {
        const std::vector<CPointArray> ring = Rings(*cut.GetItem(i));
        for (int k = 0; k < set.m_ListAfterDecks.GetCount(); ++k) {
            CTLXCurve& piece = *set.m_ListAfterDecks.GetItem(k);
            if (piece.IsInsideRegion(*ring[0].GetAt(0)) && RingsDistance(ring, Rings(piece)) < clearance)
                return "a hole is closer than its web to the outline";
        }
    }
    return {};
}

TEST(RibSectionRealAirfoils, RibsOfTheRealFilesHoldTheirInvariants)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(DataFile("airfoils"))) {
        if (entry.path().extension() == ".dat")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 2000u);
    const bool all = std::getenv("VELMORA_RIB_SWEEP_ALL") != nullptr;
    int imported = 0;
    int failed = 0;
    for (size_t i = 0; i < files.size(); i += all ? 1 : kSampleStep) {
        CProfilo airfoil;
        if (!ImportAirfoil(files[i].string(), airfoil))
            continue;
        ++imported;
        const std::string reason = CheckRib(airfoil);
        EXPECT_EQ(reason.find("NaN"), std::string::npos) << files[i].filename();
        if (!reason.empty()) {
            ++failed;
            std::printf("%s: %s\n", files[i].filename().c_str(), reason.c_str());
        }
    }
    std::printf("%d of %d imported files failed\n", failed, imported);
    EXPECT_LE(failed * 100, imported) << "at most 1 % may fail";
}

} // namespace
