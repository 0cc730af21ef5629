#pragma once

#include "wing/model/AlleggSettings.h"
#include "wing/model/Material.h"
#include "wing/model/RibCrossing.h"
#include "wing/model/RibCrossings.h"
#include "wing/model/RibSection.h"

#include "core/Point2D.h"
#include "core/Point3DArray.h"
#include "core/PointArray.h"

#include "platform/CString.h"

#include <cstdint>

class CCentine;
class CFile;
class CIniFile;
class CPannello;
class CTLXCurve;
class CTLXCurves;
class IWingProject;

// One rib of a wing panel: where it stands, how thick it is, whether it is
// a half, tilted or phantom rib, its tab overrides, hole settings and
// material, and the section the element cutters cut.
class CCentina
{
public:
    CCentina() = default;
    virtual ~CCentina() = default;
    CCentina(const CCentina&) = delete;
    CCentina& operator=(const CCentina&) = delete;

    // Every member, the owner reference and the Id too.
    void CopyFrom(const CCentina& other);

    // "%s_Centina_#%i" with the panel's section name and the rib's index.
    static CString GetSectionName(const char* panelSection, int index);
    // A full load reads every key, the hole settings and the material, then
    // clears HALF_RIB and APPLY_ANGLE_VERT; a light load (the project's flag
    // clear, or no project) reads only what the cached views need. Missing
    // or damaged keys keep the current values.
    void Load(CIniFile& ini, const char* panelSection, int index);
    void Save(CIniFile& ini, const char* panelSection, int index);

    int32_t GetId() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }

    // Null when the rib is in no list.
    CCentine* GetOwner() const { return m_pOwner; }
    void SetOwner(CCentine* owner) { m_pOwner = owner; }
    // Through the owner chain; null when a link is missing.
    CPannello* GetPanel() const;
    IWingProject* GetProject() const;

    // Ignored while the panel is missing or shorter than the length tolerance;
    // a position off the panel is held at its nearer end.
    void SetPositionMM(double positionMM);
    // From the half-wing root; 0 without a panel.
    double GetStationFromRootMM() const;
    // The section's station from the half-wing root, or from the wing's
    // centre line with fromCentreLine.
    double GetStationMM(bool fromCentreLine) const;

    CTLXCurve& GetOutlineByKind(int kind) { return m_Section.GetOutlineByKind(kind); }
    CTLXCurves& GetCurveListByKind(int kind) { return m_Section.GetCurveListByKind(kind); }

    // "%c-%i": the panel's letter and the rib's number from 1.
    static CString FormatLabel(int panelIndex, int ribIndex);

    // The section's finished pieces and parts in the geometry cache, in
    // their fixed order; 0 at the first that fails.
    int SerializeCache(CFile& file, bool storing);
    // The stored tab overrides, not the computed tabs.
    void CopyBuildingTabSettings(const CCentina& other);
    // A phantom rib keeps only the sheeting cuts, no tilt, no half rib, no
    // holes and no tabs.
    void ClearPhantom();
    // The rib's station line on the panel's edge curves: both points, the
    // edge angles and the chord. 1 when both points were found.
    int ComputePlanformGeometry();
    // Places the rib along its panel (half its thickness off the panel's
    // joints, inside the last ribbed panel's tip) and in the planform.
    int ComputeShape(int panelIndex);
    // The outline and the sheeting-cut outline turned by the washout. 1.
    int BuildWashoutViews();
    // The rib's automatic lightening holes from its hole settings, laid out
    // over the section's decks stage.
    int ApplyLighteningHoles() { return m_Section.ApplyAutomaticHoles(m_RibAlleggs); }

    // Building tabs: feet hanging from the rib's lower side (or standing on
    // its upper side) down to the building board, united with the pieces
    // after the holes into the section's final list. 0 without the owner
    // chain or when no tab could be made (the list then holds the pieces).
    int BuildBuildingTabs();
    int BuildTabsType1() { return BuildTabs(false, false); }
    int BuildTabsType2() { return BuildTabs(true, false); }
    int BuildTabsType3() { return BuildTabs(false, true); }
    int BuildTabsType4() { return BuildTabs(true, true); }
    // The tabs' x ranges from the ends of the outline after the
    // trailing-edge cut; 1 when the range is longer than 2 mm.
    int ComputeFrontTabRange();
    int ComputeRearTabRange();
    // One tab over [start, end] appended to the list as a region, with an
    // easy-snap window of the fraction of its width when asked.
    int BuildLowerTab(CTLXCurves& tabs, double start, double end, int easySnap, double fraction)
    {
        return BuildTab(tabs, start, end, easySnap, fraction, false);
    }
    int BuildUpperTab(CTLXCurves& tabs, double start, double end, int easySnap, double fraction)
    {
        return BuildTab(tabs, start, end, easySnap, fraction, true);
    }
    // The section's pieces after the holes united with the tabs; a tab that
    // stays apart from the rib is dropped. 0 without any tab.
    int MergeTabsIntoOutline(const CTLXCurves& tabs);
    // Rounds the corners between spans 1 and 2 and spans 2 and 3.
    static void RoundTabCorners(CTLXCurve& curve, double radius);
    // 1 when the tilt and washout move the tab feet by less than 4 % of the
    // rib's length.
    int IsTiltEffectSmall() const;

    // Tilted ribs; a is the section's applied vertical angle, and below
    // 1e-7 every helper gives zero outputs or a plain copy. A skip flag set
    // (the rib is not the first of the first panel) keeps the shift at 0.
    // The outline's extreme height on the tilted side and the planform shift
    // it produces; 0 without the owner chain.
    int GetTiltOffset(double& height, double& shift, int skipPanel, int skipRib) const;
    // A copy of a section curve stretched into the rib's tilted plane; a
    // tilted-set section is already cut in that plane and is only copied.
    void TiltCurve(const CTLXCurve& source, CTLXCurve& destination, double& height, double& shift,
                   int skipPanel, int skipRib) const;
    // A copy whose heights became the spanwise planform offsets of the tilt.
    void ScaleCurveByTilt(const CTLXCurve& source, CTLXCurve& destination, double& shift,
                          int skipPanel, int skipRib) const;
    // The planform widths the tilted outline covers before and behind the
    // rib's station.
    void GetTiltExtents(double& front, double& rear, int skipPanel, int skipRib) const;

    double m_PosizioneDefPerc = 0.0;  // fraction 0 .. 1 of the panel length
    double m_SpessoreMM = 2.0;
    CAlleggSettings m_RibAlleggs;
    int m_BT_APPLY_TO_THIS_RIB = 1;
    int m_BT_APPLY_FRONT_TO_THIS_RIB = 1;
    int m_BT_APPLY_REAR_TO_THIS_RIB = 1;
    double m_BTFrontSizeMM = 15.0;
    double m_BTRearSizeMM = 15.0;
    double m_BTFrontOffsetMM = 10.0;
    double m_BTRearOffsetMM = 10.0;
    // 1: from the ends of the outline after the trailing-edge cut; 0: from
    // x = 0 and from the chord length.
    int m_BTFrontOffsetType = 1;
    int m_BTRearOffsetType = 1;
    double m_TabFootBoardMM = 0.0;
    double m_TabFootMM = 0.0;
    double m_TabFootTiltedMM = 0.0;
    int m_FrontTabMade = 0;
    int m_RearTabMade = 0;
    double m_FrontTabStartX = 0.0;
    double m_FrontTabEndX = 0.0;
    double m_RearTabStartX = 0.0;
    double m_RearTabEndX = 0.0;
    int m_BT_FRONT_APPLY_EASYSNAP = 1;
    int m_BT_REAR_APPLY_EASYSNAP = 1;
    double m_BTFrontEasysnapPerc = 0.5;
    double m_BTRearEasysnapPerc = 0.5;
    CMaterial m_Material;
    double m_PositionMM = 0.0;        // from the panel's root end
    double m_SectionStationMM = 0.0;  // where the section is taken, same frame
    CPoint2D m_LEPoint;
    CPoint2D m_TEPoint;
    double m_LEAngle = 0.0;
    double m_TEAngle = 0.0;
    double m_CosLE = 1.0;
    double m_CosTE = 1.0;
    double m_SinLE = 0.0;
    double m_SinTE = 0.0;
    double m_MixedAngle = 0.0;
    CPointArray m_TabFootPoints;
    CRibSection m_Section;
    CString m_Name;
    // Working data of the sheeting pass at this rib.
    CPoint3DArray m_Aux3DPoints;
    CPointArray m_AuxPointLists[4];
    CPoint2D m_AuxPoint;
    CRibCrossing m_Crossing;
    CRibCrossings m_Crossings[3];
    int m_TabSmallSlot = 0;
    int m_IsAuxiliary = 0;

private:
    // The rib's stored keys' one table (see StoredFields.h).
    template <class Rib, class Visit>
    static void VisitStoredFields(Rib& r, Visit&& v);
    void LoadFull(CIniFile& ini, const char* section);
    int BuildTabs(bool front, bool upper);
    // The tab, or none (0, the list and the foot points as they were) when
    // memory runs out before it is whole.
    int BuildTab(CTLXCurves& tabs, double start, double end, int easySnap, double fraction,
                 bool upper);
    // BuildTab's work; throws when memory runs out.
    int AddTab(CTLXCurves& tabs, double start, double end, int easySnap, double fraction, bool upper);

    CCentine* m_pOwner = nullptr;
    int32_t m_Id = -1;
};
