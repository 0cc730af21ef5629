#pragma once

#include "wing/model/AlleggSettings.h"
#include "wing/model/ElementGeometry.h"
#include "wing/model/RibSection.h"
#include "wing/model/RibSectionPanel.h"
#include "wing/model/WingRegions.h"

#include "airfoils/Profilo.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/PointArray.h"
#include "support/DistanceToSegment.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The rib the wing model's tests, sweeps and benchmarks cut: a section at a
// 200 mm chord with the standard cut set (sheeting bands over the front
// 70 mm, a leading-edge and a trailing-edge cut, two spars notched top and
// bottom, a slot and a deck) and automatic holes.
namespace ribfixture {

class FakePanel : public IRibSectionPanel
{
public:
    double GetLengthMM() const override { return length; }
    double GetRootStationMM() const override { return rootStation; }
    int GetPanelThicknessTransition() const override { return thicknessTransition; }
    double GetDihedralAngle() const override { return dihedral; }
    bool HasProject() const override { return hasProject; }
    int GetSectionPointCount() const override { return pointCount; }
    int GetRibsInterpolationType() const override { return interpolationType; }
    double GetWashoutApplicationPerc() const override { return 0.25; }
    double GetDistanzaFraSemialiMM() const override { return 0.0; }
    bool AppliesRootVertCorrection() const override { return false; }

    double length = 1000.0;
    double rootStation = 0.0;
    int thicknessTransition = 1;
    double dihedral = 0.0;
    bool hasProject = true;
    int pointCount = 250;
    int interpolationType = 0;
};

constexpr double kChord = 200.0;
constexpr double kSheeting = 1.5;
constexpr double kSheetingEnd = 70.0;
constexpr double kWeb = 3.0;
constexpr double kSpars[2] = {50.0, 120.0};
constexpr double kSparWidth = 6.0;
constexpr double kNotch = 3.0;

inline std::string DataFile(const std::string& name)
{
    return std::string(VELMORA_TEST_DATA_DIR) + "/" + name;
}

inline bool ImportAirfoil(const std::string& path, CProfilo& airfoil)
{
    if (!airfoil.ImportDatFile(path.c_str(), false, true, {}))
        return false;
    airfoil.ComputeThicknessCamber();
    return true;
}

// An axis-aligned rectangular region from (x0, y0) to (x1, y1).
inline void MakeBox(CTLXCurve& region, double x0, double y0, double x1, double y1)
{
    CTLXCurve outline(-1);
    outline.BeginPolyline(x0, y0);
    outline.AppendVertex(x1, y0);
    outline.AppendVertex(x1, y1);
    outline.AppendVertex(x0, y1);
    outline.AppendVertex(x0, y0);
    region.MakeRegionFromCurve(outline);
}

inline void AddBox(CTLXCurves& list, double x0, double y0, double x1, double y1)
{
    MakeBox(*list.AddNew(), x0, y0, x1, y1);
}

inline double Area(const CTLXCurves& regions)
{
    double area = 0.0;
    for (int i = 0; i < regions.GetCount(); ++i) {
        CTLXCurve& region = *regions.GetItem(i);
        if (region.GetKind() == CTLXCurve::kRegion)
            area += std::fabs(region.GetArea());
    }
    return area;
}

inline double Area(CTLXCurve& region)
{
    return region.GetKind() == CTLXCurve::kRegion ? std::fabs(region.GetArea()) : 0.0;
}

// The area the regions share with the cuts; overlapping cuts (the spar
// notches of a thin rib) count once.
inline double OverlapArea(const CTLXCurves& regions, const CTLXCurves& cuts)
{
    CTLXCurves united, overlap;
    united.UnionOfList(cuts);
    overlap.IntersectionOfLists(regions, united);
    return Area(overlap);
}

inline double OverlapArea(CTLXCurve& region, const CTLXCurves& cuts)
{
    CTLXCurves single(1);
    single.AddCurve(&region, false);
    return OverlapArea(single, cuts);
}

// Top and bottom of the outline at x; false when the vertical misses it.
inline bool Heights(CTLXCurve& outline, double x, double& top, double& bottom)
{
    CPoint2D upper, lower;
    if (!CElementGeometry::IntersectVerticalTwice(outline, x, upper, lower))
        return false;
    top = upper.y;
    bottom = lower.y;
    return true;
}

// The ten cuts into the section's lists, and the crossing sections that
// block holes: spar pieces, the slot piece and the deck.
inline bool AddStandardCuts(CRibSection& section)
{
    CTLXCurves annulus;
    {
        CTLXCurves inset;
        AppendInset(section.m_Outline, kSheeting, inset);
        CTLXCurves outline(1);
        outline.AddCurve(&section.m_Outline, false);
        annulus.AddListDifference(outline, inset);
    }
    CTLXCurves boxes;
    AddBox(boxes, -1.0, 0.0, kSheetingEnd, 100.0);
    AddBox(boxes, -1.0, -100.0, kSheetingEnd, 0.0);
    section.m_SheetingCuts.IntersectionOfLists(annulus, boxes);
    AddBox(section.m_LECuts, -1.0, -100.0, 3.0, 100.0);
    AddBox(section.m_TECuts, 192.0, -100.0, 210.0, 100.0);
    for (double x : kSpars) {
        double top = 0.0, bottom = 0.0;
        if (!Heights(section.m_Outline, x, top, bottom))
            return false;
        const double x0 = x - kSparWidth / 2.0, x1 = x + kSparWidth / 2.0;
        AddBox(section.m_SparCuts, x0, top - kNotch, x1, 100.0);
        AddBox(section.m_SparCuts, x0, -100.0, x1, bottom + kNotch);
        AddBox(section.m_SparPieces, x0, bottom, x1, top);
    }
    AddBox(section.m_SlotCuts, 160.0, -100.0, 162.0, 100.0);
    AddBox(section.m_SlotPieces, 160.0, -100.0, 162.0, 100.0);
    double top = 0.0, bottom = 0.0;
    if (!Heights(section.m_Outline, 90.0, top, bottom))
        return false;
    AddBox(section.m_DeckCuts, 85.0, -100.0, 95.0, bottom + 2.0);
    return true;
}

inline void SetStandardHoles(CAlleggSettings& holes)
{
    holes.m_AUTO = 1;
    holes.m_THICKNESS_PERC = 0;
    holes.m_ThicknessMM = kWeb;
}

// Stages 0 to 7 of a section whose outline is built and whose cut lists are
// filled; 0 at the first stage that failed.
inline int CutStages(CRibSection& section, CAlleggSettings& holes)
{
    if (!section.FillAirfoilStage())
        return 0;
    for (int stage = CRibSection::kStageSheetings; stage <= CRibSection::kStageDecks; ++stage) {
        if (!section.CutStage(stage))
            return 0;
    }
    section.ApplyAutomaticHoles(holes);
    return section.ApplyRibHoles(holes);
}

inline int CutStandardRib(CRibSection& section, CAlleggSettings& holes)
{
    return AddStandardCuts(section) ? CutStages(section, holes) : 0;
}

// The cut lists and crossing sections of one section given to another.
inline void CopyCuts(const CRibSection& from, CRibSection& to)
{
    to.m_SheetingCuts.CopyAllFrom(from.m_SheetingCuts);
    to.m_LECuts.CopyAllFrom(from.m_LECuts);
    to.m_TECuts.CopyAllFrom(from.m_TECuts);
    to.m_SparCuts.CopyAllFrom(from.m_SparCuts);
    to.m_SparPieces.CopyAllFrom(from.m_SparPieces);
    to.m_SlotCuts.CopyAllFrom(from.m_SlotCuts);
    to.m_SlotPieces.CopyAllFrom(from.m_SlotPieces);
    to.m_DeckCuts.CopyAllFrom(from.m_DeckCuts);
}

// The outline and holes of a region as flat point rings.
inline std::vector<CPointArray> Rings(CTLXCurve& region)
{
    std::vector<CPointArray> rings;
    const auto addRing = [&](CTLXCurve& boundary) {
        boundary.FlattenArcSpans(0.001);
        CPointArray points;
        boundary.GetVertexArray(points);
        rings.push_back(points);
    };
    CTLXCurve outline(-1);
    region.CopyAsPolyline(outline);
    addRing(outline);
    for (int i = 0; i < region.GetRegionBoundaryCount(); ++i) {
        CTLXCurve hole(-1);
        hole.CopyFrom(*region.GetRegionBoundary(i));
        addRing(hole);
    }
    return rings;
}

inline double RingsDistance(const std::vector<CPointArray>& a, const std::vector<CPointArray>& b)
{
    double best = 1e300;
    const auto oneWay = [&](const std::vector<CPointArray>& from, const std::vector<CPointArray>& to) {
        for (const CPointArray& ring : from) {
            for (int i = 0; i < ring.GetSize(); ++i) {
                for (const CPointArray& other : to) {
                    for (int j = 0; j + 1 < other.GetSize(); ++j)
                        best = std::min(best, DistanceToSegment(*ring.GetAt(i), *other.GetAt(j), *other.GetAt(j + 1)));
                }
            }
        }
    };
    oneWay(a, b);
    oneWay(b, a);
    return best;
}

} // namespace ribfixture
