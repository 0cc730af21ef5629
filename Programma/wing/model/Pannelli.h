#pragma once

#include "wing/model/ElementSpanWing.h"
#include "wing/model/Pannello.h"

#include "core/PtrArray.h"

#include "platform/CString.h"

#include <cstdint>

class CFile;
class CIniFile;
class IWingProject;

// The half wing's panels from the root outwards, owned. The wing tip, when
// present, is the last panel and carries no ribs.
class CPannelli : public CPtrArrayEx<CPannello>, public IElementSpanWing
{
public:
    // The items point back at the list: it stays where it was made.
    CPannelli() = default;
    CPannelli(const CPannelli&) = delete;
    CPannelli& operator=(const CPannelli&) = delete;

    // More points per airfoil side than any section needs: longer chords
    // are taken as damage, not as a reason to allocate.
    static constexpr int kMaxSectionPoints = 20000;
    // More panels than any half wing has: a stored count beyond it is damage.
    static constexpr int kMaxStoredPanels = 256;

    // The building-tab page applies one panel's tab settings to every panel.
    int32_t m_BT_APPLIED_TO_ALL_PANELS = 0;

    // Section "Pannelli", key "Num", then every panel. A full load then
    // brings the stations and planform outlines up to date and places the
    // ribs. A count out of range leaves the list
    // as it was and answers 0.
    int Load(CIniFile& ini, const char* folder);
    void Save(CIniFile& ini, const char* folder);
    // Each panel's stations and chords from the panel before it; the
    // project takes the total length unless keepLength is set or it moved
    // by 0.1 mm at most, and the panel count.
    bool UpdateStations(bool keepLength);
    // Places and names every panel's ribs; true when all were placed.
    bool RebuildRibs();
    // Every panel's edge curves fitted to its ends and its planform outline.
    void UpdatePlanformOutlines();
    // Every panel's edge curves straight from root to tip (the wing tip's
    // rounded), with its planform outline; the project hears of it.
    void ResetOutlinesToStraight();
    // Every panel's block of the geometry cache, in order; false at the
    // first that fails. Reading needs the same panels, ribs and angled
    // ribs as were written.
    bool SerializeCache(CFile& file, bool storing);
    // The airfoil pass: the wing tip's dihedral, every panel's airfoils,
    // end sections and frame, then the rib shapes, the tilts at dihedral
    // joints and the tilted ribs' preparation; a solid wing with airfoils
    // gets two ribs per panel instead. False when a step failed.
    bool ApplyAirfoils();
    // The last ribbed panel's dihedral applied, the wing tip's own or
    // inherited, and the last rib tilted square to the wing tip (the user
    // is told).
    void ApplyWingtipDihedral();
    // Every panel's rib shapes; joint ribs that overlap share their
    // thickest points. True when all panels succeeded.
    bool ComputeAllRibShapes(bool showProgress);
    // The end ribs at a dihedral break of a degree or more each tilted by
    // half of it, so that they meet.
    void TiltRibsAtDihedralJoints();
    // The washout at the panel's tip between the nearest set washouts on
    // both sides; false when a side has none.
    bool InterpolateTipWashout(int panelIndex, double& angle) const;
    // A solid wing's finishing passes over every panel in order: plates,
    // joint-spar slots and the movable-part cut, joins, lightening holes, section templates.
    // False when the movable-part cut could not be made (the user is told)
    // or a joint-spar slot cut, a join's union or a hole cut failed.
    bool BuildSolidWingParts();
    // A solid wing with airfoils: every ribbed panel's outer-surface mesh,
    // in order.
    void BuildOuterSurfaceSolids();
    // The airfoil pass's last step: every rib of the ribbed panels tilted
    // out of the vertical is prepared for cutting on its tilted set, every
    // other rib cuts on its plain set.
    void PrepareTiltedRibCuts();
    // The building tabs of every ribbed panel's ribs; true when all were
    // built.
    bool ApplyBuildingTabs();
    // The wing's four board height lines from the panels' tab extremes.
    void ComputeBuildingTabHeights();
    CTabHeightLine m_TabHeights[4];

    IWingProject* GetProject() const { return m_pProject; }
    void SetProject(IWingProject* project) { m_pProject = project; }

    int32_t GetMaxId() const;
    int FindIndexById(int32_t id) const;
    CPannello* GetById(int32_t id) const;
    int FindIndex(const CPannello* panel) const;
    CPannello* AddNew();
    CPannello* InsertNew(int index);
    CPannello* GetLast() const;
    // -1 when no panel carries ribs.
    int GetLastRibbedIndex() const;
    CPannello* GetLastRibbedPanel() const;
    // "A", "B", ... with "T" after the wing tip's letter; "X" off the list.
    CString GetPanelName(int index) const;
    // The larger of the longest chord of the ribbed panels and the wanted
    // count, made even and bounded.
    int GetSectionPointCount(int numPuntiProfilo) const;

    double GetTotalPlanformArea() const;
    // False, with the panel's index, when a panel's planform outline is not
    // a closed region.
    bool CheckPlanformOutlines(int& badIndex) const;
    // The checks the wizard runs before rebuilding its later pages.
    bool HasEndAirfoils() const;
    bool CheckLastPanelDihedral() const;
    bool CheckRootWashout() const;
    bool CheckTipWashout() const;
    int GetTotalRibCount() const;
    int GetTotalAuxiliaryRibCount() const;

    // The wizard's snapshots: the stored planform, airfoils and rib
    // placement of every panel; the partial copies act only when this list
    // is empty (it takes a panel per panel) or has the other's count.
    void CopyFrom(const CPannelli& other);
    void CopyRibPlacementFrom(const CPannelli& other);
    void CopyAngledRibsFrom(const CPannelli& other);
    void CopyRibHoleSettingsFrom(const CPannelli& other);
    void CopyAngledRibHoleSettingsFrom(const CPannelli& other);
    void CopyBuildingTabsFrom(const CPannelli& other);

    // IElementSpanWing
    int GetPanelCount() const override { return GetSize(); }
    bool IsWingTip(int panel) const override;
    int32_t GetPanelId(int panel) const override;
    int FindPanelIndexById(int32_t id) const override { return FindIndexById(id); }
    int GetRibCount(int panel) const override;
    int32_t GetRibId(int panel, int rib) const override;
    int GetAngledRibCount(int panel) const override;
    int32_t GetAngledRibId(int panel, int rib) const override;
    bool IsSolidWing() const override;

private:
    CPannello* Adopt(std::unique_ptr<CPannello> panel, int index);
    // Appends a panel per source panel while this list is empty; false when
    // the counts then differ.
    bool MatchCount(const CPannelli& other);
    bool ApplySolidWingAirfoils();

    IWingProject* m_pProject = nullptr;
};
