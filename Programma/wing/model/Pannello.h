#pragma once

#include "wing/model/Centine.h"
#include "wing/model/CentineAngled.h"
#include "wing/model/RibSection.h"
#include "wing/model/RibSectionPanel.h"
#include "wing/model/TabExtremes.h"

#include "airfoils/Profilo.h"

#include "view3d/SolidMesh.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Point3D.h"

#include "platform/CString.h"

#include <cstdint>
#include <vector>

class CFile;
class CIniFile;
class CPannelli;
class IWingProject;

// One spanwise panel of the half wing, between its root and tip stations:
// its leading- and trailing-edge curves, washout, dihedral and the ribs that
// lie in it. The wing tip is a panel without ribs.
class CPannello : public IRibSectionPanel
{
public:
    CPannello();
    virtual ~CPannello() = default;
    CPannello(const CPannello&) = delete;
    CPannello& operator=(const CPannello&) = delete;

    int32_t GetId() const { return m_Id; }
    bool IsWingTip() const { return m_IS_WINGTIP != 0; }
    // "Pannello_#%i": named by its place in the list, not by its Id.
    static CString GetSectionName(int index);

    // Null when the panel is in no list.
    CPannelli* GetOwner() const { return m_pOwner; }
    void SetOwner(CPannelli* owner) { m_pOwner = owner; }
    // Through the owner list; null when a link is missing.
    IWingProject* GetProject() const;
    // The panel's place in its list; -1 outside one.
    int GetIndex() const;

    // More joint spars than a solid wing holds: a stored count beyond it is
    // damage.
    static constexpr int kMaxJointSpars = 1000;

    // Section "Pannello_#<index>" of the project file. A full load reads
    // everything; a light load (the views come from the geometry cache) only
    // the tip flag and the ribs. Missing or damaged keys, curve files and
    // airfoils keep what the panel holds. The airfoil files live in folder.
    void Load(CIniFile& ini, int index, const char* folder);
    void Save(CIniFile& ini, int index, const char* folder);
    // The edge curves as files of one entity record each, in the project's
    // working folder when reading and in its own folder when writing; a file
    // that cannot be read leaves its curve as it was. 1 when both were done.
    int LoadOutlineCurves(int index);
    int SaveOutlineCurves(int index);
    // "<folder>CurvaTE_<index>.cur" / "<folder>CurvaLE_<index>.cur"; empty
    // without a project.
    CString GetTECurveFileName(int index, bool forReading) const;
    CString GetLECurveFileName(int index, bool forReading) const;
    // The edge curves moved, stretched and sheared so that their ends lie on
    // the panel's stations and end y values, which define the plan.
    void FitOutlinesToEnds();
    // The edge curves fitted, then the closed planform outline and its
    // area; an edge of another kind than a polyline or spline leaves the
    // outline empty, an outline that is not a region gives area 0.
    void BuildPlanformOutline();
    // The curve sheared about the root (tip) station so that its tip (root)
    // end moves by d across the chord.
    void ShearCurveTipEnd(CTLXCurve& curve, double d) const;
    void ShearCurveRootEnd(CTLXCurve& curve, double d) const;
    // Straight edges between the panel's ends (the wing tip's rounded
    // ones), then the planform outline.
    void SetStraightOutlines();
    // The ribs', then the angled ribs' finished pieces in the geometry
    // cache; 0 at the first that fails.
    int SerializeRibCaches(CFile& file, bool storing);
    // The wing tip's edges: splines leaving the joint along the previous
    // panel's edges and meeting in a point, so its tip chord becomes 0.
    // Nothing without a previous panel or its edge directions.
    void BuildWingtipOutlines();
    // The panel's building-tab settings, from BTTipo to BTRearEasysnapPerc.
    void CopyBuildingTabSettings(const CPannello& other);

    // The airfoil pass's steps for the panel at its index in the list. The
    // sections reset, the root section loaded (the first panel) or taken
    // from the panel before, the tip section loaded; a tip chord under the
    // least chord takes the last rib's plan length. 1 when both loaded.
    int ApplyAirfoils(int panelIndex);
    // A panel without airfoils takes its root section from the panel before
    // and its tip section from the nearest loaded sections on both sides.
    int InterpolateEndSections(int panelIndex);
    // The sections' trailing-edge thickness, washout axis, plan position,
    // base height, washout and plane angle, the applied dihedral and the
    // true (developed) spans; then the solid-wing plate outline.
    int ComputeFrame(int panelIndex);
    // The plate outline of a solid wing's panel laid out along the developed
    // span, each end grown by its bevel allowance; the planform outline
    // alone for other wings.
    void BuildSolidWingPlanform(int panelIndex);

    // A solid wing's finishing passes, for the panel at its index. The
    // joint is flat: no dihedral (nor gap) at the first panel's root, the
    // same dihedral as the panel before otherwise.
    bool IsFlatJoint(int panelIndex) const;
    // The plate outline on the developed span, beside the half-wing gap,
    // and the plan and front views of its joint spars unless it is joined
    // to the panel before.
    void BuildSolidWingOutlines(int panelIndex);
    // The plates less every joint spar's plan; 0, with the plates as they
    // were, when the difference fails.
    int CutJointSparSlots();
    // The plates split into the fixed and the movable part; 0 when the cut
    // cannot be made (the project tells the user).
    int ApplyMovablePartCut(int panelIndex);
    // The plates with their mirrored half; a joined panel's parts go into
    // the nearest earlier panel that shows any, united. 0 when a union
    // fails: those pieces then stay apart, the same material. 0 too when
    // memory runs out otherwise: this panel then shows none, the earlier
    // one as it was.
    int JoinSolidWingPanels(int panelIndex);
    // The plates less the project's lightening-hole shapes and their mirror
    // images on the other half-wing; 0, with the plates as they were, when
    // the cut fails.
    int CutSolidWingHoles();
    // A solid wing with airfoils: the section templates along the panel
    // (none for the wing tip), each from a section computed at its station.
    void BuildSectionTemplates(int panelIndex);
    // The 3D sides of every auxiliary section (the first tilted when
    // firstIndex is 0), then auxiliary ribs removed where neighbouring
    // section planes would cross within the sections' height. 0, with no
    // rib removed, when a section's 3D build failed.
    int PrepareAuxiliarySections(int firstIndex, bool washout, bool base);
    // Halfway between the root section's highest and lowest points.
    double GetRootSectionMidHeight() const;
    // A solid wing with airfoils: the closed mesh lofted through the
    // auxiliary sections, placed in the wing by the first panel's root
    // chord and mid height (so panel 0 goes first); left unplaced with the
    // facets made so far when a loft fails, empty for fewer than two ribs.
    void BuildOuterSurfaceSolid(int panelIndex);

    // The washout at a station from the half-wing root, for a section of
    // the chord (measured on the edge curves when negative).
    double GetWashoutAt(double stationMM, double chordMM);
    // The auxiliary list: a copy of the ribs completed with auxiliary ribs,
    // none of them tilted-set.
    void PrepareAuxiliaryRibs(double spacingFactor, bool odd);
    // Every rib's section from the root and tip sections, then the
    // auxiliary list and its auxiliary ribs' sections; stops at the first
    // failure. 1 for the wing tip.
    int ComputeRibShapes(int panelIndex, bool showProgress);
    // One rib's section; with auxiliary only an auxiliary rib is computed.
    int ComputeRibSection(CCentina& rib, bool auxiliary);
    // The section's trailing-edge thickness, washout axis, planform
    // leading-edge y, base height, plane angle and washout at the rib.
    int ComputeRibPlacement(CCentina& rib);

    // Building tabs. Every non-phantom rib takes the panel's tab settings,
    // the sizes and offsets interpolated at its station. 1.
    int PrepareBuildingTabRibs();
    // The four outlines' heights over the ribs.
    void ComputeTabExtremes();
    // The board's foot heights at the root and tip and its slope.
    void ComputeTabHeights();
    // How far the extreme lies from the straight line between the root and
    // tip values at the rib's station; 0 for the first rib or an index off
    // the list.
    double GetRibSagMM(int ribIndex, double root, double tip, double extreme) const;
    int BuildRibWashoutViews(int panelIndex) { return m_Centine.BuildWashoutViews(panelIndex); }
    // The panel's tab step: whether the washout is left out, the heights,
    // then every rib's tabs; 1 when all ribs got theirs.
    int ApplyBuildingTabs(int panelIndex);

    // IRibSectionPanel
    double GetLengthMM() const override { return m_LunghezzaMM; }
    double GetRootStationMM() const override { return m_RootStationMM; }
    int GetPanelThicknessTransition() const override { return m_PanelThicknessTransition; }
    double GetDihedralAngle() const override { return m_DiedroAngoloApplicato; }
    bool HasProject() const override { return GetProject() != nullptr; }
    int GetSectionPointCount() const override;
    int GetRibsInterpolationType() const override;
    double GetWashoutApplicationPerc() const override;
    double GetDistanzaFraSemialiMM() const override;
    bool AppliesRootVertCorrection() const override;

    int32_t m_Id = -1;
    double m_LunghezzaMM = 0.0;
    int32_t m_IS_WINGTIP = 0;
    double m_yTEFineMM = 0.0;
    double m_yLEFineMM = 250.0;
    double m_SpessoreInizioTE = 0.0;
    double m_SpessoreFineTE = 0.0;
    // How sections between differing end airfoils are interpolated.
    int32_t m_PanelThicknessTransition = 0;
    int32_t m_DiedroTipo = 0;  // 0 by angle, 1 by elevation
    double m_DiedroAngolo = 0.0;
    double m_DiedroElevazioneMM = 0.0;
    int32_t m_WashoutTipoInizio = 0;
    double m_WashoutAngoloInizio = 0.0;
    int32_t m_WashoutTipoFine = 0;
    double m_WashoutAngoloFine = 0.0;
    int32_t m_DiedroApplicatoA = 0;  // 0 reference plane, 1 highest, 2 lowest points
    int32_t m_WashoutTransition = 0;  // 0 linear in angle, 1 in trailing-edge drop

    // Building tabs: 0 none, 1 rear below, 2 front and rear below, 3 rear
    // above, 4 front and rear above. Index 0 is the root, 1 the tip.
    int32_t m_BTTipo = 0;
    int32_t m_BTTipoDiedro = 1;
    int32_t m_BT_APPOGGIA_SU_SUP_ESTERNA = 1;
    int32_t m_BT_APPLICA_AD_HALF_RIBS = 0;
    int32_t m_BT_APPLICA_A_VERT_ANGLED_RIBS = 1;
    int32_t m_BT_IGNORE_WASHOUT_IF_POSSIBLE = 0;
    double m_BTOverHeightMM = 5.0;
    double m_BTFrontSizeMM[2] = {15.0, 15.0};
    double m_BTRearSizeMM[2] = {15.0, 15.0};
    double m_BTFrontOffsetMM[2] = {10.0, 10.0};
    double m_BTRearOffsetMM[2] = {10.0, 10.0};
    int32_t m_BTFrontOffsetType = 1;
    int32_t m_BTRearOffsetType = 1;
    int32_t m_BT_FRONT_APPLY_EASYSNAP = 1;
    int32_t m_BT_REAR_APPLY_EASYSNAP = 1;
    double m_BTFrontEasysnapPerc = 0.5;
    double m_BTRearEasysnapPerc = 0.5;
    // Derived by the building-tab pass; heights in the section frame, the
    // board values in the board's.
    CTabExtremes m_TabExtremes[CTabExtremes::kOutlineCount];
    double m_TabFootRoot = 0.0;
    double m_TabFootTip = 0.0;
    double m_TabFootBoardRoot = 0.0;
    double m_TabFootBoardTip = 0.0;
    double m_TabPlaneAngle = 0.0;
    int32_t m_TabsIgnoreWashout = 0;

    // Solid wing: made in one piece with the previous panel, and the joint
    // spars at the root (X length across both halves, Y width, Z chord
    // position as a fraction of the root chord from the leading edge).
    int32_t m_JOIN_TAVOLETTA = 0;
    std::vector<CPoint3D> m_SparsTavoletta;

    // The airfoils at the root and tip; a panel may have neither.
    CProfilo m_ProfiloInizio;
    CProfilo m_ProfiloFine;

    // The trailing edge runs from root to tip, the leading edge from tip to
    // root.
    CTLXCurve m_CurvaTE{-1};
    CTLXCurve m_CurvaLE{-1};

    // Derived from the panels before this one.
    double m_RootStationMM = 0.0;
    double m_TipStationMM = 0.0;
    double m_RootChordMM = 0.0;
    double m_TipChordMM = 0.0;
    double m_yTEInizioMM = 0.0;
    double m_yLEInizioMM = 250.0;
    // Derived by the airfoil pass: the applied dihedral, and the lengths
    // measured along it.
    double m_DiedroAngoloApplicato = 0.0;
    double m_DiedroElevazioneApplicataMM = 0.0;
    double m_InvCosDiedro = 1.0;
    double m_TrueLengthMM = 0.0;
    double m_TrueRootSpanMM = 0.0;
    double m_TrueTipSpanMM = 0.0;
    CTLXCurve m_SolidWingPlanform{-1};
    // Solid wing parts: the plate, then with its slots, then the fixed and
    // the movable part; the plates shown with and without the mirrored
    // half; the joint spars seen along the chord; the section templates,
    // each keyed with its station's index.
    CTLXCurves m_PlateOutlines;
    CTLXCurves m_PlateDisplay;
    CTLXCurves m_PlateDisplayOneSide;
    CTLXCurves m_JointSparFronts;
    CTLXCurves m_SectionTemplates;
    // A solid wing with airfoils: the panel's outer surface, and its root
    // section's mid height (the first panel's places every panel).
    CSolidMesh m_AirfoiledMesh;
    double m_RootSectionMidHeight = 0.0;
    // Derived by the planform pass.
    CTLXCurve m_PlanformOutline{-1};
    double m_PlanformAreaMMQ = 0.0;

    // The airfoils placed at the root and tip chords.
    CRibSection m_RootSection;
    CRibSection m_TipSection;

    // The stored ribs, their unsaved copy completed with auxiliary ribs for
    // the lofting, and the angled ribs.
    CCentine m_Centine;
    CCentine m_CentineAux;
    CCentineAngled m_CentineAngled;

private:
    // JoinSolidWingPanels' work; throws when memory runs out, every view
    // then as it was.
    int JoinPlates(int panelIndex);
    void LoadFull(CIniFile& ini, const CString& section, const char* folder);
    void LoadLight(CIniFile& ini, const CString& section);
    void LoadAirfoils(CIniFile& ini, const CString& section, const char* folder);
    void SaveAirfoils(CIniFile& ini, const CString& section, const char* folder);
    void LoadJointSpars(CIniFile& ini, const CString& section);
    int AirfoilStorage() const;
    int ComputeWingtipFrame(int panelIndex);
    void ApplyDihedralSetting();

    CPannelli* m_pOwner = nullptr;
};
